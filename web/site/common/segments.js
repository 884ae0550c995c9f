// @ts-check
// Splits a run's output at the marks the game reports: each picture, each
// status banner and each figure (a block whose columns matter: the tombstone,
// the score box, a spaced-out name) and each menu becomes a segment of its own,
// everything else stays text (a status line outside a banner reads as it prints). A
// picture inside a banner (its title box) belongs to the banner: its bytes are
// banner segments marked `drawing`, so they can be drawn as a picture and read
// as part of the banner's words. Marks come before or with their bytes, so a
// chunk is split as it arrives.

/**
 * @typedef {import('./marks.js').Mark} Mark
 * @typedef {{
 *   kind: 'text'|'picture'|'banner'|'figure'|'menu',
 *   name: string,
 *   start: number,
 *   bytes: string,
 *   drawing?: boolean,
 *   values?: import('./marks.js').StatusValues,
 * }} Segment
 *   start: where the segment's mark starts (for text: its first byte), so that
 *   the pieces of one mark split over chunks can be told to belong together;
 *   bytes: one character per byte; drawing: a banner's bytes that are its
 *   picture; values: a banner's, from its mark.
 */

const BLOCKS = new Set(['picture', 'banner', 'figure', 'menu']);

export function createSplitter() {
  /** @type {Mark[]} marks not yet passed, in order of start */
  let marks = [];
  /** @type {Mark[]} pictures inside banners, in order of start */
  const inner = [];
  let at = 0; // bytes fed so far

  const within = (/** @type {Mark} */ p, /** @type {Mark} */ b) => b.start <= p.start && p.end <= b.end;

  /** @param {Mark} m */
  function mark(m) {
    if (!BLOCKS.has(m.kind)) return;
    // A banner swallows the pictures inside it.
    if (m.kind === 'banner') {
      inner.push(...marks.filter((p) => within(p, m)));
      marks = marks.filter((p) => !within(p, m));
    } else if (marks.some((b) => b.kind === 'banner' && within(m, b))) {
      inner.push(m);
      inner.sort((a, b) => a.start - b.start);
      return;
    }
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
        let end = m.end;
        let drawing = false;
        if (m.kind === 'banner') {
          while (inner.length > 0 && inner[0].end <= pos) inner.shift();
          const p = inner[0];
          if (p && p.start <= pos) [end, drawing] = [Math.min(end, p.end), true];
          else if (p && p.start < end) end = p.start;
        }
        const n = Math.min(bytes.length - i, end - pos);
        /** @type {Segment} */
        const seg = {
          kind: /** @type {Segment['kind']} */ (m.kind),
          name: m.name,
          start: m.start,
          bytes: bytes.slice(i, i + n),
        };
        if (drawing) seg.drawing = true;
        if (m.values) seg.values = m.values;
        out.push(seg);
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
