// Undo, the command history, a shared run and its picture, and reading
// comfort, in a real headless Chromium on the site served over HTTP: undo
// gives the native game's bytes for the shortened input and the screen of a
// fresh run of it, and a reload comes back to it; Up and Down recall lines in
// both views; a shared link opened in another browser context replays the run
// to the native game's bytes and leaves that visitor's own save alone; the
// picture is a PNG of 1200x630; the text size survives a reload; every game
// colour reaches 4.5:1 on the light theme's background in both views.
//   node web/test/browser/play.test.mjs
// Needs what browser.test.mjs needs.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { browserSuite, openPage, waitInput } from '../support/browser.mjs';
import { game, runNative, tmp } from '../support/native.mjs';
import { serveSite } from '../support/server.mjs';

const suite = browserSuite('play tests', serveSite);
const T = { timeout: 120000 };

/** @typedef {import('puppeteer-core').Page} Page */

/** @param {string} query @param {{width: number, height: number}} [viewport] */
async function open(query, viewport) {
  const p = await openPage(suite.browser, suite.site.origin, query, viewport);
  await ready(p.page);
  return p;
}

/** Until the game asks, in a view that is on the screen. @param {Page} page */
async function ready(page) {
  await waitInput(page, 30000);
  await page.waitForFunction(() => window.kovPage.view === 'text' || window.kovPage.size() !== null, {
    timeout: 20000,
  });
}

const output = (/** @type {Page} */ page) => page.evaluate(() => window.kovPage.runOutput());
const screen = (/** @type {Page} */ page) => page.evaluate(() => window.kovPage.screenText());
const status = (/** @type {Page} */ page) => page.evaluate(() => document.getElementById('status')?.textContent);
/** The runs the page's storage holds: each one's seed, entries and end. @param {Page} page */
const stored = (page) =>
  page.evaluate(() =>
    JSON.stringify(
      Object.keys(localStorage)
        .sort()
        .map((k) => {
          const v = JSON.parse(localStorage.getItem(k) ?? 'null');
          return [k, v?.save?.seed, v?.save?.typed, v?.end];
        }),
    ),
  );

/** Types lines, each with Enter, waiting for the game after each. @param {Page} page @param {string[]} lines */
async function typeLines(page, lines) {
  for (const line of lines) {
    if (line !== '') await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await waitInput(page, 30000);
  }
}

/** A button of the Text menu, the menu opened first. @param {Page} page @param {string} id */
async function textMenu(page, id) {
  if (!(await page.$eval('#comfort', (d) => /** @type {HTMLDetailsElement} */ (d).open)))
    await page.click('#comfort summary');
  await page.click(id);
}

/** The undo key. @param {Page} page */
async function undoKey(page) {
  const runs = await page.evaluate(() => window.kovPage.runs);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Alt');
  // Each step back is a new run, replayed up to where it asks.
  await page.waitForFunction(
    (n) => window.kovPage.runs > n && (window.kovPage.waiting || window.kovPage.state === 'over'),
    { timeout: 30000 },
    runs,
  );
}

/**
 * The native game's bytes where it asks after these lines: what it prints
 * for them and then the end of input, less what the end of input printed
 * (the colour reset and line break the game writes as it leaves).
 * @param {string[]} lines
 * @param {number[]} dice
 */
function nativeAt(lines, dice) {
  const out = runNative(Buffer.from(lines.map((l) => `${l}\n`).join('')), dice).toString('latin1');
  assert.ok(out.endsWith('\x1b[0m\n'), JSON.stringify(out.slice(-40)));
  return out.slice(0, -'\x1b[0m\n'.length);
}

const win = game('win');
const winLines = win.input.toString('utf8').split('\n').slice(0, -1);
const dice = `?dice=${win.dice.join(',')}`;

describe('undo', () => {
  for (const view of ['text', 'terminal']) {
    it(`steps back byte for byte, again and again, and a reload keeps it (${view} view)`, T, async () => {
      const { page } = await open(`${dice}&view=${view}`);
      const typed = winLines.slice(0, 12);
      await typeLines(page, typed);
      await undoKey(page);
      assert.equal(await output(page), nativeAt(typed.slice(0, 11), win.dice), 'one step back');
      await undoKey(page);
      await undoKey(page);
      const back = await output(page);
      assert.equal(back, nativeAt(typed.slice(0, 9), win.dice), 'three steps back');
      // The screen is the one a fresh run of the shortened input shows.
      const fresh = await open(`${dice}&view=${view}`);
      await typeLines(fresh.page, typed.slice(0, 9));
      assert.equal(await screen(page), await screen(fresh.page));
      await fresh.page.close();
      await page.reload({ waitUntil: 'load' });
      await ready(page);
      assert.equal(await output(page), back, 'the reload comes back to the undone state');
      // The button does what the key does.
      await page.click('#undo');
      await page.waitForFunction(() => window.kovPage.waiting, { timeout: 30000 });
      assert.equal(await output(page), nativeAt(typed.slice(0, 8), win.dice));
      await page.close();
    });
  }

  it('after a death goes back to the question before the fatal entry', T, async () => {
    const g = game('death-grull');
    const lines = g.input.toString('utf8').split('\n').slice(0, -1);
    const { page } = await open(`?dice=${g.dice.join(',')}&view=text`);
    await typeLines(page, lines);
    assert.equal(await page.evaluate(() => window.kovPage.result), 'died');
    await undoKey(page);
    assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
    // The last line answered the tombstone; the one before it killed.
    const back = nativeAt(lines.slice(0, -2), g.dice);
    assert.equal(await output(page), back);
    // The save is written once the screen's digest is worked out.
    await page.waitForFunction(() => Object.values(localStorage).some((v) => v.includes('"end":null')));
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    assert.equal(await output(page), back, 'the save follows the undo');
    await page.close();
  });
});

describe('command history', () => {
  it('Up and Down recall the lines typed, the line being typed kept (text view)', T, async () => {
    const { page } = await open(`${dice}&view=text`);
    await typeLines(page, winLines.slice(0, 3));
    const field = () => page.$eval('#line', (e) => /** @type {HTMLInputElement} */ (e).value);
    await page.keyboard.type('dr');
    const seen = [];
    for (const key of ['ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowDown', 'ArrowDown']) {
      await page.keyboard.press(/** @type {import('puppeteer-core').KeyInput} */ (key));
      seen.push(await field());
    }
    // The lines typed that are not empty: the name, then Enter at pauses.
    const named = winLines.slice(0, 3).filter((l) => l !== '');
    assert.equal(seen[0], named[named.length - 1]);
    assert.equal(seen[seen.length - 1], 'dr');
    await page.close();
  });

  it('Up and Down recall the lines typed, the line being typed kept (terminal view)', T, async () => {
    const { page } = await open(`${dice}&view=terminal`);
    await typeLines(page, ['Zed']);
    const lastLine = async () => (await screen(page)).trimEnd().split('\n').pop() ?? '';
    await page.keyboard.type('dr');
    await page.keyboard.press('ArrowUp');
    assert.match(await lastLine(), /Zed$/);
    assert.doesNotMatch(await lastLine(), /dr/);
    await page.keyboard.press('ArrowDown');
    assert.match(await lastLine(), /dr$/);
    // A recalled line is typed as any other.
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    await waitInput(page);
    assert.equal(await output(page), nativeAt(['Zed', 'Zed'], win.dice));
    await page.close();
  });
});

describe('a shared run', () => {
  it('replays to the native game’s bytes in another context, the visitor’s own run kept', T, async () => {
    const { page } = await open(`${dice}&view=text`);
    await typeLines(page, winLines);
    assert.equal(await page.evaluate(() => window.kovPage.result), 'won');
    assert.equal(await output(page), runNative(win.input, win.dice).toString('latin1'));
    await page.click('#share');
    await page.waitForFunction(() => window.kovPage.shareLink !== null);
    const link = await page.evaluate(() => window.kovPage.shareLink);
    assert.ok(link.length <= 2000, `the winning game's link is ${link.length} characters`);
    console.log(`the winning game's link: ${link.length} characters`);
    assert.equal(await page.$eval('#share-link', (e) => /** @type {HTMLInputElement} */ (e).value), link);

    const png = Buffer.from(await page.evaluate(() => window.kovPage.picture()), 'base64');
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1200, 630], 'width and height');
    writeFileSync(path.join(tmp, 'win.png'), png);
    await page.close();

    // A visitor in the middle of a run of their own (no dice hook: real dice).
    const visitor = await open('?view=text');
    await typeLines(visitor.page, ['Vi', '']);
    // Saves trail the waits they are for: the one of both entries, once written.
    await visitor.page.waitForFunction(() =>
      Object.keys(localStorage).some((k) => JSON.parse(localStorage.getItem(k) ?? 'null')?.save?.typed?.length === 2),
    );
    const own = await stored(visitor.page);
    const ownOutput = await output(visitor.page);
    assert.match(own, /Vi/, 'the visitor’s run is saved');
    await visitor.page.goto('about:blank');
    await visitor.page.goto(link, { waitUntil: 'load' });
    await visitor.page.waitForFunction(() => window.kovPage.state === 'over', { timeout: 60000 });
    assert.equal(await output(visitor.page), runNative(win.input, win.dice).toString('latin1'));
    assert.match(await status(visitor.page), /Someone else's run, replayed by the game: they won with 76 Likes/);
    assert.equal(await visitor.page.evaluate(() => document.body.dataset.foreign), 'true');
    assert.equal(await stored(visitor.page), own, 'the visitor’s save is untouched');
    // Play again brings the visitor's own run back.
    await visitor.page.click('#again');
    await visitor.page.waitForFunction(() => document.body.dataset.foreign === 'false');
    await ready(visitor.page);
    const back = await output(visitor.page);
    assert.equal(back.length, ownOutput.length, await status(visitor.page));
    assert.equal(back, ownOutput);
    assert.equal(await visitor.page.evaluate(() => location.hash), '');
    await visitor.page.close();
  });

  it('on a phone goes through the Web Share API, at a death too', T, async () => {
    const g = game('death-grull');
    const lines = g.input.toString('utf8').split('\n').slice(0, -1);
    const phone = { width: 390, height: 844, isMobile: true, hasTouch: true };
    const { page } = await openPage(suite.browser, suite.site.origin, '', phone);
    // The system's share sheet, as a stand-in that keeps what it was given.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'share', {
        value: async (/** @type {ShareData} */ data) => {
          /** @type {any} */ const w = window;
          w.shared = data;
        },
      });
    });
    await page.goto(`${suite.site.origin}/?dice=${g.dice.join(',')}`, { waitUntil: 'load' });
    await ready(page);
    assert.equal(await page.evaluate(() => window.kovPage.view), 'text');
    await typeLines(page, lines);
    assert.equal(await page.evaluate(() => window.kovPage.result), 'died');
    await page.tap('#share');
    await page.waitForFunction(() => /** @type {any} */ (window).shared !== undefined);
    const shared = await page.evaluate(() => /** @type {any} */ (window).shared);
    assert.equal(shared.url, await page.evaluate(() => window.kovPage.shareLink));
    assert.match(shared.text, /died/);
    assert.equal(await page.$eval('#share-link', (e) => /** @type {HTMLInputElement} */ (e).hidden), true);
    // The link replays the death.
    const other = await openPage(suite.browser, suite.site.origin, '');
    await other.page.goto(shared.url, { waitUntil: 'load' });
    await other.page.waitForFunction(() => window.kovPage.state === 'over', { timeout: 60000 });
    assert.equal(await other.page.evaluate(() => window.kovPage.result), 'died');
    assert.equal(await output(other.page), await output(page));
    await other.page.close();
    await page.close();
  });

  const bad = [
    ['damaged', '#replay=AAAA', /damaged/],
    ['too long', `#replay=${'A'.repeat(20000)}`, /too long/],
  ];
  for (const [what, hash, why] of /** @type {[string, string, RegExp][]} */ (bad)) {
    it(`refuses a ${what} link with one line, the visitor’s run going on`, T, async () => {
      const { page } = await open('?view=text');
      await typeLines(page, ['Vi']);
      const own = await stored(page);
      await page.goto('about:blank');
      await page.goto(`${suite.site.origin}/?view=text${hash}`, { waitUntil: 'load' });
      await ready(page);
      assert.match(await status(page), why);
      assert.match(await status(page), /Your own run goes on\.$/);
      assert.equal(await stored(page), own);
      await page.close();
    });
  }
});

describe('reading comfort', () => {
  it('the text size survives a reload, in both views', T, async () => {
    const { page } = await open('?dice=1&view=text');
    const logSize = () => page.$eval('#log', (e) => parseFloat(getComputedStyle(e).fontSize));
    const before = await logSize();
    await textMenu(page, '#text-larger');
    await textMenu(page, '#text-larger');
    assert.equal(await logSize(), before * 1.25);
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    assert.equal(await logSize(), before * 1.25, 'after the reload');
    await page.goto(`${suite.site.origin}/?dice=1&view=terminal`, { waitUntil: 'load' });
    await ready(page);
    const rows = async () => (await page.evaluate(() => window.kovPage.size()))?.[1] ?? 0;
    const larger = await rows();
    for (let i = 0; i < 4; i++) await textMenu(page, '#text-smaller');
    await page.waitForFunction((r) => (window.kovPage.size()?.[1] ?? 0) > r, {}, larger);
    const smaller = await rows();
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    assert.equal(await rows(), smaller, 'smaller text, more rows, after the reload too');
    await page.close();
  });

  for (const view of ['text', 'terminal']) {
    it(`the light theme follows the system, every game colour at 4.5:1 (${view} view)`, T, async () => {
      const { page } = await open(`?dice=1&view=${view}`);
      const theme = () => page.evaluate(() => document.documentElement.dataset.theme);
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      await page.reload({ waitUntil: 'load' });
      await ready(page);
      assert.equal(await theme(), 'dark');
      // The system turns light: the page follows at once.
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
      await page.waitForFunction(() => document.documentElement.dataset.theme === 'light', { timeout: 5000 });
      const ratios = await page.evaluate(colourRatios, view);
      for (const [cls, ratio] of Object.entries(ratios)) assert.ok(ratio >= 4.5, `${cls}: ${ratio.toFixed(2)}`);
      assert.equal(Object.keys(ratios).length, 7, 'the foreground and six colours');
      await page.screenshot({ path: path.join(tmp, `light-${view}.png`) });
      // The switch wins over the system, across a reload.
      await textMenu(page, '#theme');
      assert.equal(await theme(), 'dark');
      await page.reload({ waitUntil: 'load' });
      await ready(page);
      assert.equal(await theme(), 'dark', 'after the reload, the system still light');
      await page.close();
    });
  }
});

/**
 * In the page: each colour the game prints (SGR 31..36 and the default) as
 * the view shows it, and its contrast ratio on the view's background, from
 * computed styles.
 * @param {string} view
 */
function colourRatios(view) {
  const rgb = (/** @type {string} */ c) => (c.match(/[\d.]+/g) ?? []).slice(0, 3).map(Number);
  const lum = (/** @type {number[]} */ c) =>
    c
      .map((v) => v / 255)
      .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
  const ratio = (/** @type {string} */ a, /** @type {string} */ b) => {
    const [x, y] = [lum(rgb(a)), lum(rgb(b))].sort((m, n) => n - m);
    return (x + 0.05) / (y + 0.05);
  };
  const host = /** @type {HTMLElement} */ (
    view === 'text' ? document.getElementById('log') : document.querySelector('#terminal .xterm-rows')
  );
  // What shows behind the text: the first box around it with a background.
  let under = /** @type {Element | null} */ (host);
  const clear = (/** @type {Element} */ e) => /^rgba\(.*, 0\)$|^transparent$/.test(getComputedStyle(e).backgroundColor);
  while (under && clear(under)) under = under.parentElement;
  const bg = under ? getComputedStyle(under).backgroundColor : 'rgb(255, 255, 255)';
  /** @type {Record<string, number>} */
  const out = {};
  const classes = ['', '1', '2', '3', '4', '5', '6'];
  for (const n of classes) {
    const span = document.createElement('span');
    span.className = n === '' ? '' : view === 'text' ? `fg${n}` : `xterm-fg-${n}`;
    span.textContent = 'x';
    host.appendChild(span);
    out[n === '' ? 'default' : `colour ${n}`] = ratio(getComputedStyle(span).color, bg);
    span.remove();
  }
  return out;
}
