// The game's marks as the page takes them (marks.js): the arguments of
// Module.kovMark read once into marks with their values and questions, and
// the buttons a question offers on touch.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createPageAt, markOf, offeredButtons, offeredKeys } from '../../site/common/marks.js';

describe('a mark from the arguments of kovMark', () => {
  /** @type {[string, [string, string, number, number, string?], object | null][]} */
  const cases = [
    [
      'a picture has no extra',
      ['picture', 'Grull, the cave creature', 3, 40],
      { kind: 'picture', name: 'Grull, the cave creature', start: 3, end: 40 },
    ],
    [
      'a banner with its five values',
      ['banner', '', 0, 90, '{"health":-3,"maxHealth":20,"likes":3,"weapon":"Pockstick(TM)","wepDam":6}'],
      {
        kind: 'banner',
        name: '',
        start: 0,
        end: 90,
        values: { health: -3, maxHealth: 20, likes: 3, weapon: 'Pockstick(TM)', wepDam: 6 },
      },
    ],
    [
      'a fight status line without a maximum',
      ['status', 'fight', 5, 60, '{"health":7,"likes":2,"weapon":"Fork","wepDam":2}'],
      { kind: 'status', name: 'fight', start: 5, end: 60, values: { health: 7, likes: 2, weapon: 'Fork', wepDam: 2 } },
    ],
    ['a figure', ['figure', 'tombstone', 100, 900], { kind: 'figure', name: 'tombstone', start: 100, end: 900 }],
    [
      'a menu with its keys',
      ['question', 'keys', 50, 50, '{"want":"keys","keys":["K","V","W"]}'],
      { kind: 'question', name: 'keys', start: 50, end: 50, question: { want: 'keys', keys: ['K', 'V', 'W'] } },
    ],
    [
      'a wait for a word',
      ['question', 'word', 9, 9, '{"want":"word","word":"amount"}'],
      { kind: 'question', name: 'word', start: 9, end: 9, question: { want: 'word', word: 'amount' } },
    ],
    [
      'a pause',
      ['question', 'pause', 9, 9, '{"want":"pause","pause":"dead"}'],
      { kind: 'question', name: 'pause', start: 9, end: 9, question: { want: 'pause', pause: 'dead' } },
    ],
    [
      'a menu with its keys and what each does',
      ['question', 'keys', 50, 50, '{"want":"keys","keys":["A","F"],"names":["Attack","Flare"]}'],
      {
        kind: 'question',
        name: 'keys',
        start: 50,
        end: 50,
        question: { want: 'keys', keys: ['A', 'F'], names: ['Attack', 'Flare'] },
      },
    ],
    [
      'names that do not match the keys are not taken',
      ['question', 'keys', 50, 50, '{"want":"keys","keys":["A","F"],"names":["Attack"]}'],
      { kind: 'question', name: 'keys', start: 50, end: 50, question: { want: 'keys', keys: ['A', 'F'] } },
    ],
    ['a page, its number the name', ['page', '12', 700, 700], { kind: 'page', name: '12', start: 700, end: 700 }],
    ['a page that is no number', ['page', 'twelve', 700, 700], null],
    ['a kind the page does not know', ['sound', 'bell', 1, 2], null],
    ['a question it cannot read', ['question', 'keys', 9, 9, '{"want":"keys","keys":"KV"}'], null],
    ['a question that is not JSON', ['question', 'keys', 9, 9, '(K)ill'], null],
    ['a question of a want it does not know', ['question', 'menu', 9, 9, '{"want":"menu"}'], null],
    [
      'a banner whose values are unreadable still marks its block',
      ['banner', '', 0, 10, 'not json'],
      { kind: 'banner', name: '', start: 0, end: 10 },
    ],
  ];
  for (const [name, args, mark] of cases) it(name, () => assert.deepEqual(markOf(...args), mark));
});

describe('the page at an offset', () => {
  it('is none before the first page, then the last page begun at or before it', () => {
    const pages = createPageAt();
    assert.equal(pages.at(0), undefined);
    // Marks come ahead of the bytes: pages 1 to 3 are all told before any is passed.
    for (const [n, at] of [
      [1, 100],
      [2, 250],
      [3, 400],
    ])
      pages.mark({ kind: 'page', name: String(n), start: at, end: at });
    /** @type {[number, number | undefined][]} */
    const asked = [
      [60, undefined],
      [100, 1],
      [249, 1],
      [250, 2],
      [260, 2],
      [900, 3],
    ];
    for (const [at, want] of asked) assert.equal(pages.at(at), want, `at ${at}`);
  });
});

describe('the buttons a question offers', () => {
  /** @type {[string, import('../../site/common/marks.js').Question | null, string[]][]} */
  const cases = [
    ['a menu: its keys, in order', { want: 'keys', keys: ['T', 'H', 'D', 'C', 'F'] }, ['T', 'H', 'D', 'C', 'F']],
    ['a yes or no question typed as words', { want: 'keys', keys: ['yes', 'no'] }, ['yes', 'no']],
    ['a pause: Enter', { want: 'pause', pause: 'continue' }, ['Enter']],
    ['the pause after the tombstone: Enter', { want: 'pause', pause: 'dead' }, ['Enter']],
    ['a fight turn: Enter', { want: 'pause', pause: 'attack' }, ['Enter']],
    ['the name: the field alone', { want: 'word', word: 'name' }, []],
    ['an amount: the field alone', { want: 'word', word: 'amount' }, []],
    ['nothing asked', null, []],
  ];
  for (const [name, q, keys] of cases) it(name, () => assert.deepEqual(offeredKeys(q), keys));
});

describe('what each button is called', () => {
  /** @type {[string, import('../../site/common/marks.js').Question, {key: string, name: string}[]][]} */
  const cases = [
    [
      "a menu: the game's names",
      { want: 'keys', keys: ['y', 'n'], names: ['Yes', 'No'] },
      [
        { key: 'y', name: 'Yes' },
        { key: 'n', name: 'No' },
      ],
    ],
    ['a game that sends no names: the keys', { want: 'keys', keys: ['K'] }, [{ key: 'K', name: 'K' }]],
    ['a fight turn: Attack', { want: 'pause', pause: 'attack' }, [{ key: 'Enter', name: 'Attack' }]],
    ['the last pause: Quit', { want: 'pause', pause: 'quit' }, [{ key: 'Enter', name: 'Quit' }]],
    ['a pause of a newer game: Continue', { want: 'pause', pause: 'ponder' }, [{ key: 'Enter', name: 'Continue' }]],
  ];
  for (const [name, q, buttons] of cases) it(name, () => assert.deepEqual(offeredButtons(q), buttons));
});
