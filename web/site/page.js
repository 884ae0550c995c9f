// The page: one xterm.js terminal 80 columns wide and as tall as the window,
// a terminal's line editing in front of the game, and runs of the WebAssembly
// game (kov.js / kov.wasm) one after the other without a reload.
//
// Test hooks (for the browser tests and the benchmark, not for players):
//   ?dice=5,3,9   every draw returns the next listed value, repeated in a cycle;
//                 each run starts again from the first value.
//   window.kovPage.runOutput()   the bytes the current run printed, as a
//                                string of one character per byte;
//   window.kovPage.screenText()  a promise of the terminal's lines, scrollback included;
//   window.kovPage.state         'loading', 'playing', 'over' or 'broken' (could not load);
//   window.kovPage.waiting       true while the game waits for typed input;
//   window.kovPage.size()        the terminal's [columns, rows];
//   window.kovPage.result       'won', 'died', 'ended' (input), 'interrupted', 'failed',
//                                or 'unloaded' (a file of the game could not load);
//   window.kovPage.runs, .seed, .firstPromptMs.
import { LoadError, loadGame, preload } from './loader.js';
import { startRun } from './runs.js';
import * as saves from './save.js';

preload();

(() => {
  const store = saves.pageStorage();
  const statusEl = document.getElementById('status');
  const box = document.getElementById('terminal');
  const bar = document.getElementById('bar');
  const againBtn = document.getElementById('again');
  const saveBtn = document.getElementById('save');
  const downloadSaveBtn = document.getElementById('download-save');
  const loadSaveBtn = document.getElementById('load-save');
  const saveFile = /** @type {HTMLInputElement} */ (document.getElementById('save-file'));
  const readerBtn = document.getElementById('reader');

  const COLS = 80;
  const MIN_ROWS = 24;
  const MAX_FONT = 16;
  const MIN_FONT = 4;

  const hook = { dice: [] };
  const params = new URLSearchParams(location.search);
  if (params.has('dice')) {
    const parts = params.get('dice').split(/[\s,]+/).filter((s) => s !== '');
    if (parts.every((s) => /^[+-]?\d+$/.test(s) && Math.abs(Number(s)) <= 2147483647)) {
      hook.dice = parts.map(Number);
    } else {
      console.warn('?dice= ignored: it takes integers separated by commas');
    }
  }

  const term = new Terminal({
    cols: COLS,
    rows: MIN_ROWS,
    scrollback: 10000,
    convertEol: true, // the game ends its lines with \n alone
    cursorBlink: true,
    fontSize: MAX_FONT,
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    theme: {
      background: '#000000',
      foreground: '#d0d0d0',
      cursor: '#f0f0f0',
      black: '#000000',
      red: '#e05050',
      green: '#50c050',
      yellow: '#e0c040',
      blue: '#5c8cff',
      magenta: '#d060d0',
      cyan: '#40c8d0',
      white: '#d0d0d0',
    },
  });
  const fit = new FitAddon.FitAddon();
  term.loadAddon(fit);
  term.open(box);
  // Tab belongs to the page: it moves between the terminal and the buttons.
  term.attachCustomKeyEventHandler((e) => e.key !== 'Tab');

  // 80 columns always: the font shrinks until they fit the width, and the rows
  // fill the height of the window below the bar (never fewer than 24).
  function layout() {
    box.style.height = Math.max(120, window.innerHeight - bar.offsetHeight) + 'px';
    let size = MAX_FONT;
    for (; size > MIN_FONT; size -= 0.5) {
      term.options.fontSize = size;
      const d = fit.proposeDimensions();
      if (!d || d.cols >= COLS) break;
    }
    const d = fit.proposeDimensions();
    const fits = d && Number.isFinite(d.rows) ? d.rows : 0;
    const rows = Math.max(MIN_ROWS, fits);
    if (term.cols !== COLS || term.rows !== rows) term.resize(COLS, rows);
    // A window too short for 24 rows: the terminal keeps them all and the page scrolls.
    if (fits < MIN_ROWS) box.style.height = 'auto';
  }
  let layoutTimer = 0;
  window.addEventListener('resize', () => {
    clearTimeout(layoutTimer);
    layoutTimer = setTimeout(layout, 50);
  });
  layout();
  term.focus();

  // ---- Runs -------------------------------------------------------------

  let game = null; // what loader.js loaded: createKov, wasmBinary, wasmModule, build
  let run = null; // the current run (runs.js), with the page's own state beside it
  let lastSave = null; // its save, kept here too in case the storage refuses it
  const page = {
    state: 'loading',
    result: null,
    runs: 0,
    seed: null,
    firstPromptMs: null,
    get waiting() {
      return page.state === 'playing' && run !== null && run.run.waiting;
    },
    size: () => [term.cols, term.rows],
    runOutput: () => (run ? run.run.output : ''),
    // A promise: the terminal draws what it was given first.
    screenText: () =>
      new Promise((resolve) =>
        term.write('', () => {
          const b = term.buffer.active;
          const lines = [];
          for (let i = 0; i < b.length; i++) lines.push(b.getLine(i).translateToString(true));
          resolve(lines.join('\n'));
        }),
      ),
  };
  window.kovPage = page;

  function setStatus(text) {
    statusEl.textContent = text;
  }

  function randomSeed() {
    return crypto.getRandomValues(new Uint32Array(1))[0];
  }

  // Strips the colour codes for the transcript.
  const ansi = /\x1b(?:\[[0-?]*[ -/]*[@-~]|[@-Z\\-_])/g;

  // The echo of typed text as the terminal shows it.
  const echo = (text) => text.replace(/\n/g, '\r\n');

  // A new run, or the saved one continued (its entries replayed and echoed).
  function newRun(saved = null) {
    const r = {
      transcript: [], // what the player saw: text without colours, typed lines included
      decoder: new TextDecoder(),
      line: [], // the line being typed, as characters
      interrupted: false,
    };
    if (run) run.run.abandon();
    lastSave = saved;
    if (!saved) saves.clear(store); // the run it replaces is not coming back
    run = r;
    page.runs += 1;
    setStatus(page.runs === 1 ? 'Playing. Type in the terminal.' : 'A new run: playing.');
    page.result = null;
    page.state = 'playing';
    term.reset();
    term.focus();
    r.run = startRun({
      ...game,
      seed: saved ? saved.seed : randomSeed(),
      dice: saved ? saved.dice : hook.dice,
      replay: saved ? saved.typed : [],
      onOutput: (bytes) => {
        term.write(bytes);
        r.transcript.push(r.decoder.decode(bytes, { stream: true }).replace(ansi, ''));
      },
      onEcho: (text) => {
        term.write(echo(text));
        r.transcript.push(text);
      },
      onWaiting: () => {
        if (page.firstPromptMs === null) term.write('', () => (page.firstPromptMs = performance.now()));
      },
      onSave: (s) => {
        lastSave = s;
        saves.store(store, s);
      },
      onEnd: (result) => endRun(r, result),
    });
    page.seed = r.run.seed;
  }

  const endings = {
    won: 'You finished the quest.',
    died: 'You died: the run is over.',
    ended: 'The input has ended, and so has the run.',
    interrupted: 'The run was interrupted.',
    failed: 'The game stopped unexpectedly.',
  };

  function endRun(r, result) {
    if (run !== r) return; // a run replaced by Play again
    saves.clear(store);
    page.state = 'over';
    page.result = result;
    const again = 'Press R or the Play again button for a new run.';
    setStatus(`${endings[result]} ${again}`);
    term.write(`\r\n\x1b[0;1;7m ${endings[result]} \x1b[0m\r\n\x1b[0;1;7m ${again} \x1b[0m\r\n`);
  }

  // ---- Line editing -----------------------------------------------------

  // Columns a character takes on the screen, for erasing it.
  function width(ch) {
    const c = ch.codePointAt(0);
    if ((c >= 0x300 && c <= 0x36f) || c === 0x200d || (c >= 0xfe00 && c <= 0xfe0f)) return 0;
    if (
      (c >= 0x1100 && c <= 0x115f) ||
      (c >= 0x2e80 && c <= 0xa4cf) ||
      (c >= 0xac00 && c <= 0xd7a3) ||
      (c >= 0xf900 && c <= 0xfaff) ||
      (c >= 0xfe30 && c <= 0xfe4f) ||
      (c >= 0xff00 && c <= 0xff60) ||
      (c >= 0xffe0 && c <= 0xffe6) ||
      (c >= 0x1f300 && c <= 0x1faff) ||
      (c >= 0x20000 && c <= 0x3fffd)
    )
      return 2;
    return 1;
  }

  // Sends the typed line (with its line break when there is one).
  function send(r, withBreak) {
    const text = r.line.join('') + (withBreak ? '\n' : '');
    r.line = [];
    r.transcript.push(text);
    if (text !== '') r.run.send(text);
    else r.run.endInput();
  }

  // Keys typed before the first run starts, as a terminal keeps them for a
  // program that has not read yet.
  let early = '';

  function typed(data) {
    if (page.state === 'loading') {
      early += data;
      return;
    }
    if (page.state === 'over') {
      if (data === 'r' || data === 'R') newRun();
      return;
    }
    if (page.state === 'broken') {
      if (data === 'r' || data === 'R') load();
      return;
    }
    const r = run;
    if (!r || page.state !== 'playing' || r.interrupted) return;
    if (data.startsWith('\x1b')) return; // arrows, function keys: no line editing beyond Backspace
    let prev = '';
    for (const ch of data) {
      if (ch === '\n' && prev === '\r') {
        prev = ch;
        continue; // a pasted CR LF is one line break
      }
      prev = ch;
      if (ch === '\r' || ch === '\n') {
        term.write('\r\n');
        send(r, true);
      } else if (ch === '\x7f' || ch === '\b') {
        const gone = r.line.pop();
        if (gone !== undefined) {
          const w = width(gone);
          if (w > 0) term.write('\b'.repeat(w) + ' '.repeat(w) + '\b'.repeat(w));
        }
      } else if (ch === '\x04') {
        // Ctrl-D: the letters typed so far go as they are; on an empty line
        // the input ends.
        send(r, false);
      } else if (ch === '\x03') {
        // Ctrl-C: what was typed and not yet read is dropped, the run ends.
        term.write('^C');
        r.transcript.push('^C');
        r.line = [];
        r.interrupted = true;
        r.run.interrupt();
        return;
      } else if (ch >= ' ' || ch === '\t') {
        r.line.push(ch);
        term.write(ch);
      }
    }
  }
  term.onData(typed);

  // ---- Buttons ----------------------------------------------------------

  againBtn.addEventListener('click', () => {
    if (page.state === 'broken') {
      load();
      return;
    }
    if (!game) return;
    // A run in progress is lost by a new one: ask first.
    if (page.state === 'playing' && run && run.run.typed.length > 0) {
      if (!window.confirm('Leave this run and start a new one? The run so far is lost.')) {
        term.focus();
        return;
      }
    }
    newRun();
  });

  saveBtn.addEventListener('click', () => {
    const text = run ? run.transcript.join('') + run.line.join('') : '';
    const url = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = 'kov-transcript.txt';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
    term.focus();
  });

  function download(name, text, type) {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  // The save of the run in progress as a file, for another browser.
  downloadSaveBtn.addEventListener('click', () => {
    const s = lastSave;
    if (page.state === 'playing' && s) download(saves.fileName(s), saves.serialise(s), 'application/json');
    else setStatus('There is no run in progress to save.');
    term.focus();
  });

  // A downloaded save continues here, if this build made it.
  loadSaveBtn.addEventListener('click', () => saveFile.click());
  saveFile.addEventListener('change', async () => {
    const file = saveFile.files[0];
    saveFile.value = '';
    if (!file || !game) return;
    let s;
    try {
      s = saves.parse(await file.text());
    } catch (e) {
      setStatus(`That file cannot be loaded: ${e.message}.`);
      return;
    }
    const refused = saves.refusal(s, game.build);
    if (refused) {
      setStatus(refused);
      return;
    }
    if (page.state === 'playing' && run && run.run.typed.length > 0) {
      if (!window.confirm('Leave this run for the saved one? The run so far is lost.')) return;
    }
    saves.store(store, s);
    newRun(s);
    setStatus('The loaded run continues. Type in the terminal.');
    term.focus();
  });

  readerBtn.addEventListener('click', () => {
    const on = !term.options.screenReaderMode;
    term.options.screenReaderMode = on;
    readerBtn.setAttribute('aria-pressed', String(on));
    readerBtn.textContent = `Screen reader mode: ${on ? 'on' : 'off'}`;
    setStatus(on ? 'Screen reader mode is on.' : 'Screen reader mode is off.');
    term.focus();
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
        const sameDice = saved && saved.dice.join() === hook.dice.join();
        const refused = saved && sameDice ? saves.refusal(saved, g.build) : null;
        const resume = saved && sameDice && !refused ? saved : null;
        newRun(resume);
        if (refused) setStatus(`${refused} A new run starts.`);
        else if (resume) setStatus('Your saved run continues. Type in the terminal.');
        if (early !== '') typed(early);
        early = '';
      })
      .catch((e) => {
        console.error('the game could not load:', e);
        page.state = 'broken';
        page.result = e instanceof LoadError ? 'unloaded' : 'failed';
        setStatus('The game could not load: reload the page (or press R to try again).');
      });
  }
  load();
})();
