// common/runs.js with the real WebAssembly game in Node, for every session file: the
// typed lines given one per wait make the native game's bytes, and a run
// rebuilt from the save at any point reaches the same bytes at the same
// question, then plays on to the native game's end.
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
 * @param {{dice: number[], feed: string[], replay?: string[], seed?: number}} o
 */
function play({ dice, feed, replay = [], seed = 1 }) {
  return new Promise((resolve) => {
    /** @type {string[]} */
    const atWaits = [];
    /** @type {import('../../site/common/save.js').Save[]} */
    const saves = [];
    let next = 0;
    const run = startRun({
      createKov,
      wasmBinary,
      build: 'test',
      seed,
      dice,
      replay,
      onSave: (s) => saves.push(s),
      onWaiting: () => {
        atWaits.push(run.output);
        if (next < feed.length) run.send(feed[next++]);
        else run.endInput();
      },
      onEnd: (result) => resolve({ atWaits, saves, output: run.output, result, typed: run.typed }),
    });
  });
}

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

      // Rebuilt from the save after the first entry, halfway and before the last.
      const n = live.saves.length; // the entries the game took before its end
      const cuts = [...new Set([1, Math.floor(n / 2), n - 1])].filter((k) => k > 0 && k < n);
      for (const k of cuts) {
        const save = live.saves[k - 1];
        assert.deepEqual(save.typed, typed.slice(0, k));
        const again = await play({ dice: save.dice, seed: save.seed, replay: save.typed, feed: typed.slice(k) });
        assert.equal(again.atWaits[0], live.atWaits[k], `the same question after ${k} entries`);
        assert.equal(again.output, native, `played on after ${k} entries`);
        assert.equal(again.result, live.result);
      }
    });
  }
});
