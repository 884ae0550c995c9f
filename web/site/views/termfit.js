// @ts-check
// The terminal view's size: 80 columns, at the font that fits them in the
// width with at least 24 rows in the height (16 px at most), times the page's
// text size; the rows then fill the height. Where the player's text size is
// larger than what fits, the 80 columns stay and the view pans sideways. The
// font is worked out once, from the cell the browser draws at one size (a
// cell grows in proportion to its font), not by trying size after size: each
// size tried makes the terminal measure and draw everything again. The same
// rule tells, before xterm.js is loaded, how big the text would be.

export const COLS = 80;
export const MIN_ROWS = 24;
export const MAX_FONT = 16;
const MIN_FONT = 4;
/** Where the cell cannot be measured: a size anyone can read (the view pans). */
const READABLE_FONT = 14;
/** Around the terminal: the padding of `#terminal .xterm` in page.css, on each side. */
const PADDING = 4;
/** The width xterm.js keeps for its scroll bar beside the columns. */
const SCROLLBAR = 14;
export const FONT_FAMILY = 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace';

/** Down to a half pixel. */
const half = (/** @type {number} */ px) => Math.floor(px * 2) / 2;

/**
 * The terminal's font and whether it pans: by the rule, from a cell's size
 * per pixel of font.
 * @param {{width: number, height: number}} cell a cell's width and height at a font of 1 px
 * @param {number} width the box's
 * @param {number} height the box's
 * @param {number} scale the page's text size (1: as it comes)
 * @returns {{px: number, pans: boolean}}
 */
export function terminalFont(cell, width, height, scale) {
  const fits = Math.min(
    (width - 2 * PADDING - SCROLLBAR) / (COLS * cell.width),
    (height - 2 * PADDING) / (MIN_ROWS * cell.height),
  );
  if (!(fits > 0) || !(cell.width > 0) || !(cell.height > 0)) return { px: READABLE_FONT, pans: true };
  const base = Math.min(MAX_FONT, fits);
  const px = Math.max(MIN_FONT, half(base * (scale > 0 ? scale : 1)));
  return { px, pans: px > half(fits) };
}

/**
 * Sizes an xterm.js terminal to its box by the rule: its cell measured at the
 * font it has, the font set once (and, should the browser round a cell up,
 * a half pixel less), then the rows.
 * @param {any} term
 * @param {HTMLElement} box the terminal's box
 * @param {number} scale the page's text size
 * @returns {boolean} whether the view pans sideways
 */
export function fitTerminal(term, box, scale) {
  const width = box.clientWidth;
  const height = box.clientHeight;
  const room = { width: width - 2 * PADDING - SCROLLBAR, height: height - 2 * PADDING };
  const { pans, ...chosen } = terminalFont(cellOf(term), width, height, scale);
  let px = chosen.px;
  if (term.options.fontSize !== px) term.options.fontSize = px;
  let cell = cellOf(term);
  const over = () => cell.width * px * COLS > room.width + 0.5 || cell.height * px * MIN_ROWS > room.height + 0.5;
  if (!pans && px > MIN_FONT && over()) {
    term.options.fontSize = px = px - 0.5;
    cell = cellOf(term);
  }
  const rowsFit = Math.floor(room.height / (cell.height * px));
  const rows = Math.max(pans ? 2 : MIN_ROWS, Number.isFinite(rowsFit) ? rowsFit : MIN_ROWS);
  if (term.cols !== COLS || term.rows !== rows) term.resize(COLS, rows);
  return pans;
}

/**
 * The terminal's cell per pixel of its font, as drawn: the screen's size over
 * its columns and rows. Zero where nothing is drawn yet.
 * @param {any} term
 */
function cellOf(term) {
  const screen = /** @type {HTMLElement | null} */ (term.element?.querySelector('.xterm-screen') ?? null);
  const px = Number(term.options.fontSize);
  if (!screen || !(px > 0)) return { width: 0, height: 0 };
  const r = screen.getBoundingClientRect();
  return { width: r.width / term.cols / px, height: r.height / term.rows / px };
}

/**
 * The font size, in px, the terminal would take in a box of this size at the
 * page's text size: a cell measured as the browser draws the font.
 * @param {number} width
 * @param {number} height
 */
export function fontSizeIn(width, height) {
  const ctx = document.createElement('canvas').getContext('2d');
  const scale = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--kov-text-scale')) || 1;
  if (!ctx) return terminalFont({ width: 0, height: 0 }, width, height, scale).px;
  ctx.font = `${MAX_FONT}px ${FONT_FAMILY}`;
  const m = ctx.measureText('W'.repeat(COLS));
  const line = (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / MAX_FONT || 1.2;
  return terminalFont({ width: m.width / COLS / MAX_FONT, height: line }, width, height, scale).px;
}
