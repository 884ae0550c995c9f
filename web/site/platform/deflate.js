// @ts-check
// Raw DEFLATE through the browser's own CompressionStream, for the share
// link (common/share.js takes it as its Codec). Inflating stops as soon as
// the output passes its limit, so a small hostile link cannot fill memory.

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

/** @type {import('../common/share.js').Codec} */
export const deflateRaw = {
  deflate: (bytes) => collect(pipe(bytes, new CompressionStream('deflate-raw')), Infinity),
  inflate: (bytes, max) => collect(pipe(bytes, new DecompressionStream('deflate-raw')), max),
};
