// @ts-check
// The game's colours as page text: a stream of output (one character per
// byte, as runs.js keeps it) becomes runs of UTF-8-decoded text, each with
// the classes of the colour that is on. Only SGR sequences are interpreted
// (the game prints no others); any other escape sequence is dropped, as a
// terminal shows nothing for it. Escapes and UTF-8 characters split across
// chunks are held until the rest arrives. And the same output without its
// colours, for the transcript.

import { bytesOf, utf8 } from './bytes.js';
import { plainOutput, plainTyped } from './plaintext.js';

/** @typedef {{text: string, cls: string}} Run */

/** @param {{fg: number, bold: boolean, inverse: boolean}} s */
function classOf(s) {
  const c = [];
  if (s.fg >= 0) c.push(`fg${s.fg}`);
  if (s.bold) c.push('bold');
  if (s.inverse) c.push('inverse');
  return c.join(' ');
}

export function createAnsi() {
  const style = { fg: -1, bold: false, inverse: false };
  let held = ''; // an escape sequence not yet complete
  const decoder = new TextDecoder();

  /** @param {string} params */
  function sgr(params) {
    const codes = params === '' ? [0] : params.split(';').map((p) => (p === '' ? 0 : Number(p)));
    for (const n of codes) {
      if (n === 0) Object.assign(style, { fg: -1, bold: false, inverse: false });
      else if (n === 1) style.bold = true;
      else if (n === 22) style.bold = false;
      else if (n === 7) style.inverse = true;
      else if (n === 27) style.inverse = false;
      else if (n >= 30 && n <= 37) style.fg = n - 30;
      else if (n >= 90 && n <= 97) style.fg = n - 90;
      else if (n === 39) style.fg = -1;
    }
  }

  /**
   * @param {string} bytes one character per byte
   * @returns {Run[]}
   */
  function feed(bytes) {
    /** @type {Run[]} */
    const runs = [];
    const s = held + bytes;
    held = '';
    let plain = '';
    const flushText = (/** @type {boolean} */ stream) => {
      if (plain === '') return;
      const text = decoder.decode(bytesOf(plain), { stream });
      plain = '';
      if (text === '') return;
      const cls = classOf(style);
      const last = runs[runs.length - 1];
      if (last && last.cls === cls) last.text += text;
      else runs.push({ text, cls });
    };
    let i = 0;
    while (i < s.length) {
      const esc = s.indexOf('\x1b', i);
      if (esc < 0) {
        plain += s.slice(i);
        break;
      }
      plain += s.slice(i, esc);
      const m = /^\x1b(?:\[([0-?]*)[ -/]*([@-~])|[@-Z\\-_])/.exec(s.slice(esc));
      if (!m) {
        // Incomplete: keep it for the next chunk (or drop a lone ESC of junk).
        if (/^\x1b(\[[0-?]*[ -/]*)?$/.test(s.slice(esc))) {
          held = s.slice(esc);
          break;
        }
        i = esc + 1;
        continue;
      }
      if (m[2] === 'm') {
        flushText(true);
        sgr(m[1] ?? '');
      }
      i = esc + m[0].length;
    }
    flushText(true);
    return runs;
  }
  return { feed };
}

/** The text without its escape sequences (still one character per byte). */
export function stripAnsi(/** @type {string} */ s) {
  return s.replace(/\x1b(?:\[[0-?]*[ -/]*[@-~]|[@-Z\\-_])/g, '');
}

/**
 * The run so far as the player saw it, for the transcript the page saves:
 * the output without its colours, the typed lines where they were typed,
 * all of it plain text (common/plaintext.js), whatever the run was given.
 */
export class Transcript {
  constructor() {
    /** @type {{data: string, typed: boolean}[]} output (one character per byte) and typed entries (text), in turn */
    this.parts = [];
  }

  /** @param {string} bytes the run's output, one character per byte */
  output(bytes) {
    const last = this.parts[this.parts.length - 1];
    if (last && !last.typed) last.data += bytes;
    else this.parts.push({ data: bytes, typed: false });
  }

  /** @param {string} entry what the game was given, as text */
  echo(entry) {
    this.parts.push({ data: entry, typed: true });
  }

  /** The text, with the line being typed at its end. */
  text(/** @type {string} */ line) {
    return (
      this.parts.map((p) => (p.typed ? plainTyped(p.data) : plainOutput(utf8(p.data)))).join('') + plainTyped(line)
    );
  }
}
