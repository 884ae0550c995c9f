// @ts-check
// Everything the page keeps while it runs, in one place: its elements, the
// game once loaded, the run in progress and what the page knows of it, the
// two views and which one is shown; and what its tests read of it.

import * as saves from '../common/save.js';
import { Transcript } from '../common/ansi.js';
import { createHistory } from '../common/typed.js';

/** A mark's values, or null. @param {string | undefined} extra @returns {Record<string, any> | null} */
function parseExtra(extra) {
  try {
    const v = extra === undefined ? null : JSON.parse(extra);
    return v !== null && typeof v === 'object' ? v : null;
  } catch {
    return null;
  }
}

/** @typedef {import('../views/view.js').View} View */
/** @typedef {ReturnType<typeof import('../views/textview.js').createTextView>} TextView */

/** @template {HTMLElement} T @param {string} id @returns {T} */
const el = (id) => /** @type {T} */ (document.getElementById(id));

/** The page's elements, by what they are for. */
export function pageElements() {
  return {
    status: el('status'),
    termBox: el('terminal'),
    textBox: el('textview'),
    log: el('log'),
    line: /** @type {HTMLInputElement} */ (el('line')),
    keys: el('keys'),
    viewBtn: el('view'),
    againBtn: el('again'),
    saveBtn: el('save'),
    downloadSaveBtn: el('download-save'),
    loadSaveBtn: el('load-save'),
    saveFile: /** @type {HTMLInputElement} */ (el('save-file')),
    readerBtn: el('reader'),
  };
}

export class PageState {
  /**
   * @param {ReturnType<typeof pageElements>} els
   * @param {{dice: number[], reader: boolean, stallMs?: number | null}} options
   */
  constructor(els, options) {
    this.els = els;
    this.store = saves.pageStorage();
    /** the ?dice= values every new run starts with */
    this.dice = options.dice;
    this.reader = options.reader;
    /** how long a download may bring nothing (?stall=; null: the loader's bound) */
    this.stallMs = options.stallMs ?? null;
    /** @type {'loading'|'playing'|'over'|'broken'} */
    this.state = 'loading';
    /** @type {string | null} */
    this.result = null;
    this.runs = 0;
    /** @type {number | null} */
    this.seed = null;
    /** @type {number | null} */
    this.firstPromptMs = null;
    /** @type {string[]} in screen reader mode, what each turn announced */
    this.heard = [];
    /** @type {import('../platform/loader.js').Game | null} */
    this.game = null;
    /** @type {import('../common/runs.js').Run | null} */
    this.run = null;
    /** @type {import('../common/save.js').Save | null} its save, kept here too in case the storage refuses it */
    this.lastSave = null;
    /** @type {import('../common/save.js').Save | null} the save of an interrupted run, to continue */
    this.resumable = null;
    this.autosaveOff = false; // the browser refused the save, and the player was told
    this.started = false; // the run has waited for typed input once
    this.interrupted = false;
    /** @type {string[]} lines typed before the run first waited */
    this.earlyLines = [];
    this.transcript = new Transcript();
    /** @type {TextView} set by the page once made */
    this.text = /** @type {any} */ (null);
    /** @type {View[]} every view, the text view first */
    this.views = [];
    /** @type {View} the view on the screen */
    this.view = /** @type {any} */ (null);
    /** the lines typed in this run, for Up and Down */
    this.history = createHistory();
    /** @type {import('../common/runs.js').Mark[]} every mark of the run */
    this.marks = [];
    /** @type {(string | null)[]} for each typed entry, the question it answered */
    this.asked = [];
    /** @type {string | null} the question the game asks now: its word, its pause, or 'keys' */
    this.question = null;
    /** @type {import('../common/card.js').Stats | null} the values of the last status line */
    this.stats = null;
    /** @type {number[]} the dice the run was started with */
    this.runDice = [];
    /** someone else's run, from a shared link: the player's save is not touched */
    this.foreign = false;
    /** @type {string | null} the last link made by Share */
    this.shareLink = null;
    /** Steps back one entry; set by page/controls.js. */
    this.undo = () => {};
    /** Starts the run of a shared link, if the address has one; set by page/share.js. */
    this.openShared = () => false;
  }

  /** @param {import('../common/runs.js').Mark} m */
  mark(m) {
    this.marks.push(m);
    if (m.kind === 'question') {
      const v = parseExtra(m.extra);
      this.question = String(v?.pause ?? v?.word ?? 'keys');
    } else if (m.kind === 'banner' || m.kind === 'status') {
      this.stats = { ...this.stats, ...parseExtra(m.extra) };
    }
  }

  /** The entry at this index answers the question asked now (the first one noted holds). */
  noteAsked(/** @type {number} */ i) {
    if (i >= 0 && this.asked[i] === undefined) this.asked[i] = this.question;
  }

  setStatus(/** @type {string} */ s) {
    this.els.status.textContent = s;
  }

  /** Whether a run with typed lines would be lost by starting another. */
  get runAtStake() {
    return this.state === 'playing' && !this.foreign && this.run !== null && this.run.typed.length > 0;
  }

  focusView() {
    this.view.focus();
  }
}

/**
 * window.kovPage: what the browser tests and the benchmark read of the page
 * (not meant for players).
 *   runOutput()    the bytes the current run printed, as a string of one
 *                  character per byte;
 *   screenText()   a promise of the view's text (the terminal's lines,
 *                  scrollback included);
 *   state          'loading', 'playing', 'over' or 'broken' (could not load);
 *   waiting        true while the game waits for typed input;
 *   view           'text' or 'terminal';
 *   size()         the terminal's [columns, rows] (null in the text view);
 *   keys()         the key buttons the question offers;
 *   heard          in screen reader mode, what each turn announced;
 *   result         'won', 'died', 'ended' (input), 'interrupted', 'failed',
 *                  or 'unloaded' (a file of the game could not load);
 *   runs, seed, firstPromptMs.
 * @param {PageState} p
 */
export function exposeHooks(p) {
  /** @type {any} */ (window).kovPage = {
    get state() {
      return p.state;
    },
    get result() {
      return p.result;
    },
    get runs() {
      return p.runs;
    },
    get seed() {
      return p.seed;
    },
    get firstPromptMs() {
      return p.firstPromptMs;
    },
    get heard() {
      return p.heard;
    },
    get waiting() {
      return p.state === 'playing' && p.run !== null && p.run.waiting;
    },
    get view() {
      return p.view.name;
    },
    size: () => p.view.size(),
    keys: () => p.text.keys(),
    runOutput: () => (p.run ? p.run.output : ''),
    screenText: () => p.view.screenText(),
  };
}
