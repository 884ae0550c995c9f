#!/usr/bin/env node
// Plays the built WebAssembly game from standard input to standard output:
//   node web/play-node.mjs [--dice LIST] < input > output
// With --dice (integers separated by commas or spaces) every draw returns the
// next value, repeated in a cycle; the bytes written are then exactly those of
// build/kovquest with bench/scripted_rand.c preloaded and the same values.
// Without it the run is seeded from the system's cryptographic source.
// The site folder is build-web/site, or KOV_WEB_SITE.
import { randomInt } from 'node:crypto';
import { parseDice, playRun } from './kov-module.mjs';

function usage(message) {
  process.stderr.write(`play-node: ${message}\nusage: node web/play-node.mjs [--dice LIST] < input > output\n`);
  process.exit(2);
}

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
const chunks = [];
let ended = false;
let waiting = null;
function wake() {
  if (waiting) {
    const w = waiting;
    waiting = null;
    w();
  }
}
process.stdin.on('data', (c) => {
  chunks.push(c);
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

async function read(cap) {
  while (chunks.length === 0 && !ended) await new Promise((r) => (waiting = r));
  if (chunks.length === 0) return new Uint8Array(0);
  const c = chunks[0];
  if (c.length <= cap) {
    chunks.shift();
    return c;
  }
  chunks[0] = c.subarray(cap);
  return c.subarray(0, cap);
}

let outputBroken = false;
process.stdout.on('error', () => {
  outputBroken = true; // nobody is reading any more
});
function write(bytes) {
  if (!outputBroken) process.stdout.write(Buffer.from(bytes));
}

// Ctrl-C: as the terminal game, the colour reset, a line break, status 130.
process.on('SIGINT', () => {
  process.stdout.write('\x1b[0m\n', () => process.exit(130));
});

try {
  await playRun({ dice, seed: randomInt(2 ** 32), read, write });
} catch (e) {
  process.stderr.write(`play-node: ${e.message}\n`);
  process.exit(1);
}
process.stdin.destroy();
