// @ts-check
// Which tab plays which run: a tab holds a Web Lock named after the run it
// plays for as long as it plays it, so another tab sees that the run is open
// there, and takes it over only by asking to (a lock stolen from its holder,
// which is told and stops writing the run).
//
//   createTabs(locks) -> Tabs, over navigator.locks (or undefined where the
//   browser has none: then every claim succeeds and no run shows as open elsewhere)
//     claim(id, {until}) -> Promise<boolean>: true when this tab now holds
//         the run, false when another tab holds it (nothing changes then);
//         until: a signal up to which it waits for that tab to let it go
//     takeOver(id) -> Promise<void>: this tab holds the run; the tab that held
//         it gets onLost(id)
//     release(id) -> Promise<void>: resolves once the run is free for any tab
//     holds(id) -> whether this tab holds it (a tab writes only runs it holds)
//     elsewhere() -> Promise<Set<string>>: the runs other tabs hold
//     onLost(callback): callback(id) when another tab took a run over

export const LOCK_PREFIX = 'kovquest.run.';

/**
 * @typedef {Pick<LockManager, 'request'|'query'>} Locks
 */

/** @typedef {{letGo: () => void, gone: Promise<void>}} Held a lock this tab holds, and when it is gone */

/**
 * A lock of a run asked for: true once this tab holds it, false when it is not had.
 * @param {Locks | undefined} locks
 * @param {Map<string, Held>} held the runs this tab holds
 * @param {((id: string) => void)[]} lost told when another tab takes one
 * @param {string} id
 * @param {LockOptions} options
 * @returns {Promise<boolean>}
 */
function request(locks, held, lost, id, options) {
  if (!locks) {
    held.set(id, { letGo: () => {}, gone: Promise.resolve() });
    return Promise.resolve(true);
  }
  return new Promise((resolve) => {
    let granted = false;
    /** @type {Held} */
    const mine = { letGo: () => {}, gone: Promise.resolve() };
    const asked = locks.request(LOCK_PREFIX + id, options, (lock) => {
      if (!lock) {
        resolve(false);
        return undefined;
      }
      granted = true;
      return new Promise((done) => {
        mine.letGo = () => done(undefined);
        held.set(id, mine);
        resolve(true);
      });
    });
    // Settles once the lock is let go (or was never had).
    mine.gone = asked.then(
      () => undefined,
      () => {
        if (!granted) {
          resolve(false); // a wait given up
          return;
        }
        // The lock was stolen: another tab took the run over.
        if (held.get(id) !== mine) return;
        held.delete(id);
        for (const f of lost) f(id);
      },
    );
  });
}

/** @param {Locks | undefined} locks */
export function createTabs(locks) {
  /** @type {Map<string, Held>} the runs this tab holds */
  const held = new Map();
  /** @type {((id: string) => void)[]} */
  const lost = [];

  return {
    /**
     * @param {string} id
     * @param {{until?: AbortSignal}} [options] until: waits for a tab that holds it to let it go (the
     *   page before a reload) until this signal; without it, not at all
     */
    claim(id, { until } = {}) {
      if (held.has(id)) return Promise.resolve(true);
      if (until) return request(locks, held, lost, id, { signal: until });
      return request(locks, held, lost, id, { ifAvailable: true });
    },
    /** @param {string} id */
    async takeOver(id) {
      if (held.has(id)) return;
      await request(locks, held, lost, id, { steal: true });
    },
    /** Lets the run go; resolves once any tab may claim it. @param {string} id */
    release(id) {
      const mine = held.get(id);
      held.delete(id);
      if (!mine) return Promise.resolve();
      mine.letGo();
      return mine.gone;
    },
    /** @param {string} id */
    holds(id) {
      return held.has(id);
    },
    async elsewhere() {
      /** @type {Set<string>} */
      const ids = new Set();
      if (!locks) return ids;
      const { held: all = [] } = await locks.query();
      for (const l of all) {
        const name = l.name ?? '';
        if (!name.startsWith(LOCK_PREFIX)) continue;
        const id = name.slice(LOCK_PREFIX.length);
        if (!held.has(id)) ids.add(id);
      }
      return ids;
    },
    /** @param {(id: string) => void} callback */
    onLost(callback) {
      lost.push(callback);
    },
  };
}

/** @typedef {ReturnType<typeof createTabs>} Tabs */
