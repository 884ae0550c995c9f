// The Node runner against the native game: the same typed bytes and the same
// dice give the same bytes, for every session file.
//   node web/test/node-runner.test.mjs
// Needs the web build (KOV_WEB_SITE, default build-web/site) and the native
// build (KOV_NATIVE_BUILD, default build) with kovquest and kov_session_extract.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import path from 'node:path';
import { describe, it } from 'node:test';
import { game, interrupted, repoRoot, runNative, sessions } from './support.mjs';

const runner = path.join(repoRoot, 'web', 'play-node.mjs');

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
    const out = [];
    child.stdout.on('data', (d) => out.push(d));
    for (let i = 0; i < win.input.length; i += 7) {
      child.stdin.write(win.input.subarray(i, i + 7));
      await new Promise((r) => setTimeout(r, 2));
    }
    child.stdin.end();
    const code = await new Promise((r) => child.on('close', r));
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

  const bad = [['--dice', '1,x'], ['--dice', '1.5'], ['--dice'], ['--dice', '99999999999'], ['--seed', '3']];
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
