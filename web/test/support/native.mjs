// @ts-check
// What the web tests share of the native game: its build, its output for
// typed bytes and dice, the session files, and a folder for their files.
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repoRoot, siteDir } from '../../kov-module.mjs';
import { parseDice } from '../../site/common/dice.js';
import { digestOf, makeSave } from '../../site/common/save.js';

export { repoRoot, siteDir };

// The native build with kovquest and kov_session_extract.
export const nativeDir = path.resolve(process.env.KOV_NATIVE_BUILD || path.join(repoRoot, 'build'));
export const kovquest = path.join(nativeDir, 'kovquest');

export const tmp = mkdtempSync(path.join(os.tmpdir(), 'kov-web-'));
process.on('exit', () => rmSync(tmp, { recursive: true, force: true }));

// The tests' dice fixture (tests/support/scripted_rand.c) as the native build
// makes it: preloaded into the native game, its rand() hands out a KOV_DICE list.
export function scriptedRand() {
  const preload = path.join(nativeDir, 'tests', 'kov_scripted_rand.so');
  if (!existsSync(preload))
    throw new Error(`${preload} is missing: build it with cmake --build ${nativeDir} --target kov_scripted_rand`);
  return preload;
}

let diceFiles = 0;
// A KOV_DICE file for the dice fixture.
export function diceFile(dice) {
  const file = path.join(tmp, `dice-${diceFiles++}`);
  writeFileSync(file, dice.join(','));
  return file;
}

// The native game's output for these typed bytes and dice (cycled), piped.
export function runNative(input, dice) {
  const r = spawnSync(kovquest, [], {
    input,
    env: { ...process.env, KOV_DICE: diceFile(dice), LD_PRELOAD: scriptedRand() },
    maxBuffer: 1 << 28,
    timeout: 60000,
  });
  if (r.error) throw r.error;
  return r.stdout;
}

/**
 * A run the native game plays with these typed lines and dice: its output up
 * to its last question, and its save as the page makes it (the length of that
 * output and its digest).
 * @param {string[]} typed each line with its newline
 * @param {number[]} dice
 * @param {{build: string, seed: number}} made which build and seed the save claims
 */
export async function nativeSave(typed, dice, { build, seed }) {
  const out = runNative(Buffer.from(typed.join('')), dice)
    .toString('latin1')
    .slice(0, -'\x1b[0m\n'.length); // the colour reset at the end of input
  return {
    output: out,
    save: makeSave({ build, seed, dice, typed, printed: out.length, digest: await digestOf(out) }),
  };
}

// Whole games: the typed bytes and dice of every tests/sessions/*.log (or
// KOV_SESSIONS_DIR), through kov_session_extract.
export function sessions() {
  const dir = path.resolve(process.env.KOV_SESSIONS_DIR || path.join(repoRoot, 'tests', 'sessions'));
  if (!existsSync(dir)) return [];
  const extract = path.join(nativeDir, 'tests', 'kov_session_extract');
  return readdirSync(dir)
    .filter((f) => f.endsWith('.log'))
    .sort()
    .map((f) => {
      const name = f.slice(0, -4);
      const inputFile = path.join(tmp, `${name}.input`);
      const diceFile = path.join(tmp, `${name}.dice`);
      execFileSync(extract, [path.join(dir, f), inputFile, diceFile], { stdio: ['ignore', 'ignore', 'pipe'] });
      return { name, input: readFileSync(inputFile), dice: parseDice(readFileSync(diceFile, 'utf8')) };
    });
}

// A session by name.
export function game(name) {
  const s = sessions().find((g) => g.name === name);
  if (!s) throw new Error(`no session named ${name}`);
  return s;
}

// A run interrupted by Ctrl-C (or `signal`) once the output shows `marker`: the
// output, the exit code and the signal that ended it. `cmd` is the native game
// unless given.
/** @param {NodeJS.Signals} [signal] */
export function interrupted(input, dice, marker, cmd = kovquest, args = [], signal = 'SIGINT') {
  return new Promise((resolve) => {
    const child = spawn(cmd, args, {
      env: { ...process.env, LD_PRELOAD: scriptedRand(), KOV_DICE: diceFile(dice) },
    });
    let out = Buffer.alloc(0);
    let sent = false;
    child.stdout.on('data', (d) => {
      out = Buffer.concat([out, d]);
      if (!sent && out.includes(marker)) {
        sent = true;
        child.kill(signal);
      }
    });
    const timer = setTimeout(() => child.kill('SIGKILL'), 30000);
    child.on('close', (code, sig) => {
      clearTimeout(timer);
      resolve({ out, code, signal: sig });
    });
    child.stdin.on('error', () => {});
    child.stdin.write(input);
  });
}
