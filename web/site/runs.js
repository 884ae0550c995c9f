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
// the first read) reach it at the same read, so they are kept as one entry.

import { makeSave } from './save.js';

/**
 * @typedef {{kind: 'picture'|'banner', name: string, start: number, end: number}} Mark
 *   start/end: byte offsets in the run's output stream (0 = first byte the run printed), end exclusive.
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

/** The entry that stands for Ctrl-D on an empty line: the end of input. */
export const END_OF_INPUT = '';

const encoder = new TextEncoder();

/** @param {Uint8Array} bytes */
function bytesToString(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return s;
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
 *   onOutput?: (bytes: Uint8Array) => void,
 *   onMark?: (mark: Mark) => void,
 *   onEcho?: (text: string) => void,
 *   onWaiting?: () => void,
 *   onEnd?: (result: Result) => void,
 *   onSave?: (save: import('./save.js').Save) => void,
 * }} options
 *   wasmModule: kov.wasm compiled already (loader.js does), used instead of compiling wasmBinary again;
 *   build: the build id the save carries (loader.js reads it from the build).
 * @returns {Run}
 */
export function startRun(options) {
  const { createKov, wasmBinary, wasmModule, build = '', onOutput, onMark, onEcho, onWaiting, onEnd, onSave } = options;
  const seed = options.seed >>> 0;
  const dice = [...(options.dice ?? [])];
  /** Saved entries not yet fed to the game. */
  const pending = [...(options.replay ?? [])];

  /** @type {string[]} every entry the game was given (or has queued), in order */
  const typed = [];
  /** @type {string[]} the output, one string per chunk, one character per byte */
  const chunks = [];
  /** @type {(Uint8Array|'eof')[]} sent and not yet read */
  let queue = [];
  /** @type {null | (() => void)} resolves the read that waits */
  let wake = null;
  let replaying = pending.length > 0;
  let interrupted = false;
  let abandoned = false;
  let sawEnd = false;
  let over = false;
  /** @type {KovModule | null} */
  let mod = null;

  const live = () => !abandoned;

  function save() {
    if (live() && !over) onSave?.(makeSave({ build, seed, dice, typed }));
  }

  /** Queues an entry; one that arrives while the game is not waiting joins the one before it. */
  function enqueue(/** @type {string} */ text) {
    if (text === END_OF_INPUT) {
      queue.push('eof');
      typed.push(END_OF_INPUT);
    } else {
      const joins = wake === null && typed.length > 0 && queue.length > 0 && typed[typed.length - 1] !== END_OF_INPUT;
      queue.push(encoder.encode(text));
      if (joins) typed[typed.length - 1] += text;
      else typed.push(text);
    }
  }

  function resume() {
    const w = wake;
    wake = null;
    w?.();
  }

  /** @type {(ptr: number, cap: number) => Promise<number>} */
  async function kovRead(ptr, cap) {
    for (;;) {
      if (interrupted) return -1;
      if (queue.length === 0 && pending.length > 0) {
        const entry = /** @type {string} */ (pending.shift());
        if (live()) onEcho?.(entry);
        enqueue(entry);
      }
      if (queue.length > 0) {
        const item = queue[0];
        if (item === 'eof') {
          sawEnd = true;
          return 0; // and it stays: the end of input is final
        }
        const n = Math.min(cap, item.length);
        /** @type {KovModule} */ (mod).HEAPU8.set(item.subarray(0, n), ptr);
        if (n === item.length) queue.shift();
        else queue[0] = item.subarray(n);
        return n;
      }
      if (replaying) {
        replaying = false;
        save();
      }
      await new Promise((resolve) => {
        wake = () => resolve(undefined);
        if (live()) onWaiting?.();
      });
    }
  }

  /** @param {Uint8Array} bytes */
  function kovWrite(bytes) {
    if (abandoned) return;
    chunks.push(bytesToString(bytes));
    onOutput?.(bytes);
  }

  /** @type {(kind: 'picture'|'banner', name: string, start: number, end: number) => void} */
  function kovMark(kind, name, start, end) {
    if (live()) onMark?.({ kind, name, start, end });
  }

  /** @param {Result} result */
  function finish(result) {
    if (over) return;
    over = true;
    replaying = false;
    wake = null;
    if (live()) onEnd?.(result);
  }

  /** @type {Record<string, unknown>} */
  const moduleArg = { kovRead, kovWrite, kovMark };
  if (wasmModule) {
    moduleArg.instantiateWasm = (
      /** @type {WebAssembly.Imports} */ imports,
      /** @type {(i: WebAssembly.Instance, m: WebAssembly.Module) => void} */ receive,
    ) => {
      WebAssembly.instantiate(wasmModule, imports).then((instance) => receive(instance, wasmModule));
      return {};
    };
  } else {
    moduleArg.wasmBinary = wasmBinary;
  }

  createKov(moduleArg)
    .then((m) => {
      mod = m;
      for (const v of dice) m._kov_add_die(v);
      return m.ccall('kov_run', 'number', ['number'], [seed], { async: true });
    })
    .then((code) => finish(code === 1 ? 'won' : code === 2 ? 'interrupted' : sawEnd ? 'ended' : 'died'))
    .catch((e) => {
      if (live()) console.error('the game stopped:', e);
      finish('failed');
    });

  /** @param {string} text */
  function send(text) {
    if (over || interrupted) return;
    if (replaying) {
      pending.push(text); // after the saved entries, as typed ahead
      return;
    }
    enqueue(text);
    save();
    resume();
  }

  return {
    /** A typed entry: a line with its '\n', or letters without one (Ctrl-D after letters). */
    send(text) {
      if (text !== END_OF_INPUT) send(text);
    },
    /** Ctrl-D on an empty line: the input ends. */
    endInput() {
      send(END_OF_INPUT);
    },
    /** Ctrl-C: what was sent and not yet read is dropped and the run ends. */
    interrupt() {
      if (over) return;
      interrupted = true;
      queue = [];
      pending.length = 0;
      resume();
    },
    /** Play again: the run stops where it is and reports nothing more. */
    abandon() {
      abandoned = true;
      interrupted = true;
      queue = [];
      resume();
    },
    get waiting() {
      return wake !== null && !over;
    },
    get seed() {
      return seed;
    },
    get output() {
      if (chunks.length > 1) chunks.splice(0, chunks.length, chunks.join(''));
      return chunks[0] ?? '';
    },
    get typed() {
      return [...typed];
    },
    get replaying() {
      return replaying;
    },
    /** The columns the game gives a character (1 before the game has started). */
    width(cp) {
      return mod?._kov_width ? mod._kov_width(cp) : 1;
    },
  };
}
