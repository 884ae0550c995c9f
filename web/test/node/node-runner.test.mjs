// @ts-check
// The Node runner against the native game: the same typed bytes and the same
// dice give the same bytes, for every session file; the same dice rule; the
// same ends when signalled or when nobody takes the output.
//   node web/test/node/node-runner.test.mjs
// Needs the web build (KOV_WEB_SITE, default build-web/site) and the native
// build (KOV_NATIVE_BUILD, default build) with kovquest and kov_session_extract.
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { closeSync, constants, existsSync, openSync, readdirSync, readFileSync, readSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { diceCases } from '../support/dice-cases.mjs';
import { quietFor, waitFor } from '../support/wait.mjs';
import {
  diceFile,
  game,
  interrupted,
  kovquest,
  repoRoot,
  runNative,
  scriptedRand,
  sessions,
  tmp,
} from '../support/native.mjs';

const runner = path.join(repoRoot, 'web', 'play-node.mjs');

/**
 * A counter of a process's input and output (/proc/PID/io): rchar, the bytes
 * it has read, or wchar, the bytes it has written; null once it is gone.
 * @param {number | undefined} pid @param {'rchar' | 'wchar'} counter
 */
function io(pid, counter) {
  try {
    const m = new RegExp(`^${counter}: (\\d+)$`, 'm').exec(readFileSync(`/proc/${pid}/io`, 'latin1'));
    return m ? Number(m[1]) : null;
  } catch {
    return null;
  }
}

function runWeb(input, args) {
  const r = spawnSync(process.execPath, [runner, ...args], { input, maxBuffer: 1 << 28, timeout: 60000 });
  if (r.error) throw r.error;
  return r;
}

function sameAsNative(input, dice) {
  const web = runWeb(input, ['--dice', dice.join(',')]);
  assert.equal(web.status, 0, web.stderr.toString());
  const native = runNative(input, dice);
  assert.ok(native.length > 0);
  // Compare as text first for a readable diff, then byte for byte.
  assert.equal(web.stdout.toString('latin1'), native.toString('latin1'));
  assert.ok(web.stdout.equals(native));
}

describe('session files', () => {
  const all = sessions();
  it('there are some', () => assert.ok(all.length > 0, 'no session file under tests/sessions/'));
  for (const s of all) {
    it(`${s.name} plays the same through the Node runner`, () => sameAsNative(s.input, s.dice));
  }
});

describe('inputs and dice', () => {
  const win = game('win');
  const cases = [
    // Dice shorter than the game repeat in a cycle in both builds.
    { name: 'a short dice cycle', input: win.input, dice: [7, 2, 11] },
    { name: 'a single die', input: win.input, dice: [0] },
    { name: 'large dice values', input: win.input, dice: [2147483647, 1234567890, 99] },
    // The end of input at the first question, and in the middle of a line.
    { name: 'no input at all', input: Buffer.alloc(0), dice: [1] },
    { name: 'a name without a line break', input: Buffer.from('Zo\xc3\xab', 'latin1'), dice: [1] },
    { name: 'a cut game', input: win.input.subarray(0, 60), dice: win.dice },
    // Bytes a terminal could send: a 19-byte cut inside a character, NUL, CR.
    {
      name: 'odd bytes',
      input: Buffer.from(
        '\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9x\n\0\r\n\n',
        'latin1',
      ),
      dice: [5],
    },
  ];
  for (const c of cases) it(c.name, () => sameAsNative(c.input, c.dice));

  it('input arriving in small pieces gives the same bytes', async () => {
    const child = spawn(process.execPath, [runner, '--dice', win.dice.join(',')]);
    const closed = new Promise((r) => child.on('close', r));
    const out = [];
    child.stdout.on('data', (d) => out.push(d));
    // Once it asks, each piece is written when the runner has read the last.
    await waitFor(() => Buffer.concat(out).includes("What's your name?"), { what: 'the first question' });
    for (let i = 0; i < win.input.length; i += 7) {
      const piece = win.input.subarray(i, i + 7);
      const read = io(child.pid, 'rchar') ?? 0;
      child.stdin.write(piece);
      await waitFor(() => (io(child.pid, 'rchar') ?? Infinity) >= read + piece.length, { what: 'the piece read' });
    }
    child.stdin.end();
    const code = await closed;
    assert.equal(code, 0);
    assert.ok(Buffer.concat(out).equals(runNative(win.input, win.dice)));
  });

  it('Ctrl-C at a prompt ends as the terminal game does', async () => {
    const marker = 'Press Enter to Continue';
    const native = await interrupted('Bob\n', [1], marker);
    const web = await interrupted('Bob\n', [1], marker, process.execPath, [runner, '--dice', '1']);
    assert.equal(native.code, 130);
    assert.equal(web.code, 130);
    assert.ok(web.out.toString('latin1').endsWith('Press Enter to Continue...\x1b[0m\n\x1b[0m\n'));
    assert.equal(web.out.toString('latin1'), native.out.toString('latin1'));
  });

  const bad = [
    ['--dice', '1,x'],
    ['--dice', '1.5'],
    ['--dice'],
    ['--dice', '99999999999'],
    ['--seed', '3'],
    ['--dice=-1'],
  ];
  for (const args of bad) {
    it(`refuses ${args.join(' ')}`, () => {
      const r = runWeb('', args);
      assert.equal(r.status, 2);
      assert.match(r.stderr.toString(), /^play-node: .*\nusage: /);
      assert.equal(r.stdout.length, 0);
    });
  }

  it('without --dice a run is seeded and plays', () => {
    const r = runWeb('Bob\n', []);
    assert.equal(r.status, 0);
    assert.match(r.stdout.toString(), /KOV: QUEST FOR LIKES[\s\S]*What's your name\?/);
  });
});

// --dice against the table of dice lists every dice hook shares: a list is
// refused as the usage error, or played as the native game plays its values.
describe('--dice follows the shared dice rule', () => {
  const win = game('win');
  for (const c of diceCases()) {
    it(`line ${c.line}: ${JSON.stringify(c.list)}`, () => {
      const r = runWeb(win.input, ['--dice', c.list]);
      if (c.values === 'refused') {
        assert.equal(r.status, 2);
        assert.match(r.stderr.toString(), /^play-node: (not a )?dice value.*\nusage: [^\n]*\n$/);
        assert.equal(r.stdout.length, 0);
      } else if (c.values.length === 0) {
        // No value: no scripted dice, the run plays on real ones.
        assert.equal(r.status, 0, r.stderr.toString());
        assert.match(r.stdout.toString(), /^[\s\S]*KOV: QUEST FOR LIKES/);
      } else {
        assert.equal(r.status, 0, r.stderr.toString());
        assert.ok(r.stdout.equals(runNative(win.input, c.values)), 'not the native game with the same dice');
      }
    });
  }
});

// Output that nobody takes. The runner writes into a FIFO: a real pipe, made
// here so that the test decides who holds its reading end.
let fifos = 0;
function fifo() {
  const file = path.join(tmp, `fifo-${fifos++}`);
  execFileSync('mkfifo', [file]);
  return file;
}

// Reads what is in the pipe now, at most `most` bytes, without waiting.
function drain(fd, most = Infinity) {
  const parts = [];
  const buf = Buffer.alloc(1 << 16);
  for (let total = 0; total < most;) {
    let n;
    try {
      n = readSync(fd, buf, 0, Math.min(buf.length, most - total), null);
    } catch (e) {
      if (e.code === 'EAGAIN') break;
      throw e;
    }
    if (n === 0) break;
    parts.push(Buffer.from(buf.subarray(0, n)));
    total += n;
  }
  return Buffer.concat(parts);
}

/**
 * Until `read()` gives one value for `ms` on end, within `timeout`: whether
 * it did (a process that stopped writing, or stopped running).
 * @param {() => unknown} read
 */
async function standsStill(read, ms, timeout = 30000) {
  return waitFor(
    async () => {
      const then = read();
      return (await quietFor(ms, () => read() !== then, { every: 50 })) === undefined;
    },
    { what: `a value that stands still for ${ms} ms`, timeout },
  ).catch(() => false);
}

/** Takes from the pipe until it has `n` bytes or the time runs out; what it took. */
async function take(fd, n) {
  let got = Buffer.alloc(0);
  await waitFor(() => (got = Buffer.concat([got, drain(fd, n - got.length)])).length >= n, {
    what: `${n} bytes of output`,
  }).catch(() => {});
  return got;
}

// Runs `cmd` with its output into `stdoutFd` and the typed bytes as input;
// resolves to how it ended.
function start(cmd, args, stdoutFd, input, env = process.env) {
  const child = spawn(cmd, args, { stdio: ['pipe', stdoutFd, 'pipe'], env });
  const err = [];
  child.stderr.on('data', (d) => err.push(d));
  child.stdin.on('error', () => {});
  child.stdin.end(input);
  const ended = new Promise((resolve) => {
    child.on('exit', (code, signal) => resolve({ code, signal, at: performance.now() }));
  });
  return { child, ended, stderr: () => Buffer.concat(err).toString() };
}

// cmd with args, run without a core file (SIGQUIT's default action would
// leave one where the limit allows it).
/** @returns {[string, string[]]} */
const noCore = (cmd, args) => ['sh', ['-c', 'ulimit -c 0; exec "$0" "$@"', cmd, ...args]];

const nativeEnv = (dice) => ({ ...process.env, LD_PRELOAD: scriptedRand(), KOV_DICE: diceFile(dice) });

describe('the Node runner ends as the terminal game does', () => {
  const win = game('win');
  const native = runNative(win.input, win.dice);
  const RESET = Buffer.from('\x1b[0m\n');

  // A reader that stopped reading: the whole game is typed at once, the first
  // bytes are taken, then nobody reads while far more than a pipe holds is
  // still to come. A signal must end the runner within a second all the same,
  // by the signal as the native game ends, and what reached the pipe is the
  // game's output cut short (the reset only after it, if at all).
  /** @type {{signal: NodeJS.Signals, code: number | null, by: NodeJS.Signals | null}[]} */
  const signals = [
    { signal: 'SIGINT', code: 130, by: null },
    { signal: 'SIGTERM', code: null, by: 'SIGTERM' },
    { signal: 'SIGHUP', code: null, by: 'SIGHUP' },
    { signal: 'SIGQUIT', code: null, by: 'SIGQUIT' },
  ];
  for (const s of signals) {
    it(`${s.signal} with a stalled reader`, async () => {
      const file = fifo();
      const reader = openSync(file, constants.O_RDONLY | constants.O_NONBLOCK);
      const writer = openSync(file, constants.O_WRONLY);
      const run = start(...noCore(process.execPath, [runner, '--dice', win.dice.join(',')]), writer, win.input);
      closeSync(writer);
      let got = await take(reader, 1000);
      assert.ok(got.length >= 1000, 'the runner printed nothing');
      // It plays on until the pipe is full, and writes no more.
      assert.ok(await standsStill(() => io(run.child.pid, 'wchar'), 300), 'the runner never stopped writing');
      const sent = performance.now();
      run.child.kill(s.signal);
      const timer = setTimeout(() => run.child.kill('SIGKILL'), 5000);
      const end = await run.ended;
      clearTimeout(timer);
      got = Buffer.concat([got, drain(reader)]);
      closeSync(reader);
      assert.ok(end.at - sent < 1000, `${s.signal} took ${Math.round(end.at - sent)} ms`);
      assert.deepEqual({ code: end.code, signal: end.signal }, { code: s.code, signal: s.by });
      assert.equal(run.stderr(), '');
      const output = got.subarray(0, got.length - (got.subarray(-RESET.length).equals(RESET) ? RESET.length : 0));
      assert.ok(output.length < native.length, 'the reader was never stalled');
      assert.ok(native.subarray(0, output.length).equals(output), 'the pipe holds something else than the game');
    });
  }

  // A reader that keeps up: the colour reset ends the output, then the signal
  // ends the run, byte for byte and status for status as the native game.
  const marker = 'Press Enter to Continue';
  for (const s of signals) {
    it(`${s.signal} at a prompt, read`, async () => {
      const mine = await interrupted('Bob\n', [1], marker, ...noCore(kovquest, []), s.signal);
      const web = await interrupted(
        'Bob\n',
        [1],
        marker,
        ...noCore(process.execPath, [runner, '--dice', '1']),
        s.signal,
      );
      assert.deepEqual({ code: mine.code, signal: mine.signal }, { code: s.code, signal: s.by });
      assert.deepEqual({ code: web.code, signal: web.signal }, { code: s.code, signal: s.by });
      assert.ok(web.out.toString('latin1').endsWith('Press Enter to Continue...\x1b[0m\n\x1b[0m\n'));
      assert.equal(web.out.toString('latin1'), mine.out.toString('latin1'));
    });
  }

  // A reader gone, before the first byte or after some: the native game dies
  // by SIGPIPE at its next write, and so does the runner, quietly. Other
  // output that cannot be written (a full disk) ends it with one line on
  // stderr and status 1.
  const gone = [
    { name: 'a reader gone before the first byte', after: 0 },
    { name: 'a reader gone in the middle of the game', after: 1000 },
  ];
  for (const g of gone) {
    it(g.name, async () => {
      const ends = [];
      const players = [
        { cmd: kovquest, args: [], env: nativeEnv(win.dice) },
        { cmd: process.execPath, args: [runner, '--dice', win.dice.join(',')], env: process.env },
      ];
      for (const { cmd, args, env } of players) {
        const file = fifo();
        const reader = openSync(file, constants.O_RDONLY | constants.O_NONBLOCK);
        const writer = openSync(file, constants.O_WRONLY);
        if (g.after === 0) closeSync(reader);
        const run = start(cmd, args, writer, win.input, env);
        closeSync(writer);
        if (g.after > 0) {
          await take(reader, g.after);
          closeSync(reader);
        }
        const timer = setTimeout(() => run.child.kill('SIGKILL'), 10000);
        const end = await run.ended;
        clearTimeout(timer);
        ends.push({ code: end.code, signal: end.signal, stderr: run.stderr() });
      }
      assert.deepEqual(ends[0], { code: null, signal: 'SIGPIPE', stderr: '' }, 'the native game');
      assert.deepEqual(ends[1], ends[0], 'the runner');
    });
  }

  it('a full disk', async () => {
    const full = openSync('/dev/full', 'w');
    const run = start(process.execPath, [runner, '--dice', '1'], full, 'Bob\n');
    closeSync(full);
    const end = await run.ended;
    assert.deepEqual({ code: end.code, signal: end.signal }, { code: 1, signal: null });
    assert.match(run.stderr(), /^play-node: cannot write the output: .*ENOSPC.*\n$/);
  });
});

// A reader that stops reading for good while the typed lines keep coming:
// every "x" line makes the game print its question again, far more than a
// pipe holds. The native game then blocks in its write with a few MB; the
// runner must stop too, holding a bounded part of the output, and still give
// every byte once the reader takes them.
describe('the Node runner holds little for a stalled reader', () => {
  /** @param {number} pid */
  const cpuTicks = (pid) => {
    const fields = readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
    return Number(fields[11]) + Number(fields[12]);
  };
  /** @param {number} pid */
  const peakMB = (pid) => Number(/VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'latin1'))[1]) / 1024;

  it('a million typed lines and nobody reading', async () => {
    const input = Buffer.from('Bob\n' + 'x\n'.repeat(1e6));
    const native = runNative(input, [3]);
    assert.ok(native.length > 100e6, `only ${native.length} bytes of output`);
    const file = fifo();
    const reader = openSync(file, constants.O_RDONLY | constants.O_NONBLOCK);
    const writer = openSync(file, constants.O_WRONLY);
    const run = start(process.execPath, [runner, '--dice', '3'], writer, input);
    closeSync(writer);
    const timer = setTimeout(() => run.child.kill('SIGKILL'), 120000);
    // Blocked, not racing: within 30 s its CPU time stands still for a second.
    const pid = run.child.pid;
    const still = await standsStill(() => cpuTicks(pid), 1000);
    const peak = peakMB(pid);
    const stalled = { still, running: run.child.exitCode === null };
    // Then the reader takes everything: the output is whole.
    let exited = false;
    run.ended.then(() => (exited = true));
    const got = [];
    await waitFor(
      () => {
        const part = drain(reader);
        if (part.length > 0) got.push(part);
        return part.length === 0 && exited;
      },
      { what: 'the whole output', timeout: 100000, every: 5 },
    );
    const end = await run.ended;
    clearTimeout(timer);
    closeSync(reader);
    assert.deepEqual(stalled, { still: true, running: true }, 'the runner did not wait for the reader');
    assert.ok(peak < 120, `the runner held ${Math.round(peak)} MB`);
    assert.deepEqual({ code: end.code, signal: end.signal }, { code: 0, signal: null });
    const out = Buffer.concat(got);
    assert.equal(out.length, native.length);
    assert.ok(out.equals(native), 'the output differs from the native game');
  });
});

// In a real terminal (tmux, skipped without it): the keys that end or stop the
// game leave the shell's own lines in its own colour, and a game brought back
// to the foreground puts its colour back, as the terminal game does, whether
// the shell started it or a launcher (sh -c) in between.
const haveTmux = spawnSync('sh', ['-c', 'command -v tmux && command -v bash']).status === 0;
let servers = 0;
class Tmux {
  // A server of its own each time, sized for the game's screens; the pane
  // stays when its command ends, and everything written to it is kept.
  constructor(command) {
    this.socket = `kovnode${process.pid}-${servers++}`;
    this.log = path.join(tmp, `${this.socket}.out`);
    this.tmux('new-session', '-d', '-s', 'game', '-x', '100', '-y', '60', command);
    this.tmux('set-option', '-t', 'game', 'remain-on-exit', 'on');
    this.tmux('pipe-pane', '-t', 'game', `cat >> '${this.log}'`);
  }
  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, ...args], { env: { ...process.env, TERM: 'xterm' } }).toString();
  }
  screen(colours = false) {
    return this.tmux('capture-pane', '-p', ...(colours ? ['-e'] : []), '-t', 'game');
  }
  // The bytes written to the pane since the pipe to the log began.
  output() {
    return existsSync(this.log) ? readFileSync(this.log, 'latin1') : '';
  }
  type(...keys) {
    this.tmux('send-keys', '-t', 'game', ...keys);
  }
  // Until the screen shows `text` (after the last `after` on it, if given).
  async waitFor(text, after = '') {
    const shown = () => {
      const screen = this.screen();
      const at = after ? screen.lastIndexOf(after) : 0;
      return at >= 0 && screen.slice(at + after.length).includes(text);
    };
    await waitFor(shown, { what: JSON.stringify(text), timeout: 5000 }).catch(() =>
      assert.fail(`no ${JSON.stringify(text)} on the screen${after && ` after ${after}`}:\n${this.screen()}`),
    );
  }
  // The state of the Node runner in the pane ('S' running, 'T' stopped...), null before it runs.
  gameState() {
    const top = Number(this.tmux('display-message', '-p', '-t', 'game', '#{pane_pid}'));
    for (const pid of descendants(top)) {
      const argv = readFileSync(`/proc/${pid}/cmdline`, 'latin1').split('\0');
      if (argv.includes(runner) && /node(js)?$/.test(argv[0])) return statOf(pid)[0];
    }
    return null;
  }
  close() {
    spawnSync('tmux', ['-L', this.socket, 'kill-server']);
  }
}

// The fields of /proc/PID/stat after the command's name: state, ppid, ...
/** @param {number} pid */
function statOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
  } catch {
    return [];
  }
}

/** Every process below `top`. @param {number} top */
function descendants(top) {
  const below = [];
  const all = readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parents = new Map(all.map((d) => [Number(d), Number(statOf(Number(d))[1])]));
  for (let more = [top]; more.length > 0;) {
    const kids = [...parents].filter(([, parent]) => more.includes(parent)).map(([pid]) => pid);
    below.push(...kids);
    more = kids;
  }
  return below;
}

// The last colour code before `text` on a screen captured with its colours.
function lastColourBefore(screen, text) {
  const at = screen.lastIndexOf('\x1b', screen.indexOf(text));
  return at < 0 ? '' : screen.slice(at, screen.indexOf('m', at) + 1);
}

const RED = '\x1b[31m';
const play = `node ${runner} --dice 3`;
// From the name to the first fight, whose question is red.
const toTheFight = ['Bob', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'n', 'Enter', 'Enter', 'n', 'Enter', 'Enter'];

describe('the Node runner in a terminal', { skip: !haveTmux && 'tmux or bash is not installed' }, () => {
  const keys = [
    { key: 'C-c', status: 130 },
    { key: 'C-\\', status: 131 }, // SIGQUIT
  ];
  for (const k of keys) {
    it(`${k.key} resets the colour and ends it with status ${k.status}`, async () => {
      const t = new Tmux(`ulimit -c 0; ${play}; echo GAME-EXIT=$?`);
      try {
        await t.waitFor("What's your name?");
        t.type(...toTheFight, 'k', 'Enter');
        await t.waitFor('PRESS ENTER TO ATTACK!');
        assert.equal(lastColourBefore(t.screen(true), 'PRESS ENTER TO ATTACK!'), '\x1b[33m');
        t.type(k.key);
        await t.waitFor(`GAME-EXIT=${k.status}`);
        assert.notEqual(lastColourBefore(t.screen(true), 'GAME-EXIT='), RED);
      } finally {
        t.close();
      }
    });
  }

  // Ctrl-Z in an interactive shell (which tells at once of a job that stops):
  // the shell's lines are not red while it is stopped; continued in the
  // foreground, at once or after a spell in the background (where it stops
  // again as it waits for keys, and the shell says so), it is red again and
  // what is typed shows red.
  const launches = [
    { name: '', command: play },
    { name: ' through sh -c', command: `sh -c '${play}'` },
  ];
  for (const launch of launches) {
    for (const resume of [['fg'], ['bg', 'fg']]) {
      it(`Ctrl-Z${launch.name}, then ${resume.join(' then ')}`, async () => {
        const t = new Tmux("env HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile -o notify -i");
        try {
          await t.waitFor('$');
          t.type(launch.command, 'Enter');
          await t.waitFor("What's your name?");
          t.type(...toTheFight, 'k', 'Enter');
          await t.waitFor('PRESS ENTER TO ATTACK!');
          t.type('C-z');
          await t.waitFor('Stopped');
          t.type('echo AFTER-STOP', 'Enter');
          await t.waitFor('\nAFTER-STOP');
          let screen = t.screen(true);
          assert.notEqual(lastColourBefore(screen, 'Stopped'), RED, screen);
          assert.notEqual(lastColourBefore(screen, '\nAFTER-STOP'), RED, screen);
          for (const command of resume) {
            const from = t.output().length;
            t.type(command, 'Enter');
            if (command === 'bg') await t.waitFor('Stopped', '$ bg');
            else await waitFor(() => t.output().slice(from).includes(RED), { what: 'the colour back after fg' });
          }
          t.type('xyz');
          await t.waitFor('xyz');
          screen = t.screen(true);
          assert.equal(lastColourBefore(screen, 'xyz'), RED, screen);
          assert.equal(t.gameState(), 'S', 'the game runs on');
          // Still the game: it takes the attack and plays on.
          t.type('Enter');
          await t.waitFor("GRULL's LIFE: ");
        } finally {
          t.close();
        }
      });
    }
  }
});
