// @ts-check
// The run this tab plays, kept in the list of runs: its id and what the page
// knows of it (from the game's marks), each save written under its own id
// while this tab holds the run, its end recorded when it ends, and a line for
// the player whenever a write fails or a finished run had to go for room.
//
//   createKeeper({runs, tabs, now, say}) -> Keeper:
//     begin(id) -> Promise<boolean>: plays run `id` in this tab (false:
//         another tab holds it); summary starts from the stored run, if any
//     takeOver(id): the same, taking the run from the tab that holds it
//     mark(mark): a mark of the game updates the summary (banner and status
//         values, the last picture's name, the name typed at the name question)
//     typed(entry): an entry the game was given (the name, after its question)
//     saved(save) -> boolean: stores the save (false, and a line said, when it
//         is not stored: another tab took the run, the storage refused...)
//     ended(result): the run is over; its end is stored and the run let go
//     leave(): the run stays as it is, let go for any tab (Play again)
//     id, summary, lost, refused: the run, what is known of it, whether another
//         tab took it, whether the storage refused its last write
//
// Nothing is written for a run before its first save, and nothing once the
// run has been taken by another tab.

import { emptySummary, FULL } from './runlist.js';
import { tooLong } from './save.js';

/** @typedef {import('./runlist.js').RunRecord} RunRecord */

/** A mark's values (its JSON extra), or none. @param {string | undefined} extra @returns {Record<string, unknown>} */
function values(extra) {
  try {
    const v = JSON.parse(extra ?? '{}');
    return v !== null && typeof v === 'object' ? v : {};
  } catch {
    return {};
  }
}

/**
 * @param {{
 *   runs: import('./runlist.js').Runs,
 *   tabs: import('./tabs.js').Tabs,
 *   now: () => number,
 *   say: (line: string) => void,
 * }} deps
 */
export function createKeeper(deps) {
  return new Keeper(deps);
}

export class Keeper {
  /** @param {Parameters<typeof createKeeper>[0]} deps */
  constructor({ runs, tabs, now, say }) {
    this.runs = runs;
    this.tabs = tabs;
    this.now = now;
    this.say = say;
    /** @type {string | null} the run this tab plays */
    this.id = null;
    /** what the marks told of it */
    this.known = emptySummary();
    /** @type {import('./save.js').Save | null} its last save */
    this.last = null;
    this.askedName = false;
    /** another tab took it over */
    this.lost = false;
    this.warnedLong = false;
    /** the storage refused the last write (full, or blocked) */
    this.refused = false;
    /** it refused it for being full, with no finished run left to make room */
    this.full = false;
    tabs.onLost((taken) => {
      if (taken === this.id) this.lost = true;
    });
  }

  /** @param {string} runId */
  start(runId) {
    this.id = runId;
    const stored = this.runs.get(runId);
    this.known = stored ? { ...stored.summary } : emptySummary();
    this.last = stored ? stored.save : null;
    this.askedName = false;
    this.lost = false;
    this.warnedLong = false;
  }

  /** @param {RunRecord} run */
  write(run) {
    const r = this.runs.put(run);
    for (const gone of r.evicted)
      this.say(
        `The browser's storage was full: the finished run of ${gone.summary.name ?? 'a player not yet named'} was deleted to make room.`,
      );
    if (!r.ok) this.say('why' in r ? r.why : '');
    this.refused = !r.ok;
    this.full = !r.ok && 'why' in r && r.why === FULL;
    return r.ok;
  }

  /** @param {string} runId */
  async begin(runId) {
    this.start(runId); // at once: the run's first marks may come before the claim is answered
    const ok = await this.tabs.claim(runId);
    if (!ok && this.id === runId) this.id = null;
    return ok;
  }

  /** @param {string} runId */
  async takeOver(runId) {
    await this.tabs.takeOver(runId);
    this.start(runId);
  }

  /** @param {{kind: string, name: string, extra?: string}} m */
  mark(m) {
    const known = this.known;
    if (m.kind === 'picture') known.where = m.name;
    if (m.kind === 'banner' || m.kind === 'status') {
      const v = values(m.extra);
      for (const k of /** @type {const} */ (['health', 'maxHealth', 'likes'])) {
        const n = v[k];
        if (typeof n === 'number' && Number.isSafeInteger(n)) known[k] = n;
      }
    }
    if (m.kind === 'question') this.askedName = m.name === 'word' && values(m.extra).word === 'name';
  }

  /** @param {string} entry */
  typed(entry) {
    if (!this.askedName) return;
    this.askedName = false;
    this.known.name = entry
      .replace(/\r?\n[^]*$/, '')
      .slice(0, 19)
      .trimEnd();
  }

  /** @param {import('./save.js').Save} save */
  saved(save) {
    const id = this.id;
    if (id === null) return false;
    if (this.lost || !this.tabs.holds(id)) {
      this.say('This run is open in another tab now: this tab no longer saves it.');
      return false;
    }
    const long = tooLong(save);
    if (long) {
      if (!this.warnedLong) this.say(long);
      this.warnedLong = true;
      return false;
    }
    this.last = save;
    return this.write({ id, save, summary: { ...this.known }, played: this.now(), end: null });
  }

  /** @param {import('./runlist.js').End['result']} result */
  ended(result) {
    const id = this.id;
    if (id === null) return;
    if (this.last && !this.lost && this.tabs.holds(id)) {
      const end = { result, likes: this.known.likes };
      this.write({ id, save: this.last, summary: { ...this.known }, played: this.now(), end });
    }
    this.tabs.release(id);
    this.id = null;
  }

  leave() {
    if (this.id !== null) this.tabs.release(this.id);
    this.id = null;
  }

  get summary() {
    return { ...this.known };
  }
}
