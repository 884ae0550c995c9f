// @ts-check
// The run's lifecycle on the page: loading the game, a new run or the saved
// one continued, what is typed in either view, Play again, Undo, a save file
// loaded, a replay stopped. Each goes through a transition of
// common/run/run.js (page/play.js puts the run it gives on the screen).

import * as model from '../common/run/run.js';
import { inSentence } from '../common/run/status.js';
import { newRunId } from '../common/runlist.js';
import * as saves from '../common/save.js';
import { undoTarget } from '../common/typed.js';
import { LoadError, loadGame } from '../platform/loader.js';
import { begin, leaveLink, typed } from './play.js';
import { pickRun } from './resume.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('../views/view.js').View} View */

/**
 * What a view's keys do on the page.
 * @param {PageState} p
 * @param {() => View} self the view (made with these handlers)
 * @returns {import('../views/view.js').Handlers}
 */
export function handlers(p, self) {
  return {
    onLine: (line) => typed(p, line, self()),
    onEnd: (letters) => typed(p, letters, self()),
    onInterrupt: () => {
      if (p.state !== 'playing' || !p.run) return;
      p.interrupted = true;
      p.transcript.echo('^C');
      for (const v of p.views) v.echo('^C', v === self());
      p.run.interrupt();
    },
    // Keys the page takes itself: R after a run (or a failed load), C after
    // Ctrl-C; the keys of a run started by one of them until it first asks
    // (they were meant for the run before), and every key of a view that
    // types them straight to the game before it first asks (held for then).
    recall: (way, current) => (way === 'up' ? p.history.up(current) : p.history.down(current)),
    onUndo: () => p.undo(),
    onKey: (key) => {
      // R or C as the first key of a line; any other key types, and shows.
      if (p.state === 'over' || p.state === 'broken') {
        const first = self().line === '';
        if (first && (key === 'r' || key === 'R')) {
          if (p.state === 'over') void again(p, { dropEarly: true });
          else load(p);
          return 'page';
        }
        if (first && (key === 'c' || key === 'C') && p.state === 'over') {
          void continueInterrupted(p);
          return 'page';
        }
        return 'view';
      }
      // Ctrl-C is never typed ahead: it stops the run at once, its replay too.
      if (key === '\x03') return 'view';
      if (p.dropEarly && !p.started) return 'page';
      if (self().typesEveryKey && !p.started) return 'hold';
      return 'view';
    },
    width: (cp) => (p.run ? p.run.width(cp) : 1),
  };
}

/** The first line of a new run: after a run left in the middle, where that one is kept. @param {PageState} p */
function newRunLine(p) {
  const left = p.current;
  if (p.runs === 0) return 'Playing.';
  if (left && left.owner === 'player' && left.result === null && left.typed.length > 0) {
    const name = left.status.name === null ? 'not yet named' : inSentence(left.status.name);
    if (left.id !== null && p.runStore.get(left.id) !== null)
      return `A new run: playing. Your run before (${name}) is kept in Your runs, under Saves.`;
    // A loaded save left before its replay was done was never stored here.
    if (left.judge !== null) return 'A new run: playing. The save you loaded was not kept here: its file still has it.';
  }
  return 'A new run: playing.';
}

/** A new run of the player's. @param {PageState} p @param {{dropEarly?: boolean}} [how] */
export async function newRun(p, { dropEarly = false } = {}) {
  if (!p.game) return;
  const seed = crypto.getRandomValues(new Uint32Array(1))[0];
  const status = newRunLine(p);
  await begin(p, model.start(newRunId(), p.game.build, seed, p.dice), { status, dropEarly });
}

/**
 * Play again: a new run, or after someone else's run the player's own,
 * continued as a reload would continue it.
 * @param {PageState} p
 * @param {{dropEarly?: boolean}} [how]
 */
export async function again(p, how) {
  if (!p.foreign) {
    await newRun(p, how);
    return;
  }
  leaveLink();
  await continueOwn(p);
}

/** This tab's run, or the last one played that no other tab holds, else a new one. */
export async function continueOwn(/** @type {PageState} */ p) {
  if (!p.game) return;
  const { record, note } = await pickRun(p, p.game.build);
  if (record) {
    const welcome = 'Your saved run continues.';
    await begin(p, model.resume(record, p.game.build), { welcome, status: 'Replaying the saved run…' });
  } else await newRun(p);
  if (note) p.setStatus(note);
}

const ELSEWHERE = 'This run is open in another tab now: it goes on there.';

/**
 * Whether the run this tab let go was played on since, in another tab: what
 * is stored of it is not this tab's last save.
 * @param {PageState} p
 * @param {import('../common/run/run.js').Run} run
 */
function playedElsewhere(p, run) {
  if (run.id === null || run.save === null) return false;
  const stored = p.runStore.get(run.id);
  return stored !== null && JSON.stringify(stored.save.typed) !== JSON.stringify(run.save.typed);
}

/** C after Ctrl-C: the run continues from its last save, as stored now. @param {PageState} p */
async function continueInterrupted(p) {
  const run = p.current;
  if (!p.game || !run || run.result !== 'interrupted' || run.owner !== 'player') return;
  // Another tab may have continued it meanwhile: the stored run is the run.
  const record = (run.id !== null && p.runStore.get(run.id)) || model.recordOf(run);
  if (!record) return;
  const step = model.resume(record, p.game.build);
  const how = { welcome: 'The run continues.', status: 'Replaying the saved run…', dropEarly: true };
  if (!(await begin(p, step, how))) p.setStatus(ELSEWHERE);
}

/** Continues a stored run here (from Your runs). @param {PageState} p @param {import('../common/run/run.js').RunRecord} record */
export async function continueStored(p, record) {
  if (!p.game) return false;
  leaveLink();
  const step = model.resume(record, p.game.build);
  return begin(p, step, { welcome: 'The run continues.', status: 'Replaying the saved run…' });
}

/**
 * Loads the game (again, after a failure: every file fetched anew) and
 * continues this tab's run, or the last one played that no other tab holds,
 * else starts a new one.
 * @param {PageState} p
 * @param {ReturnType<typeof loadGame>} [loading] the game, if its loading has begun
 */
export function load(p, loading = loadGame(p.stallMs ?? undefined)) {
  p.state = 'loading';
  p.broken = null;
  p.setStatus('Loading the game…');
  loading
    .then(async (g) => {
      p.game = g;
      if (!p.openShared()) await continueOwn(p);
    })
    .catch((e) => {
      console.error('the game could not load:', e);
      p.state = 'broken';
      p.broken = e instanceof LoadError ? 'unloaded' : 'failed';
      if (e instanceof LoadError && e.stalled)
        p.setStatus(
          `The game's download stopped (${e.file} stopped arriving): press R or Play again to fetch it again.`,
        );
      else p.setStatus('The game could not load: reload the page (or press R to try again).');
    });
}

/**
 * Undo: the run played again from its start without its last entry (after a
 * death, without the entry that killed), so the screen is, byte for byte, the
 * one before it; the save it makes there replaces the run's, so a reload comes
 * back to it too. Only the run being played: a save this build refused, or
 * someone else's run, stays as it is.
 * @param {PageState} p
 */
export async function undo(p) {
  const run = p.current;
  if (!p.game || !run || !p.run || p.state === 'loading' || p.state === 'broken') return;
  if (run.owner === 'link') {
    p.setStatus('This is someone else’s run: there is nothing of yours to undo.');
    return;
  }
  if (run.refused !== null) {
    p.setStatus('This saved run cannot continue in this version of the game, so it stays as it was: nothing to undo.');
    return;
  }
  if (run.result === 'taken') {
    p.setStatus('This run was taken over in another tab, so there is nothing to undo here.');
    return;
  }
  // A saved run whose replay has not yet printed its saved screen is not yet
  // known to be this game's: an undo would store it unchecked.
  if (run.judge !== null) {
    if (p.state === 'over') {
      p.setStatus('The saved run stopped before its replay was done: press C to continue it, then Undo.');
      return;
    }
    // Said beside the replay's progress, which would cover it at once.
    p.replayNote = 'Undo works once it is back.';
    p.setStatus(`The saved run is still being replayed: ${p.replayNote}`);
    return;
  }
  if (run.result === 'interrupted' && playedElsewhere(p, run)) {
    p.setStatus('This run was played on in another tab since: press C to continue it as it is now.');
    return;
  }
  // While a run is being replayed, its entries are the ones it is replaying.
  const entries = p.run.replaying ? run.replay : run.typed;
  const result = run.result === 'won' || run.result === 'died' || run.result === 'ended' ? run.result : null;
  const target = undoTarget(entries, {
    result: run.result === 'interrupted' ? 'interrupted' : result,
    asked: run.asked,
  });
  const step = target === null ? null : model.undo(run, target);
  if (step === null) {
    p.setStatus('Nothing typed yet: there is nothing to undo.');
    return;
  }
  const welcome = target?.length === 0 ? 'Undone: the run is back at its start.' : 'Undone: one step back.';
  // An undo back to the start replays nothing: its line is the status at once.
  if (!(await begin(p, step, { welcome, status: step.run.replay.length === 0 ? welcome : 'Undoing…' })))
    p.setStatus(ELSEWHERE);
}

/**
 * A downloaded save continues here as a new run of the list, if this build
 * can continue it; it is claimed at once and stored once its replay is accepted.
 * @param {PageState} p
 * @param {File | undefined} file
 */
export async function loadSave(p, file) {
  if (!file || !p.game) return;
  let s;
  try {
    // The size first: a file too large is refused without being read whole.
    if (file.size > saves.LIMITS.bytes * 4) throw new saves.SaveError('the save is too large');
    s = saves.parse(await file.text());
  } catch (e) {
    p.setStatus(`That file cannot be loaded: ${e instanceof Error ? e.message : e}.`);
    return;
  }
  const j = saves.judge(s, p.game.build);
  if ('refused' in j) {
    p.setStatus(j.refused);
    return;
  }
  leaveLink();
  const step = model.load(s, newRunId(), p.game.build);
  await begin(p, step, { welcome: 'The loaded run continues.', status: 'Replaying the saved run…' });
  p.focusView();
}

/** Stops a replay that takes too long: a saved run stays as it was and a new run starts; a link gives way to the player's own. */
export async function cancelReplay(/** @type {PageState} */ p) {
  if (p.state !== 'playing' || !p.run || !p.run.replaying || !p.current) return;
  if (p.current.owner === 'link') {
    await again(p);
    p.setStatus('The replay of the shared run was stopped. Your own run goes on.');
    return;
  }
  const left = p.current;
  const kept = left.id !== null && p.runStore.get(left.id) !== null;
  await newRun(p);
  p.setStatus(
    kept
      ? 'The replay was cancelled; the saved run is kept in Your runs, under Saves. A new run starts.'
      : 'The replay was cancelled; the save you loaded was not kept here (its file still has it). A new run starts.',
  );
}
