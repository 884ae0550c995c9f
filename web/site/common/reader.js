// @ts-check
// What screen reader mode says for the output: text as it reads, each
// picture as one line naming it, the status banner as words from the values
// its mark carries and the story page it opens, a figure (the tombstone, the score box, a name spaced out
// over a fight) as the words on its rows without the drawing around them. The
// text view puts these words in its DOM beside what it draws (the drawing
// hidden from the reader); the page announces a turn's words when the game
// waits. kovquest-words says the same words in the terminal (src/words/), and
// a test holds the two together for every mark of every session.

/** @typedef {import('./marks.js').StatusValues} StatusValues */

/** @param {string} name */
export function pictureLine(name) {
  return `Picture: ${name || 'a picture'}.`;
}

const likesWord = (/** @type {number} */ n) => (n === 1 || n === -1 ? 'Like' : 'Likes');

/** The story's pages. */
const PAGES = 21;

/**
 * The banner as words: "Status: health 14 of 20, 3 Likes, weapon Fork,
 * damage 2."; a page's banner leads with the page, naming the weapon without
 * saying "weapon" so that it fits one line of 80 columns: "Page 5 of 21:
 * health 14 of 20, 3 Likes, Fork, damage 2." A status line outside a banner
 * reads as a banner before the first page (its page's banner has said it).
 * @param {StatusValues} v
 * @param {number} [page] the story page the banner opens (1 to 21); none before the first
 */
export function bannerWords(v, page) {
  const health = v.maxHealth === undefined ? `${v.health}` : `${v.health} of ${v.maxHealth}`;
  const lead = page === undefined ? 'Status: health' : `Page ${page} of ${PAGES}: health`;
  const parts = [`${lead} ${health}`, `${v.likes} ${likesWord(v.likes)}`];
  if (v.weapon !== undefined) parts.push(page === undefined ? `weapon ${v.weapon}` : v.weapon);
  if (v.wepDam !== undefined) parts.push(`damage ${v.wepDam}`);
  return `${parts.join(', ')}.`;
}

// What frames a figure's words: bars, slopes, rules and the stars of a box.
const EDGE = /^[\s|/\\_\-+*=~^]+|[\s|/\\_\-+*=~^]+$/g;

/**
 * A row's words as a reader should say them: `G R U L L` as GRULL and
 * `R . I . P` as R.I.P, a letter spaced out being drawing too; runs of spaces
 * as one. kovquest-words says the same (src/words/words.cpp, held to it by a
 * test).
 * @param {string} row
 */
function rowWords(row) {
  const t = row.trim();
  // Between a stone's bars only its two bars are frame: a name drawn with
  // bars, slopes or rules ("_-=Bob=-_") keeps them.
  const inner = t.length >= 2 && t.startsWith('|') && t.endsWith('|') ? t.slice(1, -1).trim() : t.replace(EDGE, '');
  return inner
    .split(/ {2,}/)
    .map((group) => {
      const tokens = group.split(' ');
      return tokens.length >= 3 && tokens.every((t) => t.length === 1) ? tokens.join('') : group;
    })
    .join(' ');
}

const FIGURE_NAMES = /** @type {Record<string, string>} */ ({ tombstone: 'Tombstone', score: 'Final score' });

/**
 * A figure as words, one sentence a row that has any:
 *   figureWords('tombstone', stone) -> "Tombstone: R.I.P. HERE LIES. Bob. KILLED BY. Grull. ..."
 *   figureWords('heading', '   G R U L L') -> "GRULL."
 * @param {string} name the figure's mark name
 * @param {string} text its decoded text, colours removed
 */
export function figureWords(name, text) {
  const rows = text
    .split('\n')
    .map(rowWords)
    .filter((r) => r !== '')
    .map((r) => (/[.!?:]$/.test(r) ? r : `${r}.`));
  const words = rows.join(' ');
  const label = FIGURE_NAMES[name];
  if (!label) return words;
  // The score box names itself ("FINAL SCORE: 59"); the label is for a box that does not.
  return words.toLowerCase().startsWith(label.toLowerCase()) ? words : `${label}: ${words}`;
}

/**
 * An announcement as a reader gets it: spaces at line ends dropped, no more
 * than one blank line in a row, none at either end.
 * @param {string} text
 */
export function spoken(text) {
  return text
    .replace(/[ \t]+$/gm, '')
    .replace(/\n{3,}/g, '\n\n')
    .trim();
}

const DRAWING = /([-=*~^_#|+])\1{3,}|(?:\*\^){3,}\*?/g;

/**
 * Text cut where it draws: runs of four or more of one drawing character (a
 * rule of dashes, stars, equals signs) and the *^*^*^ border are `rule`
 * pieces, for a screen reader to skip; the rest is what it reads.
 * @param {string} text decoded text, colours removed
 * @returns {{text: string, rule: boolean}[]} the pieces in order, none empty
 */
export function drawingParts(text) {
  /** @type {{text: string, rule: boolean}[]} */
  const parts = [];
  let at = 0;
  for (const m of text.matchAll(DRAWING)) {
    const i = /** @type {number} */ (m.index);
    if (i > at) parts.push({ text: text.slice(at, i), rule: false });
    parts.push({ text: m[0], rule: true });
    at = i + m[0].length;
  }
  if (at < text.length) parts.push({ text: text.slice(at), rule: false });
  return parts;
}
