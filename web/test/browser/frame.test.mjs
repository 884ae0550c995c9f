// @ts-check
// The page as a frame around the story: however long the run, the document
// keeps its height (the window's, with How to play beside the game; the
// window's and How to play's, with it below) and only the log scrolls; and on a desktop the
// first question comes in the text view, which hands over to the terminal
// once xterm.js is there, the run and the line being typed kept.
//   node web/test/browser/frame.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { browserSuite } from '../support/browser.mjs';
import { game, runNative } from '../support/native.mjs';
import { serveSite } from '../support/server.mjs';
import { quietFor } from '../support/wait.mjs';

const suite = browserSuite('page frame tests', serveSite);
const T = { timeout: 120000 };
const win = game('win');
const lines = win.input.toString('utf8').split('\n').slice(0, -1);
const diceQuery = `?dice=${win.dice.join(',')}`;

/**
 * A page in a context of its own whose requests for xterm.js wait until
 * release() (all of them go on at once when hold is false).
 * @param {string} query
 * @param {{width: number, height: number, isMobile?: boolean, hasTouch?: boolean}} viewport
 */
async function openHeld(query, viewport, hold = false) {
  const context = await suite.browser.createBrowserContext();
  const page = await context.newPage();
  page.once('close', () => context.close().catch(() => {}));
  await page.setViewport(viewport);
  /** @type {string[]} */
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  /** @type {import('puppeteer-core').HTTPRequest[]} */
  const held = [];
  let holding = hold;
  await page.setRequestInterception(true);
  page.on('request', (req) => {
    const url = req.url();
    if (!url.startsWith(suite.site.origin + '/') && !url.startsWith('data:')) req.abort();
    else if (holding && /\/xterm\.js$/.test(url)) held.push(req);
    else req.continue();
  });
  await page.goto(`${suite.site.origin}/${query}`, { waitUntil: 'load' });
  const release = () => {
    holding = false;
    for (const r of held.splice(0)) r.continue();
  };
  return { page, errors, release, held };
}

/** @param {import('puppeteer-core').Page} page */
const waiting = (page) =>
  page.waitForFunction(() => window.kovPage.waiting || window.kovPage.state === 'over', { timeout: 20000 });

// In the page: a line typed into the text field and sent, as Enter does.
function sendLine(/** @type {string} */ line) {
  const input = /** @type {HTMLInputElement} */ (document.getElementById('line'));
  input.value = line;
  input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
}

// In the page: the document's height against the window's, the log's
// scrolling, and where the page itself can scroll to.
function frame() {
  const log = /** @type {HTMLElement} */ (document.getElementById('log'));
  window.scrollTo(0, 1e6);
  const scrolled = window.scrollY;
  window.scrollTo(0, 0);
  return {
    doc: document.documentElement.scrollHeight,
    window: window.innerHeight,
    scrolled,
    logScrolls: log.scrollHeight > log.clientHeight,
  };
}

describe('the document keeps its height as the story grows', () => {
  const devices = [
    { name: 'desktop 1366x768', viewport: { width: 1366, height: 768 }, beside: true },
    { name: 'phone 390x844', viewport: { width: 390, height: 844, isMobile: true, hasTouch: true }, beside: false },
  ];
  for (const d of devices) {
    it(`${d.name}: the whole winning game in the text view, only the log scrolls`, T, async () => {
      const { page, errors } = await openHeld(`${diceQuery}&view=text`, d.viewport);
      await waiting(page);
      const start = await page.evaluate(frame);
      if (d.beside) assert.equal(start.doc, start.window, 'How to play beside the game: the window is the page');
      else assert.ok(start.doc > start.window, 'How to play below the game');
      for (let i = 0; i < lines.length; i++) {
        await page.evaluate(sendLine, lines[i]);
        await waiting(page);
        if (i % 20 !== 19 && i !== lines.length - 1) continue;
        const f = await page.evaluate(frame);
        assert.equal(f.doc, start.doc, `after line ${i + 1} the document is ${f.doc} px, it was ${start.doc} px`);
        assert.equal(f.scrolled, start.scrolled, `after line ${i + 1} the page scrolls further`);
        if (i >= 20) assert.ok(f.logScrolls, `after line ${i + 1} the log does not scroll`);
      }
      assert.equal(await page.evaluate(() => window.kovPage.result), 'won');
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

describe('the first view and the handover to the terminal', () => {
  it('a desktop asks first in the text view; the terminal takes over with the run and the typed line', T, async () => {
    const { page, errors, release, held } = await openHeld(diceQuery, { width: 1366, height: 768 }, true);
    await waiting(page);
    assert.equal(await page.evaluate(() => window.kovPage.view), 'text');
    assert.equal(await page.evaluate(() => window.kovPage.firstPromptView), 'text');
    assert.ok(
      await page.evaluate(() => (document.getElementById('log')?.innerText ?? '').includes("What's your name?")),
      'the question is in the text view',
    );
    // Half a name typed in the text field; then xterm.js arrives.
    await page.keyboard.type('Bo');
    assert.ok(held.length > 0, 'xterm.js was asked for');
    release();
    await page.waitForFunction(() => window.kovPage.view === 'terminal' && window.kovPage.size() !== null, {
      timeout: 20000,
    });
    const seed = await page.evaluate(() => window.kovPage.seed);
    const screen = await page.evaluate(() => window.kovPage.screenText());
    assert.match(screen, /What's your name\? Bo\s*$/);
    // The rest of the name goes on in the terminal, and the whole game after it.
    await page.keyboard.type('b');
    await page.keyboard.press('Enter');
    for (const line of lines.slice(1)) {
      await waiting(page);
      if (line) await page.keyboard.type(line);
      await page.keyboard.press('Enter');
    }
    await page.waitForFunction(() => window.kovPage.state === 'over', { timeout: 20000 });
    assert.equal(await page.evaluate(() => window.kovPage.result), 'won');
    assert.equal(
      await page.evaluate(() => window.kovPage.runOutput()),
      runNative(win.input, win.dice).toString('latin1'),
    );
    assert.equal(await page.evaluate(() => [window.kovPage.runs, window.kovPage.seed].join()), `1,${seed}`);
    assert.deepEqual(errors, []);
    await page.close();
  });

  const cases = [
    { name: '?view=terminal asks first in the terminal', query: '&view=terminal', first: 'terminal', then: 'terminal' },
    { name: '?view=text stays in the text view', query: '&view=text', first: 'text', then: 'text' },
    { name: 'screen reader mode stays in the text view', query: '&reader=1', first: 'text', then: 'text' },
    {
      name: 'a touch screen stays in the text view',
      query: '',
      first: 'text',
      then: 'text',
      viewport: { width: 390, height: 844, isMobile: true, hasTouch: true },
    },
  ];
  for (const c of cases) {
    it(c.name, T, async () => {
      const { page, errors } = await openHeld(diceQuery + c.query, c.viewport ?? { width: 1366, height: 768 });
      await waiting(page);
      assert.equal(await page.evaluate(() => window.kovPage.firstPromptView), c.first);
      // Time for a handover that should not come: the first line answered.
      await page.keyboard.type('Bob');
      await page.keyboard.press('Enter');
      await waiting(page);
      await quietFor(500, () => page.evaluate((v) => window.kovPage.view !== v, c.then));
      assert.equal(await page.evaluate(() => window.kovPage.view), c.then);
      assert.match(await page.evaluate(() => window.kovPage.screenText()), /What's your name\? Bob\n/);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  it('a switch by the player before the terminal is ready is kept', T, async () => {
    const { page, errors, release } = await openHeld(diceQuery, { width: 1366, height: 768 }, true);
    await waiting(page);
    // To the terminal and back to the text view while xterm.js is on its way.
    await page.click('#view');
    await page.click('#view');
    release();
    // The terminal is ready behind the text view, and does not take over.
    await page.waitForSelector('#terminal .xterm', { timeout: 20000 });
    await quietFor(300, () => page.evaluate(() => window.kovPage.view !== 'text'));
    assert.equal(await page.evaluate(() => window.kovPage.view), 'text');
    assert.deepEqual(errors, []);
    await page.close();
  });
});
