#!/usr/bin/env node
// @ts-check
// Plays the built WebAssembly game from standard input to standard output:
//   node web/play-node.mjs [--dice LIST] < input > output
// With --dice (see site/dice.js for the rule) every draw returns the next
// value, repeated in a cycle; the bytes written are then exactly those of
// build/kovquest with the tests' dice fixture (tests/support/scripted_rand.c)
// preloaded and the same values. Without it the run is seeded from the
// system's cryptographic source. The site folder is build-web/site, or
// KOV_WEB_SITE.
//
// It ends as the terminal game does: Ctrl-C (SIGINT) with the colour reset and
// status 130, SIGTERM and SIGHUP with the colour reset and then by the signal
// itself, each within a second even when nobody reads the output; a reader
// gone (EPIPE) by SIGPIPE; any other failure to write with one line on stderr
// and status 1.
import { randomInt } from 'node:crypto';
import { writeSync } from 'node:fs';
import { playRun } from './kov-module.mjs';
import { parseDice } from './site/common/dice.js';

/** @param {string} message */
function usage(message) {
  process.stderr.write(`play-node: ${message}\nusage: node web/play-node.mjs [--dice LIST] < input > output\n`);
  process.exit(2);
}

/** @type {number[]} */
let dice = [];
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
  const a = args[i];
  let list = null;
  if (a === '--dice') {
    if (i + 1 >= args.length) usage('--dice needs a list');
    list = args[++i];
  } else if (a.startsWith('--dice=')) {
    list = a.slice('--dice='.length);
  } else {
    usage(`unknown argument ${JSON.stringify(a)}`);
  }
  try {
    dice = parseDice(list);
  } catch (e) {
    usage(e.message);
  }
}

// Standard input as a queue of chunks; a read takes from the front.
/** @type {Buffer[]} */
const chunks = [];
let ended = false;
/** @type {(() => void) | null} */
let waiting = null;
function wake() {
  if (waiting) {
    const w = waiting;
    waiting = null;
    w();
  }
}
process.stdin.on('data', (c) => {
  chunks.push(typeof c === 'string' ? Buffer.from(c) : c);
  wake();
});
process.stdin.on('end', () => {
  ended = true;
  wake();
});
process.stdin.on('error', () => {
  ended = true; // a broken input ends the run like a closed one
  wake();
});

/** @param {number} cap */
async function read(cap) {
  while (chunks.length === 0 && !ended) await new Promise((r) => (waiting = () => r(undefined)));
  if (chunks.length === 0) return new Uint8Array(0);
  const c = chunks[0];
  if (c.length <= cap) {
    chunks.shift();
    return c;
  }
  chunks[0] = c.subarray(cap);
  return c.subarray(0, cap);
}

const RESET = '\x1b[0m\n';
const signalNumbers = { SIGHUP: 1, SIGINT: 2, SIGPIPE: 13, SIGTERM: 15 };

/**
 * Ends the process by this signal, as a parent of the native game sees it
 * end. Node starts with SIGPIPE ignored and catches the others here; a
 * listener added and removed puts the default action back (libuv resets it
 * when the last one goes), and then the signal is sent to ourselves.
 * @param {'SIGHUP' | 'SIGINT' | 'SIGPIPE' | 'SIGTERM'} signal
 */
function dieBy(signal) {
  const nothing = () => {};
  process.removeAllListeners(signal);
  process.on(signal, nothing);
  process.removeListener(signal, nothing);
  process.kill(process.pid, signal);
  // The signal is delivered to some thread of the process at once; this one
  // waits for it rather than running on. Should it not come, the shell's
  // status for it.
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1000);
  process.exit(128 + signalNumbers[signal]);
}

// Output: every chunk the game prints, queued when the reader is slow.
let outputGone = false;
process.stdout.on('error', (/** @type {NodeJS.ErrnoException} */ e) => {
  if (outputGone) return;
  outputGone = true;
  // Nobody reads any more: the native game dies by SIGPIPE at that write.
  if (e.code === 'EPIPE') dieBy('SIGPIPE');
  process.stderr.write(`play-node: cannot write the output: ${e.message}\n`);
  process.exit(1);
});
/** @param {Uint8Array} bytes */
function write(bytes) {
  // A copy: the game's memory under the view changes with its next write.
  if (!outputGone) process.stdout.write(Buffer.from(bytes));
}

// A termination signal: the colour reset where it can still be written, then
// the end, within a second whatever the reader does. With nothing queued the
// reset is written at once, and a full pipe refuses it instead of waiting;
// behind queued output it goes out only if the reader takes all of it in time.
let leaving = false;
/** @param {'SIGHUP' | 'SIGINT' | 'SIGTERM'} signal */
function leave(signal) {
  if (leaving) return;
  leaving = true;
  const end = () => (signal === 'SIGINT' ? process.exit(130) : dieBy(signal));
  if (outputGone) return end();
  if (process.stdout.writableLength === 0) {
    try {
      writeSync(1, RESET);
    } catch {
      // a full pipe or a reader gone: nobody to show it to now
    }
    return end();
  }
  process.stdout.write(RESET, () => end());
  setTimeout(end, 500);
}
for (const signal of /** @type {const} */ (['SIGINT', 'SIGTERM', 'SIGHUP'])) process.on(signal, () => leave(signal));

try {
  await playRun({ dice, seed: randomInt(2 ** 32), read, write });
} catch (e) {
  process.stderr.write(`play-node: ${e.message}\n`);
  process.exit(1);
}
process.stdin.destroy();
