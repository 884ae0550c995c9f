// @ts-check
// Raw DEFLATE through the browser's own CompressionStream, for the share
// link (common/share.js takes it as its Codec). Inflating stops as soon as
// the output passes its limit, so a small hostile link cannot fill memory.

import { ShareError } from '../common/share.js';

/** @param {ReadableStream<Uint8Array>} stream @param {number} max */
async function collect(stream, max) {
  const reader = stream.getReader();
  /** @type {Uint8Array[]} */
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > max) {
      await reader.cancel();
      throw new RangeError('inflated past its limit');
    }
    parts.push(value);
  }
  const out = new Uint8Array(size);
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

/** @param {Uint8Array} bytes @param {CompressionStream | DecompressionStream} through */
function pipe(bytes, through) {
  const writer = through.writable.getWriter();
  // Errors surface on the readable side, where collect() sees them.
  writer.write(/** @type {Uint8Array<ArrayBuffer>} */ (bytes)).catch(() => {});
  writer.close().catch(() => {});
  return through.readable;
}

/** A browser without raw DEFLATE streams (before 2023) cannot make or open a link. */
function stream(/** @type {'compress'|'decompress'} */ way) {
  try {
    return way === 'compress' ? new CompressionStream('deflate-raw') : new DecompressionStream('deflate-raw');
  } catch {
    throw new ShareError('This browser is too old to make or open a link of a run.');
  }
}

/** @type {import('../common/share.js').Codec} */
export const deflateRaw = {
  deflate: async (bytes) => collect(pipe(bytes, stream('compress')), Infinity),
  inflate: async (bytes, max) => collect(pipe(bytes, stream('decompress')), max),
};
