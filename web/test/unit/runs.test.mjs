// runs.js over a stand-in game (fake-kov.mjs): the queue and its reads, the
// run's end, the saves with their digest of the screen, that a replay of a
// save rebuilds the screen (output and echoes in their order) that the live
// run showed, the replay judged against a save's digest, and in slices.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createPace } from '../../site/common/input.js';
import { startRun } from '../../site/common/runs.js';
import { CHANGED, digestOf } from '../../site/common/save.js';
import { fakeCreateKov } from './fake-kov.mjs';

const latin1 = (/** @type {Uint8Array} */ b) => String.fromCharCode(...b);
const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

// A run with a screen as a view keeps it: output chunks, and what was typed
// echoed where the view shows it (at send time live, at onEcho in a replay).
function play(options = {}) {
  const events = { screen: '', saves: [], marks: [], waits: 0, ends: [], verdicts: [], progress: [] };
  let next = deferred();
  const run = startRun({
    createKov: fakeCreateKov(),
    seed: 7,
    build: 'b1',
    ...options,
    onOutput: (b) => (events.screen += latin1(b)),
    onEcho: (t) => (events.screen += t),
    onMark: (m) => events.marks.push(m),
    onSave: (s) => events.saves.push(s),
    onVerdict: (v) => {
      events.verdicts.push(v);
      next.resolve();
    },
    onProgress: (fed, total) => events.progress.push([fed, total]),
    onWaiting: () => {
      events.waits++;
      next.resolve();
    },
    onEnd: (r) => {
      events.ends.push(r);
      next.resolve();
    },
  });
  return {
    run,
    events,
    // Until the game waits again or the run is over.
    async settle() {
      await next.promise;
      next = deferred();
      await tick();
      await run.saved();
    },
    type(/** @type {string} */ text) {
      events.screen += text;
      run.send(text);
    },
  };
}

function deferred() {
  /** @type {() => void} */
  let resolve = () => {};
  const promise = new Promise((r) => (resolve = () => r(undefined)));
  return { promise, resolve };
}

// Plays typed steps live (each step: the entries typed in one go, then the
// game runs until it waits), returning the run's final state.
async function live(steps, options) {
  const p = play(options);
  await p.settle();
  for (const step of steps) {
    if (p.events.ends.length) break;
    for (const entry of step) entry === null ? p.run.endInput() : p.type(entry);
    await p.settle();
  }
  return p;
}

describe('a run', () => {
  const cases = [
    { name: 'lines one at a time, to a win', steps: [['a\n'], ['win\n']], result: 'won', typed: ['a\n', 'win\n'] },
    { name: 'a death', steps: [['die\n']], result: 'died', typed: ['die\n'] },
    {
      name: 'letters sent by Ctrl-D, then the rest of the line',
      steps: [['ab'], ['c\n'], [null]],
      result: 'ended',
      typed: ['ab', 'c\n', ''],
      answers: ['[abc]'],
    },
    { name: 'Ctrl-D on an empty line ends the input', steps: [[null]], result: 'ended', typed: [''] },
    {
      name: 'a paste of lines longer than one read',
      steps: [['first\nsecond\nwin\n']],
      result: 'won',
      typed: ['first\nsecond\nwin\n'],
      answers: ['[first]', '[second]', '[win]'],
    },
    {
      name: 'lines typed at once are one entry',
      steps: [['x\n', 'y\n'], ['win\n']],
      result: 'won',
      typed: ['x\ny\n', 'win\n'],
    },
    { name: 'a game that throws has failed', steps: [['crash\n']], result: 'failed', typed: ['crash\n'] },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const p = await live(c.steps);
      assert.deepEqual(p.events.ends, [c.result]);
      assert.deepEqual(p.run.typed, c.typed);
      assert.equal(p.run.waiting, false);
      for (const a of c.answers ?? []) assert.ok(p.run.output.includes(a), `${a} in ${p.run.output}`);
      assert.ok(p.run.output.startsWith('seed 7 dice \n> '));
    });
  }

  it('waits only at a read with nothing queued, and says so once per wait', async () => {
    const p = play();
    assert.equal(p.run.waiting, false, 'not before the game has started');
    await p.settle();
    assert.equal(p.run.waiting, true);
    p.type('a\n');
    assert.equal(p.run.waiting, false, 'the game has input to read');
    await p.settle();
    assert.equal(p.run.waiting, true);
    assert.equal(p.events.waits, 2);
  });

  it('Ctrl-C drops what is queued and ends the run as interrupted', async () => {
    const p = play();
    await p.settle();
    p.run.send('partial');
    p.run.interrupt();
    await p.settle();
    assert.deepEqual(p.events.ends, ['interrupted']);
    assert.ok(p.run.output.endsWith('> \x1b[0m\n'), 'nothing queued was read');
    p.run.send('late\n');
    assert.deepEqual(p.run.typed, ['partial'], 'nothing is sent after the end');
  });

  it('an abandoned run reports nothing more and its game ends', async () => {
    const p = play();
    await p.settle();
    p.run.abandon();
    await tick();
    await tick();
    assert.deepEqual(p.events.ends, []);
    assert.equal(p.run.waiting, false);
    assert.equal(p.events.waits, 1);
  });

  it('passes the dice before the run and the marks of the game', async () => {
    const p = await live([['pic\n']], { dice: [5, 0, 2147483647] });
    assert.ok(p.run.output.startsWith('seed 7 dice 5,0,2147483647\n'));
    const out = p.run.output;
    assert.equal(p.events.marks.length, 1);
    const m = p.events.marks[0];
    assert.deepEqual([m.kind, m.name], ['picture', 'Cat']);
    assert.equal(out.slice(m.start, m.end), '/\\_/\\\n');
  });

  it('refuses dice outside 0..2147483647, and a die the game refuses fails the run', async () => {
    for (const dice of [[-1], [2147483648], [1.5]]) assert.throws(() => play({ dice }), RangeError);
    const refusing = fakeCreateKov();
    const p = play({
      dice: [3],
      createKov: async (/** @type {any} */ arg) => ({ ...(await refusing(arg)), _kov_add_die: () => 0 }),
    });
    await p.settle();
    assert.deepEqual(p.events.ends, ['failed']);
    assert.equal(p.run.output, '');
  });

  it('saves at every wait, the first question too: build, seed, dice, the entries, the screen', async () => {
    const p = play({ seed: 2 ** 32 + 9, dice: [4] });
    await p.settle();
    /** @type {string[]} */
    const screens = [p.run.output];
    for (const step of ['a\n', 'b', '\n']) {
      p.type(step);
      await p.settle();
      screens.push(p.run.output);
    }
    assert.equal(p.run.seed, 9, 'the seed is a uint32');
    assert.deepEqual(
      p.events.saves.map((s) => s.typed),
      [[], ['a\n'], ['a\n', 'b'], ['a\n', 'b', '\n']],
      'kept before the first entry',
    );
    for (const [i, s] of p.events.saves.entries()) {
      assert.deepEqual([s.build, s.seed, s.dice, s.game, s.format], ['b1', 9, [4], 'kovquest', 2]);
      assert.equal(s.printed, screens[i].length);
      assert.equal(s.digest, await digestOf(screens[i]));
    }
  });
});

describe('a replay', () => {
  // Screens with echoes in every place they can fall: a paste, letters sent
  // by Ctrl-D, lines typed at once, an empty line.
  const scripts = [
    { name: 'lines one at a time', steps: [['Ann\n'], ['\n'], ['y\n']] },
    { name: 'a paste and lines typed at once', steps: [['one\ntwo\n'], ['x\n', 'y\n'], ['z\n']] },
    { name: 'letters sent by Ctrl-D', steps: [['ab'], ['cd'], ['\n'], ['e\n']] },
    { name: 'a picture', steps: [['pic\n'], ['q\n']] },
  ];
  for (const s of scripts) {
    it(`rebuilds the live screen, output and echoes: ${s.name}`, async () => {
      const first = await live(s.steps, { dice: [2] });
      const saved = first.events.saves.at(-1);
      const again = play({ seed: saved.seed, dice: saved.dice, replay: saved.typed });
      assert.equal(again.run.replaying, true);
      await again.settle();
      assert.equal(again.run.replaying, false);
      assert.equal(again.run.waiting, true, 'the player is at the same question');
      assert.equal(again.events.screen, first.events.screen);
      assert.equal(again.run.output, first.run.output);
      assert.deepEqual(again.run.typed, first.run.typed);
      assert.deepEqual(again.events.marks, first.events.marks);
      assert.equal(again.events.waits, 1, 'one wait: the player turn after the replay');
    });
  }

  it('goes on live after the saved entries; what was typed during it follows them', async () => {
    const p = play({ replay: ['a\n', 'b\n'] });
    p.run.send('c\n'); // before the game has started: after the replay
    await p.settle();
    assert.deepEqual(p.run.typed, ['a\n', 'b\n', 'c\n']);
    assert.ok(p.run.output.endsWith('[a]\n> [b]\n> [c]\n> '));
    assert.deepEqual(
      p.events.saves.map((s) => s.typed),
      [['a\n', 'b\n', 'c\n']],
      'one save, when the player has the turn',
    );
    p.type('win\n');
    await p.settle();
    assert.deepEqual(p.events.ends, ['won']);
    assert.equal(p.events.saves.length, 1, 'a run that is over is not saved');
  });

  it('of an entry that ends the run ends it as the live run did', async () => {
    const p = play({ replay: ['a\n', ''] });
    await p.settle();
    assert.deepEqual(p.events.ends, ['ended']);
  });
});

describe('a replay judged by the saved screen', () => {
  /** A save of a live run of these steps, and the run's screen. */
  async function saved(/** @type {string[][]} */ steps) {
    const first = await live(steps);
    return { save: first.events.saves.at(-1), screen: first.events.screen };
  }

  it('goes on once it printed the saved screen, and saves only then', async () => {
    const { save, screen } = await saved([['Ann\n'], ['x\n', 'y\n']]);
    const p = play({ replay: save.typed, judge: save });
    await p.settle();
    if (p.events.verdicts.length === 0) await p.settle();
    assert.deepEqual(p.events.verdicts, [null]);
    assert.equal(p.events.screen, screen);
    assert.deepEqual(p.events.saves, [save], 'saved once accepted: the same save again');
    p.type('z\n');
    await p.settle();
    assert.deepEqual(p.events.saves.at(-1)?.typed, ['Ann\n', 'x\ny\n', 'z\n']);
  });

  /** @type {[string, (s: any) => object][]} */
  const other = [
    [
      'a screen that differs in one byte',
      (s) => ({ ...s, digest: s.digest.replace(/^./, (c) => (c === '0' ? '1' : '0')) }),
    ],
    ['a screen shorter than what it prints', (s) => ({ ...s, printed: s.printed - 1 })],
    ['a screen longer than what it prints', (s) => ({ ...s, printed: s.printed + 1 })],
  ];
  for (const [what, edit] of other) {
    it(`stops with one line for ${what}: no save, no end`, async () => {
      const { save } = await saved([['Ann\n'], ['b\n']]);
      const p = play({ replay: save.typed, judge: edit(save) });
      await p.settle();
      if (p.events.verdicts.length === 0) await p.settle();
      assert.deepEqual(p.events.verdicts, [CHANGED]);
      p.run.send('more\n');
      await tick();
      await p.run.saved();
      assert.deepEqual(p.events.saves, []);
      assert.deepEqual(p.events.ends, []);
      assert.equal(p.run.waiting, false);
    });
  }

  it('refuses a replay that ends the game before the saved screen', async () => {
    const { save } = await saved([['Ann\n'], ['b\n']]);
    const p = play({ replay: ['die\n', 'b\n'], judge: save });
    await p.settle();
    assert.deepEqual(p.events.verdicts, [CHANGED]);
    assert.deepEqual(p.events.ends, []);
  });

  it('stopped by Ctrl-C is interrupted, not refused: no verdict, no save', async () => {
    const { save } = await saved([['Ann\n'], ['b\n'], ['c\n']]);
    let yields = 0;
    const p = play({
      replay: save.typed,
      judge: save,
      pace: async () => {
        if (++yields === 2) p.run.interrupt(); // Ctrl-C, pressed while the page ran
        await tick();
        return true;
      },
    });
    await p.settle();
    assert.deepEqual(p.events.ends, ['interrupted']);
    assert.deepEqual(p.events.verdicts, []);
    assert.deepEqual(p.events.saves, []);
  });

  it('in slices: the page runs between them, is told how far, and can stop it', async () => {
    let yields = 0;
    const typed = Array.from({ length: 40 }, (_, i) => `e${i}\n`);
    const p = play({
      replay: typed,
      pace: async () => {
        yields++;
        await tick();
        if (yields === 10) p.run.abandon(); // Cancel, pressed while the page ran
        return true;
      },
    });
    for (let i = 0; i < 50; i++) await tick();
    assert.equal(yields, 10);
    assert.deepEqual(
      p.events.progress,
      Array.from({ length: 9 }, (_, i) => [i, 40]),
    );
    assert.ok(!p.run.output.includes('[e9]'), 'nothing fed after the cancel');
    assert.deepEqual(p.events.ends, []);
  });
});

describe('the pace of a long replay', () => {
  it('lets the page run only once a slice is spent, then starts a new slice', async () => {
    let clock = 0;
    let yields = 0;
    const pace = createPace({
      sliceMs: 16,
      now: () => clock,
      yieldNow: async () => void yields++,
    });
    /** @type {[number, boolean][]} the clock, and whether the page ran */
    const steps = [
      [5, false],
      [15, false],
      [16, true],
      [20, false],
      [31, false],
      [40, true],
      [100, true],
    ];
    for (const [t, ran] of steps) {
      clock = t;
      assert.equal(await pace(), ran, `at ${t} ms`);
    }
    assert.equal(yields, 3);
  });
});
