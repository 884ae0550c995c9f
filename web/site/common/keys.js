// @ts-check
// The keys a question offers, from the text the game printed for it: the
// touch buttons. Menus show their keys in brackets, `(y/n)`, `(K)ill`,
// `(A)ttack`, `(1)First Elf`; a pause asks for Enter. Brackets count only
// where they name a key: `(y/n)` anywhere, a single letter or digit in
// brackets followed by a word, or standing at the start of a line.
//   promptKeys("...\n(K)ill the beast\n(R)un away\n") -> ['K', 'R']
//   promptKeys("Press Enter to continue...") -> ['Enter']

import { stripAnsi } from './ansi.js';

const PAUSE = /press enter to (?:continue|quit|attack)/gi;
const KEY = /\(y\/n\)|(?:^|\n)[ \t]*\(([A-Za-z0-9])\)|\(([A-Za-z0-9])\)(?=[A-Za-z])/g;

/**
 * @param {string} printed what the game printed since the last typed entry
 *   (colours may be in it)
 * @returns {string[]} the keys in the order shown, each once; 'Enter' for a pause
 */
export function promptKeys(printed) {
  const text = stripAnsi(printed);
  // Only the question after the last pause counts: the pause was answered.
  let from = 0;
  let pauseAtEnd = false;
  for (const m of text.matchAll(PAUSE)) {
    from = /** @type {number} */ (m.index) + m[0].length;
    pauseAtEnd = true;
  }
  const question = text.slice(from);
  /** @type {string[]} */
  const keys = [];
  const seen = new Set();
  for (const m of question.matchAll(KEY)) {
    const found = m[0] === '(y/n)' ? ['y', 'n'] : [m[1] ?? m[2]];
    for (const k of found) {
      if (seen.has(k.toLowerCase())) continue;
      seen.add(k.toLowerCase());
      keys.push(k);
    }
  }
  if (keys.length === 0 && pauseAtEnd) return ['Enter'];
  return keys;
}
