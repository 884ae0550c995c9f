// Phones and tablets: the question stays in sight when the on-screen keyboard
// takes half the window and after a rotation, in both views; the bar is small
// and its buttons big enough for a finger; the Saves menu closes after its
// action; the switch to a terminal too small to read says so first.
//   node web/test/browser/touch.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { browserSuite, frames, openPage, playPages, resizeTo, waitInput, waitOver } from '../support/browser.mjs';
import { game } from '../support/native.mjs';
import { serveSite } from '../support/server.mjs';
import { quietFor, waitFor } from '../support/wait.mjs';

const suite = browserSuite('touch tests', serveSite);

const T = { timeout: 60000 };
const touch = { isMobile: true, hasTouch: true };
const devices = [
  { name: 'phone 390x844', viewport: { width: 390, height: 844, ...touch }, phone: true },
  { name: 'phone 360x640', viewport: { width: 360, height: 640, ...touch }, phone: true },
  { name: 'phone sideways 844x390', viewport: { width: 844, height: 390, ...touch } },
  { name: 'tablet 820x1180', viewport: { width: 820, height: 1180, ...touch } },
];

/**
 * Whether the question (the last printed row, or the terminal's cursor row)
 * and where it is answered (the field, or the terminal) are inside the
 * visible part of the window.
 */
const questionInSight = () => {
  const vv = window.visualViewport;
  const top = vv ? vv.offsetTop : 0;
  const bottom = top + (vv ? vv.height : window.innerHeight);
  const inside = (/** @type {DOMRect} */ r) => r.height > 0 && r.top >= top - 1 && r.bottom <= bottom + 1;
  if (window.kovPage.view === 'terminal') {
    // The row of the terminal's cursor, where the question ends.
    const cursor = document.querySelector('#terminal .xterm-rows .xterm-cursor');
    return cursor !== null && inside(cursor.getBoundingClientRect());
  }
  const log = /** @type {HTMLElement} */ (document.getElementById('log'));
  const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
  /** @type {Text | null} */
  let last = null;
  for (let n = walker.nextNode(); n; n = walker.nextNode())
    if ((n.textContent ?? '').trim() !== '') last = /** @type {Text} */ (n);
  if (!last) return false;
  const range = document.createRange();
  const end = (last.textContent ?? '').trimEnd().length;
  range.setStart(last, Math.max(0, end - 1));
  range.setEnd(last, end);
  const field = /** @type {HTMLElement} */ (document.getElementById('line')).getBoundingClientRect();
  return inside(range.getBoundingClientRect()) && inside(field);
};

/** Whether the question comes into sight (or stays there) within 3 s. */
const inSight = (page) =>
  page.waitForFunction(questionInSight, { timeout: 3000 }).then(
    () => true,
    () => false,
  );

describe('the question in sight when the keyboard opens', () => {
  for (const d of devices) {
    for (const view of ['text', 'terminal']) {
      it(`${d.name}, the ${view} view: the keyboard, then a rotation`, T, async () => {
        const { page } = await openPage(suite.browser, suite.site.origin, `?dice=1&view=${view}`, d.viewport);
        await waitInput(page);
        await page.waitForFunction(() => window.kovPage.view === 'text' || window.kovPage.size() !== null);
        await playPages(page, 4); // a log longer than the window
        if (view === 'text') await page.focus('#line');
        await frames(page);
        assert.ok(await inSight(page), 'before the keyboard');
        // The keyboard takes the lower part of the window.
        const keyboard = { ...d.viewport, height: Math.round(d.viewport.height * 0.55) };
        await resizeTo(page, keyboard);
        assert.ok(await inSight(page), 'with the keyboard open');
        // Turned the other way, the keyboard still open.
        await resizeTo(page, { ...d.viewport, width: keyboard.height, height: d.viewport.width });
        assert.ok(await inSight(page), 'after a rotation');
        await page.close();
      });
    }
  }
});

describe('the bar on a touch screen', () => {
  for (const d of devices) {
    it(`${d.name}: buttons at least 44 px tall, the bar small`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1', d.viewport);
      await waitInput(page);
      const bar = await page.evaluate(() => ({
        height: document.getElementById('bar').getBoundingClientRect().height,
        buttons: [...document.querySelectorAll('#bar button, #bar summary')]
          .filter((b) => b.getBoundingClientRect().width > 0)
          .map((b) => ({ name: b.textContent, height: b.getBoundingClientRect().height })),
      }));
      assert.ok(bar.buttons.length >= 4);
      for (const b of bar.buttons) assert.ok(b.height >= 44, `${b.name}: ${b.height} px`);
      const phoneHeight = Math.min(d.viewport.width, d.viewport.height) < 500;
      if (phoneHeight) assert.ok(bar.height <= 0.125 * d.viewport.height, `the bar is ${bar.height} px`);
      await page.close();
    });
  }

  it('the page has a description', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1', devices[0].viewport);
    const text = await page.$eval('meta[name="description"]', (m) => m.getAttribute('content') ?? '');
    assert.match(text, /KOV: Quest for Likes.*text adventure/);
    await page.close();
  });

  /** @type {[string, {width: number, height: number}][]} */
  const menuCases = [
    ['a phone', devices[0].viewport],
    ['a desktop', { width: 1366, height: 768 }],
  ];
  for (const [name, viewport] of menuCases) {
    it(`${name}: the Saves menu closes after its action`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=text', viewport);
      await waitInput(page);
      for (const action of ['#save', '#download-save']) {
        await page.click('#more summary');
        assert.equal(await page.$eval('#more', (e) => e.open), true);
        await page.click(action);
        assert.equal(await page.$eval('#more', (e) => e.open), false, `after ${action}`);
      }
      await page.close();
    });
  }
});

describe('pictures and the terminal on a phone', () => {
  for (const d of devices.filter((x) => x.phone)) {
    it(`${d.name}: the title box is centred in the log`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1', d.viewport);
      await waitInput(page);
      await page.keyboard.type('Ann'); // the first banner follows the name
      await page.keyboard.press('Enter');
      await waitInput(page);
      const off = await page.evaluate(() => {
        const pre = /** @type {HTMLElement} */ (
          [...document.querySelectorAll('#log pre.picture')].find((e) => e.textContent?.includes('QUEST FOR LIKES'))
        );
        const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
        let left = Infinity;
        let right = -Infinity;
        for (let n = walker.nextNode(); n; n = walker.nextNode()) {
          const text = n.textContent ?? '';
          for (const m of text.matchAll(/\S+(?: +\S+)*/g)) {
            const r = document.createRange();
            r.setStart(n, /** @type {number} */ (m.index));
            r.setEnd(n, /** @type {number} */ (m.index) + m[0].length);
            const b = r.getBoundingClientRect();
            left = Math.min(left, b.left);
            right = Math.max(right, b.right);
          }
        }
        const log = /** @type {HTMLElement} */ (document.getElementById('log'));
        const lr = log.getBoundingClientRect();
        const style = getComputedStyle(log);
        const inner = (lr.left + parseFloat(style.paddingLeft) + lr.right - parseFloat(style.paddingRight)) / 2;
        return { off: (left + right) / 2 - inner, width: lr.width };
      });
      assert.ok(Math.abs(off.off) <= off.width * 0.03, `the title box is ${off.off} px off the centre`);
      await page.close();
    });
  }

  for (const d of devices) {
    it(`${d.name}: the switch to the terminal says first when its text would be under 10 px`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1', d.viewport);
      await waitInput(page);
      /** @type {string[]} */
      const asked = [];
      let accept = false;
      page.on('dialog', (dlg) => {
        asked.push(dlg.message());
        void (accept ? dlg.accept() : dlg.dismiss());
      });
      await page.click('#view');
      // Asked first, or switched.
      await waitFor(async () => asked.length > 0 || (await page.evaluate(() => window.kovPage.view === 'terminal')), {
        what: 'the question or the terminal view',
      });
      if (!d.phone || d.viewport.width > d.viewport.height) {
        assert.deepEqual(asked, []);
        await page.waitForFunction(() => window.kovPage.view === 'terminal');
        await page.close();
        return;
      }
      assert.equal(asked.length, 1);
      assert.match(asked[0], /terminal view draws .* \d+(\.5)? px tall/);
      await quietFor(150, () => page.evaluate(() => window.kovPage.view !== 'text'));
      assert.equal(await page.evaluate(() => window.kovPage.view), 'text', 'declined: the text view stays');
      accept = true;
      await page.click('#view');
      await page.waitForFunction(() => window.kovPage.view === 'terminal' && window.kovPage.size() !== null);
      await frames(page);
      const px = await page.evaluate(() => {
        const screen = /** @type {HTMLElement} */ (document.querySelector('#terminal .xterm-screen'));
        return screen.getBoundingClientRect().height / window.kovPage.size()[1] / 1.2;
      });
      const said = Number(/(\d+(?:\.5)?) px/.exec(asked[1] ?? asked[0])?.[1]);
      assert.ok(px < 10, `the terminal draws at ${px} px`);
      assert.ok(Math.abs(said - px) <= 1.5, `said ${said} px, drawn at ${px} px`);
      await page.close();
    });
  }
});

describe('menus and the entry bar on a narrow screen', () => {
  const narrow = [320, 360, 390].map((width) => ({ width, height: 640, ...touch }));
  const sideways = [568, 640].map((width) => ({ width, height: width === 568 ? 320 : 360, ...touch }));
  for (const viewport of [...narrow, ...sideways]) {
    for (const view of ['text', 'terminal']) {
      const size = `${viewport.width}x${viewport.height}`;
      it(`${size}, the ${view} view: every menu opens wholly on the screen, clear of its button`, T, async () => {
        const { page } = await openPage(suite.browser, suite.site.origin, `?dice=1&view=${view}`, viewport);
        await waitInput(page);
        for (const menu of ['#more', '#comfort']) {
          await page.click(`${menu} summary`);
          await page.waitForFunction((m) => document.querySelector(m)?.hasAttribute('open'), {}, menu);
          const box = await page.evaluate((m) => {
            const menu = /** @type {Element} */ (document.querySelector(`${m} > div`));
            const r = menu.getBoundingClientRect();
            const button = /** @type {Element} */ (document.querySelector(`${m} summary`)).getBoundingClientRect();
            return {
              covers: r.top < button.bottom && r.bottom > button.top && r.left < button.right && r.right > button.left,
              left: r.left,
              right: r.right,
              top: r.top,
              bottom: r.bottom,
              screen: window.innerWidth,
              height: window.innerHeight,
              page: document.documentElement.scrollWidth,
              // Each button's label whole inside the button, the button inside the menu.
              cramped: [...menu.querySelectorAll('button')]
                .filter((b) => {
                  const br = b.getBoundingClientRect();
                  return b.scrollWidth > b.clientWidth + 1 || br.left < r.left || br.right > r.right + 0.5;
                })
                .map((b) => b.textContent),
              short: [...menu.querySelectorAll('button')]
                .filter((b) => b.getBoundingClientRect().height < 44)
                .map((b) => `${b.textContent}: ${b.getBoundingClientRect().height} px`),
            };
          }, menu);
          const inside = box.left >= 0 && box.right <= box.screen && box.top >= 0 && box.bottom <= box.height;
          assert.ok(inside, `${menu}: ${JSON.stringify(box)}`);
          assert.ok(!box.covers, `${menu} covers its own button`);
          assert.deepEqual(box.cramped, [], `${menu}: buttons cut`);
          assert.deepEqual(box.short, [], `${menu}: buttons under a finger's 44 px`);
          assert.equal(box.page, box.screen, `${menu} widens the page`);
          await page.click(`${menu} summary`);
        }
        await page.close();
      });
    }
  }

  it("320 px: Your runs' buttons are a finger's size", T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=text', narrow[0]);
    await waitInput(page);
    await page.keyboard.type('Ann\n');
    await waitInput(page);
    await page.tap('#again'); // the run left stays in the list, to continue or delete
    await waitInput(page);
    await page.tap('#more summary');
    await page.tap('#runs-button');
    await page.waitForFunction(() => document.querySelectorAll('#runs-list button').length >= 2);
    const buttons = await page.$$eval('#runs button', (bs) =>
      bs.map((b) => ({ name: b.textContent, height: b.getBoundingClientRect().height })),
    );
    assert.deepEqual(
      buttons.filter((b) => b.height < 44),
      [],
      JSON.stringify(buttons),
    );
    await page.close();
  });

  it('360 px: a menu of five keys shows every key on the screen, each still named by what it does', T, async () => {
    const win = game('win');
    const lines = win.input.toString('utf8').split('\n').slice(0, 28); // to the town's five doors
    const { page } = await openPage(
      suite.browser,
      suite.site.origin,
      `?dice=${win.dice.join(',')}&view=text`,
      narrow[1],
    );
    await waitInput(page);
    for (const l of lines) {
      await page.keyboard.type(`${l}\n`);
      await waitInput(page);
    }
    const keys = async () =>
      page.$$eval('#keys .key', (bs) =>
        bs.map((b) => ({
          // What is drawn: the parts of the button wider than a clipped pixel.
          shown: [...b.children]
            .filter((el) => el.getBoundingClientRect().width > 1)
            .map((el) => el.textContent)
            .join(' '),
          right: b.getBoundingClientRect().right,
          width: innerWidth,
        })),
      );
    const names = async () =>
      Promise.all(
        (await page.$$('#keys .key')).map(async (b) => (await page.accessibility.snapshot({ root: b }))?.name),
      );
    const small = await keys();
    assert.equal(small.length, 5);
    assert.deepEqual(
      small.filter((k) => k.right > k.width),
      [],
      'none cut off the screen',
    );
    assert.deepEqual(
      small.map((k) => k.shown),
      ['T', 'H', 'D', 'C', 'F'],
    );
    assert.equal((await names())?.length, 5);
    assert.ok(
      (await names())?.every((n) => /^[A-Z][a-z]/.test(n ?? '')),
      JSON.stringify(await names()),
    );
    // Where the names fit, they are shown.
    await page.setViewport({ width: 1366, height: 768 });
    await page.waitForFunction(() => !document.getElementById('keys')?.classList.contains('compact'));
    assert.ok((await keys()).every((k) => k.shown.length > 1));
    await page.close();
  });

  // The name (a word), pauses, and a (y/n) menu with its key buttons; held
  // sideways, the keys sit beside the field.
  for (const viewport of [narrow[0], { width: 568, height: 320, ...touch }, { width: 1366, height: 768 }]) {
    it(`${viewport.width} px: the entry bar keeps one height through every question`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=text', viewport);
      await waitInput(page);
      const seen = /** @type {{keys: string[], height: number}[]} */ ([]);
      const look = async () =>
        seen.push(
          await page.evaluate(() => ({
            keys: window.kovPage.keys(),
            height: /** @type {HTMLElement} */ (document.getElementById('entry')).getBoundingClientRect().height,
          })),
        );
      await look();
      await page.keyboard.type('Ann\n');
      for (let i = 0; i < 5; i++) {
        await waitInput(page);
        await look();
        await page.keyboard.press('Enter');
      }
      assert.ok(
        seen.some((s) => s.keys.length > 1),
        `a menu was asked: ${JSON.stringify(seen)}`,
      );
      assert.ok(
        seen.some((s) => s.keys.length === 0),
        `a word was asked: ${JSON.stringify(seen)}`,
      );
      const heights = new Set(seen.map((s) => Math.round(s.height)));
      assert.equal(heights.size, 1, JSON.stringify(seen));
      await page.close();
    });
  }
});

describe('the story keeps the screen on a small or short window', () => {
  // The window as the player has it: a small phone, held sideways, and
  // upright with the keyboard open (the window shrunk to 400 px).
  /** @type {[string, import('puppeteer-core').Viewport, number?][]} */
  const cases = [
    ['phone 320x568', { width: 320, height: 568, ...touch }],
    ['phone sideways 568x320', { width: 568, height: 320, ...touch }],
    ['phone sideways 640x360', { width: 640, height: 360, ...touch }],
    ['phone 390x844, the keyboard open', { width: 390, height: 844, ...touch }, 400],
    ['phone 320x568, the keyboard open', { width: 320, height: 568, ...touch }, 400],
  ];
  for (const [name, viewport, keyboard] of cases) {
    it(`${name}: the bar and the field one row each, the question and 10 lines in sight`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=text', viewport);
      await waitInput(page);
      await playPages(page, 4); // a log longer than the window
      await page.focus('#line');
      if (keyboard) await resizeTo(page, { ...viewport, height: keyboard });
      await frames(page);
      const seen = await page.evaluate(() => {
        const shown = (/** @type {Element} */ e) => e.checkVisibility() && e.getBoundingClientRect().width > 0;
        /** The rows the controls are in: their middles, more than 8 px apart. */
        const rows = (/** @type {string} */ sel) =>
          [...document.querySelectorAll(sel)]
            .filter(shown)
            .map((e) => {
              const r = e.getBoundingClientRect();
              return (r.top + r.bottom) / 2;
            })
            .sort((a, b) => a - b)
            .filter((y, i, ys) => i === 0 || y - ys[i - 1] > 8).length;
        const log = /** @type {HTMLElement} */ (document.getElementById('log'));
        return {
          barRows: rows('#bar button, #bar summary'),
          fieldRows: rows('#entry > input, #entry > button, #entry > details > summary'),
          lines: log.clientHeight / parseFloat(getComputedStyle(log).lineHeight),
          offScreen: [...document.querySelectorAll('#bar button, #bar summary, #entry button, #entry summary')]
            .filter(shown)
            .filter((e) => {
              const r = e.getBoundingClientRect();
              return r.left < -1 || r.right > innerWidth + 1 || r.top < -1 || r.bottom > innerHeight + 1;
            })
            .map((e) => e.textContent),
        };
      });
      assert.equal(seen.barRows, 1, `the bar's buttons: ${JSON.stringify(seen)}`);
      assert.equal(seen.fieldRows, 1, `the field and its tools: ${JSON.stringify(seen)}`);
      assert.ok(seen.lines >= 10, `${seen.lines.toFixed(1)} lines of the story in sight`);
      assert.deepEqual(seen.offScreen, []);
      assert.ok(await page.$eval('#howto-button', (b) => b.checkVisibility()), 'How to play has its button');
      assert.ok(await inSight(page), 'the question and the field');
      // A label cut short is still said whole.
      const view = await page.accessibility.snapshot({ root: (await page.$('#view')) ?? undefined });
      assert.equal(view?.name, 'Terminal view');
      // The title, not drawn, is still the page's heading for screen readers.
      assert.ok(await page.$eval('#bar h1', (h) => h.checkVisibility()), 'the heading is there');
      await page.close();
    });
  }
});

describe("a run's end held sideways", () => {
  for (const viewport of [
    { width: 568, height: 320, ...touch },
    { width: 640, height: 360, ...touch },
  ]) {
    it(
      `${viewport.width}x${viewport.height}: Share and Save picture join the bar's one row of buttons`,
      T,
      async () => {
        const g = game('death-grull');
        const { page } = await openPage(
          suite.browser,
          suite.site.origin,
          `?dice=${g.dice.join(',')}&view=text`,
          viewport,
        );
        for (const line of g.input.toString('utf8').split('\n').slice(0, -1)) {
          await waitInput(page);
          if ((await page.evaluate(() => window.kovPage.state)) === 'over') break;
          await page.keyboard.type(`${line}\n`);
        }
        await waitOver(page);
        await frames(page);
        const tops = await page.evaluate(() =>
          [...document.querySelectorAll('#bar button, #bar summary')]
            .filter((b) => b.checkVisibility())
            .map((b) => [b.textContent, Math.round(b.getBoundingClientRect().top)]),
        );
        assert.ok(tops.some(([name]) => name === 'Share'));
        assert.equal(new Set(tops.map(([, top]) => top)).size, 1, JSON.stringify(tops));
        await page.close();
      },
    );
  }
});

describe('a swipe on a phone', () => {
  /**
   * A finger dragged 300 px along the element, up (-1) or down (1), quickly,
   * as a flick.
   * @param {import('puppeteer-core').Page} page
   * @param {string} sel
   * @param {number} dir
   */
  const swipe = async (page, sel, dir) => {
    const cdp = await page.createCDPSession();
    const box = await page.$eval(sel, (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.left + 8, top: r.top, bottom: r.bottom };
    });
    const y = dir < 0 ? box.bottom - 4 : box.top + 4;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box.x, y }] });
    for (let s = 1; s <= 10; s++)
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchMove',
        touchPoints: [{ x: box.x, y: y + dir * 30 * s }],
      });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
  /** Whether the page itself has scrolled: the bar off its place at the top. */
  const pageMoved = (/** @type {import('puppeteer-core').Page} */ page) =>
    page.evaluate(
      () =>
        /** @type {Element} */ (document.scrollingElement).scrollTop !== 0 ||
        /** @type {HTMLElement} */ (document.getElementById('bar')).getBoundingClientRect().top !== 0,
    );
  const logTop = (/** @type {import('puppeteer-core').Page} */ page) => page.$eval('#log', (e) => e.scrollTop);
  for (const d of devices.filter((x) => x.viewport.width < 1100)) {
    it(
      `${d.name}: a swipe on the bar or the entry leaves the game the screen; on the log it scrolls the log`,
      T,
      async () => {
        const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=text', d.viewport);
        await waitInput(page);
        await playPages(page, 4); // a log longer than the window
        for (const sel of ['#bar', '#status', '#entry']) {
          if (!(await page.$eval(sel, (e) => e.checkVisibility()))) continue;
          await swipe(page, sel, -1);
          assert.equal(await quietFor(800, () => pageMoved(page)), undefined, `after a swipe up on ${sel}`);
        }
        const before = await logTop(page);
        await swipe(page, '#log', 1); // back up the story
        await waitFor(async () => (await logTop(page)) < before, { what: 'the log to scroll' });
        assert.equal(await pageMoved(page), false);
        await page.close();
      },
    );
  }
});

describe('the terminal view on a phone', () => {
  const phone = devices[1].viewport;
  /** The terminal as drawn: its font, columns and rows, and whether it or the page is wider than the screen. */
  const drawn = () => {
    const box = /** @type {HTMLElement} */ (document.getElementById('terminal'));
    const screen = /** @type {HTMLElement} */ (box.querySelector('.xterm-screen')).getBoundingClientRect();
    const [cols, rows] = window.kovPage.size() ?? [0, 0];
    return {
      px: parseFloat(getComputedStyle(/** @type {Element} */ (box.querySelector('.xterm-rows'))).fontSize),
      cols,
      rows,
      fill: screen.width / box.clientWidth,
      tall: screen.height <= box.clientHeight + 1,
      pans: box.scrollWidth > box.clientWidth,
      pageWider: document.documentElement.scrollWidth > window.innerWidth,
    };
  };
  /** The page in the terminal view, the switch accepted; `before` runs first in the page. */
  async function terminal(/** @type {() => void} */ before = () => {}) {
    const context = await suite.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(before);
    await page.setViewport(phone);
    await page.goto(`${suite.site.origin}/?dice=1&view=terminal`, { waitUntil: 'load' });
    await waitInput(page);
    await page.waitForFunction(() => window.kovPage.size() !== null);
    return { page, context };
  }

  it('the 80 columns fit the width; larger text pans sideways, the page stays the screen', T, async () => {
    const { page, context } = await terminal();
    const fit = await page.evaluate(drawn);
    assert.equal(fit.cols, 80);
    assert.ok(fit.rows >= 24 && fit.tall, JSON.stringify(fit));
    assert.ok(fit.fill > 0.85 && fit.fill <= 1 && !fit.pans, `the columns fill the width: ${JSON.stringify(fit)}`);
    await page.click('#comfort summary');
    await page.click('#text-larger');
    await page.waitForFunction(
      (px) => {
        const rows = document.querySelector('#terminal .xterm-rows');
        return rows && parseFloat(getComputedStyle(rows).fontSize) > px;
      },
      {},
      fit.px,
    );
    const larger = await page.evaluate(drawn);
    assert.ok(larger.pans && !larger.pageWider && larger.cols === 80 && larger.tall, JSON.stringify(larger));
    await page.click('#comfort summary'); // the menu closed once Larger text was chosen
    await page.click('#text-smaller');
    await page.waitForFunction(
      (px) => {
        const rows = document.querySelector('#terminal .xterm-rows');
        return rows && parseFloat(getComputedStyle(rows).fontSize) === px;
      },
      {},
      fit.px,
    );
    assert.equal((await page.evaluate(drawn)).pans, false);
    await context.close();
  });

  it('where its cell cannot be measured, the terminal takes a readable size, not a tiny one', T, async () => {
    const { page, context } = await terminal(() => {
      const real = Element.prototype.getBoundingClientRect;
      Element.prototype.getBoundingClientRect = function () {
        return this.classList.contains('xterm-screen') ? new DOMRect(0, 0, 0, 0) : real.call(this);
      };
    });
    const t = await page.evaluate(drawn);
    assert.ok(t.px >= 12 && !t.pageWider, JSON.stringify(t));
    assert.equal(t.cols, 80);
    await context.close();
  });
});
