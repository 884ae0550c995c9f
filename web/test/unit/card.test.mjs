// card.js: what the picture of a finished run shows, from its marks.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { cardOf, spansOf } from '../../site/common/card.js';

const score = '\n\x1b[32m  ****\n  * 76 *\n  ****\x1b[0m\n\n';
const tomb = '  RIP\n  Bob\n\x1b[31mGrull\x1b[0m\n';
const before = 'Intro\n';
const output = before + score + tomb;
const at = (/** @type {string} */ s) => output.indexOf(s);
const marks = [
  {
    kind: 'banner',
    name: '',
    start: 0,
    end: 1,
    extra: '{"health":14,"maxHealth":20,"likes":3,"weapon":"Fork","wepDam":2}',
  },
  { kind: 'status', name: 'fight', start: 1, end: 2, extra: '{"health":9,"likes":76,"weapon":"Fork","wepDam":2}' },
  { kind: 'picture', name: 'lion', start: 2, end: 3 },
  { kind: 'figure', name: 'score', start: at(score), end: at(score) + score.length },
  { kind: 'figure', name: 'tombstone', start: at(tomb), end: at(tomb) + tomb.length },
];

describe('the picture’s card', () => {
  it('a win shows the score’s box in its colour, blank lines and the margin dropped, and the last values', () => {
    const c = cardOf(output, marks, 'won');
    assert.deepEqual(c.figure, [[{ text: '****', fg: 2 }], [{ text: '* 76 *', fg: 2 }], [{ text: '****', fg: 2 }]]);
    assert.deepEqual(c.stats, { health: 9, maxHealth: 20, likes: 76, weapon: 'Fork', wepDam: 2 });
  });

  it('a death shows the tombstone', () => {
    const c = cardOf(output, marks, 'died');
    assert.deepEqual(c.figure, [[{ text: '  RIP', fg: -1 }], [{ text: '  Bob', fg: -1 }], [{ text: 'Grull', fg: 1 }]]);
  });

  it('a run without the figure or values still makes a card', () => {
    assert.deepEqual(cardOf('x', [], 'won'), { result: 'won', figure: [], stats: null });
    assert.deepEqual(cardOf('x', [{ kind: 'banner', name: '', start: 0, end: 1, extra: '{bad' }], 'died').stats, {});
  });

  it('takes the values the run ended with over the last line’s', () => {
    const end = { health: -2, maxHealth: 20, likes: 10, weapon: 'Fork', wepDam: 2 };
    assert.deepEqual(cardOf(output, marks, 'died', end).stats, end);
  });

  it('decodes UTF-8 and keeps a line’s leading blanks', () => {
    assert.deepEqual(spansOf('  Zo\xc3\xab\n'), [[{ text: '  Zoë', fg: -1 }]]);
  });
});
