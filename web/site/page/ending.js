// @ts-check
// How a run stops on the page: its end (won, died, the input over,
// interrupted, the game failed), a replay refused because the game prints
// otherwise, a replay cancelled, the run taken over by another tab. Each is
// told once, in the status line and in every view.

import { newRun } from './session.js';

/** @typedef {import('./state.js').PageState} PageState */

const endings = {
  won: 'You finished the quest.',
  died: 'You died: the run is over.',
  ended: 'The input has ended, and so has the run.',
  interrupted: 'The run was interrupted.',
  failed: 'The game stopped unexpectedly.',
};

/**
 * The replay of a save has printed the screen the save recorded (why null),
 * or not, the game having changed: then the run stops, the save stays as it
 * was, and its transcript and file are offered.
 * @param {PageState} p
 * @param {string | null} why
 */
export function verdict(p, why) {
  p.judging = false;
  p.els.cancelReplay.hidden = true;
  if (!why) {
    if (p.welcome && p.started) {
      p.setStatus(p.welcome);
      p.welcome = null;
    }
    return;
  }
  p.keeper.leave();
  p.state = 'over';
  p.result = 'refused';
  const kept = 'The saved run is kept: its transcript and its save file are in the Saves menu.';
  p.setStatus(`${why} ${kept}`);
  const lines = [why, kept, 'Press R or the Play again button for a new run.'];
  for (const v of p.views) v.notice(lines);
  p.els.more.open = true;
}

/** Stops a replay that takes too long: the save stays as it was, and a new run starts. */
export function cancelReplay(/** @type {PageState} */ p) {
  if (p.state !== 'playing' || !p.run || !p.run.replaying) return;
  newRun(p);
  p.setStatus('The replay was cancelled; the saved run is kept in the list of runs. A new run starts.');
}

/** Another tab took this tab's run over: it stops here. */
export function runTaken(/** @type {PageState} */ p) {
  if (p.state !== 'playing' || !p.run) return;
  p.run.abandon();
  p.state = 'over';
  p.result = 'taken';
  const line = 'This run was taken over in another tab, and goes on there.';
  const again = 'Press R or the Play again button for a new run.';
  p.setStatus(`${line} ${again}`);
  for (const v of p.views) v.notice([line, again]);
}

/** @param {PageState} p @param {import('../common/runs.js').Run} r @param {keyof endings} result */
export function endRun(p, r, result) {
  if (p.run !== r) return; // a run replaced by Play again
  // Ctrl-C loses nothing: the run stays saved and in progress, for C (or a reload) to continue.
  const save = p.lastSave;
  const id = p.keeper.id;
  const kept =
    result === 'interrupted' && save && save.typed.length > 0 && id !== null
      ? {
          id,
          save,
          how: save.format === 2 ? /** @type {const} */ ('replay') : /** @type {const} */ ('trust'),
          welcome: 'The run continues.',
        }
      : null;
  if (kept) p.keeper.leave();
  else p.keeper.ended(result);
  p.resumable = kept;
  p.els.cancelReplay.hidden = true;
  p.state = 'over';
  p.result = result;
  const again = kept
    ? 'It is still saved: press C to continue it (or reload the page), R or Play again for a new run.'
    : 'Press R or the Play again button for a new run.';
  const ending = p.foreign ? theirEnding(p, result) : endings[result];
  p.setStatus(`${ending} ${again}`);
  const lines = [ending, again];
  for (const v of p.views) v.notice(lines);
  document.body.dataset.ended = result;
  // A run over before it ever asked (a shared link's replay) still ends in the
  // view the page chose for this device.
  if (!p.started) p.onFirstPrompt();
}

/** How someone else's run ended, with the score the game printed for it. */
function theirEnding(/** @type {PageState} */ p, /** @type {keyof endings} */ result) {
  const likes = p.stats?.likes;
  const score = likes === undefined ? '' : ` with ${likes} Likes`;
  if (result === 'won') return `Someone else's run, replayed by the game: they won${score}.`;
  if (result === 'died') return `Someone else's run, replayed by the game: they died${score}.`;
  return `Someone else's run, replayed by the game: ${endings[result]}`;
}
