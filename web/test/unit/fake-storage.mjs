// A stand-in for the page's localStorage.
/**
 * A Storage over a Map that holds at most `quota` characters (keys and values),
 * throwing as a browser's does when full; or one that refuses everything.
 */
export function storage({ quota = Infinity, refuse = false } = {}) {
  /** @type {Map<string, string>} */
  const items = new Map();
  const used = () => [...items].reduce((n, [k, v]) => n + k.length + v.length, 0);
  const no = () => {
    throw new DOMException('refused', 'SecurityError');
  };
  return {
    items,
    get length() {
      return items.size;
    },
    key: (/** @type {number} */ i) => [...items.keys()][i] ?? null,
    getItem: refuse ? no : (/** @type {string} */ k) => items.get(k) ?? null,
    setItem: refuse
      ? no
      : (/** @type {string} */ k, /** @type {string} */ v) => {
          const before = items.get(k);
          items.set(k, String(v));
          if (used() <= quota) return;
          if (before === undefined) items.delete(k);
          else items.set(k, before);
          throw new DOMException('full', 'QuotaExceededError');
        },
    removeItem: refuse ? no : (/** @type {string} */ k) => void items.delete(k),
  };
}
