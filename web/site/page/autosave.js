// @ts-check
// The autosave, and the browser that refuses it (a private mode, a full
// quota, a site blocked from storing anything): the first refusal is told in
// one line in the view, which screen reader mode hears once, with what keeps
// the run instead; the run goes on all the same.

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
 * Stores the run's save in the list of runs; tells the player once if the
 * browser will not keep it (the list says itself why a write failed).
 * @param {PageState} p
 * @param {import('../common/save.js').SaveV2} s
 */
export function autosave(p, s) {
  p.lastSave = s;
  const stored = p.keeper.saved(s);
  if (stored ? lasting(p.store) : !p.keeper.refused) return; // not stored for a reason of the run's: said already
  if (p.autosaveOff) return;
  p.autosaveOff = true;
  const note = STORAGE_NOTES[stored ? 'none' : p.keeper.full ? 'full' : 'refused'];
  for (const v of p.views) v.notice([note]);
  // A save is made once the game waits, after the turn was announced: the
  // log's live region announces the line on its own.
  if (p.reader) p.heard.push(note);
}
