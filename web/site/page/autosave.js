// @ts-check
// The autosave, and the browser that refuses it (a private mode, a full
// quota, a site blocked from storing anything): the first refusal is told in
// one line in the view, which screen reader mode hears once, with what keeps
// the run instead; the run goes on all the same.

import * as saves from '../common/save.js';

/** @typedef {import('./state.js').PageState} PageState */

export const AUTOSAVE_OFF = 'Autosave is off in this browser: Saves > Download save keeps this run.';

/** Whether the storage lasts past this page (not the stand-in of a browser that refuses localStorage). */
function lasting(/** @type {object} */ storage) {
  try {
    return storage === globalThis.localStorage;
  } catch {
    return false;
  }
}

/**
 * Stores the run's save; tells the player once if the browser will not keep it.
 * @param {PageState} p
 * @param {import('../common/save.js').Save} s
 */
export function autosave(p, s) {
  p.lastSave = s;
  if (saves.store(p.store, s) && lasting(p.store)) return;
  if (p.autosaveOff) return;
  p.autosaveOff = true;
  for (const v of p.views) v.notice([AUTOSAVE_OFF]);
}
