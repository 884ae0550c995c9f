// @ts-check
// A file's name for what the page saves of a run: the player's name and the
// day, kept to letters and digits (of any script) joined by hyphens, so that
// no system refuses it or reads a path, a hidden file or a device in it.

/** The longest part a name gives a file's name, in characters. */
const NAME_CHARS = 40;

/** The day in the player's own time, YYYY-MM-DD. @param {Date} when */
function dayOf(when) {
  const two = (/** @type {number} */ n) => String(n).padStart(2, '0');
  return `${when.getFullYear()}-${two(when.getMonth() + 1)}-${two(when.getDate())}`;
}

/**
 * The name made safe: every run of anything but letters, marks and digits
 * one hyphen, none at either end, at most NAME_CHARS characters.
 * @param {string} name
 */
export function safeName(name) {
  const words = name.normalize('NFC').match(/[\p{L}\p{M}\p{N}]+/gu) ?? [];
  return [...words.join('-')].slice(0, NAME_CHARS).join('').replace(/-+$/, '');
}

/**
 * The transcript's file name: kovquest-NAME-YYYY-MM-DD.txt (the day in the
 * player's own time), or without the name where it gives nothing.
 * @param {string | null} name the player's name as the game printed it (null: none yet)
 * @param {Date} when
 */
export function transcriptName(name, when) {
  const safe = safeName(name ?? '');
  return `kovquest-${safe === '' ? '' : `${safe}-`}${dayOf(when)}.txt`;
}
