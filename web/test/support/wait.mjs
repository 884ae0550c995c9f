// @ts-check
// How the tests wait: for a condition to hold (waitFor), or, where a test
// shows that something does not happen, through a stretch of time in which it
// does not (quietFor). No test waits a fixed time for anything else.

/**
 * Until `test` gives a truthy value (asked again every `every` ms), which it
 * resolves with; past `timeout` ms it fails, naming `what` it waited for.
 * @template T
 * @param {() => T | Promise<T>} test
 * @param {{what?: string, timeout?: number, every?: number}} [options]
 * @returns {Promise<T>}
 */
export async function waitFor(test, { what = 'the condition', timeout = 10000, every = 20 } = {}) {
  const end = performance.now() + timeout;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (performance.now() >= end) throw new Error(`waited ${timeout} ms for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}

/**
 * Shows that something does not happen: watches for `ms` milliseconds whether
 * `happened` (asked every `every` ms) gives a truthy value. Resolves with that
 * value as soon as it does (the test's own assertion then says what went
 * wrong), or with undefined once the time has passed quietly. Without
 * `happened`, the stretch is waited out whole and the test looks afterwards.
 * @template T
 * @param {number} ms
 * @param {() => T | Promise<T>} [happened]
 * @param {{every?: number}} [options]
 * @returns {Promise<T | undefined>}
 */
export async function quietFor(
  ms,
  happened = () => /** @type {T} */ (/** @type {unknown} */ (false)),
  { every = 20 } = {},
) {
  const end = performance.now() + ms;
  for (;;) {
    const value = await happened();
    if (value) return value;
    const left = end - performance.now();
    if (left <= 0) return undefined;
    await new Promise((resolve) => setTimeout(resolve, Math.min(every, left)));
  }
}
