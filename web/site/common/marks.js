// @ts-check
// The game's marks as the page takes them: what lies at a range of the run's
// output (a picture, a banner, a status line, a figure) and what each wait
// asks, with the values the game sent beside them. A menu (its options a line
// each) is kept as printed where the text view reflows the prose around it. The page asks for every
// kind it uses (MARK_KINDS goes into the module's options); the values come
// from the game, so nothing here reads them back out of the printed text.

/**
 * The kinds beyond 'picture' and 'banner' the page takes. 'menu' marks a
 * menu's lines (kept as printed where prose is reflowed); the last three say
 * where the run stands (its page, the name, the values it ended with) and
 * mark no bytes: they are the run's (common/run/run.js), and the text view
 * takes the page's too, for the words of the banners on it.
 */
export const MARK_KINDS = Object.freeze(['status', 'figure', 'question', 'menu', 'page', 'name', 'ended']);

/**
 * @typedef {{health: number, maxHealth?: number, likes: number, weapon?: string, wepDam?: number}} StatusValues
 *   the numbers a status line shows: a banner has all five; a fight's line
 *   no maximum; the fairy's no weapon.
 * @typedef {{want: 'keys', keys: string[], names?: string[]} | {want: 'word', word: string} |
 *   {want: 'pause', pause: string}} Question
 *   keys: the keys a menu takes, each answered as a line, and names, what each
 *   does (from a game that sends them); word: a typed line (name, answer,
 *   amount); pause: any key goes on (continue, quit, attack, dead).
 * @typedef {{
 *   kind: 'picture'|'banner'|'status'|'figure'|'menu'|'question'|'page',
 *   name: string,
 *   start: number,
 *   end: number,
 *   values?: StatusValues,
 *   question?: Question,
 * }} Mark
 *   start/end: byte offsets in the run's output (0 = the run's first byte),
 *   end exclusive; a question is at one offset (start == end), where its wait
 *   begins, and a page where it begins, its number the name. values: a
 *   banner's or status line's; question: a question's.
 */

const KINDS = new Set(['picture', 'banner', 'status', 'figure', 'menu', 'question', 'page']);

/**
 * A mark from the arguments of Module.kovMark; null for a kind the page does
 * not know or an extra it cannot read (a newer game's, say): the page then
 * shows those bytes as plain text, which is never wrong.
 * @param {string} kind
 * @param {string} name
 * @param {number} start
 * @param {number} end
 * @param {string} [extra] a JSON text
 * @returns {Mark | null}
 */
export function markOf(kind, name, start, end, extra) {
  if (!KINDS.has(kind)) return null;
  const m = /** @type {Mark} */ ({ kind, name, start: Number(start), end: Number(end) });
  if (kind === 'page') return /^[1-9]\d*$/.test(name) ? m : null;
  if (kind !== 'banner' && kind !== 'status' && kind !== 'question') return m;
  let v;
  try {
    v = JSON.parse(extra ?? '');
  } catch {
    return kind === 'banner' ? m : null;
  }
  if (kind === 'question') {
    const q = questionOf(v);
    return q ? { ...m, question: q } : null;
  }
  return typeof v === 'object' && v !== null && typeof v.health === 'number' ? { ...m, values: v } : m;
}

/**
 * The story page at each offset of the output, from the 'page' marks, which
 * come ahead of their bytes: asked in the order of the output, it forgets the
 * pages passed.
 */
export function createPageAt() {
  /** @type {{at: number, page: number}[]} the page marks not yet passed, in order */
  const pages = [];
  return {
    /** @param {Mark} m a 'page' mark */
    mark(m) {
      pages.push({ at: m.start, page: Number(m.name) });
    },
    /**
     * @param {number} at an offset of the output
     * @returns {number | undefined} the page it lies on; none before the first
     */
    at(at) {
      while (pages.length > 1 && pages[1].at <= at) pages.shift();
      return pages.length > 0 && pages[0].at <= at ? pages[0].page : undefined;
    },
  };
}

/** @param {any} v @returns {Question | null} */
function questionOf(v) {
  if (typeof v !== 'object' || v === null) return null;
  const strings = (/** @type {unknown} */ a) => Array.isArray(a) && a.every((x) => typeof x === 'string');
  if (v.want === 'keys' && strings(v.keys)) {
    const keys = v.keys.filter((/** @type {string} */ k) => k !== '');
    const named = strings(v.names) && v.names.length === keys.length && v.names.every((/** @type {string} */ n) => n);
    return named ? { want: 'keys', keys, names: [...v.names] } : { want: 'keys', keys };
  }
  if (v.want === 'word' && typeof v.word === 'string') return { want: 'word', word: v.word };
  if (v.want === 'pause' && typeof v.pause === 'string') return { want: 'pause', pause: v.pause };
  return null;
}

/** What the key of a pause does, by the pause's meaning. */
const PAUSE_NAMES = /** @type {Record<string, string>} */ ({
  continue: 'Continue',
  quit: 'Quit',
  attack: 'Attack',
  dead: 'Continue',
});

/**
 * The buttons a question offers on touch: its keys, Enter at a pause, none
 * where a word is wanted (the text field takes it); each named by what it
 * does, as the game names it, else by its key.
 * @param {Question | null} q the question that waits (null: none)
 * @returns {{key: string, name: string}[]} key: 'Enter' sends an empty line
 */
export function offeredButtons(q) {
  if (!q) return [];
  if (q.want === 'keys') return q.keys.map((key, i) => ({ key, name: q.names?.[i] ?? key }));
  if (q.want === 'pause') return [{ key: 'Enter', name: PAUSE_NAMES[q.pause] ?? 'Continue' }];
  return [];
}

/**
 * The keys of the buttons a question offers (offeredButtons).
 * @param {Question | null} q
 * @returns {string[]} each button's key; 'Enter' sends an empty line
 */
export function offeredKeys(q) {
  return offeredButtons(q).map((b) => b.key);
}
