// @ts-check
// The line being typed, edited as a terminal's line editor does: the cursor
// moves with ←/→, Home/End and Ctrl-A/Ctrl-E; Backspace and Delete remove a
// character; Ctrl-U removes everything before the cursor, Ctrl-W the word
// before it (with the blanks after that word). Both views use it: the
// terminal view turns its keys into edits and draws the result, the text view
// applies them to its text field.

/**
 * @typedef {{chars: string[], cursor: number}} Line  chars: one entry per code point
 * @typedef {'left'|'right'|'home'|'end'|'backspace'|'delete'|'kill-start'|'kill-word'} Edit
 */

/** @returns {Line} */
export function emptyLine() {
  return { chars: [], cursor: 0 };
}

/** @param {string} text @param {number} [cursor] code points before the cursor (default: the end) */
export function lineOf(text, cursor) {
  const chars = [...text];
  return { chars, cursor: cursor === undefined ? chars.length : Math.max(0, Math.min(cursor, chars.length)) };
}

export const textOf = (/** @type {Line} */ l) => l.chars.join('');

/**
 * @param {Line} line
 * @param {string} text typed characters (no control characters)
 * @returns {Line}
 */
export function insert(line, text) {
  const add = [...text];
  const chars = [...line.chars.slice(0, line.cursor), ...add, ...line.chars.slice(line.cursor)];
  return { chars, cursor: line.cursor + add.length };
}

const blank = (/** @type {string} */ c) => c === ' ' || c === '\t';

/**
 * @param {Line} line
 * @param {Edit} edit
 * @returns {Line}
 */
export function apply(line, edit) {
  const { chars, cursor } = line;
  switch (edit) {
    case 'left':
      return { chars, cursor: Math.max(0, cursor - 1) };
    case 'right':
      return { chars, cursor: Math.min(chars.length, cursor + 1) };
    case 'home':
      return { chars, cursor: 0 };
    case 'end':
      return { chars, cursor: chars.length };
    case 'backspace':
      if (cursor === 0) return line;
      return { chars: [...chars.slice(0, cursor - 1), ...chars.slice(cursor)], cursor: cursor - 1 };
    case 'delete':
      if (cursor === chars.length) return line;
      return { chars: [...chars.slice(0, cursor), ...chars.slice(cursor + 1)], cursor };
    case 'kill-start':
      return { chars: chars.slice(cursor), cursor: 0 };
    case 'kill-word': {
      let from = cursor;
      while (from > 0 && blank(chars[from - 1])) from--;
      while (from > 0 && !blank(chars[from - 1])) from--;
      return { chars: [...chars.slice(0, from), ...chars.slice(cursor)], cursor: from };
    }
  }
  return line;
}

/** The terminal's key sequences (xterm.js onData) that edit the line. */
const SEQUENCES = /** @type {Record<string, Edit>} */ ({
  '\x1b[D': 'left',
  '\x1bOD': 'left',
  '\x02': 'left', // Ctrl-B
  '\x1b[C': 'right',
  '\x1bOC': 'right',
  '\x06': 'right', // Ctrl-F
  '\x1b[H': 'home',
  '\x1bOH': 'home',
  '\x1b[1~': 'home',
  '\x01': 'home', // Ctrl-A
  '\x1b[F': 'end',
  '\x1bOF': 'end',
  '\x1b[4~': 'end',
  '\x05': 'end', // Ctrl-E
  '\x7f': 'backspace',
  '\b': 'backspace',
  '\x1b[3~': 'delete',
  '\x15': 'kill-start', // Ctrl-U
  '\x17': 'kill-word', // Ctrl-W
});

/** @param {string} data @returns {Edit | undefined} */
export function editOfSequence(data) {
  return SEQUENCES[data];
}

/**
 * The edit a key press makes in a text field where the browser would do
 * otherwise (Ctrl-A selects all, Ctrl-U views the source...); undefined for
 * the keys the field handles as a terminal does already.
 * @param {{key: string, ctrlKey: boolean, altKey: boolean, metaKey: boolean}} e
 * @returns {Edit | undefined}
 */
export function editOfKey(e) {
  if (!e.ctrlKey || e.altKey || e.metaKey) return undefined;
  return /** @type {Record<string, Edit>} */ ({
    a: 'home',
    e: 'end',
    u: 'kill-start',
    w: 'kill-word',
    b: 'left',
    f: 'right',
  })[e.key.toLowerCase()];
}

/**
 * What to write to a terminal to turn the drawn `from` into `to`, the line
 * starting where `from`'s text starts: back to the start of the line,
 * the new text, the rest of the row cleared, then back to the cursor.
 * Typing at the end of the line writes just the characters typed.
 * @param {Line} from
 * @param {Line} to
 * @param {(cp: number) => number} width columns a code point takes
 */
export function redraw(from, to, width) {
  const cols = (/** @type {string[]} */ cs) =>
    cs.reduce((n, c) => n + width(/** @type {number} */ (c.codePointAt(0))), 0);
  const atEnd = from.cursor === from.chars.length && to.cursor === to.chars.length;
  const same = to.chars.length >= from.chars.length && from.chars.every((c, i) => c === to.chars[i]);
  if (atEnd && same) return to.chars.slice(from.chars.length).join('');
  const left = (/** @type {number} */ n) => (n > 0 ? `\x1b[${n}D` : '');
  return (
    left(cols(from.chars.slice(0, from.cursor))) + to.chars.join('') + '\x1b[K' + left(cols(to.chars.slice(to.cursor)))
  );
}

/**
 * The undo key of both views: Alt+Z (Option+Z), which no terminal line
 * editor takes. The letter Z, or the key in Z's place where Option turns the
 * letter into another (Ω on a Mac).
 * @param {{type: string, key: string, code: string, altKey: boolean, ctrlKey: boolean, metaKey: boolean}} e
 */
export function isUndoKey(e) {
  if (e.type !== 'keydown' || !e.altKey || e.ctrlKey || e.metaKey) return false;
  return e.key === 'z' || e.key === 'Z' || e.code === 'KeyZ';
}
