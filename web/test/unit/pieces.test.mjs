// @ts-check
// What the page works out from pieces and flags alone: the widest line of a
// picture that arrives in pieces (site/linewidth.js) and the views a page
// opens in (site/firstview.js).
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createLineWidth } from '../../site/linewidth.js';
import { openingViews } from '../../site/firstview.js';

describe('createLineWidth', () => {
  const cases = [
    { name: 'one piece', pieces: ['ab\nabcd\nabc\n'], widest: 4 },
    { name: 'a line split over pieces', pieces: ['ab', 'cd\nx', 'y\n'], widest: 4 },
    { name: 'the open last line counts', pieces: ['ab\n', 'abcdef'], widest: 6 },
    { name: 'a tab is eight columns', pieces: ['\tx\n', 'abcdefghi'], widest: 9 },
    { name: 'a character outside the BMP is one column', pieces: ['\u{1F600}\u{1F600}é\n'], widest: 3 },
    { name: 'nothing', pieces: ['', '\n\n'], widest: 0 },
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
    });
  }
});

describe('openingViews', () => {
  const cases = [
    { asked: null, touch: false, reader: false, first: 'text', then: 'terminal' },
    { asked: 'terminal', touch: false, reader: false, first: 'terminal', then: 'terminal' },
    { asked: 'terminal', touch: true, reader: false, first: 'terminal', then: 'terminal' },
    { asked: 'terminal', touch: false, reader: true, first: 'text', then: 'text' },
    { asked: 'text', touch: false, reader: false, first: 'text', then: 'text' },
    { asked: null, touch: true, reader: false, first: 'text', then: 'text' },
    { asked: null, touch: false, reader: true, first: 'text', then: 'text' },
    { asked: 'other', touch: false, reader: false, first: 'text', then: 'terminal' },
  ];
  for (const c of cases) {
    it(`?view=${c.asked}, touch ${c.touch}, reader ${c.reader}: ${c.first} then ${c.then}`, () => {
      assert.deepEqual(openingViews(c), { first: c.first, then: c.then });
    });
  }
});
