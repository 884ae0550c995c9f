// @ts-check
// Work that a change calls for but that need not run more than once a frame
// (laying out the log to scroll it, writing the save): however many changes
// come in one frame (a flood of typed lines, a long output in many chunks),
// it runs at most twice, once at once and once before the frame is painted.
// The scheduler is given (requestAnimationFrame in the page), so this module
// knows no browser.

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

/**
 * The run's save written at most twice a frame (soon, above): the last one
 * given is what is written; flush() writes a pending one at once (the page
 * going away), clear() drops it and erases what is stored (the run is over:
 * nothing may bring it back).
 * @template S
 * @param {{
 *   write: (save: S) => void,
 *   erase: () => void,
 *   schedule: (f: () => void) => void,
 * }} io
 */
export function createSaveWriter(io) {
  /** @type {S | null} */
  let pending = null;
  const task = createFrameTask(() => {
    const s = pending;
    pending = null;
    if (s !== null) io.write(s);
  }, io.schedule);
  return {
    /** @param {S} save */
    put(save) {
      pending = save;
      task.soon();
    },
    flush: () => task.now(),
    clear() {
      pending = null;
      task.cancel();
      io.erase();
    },
  };
}
