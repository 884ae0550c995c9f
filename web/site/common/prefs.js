// @ts-check
// The reader's settings, kept across reloads in the page's storage apart
// from any run: the text size (steps from the normal size) and the theme
// chosen with the switch (null: follow the system's).

/** @typedef {{textStep: number, theme: 'dark'|'light'|null}} Prefs */

export const PREFS_KEY = 'kovquest.prefs';
/** Steps of the text size control, each 12.5% of the normal size. */
export const TEXT_STEPS = Object.freeze({ min: -3, max: 6, factor: 0.125 });

/** @returns {Prefs} */
export const defaults = () => ({ textStep: 0, theme: null });

/** The size of text at a step, as a factor of the normal size. */
export const textScale = (/** @type {number} */ step) => 1 + step * TEXT_STEPS.factor;

/** A step moved by `by`, kept within the control's range. */
export function stepBy(/** @type {number} */ step, /** @type {number} */ by) {
  return Math.max(TEXT_STEPS.min, Math.min(TEXT_STEPS.max, step + by));
}

/**
 * The stored settings; anything missing or not understood is the default.
 * @param {Pick<Storage, 'getItem'>} storage
 * @returns {Prefs}
 */
export function loadPrefs(storage) {
  const p = defaults();
  let v;
  try {
    v = JSON.parse(storage.getItem(PREFS_KEY) ?? '{}');
  } catch {
    return p;
  }
  if (v === null || typeof v !== 'object') return p;
  if (Number.isInteger(v.textStep)) p.textStep = stepBy(0, v.textStep);
  if (v.theme === 'dark' || v.theme === 'light') p.theme = v.theme;
  return p;
}

/**
 * Stores the settings; a storage that refuses them leaves them for this page only.
 * @param {Pick<Storage, 'setItem'>} storage
 * @param {Prefs} prefs
 */
export function storePrefs(storage, prefs) {
  try {
    storage.setItem(PREFS_KEY, JSON.stringify({ textStep: prefs.textStep, theme: prefs.theme }));
  } catch {
    // refused (private mode, full): the setting holds until the page closes
  }
}
