// common/runlist.js: the runs kept in a Storage, a failed write (full or
// refused) that deletes nothing and keeps the last good item, an item bound
// by its bytes, items that are not runs left alone, the former single save
// adopted, and the list's lines.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { makeSave } from '../../site/common/save.js';
import {
  BLOCKED,
  describe as describeRun,
  emptySummary,
  FULL,
  LEGACY_KEY,
  newRunId,
  openRuns,
  PREFIX,
  TOO_LARGE,
} from '../../site/common/runlist.js';
import { storage } from './fake-storage.mjs';

const digest = '0'.repeat(64);
/**
 * @param {string} id
 * @param {number} played
 * @param {{end?: import('../../site/common/runlist.js').End | null, typed?: string[]}} [o]
 * @returns {import('../../site/common/runlist.js').RunRecord}
 */
function run(id, played, { end = null, typed = ['Ann\n'] } = {}) {
  const save = makeSave({ build: 'b', seed: played, typed, printed: 10, digest });
  return { id, save, summary: { ...emptySummary(), name: `Run ${id}` }, played, end };
}
const won = { result: /** @type {const} */ ('won'), likes: 120 };

describe('the list of runs', () => {
  it('gives back what it stored, the last played first', () => {
    const s = storage();
    const runs = openRuns(s);
    for (const r of [run('a', 1), run('b', 3, { end: won }), run('c', 2)]) assert.deepEqual(runs.put(r), { ok: true });
    assert.deepEqual(
      runs.list().map((r) => r.id),
      ['b', 'c', 'a'],
    );
    assert.deepEqual(runs.get('b'), run('b', 3, { end: won }));
    assert.equal(runs.get('nope'), null);
    assert.ok(runs.remove('b'));
    assert.equal(runs.get('b'), null);
  });

  it('skips items that are not runs and leaves them, and every other key, as they are', () => {
    const s = storage();
    const runs = openRuns(s);
    runs.put(run('good', 1));
    const foreign = {
      [PREFIX + 'junk']: '{"id":',
      [PREFIX + 'other-id']: JSON.stringify(run('not-this-id', 1)),
      [PREFIX + 'bad-die']: JSON.stringify({ ...run('bad-die', 1), save: { ...run('x', 1).save, dice: [-1] } }),
      [PREFIX + 'bad-end']: JSON.stringify({ ...run('bad-end', 1), end: { result: 'teleported', likes: 1 } }),
      'someone.else': 'x',
    };
    for (const [k, v] of Object.entries(foreign)) s.items.set(k, v);
    assert.deepEqual(
      runs.list().map((r) => r.id),
      ['good'],
    );
    for (const [k, v] of Object.entries(foreign)) assert.equal(s.items.get(k), v);
  });

  it('deletes nothing when the storage is full: every run stays, the one written its last good item', () => {
    const kept = [run('old-finished', 1, { end: won }), run('new-finished', 5, { end: won }), run('in-progress', 0)];
    const good = run('current', 2);
    const size = (/** @type {import('../../site/common/runlist.js').RunRecord} */ r) =>
      PREFIX.length + r.id.length + JSON.stringify(r).length;
    const s = storage({ quota: [...kept, good].reduce((n, r) => n + size(r), 0) + 10 });
    for (const r of kept) s.items.set(PREFIX + r.id, JSON.stringify(r));
    const runs = openRuns(s);
    assert.equal(runs.put(good).ok, true);
    const before = new Map(s.items);
    const grown = run('current', 3, { typed: ['Ann\n', 'y'.repeat(2000)] });
    assert.deepEqual(runs.put(grown), { ok: false, full: true, why: FULL });
    assert.deepEqual(s.items, before, 'no finished run given up, nothing else touched');
    assert.deepEqual(runs.get('current'), good);
  });

  it('says so when the storage refuses everything, and gives up nothing', () => {
    const runs = openRuns(storage({ refuse: true }));
    assert.deepEqual(runs.put(run('a', 1)), { ok: false, full: false, why: BLOCKED });
    assert.deepEqual(runs.list(), []);
    assert.equal(runs.get('a'), null);
    assert.equal(runs.remove('a'), false);
  });

  it('bounds an item by its bytes, not its entries: one too large is not continued, and is left as it is', () => {
    const s = storage();
    // 3,000 entries (a third of the bound), each of 100 letters past two bytes: 600 KB of UTF-8.
    const big = run('big', 1, { typed: Array(3000).fill('é'.repeat(100) + '\n') });
    const text = JSON.stringify(big);
    s.items.set(PREFIX + 'big', text);
    const runs = openRuns(s);
    assert.equal(runs.get('big'), null);
    assert.equal(runs.problem('big'), TOO_LARGE);
    assert.deepEqual(runs.list(), []);
    assert.equal(s.items.get(PREFIX + 'big'), text);
    assert.equal(runs.problem('missing'), null);
  });

  it('adopts the former single save as a run of the list, and removes the old key only once it is stored', () => {
    const v1 = JSON.stringify({ game: 'kovquest', format: 1, build: 'old', seed: 5, dice: [], typed: ['Ann\n'] });
    const s = storage();
    s.items.set(LEGACY_KEY, v1);
    const runs = openRuns(s, { now: () => 1234 });
    const adopted = runs.adoptLegacy('r1');
    assert.equal(adopted?.save.format, 1);
    assert.equal(s.items.has(LEGACY_KEY), false);
    assert.deepEqual(runs.list(), [adopted]);
    assert.equal(runs.get('r1')?.played, 1234);

    const tight = storage({ quota: v1.length + LEGACY_KEY.length });
    tight.items.set(LEGACY_KEY, v1);
    assert.equal(openRuns(tight).adoptLegacy('r1'), null);
    assert.equal(tight.items.get(LEGACY_KEY), v1);

    const junk = storage();
    junk.items.set(LEGACY_KEY, '{"game":"kovquest","format":1,"dice":[-1]}');
    assert.equal(openRuns(junk).adoptLegacy('r1'), null);
    assert.equal(junk.items.size, 1);
  });

  it('makes ids that differ', () => {
    const ids = new Set(Array.from({ length: 50 }, newRunId));
    assert.equal(ids.size, 50);
    for (const id of ids) assert.match(id, /^[0-9a-f]{16}$/);
  });
});

describe("the list's lines", () => {
  const now = 10 * 86400000;
  const hour = 3600000;
  /** @type {[string, import('../../site/common/runlist.js').RunRecord, string][]} */
  const cases = [
    [
      'a run in progress, all known',
      {
        ...run('a', now - 30000, { typed: ['Ann\n', '\n', 'y\n'] }),
        summary: { name: 'Ann', likes: 12, health: 15, maxHealth: 20, where: 'the fairy' },
      },
      'Ann, 3 answers in, at the fairy, 12 Likes, health 15 of 20, just now',
    ],
    [
      'a run in a fight, where the game says it stands',
      {
        ...run('a', now - 30000),
        summary: { ...emptySummary(), name: 'Ann', page: 5, scene: 'in a fight', where: 'the title' },
      },
      'Ann, 1 answer in, on page 5 of 21, in a fight, just now',
    ],
    [
      'a run at a venue',
      { ...run('a', now - 30000), summary: { ...emptySummary(), name: 'Ann', page: 16, scene: 'at the Oxbow Tavern' } },
      'Ann, 1 answer in, on page 16 of 21, at the Oxbow Tavern, just now',
    ],
    [
      'a name that sets a direction of its own, isolated so the line keeps its order',
      { ...run('a', now - 30000), summary: { ...emptySummary(), name: 'live\u202eAnn' } },
      '\u2068live\u202eAnn\u2069, 1 answer in, just now',
    ],
    [
      'a run before its first banner',
      { ...run('a', now - 5 * 60000), summary: emptySummary() },
      'A run not yet named, 1 answer in, 5 min ago',
    ],
    [
      'a win',
      { ...run('a', now - 3 * hour, { end: won }), summary: { ...emptySummary(), name: 'Bo' } },
      'Bo, won with 120 Likes, 3 h ago',
    ],
    [
      'a death',
      {
        ...run('a', now - 25 * hour, { end: { result: 'died', likes: 4 } }),
        summary: { ...emptySummary(), name: 'Cy' },
      },
      'Cy, died with 4 Likes, yesterday',
    ],
    [
      'the end of input',
      {
        ...run('a', now - 72 * hour, { end: { result: 'ended', likes: null }, typed: ['a\n', 'b\n'] }),
        summary: { ...emptySummary(), name: 'Di' },
      },
      'Di, input ended, 3 days ago',
    ],
  ];
  for (const [what, r, line] of cases) it(what, () => assert.equal(describeRun(r, now), line));
});
