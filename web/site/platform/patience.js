// @ts-check
// How long a load waits for a download that has stopped arriving: the game's
// files are fetched together, and as long as any of them makes progress
// (a chunk of kov.wasm, a file done) every one waits; once nothing has come
// for the whole bound, the one waited for gives up (a connection that hangs
// mid-file never ends on its own).

export class Patience {
  /**
   * @param {number} ms how long nothing may arrive
   * @param {(file: string) => Error} stalled the error for a file given up on
   */
  constructor(ms, stalled) {
    this.ms = ms;
    this.stalled = stalled;
    this.seen();
  }

  /** Something arrived. */
  seen() {
    this.last = performance.now();
  }

  /**
   * The promise's outcome, or the stall's error once nothing has arrived for
   * the bound; its settling counts as progress.
   * @template T
   * @param {Promise<T>} promise
   * @param {string} file
   * @param {() => void} [giveUp] stops what the promise waits for
   * @returns {Promise<T>}
   */
  wait(promise, file, giveUp) {
    return new Promise((resolve, reject) => {
      const timer = setInterval(
        () => {
          if (performance.now() - this.last < this.ms) return;
          clearInterval(timer);
          giveUp?.();
          reject(this.stalled(file));
        },
        Math.max(50, Math.min(1000, this.ms / 5)),
      );
      promise.then(
        (v) => {
          clearInterval(timer);
          this.seen();
          resolve(v);
        },
        (e) => {
          clearInterval(timer);
          reject(e);
        },
      );
    });
  }

  /**
   * A response's body, every chunk counted as progress; cancelled when it stalls.
   * @param {Response} resp
   * @param {string} file
   */
  async body(resp, file) {
    if (!resp.body) return new Uint8Array(await this.wait(resp.arrayBuffer(), file));
    const reader = resp.body.getReader();
    /** @type {Uint8Array[]} */
    const parts = [];
    let size = 0;
    for (;;) {
      const r = await this.wait(reader.read(), file, () => void reader.cancel().catch(() => {}));
      if (r.done) break;
      parts.push(r.value);
      size += r.value.length;
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes;
  }
}
