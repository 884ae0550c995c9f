// @ts-check
// One run of the WebAssembly game: the module and its kovRead/kovWrite, the
// queue of typed entries, Ctrl-C and Ctrl-D, the run's end, and the save that
// lets a fresh run with the same seed and dice replay the typed entries to the
// same question with the same screen.
//
// The game only gives control back at a read that finds the queue empty, and
// that is where a view shows what was typed. So the screen is an output chunk,
// an echo, an output chunk...; a replay feeds the saved entries one per such
// read, echoing each first, and rebuilds that screen byte for byte. Entries
// sent while the game is not waiting (a paste of several lines, keys before
// the first read) reach it at the same read, so they are kept as one entry
// (input.js keeps that queue).

import { byteString } from './bytes.js';
import { DIE_MAX } from './dice.js';
import { Input } from './input.js';
import { moduleOptions } from './kovmodule.js';
import { MARK_KINDS, markOf } from './marks.js';
import { CHANGED, digestOf, makeSave, sameScreen } from './save.js';
import { Saver } from './saver.js';

/**
 * @typedef {import('./marks.js').Mark} Mark
 * @typedef {{kind: string, name: string, start: number, end: number, extra?: string}} Fact
 *   any mark, with its values (extra: JSON) where it has any
 * @typedef {'won'|'died'|'ended'|'interrupted'|'failed'} Result
 * @typedef {import('./kovmodule.js').KovModule} KovModule
 * @typedef {import('./kovmodule.js').CreateKov} CreateKov
 * @typedef {{
 *   send: (text: string) => void,
 *   endInput: () => void,
 *   interrupt: () => void,
 *   abandon: () => void,
 *   readonly waiting: boolean,
 *   readonly seed: number,
 *   readonly output: string,
 *   readonly typed: string[],
 *   readonly replaying: boolean,
 *   saved: () => Promise<void>,
 *   width: (cp: number) => number,
 * }} Run
 *   saved(): resolves once every save made so far has reached onSave
 */

/**
 * Starts a run. Every callback is optional.
 * @param {{
 *   createKov: CreateKov,
 *   wasmBinary?: Uint8Array,
 *   wasmModule?: WebAssembly.Module,
 *   build?: string,
 *   seed: number,
 *   dice?: number[],
 *   replay?: string[],
 *   onOutput?: (bytes: Uint8Array) => void,
 *   onMark?: (mark: Mark) => void,
 *   onEcho?: (text: string) => void,
 *   onWaiting?: () => void,
 *   onEnd?: (result: Result) => void,
 *   onSave?: (save: import('./save.js').SaveV2) => void,
 *   onFact?: (mark: Fact) => void,
 *   judge?: {printed: number, digest: string} | null,
 *   onVerdict?: (refusal: string | null) => void,
 *   pace?: () => Promise<boolean>,
 *   onProgress?: (fed: number, total: number) => void,
 * }} options
 *   wasmModule: kov.wasm compiled already (loader.js does), used instead of compiling wasmBinary again;
 *   build: the build id the save carries (loader.js reads it from the build);
 *   dice: whole numbers from 0 to 2147483647, else startRun throws a RangeError;
 *   onSave: at every wait, the save of the run so far
 *   (its digest of the screen as it stands then), in order;
 *   judge: the screen (printed, digest) a replay must print, a save's:
 *   until onVerdict(null) says it did, nothing is saved; onVerdict(line) says
 *   it did not, and the run stops there, reporting nothing more;
 *   onFact: every mark with its values (extra: JSON), status lines,
 *   questions and figures too (web/README.md, Marks);
 *   pace, onProgress: the replay in slices (Input).
 * @returns {Run}
 */
export function startRun(options) {
  return new GameRun(options);
}

/** @implements {Run} */
class GameRun {
  /** @param {Parameters<typeof startRun>[0]} options */
  constructor(options) {
    this.options = options;
    this.seed = options.seed >>> 0;
    this.dice = [...(options.dice ?? [])];
    if (!this.dice.every((v) => Number.isInteger(v) && v >= 0 && v <= DIE_MAX))
      throw new RangeError(`dice must be whole numbers from 0 to ${DIE_MAX}`);
    /** Resolves true once the replay has printed the saved screen (at once without a judge). */
    this.accepted = Promise.resolve(!options.judge);
    /** @type {((ok: boolean) => void) | null} */
    this.decide = null;
    if (options.judge) this.accepted = new Promise((resolve) => (this.decide = resolve));
    /** @type {Saver<{entries: number, last: string, printed: number}>} */
    this.saver = new Saver(
      () => this.accepted,
      (at) => this.writeSave(at),
    );
    /** @type {string[]} the output, one string per chunk, one character per byte */
    this.chunks = [];
    this.abandoned = false;
    this.over = false;
    this.printed = 0;
    /** @type {KovModule | null} */
    this.mod = null;
    this.input = new Input({
      replay: options.replay ?? [],
      judged: Boolean(options.judge),
      live: () => !this.abandoned,
      onEcho: options.onEcho,
      onWaiting: options.onWaiting,
      onReplayed: () => this.replayed(),
      onIdle: () => this.save(),
      pace: options.pace,
      onProgress: options.onProgress,
    });
    this.start();
  }

  start() {
    const { createKov, onOutput, onMark } = this.options;
    const imports = {
      kovRead: (/** @type {number} */ ptr, /** @type {number} */ cap) =>
        this.input.read(() => /** @type {KovModule} */ (this.mod).HEAPU8, ptr, cap),
      kovWrite: (/** @type {Uint8Array} */ bytes) => {
        if (this.abandoned) return;
        this.chunks.push(byteString(bytes));
        this.printed += bytes.length;
        onOutput?.(bytes);
        // A replay that prints past the saved screen before its last entry tells another game.
        const judge = this.options.judge;
        if (judge && this.decide && this.input.replaying && this.printed > judge.printed) this.refuse(CHANGED);
      },
      kovMarkKinds: [...MARK_KINDS],
      /** @type {(kind: string, name: string, start: number, end: number, extra?: string) => void} */
      kovMark: (kind, name, start, end, extra) => {
        if (this.abandoned) return;
        const m = markOf(kind, name, start, end, extra);
        if (m) onMark?.(m);
        this.options.onFact?.({ kind, name, start, end, extra });
      },
    };
    createKov(moduleOptions(imports, this.options.wasmModule, this.options.wasmBinary))
      .then((m) => {
        this.mod = m;
        for (const v of this.dice) if (m._kov_add_die(v) === 0) throw new RangeError(`the game refused the die ${v}`);
        return m.ccall('kov_run', 'number', ['number'], [this.seed], { async: true });
      })
      .then((code) =>
        this.finish(code === 1 ? 'won' : code === 2 ? 'interrupted' : this.input.sawEnd ? 'ended' : 'died'),
      )
      .catch((e) => {
        if (!this.abandoned) console.error('the game stopped:', e);
        this.finish('failed');
      });
  }

  /** The saved entries are read: the screen so far is what the save recorded, or not. */
  replayed() {
    const { judge } = this.options;
    if (!judge || !this.decide) return;
    const output = this.output;
    sameScreen(judge, output).then((why) => {
      if (why) this.refuse(why);
      else this.accept();
    });
  }

  accept() {
    const decide = this.decide;
    this.decide = null;
    decide?.(true);
    if (!this.abandoned) this.options.onVerdict?.(null);
  }

  /** Ctrl-C stopped the replay: nothing is judged, and nothing of it saved (the save it replays stays as it was). */
  undecided() {
    const decide = this.decide;
    this.decide = null;
    decide?.(false);
  }

  /** @param {string} why */
  refuse(why) {
    const decide = this.decide;
    if (!decide) return;
    this.decide = null;
    decide(false);
    const live = !this.abandoned;
    this.abandon();
    if (live) this.options.onVerdict?.(why);
  }

  /**
   * At a wait: the save of the run so far, once the replay is accepted
   * (saver.js says when); the first question's too, so that a run is kept
   * before its first entry.
   */
  save() {
    const typed = this.input.typed;
    if (this.abandoned || this.over) return;
    this.saver.mark({ entries: typed.length, last: typed[typed.length - 1] ?? '', printed: this.printed });
  }

  /** The save of one wait: its entries as they stood then (the last may have grown since by typing ahead). */
  async writeSave(/** @type {{entries: number, last: string, printed: number}} */ at) {
    if (this.abandoned) return;
    const { build = '', onSave } = this.options;
    const typed = at.entries === 0 ? [] : [...this.input.typed.slice(0, at.entries - 1), at.last];
    const digest = await digestOf(this.output.slice(0, at.printed));
    if (!this.abandoned)
      onSave?.(makeSave({ build, seed: this.seed, dice: this.dice, typed, printed: at.printed, digest }));
  }

  /** @param {Result} result */
  finish(result) {
    if (this.over) return;
    this.over = true;
    const replaying = this.input.replaying;
    this.input.close();
    if (replaying && result === 'interrupted') this.undecided();
    else if (replaying) this.refuse(CHANGED); // the game ended before the saved screen: another game
    if (!this.abandoned) this.options.onEnd?.(result);
  }

  /** @param {string} text */
  enter(text) {
    if (this.over || this.input.interrupted) return;
    if (!this.input.send(text)) return;
    this.input.resume();
  }

  /** A typed entry: a line with its '\n', or letters without one (Ctrl-D after letters). */
  send(/** @type {string} */ text) {
    if (text !== '') this.enter(text);
  }

  /** Ctrl-D on an empty line: the input ends. */
  endInput() {
    this.enter('');
  }

  /** Ctrl-C: what was sent and not yet read is dropped and the run ends. */
  interrupt() {
    if (!this.over) this.input.interrupt({ dropReplay: true });
  }

  /** Play again: the run stops where it is and reports nothing more. */
  abandon() {
    this.abandoned = true;
    this.input.interrupt({ dropReplay: false });
  }

  get waiting() {
    return this.input.waiting && !this.over;
  }

  get output() {
    const { chunks } = this;
    if (chunks.length > 1) chunks.splice(0, chunks.length, chunks.join(''));
    return chunks[0] ?? '';
  }

  get typed() {
    return [...this.input.typed];
  }

  get replaying() {
    return this.input.replaying;
  }

  saved() {
    return this.saver.done();
  }

  /** The columns the game gives a character (1 before the game has started). */
  width(/** @type {number} */ cp) {
    return this.mod?._kov_width ? this.mod._kov_width(cp) : 1;
  }
}
