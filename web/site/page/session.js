// @ts-check
// The run's lifecycle on the page: loading the game, a new run or the saved
// one continued, what is typed in either view, the run's waits and its end.
// Every view is told everything the run does; the one on the screen shows it.

import { byteString } from '../common/bytes.js';
import { startRun } from '../common/runs.js';
import * as saves from '../common/save.js';
import { Transcript } from '../common/ansi.js';
import { LoadError, loadGame } from '../platform/loader.js';
import { autosave } from './autosave.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('../views/view.js').View} View */

const endings = {
  won: 'You finished the quest.',
  died: 'You died: the run is over.',
  ended: 'The input has ended, and so has the run.',
  interrupted: 'The run was interrupted.',
  failed: 'The game stopped unexpectedly.',
};

/** What the game was given (typed in `from`, or null: a replay), shown in every view. */
function echo(/** @type {PageState} */ p, /** @type {string} */ entry, /** @type {View | null} */ from) {
  p.transcript.echo(entry);
  p.history.add(entry);
  for (const v of p.views) v.echo(entry, v === from);
}

/**
 * A typed entry: a line with its '\n', or letters without one; '' ends the input.
 * @param {PageState} p
 * @param {string} entry
 * @param {View} from the view it was typed in (which may have drawn it already)
 */
function typed(p, entry, from) {
  // Before the game first asks, lines wait, as a terminal keeps them for a
  // program that has not read yet; they are shown once the question is.
  if (p.state === 'loading' || (p.state === 'playing' && !p.started)) {
    p.earlyLines.push(entry);
    return;
  }
  if (p.state !== 'playing' || !p.run || p.interrupted) return;
  echo(p, entry, from);
  if (entry === '') p.run.endInput();
  else p.run.send(entry);
  p.noteAsked(p.run.typed.length - 1);
}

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
    // Keys the page takes itself: R after a run (or a failed load), and every
    // key of a view that types them straight to the game before it first asks
    // (held for then).
    recall: (way, current) => (way === 'up' ? p.history.up(current) : p.history.down(current)),
    onUndo: () => p.undo(),
    onKey: (key) => {
      if (p.state === 'over' || p.state === 'broken') {
        if (key === 'r' || key === 'R') {
          if (p.state === 'over') again(p);
          else load(p);
        } else if ((key === 'c' || key === 'C') && p.state === 'over' && p.resumable) {
          newRun(p, p.resumable);
        }
        return self().typesEveryKey || key.length === 1 ? 'page' : 'view';
      }
      if (self().typesEveryKey && !p.started) return 'hold';
      return 'view';
    },
    width: (cp) => (p.run ? p.run.width(cp) : 1),
  };
}

/** The game waits for typed input: the views settle, and the first time, what was typed early goes. */
function waited(/** @type {PageState} */ p) {
  for (const v of p.views) v.settle();
  if (p.reader) p.heard.push(p.text.heard());
  if (p.started) return;
  p.started = true;
  if (p.firstPromptMs === null) {
    // When the prompt is on the screen: drawn by the terminal, or laid out as page text.
    p.view.drawn(() => (p.firstPromptMs = performance.now()));
  }
  const lines = p.earlyLines;
  p.earlyLines = [];
  for (const l of lines) typed(p, l, p.text);
  for (const v of p.views) v.release();
}

/**
 * A new run, or the saved one continued (its entries replayed and echoed).
 * A foreign run (someone else's, from a shared link) is replayed the same
 * way, and neither stores nor clears the player's own save.
 */
export function newRun(
  /** @type {PageState} */ p,
  /** @type {import('../common/save.js').Save | null} */ saved = null,
  { foreign = false } = {},
) {
  const game = p.game;
  if (!game) return;
  p.run?.abandon();
  p.lastSave = saved;
  p.foreign = foreign;
  document.body.dataset.foreign = String(foreign);
  delete document.body.dataset.ended;
  if (!saved) saves.clear(p.store); // the run it replaces is not coming back
  p.marks = [];
  p.asked = [];
  p.question = null;
  p.stats = null;
  p.history.reset();
  p.transcript = new Transcript();
  p.started = false;
  p.interrupted = false;
  p.runs += 1;
  p.result = null;
  p.state = 'playing';
  p.heard = [];
  for (const v of p.views) v.reset(saved !== null && saved.typed.length > 0);
  p.setStatus(p.runs === 1 ? 'Playing.' : 'A new run: playing.');
  p.runDice = saved ? saved.dice : p.dice;
  const r = startRun({
    ...game,
    seed: saved ? saved.seed : crypto.getRandomValues(new Uint32Array(1))[0],
    dice: p.runDice,
    replay: saved ? saved.typed : [],
    markKinds: ['status', 'figure', 'question'],
    onOutput: (bytes) => {
      const s = byteString(bytes);
      p.transcript.output(s);
      for (const v of p.views) v.output(s);
    },
    onMark: (m) => {
      p.mark(m);
      // The views draw pictures and banners; the other marks are the page's.
      if (m.kind === 'picture' || m.kind === 'banner')
        for (const v of p.views) v.mark(/** @type {import('../views/view.js').Mark} */ (m));
    },
    onEcho: (entry) => {
      p.noteAsked(r.typed.length);
      echo(p, entry, null);
    },
    onWaiting: () => {
      if (p.run === r) waited(p);
    },
    onSave: (s) => {
      if (!p.foreign) autosave(p, s);
    },
    onEnd: (result) => endRun(p, r, result),
  });
  p.run = r;
  p.seed = r.seed;
}

/** @param {PageState} p @param {import('../common/runs.js').Run} r @param {keyof endings} result */
function endRun(p, r, result) {
  if (p.run !== r) return; // a run replaced by Play again
  // Ctrl-C loses nothing: the run stays saved, for C (or a reload) to continue.
  // Someone else's run neither keeps nor clears the player's save.
  const kept = !p.foreign && result === 'interrupted' && p.lastSave && p.lastSave.typed.length > 0 ? p.lastSave : null;
  if (!kept && !p.foreign) saves.clear(p.store);
  p.resumable = kept;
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
}

/** How someone else's run ended, with the score the game printed for it. */
function theirEnding(/** @type {PageState} */ p, /** @type {keyof endings} */ result) {
  const likes = p.stats?.likes;
  const score = likes === undefined ? '' : ` with ${likes} Likes`;
  if (result === 'won') return `Someone else's run, replayed by the game: they won${score}.`;
  if (result === 'died') return `Someone else's run, replayed by the game: they died${score}.`;
  return `Someone else's run, replayed by the game: ${endings[result]}`;
}

/**
 * Play again: a new run, or after someone else's run the player's own,
 * continued where it was saved.
 */
export function again(/** @type {PageState} */ p) {
  if (!p.foreign) {
    newRun(p);
    return;
  }
  history.replaceState(null, '', location.pathname + location.search);
  continueOwn(p);
}

/** The player's own saved run continued if this build made it, else a new run. */
export function continueOwn(/** @type {PageState} */ p) {
  if (!p.game) return;
  const saved = saves.load(p.store);
  const sameDice = saved && saved.dice.join() === p.dice.join();
  const refused = saved && sameDice ? saves.refusal(saved, p.game.build) : null;
  const resume = saved && sameDice && !refused ? saved : null;
  newRun(p, resume);
  if (refused) p.setStatus(`${refused} A new run starts.`);
  else if (resume) p.setStatus('Your saved run continues.');
}

/**
 * Loads the game (again, after a failure: every file fetched anew) and
 * continues the saved run if this build made it, else starts a new one.
 * @param {PageState} p
 */
export function load(p) {
  p.state = 'loading';
  p.result = null;
  p.setStatus('Loading the game…');
  loadGame(p.stallMs ?? undefined)
    .then((g) => {
      p.game = g;
      if (!p.openShared()) continueOwn(p);
    })
    .catch((e) => {
      console.error('the game could not load:', e);
      p.state = 'broken';
      p.result = e instanceof LoadError ? 'unloaded' : 'failed';
      if (e instanceof LoadError && e.stalled)
        p.setStatus(
          `The game's download stopped (${e.file} stopped arriving): press R or Play again to fetch it again.`,
        );
      else p.setStatus('The game could not load: reload the page (or press R to try again).');
    });
}
