// @ts-check
// Work that need not run for every change (the text view's scroll, which lays
// its log out): however many changes come in one frame (a flood of typed
// lines, a long output in many chunks), it runs at most twice, once at once
// and once before the frame is painted. The scheduler is given
// (requestAnimationFrame in the page), so this module knows no browser.

/**
 * @param {() => void} work
 * @param {(f: () => void) => void} schedule runs f before the next frame
 */
export function createFrameTask(work, schedule) {
  let scheduled = false;
  let wanted = false; // asked for before the next frame
  let ranInFrame = false; // ran at once since the last frame
  const frame = () => {
    scheduled = false;
    ranInFrame = false;
    if (!wanted) return;
    wanted = false;
    work();
  };
  const atFrame = () => {
    if (scheduled) return;
    scheduled = true;
    schedule(frame);
  };
  const run = () => {
    wanted = false;
    work();
  };
  return {
    /** Runs the work before the next frame, once however often asked. */
    later() {
      wanted = true;
      atFrame();
    },
    /** Runs the work at once if it has not run at once since the last frame, else before the next frame. */
    soon() {
      if (ranInFrame) {
        this.later();
        return;
      }
      ranInFrame = true;
      atFrame();
      run();
    },
    /** Runs the work at once. */
    now: run,
    /** Forgets a run asked for later. */
    cancel() {
      wanted = false;
    },
    get pending() {
      return wanted;
    },
  };
}
