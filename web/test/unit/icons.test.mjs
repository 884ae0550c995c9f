// tools/icons.mjs, the icons' drawing: a PNG it writes reads back to the same
// pixels, with a palette or without; a picture's lines lose their colour codes
// and keep their place; the art stays inside a maskable icon's safe circle.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { inflateSync } from 'node:zlib';
import { drawIcon, parseArt, png } from '../../tools/icons.mjs';

/** The RGBA pixels of a PNG of the kinds png() writes (8 bits, filter 0). */
function decode(/** @type {Buffer} */ file) {
  assert.deepEqual([...file.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const chunks = {};
  for (let at = 8; at < file.length;) {
    const len = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    chunks[type] = Buffer.concat([chunks[type] ?? Buffer.alloc(0), file.subarray(at + 8, at + 8 + len)]);
    at += 12 + len;
  }
  const size = chunks.IHDR.readUInt32BE(0);
  const kind = chunks.IHDR[9];
  const depth = kind === 3 ? 1 : 4;
  const rows = inflateSync(chunks.IDAT);
  const out = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) {
    assert.equal(rows[y * (size * depth + 1)], 0, 'filter');
    for (let x = 0; x < size; x++) {
      const at = y * (size * depth + 1) + 1 + x * depth;
      if (kind === 6) rows.copy(out, (y * size + x) * 4, at, at + 4);
      else {
        const i = rows[at];
        chunks.PLTE.copy(out, (y * size + x) * 4, i * 3, i * 3 + 3);
        out[(y * size + x) * 4 + 3] = chunks.tRNS[i] ?? 255;
      }
    }
  }
  return { size, kind, out };
}

describe('a PNG of the icon tool', () => {
  /** A square of `colours` colours, pixel p the (p % colours)th, alpha and all. */
  const image = (/** @type {number} */ size, /** @type {number} */ colours) =>
    Buffer.from(
      Array.from({ length: size * size }, (_, p) => p % colours).flatMap((c) => [c & 255, c >> 8, 40, 255 - (c % 3)]),
    );
  /** @type {[string, number, number, number][]} */
  const cases = [
    ['a few colours, with a palette', 16, 5, 3],
    ['exactly 256 colours, with a palette', 16, 256, 3],
    ['more than 256 colours, in RGBA', 20, 300, 6],
  ];
  for (const [what, size, colours, kind] of cases)
    it(`reads back pixel for pixel: ${what}`, () => {
      const rgba = image(size, colours);
      const got = decode(png(rgba, size));
      assert.equal(got.size, size);
      assert.equal(got.kind, kind);
      assert.ok(got.out.equals(rgba));
    });
});

describe('the picture', () => {
  it('loses its colour codes and tabs, and its ink keeps its box', () => {
    const art = parseArt('\x1b[32m   /\\\n\t  |\x1b[0m\n\n');
    assert.deepEqual(art.lines, ['   /\\', '          |']);
    assert.deepEqual([art.left, art.cols, art.rows], [3, 8, 2]);
  });

  it('keeps inside the safe circle of a maskable icon, reaching near it', () => {
    const size = 128;
    const art = parseArt(
      ['/' + '-'.repeat(38) + '\\', ...Array(8).fill('|' + ' '.repeat(38) + '|'), '\\' + '_'.repeat(38) + '/'].join(
        '\n',
      ),
    );
    const rgba = drawIcon(art, size, 'maskable');
    let far = 0;
    for (let i = 0; i < size * size; i++) {
      const inked = rgba[i * 4] !== 0x1c;
      const r = Math.hypot((i % size) + 0.5 - size / 2, Math.floor(i / size) + 0.5 - size / 2);
      if (inked) far = Math.max(far, r);
      assert.equal(rgba[i * 4 + 3], 255, 'a maskable icon is opaque');
    }
    assert.ok(far <= 0.4 * size + 1.5 && far > 0.35 * size, `the ink reaches ${far} of ${0.4 * size}`);
  });
});
