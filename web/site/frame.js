// @ts-check
// Work that a change calls for but that need only happen once before the next
// frame is painted: however many changes come in one frame (a flood of typed
// lines, a long output in many chunks), it runs once. The scheduler is given
// (requestAnimationFrame in the page), so this module knows no browser.

/**
 * @param {() => void} work
 * @param {(f: () => void) => number} schedule
 * @param {(id: number) => void} unschedule
 */
export function createFrameTask(work, schedule, unschedule) {
  /** @type {number | null} */
  let id = null;
  const stop = () => {
    if (id !== null) unschedule(id);
    id = null;
  };
  return {
    /** Runs the work before the next frame, once however often asked. */
    later() {
      id ??= schedule(() => {
        id = null;
        work();
      });
    },
    /** Runs the work now; a run asked for later is not needed any more. */
    now() {
      stop();
      work();
    },
    /** Forgets a run asked for later. */
    cancel: stop,
    get pending() {
      return id !== null;
    },
  };
}

/**
 * The run's save written at most once a frame: the last one given is what is
 * written; flush() writes a pending one at once (the page going away), clear()
 * drops it and erases what is stored (the run is over: nothing may bring it
 * back).
 * @template S
 * @param {{
 *   write: (save: S) => void,
 *   erase: () => void,
 *   schedule: (f: () => void) => number,
 *   unschedule: (id: number) => void,
 * }} io
 */
export function createSaveWriter(io) {
  /** @type {S | null} */
  let pending = null;
  const task = createFrameTask(
    () => {
      const s = pending;
      pending = null;
      if (s !== null) io.write(s);
    },
    io.schedule,
    io.unschedule,
  );
  return {
    /** @param {S} save */
    put(save) {
      pending = save;
      task.later();
    },
    flush: () => task.now(),
    clear() {
      pending = null;
      task.cancel();
      io.erase();
    },
  };
}
