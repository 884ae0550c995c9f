// @ts-check
// What a run reads: the typed entries queued for the game, the saved ones of
// a replay fed one per read that finds the queue empty (each echoed first),
// Ctrl-C and Ctrl-D, and the read that waits until something is sent.
//
// Entries sent while the game is not waiting (a paste of several lines, keys
// before the first read) reach it at the same read, so they are kept as one
// entry.

/** The entry that stands for Ctrl-D on an empty line: the end of input. */
const END_OF_INPUT = '';

const encoder = new TextEncoder();

/** The most bytes a replay hands the game at one read: a long paste replays in slices too. */
const REPLAY_READ = 256;

/**
 * @typedef {{
 *   replay: string[],
 *   judged?: boolean,
 *   live: () => boolean,
 *   onEcho?: (text: string) => void,
 *   onWaiting?: () => void,
 *   onReplayed: () => void,
 *   onIdle: () => void,
 *   pace?: () => Promise<boolean>,
 *   onProgress?: (fed: number, total: number) => void,
 * }} InputOptions
 *   replay: saved entries to feed first; judged: the screen they lead to is
 *   judged (onReplayed is told even of none); live: false once the run is abandoned
 *   (then it reports nothing); onReplayed: the game reads again after the last
 *   saved entry (what it printed so far is the saved screen); onIdle: the game
 *   waits with nothing queued; pace: awaited before each saved entry, true when
 *   it let the page run, which onProgress is then told.
 */

export class Input {
  /** @param {InputOptions} options */
  constructor(options) {
    this.options = options;
    /** Saved entries not yet fed to the game. */
    this.pending = [...options.replay];
    /** @type {string[]} every entry the game was given (or has queued), in order */
    this.typed = [];
    /** @type {(Uint8Array|'eof')[]} sent and not yet read */
    this.queue = [];
    /** @type {null | (() => void)} resolves the read that waits */
    this.wake = null;
    // A judged replay of nothing is judged at the first read (the screen before anything typed).
    this.replaying = this.pending.length > 0 || Boolean(options.judged);
    /** Saved entries fed so far, of how many. */
    this.fed = 0;
    this.total = this.pending.length;
    this.interrupted = false;
    this.sawEnd = false;
  }

  /** Queues an entry; one that arrives while the game is not waiting joins the one before it. */
  enqueue(/** @type {string} */ text) {
    const { typed, queue } = this;
    if (text === END_OF_INPUT) {
      queue.push('eof');
      typed.push(END_OF_INPUT);
    } else {
      const joins =
        this.wake === null && typed.length > 0 && queue.length > 0 && typed[typed.length - 1] !== END_OF_INPUT;
      queue.push(encoder.encode(text));
      if (joins) typed[typed.length - 1] += text;
      else typed.push(text);
    }
  }

  resume() {
    const w = this.wake;
    this.wake = null;
    w?.();
  }

  /** The next bytes for the game, at most cap: null while there are none, 0 bytes at the end of input. */
  take(/** @type {number} */ cap) {
    if (this.queue.length === 0 && this.replaying && this.fed === this.total) {
      this.replaying = false;
      this.options.onReplayed();
    }
    if (this.queue.length === 0 && this.pending.length > 0) {
      const entry = /** @type {string} */ (this.pending.shift());
      if (this.replaying) this.fed++;
      if (this.options.live()) this.options.onEcho?.(entry);
      this.enqueue(entry);
    }
    if (this.queue.length === 0) return null;
    const item = this.queue[0];
    if (item === 'eof') {
      this.sawEnd = true;
      return new Uint8Array(0); // and it stays: the end of input is final
    }
    // A replay hands the game a few lines per read, so that its pace can let the page run between them.
    const n = Math.min(cap, this.replaying ? REPLAY_READ : item.length, item.length);
    if (n === item.length) this.queue.shift();
    else this.queue[0] = item.subarray(n);
    return item.subarray(0, n);
  }

  /**
   * The game's read: bytes into heap at ptr, at most cap; 0 at the end of
   * input, -1 once interrupted. Waits while there is nothing to read.
   * @param {() => Uint8Array} heap the module's memory (it may grow while a read waits)
   * @param {number} ptr
   * @param {number} cap
   */
  async read(heap, ptr, cap) {
    for (;;) {
      if (this.interrupted) return -1;
      const { pace, onProgress } = this.options;
      // Between entries and inside one (a paste of many lines replays a line at a time).
      if (pace && this.replaying && (await pace())) {
        if (this.interrupted) return -1; // Cancel, while the page ran
        if (this.options.live()) onProgress?.(this.fed, this.total);
      }
      const bytes = this.take(cap);
      if (bytes) {
        heap().set(bytes, ptr);
        return bytes.length;
      }
      this.options.onIdle();
      await new Promise((resolve) => {
        this.wake = () => resolve(undefined);
        if (this.options.live()) this.options.onWaiting?.();
      });
    }
  }

  /** A typed entry ('' ends the input); false if it waits behind the replay. */
  send(/** @type {string} */ text) {
    if (this.replaying) {
      this.pending.push(text); // after the saved entries, as typed ahead
      return false;
    }
    this.enqueue(text);
    return true;
  }

  /** Ctrl-C, or the run abandoned: what was sent and not yet read is dropped. */
  interrupt(/** @type {{dropReplay: boolean}} */ { dropReplay }) {
    this.interrupted = true;
    this.queue = [];
    if (dropReplay) this.pending.length = 0;
    this.resume();
  }

  /** The run is over: nothing more is read. */
  close() {
    this.replaying = false;
    this.wake = null;
  }

  get waiting() {
    return this.wake !== null;
  }
}

// A long replay in slices that let the page answer: the pace resolves at
// once while the slice lasts, and once it is spent, after yieldNow() has let
// the event loop run (input, painting, a Cancel button); true when it did.
/**
 * @param {{sliceMs?: number, now: () => number, yieldNow: () => Promise<void>}} options
 *   sliceMs: the longest stretch without letting the page run;
 *   now: the clock (ms); yieldNow: what lets the page run.
 */
export function createPace({ sliceMs = 16, now, yieldNow }) {
  let since = now();
  return async function pace() {
    if (now() - since < sliceMs) return false;
    await yieldNow();
    since = now();
    return true;
  };
}
