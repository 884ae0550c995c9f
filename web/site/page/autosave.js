// @ts-check
// What the player is told of the run store's writes: a run another tab took,
// a run past the limits, a storage that is full (this run cannot be kept: its
// save is offered as a download, and nothing is deleted unless the player
// deletes it in Your runs), and a browser that refuses storage altogether (a
// private mode, a blocked site): told once in the view, which screen reader
// mode hears once, with what keeps the run instead. The run goes on all the same.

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

/** @param {PageState} p */
function autosaveOff(p) {
  if (p.autosaveOff) return;
  p.autosaveOff = true;
  for (const v of p.views) v.notice([AUTOSAVE_OFF]);
  // A save is made once the game waits, after the turn was announced: the
  // log's live region announces the line on its own.
  if (p.reader) p.heard.push(AUTOSAVE_OFF);
}

/**
 * @param {PageState} p
 * @param {import('../common/run/store.js').Outcome} outcome
 */
export function told(p, outcome) {
  if (!('why' in outcome)) {
    if (!lasting(p.store)) autosaveOff(p);
    return;
  }
  if (outcome.kind === 'blocked' || outcome.kind === 'full') autosaveOff(p);
  if (outcome.kind === 'blocked') return;
  p.setStatus(outcome.why);
  if (outcome.kind === 'full') p.els.more.open = true; // Download save is there
}
