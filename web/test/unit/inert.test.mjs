// @ts-check
// The page's echo of typed text, site/common/inert.js, against the table the
// game's printing of a name is tested on (tests/support/shown_cases.txt).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { inert, inertChar } from '../../site/common/inert.js';

const tableFile = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  '..',
  '..',
  '..',
  'tests',
  'support',
  'shown_cases.txt',
);

/** @param {string} field @returns {Uint8Array} */
function bytesOf(field) {
  /** @type {number[]} */
  const bytes = [];
  for (let i = 0; i < field.length; i++) {
    if (field[i] === '\\' && field[i + 1] === '\\') {
      bytes.push(0x5c);
      i++;
    } else if (field[i] === '\\' && field[i + 1] === 'x') {
      bytes.push(parseInt(field.slice(i + 2, i + 4), 16));
      i += 3;
    } else {
      bytes.push(...new TextEncoder().encode(field[i]));
    }
  }
  return Uint8Array.from(bytes);
}

const utf8 = new TextDecoder('utf-8', { fatal: true });

/** @typedef {{line: number, kind: string, typed: Uint8Array, shown: Uint8Array}} ShownCase */
/** @returns {ShownCase[]} */
function table() {
  /** @type {ShownCase[]} */
  const cases = [];
  readFileSync(tableFile, 'utf8')
    .split('\n')
    .forEach((row, i) => {
      if (row === '' || row.startsWith('#')) return;
      const fields = row.split(' | ');
      if (fields.length !== 3) throw new Error(`${tableFile}:${i + 1}: not KIND | TYPED | SHOWN`);
      cases.push({ line: i + 1, kind: fields[0], typed: bytesOf(fields[1]), shown: bytesOf(fields[2]) });
    });
  return cases;
}

describe('inert against the table of typed text the game shows', () => {
  const cases = table();
  it('has cases of both kinds', () => {
    assert.ok(cases.some((c) => c.kind === 'text'));
    assert.ok(cases.some((c) => c.kind === 'bytes'));
  });
  for (const c of cases) {
    if (c.kind === 'text') {
      it(`line ${c.line}`, () => {
        assert.equal(inert(utf8.decode(c.typed)), utf8.decode(c.shown));
      });
    } else {
      // Bytes that are not UTF-8 never reach the page as text; the row must
      // really be such bytes, or it belongs with the text rows.
      it(`line ${c.line} is not UTF-8`, () => {
        assert.equal(c.kind, 'bytes');
        assert.throws(() => utf8.decode(c.typed), TypeError);
      });
    }
  }
});

describe('inert on what only the page sees', () => {
  it('spells out every C0 and C1 control but TAB and the line break, one character each', () => {
    for (let cp = 0; cp <= 0xa0; cp++) {
      const ch = String.fromCodePoint(cp);
      const shown = inertChar(ch);
      const control = (cp < 0x20 || (cp >= 0x7f && cp <= 0x9f)) && cp !== 0x09 && cp !== 0x0a;
      if (control) {
        assert.match(shown, /^(M-)?\^[@-_?]$/, `U+${cp.toString(16)}`);
      } else {
        assert.equal(shown, ch, `U+${cp.toString(16)}`);
      }
    }
  });
  it('keeps surrogate pairs whole and lone surrogates as they are', () => {
    assert.equal(inert('\u{1f600}\x1b'), '\u{1f600}^[');
    assert.equal(inert('a\ud800b\udc00'), 'a\ud800b\udc00');
  });
  it('keeps line breaks as line breaks, a CR before one shown', () => {
    assert.equal(inert('Bob\r\n\x9b6n\n'), 'Bob^M\nM-^[6n\n');
  });
});
