// @ts-check
// The save of a run in progress: what a fresh run needs to come back to the
// same question with the same screen. The game is the same for the same build,
// seed, dice and typed bytes, so that is all it holds:
//   {"game":"kovquest","format":1,"build":"<id>","seed":<uint32>,"dice":[...],"typed":["...",...]}
// typed: the entries in the order the game read them; each is a line with its
// "\n", letters without one (Ctrl-D after letters), or "" (Ctrl-D on an empty
// line, the end of input). The same text is the downloadable save file.

/**
 * @typedef {{game: 'kovquest', format: 1, build: string, seed: number, dice: number[], typed: string[]}} Save
 */

const GAME = 'kovquest';
const FORMAT = 1;
/** The key of the save in the page's storage. */
export const STORAGE_KEY = 'kovquest.save';

/**
 * @param {{build: string, seed: number, dice?: number[], typed: string[]}} run
 * @returns {Save}
 */
export function makeSave({ build, seed, dice = [], typed }) {
  return { game: GAME, format: FORMAT, build, seed: seed >>> 0, dice: [...dice], typed: [...typed] };
}

/** @param {Save} save */
export function serialise(save) {
  return JSON.stringify(save);
}

const isInt32 = (/** @type {unknown} */ v) => typeof v === 'number' && Number.isInteger(v) && Math.abs(v) <= 2147483647;

/**
 * Reads a save from its text; throws an Error saying what is wrong with it.
 * @param {string} text
 * @returns {Save}
 */
export function parse(text) {
  /** @type {any} */
  let v;
  try {
    v = JSON.parse(text);
  } catch {
    throw new Error('not a save of this game: it is not JSON');
  }
  if (v === null || typeof v !== 'object' || v.game !== GAME) throw new Error('not a save of this game');
  if (v.format !== FORMAT) throw new Error(`a save in format ${JSON.stringify(v.format)}, this page reads ${FORMAT}`);
  if (typeof v.build !== 'string' || v.build === '') throw new Error('the save names no build');
  if (!Number.isInteger(v.seed) || v.seed < 0 || v.seed > 0xffffffff) throw new Error('the save has no valid seed');
  if (!Array.isArray(v.dice) || !v.dice.every(isInt32)) throw new Error('the save has no valid dice');
  if (!Array.isArray(v.typed) || !v.typed.every((/** @type {unknown} */ t) => typeof t === 'string'))
    throw new Error('the save has no valid typed entries');
  const end = v.typed.indexOf('');
  if (end !== -1 && end !== v.typed.length - 1) throw new Error('the save has entries after the end of input');
  return makeSave(v);
}

/**
 * Whether this build can continue the save: null if it can, else one line for the player.
 * @param {Save} save
 * @param {string} build
 */
export function refusal(save, build) {
  if (save.build === build) return null;
  return 'The saved run was made by another version of the game, so it cannot continue here.';
}

/**
 * The stored save, or null when there is none; a stored text that is not a
 * save is removed (it can never be continued).
 * @param {Pick<Storage, 'getItem'|'removeItem'>} storage
 * @returns {Save | null}
 */
export function load(storage) {
  let text;
  try {
    text = storage.getItem(STORAGE_KEY);
  } catch {
    return null; // storage refused (private mode, blocked cookies)
  }
  if (text === null) return null;
  try {
    return parse(text);
  } catch {
    clear(storage);
    return null;
  }
}

/**
 * Stores the save; false when the storage refuses it (full, or blocked). A
 * save it refuses takes the older one with it: a reload must never go back to
 * an earlier question.
 * @param {Pick<Storage, 'setItem'|'removeItem'>} storage
 * @param {Save} save
 */
export function store(storage, save) {
  try {
    storage.setItem(STORAGE_KEY, serialise(save));
    return true;
  } catch {
    clear(storage);
    return false;
  }
}

/** @param {Pick<Storage, 'removeItem'>} storage */
export function clear(storage) {
  try {
    storage.removeItem(STORAGE_KEY);
  } catch {
    // nothing stored, nothing to clear
  }
}

/**
 * The page's storage: localStorage, or where the browser refuses it (storage
 * blocked, a sandboxed frame) a stand-in that keeps the save for this page only.
 * @returns {Pick<Storage, 'getItem'|'setItem'|'removeItem'>}
 */
export function pageStorage() {
  try {
    const s = globalThis.localStorage;
    if (s) return s;
  } catch {
    // refused: fall through
  }
  const items = new Map();
  return {
    getItem: (k) => items.get(k) ?? null,
    setItem: (k, v) => void items.set(k, String(v)),
    removeItem: (k) => void items.delete(k),
  };
}

/** The name of a downloaded save file. */
export function fileName(/** @type {Save} */ save) {
  return `kovquest-${save.seed}.kovsave.json`;
}
