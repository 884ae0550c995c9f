// undo.js: which entries a step back replays.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { undoTarget } from '../../site/common/undo.js';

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
