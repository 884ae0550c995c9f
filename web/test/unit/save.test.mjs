// save.js: the save's text both ways, what a damaged or foreign save is told,
// the build check, and the storage with a browser that refuses it.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  clear,
  fileName,
  load,
  makeSave,
  pageStorage,
  parse,
  refusal,
  serialise,
  store,
  STORAGE_KEY,
} from '../../site/common/save.js';

const save = makeSave({ build: 'abc123', seed: 4000000000, dice: [3, -1], typed: ['Zoë\n', 'ab', '\n', ''] });

// A Storage over a Map, or one that throws as a blocked or full one does.
function storage({ refuse = false } = {}) {
  const items = new Map();
  const no = () => {
    throw new DOMException('refused', 'SecurityError');
  };
  return {
    items,
    getItem: refuse ? no : (k) => items.get(k) ?? null,
    setItem: refuse ? no : (k, v) => void items.set(k, String(v)),
    removeItem: refuse ? no : (k) => void items.delete(k),
  };
}

describe('the save text', () => {
  it('reads back what it wrote, the typed bytes exactly', () => {
    const text = serialise(save);
    assert.deepEqual(parse(text), save);
    assert.deepEqual(JSON.parse(text), {
      game: 'kovquest',
      format: 1,
      build: 'abc123',
      seed: 4000000000,
      dice: [3, -1],
      typed: ['Zoë\n', 'ab', '\n', ''],
    });
  });

  it('copies what it is given, so a run that goes on does not change a save made earlier', () => {
    const typed = ['a\n'];
    const s = makeSave({ build: 'b', seed: 1, typed });
    typed.push('b\n');
    assert.deepEqual(s.typed, ['a\n']);
  });

  /** @type {[string, string, RegExp][]} */
  const bad = [
    ['not JSON', '{"game":', /not JSON/],
    ['another program', '{"game":"other","format":1}', /not a save of this game/],
    ['null', 'null', /not a save of this game/],
    ['a later format', JSON.stringify({ ...save, format: 2 }), /format 2/],
    ['no build', JSON.stringify({ ...save, build: '' }), /no build/],
    ['a negative seed', JSON.stringify({ ...save, seed: -1 }), /seed/],
    ['a seed past uint32', JSON.stringify({ ...save, seed: 2 ** 32 }), /seed/],
    ['a fractional die', JSON.stringify({ ...save, dice: [1.5] }), /dice/],
    ['a die past int32', JSON.stringify({ ...save, dice: [2 ** 31] }), /dice/],
    ['a typed entry not a string', JSON.stringify({ ...save, typed: ['a\n', 5] }), /typed/],
    ['entries after the end of input', JSON.stringify({ ...save, typed: ['', 'a\n'] }), /after the end/],
  ];
  for (const [name, text, why] of bad) {
    it(`refuses ${name}, saying why`, () => assert.throws(() => parse(text), why));
  }

  it('is continued only by the build that made it', () => {
    assert.equal(refusal(save, 'abc123'), null);
    const line = refusal(save, 'def456');
    assert.match(line, /another version of the game/);
    assert.doesNotMatch(line, /\n/, 'one line');
  });

  it('names its file after its seed', () => assert.equal(fileName(save), 'kovquest-4000000000.kovsave.json'));
});

describe('the stored save', () => {
  it('is stored, loaded and cleared', () => {
    const s = storage();
    assert.equal(load(s), null);
    assert.equal(store(s, save), true);
    assert.deepEqual([...s.items.keys()], [STORAGE_KEY]);
    assert.deepEqual(load(s), save);
    clear(s);
    assert.equal(load(s), null);
  });

  it('that is damaged is dropped: it could never be continued', () => {
    const s = storage();
    s.items.set(STORAGE_KEY, '{"game":"kovquest","format":1,"build":"x","seed":1,"dice":[],"typed":[3]}');
    assert.equal(load(s), null);
    assert.equal(s.items.size, 0);
  });

  it('too big for the storage, is gone with the older one: a reload never goes back', () => {
    const s = storage();
    store(s, save);
    const full = {
      ...s,
      setItem: (/** @type {string} */ k, /** @type {string} */ v) => {
        if (v.length > 200) throw new DOMException('full', 'QuotaExceededError');
        s.setItem(k, v);
      },
    };
    assert.equal(store(full, makeSave({ ...save, typed: [...save.typed.slice(0, -1), 'x'.repeat(300)] })), false);
    assert.equal(load(s), null);
  });

  it('in a browser that refuses storage: nothing loads, nothing throws', () => {
    const s = storage({ refuse: true });
    assert.equal(load(s), null);
    assert.equal(store(s, save), false);
    assert.doesNotThrow(() => clear(s));
  });

  it('without localStorage lives in the page', () => {
    const s = pageStorage(); // Node has no localStorage: the stand-in
    assert.equal(store(s, save), true);
    assert.deepEqual(load(s), save);
  });
});
