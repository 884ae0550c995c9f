// @ts-check
// Work in slices that let the page answer: a long replay calls the pace
// before each step; it resolves at once while the slice lasts, and once the
// slice is spent, after yieldNow() has let the event loop run (input,
// painting, a Cancel button).
//
//   createPace({sliceMs, now, yieldNow}) -> pace(): Promise<boolean>,
//       true when it let the page run before resolving

/**
 * @param {{sliceMs?: number, now: () => number, yieldNow: () => Promise<void>}} options
 *   sliceMs: the longest stretch without letting the page run;
 *   now: the clock (ms); yieldNow: what lets the page run.
 */
export function createPace({ sliceMs = 16, now, yieldNow }) {
  let since = now();
  return async function pace() {
    if (now() - since < sliceMs) return false;
    await yieldNow();
    since = now();
    return true;
  };
}
