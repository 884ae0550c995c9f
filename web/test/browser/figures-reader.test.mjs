// @ts-check
// What the game's marks give the page, seen in the browser: the figures (the
// tombstone, the score box, a name spaced out over a fight) drawn whole on
// every phone, a button for every wait, and screen reader mode as a blind
// player meets it: the control first on the page, the question told when it
// is turned on, each turn's new words only (never the typed text, never a
// notice twice), the tombstone as words, a reload telling where the run stands
// and the terminal view announcing as the text view does.
//   node web/test/browser/figures-reader.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { browserSuite, logShowsEnd, openPage, waitInput } from '../support/browser.mjs';
import { game, runNative } from '../support/native.mjs';
import { serveSite } from '../support/server.mjs';
import { quietFor } from '../support/wait.mjs';

const suite = browserSuite('figure and reader tests', serveSite);
const T = { timeout: 90000 };

/** A session's entries as the player typed them, a line each. */
const entries = (/** @type {{input: Buffer}} */ s) => s.input.toString('utf8').match(/[^\n]*\n|[^\n]+$/g) ?? [];

const desktop = { width: 1366, height: 768 };
const phones = [
  { name: 'phone 390x844', viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } },
  { name: 'phone 360x640', viewport: { width: 360, height: 640, isMobile: true, hasTouch: true } },
  { name: 'phone 320x568', viewport: { width: 320, height: 568, isMobile: true, hasTouch: true } },
];

/**
 * The page with a session's run continued from a save of its first `count`
 * entries, as a reload finds it.
 * @param {{input: Buffer, dice: number[]}} s
 * @param {number} count
 * @param {object} viewport
 * @param {string} [query] more of the address
 */
async function openAt(s, count, viewport, query = '') {
  const opened = await openPage(suite.browser, suite.site.origin, `?dice=${s.dice.join(',')}${query}`, viewport);
  const { page } = opened;
  await waitInput(page);
  await enter(page, 'Bob'); // the tab's run is stored from its first entry on
  await page.evaluate(
    async (dice, typed) => {
      const { BUILD_ID } = await import(/** @type {string} */ ('./build-id.js')); // the site's, in the page
      const save = { game: 'kovquest', format: 1, build: BUILD_ID, seed: 1, dice, typed };
      // The tab's own run, its save replaced by one of this build (trusted, not judged).
      const key = `kovquest.run.${sessionStorage.getItem('kovquest.tab.run')}`;
      localStorage.setItem(key, JSON.stringify({ ...JSON.parse(localStorage.getItem(key) ?? '{}'), save }));
    },
    s.dice,
    entries(s).slice(0, count),
  );
  await page.reload({ waitUntil: 'load' });
  await waitInput(page);
  return opened;
}

/** Sends a line as the field's Enter does. @param {import('puppeteer-core').Page} page */
async function enter(page, line = '') {
  await page.focus('#line');
  if (line !== '') await page.keyboard.sendCharacter(line);
  await page.keyboard.press('Enter');
  await waitInput(page);
}

/** Each figure on the screen: its name, rows, rows as drawn, and whether it fits the log's width. */
const figures = () =>
  [...document.querySelectorAll('#log pre.figure')].map((el) => {
    const pre = /** @type {HTMLElement} */ (el);
    const lines = (pre.textContent ?? '').replace(/\n$/, '').split('\n');
    const lineHeight = parseFloat(getComputedStyle(pre).lineHeight);
    const log = /** @type {HTMLElement} */ (document.getElementById('log')).getBoundingClientRect();
    const r = pre.getBoundingClientRect();
    return {
      name: [...pre.classList].filter((c) => c !== 'picture' && c !== 'figure').join(' '),
      rows: lines.length,
      drawnRows: Math.round(r.height / lineHeight),
      fits: pre.scrollWidth <= pre.clientWidth + 1 && r.right <= log.right + 1,
      px: parseFloat(getComputedStyle(pre).fontSize),
    };
  });

/** The live regions' texts: what a screen reader may announce. */
const liveTexts = () =>
  [...document.querySelectorAll('[aria-live], [role=status], [role=log], [role=alert]')]
    .filter((el) => (el.getAttribute('aria-live') ?? 'polite') !== 'off')
    .map((el) => /** @type {HTMLElement} */ (el).innerText);

/**
 * Whether the run's end (the line that says how to play again) stays in
 * sight, once the bar has grown its Share buttons beside it.
 * @param {import('puppeteer-core').Page} page
 */
async function endInSight(page) {
  await page.waitForSelector('#share', { visible: true, timeout: 5000 });
  return !(await quietFor(500, async () => !(await logShowsEnd(page))));
}

describe('figures on every phone', () => {
  const grull = game('death-grull');
  const win = game('win');
  for (const d of phones) {
    it(`${d.name}: the Grull heading and the tombstone are drawn whole, Enter offered at the stone`, T, async () => {
      const { page, log } = await openAt(grull, entries(grull).length - 1, d.viewport, '&view=text');
      // The last entry is the Enter that leaves the tombstone: the game waits there.
      const drawn = await page.evaluate(figures);
      assert.deepEqual([...new Set(drawn.map((f) => f.name))], ['heading', 'tombstone']);
      for (const f of drawn) {
        assert.ok(f.fits, `${f.name} is wider than the screen: ${JSON.stringify(f)}`);
        assert.equal(f.drawnRows, f.rows, `${f.name} wraps: ${JSON.stringify(f)}`);
        assert.ok(f.px >= 5, `${f.name} shrinks to ${f.px}px`);
      }
      assert.deepEqual(await page.evaluate(() => window.kovPage.keys()), ['Enter']);
      await page.tap('#keys .key');
      await page.waitForFunction(() => window.kovPage.state === 'over');
      assert.equal(await page.evaluate(() => window.kovPage.result), 'died');
      assert.ok(await endInSight(page), 'the log ends on the line that says the run is over');
      assert.deepEqual(log.errors, []);
      await page.close();
    });

    it(`${d.name}: the final score box is drawn whole, Enter offered at both quits`, T, async () => {
      const { page } = await openAt(win, entries(win).length - 2, d.viewport, '&view=text');
      const drawn = await page.evaluate(figures);
      const score = drawn.find((f) => f.name === 'score');
      assert.equal(score?.drawnRows, 3, JSON.stringify(score));
      for (const f of drawn) assert.ok(f.fits && f.drawnRows === f.rows, JSON.stringify(f));
      for (let i = 0; i < 2; i++) {
        assert.deepEqual(await page.evaluate(() => window.kovPage.keys()), ['Enter']);
        await page.tap('#keys .key');
        await waitInput(page);
      }
      assert.equal(await page.evaluate(() => window.kovPage.result), 'won');
      assert.ok(await endInSight(page), 'the log ends on the line that says the run is over');
      assert.equal(
        await page.evaluate(() => window.kovPage.runOutput()),
        runNative(win.input, win.dice).toString('latin1'),
      );
      await page.close();
    });
  }
});

describe('the page speaks', () => {
  for (const view of ['text', 'terminal']) {
    it(`the first Tab stop is the screen reader mode control (${view} view)`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, `?view=${view}`, desktop);
      await waitInput(page);
      // From the very top of the page, as a reader's Tab begins.
      await page.evaluate(() => {
        const top = document.createElement('span');
        top.tabIndex = -1;
        document.body.prepend(top);
        top.focus();
      });
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement?.id), 'reader');
      await page.close();
    });
  }

  // The page speaks in every view: the desktop's default (the terminal, once
  // the text view has asked first), the text view, and screen reader mode,
  // which is a quieter layout and says nothing again when turned on.
  for (const c of [
    { name: 'the default desktop view', query: '?dice=5', view: 'terminal' },
    { name: 'the text view', query: '?dice=5&view=text', view: 'text' },
    { name: 'screen reader mode', query: '?dice=5&reader=1', view: 'text' },
  ]) {
    it(`${c.name}: each turn says its new words only, never the typed name`, T, async () => {
      const { page, log } = await openPage(suite.browser, suite.site.origin, c.query, desktop);
      await waitInput(page);
      assert.equal(await page.evaluate(() => window.kovPage.view), c.view);
      await page.keyboard.type('Bob\n');
      await waitInput(page);
      await page.keyboard.press('Enter');
      await waitInput(page);
      const heard = /** @type {string[]} */ (await page.evaluate(() => window.kovPage.heard));
      assert.equal(heard.length, 3, JSON.stringify(heard));
      assert.match(heard[0], /What's your name\?/);
      assert.equal(heard[1], 'Press Enter to Continue...');
      assert.match(
        heard[2],
        /^Status: health 20 of 20, 0 Likes, weapon Weak Little Fists, damage 1\.\n+It is a fine spring day[^]*Press Enter to Continue\.\.\.$/,
      );
      assert.doesNotMatch(heard[2], /What's your name|Bob/);
      const said = () => page.evaluate(() => [...document.querySelectorAll('#said p')].map((p) => p.textContent));
      assert.deepEqual(await said(), heard);
      // The log is read where it stands, never announced as it grows.
      assert.equal(await page.evaluate(() => document.getElementById('log')?.getAttribute('aria-live')), 'off');
      if (c.view === 'text' && !c.query.includes('reader')) {
        await page.click('#reader');
        await page.waitForFunction(() =>
          /Screen reader mode is on/.test(document.getElementById('status')?.textContent ?? ''),
        );
        assert.deepEqual(await said(), heard, 'turning the mode on says nothing of the game again');
      }
      assert.deepEqual(log.errors, []);
      await page.close();
    });
  }

  it('a picture is named once a scene: not again at each round of the fight with its foe', T, async () => {
    const win = game('win');
    // Before the page that draws the lion; then the lion's page, its fight to the end, and the next page.
    const { page } = await openAt(win, 118, desktop, '&view=text');
    const said = /** @type {string[]} */ ([]);
    for (const e of entries(win).slice(118, 139)) {
      await enter(page, e.replace(/\n$/, ''));
      said.push(/** @type {string} */ (await page.evaluate(() => window.kovPage.heard.at(-1))));
    }
    const all = said.join('\n');
    const rounds = all.match(/YOU ARE FIGHTING MirrinLion/g)?.length ?? 0;
    assert.ok(rounds >= 5, `${rounds} rounds heard`);
    assert.equal(all.match(/Picture: MirrinLion/g)?.length, 1, all);
    // The next scene's picture is named.
    assert.match(all, /Picture: [^\n]*firework/i);
    await page.close();
  });

  it('where the page cannot announce, it says so once and the game goes on', T, async () => {
    const context = await suite.browser.createBrowserContext();
    const page = await context.newPage();
    // The live region taken out before the page's script finds it.
    await page.evaluateOnNewDocument(() => {
      new MutationObserver(() => document.getElementById('said')?.remove()).observe(document, {
        childList: true,
        subtree: true,
      });
    });
    await page.setViewport(desktop);
    const warned = /** @type {string[]} */ ([]);
    page.on('console', (m) => void warned.push(`${m.type()}: ${m.text()}`));
    await page.goto(`${suite.site.origin}/?dice=5&view=text`, { waitUntil: 'load' });
    await waitInput(page);
    const status = () => page.evaluate(() => document.getElementById('status')?.textContent ?? '');
    assert.match(await status(), /cannot announce the game/);
    await enter(page, 'Bob');
    await enter(page);
    assert.match(await page.evaluate(() => document.getElementById('log')?.textContent ?? ''), /fine spring day/);
    assert.equal(warned.filter((w) => w.includes('cannot announce')).length, 1, warned.join('\n'));
    await context.close();
  });

  it('reads the tombstone as words, its drawing hidden; the end is told once', T, async () => {
    const grull = game('death-grull');
    const { page } = await openAt(grull, entries(grull).length - 1, phones[0].viewport, '&reader=1');
    const heard = /** @type {string[]} */ (await page.evaluate(() => window.kovPage.heard));
    assert.equal(heard.length, 1, 'a reload tells the screen where the run stands, once');
    assert.match(
      heard[0],
      /Tombstone: R\.I\.P\. HERE LIES\. Bartholomew Jonesey\. KILLED BY\. Grull\. THREAD LOCKED\. NO FURTHER REPLIES\./,
    );
    assert.doesNotMatch(heard[0], /_{4}|\|/);
    assert.ok(
      await page.evaluate(() => document.querySelector('#log pre.tombstone')?.getAttribute('aria-hidden') === 'true'),
    );
    await enter(page);
    const live = await page.evaluate(liveTexts);
    assert.equal(live.filter((t) => t.includes('You died')).length, 1, JSON.stringify(live));
    await page.close();
  });

  it('a reload tells where the run stands, not the story again', T, async () => {
    const win = game('win');
    const { page } = await openAt(win, 40, desktop, '&reader=1');
    const heard = /** @type {string[]} */ (await page.evaluate(() => window.kovPage.heard));
    const region = await page.evaluate(() => document.getElementById('said')?.textContent ?? '');
    assert.equal(heard.length, 1);
    assert.equal(region, heard[0], 'the region says that screen alone');
    assert.doesNotMatch(region, /Picture: the title|What's your name/);
    // The screen it tells is the one that waits: what the game printed since the last entry, the question last.
    const printed = await page.evaluate(() => window.kovPage.runOutput());
    const lastLine = printed
      .replace(/\x1b\[[0-9;]*m/g, '')
      .trimEnd()
      .split('\n')
      .at(-1)
      ?.trim();
    assert.ok(lastLine && heard[0].endsWith(lastLine), `${JSON.stringify(heard[0].slice(-100))} / ${lastLine}`);
    assert.ok(region.length < 3000, `${region.length} characters`);
    await page.close();
  });
});
