// @ts-check
// What the page's address asks for: the view it starts in (?view= first, then
// touch or screen reader mode for the text view, else the terminal, which the
// text view hands over to when ?view= did not ask for it), and the
// ?dice= values, ignored with the reason when they break the dice rule.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { pageOptions } from '../../site/common/options.js';

describe('the page options', () => {
  /** @type {[string, boolean, 'text'|'terminal', 'text'|'terminal'][]} */
  const views = [
    ['', false, 'terminal', 'text'],
    ['', true, 'text', 'text'],
    ['?reader=1', false, 'text', 'text'],
    ['?reader=0', false, 'terminal', 'text'],
    ['?view=terminal', true, 'terminal', 'terminal'],
    ['?view=terminal', false, 'terminal', 'terminal'],
    ['?view=terminal&reader=1', false, 'terminal', 'terminal'],
    ['?view=text', false, 'text', 'text'],
    ['?view=other', true, 'text', 'text'],
    ['?view=other', false, 'terminal', 'text'],
  ];
  for (const [search, touch, view, first] of views)
    it(`${search || 'no query'}${touch ? ', touch' : ''}: the ${view} view, the first question in the ${first} view`, () => {
      const o = pageOptions(search, touch);
      assert.deepEqual([o.view, o.first], [view, first]);
    });

  it('reads the dice, and says why it ignores a list that breaks the rule', () => {
    assert.deepEqual(pageOptions('?dice=5,3%209', false), {
      dice: [5, 3, 9],
      diceError: null,
      reader: false,
      view: 'terminal',
      first: 'text',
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
