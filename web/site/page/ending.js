// @ts-check
// How a run stops on the page, and what the page says of it: its end (won,
// died, the input over, interrupted, the game failed), a replay refused
// because the game prints otherwise, the run taken over by another tab; the
// replay's progress; someone else's run from a link. Each is told once, in
// the status line and in every view, from the run's own value.

import * as model from '../common/run/run.js';
import { inSentence, sceneOf, whereText } from '../common/run/status.js';
import { advance } from './advance.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('../common/run/run.js').End} End */

const endings = {
  won: 'You finished the quest.',
  died: 'You died: the run is over. Undo takes back your last answer.',
  ended: 'You ended the run.',
  interrupted: 'You stopped the run.',
  failed: 'The game stopped unexpectedly.',
};

const AGAIN = 'Press R or the Play again button for a new run.';
const OTHER_BUILD = 'It was played on another version of the game.';

/** The line the status shows while a run's entries replay. @param {PageState} p @param {number} fed @param {number} total */
export function replayLine(p, fed, total) {
  const what = p.current?.owner === 'link' ? 'the shared run' : 'the saved run';
  const line = `Replaying ${what}: ${fed} of ${total} answers…`;
  return p.replayNote ? `${line} ${p.replayNote}` : line;
}

/** Where the run stands now, from its marks: '' before its first page. @param {import('../common/run/run.js').Run} run */
export function standing(run) {
  const s = run.status;
  if (s.page === null) return '';
  return `${s.name === null ? 'The run' : inSentence(s.name)} is ${whereText({ page: s.page, scene: sceneOf(s) })}.`;
}

/**
 * Once a replay is done and accepted, the status line says so, and where the
 * run stands then, in place of whatever it said before.
 * @param {PageState} p
 */
export function welcomed(p) {
  if (p.welcome === null || !p.current) return;
  const where = standing(p.current);
  p.setStatus(where === '' || p.welcome === '' ? p.welcome || where : `${p.welcome} ${where}`);
  p.welcome = null;
}

/**
 * The line that opens a link's run; ownUnsaved: the player's run it leaves had answers the storage did not keep.
 * @param {import('../common/run/run.js').Run} run
 */
export function linkLine(run, ownUnsaved = false) {
  const other = run.link && run.link.build !== run.build ? ` ${OTHER_BUILD}` : '';
  const own = ownUnsaved
    ? ' Your own run is kept as it was last saved: the storage did not keep its latest answers.'
    : ' Your own run stays saved.';
  return `Someone else's run: the game replays it.${other}${own}`;
}

/**
 * The replay of a save has printed the screen the save recorded (why null),
 * or not, the game having changed: then the run stops, the save stays as it
 * was, and its transcript and file are offered.
 * @param {PageState} p
 * @param {string | null} why
 */
export async function verdict(p, why) {
  if (!p.current) return;
  p.els.cancelReplay.hidden = true;
  if (!why) {
    await advance(p, model.accept(p.current));
    if (p.started) welcomed(p);
    return;
  }
  p.welcome = null;
  p.state = 'over';
  // Told at once, before the store lets the run go: a key pressed meanwhile (Undo) has the last word.
  const letGo = advance(p, model.refuse(p.current, why));
  const kept = 'The saved run is kept: its transcript and its save file are in the Saves menu.';
  p.setStatus(`${why} ${kept}`);
  for (const v of p.views) v.notice([why, kept, AGAIN]);
  p.els.more.open = true;
  await letGo;
}

/** Another tab took this tab's run over: it stops here. */
export function runTaken(/** @type {PageState} */ p) {
  if (p.state !== 'playing' || !p.run || !p.current) return;
  p.run.abandon();
  p.current = model.taken(p.current).run;
  p.state = 'over';
  const line = 'This run was taken over in another tab, and goes on there.';
  p.setStatus(`${line} ${AGAIN}`);
  for (const v of p.views) v.notice([line, AGAIN]);
}

/** @param {PageState} p @param {import('../common/runs.js').Run} r @param {End} result */
export async function endRun(p, r, result) {
  if (p.run !== r || !p.current) return; // a run replaced by Play again
  p.els.cancelReplay.hidden = true;
  p.state = 'over';
  p.welcome = null;
  const mine = p.current.owner === 'player';
  // Told at once, before the store is done: a key pressed meanwhile (Undo) has the last word.
  const finished = advance(p, model.finish(p.current, result));
  // Ctrl-C loses nothing: the run stays saved and in progress, for C (or a
  // reload, once it is stored) to continue. A save loaded and stopped in its
  // replay is not stored yet: C continues it, a reload would not.
  const resumable = mine && result === 'interrupted' && p.current.save !== null;
  const stored = p.current.id !== null && p.runStore.get(p.current.id) !== null;
  let again = AGAIN;
  if (!mine) again = 'Press R or the Play again button for your own run.';
  else if (resumable && stored)
    again = 'It is still saved: press C to continue it (or reload the page), R or Play again for a new run.';
  else if (resumable) again = 'Press C to continue it, R or Play again for a new run.';
  const ending = mine ? endings[result] : theirEnding(p.current, result);
  p.setStatus(`${ending} ${again}`);
  for (const v of p.views) v.notice([ending, again]);
  document.body.dataset.ended = result;
  await finished;
  // A run over before it ever asked (a shared link's replay) still ends in the
  // view the page chose for this device.
  if (!p.started) p.onFirstPrompt();
}

/** How someone else's run ended, with the score the game gave it, and whether another build played it. */
function theirEnding(/** @type {import('../common/run/run.js').Run} */ run, /** @type {End} */ result) {
  const likes = run.status.likes;
  const score = likes === null ? '' : ` with ${likes} Likes`;
  const other = run.link && run.link.build !== run.build ? ` ${OTHER_BUILD}` : '';
  if (result === 'won') return `Someone else's run, replayed by the game: they won${score}.${other}`;
  if (result === 'died') return `Someone else's run, replayed by the game: they died${score}.${other}`;
  if (result === 'interrupted') return `Someone else's run, replayed by the game: you stopped it.${other}`;
  if (result === 'ended') return `Someone else's run, replayed by the game: their answers ran out.${other}`;
  return `Someone else's run, replayed by the game: ${endings[result]}${other}`;
}
