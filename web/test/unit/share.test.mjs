// share.js: a finished run to a link and back, over the browser's own
// deflate-raw; every kind of link that must be refused is refused with one
// line, and the winning game fits the length a link may have.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import {
  decodeRun,
  encodeRun,
  fromBase64url,
  isShareLink,
  LIMITS,
  ShareError,
  toBase64url,
} from '../../site/common/share.js';
import { deflateRaw } from '../../site/platform/deflate.js';

const run = {
  build: 'd5f82de1bb263efb',
  seed: 4294967295,
  dice: [0, 2147483647, 3],
  typed: ['Zoë\n', 'ab', 'a\nb\n', ''],
};

/** The fragment of a payload of our own making, deflated as a link is. */
async function linkOf(/** @type {unknown} */ payload) {
  const bytes = new TextEncoder().encode(typeof payload === 'string' ? payload : JSON.stringify(payload));
  return `replay=${toBase64url(await deflateRaw.deflate(bytes))}`;
}

/** The lines of a session file as the entries a player typed. */
function sessionEntries(/** @type {string} */ name) {
  const text = readFileSync(new URL(`../../../tests/sessions/${name}`, import.meta.url), 'utf8');
  const lines = text.split('\n').filter((l) => !l.startsWith('#'));
  if (lines[lines.length - 1] === '') lines.pop();
  return lines.map((l) => `${l}\n`);
}

describe('base64url', () => {
  it('round-trips every length and every byte value', () => {
    const all = Uint8Array.from({ length: 256 }, (_, i) => i);
    for (let n = 0; n <= 7; n++) assert.deepEqual(fromBase64url(toBase64url(all.subarray(0, n))), all.subarray(0, n));
    assert.deepEqual(fromBase64url(toBase64url(all)), all);
    assert.equal(toBase64url(new Uint8Array([251, 255])), '-_8', 'the URL-safe alphabet, no padding');
  });

  it('refuses text that is not base64url', () => {
    for (const bad of ['ab+c', 'ab/c', 'abc=', 'a', 'abcde', 'ab c']) assert.equal(fromBase64url(bad), null, bad);
  });
});

describe('a shared run', () => {
  it('comes back from its link exactly: seed, dice, typed bytes', async () => {
    const link = await encodeRun(run, deflateRaw);
    assert.ok(isShareLink(`#${link}`));
    assert.match(link, /^replay=[A-Za-z0-9_-]+$/);
    assert.deepEqual(await decodeRun(`#${link}`, deflateRaw), run);
    assert.deepEqual(await decodeRun(link, deflateRaw), run, 'with or without the #');
  });

  it('makes a link under 2,000 characters for the winning game', async () => {
    const typed = sessionEntries('win.log');
    assert.ok(typed.length > 100, 'the winning game was read');
    const link = await encodeRun(
      { build: 'd5f82de1bb263efb', seed: 2121828217, dice: [0, 2, 0, 3], typed },
      deflateRaw,
    );
    const url = `https://example.github.io/kovquest/#${link}`;
    assert.ok(url.length <= 2000, `${url.length} characters`);
    assert.deepEqual((await decodeRun(link, deflateRaw)).typed, typed);
  });

  it('is never made when its own page would refuse it: too long, or more lines than a run types', async () => {
    // Distinct lines deflate poorly: past the characters a link may have.
    const long = Array.from({ length: 3000 }, (_, i) => `${(i * 7919) % 100003} ${i}\n`);
    const many = [`${'x\n'.repeat(LIMITS.entries + 1)}`];
    for (const typed of [long, many])
      await assert.rejects(
        encodeRun({ ...run, typed }, deflateRaw),
        (e) => e instanceof ShareError && /too long/.test(e.message),
      );
  });

  it('leaves other fragments alone', () => {
    for (const h of ['', '#', '#howto', '#replayx=1', '#r=abc']) assert.equal(isShareLink(h), false, h);
  });
});

describe('a link that cannot be played', () => {
  const cases = [
    ['not base64url', async () => 'replay=ab+/', /damaged/],
    ['empty', async () => 'replay=', /damaged/],
    ['cut short', async () => (await encodeRun(run, deflateRaw)).slice(0, 30), /damaged/],
    ['not deflate', async () => `replay=${toBase64url(new TextEncoder().encode('hello there'))}`, /damaged/],
    ['deflated text that is not JSON', async () => linkOf('[1, "b", 1'), /damaged/],
    [
      'not UTF-8',
      async () => `replay=${toBase64url(await deflateRaw.deflate(new Uint8Array([0x5b, 0xff, 0x5d])))}`,
      /damaged/,
    ],
    ['another program', async () => linkOf({ game: 'other', seed: 1 }), /another program/],
    ['a later version', async () => linkOf([2, 'b', 1, [], []]), /another program/],
    ['a seed past 32 bits', async () => linkOf([1, 'b', 4294967296, [], []]), /seed/],
    ['a negative seed', async () => linkOf([1, 'b', -1, [], []]), /seed/],
    ['a die past the game’s range', async () => linkOf([1, 'b', 1, [2147483648], []]), /dice outside 0 to 2147483647/],
    ['a negative die', async () => linkOf([1, 'b', 1, [-1], []]), /dice outside/],
    ['a die that is not whole', async () => linkOf([1, 'b', 1, [1.5], []]), /dice outside/],
    ['dice that are no list', async () => linkOf([1, 'b', 1, '3', []]), /no valid dice/],
    ['too many dice', async () => linkOf([1, 'b', 1, Array(LIMITS.dice + 1).fill(0), []]), /no valid dice/],
    ['a typed entry that is no text', async () => linkOf([1, 'b', 1, [], ['a\n', 7]]), /typed entries/],
    ['entries after the end of input', async () => linkOf([1, 'b', 1, [], ['', 'a\n']]), /after the end/],
    [
      'too many entries',
      async () => linkOf([1, 'b', 1, [], Array(LIMITS.entries + 1).fill('\n')]),
      /more than any run/,
    ],
    // A few hundred bytes that inflate past the limit: stopped on the way, never held whole.
    ['a bomb', async () => linkOf(`[1,"b",1,[],["${'a'.repeat(LIMITS.bytes)}"]]`), /more than any run/],
    ['too long to read', async () => `replay=${'A'.repeat(LIMITS.chars + 4)}`, /too long/],
    ['no run at all', async () => 'howto', /no run/],
  ];
  for (const [what, make, why] of /** @type {[string, () => Promise<string>, RegExp][]} */ (cases)) {
    it(`is refused: ${what}`, async () => {
      const link = await make();
      await assert.rejects(decodeRun(link, deflateRaw), (e) => {
        assert.ok(e instanceof ShareError, String(e));
        assert.match(e.message, why);
        assert.doesNotMatch(e.message, /\n/, 'one line');
        return true;
      });
    });
  }

  it('is refused with the codec’s own line where the browser cannot inflate', async () => {
    const old = {
      deflate: deflateRaw.deflate,
      inflate: async () => {
        throw new ShareError('This browser is too old to make or open a link of a run.');
      },
    };
    await assert.rejects(decodeRun(await encodeRun(run, deflateRaw), old), /too old/);
  });

  it('a bomb is small as a link', async () => {
    const link = await linkOf(`[1,"b",1,[],["${'a'.repeat(LIMITS.bytes)}"]]`);
    assert.ok(link.length < 2000, `${link.length}`);
  });
});
