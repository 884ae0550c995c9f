// @ts-check
// The run's lifecycle on the page: loading the game, a new run or the saved
// one continued, what is typed in either view, the run's waits and its end.
// Every view is told everything the run does; the one on the screen shows it.

import { byteString } from '../common/bytes.js';
import { newRunId } from '../common/runlist.js';
import { startRun } from '../common/runs.js';
import { Transcript } from '../common/ansi.js';
import { createPace } from '../common/input.js';
import { LoadError, loadGame } from '../platform/loader.js';
import { setTabRun } from '../platform/storage.js';
import { autosave } from './autosave.js';
import { endRun, verdict } from './ending.js';
import { pickRun } from './resume.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('../views/view.js').View} View */

// A pause that lets the event loop run once (input, painting) and resumes at
// once after: a message to itself, which a background tab does not slow down
// the way it slows timers.
/** @returns {Promise<void>} */
function macrotask() {
  return new Promise((resolve) => {
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
      port1.close();
      resolve();
    };
    port2.postMessage(null);
  });
}

/** What the game was given (typed in `from`, or null: a replay), shown in every view. */
function echo(/** @type {PageState} */ p, /** @type {string} */ entry, /** @type {View | null} */ from) {
  p.keeper.typed(entry);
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
  // After a run, what is typed is nobody's input, but it stays on the screen
  // as a terminal keeps what is typed after a program ends.
  if (p.state === 'over' || p.state === 'broken') {
    for (const v of p.views) v.echo(entry, v === from);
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
      // R or C as the first key of a line; any other key types, and shows.
      if (p.state === 'over' || p.state === 'broken') {
        const first = self().line === '';
        if (first && (key === 'r' || key === 'R')) {
          if (p.state === 'over') again(p);
          else load(p);
          return 'page';
        }
        if (first && (key === 'c' || key === 'C') && p.state === 'over' && p.resumable) {
          newRun(p, p.resumable);
          return 'page';
        }
        return 'view';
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
  p.els.cancelReplay.hidden = true;
  if (p.welcome && !p.judging) {
    p.setStatus(p.welcome);
    p.welcome = null;
  }
  p.announceTurn();
  if (p.started) return;
  p.started = true;
  if (p.firstPromptMs === null) {
    p.firstPromptView = p.view.name;
    // When the prompt is on the screen: drawn by the terminal, or laid out as page text.
    p.view.drawn(() => {
      p.firstPromptMs = performance.now();
      setTimeout(p.onFirstPrompt);
    });
  }
  const lines = p.earlyLines;
  p.earlyLines = [];
  for (const l of lines) typed(p, l, p.text);
  for (const v of p.views) v.release();
}

/**
 * A run to continue: its id in the list, its save, how this build continues
 * it (judge), and the status line once it does.
 * @typedef {{id: string, save: import('../common/save.js').Save, how: 'trust'|'replay', welcome: string}} Resume
 */

/**
 * A new run, or a saved one continued (its entries replayed and echoed). A
 * foreign run (someone else's, from a shared link) is replayed the same way
 * and kept nowhere: not in the list of runs, nor as this tab's run.
 */
export function newRun(
  /** @type {PageState} */ p,
  /** @type {Resume | null} */ resume = null,
  { foreign = false } = {},
) {
  const game = p.game;
  if (!game) return;
  p.run?.abandon();
  // The run it leaves stays in the list; one played again (undo) stays held.
  if (!resume || resume.id !== p.keeper.id) p.keeper.leave();
  const saved = resume ? resume.save : null;
  if (!foreign) {
    const id = resume ? resume.id : newRunId();
    void p.keeper.begin(id);
    setTabRun(id);
    p.runId = id;
  }
  p.lastSave = saved;
  p.foreign = foreign;
  document.body.dataset.foreign = String(foreign);
  delete document.body.dataset.ended;
  p.marks = [];
  p.asked = [];
  p.question = null;
  p.stats = null;
  p.history.reset();
  p.runDice = saved ? saved.dice : p.dice;
  p.transcript = new Transcript();
  p.started = false;
  p.interrupted = false;
  p.runs += 1;
  p.result = null;
  p.state = 'playing';
  p.heard = [];
  p.welcome = resume ? resume.welcome : null;
  p.judging = resume !== null && resume.how === 'replay';
  for (const v of p.views) v.reset(saved !== null && saved.typed.length > 0);
  p.setStatus(resume ? 'Replaying the saved run…' : p.runs === 1 ? 'Playing.' : 'A new run: playing.');
  const r = startRun({
    ...game,
    seed: saved ? saved.seed : crypto.getRandomValues(new Uint32Array(1))[0],
    dice: p.runDice,
    replay: saved ? saved.typed : [],
    judge: saved && p.judging && saved.format === 2 ? saved : null,
    pace: createPace({ now: () => performance.now(), yieldNow: macrotask }),
    onProgress: (fed, total) => {
      if (p.run !== r) return;
      p.setStatus(`Replaying the saved run: ${fed} of ${total} answers…`);
      p.els.cancelReplay.hidden = false;
    },
    onVerdict: (why) => {
      if (p.run === r) verdict(p, why);
    },
    onOutput: (bytes) => {
      const s = byteString(bytes);
      p.transcript.output(s);
      for (const v of p.views) v.output(s);
    },
    onMark: (m) => {
      for (const v of p.views) v.mark(m);
    },
    onFact: (m) => {
      p.keeper.mark(m);
      p.mark(m);
    },
    onEcho: (entry) => {
      p.noteAsked(r.typed.length);
      echo(p, entry, null);
    },
    onWaiting: () => {
      if (p.run === r) waited(p);
    },
    onSave: (s) => {
      if (p.run === r && !p.foreign) autosave(p, s);
    },
    onEnd: (result) => endRun(p, r, result),
  });
  p.run = r;
  p.seed = r.seed;
}

/**
 * Play again: a new run, or after someone else's run the player's own,
 * continued as a reload would continue it.
 */
export function again(/** @type {PageState} */ p) {
  if (!p.foreign) {
    newRun(p);
    return;
  }
  history.replaceState(null, '', location.pathname + location.search);
  void continueOwn(p);
}

/** This tab's run, or the last one played that no other tab holds, else a new one. */
export async function continueOwn(/** @type {PageState} */ p) {
  if (!p.game) return;
  const { resume, note } = await pickRun(p, p.game.build);
  newRun(p, resume);
  if (note) p.setStatus(note);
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
  p.result = null;
  p.setStatus('Loading the game…');
  loading
    .then(async (g) => {
      p.game = g;
      if (!p.openShared()) await continueOwn(p);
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
