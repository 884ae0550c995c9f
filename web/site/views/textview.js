// @ts-check
// The text view: the game's output as page text (textlog.js), and an
// ordinary text field, edited as a terminal's line editor does (lineedit.js)
// where the browser would do otherwise, with buttons for the keys the
// question offers. The default on touch devices and for screen readers.

import { createFrameTask } from '../common/frame.js';
import { apply, editOfKey, isUndoKey, lineOf, textOf } from '../common/lineedit.js';
import { spoken } from '../common/reader.js';
import { pinToEnd } from './insight.js';
import { TextLog } from './textlog.js';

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
 * Shows a button for each key, named by what it does, the key beside as a
 * hint; a tap sends the key and Enter.
 * @param {HTMLElement} box
 * @param {{key: string, name: string}[]} keys
 * @param {HTMLInputElement} input focused again after a tap
 * @param {(line: string) => void} onLine
 */
function showKeyButtons(box, keys, input, onLine) {
  box.replaceChildren(
    ...keys.map(({ key, name }) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'key';
      const label = document.createElement('span');
      label.className = 'key-name';
      label.textContent = name;
      b.append(label);
      if (name !== key) {
        const hint = document.createElement('kbd');
        hint.className = 'key-hint';
        hint.textContent = key;
        hint.setAttribute('aria-hidden', 'true'); // its name is what it does; the title says the key
        b.append(hint);
      }
      b.title = key === 'Enter' ? 'Enter' : `${key} and Enter`;
      b.addEventListener('click', () => {
        onLine(key === 'Enter' ? '\n' : `${key}\n`);
        input.focus({ preventScroll: true });
      });
      return b;
    }),
  );
  fitKeys(box);
}

/**
 * Keys whose names do not all fit on their row show only the key each types,
 * as the menu above them does, so that none is cut off the screen; a screen
 * reader still hears what each does.
 * @param {HTMLElement} box
 */
function fitKeys(box) {
  box.classList.remove('compact');
  if (box.scrollWidth > box.clientWidth + 1) box.classList.add('compact');
}

/**
 * The key buttons and the scroll, following what the log shows: once a frame,
 * not once a chunk or a line (scrolling lays the log out), and not at all
 * while held (a saved run replayed: working them out after every chunk makes a
 * long replay crawl).
 */
class Follower {
  /** @param {TextLog} log @param {() => void} showKeys */
  constructor(log, showKeys) {
    this.log = log;
    this.showKeys = showKeys;
    this.held = false;
    this.stale = false; // the keys shown are not the question's
    this.frame = createFrameTask(
      () => {
        this.keys();
        log.scrollDown();
      },
      (f) => requestAnimationFrame(f),
    );
  }

  keys() {
    if (!this.stale) return;
    this.stale = false;
    this.showKeys();
  }

  /** What was printed or typed changes the keys and the scroll. */
  changed() {
    this.stale = true;
    if (!this.held) this.frame.later();
  }

  /** The game waits: the question's keys at once, the question in sight at once but not twice a frame. */
  settle() {
    this.held = false;
    this.keys();
    this.frame.soon();
  }

  /** The run is over: both at once. */
  end() {
    this.held = false;
    this.stale = true;
    this.frame.now();
  }

  /** A new run: no keys, and held if a saved run is replayed into it. */
  reset(/** @type {boolean} */ replaying) {
    this.held = false;
    this.stale = true;
    this.keys();
    this.held = replaying;
  }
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
  /** @type {{key: string, name: string}[]} */
  let offered = [];
  let shown = false;
  const follow = new Follower(log, () => {
    offered = log.keys();
    showKeyButtons(els.keys, offered, input, on.onLine);
  });
  listenToField(input, els.log, on);
  pinToEnd(els.log); // the keyboard opening keeps the question in sight
  window.addEventListener('resize', () => fitKeys(els.keys)); // a phone turned
  return {
    name: 'text',
    typesEveryKey: false,
    async show(line) {
      box.hidden = false;
      // Shown first, the field keeps what was typed into the page's first screen.
      if (line !== '' || shown) input.value = line;
      shown = true;
      follow.frame.later(); // its end in sight before it is painted, without laying it out now
      input.focus({ preventScroll: true });
    },
    hide: () => void (box.hidden = true),
    ready: () => Promise.resolve(),
    output(bytes) {
      log.output(bytes);
      follow.changed();
    },
    mark: (m) => log.mark(m),
    echo(text) {
      log.echo(text);
      follow.changed();
    },
    notice(lines) {
      log.notice(lines);
      follow.end();
    },
    reset(replaying) {
      log.reset();
      follow.reset(replaying);
    },
    restyle: () => {},
    settle: () => follow.settle(),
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
    keys: () => offered.map((b) => b.key),
    heard: () => spoken(log.heard()),
  };
}
