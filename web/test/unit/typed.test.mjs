// typed.js: Up and Down over the lines typed in a run, as a shell recalls
// them, and the entries a step back replays.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { isUndoKey } from '../../site/common/lineedit.js';
import { createHistory, undoTarget } from '../../site/common/typed.js';

/** Plays keys over a history from a typed line; returns the line after each key. */
function walk(/** @type {string[]} */ entries, /** @type {string} */ typing, /** @type {string} */ keys) {
  const h = createHistory();
  for (const e of entries) h.add(e);
  let line = typing;
  const seen = [];
  for (const k of keys) {
    const next = k === '^' ? h.up(line) : h.down(line);
    if (next !== null) line = next;
    seen.push(line);
  }
  return seen;
}

describe('command history', () => {
  const cases = [
    [
      'Up goes back line by line and stops at the oldest',
      ['Bob\n', 'k\n', 'w\n'],
      '',
      '^^^^',
      ['w', 'k', 'Bob', 'Bob'],
    ],
    [
      'Down comes back to the line being typed, kept as it was',
      ['Bob\n', 'k\n'],
      'hal',
      '^^vvv',
      ['k', 'Bob', 'k', 'hal', 'hal'],
    ],
    ['Down with nothing recalled leaves the line alone', ['Bob\n'], 'x', 'v', ['x']],
    ['nothing typed yet: Up leaves the line alone', [], 'x', '^v', ['x', 'x']],
    [
      'Enter alone and a repeated line are remembered once',
      ['Bob\n', '\n', 'a\n', 'a\n', '\n'],
      '',
      '^^^',
      ['a', 'Bob', 'Bob'],
    ],
    ['several lines that came at once are each a line', ['Bob\nk\n'], '', '^^', ['k', 'Bob']],
    ['letters sent with Ctrl-D, and the end of input', ['ab', ''], '', '^^', ['ab', 'ab']],
  ];
  for (const [what, entries, typing, keys, want] of /** @type {[string, string[], string, string, string[]][]} */ (
    cases
  ))
    it(what, () => assert.deepEqual(walk(entries, typing, keys), want));

  it('a line typed ends the recall: Up starts again from the newest', () => {
    const h = createHistory();
    h.add('Bob\n');
    h.add('k\n');
    assert.equal(h.up(''), 'k');
    assert.equal(h.up('k'), 'Bob');
    h.add('Bob\n');
    assert.equal(h.up('new'), 'Bob');
    assert.equal(h.down('Bob'), 'new', 'the draft is the line typed after the recall ended');
  });

  it('a new run forgets the old one, or starts from a saved run’s entries', () => {
    const h = createHistory();
    h.add('old\n');
    h.reset();
    assert.equal(h.up(''), null);
    h.reset(['Ann\n', 'y\n']);
    assert.deepEqual(h.lines, ['Ann', 'y']);
    assert.equal(h.up(''), 'y');
  });
});

describe('undo', () => {
  const cases = [
    [
      'a run in progress loses its last entry',
      ['Bob\n', '\n', 'k\n'],
      null,
      ['name', 'continue', 'keys'],
      ['Bob\n', '\n'],
    ],
    ['the end of input is undone like a line', ['Bob\n', ''], 'ended', ['name', 'continue'], ['Bob\n']],
    ['at the tombstone the fatal entry goes', ['Bob\n', 'a\n'], null, ['name', 'attack'], ['Bob\n']],
    [
      'after a death, back before the fatal entry, not to the tombstone',
      ['Bob\n', 'a\n', '\n'],
      'died',
      ['name', 'attack', 'dead'],
      ['Bob\n'],
    ],
    [
      'a fatal entry that also left the tombstone goes alone',
      ['Bob\n', 'a\n\n'],
      'died',
      ['name', 'attack'],
      ['Bob\n'],
    ],
    ['Ctrl-C is undone by replaying everything', ['Bob\n', 'k\n'], 'interrupted', ['name', 'keys'], ['Bob\n', 'k\n']],
    ['the first entry undone: the run from its start', ['Bob\n'], null, ['name'], []],
    ['nothing typed: nothing to undo', [], null, [], null],
  ];
  for (const [
    what,
    typed,
    result,
    asked,
    want,
  ] of /** @type {[string, string[], string|null, string[], string[]|null][]} */ (cases))
    it(what, () => assert.deepEqual(undoTarget(typed, { result, asked }), want));
});

describe('the undo key', () => {
  const key = (/** @type {Partial<KeyboardEvent>} */ e) => ({
    type: 'keydown',
    key: 'z',
    code: 'KeyZ',
    altKey: true,
    ctrlKey: false,
    metaKey: false,
    ...e,
  });
  const cases = [
    ['Alt+Z', {}, true],
    ['Option+Z on a Mac, which types Ω', { key: 'Ω' }, true],
    ['the Z of a German layout, where Y is on QWERTY', { key: 'z', code: 'KeyY' }, true],
    ['the key let go', { type: 'keyup' }, false],
    ['Z alone', { altKey: false }, false],
    ['Ctrl+Alt+Z (AltGr on some layouts)', { ctrlKey: true }, false],
    ['Cmd+Alt+Z', { metaKey: true }, false],
    ['Alt+another key', { key: 'x', code: 'KeyX' }, false],
  ];
  for (const [what, e, want] of /** @type {[string, Partial<KeyboardEvent>, boolean][]} */ (cases))
    it(`${what}: ${want ? 'undoes' : 'does not'}`, () => assert.equal(isUndoKey(key(e)), want));
});
