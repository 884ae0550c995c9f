// @ts-check
// What the terminal view does with a key before xterm.js sees it, and the
// typed line as the terminal draws it.
//
// Keys: Ctrl+C (Cmd+C) with text selected copies it, as desktop terminals do,
// and Ctrl+Shift+C always copies; only Ctrl+C with nothing selected reaches
// the game as an interrupt. Shift+PageUp and Shift+PageDown scroll back. Tab
// belongs to the page (it moves to the buttons), and so do the function keys,
// which the game never reads: F5 reloads, as a browser's F5 does.
//
// The typed line keeps what was typed, controls included (the game reads
// them), but draws it inert: every control spelt out as the game spells out a
// name's (inert.js), so nothing typed, pasted or replayed can move the
// cursor, clear the screen, set a title or plant a link.

import { inert, inertChar } from './inert.js';

/**
 * @typedef {{key: string, code?: string, ctrlKey: boolean, shiftKey: boolean, altKey: boolean, metaKey: boolean}} Key
 * @typedef {'copy'|'scroll-up'|'scroll-down'|'page'|'terminal'} KeyUse
 *   copy: the selection to the clipboard, the key goes no further;
 *   scroll-up/-down: a page of the scrollback; page: the page's own (Tab);
 *   terminal: xterm.js handles it as usual.
 */

/** @param {Key} e */
const isC = (e) => e.code === 'KeyC' || e.key === 'c' || e.key === 'C';

/**
 * @param {Key} e a keydown
 * @param {boolean} selected whether the terminal has text selected
 * @returns {KeyUse}
 */
export function termKey(e, selected) {
  if (e.key === 'Tab' || /^F\d{1,2}$/.test(e.key)) return 'page';
  if (isC(e) && !e.altKey) {
    if (e.ctrlKey && e.shiftKey && !e.metaKey) return 'copy';
    if (selected && !e.shiftKey && e.ctrlKey !== e.metaKey) return 'copy';
  }
  if (e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey) {
    if (e.key === 'PageUp') return 'scroll-up';
    if (e.key === 'PageDown') return 'scroll-down';
  }
  return 'terminal';
}

/**
 * The line as drawn: each typed character by its inert form, the cursor
 * after the same characters' forms. Its chars are code points, so the
 * terminal's line drawing counts their columns as for any text.
 * @param {import('./lineedit.js').Line} line
 * @returns {import('./lineedit.js').Line}
 */
export function shownLine(line) {
  /** @type {string[]} */
  const chars = [];
  let cursor = 0;
  line.chars.forEach((c, i) => {
    if (i === line.cursor) cursor = chars.length;
    chars.push(...inertChar(c));
  });
  if (line.cursor >= line.chars.length) cursor = chars.length;
  return { chars, cursor };
}

/**
 * An entry the game was given, as the terminal shows it: inert, its line
 * breaks as the terminal's CR LF.
 * @param {string} text
 */
export function shownEntry(text) {
  return inert(text).replace(/\n/g, '\r\n');
}

/**
 * Whether xterm.js data is a key's own sequence (Escape, Alt+a letter, an arrow, F1,
 * PageUp...) rather than typed or pasted text: such keys edit the line or do
 * nothing.
 * @param {string} data
 */
export function isKeySequence(data) {
  return /^\x1b(?:\[[0-9;]*[~A-Za-z]|O[A-Za-z]|[^\x1b[O])?$/.test(data);
}
