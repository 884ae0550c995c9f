// @ts-check
// The run store: the only code that touches the storage for runs. Each
// operation is awaited and they run one after another, in the order asked:
// a run is claimed for this tab before it plays, written only while this tab
// holds it, finished and let go, or removed when the player asks. A write the
// storage refuses deletes nothing: the run's last good item stays, and the
// caller is told why (its run goes on, unsaved).
//
//   createStore({runs, tabs}) -> RunStore:
//     claim(id, {until}) -> Promise<boolean>  (false: another tab holds it)
//     takeOver(id) -> Promise<void>
//     apply(store) -> Promise<Outcome>: what a transition of common/run/run.js asks
//     remove(id) -> Promise<'removed'|'elsewhere'|'refused'>  (elsewhere: a tab plays it)
//     list() -> Promise<{records, elsewhere}>: every run kept, the last played
//         first, and the ids other tabs hold
//     get(id), problem(id), holds(id), onLost(callback)

/**
 * @typedef {import('./run.js').Store} Store
 * @typedef {import('./run.js').RunRecord} RunRecord
 * @typedef {{ok: true} | {ok: false, why: string, kind: 'taken'|'long'|'full'|'blocked'}} Outcome
 *   taken: another tab holds the run now; long: past the limits of a save;
 *   full: the storage is full; blocked: it refuses anything
 */

import { tooLong } from '../save.js';

export const TAKEN = 'This run is open in another tab now: this tab no longer saves it.';

/**
 * @param {{runs: import('../runlist.js').Runs, tabs: import('../tabs.js').Tabs, now?: () => number}} deps
 */
export function createStore({ runs, tabs, now = Date.now }) {
  /** @type {Promise<unknown>} */
  let chain = Promise.resolve();
  /** @template T @param {() => T | Promise<T>} step @returns {Promise<T>} */
  function then(step) {
    const done = chain.then(step);
    chain = done.catch(() => {});
    return done;
  }

  /** @param {RunRecord} record @returns {Outcome} */
  function write(record) {
    if (!tabs.holds(record.id)) return { ok: false, why: TAKEN, kind: 'taken' };
    const long = tooLong(record.save);
    if (long) return { ok: false, why: long, kind: 'long' };
    const r = runs.put({ ...record, played: now() });
    return 'why' in r ? { ok: false, why: r.why, kind: r.full ? 'full' : 'blocked' } : r;
  }

  return {
    /** @param {string} id @param {{until?: AbortSignal}} [options] */
    claim: (id, options) => then(() => tabs.claim(id, options)),
    /** @param {string} id */
    takeOver: (id) => then(() => tabs.takeOver(id)),
    /**
     * @param {Store} store
     * @returns {Promise<Outcome>}
     */
    apply(store) {
      return then(async () => {
        switch (store.op) {
          case 'claim':
            return (await tabs.claim(store.id))
              ? { ok: true }
              : { ok: false, why: TAKEN, kind: /** @type {const} */ ('taken') };
          case 'write':
            return write(store.record);
          case 'finish': {
            const r = write(store.record);
            await tabs.release(store.record.id);
            return r;
          }
          case 'release':
            await tabs.release(store.id);
            return { ok: true };
          case 'remove':
            runs.remove(store.id);
            await tabs.release(store.id);
            return { ok: true };
          default:
            return { ok: true };
        }
      });
    },
    /**
     * Deletes a run no tab plays, judged at the moment it is asked (the list it was
     * picked from may be old): 'removed', 'elsewhere' (a tab plays it) or 'refused'.
     * @param {string} id
     * @returns {Promise<'removed' | 'elsewhere' | 'refused'>}
     */
    remove: (id) =>
      then(async () => {
        if (tabs.holds(id) || (await tabs.elsewhere()).has(id)) return 'elsewhere';
        return runs.remove(id) ? 'removed' : 'refused';
      }),
    list: () => then(async () => ({ records: runs.list(), elsewhere: await tabs.elsewhere() })),
    /** @param {string} id */
    get: (id) => runs.get(id),
    /** @param {string} id */
    problem: (id) => runs.problem(id),
    /** @param {string} id */
    holds: (id) => tabs.holds(id),
    /** @param {(id: string) => void} callback */
    onLost: (callback) => tabs.onLost(callback),
    /** The page's former single save, taken into the list. @param {string} id */
    adoptLegacy: (id) => runs.adoptLegacy(id),
  };
}

/** @typedef {ReturnType<typeof createStore>} RunStore */
