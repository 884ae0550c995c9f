// @ts-check
// How to play where the screen has no room for it beside the game (a phone,
// a narrow window): its button opens it over the game, the box itself moved
// into a dialog while open and put back after; Close or Escape gives the
// game its keys back.

import { closeOver, escapeBack, openOver } from './dialogfocus.js';

/** @param {{focusView: () => void}} p */
export function listenToHowto(p) {
  const open = document.getElementById('howto-button');
  const box = document.getElementById('howto');
  if (!open || !box?.parentElement) return;
  const home = box.parentElement;
  const after = box.nextSibling;
  const dialog = document.createElement('dialog');
  dialog.id = 'howto-dialog';
  dialog.setAttribute('aria-labelledby', 'howto-title');
  const close = document.createElement('button');
  close.type = 'button';
  close.textContent = 'Close';
  dialog.append(close);
  document.body.append(dialog);
  const back = () => {
    home.insertBefore(box, after);
    box.tabIndex = 0; // a stop of Tab again (openOver made it focusable by the page alone), to scroll it by keys
    p.focusView();
  };
  open.addEventListener('click', () => {
    dialog.prepend(box);
    openOver(dialog, box);
  });
  // Where the page is otherwise the game's screen (a phone: page.css), it
  // scrolls only while the box has the focus, read in place by Tab; once the
  // focus leaves it, the game is the screen again.
  box.addEventListener('focusout', (e) => {
    if (e.relatedTarget instanceof Node && box.contains(e.relatedTarget)) return;
    requestAnimationFrame(() => {
      if (getComputedStyle(document.documentElement).overflowY === 'hidden') window.scrollTo(0, 0);
    });
  });
  close.addEventListener('click', () => closeOver(dialog, back));
  escapeBack(dialog, back);
}
