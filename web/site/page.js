// @ts-check
// The page's main module: the runs of the game (runs.js) shown in one of two
// views, the text view (textview.js, the default on touch devices and for
// screen readers) or the terminal view (termview.js, loaded when first
// shown), the buttons, screen reader mode and the save (save.js).
//
// Test hooks (for the browser tests and the benchmark, not for players):
//   ?dice=5,3,9   every draw returns the next listed value, repeated in a cycle;
//                 each run starts again from the first value.
//   ?view=text or ?view=terminal   the view to start in; ?reader=1 screen reader mode.
//   window.kovPage.runOutput()   the bytes the current run printed, as a
//                                string of one character per byte;
//   window.kovPage.screenText()  a promise of the view's text (the terminal's
//                                lines, scrollback included);
//   window.kovPage.state         'loading', 'playing', 'over' or 'broken' (could not load);
//   window.kovPage.waiting       true while the game waits for typed input;
//   window.kovPage.view          'text' or 'terminal';
//   window.kovPage.size()        the terminal's [columns, rows] (null in the text view);
//   window.kovPage.keys()        the key buttons the question offers;
//   window.kovPage.heard         in screen reader mode, what each turn announced;
//   window.kovPage.result        'won', 'died', 'ended' (input), 'interrupted', 'failed',
//                                or 'unloaded' (a file of the game could not load);
//   window.kovPage.runs, .seed, .firstPromptMs.
import { LoadError, loadGame, preload } from './loader.js';
import { startRun } from './runs.js';
import * as saves from './save.js';
import { createTerminalView } from './termview.js';
import { accessibleText, createTextView } from './textview.js';
import { stripAnsi, utf8 } from './ansi.js';
import { parseDice } from './dice.js';
import { startOffline } from './offline.js';

preload();

/** @template {HTMLElement} T @param {string} id @returns {T} */
const el = (id) => /** @type {T} */ (document.getElementById(id));

const store = saves.pageStorage();
const statusEl = el('status');
const termBox = el('terminal');
const textBox = el('textview');
const viewBtn = el('view');
const againBtn = el('again');
const saveBtn = el('save');
const downloadSaveBtn = el('download-save');
const loadSaveBtn = el('load-save');
const saveFile = /** @type {HTMLInputElement} */ (el('save-file'));
const readerBtn = el('reader');
const log = el('log');

const params = new URLSearchParams(location.search);
/** @type {number[]} */
let dice = [];
if (params.has('dice')) {
  try {
    dice = parseDice(params.get('dice') ?? '');
  } catch (e) {
    console.warn(`?dice= ignored: ${e instanceof Error ? e.message : e}`);
  }
}
const touch = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
let reader = params.get('reader') === '1';
/** @type {'text'|'terminal'} */
let viewName =
  params.get('view') === 'terminal'
    ? 'terminal'
    : params.get('view') === 'text' || touch || reader
      ? 'text'
      : 'terminal';

/**
 * What the screen shows, in order, for a view that starts in the middle of a run.
 * @type {({out: string} | {echo: string} | {notice: string[]})[]}
 */
let history = [];

/** @type {import('./loader.js').Game | null} */
let game = null;
/** @type {import('./runs.js').Run | null} */
let run = null;
/** @type {import('./save.js').Save | null} its save, kept here too in case the storage refuses it */
let lastSave = null;
let started = false; // the run has waited for typed input once
let interrupted = false;
/** Lines (text view) and keys (terminal view) typed before the run first waited. */
let earlyLines = /** @type {string[]} */ ([]);
let earlyKeys = '';

const page = {
  state: 'loading',
  /** @type {string | null} */
  result: null,
  runs: 0,
  /** @type {number | null} */
  seed: null,
  /** @type {number | null} */
  firstPromptMs: null,
  /** @type {string[]} */
  heard: [],
  get waiting() {
    return page.state === 'playing' && run !== null && run.waiting;
  },
  get view() {
    return viewName;
  },
  size: () => (viewName === 'terminal' && term ? term.size() : null),
  keys: () => text.keys,
  runOutput: () => (run ? run.output : ''),
  screenText: () => (viewName === 'terminal' && term ? term.screenText() : Promise.resolve(log.innerText)),
};
/** @type {any} */ (window).kovPage = page;

function setStatus(/** @type {string} */ s) {
  statusEl.textContent = s;
}

// ---- Typing, from either view -------------------------------------------

/**
 * A typed entry: a line with its '\n', or letters without one; '' ends the input.
 * @param {string} entry
 * @param {'text'|'terminal'} from the view it was typed in (which drew it already)
 */
function typed(entry, from) {
  // Before the game first asks, lines wait, as a terminal keeps them for a
  // program that has not read yet; they are shown once the question is.
  if (page.state === 'loading' || (page.state === 'playing' && !started)) {
    earlyLines.push(entry);
    return;
  }
  if (page.state !== 'playing' || !run || interrupted) return;
  history.push({ echo: entry });
  text.echo(entry);
  if (term && from !== 'terminal') term.echo(entry);
  if (entry === '') run.endInput();
  else run.send(entry);
}

/** @param {'text'|'terminal'} from */
const handlers = (from) => ({
  onLine: (/** @type {string} */ line) => typed(line, from),
  onEnd: (/** @type {string} */ letters) => typed(letters, from),
  onInterrupt: () => {
    if (page.state !== 'playing' || !run) return;
    interrupted = true;
    history.push({ echo: '^C' });
    text.echo('^C');
    if (term && from !== 'terminal') term.echo('^C');
    run.interrupt();
  },
  // Keys the page takes itself: R after a run (or a failed load), and every
  // key of the terminal before the game first asks (kept for then).
  onKeyWhenOver: (/** @type {string} */ key) => {
    if (page.state === 'over' || page.state === 'broken') {
      if (key === 'r' || key === 'R') {
        if (page.state === 'over') newRun();
        else load();
      }
      return from === 'terminal' || key.length === 1;
    }
    if (from === 'terminal' && !started) {
      earlyKeys += key;
      return true;
    }
    return false;
  },
  width: (/** @type {number} */ cp) => (run ? run.width(cp) : 1),
});

const text = createTextView(
  { log, input: /** @type {HTMLInputElement} */ (el('line')), keys: el('keys') },
  handlers('text'),
);

/** @type {Awaited<ReturnType<typeof createTerminalView>> | null} */
let term = null;
/** @type {Promise<void> | null} */
let termLoading = null;

/** Shows the terminal view, loading it the first time and drawing the run so far. */
function openTerminal() {
  termLoading ??= createTerminalView(termBox, handlers('terminal')).then((t) => {
    term = t;
    for (const h of history) {
      if ('out' in h) t.output(h.out);
      else if ('echo' in h) t.echo(h.echo);
      else t.notice(h.notice);
    }
  });
  return termLoading;
}

function showView(/** @type {'text'|'terminal'} */ name) {
  const line = viewName === 'terminal' && term ? term.line : text.line;
  if (viewName === 'terminal' && term) term.line = '';
  else text.line = '';
  viewName = name;
  termBox.hidden = name !== 'terminal';
  textBox.hidden = name !== 'text';
  document.body.dataset.view = name;
  viewBtn.textContent = name === 'text' ? 'Terminal view' : 'Text view';
  viewBtn.title = name === 'text' ? 'Show the game in a terminal' : 'Show the game as page text with a text field';
  if (name === 'terminal') {
    openTerminal().then(() => {
      if (viewName !== 'terminal' || !term) return;
      term.layout();
      term.line = line;
      term.focus();
    });
  } else {
    text.line = line;
    text.scrollDown();
    text.focus();
  }
}

function setReader(/** @type {boolean} */ on) {
  reader = on;
  log.setAttribute('aria-live', on ? 'polite' : 'off');
  readerBtn.setAttribute('aria-pressed', String(on));
  readerBtn.textContent = `Screen reader mode: ${on ? 'on' : 'off'}`;
  if (on && viewName !== 'text') showView('text');
}

// ---- Runs -------------------------------------------------------------

const endings = {
  won: 'You finished the quest.',
  died: 'You died: the run is over.',
  ended: 'The input has ended, and so has the run.',
  interrupted: 'The run was interrupted.',
  failed: 'The game stopped unexpectedly.',
};

/** A new run, or the saved one continued (its entries replayed and echoed). */
function newRun(/** @type {import('./save.js').Save | null} */ saved = null) {
  if (!game) return;
  run?.abandon();
  lastSave = saved;
  if (!saved) saves.clear(store); // the run it replaces is not coming back
  history = [];
  started = false;
  interrupted = false;
  page.runs += 1;
  page.result = null;
  page.state = 'playing';
  page.heard = [];
  text.reset();
  if (saved && saved.typed.length > 0) text.hold();
  term?.reset();
  setStatus(page.runs === 1 ? 'Playing.' : 'A new run: playing.');
  const r = startRun({
    ...game,
    seed: saved ? saved.seed : crypto.getRandomValues(new Uint32Array(1))[0],
    dice: saved ? saved.dice : dice,
    replay: saved ? saved.typed : [],
    onOutput: (bytes) => {
      let s = '';
      for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
      history.push({ out: s });
      text.output(s);
      term?.output(s);
    },
    onMark: (m) => text.mark(m),
    onEcho: (entry) => {
      history.push({ echo: entry });
      text.echo(entry);
      term?.echo(entry);
    },
    onWaiting: () => {
      if (run !== r) return;
      text.settle();
      if (reader)
        page.heard.push(
          accessibleText(text.turn)
            .replace(/[ \t]+$/gm, '')
            .replace(/\n{3,}/g, '\n\n')
            .trim(),
        );
      if (!started) {
        started = true;
        if (page.firstPromptMs === null) {
          // When the prompt is on the screen: drawn by the terminal, or laid out as page text.
          if (viewName === 'terminal')
            openTerminal().then(() => term?.drawn(() => (page.firstPromptMs = performance.now())));
          else requestAnimationFrame(() => (page.firstPromptMs = performance.now()));
        }
        const lines = earlyLines;
        earlyLines = [];
        for (const l of lines) typed(l, 'text');
        if (earlyKeys !== '' && term) {
          const keys = earlyKeys;
          earlyKeys = '';
          term.type(keys);
        }
      }
    },
    onSave: (s) => {
      lastSave = s;
      saves.store(store, s);
    },
    onEnd: (result) => endRun(r, result),
  });
  run = r;
  page.seed = r.seed;
}

function endRun(/** @type {import('./runs.js').Run} */ r, /** @type {keyof endings} */ result) {
  if (run !== r) return; // a run replaced by Play again
  saves.clear(store);
  page.state = 'over';
  page.result = result;
  const again = 'Press R or the Play again button for a new run.';
  setStatus(`${endings[result]} ${again}`);
  const lines = [endings[result], again];
  history.push({ notice: lines });
  text.notice(lines);
  term?.notice(lines);
}

// ---- Buttons ----------------------------------------------------------

function focusView() {
  if (viewName === 'terminal') term?.focus();
  else text.focus();
}

viewBtn.addEventListener('click', () => showView(viewName === 'text' ? 'terminal' : 'text'));

againBtn.addEventListener('click', () => {
  if (page.state === 'broken') {
    load();
    return;
  }
  if (!game) return;
  // A run in progress is lost by a new one: ask first.
  if (page.state === 'playing' && run && run.typed.length > 0) {
    if (!window.confirm('Leave this run and start a new one? The run so far is lost.')) {
      focusView();
      return;
    }
  }
  newRun();
  focusView();
});

function download(/** @type {string} */ name, /** @type {string} */ body, /** @type {string} */ type) {
  const url = URL.createObjectURL(new Blob([body], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// The run so far as the player saw it: text without colours, typed lines included.
saveBtn.addEventListener('click', () => {
  let out = '';
  for (const h of history) {
    if ('out' in h) out += h.out;
    else if ('echo' in h) out += asBytes(h.echo);
  }
  const line = viewName === 'terminal' && term ? term.line : text.line;
  download('kov-transcript.txt', utf8(stripAnsi(out)) + line, 'text/plain;charset=utf-8');
  focusView();
});

/** Text as bytes, one character per byte (UTF-8), to sit among the output's. */
function asBytes(/** @type {string} */ s) {
  return String.fromCharCode(...new TextEncoder().encode(s));
}

// The save of the run in progress as a file, for another browser.
downloadSaveBtn.addEventListener('click', () => {
  const s = lastSave;
  if (page.state === 'playing' && s) download(saves.fileName(s), saves.serialise(s), 'application/json');
  else setStatus('There is no run in progress to save.');
  focusView();
});

// A downloaded save continues here, if this build made it.
loadSaveBtn.addEventListener('click', () => saveFile.click());
saveFile.addEventListener('change', async () => {
  const file = saveFile.files?.[0];
  saveFile.value = '';
  if (!file || !game) return;
  let s;
  try {
    s = saves.parse(await file.text());
  } catch (e) {
    setStatus(`That file cannot be loaded: ${e instanceof Error ? e.message : e}.`);
    return;
  }
  const refused = saves.refusal(s, game.build);
  if (refused) {
    setStatus(refused);
    return;
  }
  if (page.state === 'playing' && run && run.typed.length > 0) {
    if (!window.confirm('Leave this run for the saved one? The run so far is lost.')) return;
  }
  saves.store(store, s);
  newRun(s);
  setStatus('The loaded run continues.');
  focusView();
});

readerBtn.addEventListener('click', () => {
  setReader(!reader);
  setStatus(reader ? 'Screen reader mode is on.' : 'Screen reader mode is off.');
  focusView();
});

// A click anywhere but on a control (or at the end of a selection) gives the
// keys back to the game.
document.addEventListener('click', (e) => {
  const t = /** @type {Element} */ (e.target);
  if (t.closest('button, input, a, summary, label, select, textarea, details[open] > *')) return;
  const sel = window.getSelection();
  if (sel && !sel.isCollapsed) return;
  focusView();
});

// ---- Start ------------------------------------------------------------

// Loads the game (again, after a failure: every file fetched anew) and
// continues the saved run if this build made it, else starts a new one.
function load() {
  page.state = 'loading';
  page.result = null;
  setStatus('Loading the game…');
  loadGame()
    .then((g) => {
      game = g;
      const saved = saves.load(store);
      const sameDice = saved && saved.dice.join() === dice.join();
      const refused = saved && sameDice ? saves.refusal(saved, g.build) : null;
      const resume = saved && sameDice && !refused ? saved : null;
      newRun(resume);
      if (refused) setStatus(`${refused} A new run starts.`);
      else if (resume) setStatus('Your saved run continues.');
    })
    .catch((e) => {
      console.error('the game could not load:', e);
      page.state = 'broken';
      page.result = e instanceof LoadError ? 'unloaded' : 'failed';
      setStatus('The game could not load: reload the page (or press R to try again).');
    });
}

setReader(reader);
showView(viewName);
startOffline().then((go) => go && load());
