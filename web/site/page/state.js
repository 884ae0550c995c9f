// @ts-check
// Everything the page keeps while it runs, in one place: its elements, the
// game once loaded, the run in progress and what the page knows of it, the
// two views and which one is shown; and what its tests read of it.

import { Transcript } from '../common/ansi.js';
import { Announcer } from './announcer.js';
import { createKeeper } from '../common/keeper.js';
import { openRuns } from '../common/runlist.js';
import { createTabs } from '../common/tabs.js';
import { createHistory } from '../common/typed.js';
import { pageStorage } from '../platform/storage.js';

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
    /** the runs kept in this browser */
    this.store = pageStorage();
    this.runsList = openRuns(this.store);
    /** which runs this tab holds (navigator.locks: absent over plain HTTP off localhost) */
    this.tabs = createTabs(navigator.locks);
    /** the run this tab plays, kept in the list */
    this.keeper = createKeeper({ runs: this.runsList, tabs: this.tabs, now: Date.now, say: (l) => this.setStatus(l) });
    /** the ?dice= values every new run starts with */
    this.dice = options.dice;
    this.reader = options.reader;
    /** how long a download may bring nothing (?stall=; null: the loader's bound) */
    this.stallMs = options.stallMs ?? null;
    /** @type {'loading'|'playing'|'over'|'broken'} */
    this.state = 'loading';
    /** @type {string | null} the status line once a replay is done */
    this.welcome = null;
    /** a replay of a save, not yet found to print the screen the save recorded */
    this.judging = false;
    /** @type {string | null} */
    this.result = null;
    this.runs = 0;
    /** @type {number | null} */
    this.seed = null;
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
    /** @type {import('../common/runs.js').Run | null} */
    this.run = null;
    /** @type {import('../common/save.js').Save | null} its save, kept here too in case the storage refuses it */
    this.lastSave = null;
    /** @type {import('./session.js').Resume | null} an interrupted run, to continue */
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
    /** @type {import('../common/runs.js').Fact[]} every mark of the run, with its values */
    this.marks = [];
    /** @type {(string | null)[]} for each typed entry, the question it answered */
    this.asked = [];
    /** @type {string | null} the question the game asks now: its word, its pause, or 'keys' */
    this.question = null;
    /** @type {import('../common/card.js').Stats | null} the values of the last status line */
    this.stats = null;
    /** @type {string | null} the player's run on the screen, by its id in the list of runs */
    this.runId = null;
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

  /** @param {import('../common/runs.js').Fact} m */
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
      return p.state === 'playing' && p.run !== null && p.run.waiting && !p.judging;
    },
    get runId() {
      return p.keeper.id;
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
  for (const k of /** @type {const} */ ([
    'state',
    'result',
    'runs',
    'seed',
    'firstPromptMs',
    'firstPromptView',
    'heard',
  ]))
    Object.defineProperty(hooks, k, { get: () => p[k], enumerable: true });
  /** @type {any} */ (window).kovPage = hooks;
}
