// @ts-check
// The player's runs, kept in a Storage (the page's localStorage): runs in
// progress to continue, finished ones with their end (a personal score list).
// Each run is one item, `kovquest.run.<id>`, so that a tab writes only the run
// it plays.
//
//   openRuns(storage, {now}) -> Runs:
//     list() -> every readable run, the last played first; an item that is
//         not a run is skipped and left as it is
//     get(id) -> the run or null
//     put(run) -> {ok: true} | {ok: false, full, why}: stores the run. A
//         write that fails leaves every item as it was, the run's last good
//         one too: nothing is deleted to make room (the player chooses what
//         goes, in Your runs).
//     problem(id) -> why the item of that id cannot be continued (too large,
//         not a run), or null
//     remove(id) -> false when the storage refused
//     adoptLegacy(newId) -> the save of the page's former single key, now a
//         run of the list (the old key removed once the run is stored), or null
//   newRunId() -> a fresh id
//   describe(run, now) -> one line for the list: name, how far, Likes and
//       health or how it ended, when it was last played
//
// A run: {id, save, summary, played, end}. summary holds what the page knows
// of the run from the game's marks: {name, likes, health, maxHealth, page,
// scene} (page: the story page; scene: the fight or venue in it), each null
// until known (where: the last picture, of items written before page and
// scene were kept). An item is at most LIMITS.bytes of UTF-8 and a little
// more for its summary. played: when it
// was last played (ms since 1970). end: null while it can go on, else
// {result, likes}.

import { inSentence, whereText } from './run/status.js';
import { check, LIMITS, parse, SaveError, utf8Length } from './save.js';

/**
 * @typedef {{name: string | null, likes: number | null, health: number | null, maxHealth: number | null,
 *   where: string | null, page?: number | null, scene?: string | null}} Summary
 * @typedef {{result: 'won'|'died'|'ended'|'interrupted'|'failed', likes: number | null}} End
 * @typedef {{id: string, save: import('./save.js').Save, summary: Summary, played: number, end: End | null}} RunRecord
 * @typedef {{ok: true} | {ok: false, full: boolean, why: string}} PutResult
 * @typedef {Pick<Storage, 'getItem'|'setItem'|'removeItem'|'key'|'length'>} RunStorage
 */

export const PREFIX = 'kovquest.run.';
/** Where the page kept its one save before it kept a list. */
export const LEGACY_KEY = 'kovquest.save';

export const FULL =
  "The browser's storage is full, so this run cannot be kept here: Saves > Download save keeps it, and deleting runs in Your runs makes room.";
/** The most an item of a run may take: its save's bound, and room for its summary. */
export const ITEM_BYTES = LIMITS.bytes + 4096;
export const TOO_LARGE = `The saved run is too large to continue here (over ${LIMITS.bytes / 1024} KB, the most this page replays). It is kept as it was.`;
export const BLOCKED = 'The browser refuses to store anything for this page: the run goes on unsaved.';

const RESULTS = ['won', 'died', 'ended', 'interrupted', 'failed'];

/** @returns {Summary} */
export function emptySummary() {
  return { name: null, likes: null, health: null, maxHealth: null, where: null, page: null, scene: null };
}

export function newRunId() {
  return Array.from(globalThis.crypto.getRandomValues(new Uint8Array(8)), (b) => b.toString(16).padStart(2, '0')).join(
    '',
  );
}

const intOrNull = (/** @type {unknown} */ v) => v === null || Number.isSafeInteger(v);
const textOrNull = (/** @type {unknown} */ v, /** @type {number} */ max) =>
  v === null || (typeof v === 'string' && v.length <= max);

/**
 * A run read back from its item; throws when it is not one.
 * @param {string} id
 * @param {string} text
 * @returns {RunRecord}
 */
function decode(id, text) {
  /** @type {any} */
  const v = JSON.parse(text);
  if (utf8Length(text) > ITEM_BYTES) throw new SaveError(TOO_LARGE);
  if (v === null || typeof v !== 'object' || v.id !== id) throw new SaveError('not a run');
  const save = check(v.save, { stored: true });
  const s = v.summary;
  if (
    s === null ||
    typeof s !== 'object' ||
    !textOrNull(s.name, 100) ||
    !textOrNull(s.where, 100) ||
    !textOrNull(s.scene ?? null, 100) ||
    ![s.likes, s.health, s.maxHealth, s.page ?? null].every(intOrNull)
  )
    throw new SaveError('not a run');
  if (!Number.isSafeInteger(v.played)) throw new SaveError('not a run');
  const e = v.end;
  if (e !== null && (typeof e !== 'object' || !RESULTS.includes(e.result) || !intOrNull(e.likes)))
    throw new SaveError('not a run');
  const summary = {
    name: s.name,
    likes: s.likes,
    health: s.health,
    maxHealth: s.maxHealth,
    where: s.where,
    page: s.page ?? null,
    scene: s.scene ?? null,
  };
  const end = e && { result: e.result, likes: e.likes };
  return { id, save, summary, played: v.played, end };
}

/** @param {unknown} e */
function isQuota(e) {
  if (!(e instanceof Error) && !(typeof e === 'object' && e !== null)) return false;
  const x = /** @type {{name?: string, code?: number}} */ (e);
  return x.name === 'QuotaExceededError' || x.name === 'NS_ERROR_DOM_QUOTA_REACHED' || x.code === 22 || x.code === 1014;
}

/** The runs kept in a Storage (see the top of this module). */
export class Runs {
  /**
   * @param {RunStorage} storage
   * @param {{now?: () => number}} [options]
   */
  constructor(storage, { now = Date.now } = {}) {
    this.storage = storage;
    this.now = now;
  }

  /** @returns {string[]} */
  ids() {
    const out = [];
    try {
      for (let i = 0; i < this.storage.length; i++) {
        const k = this.storage.key(i);
        if (k !== null && k.startsWith(PREFIX)) out.push(k.slice(PREFIX.length));
      }
    } catch {
      // storage refused: no runs
    }
    return out;
  }

  /** @param {string} id @returns {RunRecord | null} */
  get(id) {
    try {
      const text = this.storage.getItem(PREFIX + id);
      return text === null ? null : decode(id, text);
    } catch {
      return null;
    }
  }

  /** @returns {RunRecord[]} */
  list() {
    return this.ids()
      .map((id) => this.get(id))
      .filter((r) => r !== null)
      .sort((a, b) => b.played - a.played);
  }

  /** @param {string} id */
  remove(id) {
    try {
      this.storage.removeItem(PREFIX + id);
      return true;
    } catch {
      return false;
    }
  }

  /** @param {string} id @returns {string | null} */
  problem(id) {
    try {
      const text = this.storage.getItem(PREFIX + id);
      if (text === null) return null;
      decode(id, text);
      return null;
    } catch (e) {
      return e instanceof SaveError && e.message === TOO_LARGE ? TOO_LARGE : 'The saved run cannot be read.';
    }
  }

  /**
   * @param {RunRecord} run
   * @returns {PutResult}
   */
  put(run) {
    const text = JSON.stringify({ ...run, played: run.played ?? this.now() });
    try {
      this.storage.setItem(PREFIX + run.id, text);
      return { ok: true };
    } catch (e) {
      return isQuota(e) ? { ok: false, full: true, why: FULL } : { ok: false, full: false, why: BLOCKED };
    }
  }

  /**
   * @param {string} id the id the adopted run takes
   * @returns {RunRecord | null}
   */
  adoptLegacy(id) {
    let text;
    try {
      text = this.storage.getItem(LEGACY_KEY);
    } catch {
      return null;
    }
    if (text === null) return null;
    let save;
    try {
      save = parse(text);
    } catch {
      return null; // not a save: left alone, as every item this page cannot read
    }
    /** @type {RunRecord} */
    const run = { id, save, summary: emptySummary(), played: this.now(), end: null };
    if (!this.put(run).ok) return null;
    try {
      this.storage.removeItem(LEGACY_KEY);
    } catch {
      // it is adopted again next time, under another id: harmless but for a copy
    }
    return run;
  }
}

/**
 * @param {RunStorage} storage
 * @param {{now?: () => number}} [options]
 */
export function openRuns(storage, options) {
  return new Runs(storage, options);
}

/** @param {number} ms */
function ago(ms) {
  const min = Math.floor(ms / 60000);
  if (min < 1) return 'just now';
  if (min < 60) return `${min} min ago`;
  const h = Math.floor(min / 60);
  if (h < 24) return `${h} h ago`;
  const d = Math.floor(h / 24);
  return d === 1 ? 'yesterday' : `${d} days ago`;
}

const endings = {
  won: 'won',
  died: 'died',
  ended: 'input ended',
  interrupted: 'interrupted',
  failed: 'stopped',
};

/**
 * @param {RunRecord} run
 * @param {number} now
 */
export function describe(run, now) {
  const s = run.summary;
  const parts = [s.name === null ? 'A run not yet named' : inSentence(s.name)];
  if (run.end) {
    const how = endings[run.end.result];
    parts.push(run.end.likes === null ? how : `${how} with ${run.end.likes} Likes`);
  } else {
    const n = run.save.typed.length;
    parts.push(`${n} ${n === 1 ? 'answer' : 'answers'} in`);
    if (s.page !== null && s.page !== undefined) parts.push(whereText({ page: s.page, scene: s.scene ?? null }));
    else if (s.where !== null) parts.push(`at ${s.where}`);
    if (s.likes !== null) parts.push(`${s.likes} Likes`);
    if (s.health !== null)
      parts.push(s.maxHealth === null ? `health ${s.health}` : `health ${s.health} of ${s.maxHealth}`);
  }
  parts.push(ago(now - run.played));
  return parts.join(', ');
}
