// @ts-check
// What a view of the game is: the page shows a run in one view at a time and
// tells every view what the run does, so that a view switched to shows the run
// so far. Both views (textview.js, termview.js) are made by a function that
// takes the view's box and its Handlers and returns a View.

/**
 * @typedef {import('../common/segments.js').Mark} Mark
 *
 * @typedef {{
 *   onLine: (text: string) => void,
 *   onEnd: (letters: string) => void,
 *   onInterrupt: () => void,
 *   onKey: (key: string) => KeyUse,
 *   recall: (way: 'up'|'down', current: string) => string | null,
 *   onUndo: () => void,
 *   width: (cp: number) => number,
 * }} Handlers
 *   What a view reports, and asks, of the page:
 *   onLine: a line typed (with its '\n') or a key button tapped;
 *   onEnd: Ctrl-D, with the letters typed so far ('' on an empty line);
 *   onInterrupt: Ctrl-C;
 *   onKey: every key before the view handles it (see KeyUse);
 *   recall: Up or Down in the line: the line typed before or after to show
 *   instead of `current`, or null (the line stays);
 *   onUndo: the undo key (isUndoKey);
 *   width: the columns the game gives a character.
 *
 * @typedef {{textScale: number, theme: Record<string, string>}} Style
 *   textScale: the reader's text size, a factor of the normal; theme: the
 *   xterm.js theme of the colours (common/comfort.js).
 *
 * @typedef {'page'|'hold'|'view'} KeyUse
 *   page: the page took the key (R after a run), the view does nothing with it;
 *   hold: keep it until release() (a key of a view that types every key
 *   straight to the game, before the game first asks); view: the view handles it.
 *
 * @typedef {{
 *   readonly name: 'text'|'terminal',
 *   readonly typesEveryKey: boolean,
 *   show: (line: string) => Promise<void>,
 *   hide: () => void,
 *   ready: () => Promise<void>,
 *   output: (bytes: string) => void,
 *   mark: (m: Mark) => void,
 *   echo: (text: string, here: boolean) => void,
 *   notice: (lines: string[]) => void,
 *   reset: (replaying: boolean, keepHeld: boolean) => void,
 *   settle: () => void,
 *   restyle: (style: Style) => void,
 *   release: () => void,
 *   line: string,
 *   focus: () => void,
 *   drawn: (f: () => void) => void,
 *   size: () => [number, number] | null,
 *   screenText: () => Promise<string>,
 * }} View
 *   name: the view's name in ?view= and window.kovPage.view;
 *   typesEveryKey: every key goes to the game as typed, none to the page's
 *   controls (the terminal), rather than to a text field first;
 *   show: makes it the view on the screen, with this line being typed, focused;
 *   resolves when it is (a view may load what it needs first);
 *   hide: takes it off the screen (it still follows the run);
 *   ready: resolves once it can be shown at once (what it needs loaded, the run so far in it);
 *   output: the run's output, one character per byte; mark: a mark of the game
 *   (for the bytes that follow);
 *   echo: what the game was given, shown as typed; here: it was typed in this
 *   view (which may have drawn it already);
 *   notice: lines of the page's own (the run's end);
 *   reset: a new run, from an empty screen; replaying: a saved run is replayed
 *   into it first (until settle()); keepHeld: the keys held so far are for
 *   it (else they were meant for the screen before, and are dropped);
 *   settle: the game waits for typed input;
 *   restyle: the reader's text size and theme changed (the text view follows
 *   the page's CSS and needs nothing);
 *   release: the game has asked for the first time: keys held for it are typed now;
 *   line: the line being typed;
 *   drawn: calls back once what the view was given is on the screen;
 *   size: the terminal's [columns, rows], null where there are none;
 *   screenText: a promise of the view's text, what is scrolled back included.
 */

export {};
