// @ts-check
// Undo: the run's entries to replay so that the screen is the one before the
// last thing typed. A death goes back to the question before the fatal entry,
// not to the tombstone's pause; Ctrl-C is undone by replaying every entry, back
// to the question it interrupted.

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
