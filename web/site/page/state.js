// @ts-check
// What the page keeps for as long as it lives: its elements, the game once
// loaded, the run store, the two views and which one is shown, screen reader
// mode; the run on the screen as one value (common/run/run.js) beside the
// game playing it; and what its tests read of it.

import { Transcript } from '../common/ansi.js';
import { Announcer } from './announcer.js';
import { openRuns } from '../common/runlist.js';
import { createStore } from '../common/run/store.js';
import { createTabs } from '../common/tabs.js';
import { createHistory } from '../common/typed.js';
import { pageStorage } from '../platform/storage.js';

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
    said: el('said'),
    more: /** @type {HTMLDetailsElement} */ (el('more')),
    cancelReplay: el('cancel-replay'),
    runsBtn: el('runs-button'),
    runsDialog: /** @type {HTMLDialogElement} */ (el('runs')),
    runsList: el('runs-list'),
    runsEmpty: el('runs-empty'),
    runsClose: el('runs-close'),
  };
}

export class PageState {
  /**
   * @param {ReturnType<typeof pageElements>} els
   * @param {{dice: number[], reader: boolean, stallMs?: number | null}} options
   */
  constructor(els, options) {
    this.els = els;
    /** the browser's storage (a stand-in for this page only where it refuses) */
    this.store = pageStorage();
    /** the runs kept in it and which tab holds which (navigator.locks: absent over plain HTTP off localhost) */
    this.runStore = createStore({ runs: openRuns(this.store), tabs: createTabs(navigator.locks) });
    /** the ?dice= values every new run starts with */
    this.dice = options.dice;
    this.reader = options.reader;
    /** how long a download may bring nothing (?stall=; null: the loader's bound) */
    this.stallMs = options.stallMs ?? null;
    /** @type {'loading'|'playing'|'over'|'broken'} */
    this.state = 'loading';
    /** @type {'unloaded'|'failed'|null} why the game could not load */
    this.broken = null;
    /** @type {string | null} the status line once the replay is done */
    this.welcome = null;
    /** @type {string | null} said after the replay's progress while it lasts (Undo pressed during it) */
    this.replayNote = null;
    /** runs started in this page */
    this.runs = 0;
    /** runs asked for in this page (the last one asked wins) */
    this.beginning = 0;
    /** @type {number | null} */
    this.firstPromptMs = null;
    /** @type {'text'|'terminal'|null} the view the first question was shown in */
    this.firstPromptView = null;
    /** the view that asked first hands over to the page's own choice once that is ready */
    this.handover = false;
    /** what the page does once the first question is on the screen */
    this.onFirstPrompt = () => {};
    /** @type {string[]} what each turn announced */
    this.heard = [];
    this.announcer = new Announcer(
      els.said,
      (l) => this.setStatus(l),
      () => this.handover,
    );
    /** @type {import('../platform/loader.js').Game | null} */
    this.game = null;
    /** @type {import('../common/run/run.js').Run | null} the run on the screen, as the model knows it */
    this.current = null;
    /** @type {import('../common/runs.js').Run | null} the game playing it */
    this.run = null;
    /** @type {import('../common/runs.js').Fact[]} every mark of that run, with its values (the picture's) */
    this.marks = [];
    this.autosaveOff = false; // the browser refused the save, and the player was told
    this.started = false; // the run has waited for typed input once
    this.interrupted = false;
    /** keys typed before the run first asks are dropped (a run started by R, C or Play again) */
    this.dropEarly = false;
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
    /** @type {string | null} the last link made by Share */
    this.shareLink = null;
    /** Steps back one entry; set by page/controls.js. */
    this.undo = () => {};
    /** Starts the run of a shared link, if the address has one; set by page/share.js. */
    this.openShared = () => false;
  }

  /** Someone else's run from a link, not played on past it. */
  get foreign() {
    return this.current !== null && this.current.owner === 'link';
  }

  /** How the run ended, or why the page has none. */
  get result() {
    return this.state === 'broken' ? this.broken : (this.current?.result ?? null);
  }

  setStatus(/** @type {string} */ s) {
    // The text changed in place: a new text node would reach a screen reader
    // as a second change beside the first, and Orca may say the line twice.
    const el = this.els.status;
    if (el.childNodes.length === 1 && el.firstChild instanceof Text) el.firstChild.data = s;
    else el.textContent = s;
  }

  /** Says what the game printed since the last entry, in every view. */
  announceTurn() {
    const said = this.announcer.turn(() => this.text.heard());
    if (said !== null) this.heard.push(said);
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
 *   waiting        true while the game waits for typed input (once the
 *                  replay of a save, if any, has been accepted);
 *   view           'text' or 'terminal';
 *   settled        false while the text view that asked first has yet to hand
 *                  over to the terminal;
 *   size()         the terminal's [columns, rows] (null in the text view);
 *   keys()         the key buttons the question offers;
 *   heard          what each turn announced;
 *   result         'won', 'died', 'ended' (input), 'interrupted', 'failed',
 *                  'unloaded' (a file of the game could not load), 'refused'
 *                  (a save this game prints differently) or 'taken' (the run
 *                  went on in another tab);
 *   runId          the id of the run in the list of runs;
 *   runs, seed, firstPromptMs, firstPromptView (the view it was shown in).
 * @param {PageState} p
 */
export function exposeHooks(p) {
  const hooks = {
    get settled() {
      return !(p.handover && p.started);
    },
    get waiting() {
      return p.state === 'playing' && p.run !== null && p.run.waiting && p.current?.judge === null;
    },
    get runId() {
      return p.current?.id ?? null;
    },
    get seed() {
      return p.current?.seed ?? null;
    },
    get result() {
      return p.result;
    },
    get view() {
      return p.view.name;
    },
    size: () => p.view.size(),
    keys: () => p.text.keys(),
    runOutput: () => (p.run ? p.run.output : ''),
    screenText: () => p.view.screenText(),
  };
  // What the page state holds as it is, read through.
  for (const k of /** @type {const} */ (['state', 'runs', 'firstPromptMs', 'firstPromptView', 'heard']))
    Object.defineProperty(hooks, k, { get: () => p[k], enumerable: true });
  /** @type {any} */ (window).kovPage = hooks;
}
