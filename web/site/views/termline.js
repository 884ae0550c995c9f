// @ts-check
// The terminal view's typed line: the keys xterm.js reports, edited as a
// shell's line is (arrows, Home/End, Ctrl-A/E/U/W, Up and Down through the
// lines typed before), echoed inert, and sent to the page at Enter.

import { apply, editOfSequence, emptyLine, insert, lineOf, redraw, textOf } from '../common/lineedit.js';
import { isKeySequence, shownLine } from '../common/terminput.js';

/** Up and Down, in both cursor key modes: the lines typed before. */
const RECALL = /** @type {Record<string, 'up'|'down'>} */ ({
  '\x1b[A': 'up',
  '\x1bOA': 'up',
  '\x1b[B': 'down',
  '\x1bOB': 'down',
});

/**
 * The typed line: the keys xterm.js reports, edited as a terminal's line
 * editor does and drawn in place; Enter sends the line, Ctrl-D the letters
 * so far, Ctrl-C interrupts.
 */
export class TermLine {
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
