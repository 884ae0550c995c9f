// @ts-check
// The terminal view: xterm.js, 80 columns, loaded only when this view is
// first shown; what the run did before that is kept and written then. The
// font shrinks until the 80 columns fit the width and at least 24 rows fit
// the window (a phone held sideways included); the rows then fill the height.
// The line being typed is edited as a terminal's line editor does
// (lineedit.js) and drawn in place.

import { bytesOf } from '../common/bytes.js';
import { apply, editOfSequence, emptyLine, insert, isUndoKey, lineOf, redraw, textOf } from '../common/lineedit.js';
import { loadScript, loadStyle } from '../platform/loader.js';

/** Up and Down, in both cursor key modes: the lines typed before. */
const RECALL = /** @type {Record<string, 'up'|'down'>} */ ({
  '\x1b[A': 'up',
  '\x1bOA': 'up',
  '\x1b[B': 'down',
  '\x1bOB': 'down',
});

const COLS = 80;
const MIN_ROWS = 24;
const MAX_FONT = 16;
const MIN_FONT = 4;

/** @type {Promise<void> | null} */
let loading = null;

function loadXterm() {
  // All three at once; the scripts still run in the order added.
  loading ??= Promise.all([loadStyle('xterm.css'), loadScript('xterm.js'), loadScript('addon-fit.js')]).then(
    () => undefined,
  );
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
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    theme: styleNow().theme,
  });
  const fit = new w.FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(box);
  // Tab belongs to the page: it moves between the terminal and the buttons;
  // so does the undo key.
  term.attachCustomKeyEventHandler((/** @type {KeyboardEvent} */ e) => {
    if (!isUndoKey(e)) return e.key !== 'Tab';
    e.preventDefault();
    onUndo();
    return false;
  });
  const layout = () => {
    if (box.hidden || box.clientHeight === 0) return;
    // The reader's text size, where the 80 columns and 24 rows still fit.
    const style = styleNow();
    if (term.options.theme !== style.theme) term.options.theme = style.theme;
    let size = Math.max(MIN_FONT, Math.round(MAX_FONT * style.textScale * 2) / 2);
    for (; size > MIN_FONT; size -= 0.5) {
      term.options.fontSize = size;
      const d = fit.proposeDimensions();
      if (!d || (d.cols >= COLS && d.rows >= MIN_ROWS)) break;
    }
    const d = fit.proposeDimensions();
    const rows = Math.max(MIN_ROWS, d && Number.isFinite(d.rows) ? d.rows : 0);
    if (term.cols !== COLS || term.rows !== rows) term.resize(COLS, rows);
  };
  new ResizeObserver(() => layout()).observe(box);
  layout();
  return { term, layout };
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

  /** Draws the line as `to`. @param {import('../common/lineedit.js').Line} to */
  show(to) {
    this.write(redraw(this.line, to, this.on.width));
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
    if (data.startsWith('\x1b')) return; // other keys edit nothing
    let prev = '';
    for (const ch of data) {
      if (ch === '\n' && prev === '\r') {
        prev = ch;
        continue; // a pasted CR LF is one line break
      }
      prev = ch;
      if (!this.char(ch)) return;
    }
  }

  /** One character typed; false when it ends what was typed (Ctrl-C). */
  char(/** @type {string} */ ch) {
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
    } else if (ch >= ' ' || ch === '\t') {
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
  /** @type {import('./view.js').Style} */
  let style = { textScale: 1, theme: {} };
  /** @type {{term: any, layout: () => void} | null} */
  let xterm = null;
  /** @type {Promise<void> | null} */
  let opening = null;
  /** @type {((term: any) => void)[]} what to write once the terminal is there */
  let pending = [];
  let heldKeys = '';
  const line = new TermLine((data) => xterm?.term.write(data), on);

  /** Writes now, or once the terminal is there. @param {(term: any) => void} f */
  const write = (f) => (xterm ? f(xterm.term) : pending.push(f));

  function onData(/** @type {string} */ data) {
    const use = on.onKey(data);
    if (use === 'hold') heldKeys += data;
    else if (use === 'view') line.keys(data);
  }

  /** The terminal, loaded the first time, with what the run wrote so far. */
  function open() {
    opening ??= loadXterm().then(() => {
      xterm = openXterm(box, on.onUndo, () => style);
      xterm.term.onData(onData);
      for (const f of pending) f(xterm.term);
      pending = [];
    });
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
    output: (bytes) => write((t) => t.write(bytesOf(bytes))),
    mark: () => {},
    echo(text, here) {
      if (!here) write((t) => t.write(text.replace(/\n/g, '\r\n')));
    },
    notice: (lines) => write((t) => t.write('\r\n' + lines.map((l) => `\x1b[0;1;7m ${l} \x1b[0m\r\n`).join(''))),
    reset() {
      pending = [];
      xterm?.term.reset();
      line.clear();
    },
    settle: () => {},
    restyle(s) {
      style = s;
      if (xterm) {
        xterm.layout();
      }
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
    drawn: (f) => void open().then(() => xterm?.term.write('', f)),
    size: () => (xterm ? [xterm.term.cols, xterm.term.rows] : null),
    screenText: () =>
      open().then(() => new Promise((resolve) => xterm?.term.write('', () => resolve(bufferText(xterm?.term))))),
  };
}
