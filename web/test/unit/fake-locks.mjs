// A stand-in for the Web Locks API (navigator.locks) shared by several tabs:
// exclusive locks, ifAvailable, steal (the holder's request rejects with an
// AbortError, as a browser's does) and query. tab() gives one tab's manager.
export function fakeLocks() {
  /** @type {Map<string, {tab: number, reject: (e: unknown) => void}>} */
  const held = new Map();
  let tabs = 0;
  return {
    held,
    tab() {
      const tab = ++tabs;
      return {
        /**
         * @param {string} name
         * @param {{ifAvailable?: boolean, steal?: boolean}} options
         * @param {(lock: {name: string} | null) => unknown} callback
         */
        request(name, options, callback) {
          return new Promise((resolve, reject) => {
            const holder = held.get(name);
            if (holder && options.steal) {
              held.delete(name);
              holder.reject(new DOMException('stolen', 'AbortError'));
            } else if (holder) {
              if (!options.ifAvailable) throw new Error('the stand-in does not queue requests');
              Promise.resolve(callback(null)).then(resolve, reject);
              return;
            }
            const mine = { tab, reject };
            held.set(name, mine);
            Promise.resolve(callback({ name })).then((v) => {
              if (held.get(name) === mine) held.delete(name);
              resolve(v);
            }, reject);
          });
        },
        async query() {
          return {
            held: [...held].map(([name, h]) => ({ name, clientId: String(h.tab), mode: 'exclusive' })),
            pending: [],
          };
        },
      };
    },
  };
}
