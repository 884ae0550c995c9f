// @ts-check
// Text a terminal shows as it is, obeying nothing in it: for the transcript
// the page saves, which a player may `cat` or paste anywhere. The game's
// output loses its escape sequences, read by the terminal's own grammar
// (ECMA-48) rather than by a pattern replaced once, so that no removal brings
// together the pieces of a new sequence; every control left over (a lone ESC,
// BEL, a C1 control) is spelt out as the game spells the controls of a name
// (common/inert.js: ^[, ^G, M-^[). What was typed is spelt the same way, as
// the page showed it. The result holds no control but the tab and the line
// break.

import { inert, inertChar } from './inert.js';

const ESC = '\x1b';
const BEL = '\x07';
const CSI = '\x9b';
const ST = '\x9c';
const OSC = '\x9d';
/** The strings closed by ST: DCS, SOS, PM and APC (and OSC, which BEL closes too), as C1 and after ESC. */
const STRING_C1 = new Set(['\x90', '\x98', '\x9e', '\x9f', OSC]);
const STRING_ESC = new Set(['P', 'X', '^', '_', ']']);

const inRange = (/** @type {string} */ c, /** @type {number} */ lo, /** @type {number} */ hi) =>
  c !== undefined && c.charCodeAt(0) >= lo && c.charCodeAt(0) <= hi;

/**
 * Where a control sequence's parameters and intermediates, starting at i,
 * end with a final byte: the index after it, or -1 (broken off by anything
 * else, or by the end).
 * @param {string} s
 * @param {number} i
 */
function csiEnd(s, i) {
  while (inRange(s[i], 0x30, 0x3f)) i++;
  while (inRange(s[i], 0x20, 0x2f)) i++;
  return inRange(s[i], 0x40, 0x7e) ? i + 1 : -1;
}

/**
 * Where a control string whose text starts at i ends: after its ST (ESC \
 * or U+009C), or its BEL for an OSC; -1 if it never ends.
 * @param {string} s
 * @param {number} i
 * @param {boolean} osc
 */
function stringEnd(s, i, osc) {
  for (; i < s.length; i++) {
    if (s[i] === ST || (osc && s[i] === BEL)) return i + 1;
    if (s[i] === ESC && s[i + 1] === '\\') return i + 2;
  }
  return -1;
}

/**
 * The length of the escape sequence at s[i] (an ESC or a C1 introducer), or
 * 0 where none is whole there: the introducer is then spelt out, and the
 * text after it read on its own.
 * @param {string} s
 * @param {number} i
 */
function sequenceLength(s, i) {
  const c = s[i];
  let end = -1;
  if (c === CSI) end = csiEnd(s, i + 1);
  else if (STRING_C1.has(c)) end = stringEnd(s, i + 1, c === OSC);
  else if (c === ESC) {
    const next = s[i + 1];
    if (next === '[') end = csiEnd(s, i + 2);
    else if (STRING_ESC.has(next)) end = stringEnd(s, i + 2, next === ']');
    else {
      // ESC, intermediates, a final: a charset, a mode, a reset (ESC ( B, ESC 7, ESC c).
      let j = i + 1;
      while (inRange(s[j], 0x20, 0x2f)) j++;
      if (inRange(s[j], 0x30, 0x7e)) end = j + 1;
    }
  }
  return end < 0 ? 0 : end - i;
}

/**
 * The game's output (decoded text) as plain text: its escape sequences
 * dropped, as a terminal shows nothing for them, and any other control spelt out.
 * @param {string} text
 * @returns {string}
 */
export function plainOutput(text) {
  const control = /[\x00-\x08\x0b-\x1f\x7f-\x9f]/g;
  let out = '';
  let i = 0;
  for (let m = control.exec(text); m !== null; m = control.exec(text)) {
    out += text.slice(i, m.index);
    const n = sequenceLength(text, m.index);
    out += n > 0 ? '' : inertChar(m[0]);
    i = m.index + Math.max(n, 1);
    control.lastIndex = i;
  }
  return out + text.slice(i);
}

/**
 * What was typed as plain text: every control spelt out, nothing dropped.
 * @param {string} text
 */
export function plainTyped(text) {
  return inert(text);
}
