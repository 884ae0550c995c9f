// @ts-check
// The Saves menu: the run so far as a plain-text transcript, the run's save
// as a file for another browser, and a downloaded save continued here.

import * as saves from '../common/save.js';
import { download } from '../platform/download.js';
import { newRun } from './session.js';

/** @typedef {import('./state.js').PageState} PageState */

/** A downloaded save continues here, if this build made it. */
async function loadFile(/** @type {PageState} */ p, /** @type {File | undefined} */ file) {
  if (!file || !p.game) return;
  let s;
  try {
    s = saves.parse(await file.text());
  } catch (e) {
    p.setStatus(`That file cannot be loaded: ${e instanceof Error ? e.message : e}.`);
    return;
  }
  const refused = saves.refusal(s, p.game.build);
  if (refused) {
    p.setStatus(refused);
    return;
  }
  if (p.runAtStake && !window.confirm('Leave this run for the saved one? The run so far is lost.')) return;
  saves.store(p.store, s);
  newRun(p, s);
  p.setStatus('The loaded run continues.');
  p.focusView();
}

/** @param {PageState} p */
export function listenToSaves(p) {
  const { els } = p;
  // The run so far as the player saw it: text without colours, typed lines included.
  els.saveBtn.addEventListener('click', () => {
    download('kov-transcript.txt', p.transcript.text(p.view.line), 'text/plain;charset=utf-8');
    p.focusView();
  });

  // The save of the run in progress as a file, for another browser.
  els.downloadSaveBtn.addEventListener('click', () => {
    const s = p.lastSave;
    if (p.state === 'playing' && s) download(saves.fileName(s), saves.serialise(s), 'application/json');
    else p.setStatus('There is no run in progress to save.');
    p.focusView();
  });

  els.loadSaveBtn.addEventListener('click', () => els.saveFile.click());
  els.saveFile.addEventListener('change', () => {
    const file = els.saveFile.files?.[0];
    els.saveFile.value = '';
    return loadFile(p, file);
  });
}
