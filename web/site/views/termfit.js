// @ts-check
// The terminal view's size: 80 columns, the font shrunk by halves of a pixel
// (16 down to 4) until they fit the width and at least 24 rows fit the height
// (a phone held sideways included); the rows then fill the height. The same
// rule tells, before xterm.js is loaded, how big the text would be.

export const COLS = 80;
export const MIN_ROWS = 24;
export const MAX_FONT = 16;
const MIN_FONT = 4;
/** Around the terminal: the padding of `#terminal .xterm` in page.css, on each side. */
const PADDING = 4;
export const FONT_FAMILY = 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace';

/**
 * Sizes an xterm.js terminal to its box by the rule.
 * @param {any} term
 * @param {any} fit its fit addon
 * @param {number} [largest] the font size to start from (the reader's text size)
 */
export function fitTerminal(term, fit, largest = MAX_FONT) {
  for (let size = Math.max(MIN_FONT, largest); size > MIN_FONT; size -= 0.5) {
    term.options.fontSize = size;
    const d = fit.proposeDimensions();
    if (!d || (d.cols >= COLS && d.rows >= MIN_ROWS)) break;
  }
  const d = fit.proposeDimensions();
  const rows = Math.max(MIN_ROWS, d && Number.isFinite(d.rows) ? d.rows : 0);
  if (term.cols !== COLS || term.rows !== rows) term.resize(COLS, rows);
}

/**
 * The font size, in px, the terminal would take in a box of this size: its
 * cells measured as the browser draws the font.
 * @param {number} width
 * @param {number} height
 */
export function fontSizeIn(width, height) {
  const ctx = document.createElement('canvas').getContext('2d');
  if (!ctx) return MAX_FONT;
  ctx.font = `${MAX_FONT}px ${FONT_FAMILY}`;
  const m = ctx.measureText('W'.repeat(COLS));
  const cell = m.width / COLS / MAX_FONT;
  const line = (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / MAX_FONT || 1.2;
  let size = MAX_FONT;
  for (; size > MIN_FONT; size -= 0.5) {
    const cols = Math.floor((width - 2 * PADDING) / Math.ceil(cell * size));
    const rows = Math.floor((height - 2 * PADDING) / Math.ceil(line * size));
    if (cols >= COLS && rows >= MIN_ROWS) break;
  }
  return size;
}
