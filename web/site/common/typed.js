// @ts-check
// What the player typed in a run, put to use: recalled with Up and Down, and
// stepped back by undo.
//
// History: the lines typed in this run, recalled as a shell recalls them: Up from the line being typed keeps that line as the draft and shows
// the line before; Down past the newest line brings the draft back. A line is
// remembered without its "\n"; an empty line (Enter at a pause) and a line
// the same as the one before it are not remembered twice.
//
// Undo: the run's entries to replay so that the screen is the one before the
// last thing typed. A death goes back to the question before the fatal entry,
// not to the tombstone's pause; Ctrl-C is undone by replaying every entry, back
// to the question it interrupted.

/**
 * @typedef {{
 *   add: (line: string) => void,
 *   up: (current: string) => string | null,
 *   down: (current: string) => string | null,
 *   reset: (lines?: string[]) => void,
 *   readonly lines: string[],
 * }} History
 *   add: a line typed (its "\n", or its lines when several came at once, are
 *   split off), which also ends any recall in progress;
 *   up/down: the line to show instead of `current`, or null where there is
 *   none further (the line is left as it is);
 *   reset: a new run, remembering these lines (a saved run's entries).
 */

/** @returns {History} */
export function createHistory() {
  /** @type {string[]} */
  let lines = [];
  /** Where the recall stands: lines.length is the line being typed. */
  let at = 0;
  let draft = '';

  /** @param {string} entry */
  function add(entry) {
    for (const line of entry.replace(/\n$/, '').split('\n')) {
      if (line !== '' && line !== lines[lines.length - 1]) lines.push(line);
    }
    at = lines.length;
    draft = '';
  }

  return {
    add,
    up(current) {
      if (at === 0) return null;
      if (at === lines.length) draft = current;
      at -= 1;
      return lines[at];
    },
    down() {
      if (at >= lines.length) return null;
      at += 1;
      return at === lines.length ? draft : lines[at];
    },
    reset(entries = []) {
      lines = [];
      for (const e of entries) add(e);
      at = lines.length;
      draft = '';
    },
    get lines() {
      return [...lines];
    },
  };
}

/**
 * @param {string[]} typed the run's entries, in order
 * @param {{result: string | null, asked: (string | null)[]}} run
 *   result: how the run ended (null: it goes on); asked: for each entry, the
 *   question it answered (the name of the game's last question mark before it)
 * @returns {string[] | null} the entries to replay, or null: nothing to undo
 */
export function undoTarget(typed, { result, asked }) {
  if (result === 'interrupted') return [...typed];
  if (typed.length === 0) return null;
  let n = typed.length - 1;
  // The key that left the tombstone goes with the entry that killed.
  if (result === 'died' && asked[n] === 'dead' && n > 0) n -= 1;
  return typed.slice(0, n);
}
