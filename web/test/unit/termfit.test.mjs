// The terminal view's font by its rule (views/termfit.js): worked out once
// from a cell's size, the page's text size scaling it, panning past what fits.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { terminalFont } from '../../site/views/termfit.js';

// A monospace cell: 0.6 of its font wide, 1.2 tall.
const cell = { width: 0.6, height: 1.2 };

describe('the terminal font', () => {
  /** @type {[string, {width: number, height: number}, number, number, number, {px: number, pans: boolean}][]} */
  const cases = [
    ['a wide window: 16 px, the most', cell, 1366, 768, 1, { px: 16, pans: false }],
    ['an upright phone: what fits 80 columns, to a half pixel', cell, 360, 640, 1, { px: 7, pans: false }],
    ['a short window: what fits 24 rows', cell, 1366, 300, 1, { px: 10, pans: false }],
    ['larger text on a phone: larger, panning', cell, 360, 640, 1.25, { px: 8.5, pans: true }],
    ['smaller text on a phone: smaller, no panning', cell, 360, 640, 0.85, { px: 5.5, pans: false }],
    ['larger text where it still fits: no panning', cell, 1920, 1080, 1.25, { px: 20, pans: false }],
    ['a cell not measured: a readable size, panning', { width: 0, height: 0 }, 360, 640, 1, { px: 14, pans: true }],
    ['no box yet: a readable size', cell, 0, 0, 1, { px: 14, pans: true }],
    ['a box too small for anything: never under 4 px', cell, 60, 640, 1, { px: 4, pans: true }],
  ];
  for (const [name, c, w, h, scale, want] of cases)
    it(name, () => assert.deepEqual(terminalFont(c, w, h, scale), want));
});
