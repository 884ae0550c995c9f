// @ts-check
// window.kovPage: what the browser tests and the benchmark read of the page
// (not meant for players).
//   runOutput()    the bytes the current run printed, as a string of one
//                  character per byte;
//   screenText()   a promise of the view's text (the terminal's lines,
//                  scrollback included);
//   state          'loading', 'playing', 'over' or 'broken' (could not load);
//   waiting        true while the game waits for typed input;
//   view           'text' or 'terminal';
//   size()         the terminal's [columns, rows] (null in the text view);
//   keys()         the key buttons the question offers;
//   heard          in screen reader mode, what each turn announced;
//   result         'won', 'died', 'ended' (input), 'interrupted', 'failed',
//                  or 'unloaded' (a file of the game could not load);
//   runs, seed, firstPromptMs.

/** @param {import('./state.js').PageState} p */
export function exposeHooks(p) {
  /** @type {any} */ (window).kovPage = {
    get state() {
      return p.state;
    },
    get result() {
      return p.result;
    },
    get runs() {
      return p.runs;
    },
    get seed() {
      return p.seed;
    },
    get firstPromptMs() {
      return p.firstPromptMs;
    },
    get heard() {
      return p.heard;
    },
    get waiting() {
      return p.state === 'playing' && p.run !== null && p.run.waiting;
    },
    get view() {
      return p.view.name;
    },
    size: () => p.view.size(),
    keys: () => p.text.keys(),
    runOutput: () => (p.run ? p.run.output : ''),
    screenText: () => p.view.screenText(),
  };
}
