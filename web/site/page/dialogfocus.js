// @ts-check
// Focus around a dialog opened over the game (Your runs): opened, it puts the
// focus on the line that names what it is about, so a screen reader says
// that and not a bare button; closed, by Escape or its own button, the focus
// goes straight back to the game, in the same task, so that nothing between
// (the page's body, a menu that closed) is read out, and the next Enter is
// the game's.

/**
 * Opens the dialog modally and focuses `about` (made focusable for it, not a
 * stop of Tab), or the dialog's own choice where there is none.
 * @param {HTMLDialogElement} dialog
 * @param {HTMLElement | null} about
 */
export function openOver(dialog, about) {
  dialog.showModal();
  if (!about) return;
  about.tabIndex = -1;
  about.focus();
}

/**
 * Closes the dialog and gives the focus back to the game.
 * @param {HTMLDialogElement} dialog
 * @param {() => void} back focuses the game
 */
export function closeOver(dialog, back) {
  if (dialog.open) dialog.close();
  back();
}

/**
 * Escape closes the dialog as its own button does: quietly, back to the game.
 * @param {HTMLDialogElement} dialog
 * @param {() => void} back focuses the game
 */
export function escapeBack(dialog, back) {
  dialog.addEventListener('cancel', (e) => {
    e.preventDefault();
    closeOver(dialog, back);
  });
}

/**
 * In the list of runs (an item per run, `data-run` its id, its line first),
 * the line of the run played here, else of the first: the one the player
 * most likely opened the list about.
 * @param {HTMLElement} list
 * @param {string | null} id
 * @returns {HTMLElement | null}
 */
export function runLine(list, id) {
  const items = [...list.children].filter((li) => li instanceof HTMLElement && li.dataset.run !== undefined);
  const item = items.find((li) => li instanceof HTMLElement && li.dataset.run === id) ?? items[0];
  const line = item?.firstElementChild;
  return line instanceof HTMLElement ? line : null;
}
