// @ts-check
// The widest line of a picture whose text comes in pieces: the columns of
// each line (a code point one, a tab eight), kept as the pieces arrive, so
// that a picture is never measured again from its start.

export function createLineWidth() {
  let widest = 0;
  let line = 0; // columns of the line not yet ended
  return {
    /**
     * @param {string} text the next piece
     * @returns {number} the widest line so far, the open one included
     */
    feed(text) {
      for (const ch of text) {
        if (ch === '\n') line = 0;
        else line += ch === '\t' ? 8 : 1;
        if (line > widest) widest = line;
      }
      return widest;
    },
    get widest() {
      return widest;
    },
  };
}
