// @ts-check
// The page's controls: the view switch, Play again, screen reader mode, and
// the click that gives the keys back to the game.

import { load, newRun } from './session.js';

/** @typedef {import('./state.js').PageState} PageState */

/** Puts the named view on the screen, the line being typed carried over. */
export function showView(/** @type {PageState} */ p, /** @type {'text'|'terminal'} */ name) {
  const from = p.view;
  const line = from ? from.line : '';
  if (from) from.line = '';
  const to = /** @type {import('../views/view.js').View} */ (p.views.find((v) => v.name === name));
  p.view = to;
  for (const v of p.views) if (v !== to) v.hide();
  document.body.dataset.view = name;
  const btn = p.els.viewBtn;
  btn.textContent = name === 'text' ? 'Terminal view' : 'Text view';
  btn.title = name === 'text' ? 'Show the game in a terminal' : 'Show the game as page text with a text field';
  to.show(line);
}

export function setReader(/** @type {PageState} */ p, /** @type {boolean} */ on) {
  p.reader = on;
  p.els.log.setAttribute('aria-live', on ? 'polite' : 'off');
  p.els.readerBtn.setAttribute('aria-pressed', String(on));
  p.els.readerBtn.textContent = `Screen reader mode: ${on ? 'on' : 'off'}`;
  if (on && (!p.view || p.view.name !== 'text')) showView(p, 'text');
}

/** @param {PageState} p */
export function listenToControls(p) {
  const { els } = p;
  els.viewBtn.addEventListener('click', () => showView(p, p.view.name === 'text' ? 'terminal' : 'text'));

  els.againBtn.addEventListener('click', () => {
    if (p.state === 'broken') {
      load(p);
      return;
    }
    if (!p.game) return;
    // A run in progress is lost by a new one: ask first.
    if (p.runAtStake && !window.confirm('Leave this run and start a new one? The run so far is lost.')) {
      p.focusView();
      return;
    }
    newRun(p);
    p.focusView();
  });

  els.readerBtn.addEventListener('click', () => {
    setReader(p, !p.reader);
    p.setStatus(p.reader ? 'Screen reader mode is on.' : 'Screen reader mode is off.');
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
