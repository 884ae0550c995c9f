// @ts-check
// When a run's saves are made. A save digests and stores the whole run, so its
// cost grows with the story: a wait only marks its place (O(1)), and a save
// starts no sooner than nine times its predecessor's cost after it ended. A
// player's own pace saves every wait; a flood of typed lines spends at most a
// tenth of its time saving, and its last wait is always the one saved. Saves
// are made in order, each once the one before has been.

/** @template T */
export class Saver {
  /**
   * @param {() => Promise<boolean>} ready whether saves may be made (awaited before each)
   * @param {(at: T) => Promise<void>} write makes and stores the save of one wait
   */
  constructor(ready, write) {
    this.ready = ready;
    this.write = write;
    this.chain = Promise.resolve();
    /** @type {T | null} the wait the next save records */
    this.next = null;
    this.queued = false;
    /** When the last save ended and what it took, in ms. */
    this.lastEnd = 0;
    this.lastCost = 0;
  }

  /** A wait to save; while a save is waiting to start, the latest wait wins. @param {T} at */
  mark(at) {
    this.next = at;
    if (this.queued) return;
    this.queued = true;
    const pause = this.lastEnd + 9 * this.lastCost - Date.now();
    this.chain = this.chain
      .then(() => (pause > 0 ? new Promise((resume) => setTimeout(resume, pause)) : undefined))
      .then(() => this.ready())
      .then(async (ok) => {
        this.queued = false;
        const at = this.next;
        this.next = null;
        if (!ok || at === null) return;
        const started = Date.now();
        await this.write(at);
        this.lastEnd = Date.now();
        this.lastCost = this.lastEnd - started;
      });
  }

  /** Resolves once every save asked for has been made. */
  done() {
    return this.chain;
  }
}
