// @ts-check
// What the player typed, made safe to echo: every control a terminal would
// obey is spelt out in visible characters, as the game spells out the
// controls in a player's name and as `cat -v` does. The C0 controls but TAB
// and the line break show as ^@ .. ^_ (ESC is ^[), DEL as ^?, and the C1
// controls U+0080 .. U+009F, which xterm.js obeys, as M-^@ .. M-^_ (the CSI
// U+009B is M-^[). Every other character is kept.

/**
 * The shown form of one character (one code point).
 * @param {string} ch
 * @returns {string}
 */
export function inertChar(ch) {
  const cp = /** @type {number} */ (ch.codePointAt(0));
  if (cp === 0x09 || cp === 0x0a) return ch;
  if (cp < 0x20) return '^' + String.fromCharCode(cp + 0x40);
  if (cp === 0x7f) return '^?';
  if (cp >= 0x80 && cp <= 0x9f) return 'M-^' + String.fromCharCode(cp - 0x80 + 0x40);
  return ch;
}

/**
 * Typed text as it is shown: line breaks kept, controls spelt out.
 * @param {string} text
 * @returns {string}
 */
export function inert(text) {
  let shown = '';
  for (const ch of text) shown += inertChar(ch);
  return shown;
}
