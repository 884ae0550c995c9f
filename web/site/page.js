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
//   window.kovPage.state         'loading', 'playing' or 'over';
//   window.kovPage.waiting       true while the game waits for typed input;
//   window.kovPage.size()        the terminal's [columns, rows];
//   window.kovPage.result       'won', 'died', 'ended' (input), 'interrupted' or 'failed';
//   window.kovPage.runs, .seed, .firstPromptMs.
'use strict';

(() => {
  const statusEl = document.getElementById('status');
  const box = document.getElementById('terminal');
  const bar = document.getElementById('bar');
  const againBtn = document.getElementById('again');
  const saveBtn = document.getElementById('save');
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

  const encoder = new TextEncoder();
  let wasmBinary = null;
  let run = null; // the current run, see newRun
  const page = {
    state: 'loading',
    result: null,
    runs: 0,
    seed: null,
    firstPromptMs: null,
    get waiting() {
      return page.state === 'playing' && run !== null && run.waiting !== null;
    },
    size: () => [term.cols, term.rows],
    runOutput: () => (run ? run.output.join('') : ''),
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

  function newRun() {
    const r = {
      seed: randomSeed(),
      output: [], // raw bytes printed, one character per byte
      transcript: [], // what the player saw: text without colours, typed lines included
      decoder: new TextDecoder(),
      line: [], // the line being typed, as characters
      queue: [], // sent input: Uint8Arrays, then 'eof' after a Ctrl-D on an empty line
      interrupted: false,
      waiting: null, // resolves the read that waits for input
      firstRead: true,
      sawEnd: false, // the game read the end of input
    };
    run = r;
    page.runs += 1;
    page.seed = r.seed;
    page.result = null;
    page.state = 'playing';
    term.reset();
    setStatus(page.runs === 1 ? 'Playing. Type in the terminal.' : 'A new run: playing.');
    term.focus();

    const wake = () => {
      if (r.waiting) {
        const w = r.waiting;
        r.waiting = null;
        w();
      }
    };
    r.wake = wake;

    const kovWrite = (bytes) => {
      if (run !== r) return; // a run left by Play again
      term.write(bytes);
      let s = '';
      for (let i = 0; i < bytes.length; i += 8192)
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      r.output.push(s);
      r.transcript.push(r.decoder.decode(bytes, { stream: true }).replace(ansi, ''));
    };

    const kovRead = async (ptr, cap) => {
      if (r.firstRead) {
        r.firstRead = false;
        if (page.firstPromptMs === null) term.write('', () => (page.firstPromptMs = performance.now()));
      }
      for (;;) {
        if (r.interrupted) return -1;
        if (r.queue.length > 0) {
          const item = r.queue[0];
          if (item === 'eof') {
            r.sawEnd = true;
            return 0; // and it stays: the end of input is final
          }
          const n = Math.min(cap, item.length);
          r.mod.HEAPU8.set(item.subarray(0, n), ptr);
          if (n === item.length) r.queue.shift();
          else r.queue[0] = item.subarray(n);
          return n;
        }
        await new Promise((resolve) => (r.waiting = resolve));
      }
    };

    createKov({ wasmBinary, kovRead, kovWrite })
      .then((mod) => {
        r.mod = mod;
        for (const v of hook.dice) mod._kov_add_die(v);
        return mod.ccall('kov_run', 'number', ['number'], [r.seed], { async: true });
      })
      .then((code) => endRun(r, code === 1 ? 'won' : code === 2 ? 'interrupted' : r.sawEnd ? 'ended' : 'died'))
      .catch((e) => {
        console.error('the game stopped:', e);
        endRun(r, 'failed');
      });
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
    if (text !== '') r.queue.push(encoder.encode(text));
    else r.queue.push('eof');
    r.wake();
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
        r.queue = [];
        r.interrupted = true;
        r.wake();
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
    if (!wasmBinary) return;
    if (page.state === 'playing' && run) {
      // Leave the current run where it is waiting; its end is not reported.
      const old = run;
      run = null;
      old.interrupted = true;
      old.wake();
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

  readerBtn.addEventListener('click', () => {
    const on = !term.options.screenReaderMode;
    term.options.screenReaderMode = on;
    readerBtn.setAttribute('aria-pressed', String(on));
    readerBtn.textContent = `Screen reader mode: ${on ? 'on' : 'off'}`;
    setStatus(on ? 'Screen reader mode is on.' : 'Screen reader mode is off.');
    term.focus();
  });

  // ---- Start ------------------------------------------------------------

  fetch('kov.wasm')
    .then((resp) => {
      if (!resp.ok) throw new Error(`kov.wasm: HTTP ${resp.status}`);
      return resp.arrayBuffer();
    })
    .then((bytes) => {
      wasmBinary = new Uint8Array(bytes);
      newRun();
      if (early !== '') typed(early);
      early = '';
    })
    .catch((e) => {
      console.error('the game could not load:', e);
      setStatus('The game could not load. Reload the page to try again.');
    });
})();
