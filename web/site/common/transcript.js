// @ts-check
// The run so far as the player saw it, for the transcript the page saves:
// the output without its colours, the typed lines where they were typed.

import { stripAnsi } from './ansi.js';
import { utf8, utf8Bytes } from './bytes.js';

export class Transcript {
  constructor() {
    /** @type {string[]} output and typed entries, one character per byte */
    this.parts = [];
  }

  /** @param {string} bytes the run's output, one character per byte */
  output(bytes) {
    this.parts.push(bytes);
  }

  /** @param {string} entry what the game was given, as text */
  echo(entry) {
    this.parts.push(utf8Bytes(entry));
  }

  /** The text, with the line being typed at its end. */
  text(/** @type {string} */ line) {
    return utf8(stripAnsi(this.parts.join(''))) + line;
  }
}
