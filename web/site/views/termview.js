// @ts-check
// The terminal view: xterm.js, 80 columns, loaded only when this view is
// first shown; what the run did before that is kept and written then; sized
// to its box by termfit.js.
// The line being typed is edited as a terminal's line editor does
// (lineedit.js) and drawn in place.

import { bytesOf } from '../common/bytes.js';
import { apply, editOfSequence, emptyLine, insert, isUndoKey, lineOf, redraw, textOf } from '../common/lineedit.js';
import { isKeySequence, shownEntry, shownLine, termKey } from '../common/terminput.js';
import { loadScript, loadStyle } from '../platform/loader.js';
import { COLS, FONT_FAMILY, fitTerminal, MAX_FONT, MIN_ROWS } from './termfit.js';

/** Up and Down, in both cursor key modes: the lines typed before. */
const RECALL = /** @type {Record<string, 'up'|'down'>} */ ({
  '\x1b[A': 'up',
  '\x1bOA': 'up',
  '\x1b[B': 'down',
  '\x1bOB': 'down',
});

/** @type {Promise<void> | null} */
let loading = null;
const noop = () => {};
let failures = 0;

/** xterm.js and its files; after a failure, fetched again (past any cache) when next asked. */
function loadXterm() {
  // All three at once; the scripts still run in the order added.
  const url = (/** @type {string} */ f) => (failures > 0 ? `${f}?retry=${failures}-${Date.now()}` : f);
  loading ??= Promise.all([loadStyle(url('xterm.css')), loadScript(url('xterm.js')), loadScript(url('addon-fit.js'))])
    .then(() => {
      if (typeof (/** @type {any} */ (window).Terminal) !== 'function') throw new Error('xterm.js defined no terminal');
    })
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
    fontSize: MAX_FONT,
    fontFamily: FONT_FAMILY,
    theme: styleNow().theme,
  });
  const fit = new w.FitAddon.FitAddon();
  term.loadAddon(fit);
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
    // The reader's text size, where the 80 columns and 24 rows still fit.
    fitTerminal(term, fit, Math.round(MAX_FONT * style.textScale * 2) / 2);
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

/**
 * The typed line: the keys xterm.js reports, edited as a terminal's line
 * editor does and drawn in place; Enter sends the line, Ctrl-D the letters
 * so far, Ctrl-C interrupts.
 */
class TermLine {
  /**
   * @param {(data: string) => void} write to the terminal
   * @param {import('./view.js').Handlers} on
   */
  constructor(write, on) {
    this.write = write;
    this.on = on;
    this.line = emptyLine();
  }

  /** Draws the line as `to`, inert. @param {import('../common/lineedit.js').Line} to */
  show(to) {
    this.write(redraw(shownLine(this.line), shownLine(to), this.on.width));
    this.line = to;
  }

  get text() {
    return textOf(this.line);
  }

  set text(text) {
    this.show(lineOf(text));
  }

  clear() {
    this.line = emptyLine();
  }

  /** Keys as xterm.js reports them: one key's sequence, or a paste. */
  keys(/** @type {string} */ data) {
    const way = RECALL[data];
    if (way) {
      const text = this.on.recall(way, this.text);
      if (text !== null) this.text = text;
      return;
    }
    const edit = editOfSequence(data);
    if (edit) {
      this.show(apply(this.line, edit));
      return;
    }
    if (isKeySequence(data)) return; // other keys edit nothing
    const pasted = [...data].length > 1;
    let prev = '';
    for (const ch of data) {
      if (ch === '\n' && prev === '\r') {
        prev = ch;
        continue; // a pasted CR LF is one line break
      }
      prev = ch;
      if (!this.char(ch, pasted)) return;
    }
  }

  /**
   * One character typed; false when it ends what was typed (Ctrl-C). A
   * control key alone (Ctrl+L, Ctrl+G...) types nothing; in a paste a
   * control is data, kept for the game and drawn inert.
   * @param {string} ch
   * @param {boolean} pasted
   */
  char(ch, pasted) {
    const e = editOfSequence(ch);
    if (e) {
      this.show(apply(this.line, e));
    } else if (ch === '\r' || ch === '\n') {
      const text = this.text;
      this.show(apply(this.line, 'end'));
      this.clear();
      this.write('\r\n');
      this.on.onLine(text + '\n');
    } else if (ch === '\x04') {
      // Ctrl-D: the letters typed so far go as they are; on an empty line
      // the input ends.
      const text = this.text;
      this.show(apply(this.line, 'end'));
      this.clear();
      this.on.onEnd(text);
    } else if (ch === '\x03') {
      this.write('^C');
      this.clear();
      this.on.onInterrupt();
      return false;
    } else if (pasted || ch >= ' ' || ch === '\t') {
      this.show(insert(this.line, ch));
    }
    return true;
  }
}

/**
 * @param {HTMLElement} box
 * @param {import('./view.js').Handlers} on
 * @returns {import('./view.js').View}
 */
export function createTerminalView(box, on) {
  /** @type {{term: any, layout: () => void} | null} */
  let xterm = null;
  /** @type {Promise<void> | null} */
  let opening = null;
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

  /** The terminal, loaded the first time, with what the run wrote so far. */
  function open() {
    opening ??= loadXterm().then(
      () => {
        xterm = openXterm(box, on.onUndo, () => style);
        xterm.term.onData(onData);
        for (const f of pending) f(xterm.term);
        pending = [];
      },
      (e) => {
        opening = null; // tried again when next shown
        throw e;
      },
    );
    return opening;
  }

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
    output: (bytes) => write((t) => t.write(bytesOf(bytes))),
    mark: () => {},
    echo(text, here) {
      if (!here) write((t) => t.write(shownEntry(text)));
    },
    notice: (lines) => write((t) => t.write('\r\n' + lines.map((l) => `\x1b[0;1;7m ${l} \x1b[0m\r\n`).join(''))),
    reset() {
      pending = [];
      // In turn with the writes: the last run's output still queued in
      // xterm.js lands before the reset, never after it.
      const t = xterm?.term;
      t?.write('', () => t.reset());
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
