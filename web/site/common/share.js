// @ts-check
// A finished run as a link: everything a fresh run needs to play it again to
// its last screen (the seed, the dice hook's values, the typed entries), so
// that whoever opens the link sees the score printed by the game itself.
//
//   #replay=<base64url of the deflated JSON [1, build, seed, dice, typed]>
//
// The fragment never reaches a server. The compression is given by the
// caller (platform/deflate.js, over the browser's CompressionStream), so this
// module runs anywhere. A link that cannot be played is refused with one line
// for the player (ShareError); nothing is ever stored on the way.

import { DIE_MAX } from './dice.js';

/** The fragment's key: `#replay=...`. */
export const KEY = 'replay';
const VERSION = 1;

/**
 * A link past these is refused: a winning run makes well under 2,000
 * characters and types about 150 lines, and the longest run any player types
 * is far below them (entries: the most entries, and the most lines in all).
 */
export const LIMITS = Object.freeze({ chars: 16384, bytes: 256 * 1024, entries: 10000, dice: 10000 });

/**
 * @typedef {{build: string, seed: number, dice: number[], typed: string[]}} SharedRun
 * @typedef {{
 *   deflate: (bytes: Uint8Array) => Promise<Uint8Array>,
 *   inflate: (bytes: Uint8Array, max: number) => Promise<Uint8Array>,
 * }} Codec
 *   inflate rejects once the output passes max bytes.
 */

/** A link that cannot be played; the message is one line for the player. */
export class ShareError extends Error {
  /** @param {string} why */
  constructor(why) {
    super(why);
    this.name = 'ShareError';
  }
}

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

/** @param {Uint8Array} bytes */
export function toBase64url(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    const chars = Math.min(4, bytes.length - i + 1);
    for (let k = 0; k < chars; k++) s += ALPHABET[(n >> (18 - 6 * k)) & 63];
  }
  return s;
}

/** @param {string} text @returns {Uint8Array | null} null when it is not base64url */
export function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  const out = new Uint8Array(Math.floor((text.length * 3) / 4));
  let bits = 0;
  let acc = 0;
  let j = 0;
  for (const c of text) {
    acc = (acc << 6) | ALPHABET.indexOf(c);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[j++] = (acc >> bits) & 255;
    }
  }
  return out;
}

/**
 * The link's fragment (without '#') for a run.
 * @param {SharedRun} run
 * @param {Codec} codec
 */
export async function encodeRun(run, codec) {
  const json = JSON.stringify([VERSION, run.build, run.seed >>> 0, run.dice, run.typed]);
  const code = `${KEY}=${toBase64url(await codec.deflate(new TextEncoder().encode(json)))}`;
  // A link is bounded tighter than a save: one that its own page would refuse is never made.
  try {
    await decodeRun(code, codec);
  } catch (e) {
    if (e instanceof ShareError) throw new ShareError(TOO_LONG);
    throw e;
  }
  return code;
}

/** Why a run has no link. */
export const TOO_LONG = 'This run is too long to share as a link: Saves > Download save keeps it.';

/**
 * Whether a fragment is meant as a shared run at all (anything else in the
 * fragment is the page's business, not a link to refuse).
 * @param {string} hash location.hash, with or without its '#'
 */
export function isShareLink(hash) {
  return hash.replace(/^#/, '').startsWith(`${KEY}=`);
}

/**
 * The run a fragment carries.
 * @param {string} hash location.hash, with or without its '#'
 * @param {Codec} codec
 * @returns {Promise<SharedRun>}
 * @throws {ShareError}
 */
export async function decodeRun(hash, codec) {
  const fragment = hash.replace(/^#/, '');
  if (!isShareLink(fragment)) throw new ShareError('This link carries no run of this game.');
  const code = fragment.slice(KEY.length + 1);
  if (code.length > LIMITS.chars) throw new ShareError('This link is too long to be a run of this game.');
  const packed = fromBase64url(code);
  if (!packed || packed.length === 0) throw new ShareError('This link is damaged: it was cut short or changed.');
  let text;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(await codec.inflate(packed, LIMITS.bytes));
  } catch (e) {
    if (e instanceof ShareError) throw e;
    if (e instanceof RangeError) throw new ShareError('This link holds more than any run of this game types.');
    throw new ShareError('This link is damaged: it was cut short or changed.');
  }
  let v;
  try {
    v = JSON.parse(text);
  } catch {
    throw new ShareError('This link is damaged: it was cut short or changed.');
  }
  return check(v);
}

const isDie = (/** @type {unknown} */ d) =>
  Number.isInteger(d) && /** @type {number} */ (d) >= 0 && /** @type {number} */ (d) <= DIE_MAX;

/** @param {unknown} v @returns {SharedRun} */
function check(v) {
  if (!Array.isArray(v) || v[0] !== VERSION || v.length !== 5)
    throw new ShareError('This link was made by another program, or a version of the page that this one cannot read.');
  const [, build, seed, dice, typed] = v;
  if (typeof build !== 'string' || build.length > 64)
    throw new ShareError('This link names no valid build of the game.');
  if (!Number.isInteger(seed) || seed < 0 || seed > 0xffffffff) throw new ShareError('This link has no valid seed.');
  if (!Array.isArray(dice) || dice.length > LIMITS.dice) throw new ShareError('This link has no valid dice.');
  if (!dice.every(isDie)) throw new ShareError(`This link has dice outside 0 to ${DIE_MAX}.`);
  if (!Array.isArray(typed) || !typed.every((t) => typeof t === 'string'))
    throw new ShareError('This link has no valid typed entries.');
  // Lines, not entries: a paste of many lines reaches the game as one entry.
  const lines = typed.reduce((n, t) => n + (t.match(/\n/g)?.length ?? 0), 0);
  if (typed.length > LIMITS.entries || lines > LIMITS.entries)
    throw new ShareError('This link holds more than any run of this game types.');
  const end = typed.indexOf('');
  if (end !== -1 && end !== typed.length - 1) throw new ShareError('This link has entries after the end of input.');
  return { build, seed, dice: [...dice], typed: [...typed] };
}
