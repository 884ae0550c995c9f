// @ts-check
// The page's storage: localStorage, or where the browser refuses it (storage
// blocked, a sandboxed frame) a stand-in that keeps the runs for this page
// only. And the tab's own memory (sessionStorage), which a reload keeps: the
// id of the run the tab plays.

/** @returns {import('../common/runlist.js').RunStorage} */
export function pageStorage() {
  try {
    const s = globalThis.localStorage;
    if (s) return s;
  } catch {
    // refused: fall through
  }
  return memoryStorage();
}

function memoryStorage() {
  /** @type {Map<string, string>} */
  const items = new Map();
  return {
    get length() {
      return items.size;
    },
    key: (/** @type {number} */ i) => [...items.keys()][i] ?? null,
    getItem: (/** @type {string} */ k) => items.get(k) ?? null,
    setItem: (/** @type {string} */ k, /** @type {string} */ v) => void items.set(k, String(v)),
    removeItem: (/** @type {string} */ k) => void items.delete(k),
  };
}

const TAB_KEY = 'kovquest.tab.run';

/** The run this tab played last (kept over a reload), or null. */
export function tabRun() {
  try {
    return sessionStorage.getItem(TAB_KEY);
  } catch {
    return null;
  }
}

/** @param {string | null} id */
export function setTabRun(id) {
  try {
    if (id === null) sessionStorage.removeItem(TAB_KEY);
    else sessionStorage.setItem(TAB_KEY, id);
  } catch {
    // a tab without its memory continues the last played run instead
  }
}
