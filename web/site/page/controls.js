// @ts-check
// The page's controls: the view switch, Play again, screen reader mode, the
// click that gives the keys back to the game, and the Saves menu (the run so
// far as a plain-text transcript, the run's save as a file for another
// browser, a downloaded save continued here, and the list of runs), and Undo.

import { transcriptName } from '../common/filename.js';
import * as saves from '../common/save.js';
import { fontSizeIn } from '../views/termfit.js';
import { setTabRun, tabRun } from '../platform/storage.js';
import { listenToRuns } from './runsmenu.js';
import { runTaken } from './ending.js';
import { again, cancelReplay, load, loadSave, undo } from './session.js';

/** @typedef {import('./state.js').PageState} PageState */

/**
 * Puts the named view on the screen, the line being typed carried over.
 * @returns {Promise<void>} once it is shown (or has failed to load)
 */
export function showView(/** @type {PageState} */ p, /** @type {'text'|'terminal'} */ name) {
  const from = p.view;
  const line = from ? from.line : '';
  if (from) from.line = '';
  const to = /** @type {import('../views/view.js').View} */ (p.views.find((v) => v.name === name));
  p.view = to;
  for (const v of p.views) if (v !== to) v.hide();
  document.body.dataset.view = name;
  const btn = p.els.viewBtn;
  // "view" is said, not drawn, where the bar is tight (page.css's .wide);
  // "Text view" stays whole, not to read as the Text menu.
  const wide = document.createElement('span');
  wide.className = 'wide';
  wide.textContent = ' view';
  if (name === 'text') btn.replaceChildren('Terminal', wide);
  else btn.textContent = 'Text view';
  btn.title = name === 'text' ? 'Show the game in a terminal' : 'Show the game as page text with a text field';
  return to.show(line).catch((e) => {
    // A view that cannot load (the terminal's files): the run goes on in the
    // text view, and the button tries it again.
    console.warn(`the ${name} view could not load:`, e);
    if (p.view !== to) return;
    showView(p, 'text');
    const why = e instanceof Error ? e.message : String(e);
    p.setStatus(`The ${name} view could not load (${why}): the game goes on in the text view; its button tries again.`);
  });
}

/**
 * The text view asked first: the view the page chose (the terminal), made
 * ready behind it, takes over with the run and the line being typed, unless
 * the player chose a view meanwhile.
 * @param {PageState} p
 * @param {'text'|'terminal'} name
 */
export function handOver(p, name) {
  if (!p.handover) return;
  const to = /** @type {import('../views/view.js').View} */ (p.views.find((v) => v.name === name));
  to.ready()
    .then(() => {
      if (p.handover && p.view !== to) return showView(p, name);
    })
    .catch((e) => console.warn(`the ${name} view could not load, the ${p.view.name} view stays:`, e))
    .finally(() => {
      p.handover = false;
      p.announcer.release(); // in the view that took over, its focus told first
    });
}

/** The view screen reader mode left, to go back to when it is turned off (null: it left none). */
let leftView = /** @type {'text'|'terminal'|null} */ (null);

export function setReader(/** @type {PageState} */ p, /** @type {boolean} */ on) {
  p.reader = on;
  if (on) p.handover = false;
  p.announcer.release();
  p.els.readerBtn.setAttribute('aria-pressed', String(on));
  const state = p.els.readerBtn.querySelector('.state');
  if (state) state.textContent = on ? ': on' : ': off';
  if (on && p.view && p.view.name !== 'text') leftView = p.view.name;
  if (on && (!p.view || p.view.name !== 'text')) showView(p, 'text');
  if (!on && leftView && p.view.name !== leftView) showView(p, leftView);
  if (!on) leftView = null;
}

/**
 * Whether the player wants the terminal view: asked first where its text
 * would be under 10 px (an upright phone).
 * @param {PageState} p
 */
function terminalReadable(p) {
  const box = p.els.termBox.parentElement ?? document.body;
  const px = fontSizeIn(box.clientWidth, box.clientHeight);
  if (px >= 10) return true;
  return window.confirm(
    `On this screen the terminal view draws its 80 columns in text ${px} px tall, hard to read. Switch to it anyway?`,
  );
}

/** @param {PageState} p */
export function listenToControls(p) {
  const { els } = p;
  els.viewBtn.addEventListener('click', () => {
    p.handover = false; // the player's choice stands
    leftView = null;
    p.announcer.release();
    if (p.view.name === 'terminal') showView(p, 'text');
    else if (terminalReadable(p)) showView(p, 'terminal');
    else p.focusView();
  });

  els.againBtn.addEventListener('click', () => {
    if (p.state === 'broken') {
      load(p);
      return;
    }
    if (!p.game) return;
    // The run it leaves stays in the list of runs, and the new run's first line says so.
    void again(p, { dropEarly: true });
    p.focusView();
  });

  els.cancelReplay.addEventListener('click', () => {
    void cancelReplay(p);
    p.focusView();
  });

  p.runStore.onLost((id) => {
    // The tab is no longer this run's: a reload starts its own, and does not
    // wait for the tab that plays it now as for the page before a reload.
    if (tabRun() === id) setTabRun(null);
    if (id === p.current?.id) runTaken(p);
  });

  els.readerBtn.addEventListener('click', () => {
    // Every view announces the game; the mode is a quieter layout, the text
    // view alone, so turning it on says nothing of the game again.
    const wasText = p.view.name === 'text';
    setReader(p, !p.reader);
    if (p.reader) p.setStatus(wasText ? 'Screen reader mode is on.' : 'Screen reader mode is on, in the text view.');
    else p.setStatus('Screen reader mode is off.');
    p.focusView();
  });

  // A click anywhere but on a control (or at the end of a selection) gives the
  // keys back to the game.
  document.addEventListener('click', (e) => {
    const t = /** @type {Element} */ (e.target);
    if (t.closest('button, input, a, summary, label, select, textarea, details[open] > *')) return;
    const sel = window.getSelection();
    if (sel && !sel.isCollapsed) return;
    p.focusView();
  });
}

/**
 * A file the page makes, handed to the browser as a download.
 * @param {string} name
 * @param {string} body
 * @param {string} type its MIME type
 */
function download(name, body, type) {
  const url = URL.createObjectURL(new Blob([body], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** @param {PageState} p */
export function listenToSaves(p) {
  const { els } = p;
  // The run so far as the player saw it: text without colours, typed lines included.
  els.saveBtn.addEventListener('click', () => {
    download(
      transcriptName(p.current?.status.name ?? '', new Date()),
      p.transcript.text(p.view.line),
      'text/plain;charset=utf-8',
    );
    p.focusView();
  });

  // The save of the run in progress as a file, for another browser.
  els.downloadSaveBtn.addEventListener('click', () => {
    const s = p.current?.owner === 'player' ? p.current.save : null;
    const kept = p.state === 'playing' || p.result === 'refused' || p.result === 'interrupted' || p.current?.unsaved;
    if (s && s.typed.length > 0 && kept) download(saves.fileName(s), saves.serialise(s), 'application/json');
    else p.setStatus('There is no run in progress to save.');
    p.focusView();
  });

  els.loadSaveBtn.addEventListener('click', () => els.saveFile.click());
  listenToRuns(p);
  els.saveFile.addEventListener('change', () => {
    const file = els.saveFile.files?.[0];
    els.saveFile.value = '';
    return loadSave(p, file);
  });
}

/** @param {PageState} p */
export function listenToUndo(p) {
  p.undo = () => void undo(p);
  // The keys go back to the game whatever Undo said (nothing to undo, or not yet).
  document.getElementById('undo')?.addEventListener('click', () => void undo(p).then(() => p.focusView()));
}
