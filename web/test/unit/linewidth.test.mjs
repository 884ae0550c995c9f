// @ts-check
// The widest line of a picture that arrives in pieces (common/segments.js):
// what the text view shrinks a picture's font by.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createLineWidth } from '../../site/common/segments.js';

describe('createLineWidth', () => {
  const cases = [
    { name: 'one piece', pieces: ['ab\nabcd\nabc\n'], widest: 4, indent: 0 },
    { name: 'a line split over pieces', pieces: ['ab', 'cd\nx', 'y\n'], widest: 4 },
    { name: 'the open last line counts', pieces: ['ab\n', 'abcdef'], widest: 6 },
    { name: 'a tab is eight columns', pieces: ['\tx\n', 'abcdefghi'], widest: 9 },
    { name: 'a character outside the BMP is one column', pieces: ['\u{1F600}\u{1F600}é\n'], widest: 3 },
    { name: 'nothing', pieces: ['', '\n\n'], widest: 0 },
    {
      name: 'the indent: the fewest blanks a written line starts with',
      pieces: ['    ab\n  ', '  x\n', '   \n  y'],
      widest: 6,
      indent: 2,
    },
    {
      name: 'the indent: lines of blanks alone and a tab do not count',
      pieces: ['   \t\n\t\n     z\n'],
      widest: 11,
      indent: 5,
    },
    { name: 'the indent: a tab ends it', pieces: ['  \tq\n    r'], widest: 11, indent: 2 },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const w = createLineWidth();
      let last = 0;
      for (const p of c.pieces) {
        const got = w.feed(p);
        assert.ok(got >= last, 'the widest line never shrinks');
        last = got;
      }
      assert.equal(last, c.widest);
      assert.equal(w.widest, c.widest);
      assert.equal(w.indent, c.indent ?? 0);
    });
  }
});
