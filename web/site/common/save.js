// @ts-check
// The save of a run: what a fresh run needs to come back to the same question
// with the same screen (seed, dice, the entries typed), and a digest of that
// screen, by which any build of the game judges whether it plays the same game.
//
//   makeSave({build, seed, dice, typed, printed, digest}) -> Save (format 2)
//   serialise(save) -> one line of JSON, the text of a save file too
//   parse(text) -> Save; throws a SaveError whose message is one line for the
//       player (not JSON, another program, too large, a bad field...)
//   check(value) -> Save: the same checks over a value already decoded
//   judge(save, build) -> {how: 'replay'} | {how: 'trust'} | {refused: string}:
//       'trust' a format 1 save of this very build; 'replay' a format 2 save,
//       continued once its replay printed the same bytes (sameScreen)
//   digestOf(output) -> Promise<string>: SHA-256 (hex) of the output, a string
//       of one character per byte
//   sameScreen({printed, digest}, output) -> Promise<string | null>: null when
//       a replay printed what the save recorded, else the line that refuses it
//   tooLong(save) -> null, or the line that says a run is past the limits
//   fileName(save)
//   LIMITS: the most entries and the most bytes (UTF-8) a save may have
//   utf8Length(text): the bytes a text takes in UTF-8
//
// A save's typed entries are what the game was given at its waits, in order:
// a line with its "\n", letters without one (Ctrl-D after letters), several
// lines that came at once, or "" (Ctrl-D on an empty line: the end of input,
// only ever last). printed and digest describe the output at the wait after
// the last entry: its length in bytes and its SHA-256.

import { DIE_MAX } from './dice.js';

/**
 * @typedef {{game: 'kovquest', format: 1, build: string, seed: number, dice: number[], typed: string[]}} SaveV1
 * @typedef {{game: 'kovquest', format: 2, build: string, seed: number, dice: number[], typed: string[],
 *   printed: number, digest: string}} SaveV2
 * @typedef {SaveV1 | SaveV2} Save
 */

export const GAME = 'kovquest';
export const FORMAT = 2;

/**
 * A winning run types about 150 entries; a run ten times as long as the
 * longest menu loops replays in a few seconds. Past these a save is refused,
 * and a run that grows past them is no longer saved.
 */
export const LIMITS = Object.freeze({ entries: 10000, bytes: 256 * 1024, dice: 10000 });

/** The bytes a text takes in UTF-8 (a stored item's and a file's size). @param {string} text */
export function utf8Length(text) {
  let n = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    const pair = c >= 0xd800 && c <= 0xdbff && i + 1 < text.length;
    if (pair) i++;
    n += c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
  }
  return n;
}

const TOO_LARGE = `the save is too large (over ${LIMITS.bytes / 1024} KB, the most this page takes)`;

/** A save that cannot be read or continued; the message is one line for the player. */
export class SaveError extends Error {
  /** @param {string} why */
  constructor(why) {
    super(why);
    this.name = 'SaveError';
  }
}

/**
 * @param {{build: string, seed: number, dice?: number[], typed: string[], printed: number, digest: string}} run
 * @returns {SaveV2}
 */
export function makeSave({ build, seed, dice = [], typed, printed, digest }) {
  return { game: GAME, format: FORMAT, build, seed: seed >>> 0, dice: [...dice], typed: [...typed], printed, digest };
}

/** @param {Save} save */
export function serialise(save) {
  return JSON.stringify(save);
}

/** @param {string} text @returns {Save} */
export function parse(text) {
  if (typeof text !== 'string') throw new SaveError('not a save of this game');
  if (utf8Length(text) > LIMITS.bytes) throw new SaveError(TOO_LARGE);
  let v;
  try {
    v = JSON.parse(text);
  } catch {
    throw new SaveError('not a save of this game: it is not JSON');
  }
  return check(v);
}

const isDie = (/** @type {unknown} */ v) =>
  Number.isInteger(v) && /** @type {number} */ (v) >= 0 && /** @type {number} */ (v) <= DIE_MAX;

/**
 * @param {unknown} value
 * @param {{stored?: boolean}} [options] stored: a run's own save in the list,
 *   which may be made before anything is typed (at the first question)
 * @returns {Save}
 */
export function check(value, { stored = false } = {}) {
  /** @type {any} */
  const v = value;
  if (v === null || typeof v !== 'object' || Array.isArray(v) || v.game !== GAME)
    throw new SaveError('not a save of this game');
  if (v.format !== 1 && v.format !== 2)
    throw new SaveError(`a save in format ${JSON.stringify(v.format)}; this page reads formats 1 and 2`);
  if (typeof v.build !== 'string' || v.build === '' || v.build.length > 100)
    throw new SaveError('the save names no build');
  if (!Number.isInteger(v.seed) || v.seed < 0 || v.seed > 0xffffffff) throw new SaveError('the save has no valid seed');
  if (!Array.isArray(v.dice) || v.dice.length > LIMITS.dice || !v.dice.every(isDie))
    throw new SaveError(`the save's dice are not whole numbers from 0 to ${DIE_MAX}`);
  if (!Array.isArray(v.typed) || !v.typed.every((/** @type {unknown} */ t) => typeof t === 'string'))
    throw new SaveError('the save has no valid typed entries');
  if (v.typed.length > LIMITS.entries)
    throw new SaveError(`the save has ${v.typed.length} entries, more than the ${LIMITS.entries} this page replays`);
  const end = v.typed.indexOf('');
  if (end !== -1 && end !== v.typed.length - 1) throw new SaveError('the save has entries after the end of input');
  // A save is made at a wait after an entry: one with none is not a save of a run.
  if (v.format === 2 && v.typed.length === 0 && !stored) throw new SaveError('the save has no typed entries');
  if (v.format === 1)
    return { game: GAME, format: 1, build: v.build, seed: v.seed, dice: [...v.dice], typed: [...v.typed] };
  if (!Number.isSafeInteger(v.printed) || v.printed < 0)
    throw new SaveError('the save does not say how much was printed');
  if (typeof v.digest !== 'string' || !/^[0-9a-f]{64}$/.test(v.digest))
    throw new SaveError('the save has no valid digest of its screen');
  return makeSave(v);
}

/**
 * How this build can continue the save.
 * @param {Save} save
 * @param {string} build
 * @returns {{how: 'trust'} | {how: 'replay'} | {refused: string}}
 */
export function judge(save, build) {
  if (save.format === 2) return { how: 'replay' };
  if (save.build === build) return { how: 'trust' };
  return {
    refused:
      'The saved run comes from an older version of the game that kept no record of its screen, so it cannot continue here.',
  };
}

/** @param {string} output one character per byte */
export async function digestOf(output) {
  const bytes = new Uint8Array(output.length);
  for (let i = 0; i < output.length; i++) bytes[i] = output.charCodeAt(i);
  const hash = new Uint8Array(await globalThis.crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

/** The line that refuses a run this version of the game tells differently. */
export const CHANGED =
  'This version of the game prints something different for the same answers, so the saved run cannot continue here.';

/**
 * Whether a replay printed the bytes a save recorded.
 * @param {{printed: number, digest: string}} saved a format 2 save, or its two fields
 * @param {string} output what the replay printed, one character per byte
 * @returns {Promise<string | null>} null when it did, else the line that says why not
 */
export async function sameScreen(saved, output) {
  if (output.length !== saved.printed) return CHANGED;
  return (await digestOf(output)) === saved.digest ? null : CHANGED;
}

/**
 * Null when the save can be stored and loaded again, else the line that says
 * why it cannot (a run grown past the limits).
 * @param {Save} save
 */
export function tooLong(save) {
  if (save.typed.length > LIMITS.entries || utf8Length(serialise(save)) > LIMITS.bytes)
    return `This run is too long to save (the most is ${LIMITS.entries} answers, ${LIMITS.bytes / 1024} KB): it goes on unsaved.`;
  return null;
}

/** The name of a downloaded save file. */
export function fileName(/** @type {Save} */ save) {
  return `kovquest-${save.seed}.kovsave.json`;
}
