// @ts-check
// Your runs: a dialog listing every run kept in this browser, the last played
// first, each with what is known of it; a run in progress continues (or, open
// in another tab, is taken over: only by its own button), any run but the one
// playing here can be deleted.

import { describe } from '../common/runlist.js';
import { judge } from '../common/save.js';
import { closeOver, escapeBack, openOver, runLine } from './dialogfocus.js';
import { continueStored } from './session.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('../common/runlist.js').RunRecord} RunRecord */

/** @param {string} label @param {string} title @param {() => void} act */
function button(label, title, act) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = label;
  b.title = title;
  b.addEventListener('click', act);
  return b;
}

/**
 * Continues a run of the list here, taking it from another tab if asked.
 * @param {PageState} p
 * @param {RunRecord} run
 * @param {boolean} take
 */
async function continueRun(p, run, take) {
  if (!p.game) return;
  if (take) await p.runStore.takeOver(run.id);
  // The run as it is stored now: the other tab may have played on since the list was filled.
  const latest = p.runStore.get(run.id);
  if (latest === null) {
    p.setStatus('That run is no longer kept in this browser.');
    await fill(p);
    return;
  }
  const j = judge(latest.save, p.game.build);
  if ('refused' in j) {
    p.setStatus(j.refused);
    return;
  }
  if (!(await continueStored(p, latest))) {
    p.setStatus('That run is open in another tab now.');
    await fill(p);
    return;
  }
  p.els.runsDialog.close();
  p.focusView();
}

/** One run's line and its buttons. @param {PageState} p @param {RunRecord} run @param {Set<string>} elsewhere */
function item(p, run, elsewhere) {
  const li = document.createElement('li');
  li.dataset.run = run.id;
  const here = run.id === p.current?.id && p.runStore.holds(run.id);
  const there = elsewhere.has(run.id);
  const text = document.createElement('span');
  text.textContent = describe(run, Date.now()) + (here ? ' (playing here)' : there ? ' (open in another tab)' : '');
  li.append(text);
  if (run.end === null && !here) {
    if (there)
      li.append(
        button('Take over', 'Play this run here; the other tab stops playing it', () => void continueRun(p, run, true)),
      );
    else li.append(button('Continue', 'Continue this run', () => void continueRun(p, run, false)));
  }
  if (!here && !there)
    li.append(
      button('Delete', 'Delete this run from this browser', () => {
        if (!window.confirm(`Delete this run? ${describe(run, Date.now())}`)) return;
        void p.runStore.remove(run.id).then((done) => {
          if (done === 'elsewhere') p.setStatus('That run is open in another tab now, so it was not deleted.');
          else if (done !== 'removed') p.setStatus('The browser refused to delete that run.');
          return fill(p);
        });
      }),
    );
  return li;
}

/** @param {PageState} p */
async function fill(p) {
  const { records: runs, elsewhere } = await p.runStore.list();
  const list = p.els.runsList;
  list.replaceChildren(...runs.map((r) => item(p, r, elsewhere)));
  p.els.runsEmpty.hidden = runs.length > 0;
}

/** @param {PageState} p */
export function listenToRuns(p) {
  const { els } = p;
  els.runsBtn.addEventListener('click', async () => {
    await fill(p);
    openOver(els.runsDialog, runLine(els.runsList, p.current?.id ?? '') ?? els.runsEmpty);
  });
  els.runsClose.addEventListener('click', () => closeOver(els.runsDialog, () => p.focusView()));
  escapeBack(els.runsDialog, () => p.focusView());
}
