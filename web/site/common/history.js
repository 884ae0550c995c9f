// @ts-check
// The lines typed in this run, recalled with Up and Down as a shell recalls
// them: Up from the line being typed keeps that line as the draft and shows
// the line before; Down past the newest line brings the draft back. A line is
// remembered without its "\n"; an empty line (Enter at a pause) and a line
// the same as the one before it are not remembered twice.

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
