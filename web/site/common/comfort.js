// @ts-check
// The page's two themes and the game's colours in each: the colour classes
// of the text view (fg0..fg7, set from the game's SGR codes by ansi.js) and
// the terminal view's xterm.js theme come from the same table, so both views
// show a colour alike. Every colour the game prints in reaches at least 4.5:1
// contrast on its theme's background (contrast() is the measure). The bytes
// the game prints are the same in both themes; only what a colour looks like
// changes. The reader's settings (the text size and the theme chosen with
// the switch, null: follow the system's) are kept across reloads in the
// page's storage, apart from any run.

/** @typedef {'dark'|'light'} ThemeName */

/**
 * background, foreground: the game's screen; typed: the player's echoed
 * lines in the text view; colours: SGR 30..37 (black, red, green, yellow,
 * blue, magenta, cyan, white); cursor: the terminal's.
 * @typedef {{background: string, foreground: string, typed: string, cursor: string, colours: string[]}} Theme
 */

/** @type {Record<ThemeName, Theme>} */
export const THEMES = {
  dark: {
    background: '#000000',
    foreground: '#d0d0d0',
    typed: '#f0f0f0',
    cursor: '#f0f0f0',
    colours: ['#808080', '#e05050', '#50c050', '#e0c040', '#5c8cff', '#d060d0', '#40c8d0', '#d0d0d0'],
  },
  light: {
    background: '#fbfaf6',
    foreground: '#1e1e1e',
    typed: '#000000',
    cursor: '#1e1e1e',
    colours: ['#5a5a5a', '#b3261e', '#1b6e20', '#7a5a00', '#1d4ed8', '#9b2c9b', '#0b6470', '#3a3a3a'],
  },
};

export const THEME_NAMES = /** @type {ThemeName[]} */ (Object.keys(THEMES));

/** The theme the system asks for when the player has chosen none. */
export function themeOf(/** @type {ThemeName | null} */ chosen, /** @type {boolean} */ systemLight) {
  return chosen ?? (systemLight ? 'light' : 'dark');
}

/** @param {string} hex '#rrggbb' */
function luminance(hex) {
  const lin = (/** @type {number} */ i) => {
    const c = parseInt(hex.slice(i, i + 2), 16) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(1) + 0.7152 * lin(3) + 0.0722 * lin(5);
}

/** The contrast ratio of two '#rrggbb' colours, 1 to 21 (WCAG 2). */
export function contrast(/** @type {string} */ a, /** @type {string} */ b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

const NAMES = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];

/**
 * The xterm.js theme: each colour the same in its bright form, so that bold
 * text drawn bright keeps its contrast.
 * @param {ThemeName} name
 */
export function xtermTheme(name) {
  const t = THEMES[name];
  /** @type {Record<string, string>} */
  const theme = {
    background: t.background,
    foreground: t.foreground,
    cursor: t.cursor,
    cursorAccent: t.background,
    selectionBackground: name === 'light' ? '#b6cdf5' : '#3d4f7a',
  };
  NAMES.forEach((n, i) => {
    // black (which the game never prints) is fg0's grey, readable on either background
    theme[n] = t.colours[i];
    theme[`bright${n[0].toUpperCase()}${n.slice(1)}`] = t.colours[i];
  });
  return theme;
}

/** The CSS custom properties of a theme's game colours, for the text view. */
export function cssVariables(/** @type {ThemeName} */ name) {
  const t = THEMES[name];
  /** @type {Record<string, string>} */
  const vars = { '--kov-bg': t.background, '--kov-fg': t.foreground, '--kov-typed': t.typed };
  t.colours.forEach((c, i) => (vars[`--kov-fg${i}`] = c));
  return vars;
}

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
