// @ts-check
// What screen reader mode says for the output: text as it reads, each
// picture as one line naming it, the status banner as words. The text view
// puts these words in its DOM beside what it draws (the drawing hidden from
// the reader), so the live region announces them in order.

import { stripAnsi } from './ansi.js';
import { utf8 } from './bytes.js';

/** @param {string} name */
export function pictureLine(name) {
  return `Picture: ${name || 'a picture'}.`;
}

/**
 * The banner as words: "Status: health 14 of 20, 3 Likes, weapon Fork, damage 2."
 * @param {string} bytes the banner's bytes, one character per byte
 */
export function bannerWords(bytes) {
  const text = utf8(stripAnsi(bytes));
  const m = /Health: (-?\d+)\/(-?\d+) +Likes: (-?\d+) +Weapon: (.*?) +Damage: (-?\d+)/.exec(text);
  if (!m)
    return `Status: ${text
      .replace(/[*-]{3,}/g, ' ')
      .replace(/\s+/g, ' ')
      .trim()}.`;
  const likes = m[3] === '1' || m[3] === '-1' ? 'Like' : 'Likes';
  return `Status: health ${m[1]} of ${m[2]}, ${m[3]} ${likes}, weapon ${m[4]}, damage ${m[5]}.`;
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
