// @ts-check
// The text view: the game's output as page text (textlog.js), an ordinary
// text field with buttons for the keys the question offers (textfield.js).
// The default on touch devices and for screen readers.

import { accessibleText, TextLog } from './textlog.js';
import { listenToField, showKeyButtons } from './textfield.js';

/**
 * @param {{box: HTMLElement, log: HTMLElement, input: HTMLInputElement, keys: HTMLElement}} els
 * @param {import('./view.js').Handlers} on
 * @returns {import('./view.js').View & {keys: () => string[], heard: () => string}}
 *   keys: the key buttons shown; heard: what a screen reader hears of the turn so far
 */
export function createTextView(els, on) {
  const { box, input } = els;
  const log = new TextLog(els.log);
  /** @type {string[]} */
  let offered = [];
  // While a saved run is replayed, the keys and the scroll wait for its end:
  // working them out after every chunk makes a long replay crawl.
  let held = false;

  function showKeys() {
    offered = log.keys();
    showKeyButtons(els.keys, offered, input, on.onLine);
  }
  /** The keys and the scroll follow what was printed, unless held. */
  function follow(/** @type {boolean} */ scroll) {
    if (held) return;
    showKeys();
    if (scroll) log.scrollDown();
  }
  listenToField(input, on);

  return {
    name: 'text',
    typesEveryKey: false,
    async show(line) {
      box.hidden = false;
      input.value = line;
      log.scrollDown();
      input.focus({ preventScroll: true });
    },
    hide: () => void (box.hidden = true),
    output(bytes) {
      log.output(bytes);
      follow(true);
    },
    mark: (m) => log.split.mark(m),
    echo(text) {
      log.echo(text);
      follow(false);
    },
    notice(lines) {
      log.notice(lines);
      held = false;
      follow(true);
    },
    reset(replaying) {
      log.reset();
      held = false;
      showKeys();
      held = replaying;
    },
    settle() {
      if (!held) return;
      held = false;
      follow(true);
    },
    release: () => {},
    get line() {
      return input.value;
    },
    set line(text) {
      input.value = text;
    },
    focus: () => input.focus({ preventScroll: true }),
    drawn: (f) => requestAnimationFrame(() => f()),
    size: () => null,
    screenText: () => Promise.resolve(els.log.innerText),
    keys: () => [...offered],
    heard: () =>
      accessibleText(log.turn)
        .replace(/[ \t]+$/gm, '')
        .replace(/\n{3,}/g, '\n\n')
        .trim(),
  };
}
