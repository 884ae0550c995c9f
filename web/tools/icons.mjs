// @ts-check
// The page's icons, drawn from one of the game's own pictures: every character
// of the ASCII art becomes the stroke it stands for ('/' a diagonal, '_' a
// floor, 'o' a ring, a letter a small block), in a cell twice as tall as it is
// wide, as a terminal shows it, then written as PNG files with Node's zlib.
//   node web/tools/icons.mjs OUT_DIR COMMAND [ARGS...]
// The picture is what COMMAND prints, one line each (colour codes are
// dropped): the web build runs its icon_art under Node.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { deflateSync } from 'node:zlib';

/** Each icon: its file, its size, and whether the art may reach its edges. */
export const ICONS = [
  // The favicon: the kitten's head alone, which stays legible at 48 pixels.
  { file: 'icon-48.png', size: 48, purpose: 'any', rows: 12 },
  { file: 'icon-192.png', size: 192, purpose: 'any' },
  { file: 'icon-512.png', size: 512, purpose: 'any' },
  // Launchers cut a maskable icon to their own shape: the art keeps inside
  // the central circle of 80% of its width, and the background fills it all.
  { file: 'icon-maskable-512.png', size: 512, purpose: 'maskable' },
  // iOS puts black behind transparent corners: this one is square and opaque.
  { file: 'apple-touch-icon.png', size: 180, purpose: 'opaque' },
];

const BACKGROUND = [0x1c, 0x1c, 0x24]; // the page's bar
const INK = [0xf4, 0x9c, 0xcb]; // Mirrin's pink hoodie

/**
 * What each character draws in its cell (x and y from 0 to 1, y down): its
 * polylines, points "x,y" joined by spaces, lines by "|".
 * @type {Record<string, string>}
 */
const STROKE_TEXT = {
  '/': '1,0 0,1',
  '\\': '0,0 1,1',
  '|': '.5,0 .5,1',
  _: '0,.95 1,.95',
  '-': '0,.55 1,.55',
  '=': '.1,.42 .9,.42|.1,.68 .9,.68',
  "'": '.5,.05 .5,.32',
  '"': '.32,.05 .32,.3|.68,.05 .68,.3',
  '`': '.35,.05 .62,.3',
  ',': '.58,.8 .4,1',
  v: '.15,.45 .5,.9 .85,.45',
  '^': '.15,.55 .5,.1 .85,.55',
  '<': '.85,.35 .15,.62 .85,.9',
  '>': '.15,.35 .85,.62 .15,.9',
  '(': '.75,0 .4,.25 .3,.5 .4,.75 .75,1',
  ')': '.25,0 .6,.25 .7,.5 .6,.75 .25,1',
  '~': '0,.55 .25,.42 .5,.52 .75,.62 1,.5',
  '*': '.5,.3 .5,.8|.15,.42 .85,.68|.15,.68 .85,.42',
};
/** @typedef {[number, number][]} Line */
/** @type {Record<string, Line[]>} */
const STROKES = Object.fromEntries(
  Object.entries(STROKE_TEXT).map(([ch, text]) => [
    ch,
    text.split('|').map((l) => l.split(' ').map((p) => /** @type {[number, number]} */ (p.split(',').map(Number)))),
  ]),
);
// A letter or a digit: four rules the size of a lower-case letter.
const LETTER = [0.45, 0.6, 0.75, 0.9].map(
  (y) =>
    /** @type {Line} */ ([
      [0.2, y],
      [0.8, y],
    ]),
);
/** Dots and rings: [x, y, radius, ring]. */
/** @type {Record<string, [number, number, number, boolean][]>} */
const ROUND = {
  '.': [[0.5, 0.88, 0.13, false]],
  o: [[0.5, 0.65, 0.3, true]],
  O: [[0.5, 0.55, 0.4, true]],
  '@': [[0.5, 0.55, 0.38, false]],
};

/** The picture's lines without colour codes, and the box its ink fills. */
export function parseArt(/** @type {string} */ text) {
  const lines = text
    .replace(/\x1b\[[0-9;]*m/g, '')
    .replace(/\t/g, '        ')
    .split('\n');
  while (lines.length && lines[lines.length - 1].trim() === '') lines.pop();
  let left = Infinity;
  let right = 0;
  for (const l of lines) {
    const m = /\S/.exec(l);
    if (m) left = Math.min(left, m.index);
    right = Math.max(right, l.trimEnd().length);
  }
  if (!Number.isFinite(left)) throw new Error('the picture is empty');
  return { lines, left, cols: right - left, rows: lines.length };
}

/** Where the art goes in a square of `size` pixels: its corner, a cell's width, the pen. */
function layout(/** @type {{cols: number, rows: number}} */ art, /** @type {number} */ size, purpose) {
  // The art's box, in cells 1 wide and 2 tall, fitted in the room it may use:
  // a maskable icon's art keeps inside the circle of 80% of its width.
  const w = art.cols;
  const h = art.rows * 2;
  const cell = purpose === 'maskable' ? (0.8 * size) / Math.hypot(w, h) : (0.84 * size) / Math.max(w, h);
  return { x0: (size - w * cell) / 2, y0: (size - h * cell) / 2, cell, pen: Math.max(1.4, cell * 0.3) };
}

/**
 * The ink of the picture in a square of `size` pixels, each from 0 to 1.
 * @param {{lines: string[], left: number, cols: number, rows: number}} art
 * @param {number} size
 * @param {string} purpose
 */
function ink(art, size, purpose) {
  const px = new Float32Array(size * size);
  const { x0, y0, cell, pen } = layout(art, size, purpose);
  /** A round brush of radius r along the segment a-b. */
  const segment = (/** @type {number} */ ax, ay, bx, by, r = pen / 2) => {
    const [minX, maxX] = [Math.min(ax, bx), Math.max(ax, bx)].map((v, i) => Math.floor(v + (i ? r + 2 : -r - 1)));
    const [minY, maxY] = [Math.min(ay, by), Math.max(ay, by)].map((v, i) => Math.floor(v + (i ? r + 2 : -r - 1)));
    const dx = bx - ax;
    const dy = by - ay;
    const len2 = dx * dx + dy * dy || 1;
    for (let y = Math.max(0, minY); y <= Math.min(size - 1, maxY); y++) {
      for (let x = Math.max(0, minX); x <= Math.min(size - 1, maxX); x++) {
        const t = Math.max(0, Math.min(1, ((x + 0.5 - ax) * dx + (y + 0.5 - ay) * dy) / len2));
        const d = Math.hypot(x + 0.5 - (ax + t * dx), y + 0.5 - (ay + t * dy));
        px[y * size + x] = Math.max(px[y * size + x], Math.min(1, r + 0.5 - d));
      }
    }
  };
  const polyline = (/** @type {[number, number][]} */ l) => {
    for (let i = 1; i < l.length; i++) segment(l[i - 1][0], l[i - 1][1], l[i][0], l[i][1]);
  };
  art.lines.forEach((line, row) => {
    [...line].forEach((ch, col) => {
      if (ch === ' ') return;
      /** @returns {[number, number]} */
      const at = (/** @type {number} */ x, /** @type {number} */ y) => [
        x0 + (col - art.left + x) * cell,
        y0 + (row + y) * 2 * cell,
      ];
      for (const [x, y, r, ring] of ROUND[ch] ?? []) {
        const [cx, cy] = at(x, y);
        const steps = Array.from({ length: 25 }, (_, i) => (i / 24) * 2 * Math.PI);
        if (ring) polyline(steps.map((a) => [cx + r * cell * Math.cos(a), cy + r * cell * Math.sin(a)]));
        else segment(cx, cy, cx, cy, r * cell);
      }
      if (!ROUND[ch]) for (const l of STROKES[ch] ?? LETTER) polyline(l.map(([x, y]) => at(x, y)));
    });
  });
  return px;
}

/**
 * Draws the picture into a square RGBA image of `size` pixels.
 * @param {{lines: string[], left: number, cols: number, rows: number}} art
 * @param {number} size
 * @param {string} purpose 'any' (rounded corners, transparent outside),
 *   'maskable' or 'opaque' (square, the background everywhere)
 */
export function drawIcon(art, size, purpose) {
  const px = ink(art, size, purpose);
  const rgba = Buffer.alloc(size * size * 4);
  const corner = purpose === 'any' ? size * 0.18 : 0;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const i = y * size + x;
      // Coverage of the rounded square behind the art.
      const qx = Math.max(corner - (x + 0.5), x + 0.5 - (size - corner), 0);
      const qy = Math.max(corner - (y + 0.5), y + 0.5 - (size - corner), 0);
      const bg = corner ? Math.max(0, Math.min(1, corner + 0.5 - Math.hypot(qx, qy))) : 1;
      // 64 shades of ink and of the corners' edge are more than the eye
      // tells apart, and few enough for a palette.
      const c = Math.round(px[i] * 63) / 63;
      for (let k = 0; k < 3; k++) rgba[i * 4 + k] = Math.round(BACKGROUND[k] + (INK[k] - BACKGROUND[k]) * c);
      rgba[i * 4 + 3] = Math.round(Math.round(bg * 63) * (255 / 63));
    }
  }
  return rgba;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(/** @type {Buffer} */ buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(/** @type {string} */ type, /** @type {Buffer} */ data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

/**
 * A PNG file of a square RGBA image: with a palette where it has at most 256
 * colours (a quarter of the bytes to deflate), else in RGBA.
 */
export function png(/** @type {Buffer} */ rgba, /** @type {number} */ size) {
  /** @type {Map<number, number>} */
  const palette = new Map();
  for (let i = 0; i < rgba.length && palette.size <= 256; i += 4) {
    const colour = rgba.readUInt32BE(i);
    if (!palette.has(colour)) palette.set(colour, palette.size);
  }
  const indexed = palette.size <= 256;
  const depth = indexed ? 1 : 4;
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr.set([8, indexed ? 3 : 6, 0, 0, 0], 8); // 8 bits, a palette or RGBA, no interlace
  const rows = Buffer.alloc(size * (size * depth + 1));
  for (let y = 0; y < size; y++) {
    const row = y * (size * depth + 1) + 1;
    if (!indexed) rgba.copy(rows, row, y * size * 4, (y + 1) * size * 4);
    else
      for (let x = 0; x < size; x++)
        rows[row + x] = /** @type {number} */ (palette.get(rgba.readUInt32BE((y * size + x) * 4)));
  }
  const colours = [...palette.keys()];
  const extra = indexed
    ? [
        chunk('PLTE', Buffer.from(colours.flatMap((c) => [c >>> 24, (c >>> 16) & 255, (c >>> 8) & 255]))),
        chunk('tRNS', Buffer.from(colours.map((c) => c & 255))),
      ]
    : [];
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    ...extra,
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [out, cmd, ...args] = process.argv.slice(2);
  if (!cmd) throw new Error('usage: node icons.mjs OUT_DIR COMMAND [ARGS...]');
  const art = parseArt(execFileSync(cmd, args, { encoding: 'latin1' }));
  for (const icon of ICONS) {
    const shown = icon.rows ? parseArt(art.lines.slice(0, icon.rows).join('\n')) : art;
    writeFileSync(path.join(out, icon.file), png(drawIcon(shown, icon.size, icon.purpose), icon.size));
  }
}
