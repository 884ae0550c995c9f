// common/keeper.js: the run a tab plays, over the run list, a stand-in
// storage and stand-in Web Locks: what the marks tell of it, its saves, its
// end, another tab's run never written, and a line for every write that fails.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createKeeper } from '../../site/common/keeper.js';
import { FULL, openRuns, PREFIX } from '../../site/common/runlist.js';
import { LIMITS, makeSave } from '../../site/common/save.js';
import { createTabs } from '../../site/common/tabs.js';
import { fakeLocks } from './fake-locks.mjs';
import { storage } from './fake-storage.mjs';

const tick = () => new Promise((resolve) => setTimeout(resolve, 0));
const save = (/** @type {string[]} */ typed) =>
  makeSave({ build: 'b', seed: 1, typed, printed: 9, digest: 'a'.repeat(64) });

/** Two tabs over one storage and one lock manager; each keeper's lines in said. */
function browser({ quota = Infinity } = {}) {
  const s = storage({ quota });
  const locks = fakeLocks();
  let clock = 1000;
  const tab = () => {
    /** @type {string[]} */
    const said = [];
    const runs = openRuns(s);
    const keeper = createKeeper({
      runs,
      tabs: createTabs(/** @type {any} */ (locks.tab())),
      now: () => clock++,
      say: (l) => said.push(l),
    });
    return { keeper, runs, said };
  };
  return { s, tab };
}

describe('the run a tab keeps', () => {
  it('stores each save with what the marks told, and its end', async () => {
    const { tab } = browser();
    const { keeper, runs, said } = tab();
    assert.equal(await keeper.begin('r1'), true);
    keeper.mark({ kind: 'question', name: 'word', extra: '{"want":"word","word":"name"}' });
    keeper.typed('Annabel Lee of the Long Name\n');
    keeper.mark({ kind: 'question', name: 'keys', extra: '{"want":"keys","keys":["Y","N"]}' });
    keeper.typed('Bob\n'); // not the name question: the name stays
    keeper.mark({
      kind: 'banner',
      name: '',
      extra: '{"health":14,"maxHealth":20,"likes":3,"weapon":"Fork","wepDam":2}',
    });
    keeper.mark({ kind: 'picture', name: 'Grull, the cave creature' });
    keeper.mark({ kind: 'status', name: 'fight', extra: '{"health":9,"likes":3,"weapon":"Fork","wepDam":2}' });
    keeper.mark({ kind: 'banner', name: '', extra: 'not json' });
    assert.equal(keeper.saved(save(['Annabel\n', 'Bob\n'])), true);
    const stored = runs.get('r1');
    assert.deepEqual(stored?.summary, {
      name: 'Annabel Lee of the',
      likes: 3,
      health: 9,
      maxHealth: 20,
      where: 'Grull, the cave creature',
    });
    assert.equal(stored?.end, null);
    keeper.ended('died');
    assert.deepEqual(runs.get('r1')?.end, { result: 'died', likes: 3 });
    assert.deepEqual(runs.get('r1')?.save, save(['Annabel\n', 'Bob\n']));
    assert.equal(keeper.id, null);
    assert.deepEqual(said, []);
  });

  it('writes nothing for a run with no save yet', async () => {
    const { s, tab } = browser();
    const { keeper } = tab();
    await keeper.begin('r1');
    keeper.ended('ended');
    assert.equal(s.items.size, 0);
  });

  it("never writes another tab's run, and stops writing one taken from it", async () => {
    const { s, tab } = browser();
    const one = tab();
    const two = tab();
    await one.keeper.begin('r1');
    one.keeper.saved(save(['a\n']));
    assert.equal(await two.keeper.begin('r1'), false, 'open in the other tab');
    await two.keeper.begin('r2');
    two.keeper.saved(save(['b\n']));
    assert.deepEqual(one.runs.get('r1')?.save.typed, ['a\n']);

    await two.keeper.takeOver('r1');
    await tick();
    assert.equal(one.keeper.lost, true);
    const before = s.items.get(PREFIX + 'r1');
    assert.equal(one.keeper.saved(save(['a\n', 'late\n'])), false);
    one.keeper.ended('ended'); // Ctrl-D in the tab it was taken from
    assert.equal(s.items.get(PREFIX + 'r1'), before);
    assert.match(one.said.join('\n'), /open in another tab/);
    assert.equal(two.keeper.summary.name, null, 'the summary is the stored one');
    assert.equal(two.keeper.saved(save(['a\n', 'there\n'])), true);
  });

  it('lets a run go on Play again, unchanged, for any tab', async () => {
    const { tab } = browser();
    const one = tab();
    const two = tab();
    await one.keeper.begin('r1');
    one.keeper.saved(save(['a\n']));
    one.keeper.leave();
    await tick();
    assert.equal(await two.keeper.begin('r1'), true);
    assert.equal(one.runs.get('r1')?.end, null);
  });

  it('says when a write fails or a finished run had to go for room, once for a run too long', async () => {
    const { s, tab } = browser({ quota: 1200 });
    const { keeper, runs, said } = tab();
    const finished = {
      id: 'old',
      save: save(['x\n']),
      summary: { name: 'Zed', likes: 1, health: 1, maxHealth: 20, where: null },
      played: 1,
      end: { result: /** @type {const} */ ('won'), likes: 1 },
    };
    assert.ok(runs.put(finished).ok);
    await keeper.begin('r1');
    assert.equal(keeper.saved(save(['y'.repeat(600)])), true);
    assert.deepEqual(said, ["The browser's storage was full: the finished run of Zed was deleted to make room."]);
    const good = s.items.get(PREFIX + 'r1');
    assert.equal(keeper.saved(save(['y'.repeat(2000)])), false);
    assert.equal(said.at(-1), FULL);
    assert.equal(s.items.get(PREFIX + 'r1'), good, 'the last good save kept');

    said.length = 0;
    const long = save(Array(LIMITS.entries + 1).fill('\n'));
    assert.equal(keeper.saved(long), false);
    assert.equal(keeper.saved(long), false);
    assert.equal(said.length, 1);
    assert.match(said[0], /too long to save/);
  });
});
