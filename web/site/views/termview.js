// @ts-check
// The terminal view: xterm.js, 80 columns, loaded only when this view is
// first shown; what the run did before that is kept and written then; sized
// to its box by termfit.js.
// The line being typed is edited as a terminal's line editor does
// (lineedit.js) and drawn in place.

import { bytesOf } from '../common/bytes.js';
import { isUndoKey } from '../common/lineedit.js';
import { shownEntry, termKey } from '../common/terminput.js';
import { loadViewFiles } from '../platform/loader.js';
import { COLS, FONT_FAMILY, fitTerminal, fontSizeIn, MIN_ROWS } from './termfit.js';
import { TermLine } from './termline.js';

/** @type {Promise<void> | null} */
let loading = null;
const noop = () => {};

// xterm.js parses a write whole before the page may run again, and lets the
// page run between writes: a long replay's output and entries go to it in
// writes of at most this many bytes, so that no one of them blocks the page.
const WRITE_BYTES = 4096;

/** Writes data to the terminal in bounded pieces, in order. @param {any} term @param {string | Uint8Array} data */
function writeInPieces(term, data) {
  for (let at = 0; at < data.length; at += WRITE_BYTES) term.write(data.slice(at, at + WRITE_BYTES));
}
let failures = 0;

/** xterm.js and its style; after a failure (or a stall), fetched again (past any cache) when next asked. */
function loadXterm() {
  // Both at once.
  const url = (/** @type {string} */ f) => (failures > 0 ? `${f}?retry=${failures}-${Date.now()}` : f);
  loading ??= loadViewFiles([url('xterm.css'), url('xterm.js')])
    .then(() => {
      if (typeof (/** @type {any} */ (window).Terminal) !== 'function') throw new Error('xterm.js defined no terminal');
    })
    // The terminal opens in a task of its own, not in the one that ran xterm.js's script.
    .then(() => new Promise((resolve) => setTimeout(resolve)))
    .catch((e) => {
      failures++;
      loading = null;
      throw e;
    });
  return loading;
}

/**
 * An xterm.js terminal in box, its size kept to the box.
 * @param {HTMLElement} box
 * @param {() => void} onUndo
 * @param {() => import('./view.js').Style} styleNow the text size and the colours, read at each layout
 */
function openXterm(box, onUndo, styleNow) {
  const w = /** @type {any} */ (window);
  const term = new w.Terminal({
    cols: COLS,
    rows: MIN_ROWS,
    scrollback: 10000,
    convertEol: true, // the game ends its lines with \n alone
    cursorBlink: true,
    fontSize: fontSizeIn(box.clientWidth, box.clientHeight), // drawn once at the size the fit will keep
    fontFamily: FONT_FAMILY,
    theme: styleNow().theme,
  });
  term.open(box);
  term.attachCustomKeyEventHandler((/** @type {KeyboardEvent} */ e) => {
    if (!isUndoKey(e)) return ownKey(term, e);
    e.preventDefault();
    onUndo();
    return false;
  });
  const layout = () => {
    if (box.hidden || box.clientHeight === 0) return;
    const style = styleNow();
    if (term.options.theme !== style.theme) term.options.theme = style.theme;
    // The reader's text size: past what fits, the view pans sideways.
    box.classList.toggle('pans', fitTerminal(term, box, style.textScale));
  };
  new ResizeObserver(() => layout()).observe(box);
  layout();
  return { term, layout };
}

/**
 * The keys the view keeps from xterm.js (terminput.js): a copy, a page of
 * scrollback, Tab for the page. False when xterm.js is to do nothing with it.
 * @param {any} term
 * @param {KeyboardEvent} e
 */
function ownKey(term, e) {
  const use = termKey(e, term.hasSelection());
  if (use === 'terminal') return true;
  if (use === 'page') return false;
  if (e.type === 'keydown') {
    e.preventDefault(); // Ctrl+Shift+C is no inspector, Shift+PageUp no page scroll
    if (use === 'copy') copy(term.getSelection());
    else term.scrollPages(use === 'scroll-up' ? -1 : 1);
  }
  return false;
}

/** Text to the clipboard; where the browser refuses, through a copy event. */
function copy(/** @type {string} */ text) {
  if (text === '') return;
  const fallback = () => {
    const put = (/** @type {ClipboardEvent} */ e) => {
      e.clipboardData?.setData('text/plain', text);
      e.preventDefault();
    };
    document.addEventListener('copy', put, { once: true });
    document.execCommand('copy');
    document.removeEventListener('copy', put);
  };
  if (navigator.clipboard) navigator.clipboard.writeText(text).catch(fallback);
  else fallback();
}

/** The terminal's lines, scrollback included. */
function bufferText(/** @type {any} */ term) {
  const b = term.buffer.active;
  const lines = [];
  for (let i = 0; i < b.length; i++) lines.push(b.getLine(i).translateToString(true));
  return lines.join('\n');
}

/** Resets in turn with the writes: output still queued in xterm.js lands before the reset, never after it. */
function resetInTurn(/** @type {any} */ term) {
  term?.write('', () => term.reset());
}

/**
 * A function that opens the terminal the first time it is called (loading
 * xterm.js) and hands it to `ready`; after a failure, the next call tries again.
 * @param {HTMLElement} box
 * @param {import('./view.js').Handlers} on
 * @param {() => import('./view.js').Style} styleNow
 * @param {(xterm: {term: any, layout: () => void}) => void} ready
 * @returns {() => Promise<void>}
 */
function opener(box, on, styleNow, ready) {
  /** @type {Promise<void> | null} */
  let opening = null;
  return () =>
    (opening ??= loadXterm().then(
      () => ready(openXterm(box, on.onUndo, styleNow)),
      (e) => {
        opening = null;
        throw e;
      },
    ));
}

/**
 * @param {HTMLElement} box
 * @param {import('./view.js').Handlers} on
 * @returns {import('./view.js').View}
 */
export function createTerminalView(box, on) {
  /** @type {{term: any, layout: () => void} | null} */
  let xterm = null;
  /** @type {((term: any) => void)[]} what to write once the terminal is there */
  let pending = [];
  let heldKeys = '';
  const line = new TermLine((data) => xterm?.term.write(data), on);
  /** @type {import('./view.js').Style} */
  let style = { textScale: 1, theme: {} };

  /** Writes now, or once the terminal is there. @param {(term: any) => void} f */
  const write = (f) => (xterm ? f(xterm.term) : pending.push(f));

  function onData(/** @type {string} */ data) {
    const use = on.onKey(data);
    if (use === 'hold') heldKeys += data;
    else if (use === 'view') line.keys(data);
  }

  // The terminal, loaded the first time, with what the run wrote so far.
  const open = opener(
    box,
    on,
    () => style,
    (x) => {
      xterm = x;
      x.term.onData(onData);
      for (const f of pending) f(x.term);
      pending = [];
    },
  );

  return {
    name: 'terminal',
    typesEveryKey: true,
    async show(text) {
      box.hidden = false;
      await open();
      if (box.hidden || !xterm) return;
      xterm.layout();
      line.text = text;
      xterm.term.focus();
    },
    hide: () => void (box.hidden = true),
    ready: () => open(),
    output: (bytes) => write((t) => writeInPieces(t, bytesOf(bytes))),
    mark: () => {},
    echo(text, here) {
      if (!here) write((t) => writeInPieces(t, shownEntry(text)));
    },
    notice: (lines) => write((t) => t.write('\r\n' + lines.map((l) => `\x1b[0;1;7m ${l} \x1b[0m\r\n`).join(''))),
    reset(_replaying, keepHeld) {
      pending = [];
      if (!keepHeld) heldKeys = '';
      resetInTurn(xterm?.term);
      line.clear();
    },
    settle: () => {},
    restyle(s) {
      style = s;
      xterm?.layout();
    },
    release() {
      const keys = heldKeys;
      heldKeys = '';
      if (keys !== '' && xterm) onData(keys);
    },
    get line() {
      return xterm ? line.text : '';
    },
    set line(text) {
      if (xterm) line.text = text;
    },
    focus: () => xterm?.term.focus(),
    drawn: (f) => void open().then(() => xterm?.term.write('', f), noop),
    size: () => (xterm ? [xterm.term.cols, xterm.term.rows] : null),
    screenText: () =>
      open().then(() => new Promise((resolve) => xterm?.term.write('', () => resolve(bufferText(xterm?.term))))),
  };
}
