// @ts-check
// A run's status as the game's marks tell it, read once: the name as the game
// printed it, the page it is on, the fight or venue inside that page, the
// values of its last status line, the values it ended with, and what it asks
// now; and where it stands, in words, with the name set in the page's own
// sentences so that its writing direction stays its own.

/**
 * @typedef {{
 *   name: string | null,
 *   page: number | null,
 *   picture: string | null,
 *   fight: boolean,
 *   health: number | null,
 *   maxHealth: number | null,
 *   likes: number | null,
 *   weapon: string | null,
 *   wepDam: number | null,
 *   question: string | null,
 * }} Status
 *   page: the story page (1 to 21; null before the first); picture: the last
 *   picture of that page that names a place or someone met (not the title box
 *   every page opens with, nor the fairy); fight: a fight's status line came
 *   after it, or it asks for an attack; question: what the game asks now (its
 *   word, its pause, 'keys').
 */

// Right-to-left letters, and the controls that set a direction (marks, embeddings, overrides, isolates).
const DIRECTIONAL =
  /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufeff\u200e\u200f\u202a-\u202e\u2066-\u2069]|[\u{10800}-\u{10fff}\u{1e800}-\u{1efff}]/u;

/**
 * A player's name as it goes into a sentence of the page's: a name that sets
 * a direction of its own (Arabic, Hebrew, or a U+202E override) is isolated
 * (FSI ... PDI), so that the sentence around it does not turn with it.
 * @param {string} name
 */
export function inSentence(name) {
  return DIRECTIONAL.test(name) ? `\u2068${name}\u2069` : name;
}

/** @returns {Status} */
export function freshStatus() {
  return {
    name: null,
    page: null,
    picture: null,
    fight: false,
    health: null,
    maxHealth: null,
    likes: null,
    weapon: null,
    wepDam: null,
    question: null,
  };
}

/** A mark's values (its JSON extra), or none. @param {string | undefined} extra @returns {Record<string, unknown>} */
function values(extra) {
  try {
    const v = JSON.parse(extra ?? '{}');
    return v !== null && typeof v === 'object' ? v : {};
  } catch {
    return {};
  }
}

/** Pictures that say nothing of where the run is: the title box of every page, the fairy's visit. */
const PASSING = [/^the title/, /fairy/];

const NUMBERS = /** @type {const} */ (['health', 'maxHealth', 'likes', 'wepDam']);

/**
 * What a mark of the game tells of the run.
 * @param {Status} s
 * @param {{kind: string, name: string, extra?: string}} m
 * @returns {Status}
 */
export function statusAfter(s, m) {
  switch (m.kind) {
    case 'name':
      return { ...s, name: m.name };
    case 'page': {
      const n = Number(m.name);
      return Number.isSafeInteger(n) ? { ...s, page: n, picture: null, fight: false } : s;
    }
    case 'picture':
      return PASSING.some((re) => re.test(m.name)) ? s : { ...s, picture: m.name, fight: false };
    case 'question': {
      const v = values(m.extra);
      const question = String(v.pause ?? v.word ?? 'keys');
      return { ...s, question, fight: s.fight || question === 'attack' };
    }
    case 'banner':
    case 'status':
    case 'ended': {
      const v = values(m.extra);
      const out = { ...s };
      for (const k of NUMBERS) {
        const n = v[k];
        if (typeof n === 'number' && Number.isSafeInteger(n)) out[k] = n;
      }
      if (typeof v.weapon === 'string') out.weapon = v.weapon;
      if (m.kind === 'status' && m.name === 'fight') out.fight = true;
      return out;
    }
    default:
      return s;
  }
}

/** The fight or venue inside the page, in words: 'in a fight with Grull', 'at the Oxbow Tavern'. @param {Status} s */
export function sceneOf(s) {
  if (s.fight) return s.picture === null ? 'in a fight' : `in a fight with ${s.picture}`;
  return s.picture === null ? null : `at ${s.picture}`;
}

/** Where a run stands, in words. @param {{page: number | null, scene: string | null}} at */
export function whereText({ page, scene }) {
  if (page === null) return 'at the start';
  return `on page ${page} of 21${scene === null ? '' : `, ${scene}`}`;
}
