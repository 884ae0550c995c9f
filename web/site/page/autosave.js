// @ts-check
// What the player is told of the run store's writes: a run another tab took,
// a run past the limits, a storage that is full (this run cannot be kept: its
// save is offered as a download, and nothing is deleted unless the player
// deletes it in Your runs), and a browser that refuses storage altogether (a
// private mode, a blocked site): told once in the view, which screen reader
// mode hears once, with what keeps the run instead. The run goes on all the same.

/** @typedef {import('./state.js').PageState} PageState */

/**
 * What the page found, in the player's words: nothing kept at all, a full
 * storage, a write refused. Each fits the terminal's 80 columns.
 */
export const STORAGE_NOTES = Object.freeze({
  none: 'This browser stores nothing for this page: Saves > Download save keeps it.',
  full: "This browser's storage is full: Saves > Download save keeps this run.",
  refused: 'This browser refused to save this run: Saves > Download save keeps it.',
});

/** Whether the storage lasts past this page (not the stand-in of a browser that refuses localStorage). */
function lasting(/** @type {object} */ storage) {
  try {
    return storage === globalThis.localStorage;
  } catch {
    return false;
  }
}

/**
 * @param {PageState} p
 * @param {keyof typeof STORAGE_NOTES} found
 */
function autosaveOff(p, found) {
  if (p.autosaveOff) return;
  p.autosaveOff = true;
  const note = STORAGE_NOTES[found];
  for (const v of p.views) v.notice([note]);
  // A save is made once the game waits, after the turn was announced: the
  // log's live region announces the line on its own.
  if (p.reader) p.heard.push(note);
}

/**
 * A write kept after the storage refused one: the status line says the run
 * is kept again, and a later refusal is told anew.
 * @param {PageState} p
 */
export function recovered(p) {
  p.autosaveOff = false;
  p.setStatus('The storage has room again: this run is kept.');
}

/**
 * @param {PageState} p
 * @param {import('../common/run/store.js').Outcome} outcome
 */
export function told(p, outcome) {
  if (!('why' in outcome)) {
    if (!lasting(p.store)) autosaveOff(p, 'none');
    return;
  }
  if (outcome.kind === 'full') autosaveOff(p, 'full');
  else if (outcome.kind === 'blocked') autosaveOff(p, 'refused');
  if (outcome.kind === 'blocked') return;
  p.setStatus(outcome.why);
  if (outcome.kind === 'full') p.els.more.open = true; // Download save is there
}
