// common/run/run.js and common/run/store.js: each transition of a run, the
// run it gives and what is stored for it, carried out by the run store over a
// stand-in storage and Web Locks; the status read from the game's marks.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import * as model from '../../site/common/run/run.js';
import { sceneOf, whereText } from '../../site/common/run/status.js';
import { createStore, TAKEN } from '../../site/common/run/store.js';
import { FULL, openRuns, PREFIX } from '../../site/common/runlist.js';
import { makeSave } from '../../site/common/save.js';
import { createTabs } from '../../site/common/tabs.js';
import { fakeLocks } from './fake-locks.mjs';
import { storage } from './fake-storage.mjs';

const digest = 'a'.repeat(64);
const save = (/** @type {string[]} */ typed, build = 'b1') =>
  makeSave({ build, seed: 7, dice: [1], typed, printed: 100 + typed.length, digest });
const record = (/** @type {string[]} */ typed, build = 'b1') => ({
  id: 'r1',
  save: save(typed, build),
  summary: { name: 'Ann', likes: 3, health: 9, maxHealth: 20, where: null, page: 2, scene: null },
  played: 1,
  end: null,
});
const mark = (/** @type {string} */ kind, name = '', /** @type {object | undefined} */ extra = undefined) => ({
  kind,
  name,
  start: 0,
  end: 0,
  ...(extra ? { extra: JSON.stringify(extra) } : {}),
});

/** A run partway: named, on page 5, two entries typed and saved. */
function playing() {
  let run = model.start('r1', 'b1', 7, [1]).run;
  for (const m of [
    mark('name', 'Ann'),
    mark('page', '5'),
    mark('banner', '', { health: 9, maxHealth: 20, likes: 3, weapon: 'Fork', wepDam: 2 }),
  ])
    run = model.mark(run, m);
  run = model.type(run, ['Ann\n', 'k\n'], () => 'unused').run;
  return model.saved(run, save(['Ann\n', 'k\n'])).run;
}
const linkRun = () => model.openLink({ build: 'other', seed: 7, dice: [1], typed: ['Ann\n', '\n'] }, 'b1').run;

/**
 * @type {[string, () => model.Step | null, Partial<model.Run> | null, string][]}
 *   each transition, the fields of the run it gives, and what the store is asked to do
 */
const table = [
  [
    'start: a new run, claimed',
    () => model.start('r9', 'b1', 2 ** 32 + 5, [3]),
    { id: 'r9', seed: 5, replay: [] },
    'claim r9',
  ],
  [
    'resume: the stored entries replay, judged by the stored screen',
    () => model.resume(record(['Ann\n']), 'b2'),
    { id: 'r1', build: 'b2', replay: ['Ann\n'], judge: { printed: 101, digest } },
    'claim r1',
  ],
  [
    'resume: a run kept before its first entry replays nothing, judges nothing',
    () => model.resume(record([]), 'b1'),
    { replay: [], judge: null },
    'claim r1',
  ],
  [
    'load: a save file, under a new id',
    () => model.load(save(['Bo\n']), 'r5', 'b1'),
    { id: 'r5', owner: 'player', replay: ['Bo\n'] },
    'claim r5',
  ],
  [
    'openLink: someone else’s, kept nowhere',
    () => model.openLink({ build: 'x', seed: 1, dice: [], typed: ['A\n'] }, 'b1'),
    { id: null, owner: 'link', link: { build: 'x', entries: 1 } },
    'none',
  ],
  [
    'type: an entry of a link it holds stays the link’s',
    () => model.type(linkRun(), ['Ann\n'], () => 'new'),
    { owner: 'link', id: null },
    'none',
  ],
  [
    'type: past what the link holds, the run is the visitor’s, claimed',
    () => model.type(linkRun(), ['Ann\n', '\n', 'y\n'], () => 'new'),
    { owner: 'player', id: 'new' },
    'claim new',
  ],
  [
    'type: the player’s entry, stored with the save of the next wait',
    () => model.type(playing(), ['Ann\n', 'k\n', '\n'], () => 'x'),
    { typed: ['Ann\n', 'k\n', '\n'] },
    'none',
  ],
  [
    'saved: the player’s run written with its status',
    () => model.saved(playing(), save(['Ann\n', 'k\n'])),
    {},
    'write r1 Ann page 5 likes 3',
  ],
  ['saved: a link’s run is written nowhere', () => model.saved(linkRun(), save(['Ann\n'])), {}, 'none'],
  [
    'undo: the same run replayed to the step before, claimed again',
    () => model.undo(playing(), ['Ann\n']),
    { id: 'r1', replay: ['Ann\n'], result: null, judge: null },
    'claim r1',
  ],
  ['undo: back to the start forgets the name', () => model.undo(playing(), []), { replay: [] }, 'claim r1'],
  [
    'undo: a refused run is not the player’s to step back',
    () => model.undo(model.refuse(playing(), 'changed').run, []),
    null,
    '',
  ],
  ['undo: nor a link’s', () => model.undo(linkRun(), []), null, ''],
  [
    'refuse: let go untouched',
    () => model.refuse(playing(), 'changed'),
    { refused: 'changed', result: 'refused' },
    'release r1',
  ],
  [
    'finish: a death written with its end and let go',
    () => model.finish(playing(), 'died'),
    { result: 'died' },
    'finish r1 died 3',
  ],
  [
    'finish: Ctrl-C keeps the run in progress, let go',
    () => model.finish(playing(), 'interrupted'),
    { result: 'interrupted' },
    'release r1',
  ],
  ['finish: a link’s end is stored nowhere', () => model.finish(linkRun(), 'won'), { result: 'won' }, 'none'],
  [
    'storeFailed: the run goes on, unsaved',
    () => model.storeFailed(playing(), FULL),
    { unsaved: FULL, result: null },
    'none',
  ],
  [
    'storeRecovered: kept again once a write is',
    () => model.storeRecovered(model.storeFailed(playing(), FULL).run),
    { unsaved: null, result: null },
    'none',
  ],
  ['leave: a run with entries is let go, kept', () => model.leave(playing()), {}, 'release r1'],
  [
    'leave: a run with nothing typed is removed',
    () => model.leave(model.start('r9', 'b1', 1, []).run),
    {},
    'remove r9',
  ],
];

/** @param {model.Store} s */
function storeText(s) {
  if (s.op === 'none') return 'none';
  if (s.op === 'write')
    return `write ${s.record.id} ${s.record.summary.name} page ${s.record.summary.page} likes ${s.record.summary.likes}`;
  if (s.op === 'finish') return `finish ${s.record.id} ${s.record.end?.result} ${s.record.end?.likes}`;
  return `${s.op} ${s.id}`;
}

describe('the transitions of a run', () => {
  for (const [what, step, fields, store] of table)
    it(what, () => {
      const s = step();
      if (fields === null) {
        assert.equal(s, null);
        return;
      }
      assert.ok(s);
      assert.ok(Object.isFrozen(s.run), 'a run is replaced, never changed');
      for (const [k, v] of Object.entries(fields)) assert.deepEqual(s.run[/** @type {keyof model.Run} */ (k)], v, k);
      assert.equal(storeText(s.store), store);
    });

  it('never changes the run it is given', () => {
    const run = playing();
    const copy = structuredClone(run);
    for (const [, step] of table) step();
    model.finish(run, 'won');
    model.undo(run, []);
    assert.deepEqual(structuredClone(run), copy);
  });
});

describe('the status, from the game’s marks', () => {
  /** @type {[string, ReturnType<typeof mark>[], Partial<import('../../site/common/run/status.js').Status>][]} */
  const cases = [
    ['the name as the game printed it', [mark('name', 'Bo^[[31m')], { name: 'Bo^[[31m' }],
    [
      'the title box of each page says nothing of where it stands',
      [mark('page', '9'), mark('picture', 'the town: the tavern'), mark('picture', 'the title, KOV: Quest for Likes')],
      { page: 9, picture: 'the town: the tavern' },
    ],
    [
      'nor does the fairy in a fight',
      [mark('page', '20'), mark('status', 'fight', { health: 5, likes: 2 }), mark('picture', 'the fairy')],
      { page: 20, fight: true, health: 5 },
    ],
    [
      'a new page starts afresh',
      [mark('picture', 'Grull'), mark('status', 'fight', { health: 1, likes: 0 }), mark('page', '6')],
      { page: 6, picture: null, fight: false },
    ],
    [
      'the values the death ended with, over the last status line',
      [
        mark('status', 'fight', { health: 3, likes: 0 }),
        mark('ended', '', { health: -2, maxHealth: 20, likes: 10, weapon: 'Fork', wepDam: 2 }),
      ],
      { health: -2, likes: 10, weapon: 'Fork' },
    ],
    ['the question asked', [mark('question', 'pause', { want: 'pause', pause: 'dead' })], { question: 'dead' }],
    [
      'a mark it cannot read changes nothing',
      [mark('banner', '', undefined), mark('page', 'x')],
      { page: null, health: null },
    ],
  ];
  for (const [what, marks, want] of cases)
    it(what, () => {
      let run = model.start('r', 'b', 1, []).run;
      for (const m of marks) run = model.mark(run, m);
      for (const [k, v] of Object.entries(want))
        assert.deepEqual(run.status[/** @type {keyof import('../../site/common/run/status.js').Status} */ (k)], v, k);
    });

  it('says where a run stands in words', () => {
    assert.equal(whereText({ page: null, scene: null }), 'at the start');
    const at = (/** @type {ReturnType<typeof mark>[]} */ marks) => {
      let run = model.start('r', 'b', 1, []).run;
      for (const m of marks) run = model.mark(run, m);
      return whereText({ page: run.status.page, scene: sceneOf(run.status) });
    };
    assert.equal(
      at([mark('page', '5'), mark('picture', 'Grull'), mark('question', 'pause', { want: 'pause', pause: 'attack' })]),
      'on page 5 of 21, in a fight with Grull',
    );
    assert.equal(
      at([mark('page', '16'), mark('picture', 'the Oxbow Tavern')]),
      'on page 16 of 21, at the Oxbow Tavern',
    );
  });
});

describe('the run store', () => {
  function twoTabs({ quota = Infinity } = {}) {
    const s = storage({ quota });
    const locks = fakeLocks();
    const one = createStore({ runs: openRuns(s), tabs: createTabs(/** @type {any} */ (locks.tab())), now: () => 5 });
    const two = createStore({ runs: openRuns(s), tabs: createTabs(/** @type {any} */ (locks.tab())), now: () => 6 });
    return { s, one, two };
  }
  const rec = /** @type {model.RunRecord} */ (model.recordOf(playing()));

  it('writes only a run this tab has claimed, and another tab cannot claim it', async () => {
    const { s, one, two } = twoTabs();
    assert.deepEqual(await one.apply({ op: 'write', record: rec }), { ok: false, why: TAKEN, kind: 'taken' });
    assert.equal(s.items.size, 0);
    assert.deepEqual(await one.apply({ op: 'claim', id: 'r1' }), { ok: true });
    assert.deepEqual(await one.apply({ op: 'write', record: rec }), { ok: true });
    assert.equal(JSON.parse(s.items.get(`${PREFIX}r1`) ?? '').played, 5);
    assert.equal((await two.apply({ op: 'claim', id: 'r1' })).ok, false);
    assert.deepEqual([...(await two.list()).elsewhere], ['r1']);
  });

  it('lets a run go before the next step: finished, it is claimed at once again', async () => {
    const { s, one, two } = twoTabs();
    await one.apply({ op: 'claim', id: 'r1' });
    // Not awaited: the store keeps the order.
    const finish = one.apply({ op: 'finish', record: { ...rec, end: { result: 'interrupted', likes: 3 } } });
    const again = one.apply({ op: 'claim', id: 'r1' });
    assert.deepEqual(await finish, { ok: true });
    assert.deepEqual(await again, { ok: true });
    assert.equal(JSON.parse(s.items.get(`${PREFIX}r1`) ?? '').end.result, 'interrupted');
    assert.equal((await two.apply({ op: 'claim', id: 'r1' })).ok, false);
  });

  it('deletes nothing when the storage is full: the last good item stays, and the run is said unkept', async () => {
    const { s, one } = twoTabs({ quota: 1200 });
    s.items.set(`${PREFIX}done`, JSON.stringify({ ...rec, id: 'done', end: { result: 'won', likes: 1 } }));
    await one.apply({ op: 'claim', id: 'r1' });
    assert.deepEqual(await one.apply({ op: 'write', record: rec }), { ok: true });
    const before = new Map(s.items);
    const grown = { ...rec, save: save(['Ann\n', 'x'.repeat(2000)]) };
    assert.deepEqual(await one.apply({ op: 'write', record: grown }), { ok: false, why: FULL, kind: 'full' });
    assert.deepEqual(s.items, before);
  });

  it('removes a run only when no tab plays it, this one or another', async () => {
    const { s, one, two } = twoTabs();
    await one.apply({ op: 'claim', id: 'r1' });
    await one.apply({ op: 'write', record: rec });
    assert.equal(await one.remove('r1'), 'elsewhere');
    assert.equal(await two.remove('r1'), 'elsewhere', 'the other tab plays it');
    await one.apply({ op: 'release', id: 'r1' });
    assert.equal(await two.remove('r1'), 'removed');
    assert.equal(s.items.size, 0);
  });
});
