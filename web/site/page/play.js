// @ts-check
// A run put on the screen: claimed in the run store first (a run another tab
// holds leaves the one on the screen going), the run it replaces let go, then
// played by a fresh game (its entries replayed and echoed first, if it has
// any); and what is typed in either view. Every change of the run goes
// through a transition of common/run/run.js, and what the store must do for
// it is done, in order, before the next one.

import { byteString } from '../common/bytes.js';
import { Transcript } from '../common/ansi.js';
import { createPace } from '../common/input.js';
import * as model from '../common/run/run.js';
import { newRunId } from '../common/runlist.js';
import { startRun } from '../common/runs.js';
import { setTabRun } from '../platform/storage.js';
import { advance } from './advance.js';
import { endRun, replayLine, verdict, welcomed } from './ending.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('../views/view.js').View} View */
/** @typedef {import('../common/run/run.js').Step} Step */

/**
 * The longest a replay runs without letting the page answer: a few frames'
 * time, so that a resumed run reaches its question soon after a fresh one
 * would, and still no task is long on a slow phone.
 */
const SLICE_MS = 100;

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

/**
 * The address no longer carries a shared run: a reload goes on with the
 * player's own (once the player leaves the link's run for one of theirs).
 */
export function leaveLink() {
  if (location.hash.startsWith('#replay=')) history.replaceState(null, '', location.pathname + location.search);
}

/** What the game was given (typed in `from`, or null: a replay), shown in every view. */
export function echo(/** @type {PageState} */ p, /** @type {string} */ entry, /** @type {View | null} */ from) {
  p.transcript.echo(entry);
  p.history.add(entry);
  for (const v of p.views) v.echo(entry, v === from);
}

/** The game's entries, now that it was given one, into the run. @param {PageState} p @param {string[]} typed */
export function entered(p, typed) {
  const run = p.current;
  if (!run) return;
  const step = model.type(run, typed, newRunId);
  if (run.owner === 'link' && step.run.owner === 'player' && step.run.id !== null) {
    // Played on past what the link holds: the visitor's own run from now on, here and after a reload.
    setTabRun(step.run.id);
    leaveLink();
    document.body.dataset.foreign = 'false';
    p.setStatus('This run is yours now: it is kept in Your runs, under Saves.');
  }
  void advance(p, step);
}

/**
 * A typed entry: a line with its '\n', or letters without one; '' ends the input.
 * @param {PageState} p
 * @param {string} entry
 * @param {View} from the view it was typed in (which may have drawn it already)
 */
export function typed(p, entry, from) {
  // Before the game first asks, lines wait, as a terminal keeps them for a
  // program that has not read yet; they are shown once the question is. A
  // run started by a key drops them: they were meant for the run before.
  if (p.state === 'loading' || (p.state === 'playing' && !p.started)) {
    if (!p.dropEarly) p.earlyLines.push(entry);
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
  if (!p.run.replaying) entered(p, p.run.typed);
}

/** The game waits for typed input: the views settle, and the first time, what was typed early goes. */
function waited(/** @type {PageState} */ p) {
  // The status line first: it may wrap to another line, and the views' scroll
  // to the question must count the bar's height as it will be.
  if (p.current?.judge === null) welcomed(p);
  for (const v of p.views) v.settle();
  p.els.cancelReplay.hidden = true;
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
 * Puts a run on the screen: the new one claimed first, then the one it
 * replaces let go (unless it is the same run played again). False when
 * another tab holds it, or another run was asked for meanwhile (nothing
 * changes then).
 * @param {PageState} p
 * @param {Step} step a transition that starts a run (start, resume, load, openLink, undo)
 * @param {{welcome?: string | null, status: string, dropEarly?: boolean}} how
 *   welcome: the status line once its replay is done; status: the line while it starts
 * @returns {Promise<boolean>}
 */
export async function begin(p, step, how) {
  if (!p.game) return false;
  const token = (p.beginning += 1);
  // Until the new run plays, what is typed waits for it (or, started by a key, is dropped).
  const before = p.state;
  p.state = 'loading';
  p.dropEarly = how.dropEarly ?? false;
  // The new run is claimed first: if another tab holds it, the run on the screen goes on.
  if (step.store.op === 'claim' && !(await p.runStore.apply(step.store)).ok) {
    if (p.beginning === token) p.state = before;
    return false;
  }
  if (p.beginning !== token) return false; // another run began meanwhile
  p.run?.abandon();
  const leaving = p.current;
  if (leaving && leaving.id !== step.run.id) void advance(p, model.leave(leaving));
  const run = step.run;
  p.current = run;
  if (run.owner === 'player' && run.id !== null) setTabRun(run.id);
  play(p, run, how);
  return true;
}

/** @param {PageState} p @param {import('../common/run/run.js').Run} run @param {Parameters<typeof begin>[2]} how */
function play(p, run, how) {
  const game = /** @type {import('../platform/loader.js').Game} */ (p.game);
  document.body.dataset.foreign = String(run.owner === 'link');
  delete document.body.dataset.ended;
  p.marks = [];
  p.history.reset();
  p.transcript = new Transcript();
  p.started = false;
  p.interrupted = false;
  p.dropEarly = how.dropEarly ?? false;
  // Lines typed before this run answered the screen before it: only the
  // page's first run, a new one, takes what was typed at the first screen
  // (its name question). A run replayed takes only what is typed from now.
  const keepEarly = p.runs === 0 && run.replay.length === 0;
  if (!keepEarly) p.earlyLines = [];
  p.runs += 1;
  p.state = 'playing';
  p.heard = [];
  p.replayNote = null;
  // A run with nothing to replay says its welcome, if it has one, at its first question too.
  p.welcome = run.replay.length > 0 ? (how.welcome ?? '') : (how.welcome ?? null);
  p.els.cancelReplay.hidden = true;
  // The link Share made was the run before's.
  p.shareLink = null;
  const box = document.getElementById('share-link');
  if (box) box.hidden = true;
  for (const v of p.views) v.reset(run.replay.length > 0, keepEarly);
  p.setStatus(how.status);
  const r = startRun({
    ...game,
    seed: run.seed,
    dice: run.dice,
    replay: run.replay,
    judge: run.judge,
    pace: createPace({ sliceMs: SLICE_MS, now: () => performance.now(), yieldNow: macrotask }),
    onProgress: (fed, total) => {
      if (p.run !== r) return;
      p.setStatus(replayLine(p, fed, total));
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
      if (p.run !== r || !p.current) return;
      p.marks.push(m);
      p.current = model.mark(p.current, m);
    },
    onEcho: (entry) => {
      if (p.run !== r) return;
      echo(p, entry, null);
      entered(p, [...r.typed, entry]);
    },
    onWaiting: () => {
      if (p.run === r) waited(p);
    },
    onSave: (s) => {
      if (p.run === r && p.current) void advance(p, model.saved(p.current, s));
    },
    onEnd: (result) => {
      // The last wait's save is stored before the end is.
      if (p.run === r) void r.saved().then(() => endRun(p, r, result));
    },
  });
  p.run = r;
}
