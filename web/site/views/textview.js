// @ts-check
// The text view: the game's output as page text (textlog.js), and an
// ordinary text field, edited as a terminal's line editor does (lineedit.js)
// where the browser would do otherwise, with buttons for the keys the
// question offers. The default on touch devices and for screen readers.

import { apply, editOfKey, isUndoKey, lineOf, textOf } from '../common/lineedit.js';
import { spoken } from '../common/reader.js';
import { pinToEnd } from './insight.js';
import { accessibleText, TextLog } from './textlog.js';

/** Ctrl with a letter, neither Alt nor Meta held. */
const ctrl = (/** @type {KeyboardEvent} */ e, /** @type {string} */ letter) =>
  e.ctrlKey && !e.altKey && !e.metaKey && e.key.toLowerCase() === letter;

/**
 * What a key does in the field: Enter sends the line, Ctrl-D the letters,
 * Ctrl-C interrupts (unless something is selected, to copy); the keys of
 * line editing edit; PageUp and PageDown scroll the log. False for a key the field handles itself.
 * @param {HTMLInputElement} input
 * @param {HTMLElement} log
 * @param {KeyboardEvent} e
 * @param {import('./view.js').Handlers} on
 */
function fieldKey(input, log, e, on) {
  if ((e.key === 'ArrowUp' || e.key === 'ArrowDown') && !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey) {
    const line = on.recall(e.key === 'ArrowUp' ? 'up' : 'down', input.value);
    if (line !== null) {
      input.value = line;
      input.setSelectionRange(line.length, line.length);
    }
    return true;
  }
  if ((e.key === 'PageUp' || e.key === 'PageDown') && !e.ctrlKey && !e.altKey && !e.metaKey) {
    // The log scrolls back from the field, as a terminal's scrollback does.
    log.scrollBy({ top: (e.key === 'PageUp' ? -0.9 : 0.9) * log.clientHeight });
    return true;
  }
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
 * @param {HTMLElement} log the log it scrolls
 * @param {import('./view.js').Handlers} on
 */
function listenToField(input, log, on) {
  input.addEventListener('keydown', (e) => {
    if (e.isComposing) return;
    // Undo is the page's at any time, a run over included.
    if (isUndoKey(e)) {
      e.preventDefault();
      on.onUndo();
      return;
    }
    if (on.onKey(e.key) === 'page' || fieldKey(input, log, e, on)) e.preventDefault();
  });
}

/**
 * Shows a button for each key; a tap sends the key and Enter.
 * @param {HTMLElement} box
 * @param {string[]} keys
 * @param {HTMLInputElement} input focused again after a tap
 * @param {(line: string) => void} onLine
 */
function showKeyButtons(box, keys, input, onLine) {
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

/**
 * @param {{box: HTMLElement, log: HTMLElement, input: HTMLInputElement, keys: HTMLElement}} els
 * @param {import('./view.js').Handlers} on
 * @returns {import('./view.js').View & {keys: () => string[], heard: () => string}}
 *   keys: the key buttons shown; heard: what a screen reader hears of the turn so far
 */
export function createTextView(els, on) {
  const { box, input } = els;
  const log = new TextLog(els.log);
  /** @type {string[]} */
  let offered = [];
  // While a saved run is replayed, the keys and the scroll wait for its end:
  // working them out after every chunk makes a long replay crawl.
  let held = false;

  function showKeys() {
    offered = log.keys();
    showKeyButtons(els.keys, offered, input, on.onLine);
  }
  /** The keys and the scroll follow what was printed, unless held. */
  function follow(/** @type {boolean} */ scroll) {
    if (held) return;
    showKeys();
    if (scroll) log.scrollDown();
  }
  listenToField(input, els.log, on);
  pinToEnd(els.log); // the keyboard opening keeps the question in sight

  return {
    name: 'text',
    typesEveryKey: false,
    async show(line) {
      box.hidden = false;
      input.value = line;
      log.scrollDown();
      input.focus({ preventScroll: true });
    },
    hide: () => void (box.hidden = true),
    output(bytes) {
      log.output(bytes);
      follow(true);
    },
    mark: (m) => log.mark(m),
    echo(text) {
      log.echo(text);
      follow(false);
    },
    notice(lines) {
      log.notice(lines);
      held = false;
      follow(true);
    },
    reset(replaying) {
      log.reset();
      held = false;
      showKeys();
      held = replaying;
    },
    settle() {
      if (!held) return;
      held = false;
      follow(true);
    },
    restyle: () => {},
    release: () => {},
    get line() {
      return input.value;
    },
    set line(text) {
      input.value = text;
    },
    focus: () => input.focus({ preventScroll: true }),
    drawn: (f) => requestAnimationFrame(() => f()),
    size: () => null,
    screenText: () => Promise.resolve(els.log.innerText),
    keys: () => [...offered],
    heard: () => spoken(accessibleText(log.turn)),
  };
}
