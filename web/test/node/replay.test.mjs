// common/runs.js with the real WebAssembly game in Node, for every session file: the
// typed lines given one per wait make the native game's bytes, and a run
// rebuilt from the save at any point, judged by the save's digest of the
// screen, reaches the same bytes at the same question, then plays on to the
// native game's end.
//   node web/test/node/replay.test.mjs
// Needs the web build (KOV_WEB_SITE) and the native build (KOV_NATIVE_BUILD).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { describe, it } from 'node:test';
import { startRun } from '../../site/common/runs.js';
import { runNative, sessions, siteDir } from '../support/native.mjs';

const require = createRequire(import.meta.url);
const createKov = require(path.join(siteDir(), 'kov.js'));
const wasmBinary = new Uint8Array(readFileSync(path.join(siteDir(), 'kov.wasm')));

/** Text as a page types it, in entries: each line with its "\n", then what follows the last one. */
function entries(/** @type {string} */ text) {
  /** @type {string[]} */
  const out = text.match(/[^\n]*\n/g) ?? [];
  const rest = text.slice(out.join('').length);
  if (rest !== '') out.push(rest);
  return out;
}

/**
 * Plays a run: the entries one per wait, then the end of input. Resolves to
 * the output at every wait, the saves, the output at the end and the result.
 * @param {{dice: number[], feed: string[], replay?: string[], seed?: number,
 *   judge?: {printed: number, digest: string}}} o
 */
function play({ dice, feed, replay = [], seed = 1, judge }) {
  return new Promise((resolve) => {
    /** @type {string[]} */
    const atWaits = [];
    /** @type {import('../../site/common/save.js').Save[]} */
    const saves = [];
    /** @type {(string | null)[]} */
    const verdicts = [];
    let next = 0;
    const run = startRun({
      createKov,
      wasmBinary,
      build: 'test',
      seed,
      dice,
      replay,
      judge,
      onSave: (s) => saves.push(s),
      onVerdict: (v) => verdicts.push(v),
      onWaiting: () => {
        atWaits.push(run.output);
        if (next < feed.length) run.send(feed[next++]);
        else run.endInput();
      },
      onEnd: (result) =>
        void run
          .saved()
          .then(() => resolve({ atWaits, saves, verdicts, output: run.output, result, typed: run.typed })),
    });
  });
}

describe("the game's dice hook", () => {
  it('takes dice from 0 to 2147483647 and refuses a negative one, as rand() could never return it', async () => {
    const m = await createKov({ wasmBinary, kovRead: async () => 0, kovWrite: () => {} });
    assert.deepEqual(
      [0, 2147483647, -1, -2147483648].map((v) => m._kov_add_die(v)),
      [1, 1, 0, 0],
    );
  });
});

describe('runs.js with the game', () => {
  for (const s of sessions()) {
    it(`${s.name}: live and rebuilt from its save, the native bytes`, async () => {
      // What a page can send is text: bytes that are not UTF-8 arrive as U+FFFD.
      const text = s.input.toString('utf8');
      const typed = entries(text);
      const native = runNative(Buffer.from(text, 'utf8'), s.dice).toString('latin1');
      const live = await play({ dice: s.dice, feed: typed });
      assert.equal(live.output, native);
      assert.notEqual(live.result, 'failed');

      // Every save holds the entries and the screen of one wait; while one is
      // being digested later waits only move it on, but the last wait before
      // the end is always saved.
      const waits = live.atWaits.length; // the entries the game took, the last one unsaved
      for (const save of live.saves) {
        const k = save.typed.length;
        assert.deepEqual(save.typed, typed.slice(0, k));
        assert.equal(save.printed, live.atWaits[k].length, 'the save holds the screen at its wait');
      }
      if (waits > 1) assert.equal(live.saves.at(-1)?.typed.length, waits - 1, 'the last wait saved');
      // Rebuilt from the first save, one halfway and the last.
      const picks = [0, Math.floor((live.saves.length - 1) / 2), live.saves.length - 1];
      for (const save of [...new Set(picks)].filter((i) => i >= 0 && i < live.saves.length).map((i) => live.saves[i])) {
        const k = save.typed.length;
        const again = await play({
          dice: save.dice,
          seed: save.seed,
          replay: save.typed,
          feed: typed.slice(k),
          judge: save,
        });
        assert.deepEqual(again.verdicts, [null], `the replay after ${k} entries prints the saved screen`);
        assert.equal(again.atWaits[0], live.atWaits[k], `the same question after ${k} entries`);
        assert.equal(again.output, native, `played on after ${k} entries`);
        assert.equal(again.result, live.result);
      }
    });
  }
});
