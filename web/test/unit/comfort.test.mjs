// comfort.js: the game's colours readable in both themes, both
// views given the same colours, and the reader's settings kept.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  contrast,
  cssVariables,
  defaults,
  loadPrefs,
  PREFS_KEY,
  stepBy,
  storePrefs,
  TEXT_STEPS,
  textScale,
  THEME_NAMES,
  THEMES,
  themeOf,
  xtermTheme,
} from '../../site/common/comfort.js';

describe('contrast', () => {
  it('is the WCAG ratio', () => {
    const cases = [
      ['#000000', '#ffffff', 21],
      ['#ffffff', '#ffffff', 1],
      ['#777777', '#ffffff', 4.48],
      ['#595959', '#ffffff', 7.0],
    ];
    for (const [a, b, want] of /** @type {[string, string, number][]} */ (cases)) {
      assert.ok(Math.abs(contrast(a, b) - want) < 0.01, `${a} on ${b}: ${contrast(a, b)}`);
      assert.equal(contrast(a, b), contrast(b, a));
    }
  });
});

describe('the themes', () => {
  for (const name of THEME_NAMES) {
    it(`${name}: every colour reaches 4.5:1 on the background`, () => {
      const t = THEMES[name];
      for (const c of [t.foreground, t.typed, ...t.colours])
        assert.ok(contrast(c, t.background) >= 4.5, `${c} on ${t.background}: ${contrast(c, t.background).toFixed(2)}`);
    });

    it(`${name}: the terminal and the text view show each colour alike`, () => {
      const x = xtermTheme(name);
      const css = cssVariables(name);
      const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
      names.forEach((n, i) => {
        assert.equal(x[n], css[`--kov-fg${i}`]);
        assert.equal(x[`bright${n[0].toUpperCase()}${n.slice(1)}`], x[n], 'bold text drawn bright keeps the colour');
      });
      assert.equal(x.background, css['--kov-bg']);
      assert.equal(x.foreground, css['--kov-fg']);
    });
  }

  it('follows the system until the player chooses', () => {
    assert.equal(themeOf(null, true), 'light');
    assert.equal(themeOf(null, false), 'dark');
    assert.equal(themeOf('dark', true), 'dark');
    assert.equal(themeOf('light', false), 'light');
  });
});

function storage(/** @type {string | null} */ text, { refuse = false } = {}) {
  const items = new Map(text === null ? [] : [[PREFS_KEY, text]]);
  const no = () => {
    throw new Error('refused');
  };
  return {
    items,
    getItem: refuse ? no : (/** @type {string} */ k) => items.get(k) ?? null,
    setItem: refuse ? no : (/** @type {string} */ k, /** @type {string} */ v) => void items.set(k, v),
  };
}

describe('the reader’s settings', () => {
  it('come back as they were stored', () => {
    const s = storage(null);
    storePrefs(s, { textStep: 2, theme: 'light' });
    assert.deepEqual(loadPrefs(s), { textStep: 2, theme: 'light' });
  });

  it('are the defaults where the stored text is missing, broken or out of range', () => {
    const cases = [
      [null, defaults()],
      ['not json', defaults()],
      ['7', defaults()],
      ['{"textStep":1.5,"theme":"blue"}', defaults()],
      ['{"textStep":99}', { textStep: TEXT_STEPS.max, theme: null }],
      ['{"textStep":-99,"theme":"dark"}', { textStep: TEXT_STEPS.min, theme: 'dark' }],
    ];
    for (const [text, want] of /** @type {[string|null, object][]} */ (cases))
      assert.deepEqual(loadPrefs(storage(text)), want, String(text));
  });

  it('survive a storage that refuses them', () => {
    assert.deepEqual(loadPrefs(storage(null, { refuse: true })), defaults());
    assert.doesNotThrow(() => storePrefs(storage(null, { refuse: true }), { textStep: 1, theme: null }));
  });

  it('size text in steps that stop at either end', () => {
    assert.equal(stepBy(0, 1), 1);
    assert.equal(stepBy(TEXT_STEPS.max, 1), TEXT_STEPS.max);
    assert.equal(stepBy(TEXT_STEPS.min, -1), TEXT_STEPS.min);
    assert.ok(textScale(TEXT_STEPS.min) > 0.5 && textScale(TEXT_STEPS.max) >= 1.5);
  });
});
