// @ts-check
// The page's voice, in every view: a live region of its own, outside both
// views, given only what is new at each wait. The log itself is not live: a
// screen reader told that a long log changed may read it again from the top
// (Orca over Chromium does), and a reload's replay would read the whole story.
// Each announcement is a paragraph added to the region; older ones are
// dropped (a removal is never spoken), so the region stays small.
// While the view that asked first is about to hand over to the page's own
// choice, what is said waits for the view that takes over: a screen reader
// telling the focus's move would cut the announcement short.
// Where the region is missing or the words cannot be worked out, the player is
// told once (by `onFail`, the status line) and the game goes on unannounced:
// a silent page is never left to look like a speaking one.

const KEEP = 3;

export class Announcer {
  /**
   * @param {HTMLElement | null} region an element with aria-live="polite"
   * @param {(why: string) => void} onFail tells the player the page cannot speak
   * @param {() => boolean} [waiting] whether a view is about to take over
   */
  constructor(region, onFail, waiting = () => false) {
    this.region = region;
    this.onFail = onFail;
    this.waiting = waiting;
    this.failed = false;
    /** @type {string[]} what was said while a view was about to take over */
    this.held = [];
  }

  /**
   * Says the words of a turn (nothing for empty ones) and returns them; null
   * once the announcer has failed.
   * @param {() => string} words
   * @returns {string | null}
   */
  turn(words) {
    if (this.failed) return null;
    try {
      const text = words();
      this.say(text);
      return text;
    } catch (e) {
      this.fail(e instanceof Error ? e.message : String(e));
      return null;
    }
  }

  /** Says the text (nothing for an empty one); while a view is about to take over, later. */
  say(/** @type {string} */ text) {
    if (text === '' || this.failed) return;
    if (this.waiting()) {
      this.held.push(text);
      return;
    }
    const region = this.region;
    if (!region || !region.isConnected) throw new Error('the page has no place to announce from');
    const p = document.createElement('p');
    p.textContent = text;
    region.appendChild(p);
    while (region.childElementCount > KEEP) region.firstElementChild?.remove();
  }

  /** Says what waited for the view that took over. */
  release() {
    const held = this.held;
    this.held = [];
    try {
      for (const text of held) this.say(text);
    } catch (e) {
      this.fail(e instanceof Error ? e.message : String(e));
    }
  }

  /** @param {string} why */
  fail(why) {
    if (this.failed) return;
    this.failed = true;
    console.warn('the page cannot announce the game:', why);
    this.onFail(
      'This page cannot announce the game to a screen reader here; the story is in the text view, ' +
        'which a screen reader can read line by line.',
    );
  }
}
