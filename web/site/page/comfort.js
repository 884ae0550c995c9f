// @ts-check
// Reading comfort: the text size control and the theme switch, both kept
// across reloads (common/comfort.js); the theme follows the system's
// prefers-color-scheme until the player picks one. The game's colours come
// from common/comfort.js, as CSS variables for the text view and as the
// terminal's theme.

import {
  cssVariables,
  loadPrefs,
  stepBy,
  storePrefs,
  TEXT_STEPS,
  textScale,
  themeOf,
  xtermTheme,
} from '../common/comfort.js';

/** @typedef {import('./state.js').PageState} PageState */

/**
 * On a phone held upright the bar has room for one row of buttons: there,
 * in the text view, Undo, the Text menu and How to play sit beside the field instead.
 */
function placeTools() {
  const narrow = window.matchMedia('(pointer: coarse) and (max-width: 600px)');
  const entry = /** @type {HTMLElement} */ (document.getElementById('entry'));
  const buttons = /** @type {HTMLElement} */ (document.getElementById('buttons'));
  const tools = ['undo', 'comfort', 'howto-button'].map(
    (id) => /** @type {HTMLElement} */ (document.getElementById(id)),
  );
  const place = () => {
    const beside = narrow.matches && document.body.dataset.view === 'text';
    const to = beside ? entry : buttons;
    const before = beside ? null : document.getElementById('more');
    for (const t of tools) if (t.parentElement !== to) to.insertBefore(t, before);
    document.body.classList.toggle('tools-beside', beside);
    document.body.classList.add('tools-placed');
  };
  narrow.addEventListener('change', place);
  new MutationObserver(place).observe(document.body, { attributes: true, attributeFilter: ['data-view'] });
  place();
}

/** @param {PageState} p */
export function listenToComfort(p) {
  placeTools();
  const prefs = loadPrefs(p.store);
  const system = window.matchMedia('(prefers-color-scheme: light)');
  const root = document.documentElement;
  const btn = (/** @type {string} */ id) => /** @type {HTMLButtonElement} */ (document.getElementById(id));
  const smaller = btn('text-smaller');
  const larger = btn('text-larger');
  const themeBtn = btn('theme');

  function apply() {
    const theme = themeOf(prefs.theme, system.matches);
    root.dataset.theme = theme;
    for (const [k, v] of Object.entries(cssVariables(theme))) root.style.setProperty(k, v);
    const scale = textScale(prefs.textStep);
    root.style.setProperty('--kov-text-scale', String(scale));
    for (const v of p.views) v.restyle({ textScale: scale, theme: xtermTheme(theme) });
    smaller.disabled = prefs.textStep <= TEXT_STEPS.min;
    larger.disabled = prefs.textStep >= TEXT_STEPS.max;
    themeBtn.textContent = theme === 'light' ? 'Dark theme' : 'Light theme';
    themeBtn.title = `Show the game ${theme === 'light' ? 'light on dark' : 'dark on light'}`;
  }

  /** @param {number} by */
  function size(by) {
    prefs.textStep = stepBy(prefs.textStep, by);
    storePrefs(p.store, prefs);
    apply();
    p.setStatus(`Text size: ${Math.round(textScale(prefs.textStep) * 100)}%.`);
    p.focusView();
  }
  smaller.addEventListener('click', () => size(-1));
  larger.addEventListener('click', () => size(1));
  themeBtn.addEventListener('click', () => {
    prefs.theme = themeOf(prefs.theme, system.matches) === 'light' ? 'dark' : 'light';
    storePrefs(p.store, prefs);
    apply();
    p.setStatus(`The ${prefs.theme} theme.`);
    p.focusView();
  });
  system.addEventListener('change', apply);
  apply();
}
