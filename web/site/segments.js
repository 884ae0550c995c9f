// @ts-check
// Splits a run's output at the marks the game reports: each picture and each
// status banner becomes a segment of its own, everything else stays text. A
// picture inside a banner (its title box) belongs to the banner. Marks come
// before or with their bytes, so a chunk is split as it arrives.

/**
 * @typedef {import('./runs.js').Mark} Mark
 * @typedef {{kind: 'text'|'picture'|'banner', name: string, start: number, bytes: string}} Segment
 *   start: where the segment's mark starts (for text: its first byte), so that
 *   the pieces of one mark split over chunks can be told to belong together;
 *   bytes: one character per byte.
 */

export function createSplitter() {
  /** @type {Mark[]} marks not yet passed, in order of start */
  let marks = [];
  let at = 0; // bytes fed so far

  /** @param {Mark} m */
  function mark(m) {
    // A banner swallows the pictures inside it.
    if (m.kind === 'banner') marks = marks.filter((p) => p.start < m.start || p.end > m.end);
    else if (marks.some((b) => b.kind === 'banner' && b.start <= m.start && m.end <= b.end)) return;
    marks.push(m);
    marks.sort((a, b) => a.start - b.start);
  }

  /**
   * @param {string} bytes one character per byte
   * @returns {Segment[]}
   */
  function feed(bytes) {
    /** @type {Segment[]} */
    const out = [];
    let i = 0;
    while (i < bytes.length) {
      const pos = at + i;
      while (marks.length > 0 && marks[0].end <= pos) marks.shift();
      const m = marks[0];
      if (m && m.start <= pos) {
        const n = Math.min(bytes.length - i, m.end - pos);
        out.push({ kind: m.kind, name: m.name, start: m.start, bytes: bytes.slice(i, i + n) });
        i += n;
      } else {
        const n = m ? Math.min(bytes.length - i, m.start - pos) : bytes.length - i;
        out.push({ kind: 'text', name: '', start: pos, bytes: bytes.slice(i, i + n) });
        i += n;
      }
    }
    at += bytes.length;
    return out;
  }

  return { mark, feed };
}
