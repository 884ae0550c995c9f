// @ts-check
// A run as one value: who plays it, what it was started with, what was typed,
// and where it stands as the game's marks tell it. A run is never changed in
// place: each named transition below gives a new one, and says what the run
// store must do for it (common/run/store.js carries that out, awaited, before
// the page takes the next step).
//
//   start(id, build, seed, dice)   a new run of the player's: claim it
//   resume(record, build)          a stored run continued: claim it
//   load(save, id, build)          a save file continued as a new run: claim it
//   openLink(shared, build)        someone else's run from a link: store nothing
//   type(run, typed, newId)        the game was given an entry; a link's run
//                                  played on becomes the player's own: claim it
//   undo(run, target)              the run played again to an earlier step
//                                  (null: a refused run or a link's is not
//                                  the player's to step back)
//   accept(run)                    its replay printed the save's screen
//   saved(run, save)               the save of a wait: write it
//   refuse(run, why)               this build prints the save differently:
//                                  let it go, untouched
//   finish(run, result)            the run's end: write it (Ctrl-C: the run
//                                  stays in progress, let go)
//   taken(run)                     another tab took it over: nothing more
//   storeFailed(run, why)          the storage refused its write: the run
//                                  goes on, the stored one as it was
//   mark(run, fact)                a mark of the game: the status
//   leave(run)                     Play again, Continue or Load elsewhere:
//                                  let go (one with nothing typed: removed,
//                                  there is nothing in it to keep)
//
// The status is the game's own (common/run/status.js).

import { freshStatus, sceneOf, statusAfter } from './status.js';

/**
 * @typedef {'won'|'died'|'ended'|'interrupted'|'failed'} End
 *   how the game itself ended the run
 * @typedef {End | 'refused' | 'taken'} Result
 *   refused: this build prints the save differently; taken: by another tab
 * @typedef {import('./status.js').Status} Status
 * @typedef {{
 *   id: string | null,
 *   owner: 'player' | 'link',
 *   build: string,
 *   seed: number,
 *   dice: number[],
 *   typed: string[],
 *   replay: string[],
 *   judge: {printed: number, digest: string} | null,
 *   asked: (string | null)[],
 *   status: Status,
 *   result: Result | null,
 *   save: import('../save.js').Save | null,
 *   refused: string | null,
 *   link: {build: string, entries: number} | null,
 *   unsaved: string | null,
 * }} Run
 *   id: in the list of runs (null: a link's run not played on); build: the
 *   build that plays it here; typed: every entry the game was given;
 *   replay: the entries a fresh game is given first; judge: the screen
 *   their replay must print (a save's), null when trusted; asked: for each
 *   entry, the question it answered; save: the last save made (or the one
 *   continued); refused: why this build cannot continue it; link: the
 *   link it came from; unsaved: why the storage did not keep its last save.
 * @typedef {{id: string, save: import('../save.js').Save, summary: import('../runlist.js').Summary,
 *   played: number, end: import('../runlist.js').End | null}} RunRecord
 * @typedef {{op: 'none'} | {op: 'claim', id: string} | {op: 'write', record: RunRecord} |
 *   {op: 'finish', record: RunRecord} | {op: 'release', id: string} | {op: 'remove', id: string}} Store
 *   what the run store does for a transition: claim the run for this tab
 *   (before it plays), write its record, write its end and let it go, let it
 *   go as it is stored, or remove it
 * @typedef {{run: Run, store: Store}} Step
 */

const NONE = /** @type {Store} */ ({ op: 'none' });

/**
 * @param {Partial<Run> & {build: string, seed: number}} fields
 * @returns {Run}
 */
function runOf(fields) {
  return Object.freeze({
    id: null,
    owner: /** @type {const} */ ('player'),
    dice: [],
    typed: [],
    replay: [],
    judge: null,
    asked: [],
    status: freshStatus(),
    result: null,
    save: null,
    refused: null,
    link: null,
    unsaved: null,
    ...fields,
  });
}

/** @param {Run} run @param {Partial<Run>} fields @returns {Run} */
const next = (run, fields) => Object.freeze({ ...run, ...fields });

/** The screen a save's replay must print, if it records one. @param {import('../save.js').Save} save */
function judgeOf(save) {
  return save.format === 2 && save.typed.length > 0 ? { printed: save.printed, digest: save.digest } : null;
}

/** @param {string} id @param {string} build @param {number} seed @param {number[]} dice @returns {Step} */
export function start(id, build, seed, dice) {
  return { run: runOf({ id, build, seed: seed >>> 0, dice: [...dice] }), store: { op: 'claim', id } };
}

/**
 * A stored run continued; its status is what was stored until the replay tells it anew.
 * @param {RunRecord} record
 * @param {string} build
 * @returns {Step}
 */
export function resume(record, build) {
  const { summary } = record;
  const step = load(record.save, record.id, build);
  const status = { ...freshStatus(), name: summary.name, likes: summary.likes, health: summary.health };
  return { ...step, run: next(step.run, { status }) };
}

/** @param {import('../save.js').Save} save @param {string} id @param {string} build @returns {Step} */
export function load(save, id, build) {
  const run = runOf({
    id,
    build,
    seed: save.seed,
    dice: [...save.dice],
    replay: [...save.typed],
    judge: judgeOf(save),
    save,
  });
  return { run, store: { op: 'claim', id } };
}

/** @param {{build: string, seed: number, dice: number[], typed: string[]}} shared @param {string} build @returns {Step} */
export function openLink(shared, build) {
  const run = runOf({
    owner: 'link',
    build,
    seed: shared.seed >>> 0,
    dice: [...shared.dice],
    replay: [...shared.typed],
    link: { build: shared.build, entries: shared.typed.length },
  });
  return { run, store: NONE };
}

/**
 * The game was given an entry (typed, or replayed): its entries as they stand
 * now (one that reached it at the same read as the one before joins it). The
 * entries past what a link holds are the visitor's: the run becomes theirs.
 * @param {Run} run
 * @param {string[]} typed
 * @param {() => string} newId
 * @returns {Step}
 */
export function type(run, typed, newId) {
  const asked = [...run.asked];
  while (asked.length < typed.length) asked.push(run.status.question);
  const fields = { typed: [...typed], asked };
  if (run.owner === 'link' && typed.length > (run.link?.entries ?? 0)) {
    const id = newId();
    return { run: next(run, { ...fields, owner: 'player', id }), store: { op: 'claim', id } };
  }
  return { run: next(run, fields), store: NONE };
}

/**
 * @param {Run} run
 * @param {string[]} target the entries the run is played again with
 * @returns {Step | null}
 */
export function undo(run, target) {
  if (run.owner !== 'player' || run.refused !== null || run.id === null) return null;
  const fresh = runOf({
    id: run.id,
    build: run.build,
    seed: run.seed,
    dice: run.dice,
    replay: [...target],
    status: { ...freshStatus(), name: target.length > 0 ? run.status.name : null },
  });
  return { run: fresh, store: { op: 'claim', id: run.id } };
}

/** @param {Run} run @returns {RunRecord | null} */
export function recordOf(run, /** @type {import('../runlist.js').End | null} */ end = null) {
  if (run.id === null || run.save === null) return null;
  const s = run.status;
  return {
    id: run.id,
    save: run.save,
    summary: {
      name: s.name,
      likes: s.likes,
      health: s.health,
      maxHealth: s.maxHealth,
      where: null,
      page: s.page,
      scene: sceneOf(s),
    },
    played: 0,
    end,
  };
}

/** @param {Run} run @param {import('../save.js').Save} save @returns {Step} */
export function saved(run, save) {
  const r = next(run, { save });
  if (r.owner !== 'player' || r.refused !== null || r.result === 'taken') return { run: r, store: NONE };
  const record = recordOf(r);
  return { run: r, store: record ? { op: 'write', record } : NONE };
}

/** The replay printed the save's screen: the run goes on as its own. @param {Run} run @returns {Step} */
export function accept(run) {
  return { run: next(run, { judge: null }), store: NONE };
}

/** @param {Run} run @param {string} why @returns {Step} */
export function refuse(run, why) {
  const r = next(run, { refused: why, result: 'refused' });
  return { run: r, store: r.id !== null && r.owner === 'player' ? { op: 'release', id: r.id } : NONE };
}

/** @param {Run} run @param {End} result @returns {Step} */
export function finish(run, result) {
  const r = next(run, { result });
  if (r.owner !== 'player' || r.id === null) return { run: r, store: NONE };
  if (result === 'interrupted') return { run: r, store: { op: 'release', id: r.id } };
  const record = recordOf(r, { result, likes: r.status.likes });
  return { run: r, store: record ? { op: 'finish', record } : { op: 'release', id: r.id } };
}

/** @param {Run} run @returns {Step} */
export function taken(run) {
  return { run: next(run, { result: 'taken' }), store: NONE };
}

/** @param {Run} run @param {string} why @returns {Step} */
export function storeFailed(run, why) {
  return { run: next(run, { unsaved: why }), store: NONE };
}

/** A write was kept after the storage had refused one (the player made room): the run is kept again. @param {Run} run @returns {Step} */
export function storeRecovered(run) {
  return { run: next(run, { unsaved: null }), store: NONE };
}

/** @param {Run} run @returns {Step} */
export function leave(run) {
  if (run.owner !== 'player' || run.id === null || run.result === 'taken') return { run, store: NONE };
  if (run.typed.length === 0 && run.replay.length === 0 && run.result === null)
    return { run, store: { op: 'remove', id: run.id } };
  return { run, store: { op: 'release', id: run.id } };
}

/** @param {Run} run @param {{kind: string, name: string, extra?: string}} m @returns {Run} */
export function mark(run, m) {
  const status = statusAfter(run.status, m);
  return status === run.status ? run : next(run, { status });
}
