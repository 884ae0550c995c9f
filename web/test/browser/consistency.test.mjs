// The page as the player left it, or as their device would have it: the
// browser's bar in the theme's colour, the view screen reader mode left
// coming back when it is turned off, what is typed at a run's end staying on
// the screen, and a shared link ending in the device's own view.
//   node web/test/browser/consistency.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { encodeRun } from '../../site/common/share.js';
import { deflateRaw } from '../../site/platform/deflate.js';
import { browserSuite, ctrl, openPage, waitInput, waitOver } from '../support/browser.mjs';
import { game } from '../support/native.mjs';
import { serveSite, siteDir } from '../support/server.mjs';

const suite = browserSuite('consistency tests', serveSite);

const T = { timeout: 90000 };
const desktop = { width: 1366, height: 768 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true };

/** @typedef {import('puppeteer-core').Page} Page */

const view = (/** @type {Page} */ page) => page.evaluate(() => window.kovPage.view);

describe('theme-color', () => {
  for (const system of ['dark', 'light']) {
    it(`follows the theme in use: the system's ${system} one, then the other one picked`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '', desktop);
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: system }]);
      await page.goto(`${suite.site.origin}/?dice=1&view=text`, { waitUntil: 'load' });
      await waitInput(page);
      const colours = () =>
        page.evaluate(() => ({
          theme: document.documentElement.dataset.theme,
          meta: document.querySelector('meta[name="theme-color"]')?.getAttribute('content'),
          bar: getComputedStyle(/** @type {Element} */ (document.getElementById('bar'))).backgroundColor,
        }));
      const first = await colours();
      assert.equal(first.theme, system);
      assert.equal(first.meta, first.bar);
      await page.click('#comfort summary');
      await page.click('#theme');
      await page.waitForFunction((t) => document.documentElement.dataset.theme !== t, {}, system);
      const second = await colours();
      assert.equal(second.meta, second.bar);
      assert.notEqual(second.meta, first.meta);
      await page.close();
    });
  }
});

describe('screen reader mode turned off', () => {
  it('gives back the terminal view it left', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=terminal', desktop);
    await waitInput(page);
    assert.equal(await view(page), 'terminal');
    await page.click('#reader');
    await page.waitForFunction(() => window.kovPage.view === 'text');
    await page.click('#reader');
    await page.waitForFunction(() => window.kovPage.view === 'terminal' && window.kovPage.size() !== null);
    await page.close();
  });
});

describe("what is typed at a run's end", () => {
  for (const name of ['text', 'terminal']) {
    it(`the ${name} view: stays on the screen, its R and C letters only letters`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, `?dice=1&view=${name}`, desktop);
      await waitInput(page);
      await ctrl(page, 'd'); // the input ends at the name question: the run is over
      await waitOver(page);
      const runs = await page.evaluate(() => window.kovPage.runs);
      await page.keyboard.type('hello there, cruel world');
      if (name === 'text') assert.equal(await page.$eval('#line', (e) => e.value), 'hello there, cruel world');
      await page.keyboard.press('Enter');
      await page.waitForFunction(async () => /hello there, cruel world/.test(await window.kovPage.screenText()));
      assert.deepEqual(await page.evaluate(() => [window.kovPage.state, window.kovPage.runs]), ['over', runs]);
      // R alone, as the first key of a line, still plays again.
      await page.keyboard.press('r');
      await page.waitForFunction((n) => window.kovPage.runs === n + 1, {}, runs);
      await page.close();
    });
  }
});

describe('a shared link', () => {
  /** The link of the death-grull session's run, made as Share makes it. */
  async function link() {
    const g = game('death-grull');
    const typed = g.input.toString('utf8').match(/[^\n]*\n/g) ?? [];
    const build = /BUILD_ID = '([^']+)'/.exec(readFileSync(path.join(siteDir(), 'build-id.js'), 'utf8'))?.[1] ?? '';
    const code = await encodeRun({ build, seed: 1, dice: g.dice, typed }, deflateRaw);
    return `${suite.site.origin}/#${code}`;
  }

  /** @type {[string, {width: number, height: number}, string][]} */
  const devices = [
    ['a desktop', desktop, 'terminal'],
    ['a phone', phone, 'text'],
  ];
  for (const [device, viewport, want] of devices)
    it(`opened on ${device} ends in that device's own view, the ${want} view`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '', viewport);
      await page.goto('about:blank');
      await page.goto(await link(), { waitUntil: 'load' });
      await waitOver(page);
      assert.equal(await page.evaluate(() => window.kovPage.result), 'died');
      await page.waitForFunction((v) => window.kovPage.view === v && window.kovPage.settled, {}, want);
      if (want === 'terminal') await page.waitForFunction(() => window.kovPage.size() !== null);
      await page.close();
    });
});
