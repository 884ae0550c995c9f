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
import { Input } from './input.js';
import { makeSave } from './save.js';

/**
 * @typedef {{kind: string, name: string, start: number, end: number, extra?: string}} Mark
 *   kind: 'picture' and 'banner', and those listed in the markKinds option;
 *   start/end: byte offsets in the run's output stream (0 = first byte the run printed), end exclusive;
 *   extra: the mark's values as JSON, where it has any.
 * @typedef {'won'|'died'|'ended'|'interrupted'|'failed'} Result
 * @typedef {{
 *   HEAPU8: Uint8Array,
 *   _kov_add_die: (value: number) => void,
 *   _kov_width?: (cp: number) => number,
 *   ccall: (name: string, ret: string, args: string[], values: unknown[], opts: {async: boolean}) => Promise<number>,
 * }} KovModule
 * @typedef {(options: object) => Promise<KovModule>} CreateKov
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
 *   width: (cp: number) => number,
 * }} Run
 */

/**
 * The options the game's factory is given: its imports from JavaScript, and
 * kov.wasm compiled already (instantiated here) or its bytes.
 * @param {Record<string, unknown>} imports
 * @param {WebAssembly.Module | undefined} wasmModule
 * @param {Uint8Array | undefined} wasmBinary
 */
function moduleOptions(imports, wasmModule, wasmBinary) {
  /** @type {Record<string, unknown>} */
  const moduleArg = { ...imports };
  if (wasmModule) {
    moduleArg.instantiateWasm = (
      /** @type {WebAssembly.Imports} */ wasmImports,
      /** @type {(i: WebAssembly.Instance, m: WebAssembly.Module) => void} */ receive,
    ) => {
      WebAssembly.instantiate(wasmModule, wasmImports).then((instance) => receive(instance, wasmModule));
      return {};
    };
  } else {
    moduleArg.wasmBinary = wasmBinary;
  }
  return moduleArg;
}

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
 *   markKinds?: string[],
 *   onOutput?: (bytes: Uint8Array) => void,
 *   onMark?: (mark: Mark) => void,
 *   onEcho?: (text: string) => void,
 *   onWaiting?: () => void,
 *   onEnd?: (result: Result) => void,
 *   onSave?: (save: import('./save.js').Save) => void,
 * }} options
 *   wasmModule: kov.wasm compiled already (loader.js does), used instead of compiling wasmBinary again;
 *   build: the build id the save carries (loader.js reads it from the build);
 *   markKinds: the kinds of mark wanted besides pictures and banners ('status', 'figure', 'question').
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
    /** @type {string[]} the output, one string per chunk, one character per byte */
    this.chunks = [];
    this.abandoned = false;
    this.over = false;
    /** @type {KovModule | null} */
    this.mod = null;
    this.input = new Input({
      replay: options.replay ?? [],
      live: () => !this.abandoned,
      onEcho: options.onEcho,
      onWaiting: options.onWaiting,
      onReplayed: () => this.save(),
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
        onOutput?.(bytes);
      },
      /** @type {(kind: string, name: string, start: number, end: number, extra?: string) => void} */
      kovMark: (kind, name, start, end, extra) => {
        if (!this.abandoned)
          onMark?.(extra === undefined ? { kind, name, start, end } : { kind, name, start, end, extra });
      },
      kovMarkKinds: this.options.markKinds ?? [],
    };
    createKov(moduleOptions(imports, this.options.wasmModule, this.options.wasmBinary))
      .then((m) => {
        this.mod = m;
        for (const v of this.dice) m._kov_add_die(v);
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

  save() {
    const { build = '', onSave } = this.options;
    if (!this.abandoned && !this.over)
      onSave?.(makeSave({ build, seed: this.seed, dice: this.dice, typed: this.input.typed }));
  }

  /** @param {Result} result */
  finish(result) {
    if (this.over) return;
    this.over = true;
    this.input.close();
    if (!this.abandoned) this.options.onEnd?.(result);
  }

  /** @param {string} text */
  enter(text) {
    if (this.over || this.input.interrupted) return;
    if (!this.input.send(text)) return;
    this.save();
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

  /** The columns the game gives a character (1 before the game has started). */
  width(/** @type {number} */ cp) {
    return this.mod?._kov_width ? this.mod._kov_width(cp) : 1;
  }
}
