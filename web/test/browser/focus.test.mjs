// Where the focus goes and what a screen reader is given to read: Your runs
// opens on the line naming the run and Escape gives the game its keys back
// quietly; the Text and Saves menus are named by their words and close at
// Escape, outside or once used; Share copies the link without reading it out;
// the key buttons are named by what they do; How to play opens from a button
// a phone shows.
//   node web/test/browser/focus.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { browserSuite, openPage, playPages, waitInput, waitOver } from '../support/browser.mjs';
import { game } from '../support/native.mjs';
import { serveSite } from '../support/server.mjs';

const suite = browserSuite('focus tests', serveSite);

const T = { timeout: 90000 };
const desktop = { width: 1366, height: 768 };
const phone = { width: 360, height: 740, isMobile: true, hasTouch: true };

/** @typedef {import('puppeteer-core').Page} Page */

/** The focused element: its id, or its class where it has none. @param {Page} page */
const focused = (page) =>
  page.evaluate(() => {
    const a = document.activeElement;
    return a ? a.id || a.className : null;
  });

/** What the page has in its live regions now. @param {Page} page */
const spoken = (page) =>
  page.evaluate(() => [...document.querySelectorAll('[aria-live]')].map((e) => e.textContent).join('\n'));

describe('Your runs', () => {
  for (const view of ['text', 'terminal']) {
    it(`the ${view} view: opens on the run's line; Escape closes it quietly and Enter is the game's`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, `?dice=1&view=${view}`, desktop);
      await waitInput(page);
      await playPages(page, 1);
      const input = view === 'text' ? 'line' : 'xterm-helper-textarea';
      assert.equal(await focused(page), input);

      await page.click('#more summary');
      await page.click('#runs-button');
      await page.waitForFunction(() => document.activeElement?.closest('#runs') !== null);
      const first = await page.evaluate(() => {
        const a = /** @type {HTMLElement} */ (document.activeElement);
        return { tag: a.tagName, text: a.textContent, item: a.parentElement?.dataset.run !== undefined };
      });
      assert.notEqual(first.tag, 'BUTTON');
      assert.ok(first.item, 'a line of the list');
      assert.match(first.text ?? '', /^Ann, .*answers? in.*\(playing here\)$/);

      const said = await spoken(page);
      await page.evaluate(() => {
        /** @type {any} */ (window).focusedSince = [];
        document.addEventListener('focusin', (e) => {
          const t = /** @type {HTMLElement} */ (e.target);
          /** @type {any} */ (window).focusedSince.push(t.id || t.className);
        });
      });
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !(/** @type {HTMLDialogElement} */ (document.getElementById('runs')).open));
      assert.deepEqual(await page.evaluate(() => /** @type {any} */ (window).focusedSince), [input]);
      assert.equal(await spoken(page), said, 'nothing said on closing');

      const before = await page.evaluate(() => window.kovPage.runOutput().length);
      await page.keyboard.press('Enter');
      await page.waitForFunction((n) => window.kovPage.runOutput().length > n, {}, before);
      await page.close();
    });
  }
});

describe('the Text and Saves menus', () => {
  it('are named by their words, the drawn ▾ not read out', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1', desktop);
    await waitInput(page);
    const names = [];
    for (const s of await page.$$('#comfort summary, #more summary'))
      names.push((await page.accessibility.snapshot({ root: s }))?.name);
    assert.deepEqual(names, ['Text', 'Saves']);
    await page.close();
  });

  /** Open, and whether it is. @param {Page} page @param {string} id */
  const isOpen = (page, id) => page.$eval(`#${id}`, (e) => /** @type {HTMLDetailsElement} */ (e).open);
  /** A point of the log, outside every menu. @param {Page} page */
  const inLog = async (page) => {
    const box = /** @type {import('puppeteer-core').BoundingBox} */ (await (await page.$('#log'))?.boundingBox());
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  const ways = [
    {
      way: 'Escape, the keys back to the game',
      viewport: desktop,
      close: (/** @type {Page} */ page) => page.keyboard.press('Escape'),
    },
    {
      way: 'a click outside',
      viewport: desktop,
      close: async (/** @type {Page} */ page) => {
        const { x, y } = await inLog(page);
        await page.mouse.click(x, y);
      },
    },
    {
      way: 'a tap outside, on a phone',
      viewport: phone,
      close: async (/** @type {Page} */ page) => {
        const { x, y } = await inLog(page);
        await page.touchscreen.tap(x, y);
      },
    },
  ];
  for (const { way, viewport, close } of ways) {
    it(`close at ${way}`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=text', viewport);
      await waitInput(page);
      for (const id of ['comfort', 'more']) {
        await (viewport.hasTouch ? page.tap(`#${id} summary`) : page.click(`#${id} summary`));
        assert.ok(await isOpen(page, id), `${id} opened`);
        await close(page);
        assert.ok(!(await isOpen(page, id)), `${id} closed`);
        await page.keyboard.sendCharacter('A');
        assert.equal(await page.$eval('#line', (e) => /** @type {HTMLInputElement} */ (e).value), 'A', id);
        await page.$eval('#line', (e) => {
          /** @type {HTMLInputElement} */ (e).value = '';
        });
      }
      await page.close();
    });
  }

  it('the Text menu closes once Larger text is chosen, the game keeping its keys', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1', phone);
    await waitInput(page);
    await page.tap('#comfort summary');
    await page.tap('#text-larger');
    assert.ok(!(await isOpen(page, 'comfort')));
    assert.equal(await focused(page), 'line');
    await page.close();
  });
});

describe('Share', () => {
  it('copies the link and shows it, the focus never in the box that holds it, then back in the game', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '', desktop);
    await page
      .browserContext()
      .overridePermissions(suite.site.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const g = game('death-grull');
    await page.goto(`${suite.site.origin}/?dice=${g.dice.join(',')}&view=text`, { waitUntil: 'load' });
    await waitInput(page);
    for (const line of g.input.toString('utf8').split('\n').slice(0, -1)) {
      if (line !== '') await page.keyboard.type(line);
      await page.keyboard.press('Enter');
      await waitInput(page, 30000);
    }
    await waitOver(page);
    await page.bringToFront();
    await page.click('#share');
    // At once, while the link is still being made (its modules fetched first).
    assert.equal(await focused(page), 'line');
    await page.waitForFunction(() => window.kovPage.shareLink !== null);
    await page.waitForFunction(() => /copied/.test(document.getElementById('status')?.textContent ?? ''));
    const link = await page.evaluate(() => window.kovPage.shareLink);
    assert.match(link, /#replay=/);
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    assert.equal(await page.$eval('#share-link', (e) => /** @type {HTMLInputElement} */ (e).value), link);
    assert.equal(await page.$eval('#share-link', (e) => /** @type {HTMLInputElement} */ (e).hidden), false);
    assert.notEqual(await focused(page), 'share-link');
    assert.equal(await page.evaluate(() => String(window.getSelection())), '');
    assert.ok(!(await spoken(page)).includes('#replay='), 'the link is not in a live region');
    // Shared, and its picture saved, the keys are the game's again: R, as the end asks, plays anew.
    assert.equal(await focused(page), 'line');
    await page.click('#picture');
    await page.waitForFunction(() => /picture .* saved/.test(document.getElementById('status')?.textContent ?? ''));
    await page.waitForFunction(() => document.activeElement?.id === 'line');
    const runs = await page.evaluate(() => window.kovPage.runs);
    await page.keyboard.press('r');
    await page.waitForFunction((n) => window.kovPage.runs > n && window.kovPage.state === 'playing', {}, runs);
    await page.close();
  });
});

describe('the key buttons', () => {
  it('are named by what they do, the key beside as a hint', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1', phone);
    await waitInput(page);
    /** Each button's accessible name and the key it shows as its hint. */
    const buttons = async () => {
      const found = [];
      for (const b of await page.$$('#keys .key')) {
        const node = await page.accessibility.snapshot({ root: b });
        found.push([node?.name, await b.evaluate((e) => e.querySelector('.key-hint')?.textContent)]);
      }
      return found;
    };
    await page.focus('#line');
    await page.keyboard.sendCharacter('Ann');
    await page.keyboard.press('Enter');
    await waitInput(page);
    assert.deepEqual(await buttons(), [['Continue', 'Enter']]);
    // On to the stranger's newsletter, the first question of keys.
    for (let i = 0; i < 6 && (await page.evaluate(() => window.kovPage.keys()[0])) === 'Enter'; i++) {
      await page.tap('#keys .key');
      await waitInput(page);
    }
    assert.deepEqual(await buttons(), [
      ['Yes', 'y'],
      ['No', 'n'],
    ]);
    await page.close();
  });
});

describe('How to play', () => {
  for (const width of [320, 360, 390]) {
    it(`${width} px phone: a button in sight opens it, Close gives the game its keys back`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1', { ...phone, width });
      await waitInput(page);
      /** Whether the element is wholly inside the window and not covered. @param {string} sel */
      const inSight = (sel) =>
        page.$eval(sel, (e) => {
          const r = e.getBoundingClientRect();
          const inside = r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
          return inside && e.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
        });
      assert.ok(await inSight('#howto-button'), 'the button is on the screen');
      await page.tap('#howto-button');
      await page.waitForFunction(() => document.activeElement?.id === 'howto');
      assert.ok(await inSight('#howto-title'), 'the heading is on the screen');
      await page.tap('#howto-dialog > button');
      await page.waitForFunction(
        () => !(/** @type {HTMLDialogElement} */ (document.getElementById('howto-dialog')).open),
      );
      assert.equal(await focused(page), 'line');
      // Back in its place, the box is still a stop of Tab, to be scrolled by keys.
      const stops = [];
      for (let i = 0; i < 8 && stops.at(-1) !== 'howto'; i++) {
        await page.keyboard.press('Tab');
        stops.push(await focused(page));
      }
      assert.equal(stops.at(-1), 'howto', stops.join(' > '));
      // The page, the game's screen otherwise, scrolls to it there.
      assert.ok(
        await page.$eval('#howto', (e) => e.getBoundingClientRect().top < innerHeight),
        'the box is on the screen',
      );
      // Back to the field: the game is the screen again, its bar at the top.
      await page.focus('#line');
      await page.waitForFunction(() => document.getElementById('bar')?.getBoundingClientRect().top === 0);
      await page.close();
    });
  }
});
