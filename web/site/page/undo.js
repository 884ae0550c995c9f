// @ts-check
// Undo: the run played again from its start without its last entry (after a
// death, without the entry that killed), so the screen is, byte for byte, the
// one before it; the shortened run is stored as the save, so a reload comes
// back to it too.

import * as saves from '../common/save.js';
import { undoTarget } from '../common/undo.js';
import { newRun } from './session.js';

/** @typedef {import('./state.js').PageState} PageState */

/** @param {PageState} p */
export function undo(p) {
  const run = p.run;
  if (!p.game || !run || p.state === 'loading' || p.state === 'broken') return;
  if (p.foreign) {
    p.setStatus('This is someone else’s run: there is nothing of yours to undo.');
    return;
  }
  // While a run is being replayed, its entries are the ones it is replaying.
  const typed = run.replaying && p.lastSave ? p.lastSave.typed : run.typed;
  const target = undoTarget(typed, { result: p.state === 'over' ? p.result : null, asked: p.asked });
  if (target === null) {
    p.setStatus('Nothing typed yet: there is nothing to undo.');
    return;
  }
  const save = saves.makeSave({ build: p.game.build, seed: run.seed, dice: p.runDice, typed: target });
  saves.store(p.store, save);
  newRun(p, save);
  p.setStatus(target.length === 0 ? 'Undone: the run is back at its start.' : 'Undone: one step back.');
  p.focusView();
}

/** @param {PageState} p */
export function listenToUndo(p) {
  document.getElementById('undo')?.addEventListener('click', () => undo(p));
}
