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
//     id, summary, lost: the run, what is known of it, whether another tab took it
//
// Nothing is written for a run before its first save, and nothing once the
// run has been taken by another tab.

import { emptySummary } from './runlist.js';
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
export function createKeeper({ runs, tabs, now, say }) {
  /** @type {string | null} */
  let id = null;
  let summary = emptySummary();
  /** @type {import('./save.js').Save | null} */
  let last = null;
  let askedName = false;
  let lost = false;
  let warnedLong = false;

  tabs.onLost((taken) => {
    if (taken === id) lost = true;
  });

  /** @param {string} runId */
  function start(runId) {
    id = runId;
    const stored = runs.get(runId);
    summary = stored ? { ...stored.summary } : emptySummary();
    last = stored ? stored.save : null;
    askedName = false;
    lost = false;
    warnedLong = false;
  }

  /**
   * @param {RunRecord} run
   * @returns {boolean}
   */
  function write(run) {
    const r = runs.put(run);
    for (const gone of r.evicted)
      say(
        `The browser's storage was full: the finished run of ${gone.summary.name ?? 'a player not yet named'} was deleted to make room.`,
      );
    if (!r.ok) say('why' in r ? r.why : '');
    return r.ok;
  }

  return {
    /** @param {string} runId */
    async begin(runId) {
      start(runId); // at once: the run's first marks may come before the claim is answered
      const ok = await tabs.claim(runId);
      if (!ok && id === runId) id = null;
      return ok;
    },
    /** @param {string} runId */
    async takeOver(runId) {
      await tabs.takeOver(runId);
      start(runId);
    },
    /** @param {{kind: string, name: string, extra?: string}} m */
    mark(m) {
      if (m.kind === 'picture') summary.where = m.name;
      if (m.kind === 'banner' || m.kind === 'status') {
        const v = values(m.extra);
        for (const k of /** @type {const} */ (['health', 'maxHealth', 'likes'])) {
          const n = v[k];
          if (typeof n === 'number' && Number.isSafeInteger(n)) summary[k] = n;
        }
      }
      if (m.kind === 'question') askedName = m.name === 'word' && values(m.extra).word === 'name';
    },
    /** @param {string} entry */
    typed(entry) {
      if (!askedName) return;
      askedName = false;
      summary.name = entry
        .replace(/\r?\n[^]*$/, '')
        .slice(0, 19)
        .trimEnd();
    },
    /** @param {import('./save.js').Save} save */
    saved(save) {
      if (id === null) return false;
      if (lost || !tabs.holds(id)) {
        say('This run is open in another tab now: this tab no longer saves it.');
        return false;
      }
      const long = tooLong(save);
      if (long) {
        if (!warnedLong) say(long);
        warnedLong = true;
        return false;
      }
      last = save;
      return write({ id, save, summary: { ...summary }, played: now(), end: null });
    },
    /** @param {import('./runlist.js').End['result']} result */
    ended(result) {
      if (id === null) return;
      if (last && !lost && tabs.holds(id))
        write({ id, save: last, summary: { ...summary }, played: now(), end: { result, likes: summary.likes } });
      tabs.release(id);
      id = null;
    },
    leave() {
      if (id !== null) tabs.release(id);
      id = null;
    },
    get id() {
      return id;
    },
    get summary() {
      return { ...summary };
    },
    get lost() {
      return lost;
    },
  };
}

/** @typedef {ReturnType<typeof createKeeper>} Keeper */
