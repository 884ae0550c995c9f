// @ts-check
// What the page's address asks for: the view it starts in (?view= first, then
// touch or screen reader mode for the text view, else the terminal), and the
// ?dice= values, ignored with the reason when they break the dice rule.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { pageOptions } from '../../site/common/options.js';

describe('the page options', () => {
  /** @type {[string, boolean, 'text'|'terminal'][]} */
  const views = [
    ['', false, 'terminal'],
    ['', true, 'text'],
    ['?reader=1', false, 'text'],
    ['?reader=0', false, 'terminal'],
    ['?view=terminal', true, 'terminal'],
    ['?view=terminal&reader=1', false, 'terminal'],
    ['?view=text', false, 'text'],
    ['?view=other', true, 'text'],
    ['?view=other', false, 'terminal'],
  ];
  for (const [search, touch, view] of views)
    it(`${search || 'no query'}${touch ? ', touch' : ''}: the ${view} view`, () =>
      assert.equal(pageOptions(search, touch).view, view));

  it('reads the dice, and says why it ignores a list that breaks the rule', () => {
    assert.deepEqual(pageOptions('?dice=5,3%209', false), {
      dice: [5, 3, 9],
      diceError: null,
      reader: false,
      view: 'terminal',
      stallMs: null,
    });
    assert.deepEqual(pageOptions('?dice=', false).dice, []);
    const bad = pageOptions('?dice=1,x&reader=1', false);
    assert.deepEqual(bad.dice, []);
    assert.match(bad.diceError ?? '', /not a dice value: "x"/);
    assert.equal(bad.reader, true);
  });

  /** @type {[string, number | null][]} */
  const stalls = [
    ['?stall=1500', 1500],
    ['?stall=0', null],
    ['?stall=-5', null],
    ['?stall=1.5', null],
    ['?stall=soon', null],
    ['?stall=', null],
  ];
  for (const [search, ms] of stalls)
    it(`${search}: a download stalls after ${ms ?? 'the page’s own bound'}`, () =>
      assert.equal(pageOptions(search, false).stallMs, ms));
});
