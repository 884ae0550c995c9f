// @ts-check
// The page keeps the game's output as strings of one character per byte (so
// that byte offsets, the marks' among them, index it directly); these turn
// such strings into bytes and back, and decode them as UTF-8.

/** @param {Uint8Array} bytes @returns {string} one character per byte */
export function byteString(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return s;
}

/** @param {string} s one character per byte @returns {Uint8Array} */
export function bytesOf(s) {
  const arr = new Uint8Array(s.length);
  for (let i = 0; i < s.length; i++) arr[i] = s.charCodeAt(i);
  return arr;
}

/** Bytes (one character per byte) decoded as UTF-8. */
export function utf8(/** @type {string} */ bytes) {
  return new TextDecoder().decode(bytesOf(bytes));
}

/** Text as bytes, one character per byte (UTF-8), to sit among the output's. */
export function utf8Bytes(/** @type {string} */ text) {
  return byteString(new TextEncoder().encode(text));
}
