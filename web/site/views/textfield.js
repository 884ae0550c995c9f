// @ts-check
// The text view's input: an ordinary text field, edited as a terminal's line
// editor does (lineedit.js) where the browser would do otherwise, and buttons
// for the keys the question offers.

import { apply, editOfKey, lineOf, textOf } from '../common/lineedit.js';

/** Ctrl with a letter, neither Alt nor Meta held. */
const ctrl = (/** @type {KeyboardEvent} */ e, /** @type {string} */ letter) =>
  e.ctrlKey && !e.altKey && !e.metaKey && e.key.toLowerCase() === letter;

/**
 * What a key does in the field: Enter sends the line, Ctrl-D the letters,
 * Ctrl-C interrupts (unless something is selected, to copy); the keys of
 * line editing edit. False for a key the field handles itself.
 * @param {HTMLInputElement} input
 * @param {KeyboardEvent} e
 * @param {import('./view.js').Handlers} on
 */
function fieldKey(input, e, on) {
  if (e.key === 'Enter' || ctrl(e, 'd')) {
    const text = input.value;
    input.value = '';
    if (e.key === 'Enter') on.onLine(text + '\n');
    else on.onEnd(text);
    return true;
  }
  if (ctrl(e, 'c')) {
    // Copy when something is selected; otherwise Ctrl-C as in a terminal.
    const sel = window.getSelection();
    const fieldSel = input.selectionStart !== input.selectionEnd;
    if ((sel && !sel.isCollapsed) || fieldSel) return false;
    input.value = '';
    on.onInterrupt();
    return true;
  }
  const edit = editOfKey(e);
  if (!edit) return false;
  const value = input.value;
  const cursorCp = [...value.slice(0, input.selectionStart ?? value.length)].length;
  const l = apply(lineOf(value, cursorCp), edit);
  input.value = textOf(l);
  const at = l.chars.slice(0, l.cursor).join('').length;
  input.setSelectionRange(at, at);
  return true;
}

/**
 * Connects the field's keys to the handlers.
 * @param {HTMLInputElement} input
 * @param {import('./view.js').Handlers} on
 */
export function listenToField(input, on) {
  input.addEventListener('keydown', (e) => {
    if (e.isComposing) return;
    if (on.onKey(e.key) === 'page' || fieldKey(input, e, on)) e.preventDefault();
  });
}

/**
 * Shows a button for each key; a tap sends the key and Enter.
 * @param {HTMLElement} box
 * @param {string[]} keys
 * @param {HTMLInputElement} input focused again after a tap
 * @param {(line: string) => void} onLine
 */
export function showKeyButtons(box, keys, input, onLine) {
  box.replaceChildren(
    ...keys.map((k) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'key';
      b.textContent = k;
      b.setAttribute('aria-label', k === 'Enter' ? 'Enter' : `${k} and Enter`);
      b.addEventListener('click', () => {
        onLine(k === 'Enter' ? '\n' : `${k}\n`);
        input.focus({ preventScroll: true });
      });
      return b;
    }),
  );
}
