// common/save.js: the save's text both ways, what a malformed, foreign, too
// large or out-of-range save is told, how a build judges a save, and the
// digest of the screen that a replay is held against.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { describe, it } from 'node:test';
import {
  CHANGED,
  check,
  digestOf,
  fileName,
  judge,
  LIMITS,
  makeSave,
  parse,
  SaveError,
  sameScreen,
  serialise,
  tooLong,
} from '../../site/common/save.js';

const screen = 'Hello \x1b[33mZo\xc3\xab\x1b[0m\n> ';
const sha = (/** @type {string} */ s) => createHash('sha256').update(Buffer.from(s, 'latin1')).digest('hex');
const save = makeSave({
  build: 'abc123',
  seed: 4000000000,
  dice: [3, 0, 2147483647],
  typed: ['Zoë\n', 'ab', '\n', ''],
  printed: screen.length,
  digest: sha(screen),
});
const text = serialise(save);
/** The save's text with fields replaced (undefined: left out). */
const edited = (/** @type {Record<string, unknown>} */ fields) => JSON.stringify({ ...JSON.parse(text), ...fields });

describe('the save text', () => {
  it('reads back what it wrote, the typed bytes exactly', () => {
    assert.deepEqual(parse(text), save);
    assert.deepEqual(Object.keys(JSON.parse(text)), [
      'game',
      'format',
      'build',
      'seed',
      'dice',
      'typed',
      'printed',
      'digest',
    ]);
    assert.equal(JSON.parse(text).format, 2);
    assert.equal(fileName(save), 'kovquest-4000000000.kovsave.json');
  });

  it('reads a format 1 save, which has no digest', () => {
    const v1 = { game: 'kovquest', format: 1, build: 'old', seed: 5, dice: [], typed: ['a\n'] };
    assert.deepEqual(parse(JSON.stringify(v1)), v1);
  });

  /** @type {[string, string, RegExp][]} */
  const bad = [
    ['not JSON', '{"game":', /not JSON/],
    ['another program', '{"game":"other","format":2}', /not a save of this game/],
    ['null', 'null', /not a save of this game/],
    ['an array', '["kovquest"]', /not a save of this game/],
    ['a later format', edited({ format: 3 }), /format 3/],
    ['no build', edited({ build: '' }), /no build/],
    ['a negative seed', edited({ seed: -1 }), /seed/],
    ['a seed past 32 bits', edited({ seed: 2 ** 32 }), /seed/],
    ['a fractional seed', edited({ seed: 1.5 }), /seed/],
    ['a negative die', edited({ dice: [3, -1] }), /dice.*0 to 2147483647/],
    ['a die past the generator', edited({ dice: [2147483648] }), /dice/],
    ['a die as text', edited({ dice: ['3'] }), /dice/],
    ['a fractional die', edited({ dice: [0.5] }), /dice/],
    ['dice that are not a list', edited({ dice: 3 }), /dice/],
    ['a typed entry that is not text', edited({ typed: ['a\n', 7] }), /typed entries/],
    ['no entries at all', edited({ typed: [] }), /no typed entries/],
    ['entries after the end of input', edited({ typed: ['a\n', '', 'b\n'] }), /after the end of input/],
    ['too many entries', edited({ typed: Array(LIMITS.entries + 1).fill('\n') }), /10001 entries/],
    ['no count of bytes printed', edited({ printed: undefined }), /how much was printed/],
    ['a negative count', edited({ printed: -1 }), /how much was printed/],
    ['a short digest', edited({ digest: 'abc' }), /digest/],
    ['a digest in capitals', edited({ digest: sha(screen).toUpperCase() }), /digest/],
    ['a format 2 save with no digest', edited({ digest: undefined }), /digest/],
  ];
  for (const [what, t, why] of bad) {
    it(`refuses ${what} with one line`, () => {
      assert.throws(
        () => parse(t),
        (e) => e instanceof SaveError && why.test(e.message) && !e.message.includes('\n'),
      );
    });
  }

  it('refuses a text over the size limit before reading it', () => {
    // Not even JSON: the size alone refuses it, so a huge file costs no parse.
    assert.throws(() => parse('x'.repeat(LIMITS.bytes + 1)), /too large/);
  });

  it('checks a value already decoded as strictly as a text', () => {
    assert.throws(() => check({ ...save, dice: [-1] }), /dice/);
    assert.deepEqual(check(JSON.parse(text)), save);
  });

  it('copies what it is given, so a run that goes on does not change a save made earlier', () => {
    const typed = ['a\n'];
    const s = makeSave({ build: 'b', seed: 1, typed, printed: 0, digest: sha('') });
    typed.push('b\n');
    assert.deepEqual(s.typed, ['a\n']);
  });

  it('says when a run has grown past what a save may hold', () => {
    assert.equal(tooLong(save), null);
    const many = makeSave({ ...save, typed: Array(LIMITS.entries + 1).fill('\n') });
    assert.match(tooLong(many) ?? '', /too long to save/);
    const wide = makeSave({ ...save, typed: ['x'.repeat(LIMITS.bytes) + '\n'] });
    assert.match(tooLong(wide) ?? '', /too long to save/);
    // What tooLong lets through, parse takes back.
    const edge = makeSave({ ...save, typed: Array(LIMITS.entries).fill('\n') });
    assert.equal(tooLong(edge), null);
    assert.deepEqual(parse(serialise(edge)), edge);
  });
});

describe('judging a save', () => {
  it('replays a format 2 save on any build; trusts format 1 only on its own', () => {
    assert.deepEqual(judge(save, 'abc123'), { how: 'replay' });
    assert.deepEqual(judge(save, 'another'), { how: 'replay' });
    const v1 = parse(JSON.stringify({ game: 'kovquest', format: 1, build: 'old', seed: 5, dice: [], typed: [] }));
    assert.deepEqual(judge(v1, 'old'), { how: 'trust' });
    const r = judge(v1, 'new');
    assert.ok('refused' in r && /older version/.test(r.refused) && !r.refused.includes('\n'));
  });

  it('digests the output as bytes, one character per byte', async () => {
    assert.equal(await digestOf('abc'), 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
    assert.equal(await digestOf(screen), sha(screen));
    assert.notEqual(await digestOf('\xff'), await digestOf('\xfe'));
  });

  it('continues only a replay that printed the same bytes', async () => {
    assert.equal(await sameScreen(save, screen), null);
    /** @type {[string, string][]} */
    const differs = [
      ['one byte changed', screen.replace('Zo', 'Za')],
      ['a byte more', screen + ' '],
      ['a byte fewer', screen.slice(0, -1)],
      ['nothing', ''],
    ];
    for (const [what, out] of differs) assert.equal(await sameScreen(save, out), CHANGED, what);
  });
});
