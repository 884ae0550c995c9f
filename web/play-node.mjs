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
// status 130, SIGTERM, SIGHUP and Ctrl-\ (SIGQUIT) with the colour reset and
// then by the signal itself, each within a second even when nobody reads the
// output; a reader gone (EPIPE) by SIGPIPE; any other failure to write with
// one line on stderr and status 1. Ctrl-Z (SIGTSTP) stops it with the colour
// reset, and continued in the foreground it puts the colour back; started by a
// launcher that shares its process group (sh -c '...'), it takes the
// terminal's suspend key while it plays (stty), so that the colour is off
// before the launcher stops and its shell writes a line.
//
// Like the terminal game, whose write blocks on a full pipe, it holds only a
// little of what it has not delivered: past OUTPUT_HELD bytes queued for a
// slow reader the game waits at its next read, and past INPUT_HELD typed bytes
// not yet taken by the game standard input is no longer read.
import { spawnSync } from 'node:child_process';
import { randomInt } from 'node:crypto';
import { readFileSync, writeSync } from 'node:fs';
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

const OUTPUT_HELD = 1 << 20;
const INPUT_HELD = 1 << 16;

// Standard input as a queue of chunks; a read takes from the front.
/** @type {Buffer[]} */
const chunks = [];
let queued = 0; // bytes in chunks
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
  const chunk = typeof c === 'string' ? Buffer.from(c) : c;
  if (suspendKey >= 0 && chunk.length > 0 && chunk[chunk.length - 1] === suspendKey) {
    // The line the key ended goes, as the terminal drops the line at a signal key.
    suspendByKey();
    return;
  }
  chunks.push(chunk);
  queued += chunk.length;
  if (queued > INPUT_HELD) process.stdin.pause();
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
  // The game waits here, where the terminal game would be blocked in its
  // write, until a slow reader has taken what it has not yet.
  while (process.stdout.writableLength > OUTPUT_HELD && !outputGone)
    await new Promise((r) => process.stdout.once('drain', r));
  while (chunks.length === 0 && !ended) await new Promise((r) => (waiting = () => r(undefined)));
  if (chunks.length === 0) return new Uint8Array(0);
  let c = chunks[0];
  if (c.length <= cap) {
    chunks.shift();
  } else {
    chunks[0] = c.subarray(cap);
    c = c.subarray(0, cap);
  }
  queued -= c.length;
  if (queued <= INPUT_HELD && process.stdin.isPaused()) process.stdin.resume();
  return c;
}

const RESET_LINE = '\x1b[0m\n';
const RESET = '\x1b[0m';
const signalNumbers = { SIGHUP: 1, SIGINT: 2, SIGQUIT: 3, SIGPIPE: 13, SIGTERM: 15 };

/**
 * Gives this signal its default action back. Node starts with SIGPIPE ignored
 * and catches the others here; a listener added and removed puts the default
 * action back (libuv resets it when the last one goes).
 * @param {NodeJS.Signals} signal
 */
function actByDefault(signal) {
  const nothing = () => {};
  process.removeAllListeners(signal);
  process.on(signal, nothing);
  process.removeListener(signal, nothing);
}

/**
 * Ends the process by this signal, as a parent of the native game sees it end.
 * @param {'SIGHUP' | 'SIGINT' | 'SIGPIPE' | 'SIGQUIT' | 'SIGTERM'} signal
 */
function dieBy(signal) {
  if (signal !== 'SIGHUP') giveBackSuspendKey(); // after a hangup there is no terminal
  actByDefault(signal);
  process.kill(process.pid, signal);
  // The signal is delivered to some thread of the process at once; this one
  // waits for it rather than running on. Should it not come, the shell's
  // status for it.
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1000);
  process.exit(128 + signalNumbers[signal]);
}

// The colour now on: the last colour code the game wrote (ESC [ digits and
// semicolons m), put back when the game continues after Ctrl-Z.
let colour = '';
/** @param {Uint8Array} bytes */
function rememberColour(bytes) {
  for (let at = bytes.lastIndexOf(0x1b); at >= 0; at = at === 0 ? -1 : bytes.lastIndexOf(0x1b, at - 1)) {
    if (bytes[at + 1] !== 0x5b) continue;
    let i = at + 2;
    while (i < bytes.length && ((bytes[i] >= 0x30 && bytes[i] <= 0x39) || bytes[i] === 0x3b)) i++;
    if (i < bytes.length && bytes[i] === 0x6d) {
      colour = Buffer.from(bytes.subarray(at, i + 1)).toString('latin1');
      return;
    }
  }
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
  if (outputGone) return;
  rememberColour(bytes);
  // A copy: the game's memory under the view changes with its next write.
  process.stdout.write(Buffer.from(bytes));
}

// This process's group and its terminal's foreground group (-1 without a
// terminal), as Linux's /proc tells them; null without /proc.
function groups() {
  try {
    const fields = readFileSync('/proc/self/stat', 'latin1').split(') ')[1].split(' ');
    return { own: Number(fields[2]), foreground: Number(fields[5]) };
  } catch {
    return null;
  }
}

// Whether this process is in the foreground of its terminal (without /proc it
// counts as being there).
function inTheForeground() {
  const g = groups();
  return g === null || g.foreground < 0 || g.foreground === g.own;
}

// A terminal whose foreground is another process group (the game continued
// in the background) is not written to: it would colour the shell's line, or
// stop the game again.
function ownsTheTerminal() {
  return !process.stdout.isTTY || inTheForeground();
}

// A few bytes that must not wait: written at once when nothing is queued (a
// full pipe refuses them rather than blocking), else behind the queued output,
// which keeps them in order.
/** @param {string} text */
function sendSoon(text) {
  if (outputGone || !ownsTheTerminal()) return;
  if (process.stdout.writableLength > 0) {
    process.stdout.write(text);
    return;
  }
  try {
    writeSync(1, text);
  } catch {
    // a full pipe or a reader gone: nobody to show it to now
  }
}

// A termination signal: the colour reset where it can still be written, then
// the end, within a second whatever the reader does. With nothing queued the
// reset is written at once, and a full pipe refuses it instead of waiting;
// behind queued output it goes out only if the reader takes all of it in time.
let leaving = false;
/** @param {'SIGHUP' | 'SIGINT' | 'SIGQUIT' | 'SIGTERM'} signal */
function leave(signal) {
  if (leaving) return;
  leaving = true;
  const end = () => (signal === 'SIGINT' ? process.exit(130) : dieBy(signal));
  if (outputGone) return end();
  if (process.stdout.writableLength === 0) {
    try {
      writeSync(1, RESET_LINE);
    } catch {
      // a full pipe or a reader gone: nobody to show it to now
    }
    return end();
  }
  process.stdout.write(RESET_LINE, () => end());
  setTimeout(end, 500);
}
for (const signal of /** @type {const} */ (['SIGINT', 'SIGTERM', 'SIGHUP', 'SIGQUIT']))
  process.on(signal, () => leave(signal));

// Ctrl-Z: the colour off, then stopped by SIGTSTP itself (the shell reports it
// as it does for the terminal game). Sent to ourselves with its default action
// back, it stops the process before kill returns.
let colourWasReset = false;
function stop() {
  if (leaving) return;
  sendSoon(RESET);
  colourWasReset = true;
  actByDefault('SIGTSTP');
  process.kill(process.pid, 'SIGTSTP');
  process.on('SIGTSTP', stop);
}
process.on('SIGTSTP', stop);

// Ctrl-Z with other processes in this one's group, as under a launcher (sh -c
// 'node web/play-node.mjs'): the terminal's SIGTSTP stops the launcher at
// once, and its shell takes the terminal back and writes its lines before this
// process can take the colour off. So while the game has the terminal, its
// suspend key ends a line instead (stty: susp off, eol that key). Read here,
// it takes the colour off, gives the key back and stops the whole group, as
// the terminal would have, the colour already off.
const launched = process.stdin.isTTY && process.stdout.isTTY && groups()?.own !== process.pid;
/** @type {string | null} the terminal's settings (stty -g) while the key is taken */
let settingsBefore = null;
let suspendKey = -1;

/** @param {string[]} args @returns {string | null} what stty printed, null when it failed */
function stty(...args) {
  const r = spawnSync('stty', args, { stdio: [0, 'pipe', 'ignore'], timeout: 1000 });
  return r.status === 0 ? r.stdout.toString().trim() : null;
}

// Linux's stty -g: the four modes, then the control characters in the order
// of <termios.h>, where VSUSP is 10 and VEOL 11, and 0 is none.
const VSUSP = 4 + 10;
const VEOL = 4 + 11;
function takeSuspendKey() {
  if (!launched || settingsBefore !== null || !inTheForeground()) return;
  const settings = stty('-g');
  if (settings === null || !/^[0-9a-f]+(:[0-9a-f]+){20,}$/.test(settings)) return;
  const fields = settings.split(':');
  const key = parseInt(fields[VSUSP], 16);
  if (key === 0 || parseInt(fields[VEOL], 16) !== 0) return; // no key, or its line end is taken
  fields[VEOL] = fields[VSUSP];
  fields[VSUSP] = '0';
  if (stty(fields.join(':')) === null) return;
  settingsBefore = settings;
  suspendKey = key;
}

// The terminal's own settings back, where it is still ours to set.
function giveBackSuspendKey() {
  if (settingsBefore === null) return;
  const settings = settingsBefore;
  settingsBefore = null;
  suspendKey = -1;
  if (inTheForeground()) stty(settings);
}

function suspendByKey() {
  if (leaving) return;
  sendSoon(RESET);
  colourWasReset = true;
  giveBackSuspendKey();
  actByDefault('SIGTSTP');
  process.kill(0, 'SIGTSTP'); // the whole group, this process with it
  process.on('SIGTSTP', stop);
}
process.on('exit', giveBackSuspendKey);

// Continued: in the foreground, the colour back on. In the background while the
// game waits for the terminal's keys, stopped again by SIGTTIN, as the
// terminal game is by its read there (Node would only read once keys come,
// racing the shell for them): like the terminal's, it goes to the whole
// process group, so that a launcher in it stops too and its shell sees the
// job stopped; the continue that brings it to the foreground puts the colour
// back.
process.on('SIGCONT', () => {
  if (process.stdin.isTTY && waiting && !inTheForeground()) {
    process.kill(0, 'SIGTTIN');
    return;
  }
  takeSuspendKey();
  if (!colourWasReset || !ownsTheTerminal()) return;
  colourWasReset = false;
  if (colour) sendSoon(colour);
});

takeSuspendKey();
try {
  await playRun({ dice, seed: randomInt(2 ** 32), read, write });
} catch (e) {
  process.stderr.write(`play-node: ${e.message}\n`);
  process.exit(1);
}
process.stdin.destroy();
