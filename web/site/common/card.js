// @ts-check
// What the picture of a finished run shows, taken from the game's marks: the
// last figure it drew (the final score's box, or the tombstone with the name
// and the killer), in the colours it was printed in, and the values of the
// last status line (the score is its Likes). The page draws it on a canvas.

import { createAnsi } from './ansi.js';

/**
 * @typedef {{kind: string, name: string, start: number, end: number, extra?: string}} AnyMark
 * @typedef {{text: string, fg: number}} Span  fg: the SGR colour 0..7, -1 the default
 * @typedef {{health?: number, maxHealth?: number, likes?: number, weapon?: string, wepDam?: number}} Stats
 * @typedef {{result: string, figure: Span[][], stats: Stats | null}} Card
 */

/** @param {string | undefined} extra */
function valuesOf(extra) {
  if (extra === undefined) return null;
  try {
    const v = JSON.parse(extra);
    return v !== null && typeof v === 'object' ? /** @type {Stats} */ (v) : null;
  } catch {
    return null;
  }
}

/**
 * The figure's bytes as lines of coloured spans, blank lines at either end dropped.
 * @param {string} bytes one character per byte
 * @returns {Span[][]}
 */
export function spansOf(bytes) {
  /** @type {Span[][]} */
  const lines = [[]];
  for (const run of createAnsi().feed(bytes)) {
    const m = /fg(\d)/.exec(run.cls);
    const fg = m ? Number(m[1]) : -1;
    run.text.split('\n').forEach((part, i) => {
      if (i > 0) lines.push([]);
      if (part !== '') lines[lines.length - 1].push({ text: part, fg });
    });
  }
  const blank = (/** @type {Span[]} */ l) => l.every((s) => s.text.trim() === '');
  while (lines.length > 0 && blank(lines[0])) lines.shift();
  while (lines.length > 0 && blank(lines[lines.length - 1])) lines.pop();
  return lines;
}

/**
 * The lines without the blanks they all begin with, so that the figure is
 * centred on what it draws, as the terminal's margin is not part of it.
 * @param {Span[][]} lines
 * @returns {Span[][]}
 */
export function unindented(lines) {
  const lead = (/** @type {Span[]} */ l) => {
    const text = l.map((s) => s.text).join('');
    return text.trim() === '' ? Infinity : text.length - text.trimStart().length;
  };
  const cut = Math.min(...lines.map(lead));
  if (!Number.isFinite(cut) || cut === 0) return lines;
  return lines.map((l) => {
    let left = cut;
    const out = [];
    for (const s of l) {
      const n = Math.min(left, s.text.length - s.text.trimStart().length);
      left -= n;
      if (s.text.length > n) out.push({ ...s, text: s.text.slice(n) });
    }
    return out;
  });
}

/**
 * @param {string} output the run's output, one character per byte
 * @param {AnyMark[]} marks every mark of the run, in order
 * @param {string} result how the run ended
 * @param {{health: number | null, maxHealth: number | null, likes: number | null, weapon: string | null,
 *   wepDam: number | null} | null} [status] the game's values as the run ended (its status), over the last line's
 * @returns {Card}
 */
export function cardOf(output, marks, result, status = null) {
  const want = result === 'won' ? 'score' : 'tombstone';
  let figure = null;
  /** @type {Stats | null} */
  let stats = null;
  for (const m of marks) {
    if (m.kind === 'figure' && m.name === want) figure = m;
    if (m.kind === 'banner' || m.kind === 'status') stats = { ...stats, ...valuesOf(m.extra) };
  }
  if (status)
    for (const k of /** @type {const} */ (['health', 'maxHealth', 'likes', 'weapon', 'wepDam'])) {
      const v = status[k];
      if (v !== null) stats = { ...stats, [k]: v };
    }
  return { result, figure: figure ? unindented(spansOf(output.slice(figure.start, figure.end))) : [], stats };
}
