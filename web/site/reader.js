// @ts-check
// What screen reader mode says for the output: text as it reads, each
// picture as one line naming it, the status banner as words. The text view
// puts these words in its DOM beside what it draws (the drawing hidden from
// the reader), so the live region announces them in order.

import { stripAnsi, utf8 } from './ansi.js';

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

/**
 * Text as a screen reader should get it: the decoded characters, runs of
 * drawing characters (rules of dashes, stars, equals signs) left out.
 * @param {string} text decoded text, colours removed
 */
export function readable(text) {
  return text.replace(/([-=*~^_.#|+])\1{3,}/g, ' ').replace(/(?:\*\^){3,}\*?/g, ' ');
}
