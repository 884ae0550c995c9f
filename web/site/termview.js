// @ts-check
// The terminal view: xterm.js, 80 columns, loaded only when this view is
// first shown. The font shrinks until the 80 columns fit the width and at
// least 24 rows fit the window (a phone held sideways included); the rows
// then fill the height. The line being typed is edited as a terminal's line
// editor does (lineedit.js) and drawn in place.

import { loadScript, loadStyle } from './loader.js';
import { apply, editOfSequence, emptyLine, insert, lineOf, redraw, textOf } from './lineedit.js';

/**
 * @typedef {{
 *   onLine: (text: string) => void,
 *   onEnd: (letters: string) => void,
 *   onInterrupt: () => void,
 *   onKeyWhenOver: (key: string) => boolean,
 *   width: (cp: number) => number,
 * }} Handlers
 */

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
 * @param {HTMLElement} box
 * @param {Handlers} on
 */
export async function createTerminalView(box, on) {
  await loadXterm();
  const w = /** @type {any} */ (window);
  const term = new w.Terminal({
    cols: COLS,
    rows: MIN_ROWS,
    scrollback: 10000,
    convertEol: true, // the game ends its lines with \n alone
    cursorBlink: true,
    fontSize: MAX_FONT,
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    theme: {
      background: '#000000',
      foreground: '#d0d0d0',
      cursor: '#f0f0f0',
      black: '#000000',
      red: '#e05050',
      green: '#50c050',
      yellow: '#e0c040',
      blue: '#5c8cff',
      magenta: '#d060d0',
      cyan: '#40c8d0',
      white: '#d0d0d0',
    },
  });
  const fit = new w.FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(box);
  // Tab belongs to the page: it moves between the terminal and the buttons.
  term.attachCustomKeyEventHandler((/** @type {KeyboardEvent} */ e) => e.key !== 'Tab');

  function layout() {
    if (box.hidden || box.clientHeight === 0) return;
    let size = MAX_FONT;
    for (; size > MIN_FONT; size -= 0.5) {
      term.options.fontSize = size;
      const d = fit.proposeDimensions();
      if (!d || (d.cols >= COLS && d.rows >= MIN_ROWS)) break;
    }
    const d = fit.proposeDimensions();
    const rows = Math.max(MIN_ROWS, d && Number.isFinite(d.rows) ? d.rows : 0);
    if (term.cols !== COLS || term.rows !== rows) term.resize(COLS, rows);
  }
  new ResizeObserver(() => layout()).observe(box);
  layout();

  let line = emptyLine();
  /** @param {import('./lineedit.js').Line} to */
  function show(to) {
    term.write(redraw(line, to, on.width));
    line = to;
  }

  function onData(/** @type {string} */ data) {
    if (on.onKeyWhenOver(data)) return;
    const edit = editOfSequence(data);
    if (edit) {
      show(apply(line, edit));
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
      const e = editOfSequence(ch);
      if (e) {
        show(apply(line, e));
      } else if (ch === '\r' || ch === '\n') {
        const text = textOf(line);
        show(apply(line, 'end'));
        line = emptyLine();
        term.write('\r\n');
        on.onLine(text + '\n');
      } else if (ch === '\x04') {
        // Ctrl-D: the letters typed so far go as they are; on an empty line
        // the input ends.
        const text = textOf(line);
        show(apply(line, 'end'));
        line = emptyLine();
        on.onEnd(text);
      } else if (ch === '\x03') {
        term.write('^C');
        line = emptyLine();
        on.onInterrupt();
        return;
      } else if (ch >= ' ' || ch === '\t') {
        show(insert(line, ch));
      }
    }
  }
  term.onData(onData);

  return {
    /** @param {string} bytes one character per byte */
    output(bytes) {
      const arr = new Uint8Array(bytes.length);
      for (let i = 0; i < bytes.length; i++) arr[i] = bytes.charCodeAt(i);
      term.write(arr);
    },
    /** What the game read, shown as typed (a replay, or a line from the other view). */
    echo(/** @type {string} */ text) {
      term.write(text.replace(/\n/g, '\r\n'));
    },
    notice(/** @type {string[]} */ lines) {
      term.write('\r\n' + lines.map((l) => `\x1b[0;1;7m ${l} \x1b[0m\r\n`).join(''));
    },
    reset() {
      term.reset();
      line = emptyLine();
    },
    get line() {
      return textOf(line);
    },
    set line(text) {
      show(lineOf(text));
    },
    focus: () => term.focus(),
    /** Keys as if typed now (those typed before the game first asked). */
    type: onData,
    layout,
    size: () => [term.cols, term.rows],
    /** A promise of the terminal's lines, scrollback included, once it has drawn. */
    screenText: () =>
      new Promise((resolve) =>
        term.write('', () => {
          const b = term.buffer.active;
          const lines = [];
          for (let i = 0; i < b.length; i++) lines.push(b.getLine(i).translateToString(true));
          resolve(lines.join('\n'));
        }),
      ),
    /** Calls back when what was written so far is drawn. */
    drawn: (/** @type {() => void} */ f) => term.write('', f),
  };
}
