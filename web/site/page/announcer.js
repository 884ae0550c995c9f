// @ts-check
// Screen reader mode's voice: a live region of its own, outside both views,
// given only what is new at each wait. The log itself is not live: a screen
// reader told that a long log changed may read it again from the top (Orca
// over Chromium does), and a reload's replay would read the whole story.
// Each announcement is a paragraph added to the region; older ones are
// dropped (a removal is never spoken), so the region stays small.

const KEEP = 3;

export class Announcer {
  /** @param {HTMLElement} region an element with aria-live="polite" */
  constructor(region) {
    this.region = region;
  }

  /** Says the text (nothing for an empty one). */
  say(/** @type {string} */ text) {
    if (text === '') return;
    const p = document.createElement('p');
    p.textContent = text;
    this.region.appendChild(p);
    while (this.region.childElementCount > KEEP) this.region.firstElementChild?.remove();
  }

  clear() {
    this.region.replaceChildren();
  }
}
