// The run that survives a reload, in a real headless Chromium: a reload in the
// middle of a run (a scripted one, in a fight; a seeded one, twice) continues
// it with the same bytes and the same screen, and plays on to the native
// game's end; a save carried to another browser as a file continues there; a
// save of another build is refused with its message; a broken download says
// it could not load, and the retry fetches the files again.
//   node web/test/browser/reload.test.mjs
// Needs what browser.test.mjs needs.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import {
  allowDownloads,
  browserSuite,
  downloaded,
  logShowsEnd,
  openPage,
  waitInput as waitForInput,
} from '../support/browser.mjs';
import { game, runNative } from '../support/native.mjs';
import { serveFaultySite } from '../support/server.mjs';
import { quietFor } from '../support/wait.mjs';

const suite = browserSuite('reload tests', serveFaultySite);

const T = { timeout: 90000 };

/** A reload replays the run before it asks: longer than elsewhere. @param {import('puppeteer-core').Page} page */
const waitInput = (page) => waitForInput(page, 30000);

/** The run as it stands: its bytes, the screen with its scrollback, its seed. */
const snapshot = (/** @type {import('puppeteer-core').Page} */ page) =>
  page.evaluate(async () => ({
    output: window.kovPage.runOutput(),
    screen: await window.kovPage.screenText(),
    seed: window.kovPage.seed,
  }));

const status = (/** @type {import('puppeteer-core').Page} */ page) =>
  page.evaluate(() => document.getElementById('status').textContent);

/**
 * Types lines (each with Enter) as a player does, waiting for the game after each.
 * @param {import('puppeteer-core').Page} page
 * @param {string[]} lines
 */
async function typeLines(page, lines) {
  for (const line of lines) {
    if (line !== '') await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await waitInput(page);
  }
}

/** @param {import('puppeteer-core').Page} page */
async function reload(page) {
  await page.reload({ waitUntil: 'load' });
  await waitInput(page);
}

// The output of a new run up to its first question.
const freshStart = (/** @type {number[]} */ dice) =>
  runNative(Buffer.alloc(0), dice).toString('latin1').slice(0, -'\x1b[0m\n'.length);

const fights = (/** @type {string} */ out) => out.split('PRESS ENTER TO ATTACK!').length - 1;

describe('a reload', () => {
  const win = game('win');
  const winLines = win.input.toString('utf8').split('\n').slice(0, -1);

  // Each view of the page keeps the screen its own way.
  for (const view of ['text', 'terminal']) {
    it(`in the middle of a fight continues it byte for byte, to the win (${view} view)`, T, async () => {
      const { page, log } = await openPage(
        suite.browser,
        suite.site.origin,
        `?dice=${win.dice.join(',')}&view=${view}`,
      );
      await waitInput(page);
      // Into the first fight, one attack made and the next one asked.
      let typed = 0;
      while (fights(await page.evaluate(() => window.kovPage.runOutput())) < 2) {
        await typeLines(page, [winLines[typed++]]);
        assert.ok(typed < winLines.length, 'the winning run has a fight');
      }
      const mid = await snapshot(page);
      assert.match(mid.output.slice(-200), /PRESS ENTER TO ATTACK!/);
      await reload(page);
      assert.deepEqual(await snapshot(page), mid);
      assert.match(await status(page), /saved run continues/);

      await typeLines(page, winLines.slice(typed));
      assert.equal(await page.evaluate(() => window.kovPage.result), 'won');
      assert.equal(
        await page.evaluate(() => window.kovPage.runOutput()),
        runNative(win.input, win.dice).toString('latin1'),
      );
      // A run that is over leaves no save: the next visit starts anew.
      await reload(page);
      assert.equal(await page.evaluate(() => window.kovPage.runOutput()), freshStart(win.dice));
      assert.deepEqual(log.errors, []);
      await page.close();
    });
  }

  // The log is rebuilt at once, and its blocks take their real heights only
  // when first shown: it must still end on the question, as it did before.
  const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
  const desktop = { width: 1280, height: 500 };
  for (const [device, viewport] of /** @type {const} */ ([
    ['phone', phone],
    ['desktop', desktop],
  ]))
    for (const how of ['a reload', 'an undo'])
      it(`shows the question after ${how} (text view, ${device})`, T, async () => {
        const { page } = await openPage(suite.browser, suite.site.origin, `?dice=5&view=text`, viewport);
        await waitInput(page);
        await typeLines(page, ['Ann', '', '', '']);
        if (how === 'a reload') await reload(page);
        else {
          await page.click('#undo');
          await page.waitForFunction(
            () => window.kovPage.waiting && /one step back/.test(document.getElementById('status')?.textContent ?? ''),
          );
        }
        const atEnd = () => {
          const log = /** @type {HTMLElement} */ (document.getElementById('log'));
          return log.scrollTop + log.clientHeight >= log.scrollHeight - 4;
        };
        await page.waitForFunction(atEnd, { timeout: 3000 });
        // and stays there once every block is laid out
        await quietFor(300, async () => !(await logShowsEnd(page)));
        assert.ok(await logShowsEnd(page), 'the log ends on the question');
        await page.close();
      });

  it('of a seeded run continues it, again and again', T, async () => {
    const { page, log } = await openPage(suite.browser, suite.site.origin, '');
    await waitInput(page);
    await typeLines(page, winLines.slice(0, 8));
    const first = await snapshot(page);
    await reload(page);
    assert.deepEqual(await snapshot(page), first);
    // What is typed after a replay is saved too.
    await typeLines(page, winLines.slice(8, 12));
    const second = await snapshot(page);
    assert.notEqual(second.output, first.output);
    await reload(page);
    assert.deepEqual(await snapshot(page), second);
    assert.deepEqual(log.errors, []);
    await page.close();
  });
});

describe('a save file', () => {
  it('carries the run to another browser, where it continues', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=2,5,1');
    await waitInput(page);
    await typeLines(page, ['Ann', '', '', 'y']);
    const there = await snapshot(page);
    const dir = await allowDownloads(page, 'save-download');
    await page.click('#more summary'); // the save buttons are under Saves
    await page.click('#download-save');
    const file = await downloaded(dir, `kovquest-${there.seed}.kovsave.json`);
    assert.deepEqual(readdirSync(dir), [path.basename(file)]);
    assert.ok(readFileSync(file).length < 1024, 'a small file');

    // Another browser: a context of its own, nothing stored, no dice in its address.
    const other = await openPage(suite.browser, suite.site.origin, '');
    await waitInput(other.page);
    const [chooser] = await Promise.all([
      other.page.waitForFileChooser(),
      other.page.click('#more summary').then(() => other.page.click('#load-save')),
    ]);
    await chooser.accept([file]);
    await other.page.waitForFunction((seed) => window.kovPage.seed === seed && window.kovPage.waiting, {}, there.seed);
    assert.deepEqual(await snapshot(other.page), there);
    await page.close();
    await other.page.close();
  });
});

describe('play again during a run', () => {
  it('starts a new run at once, keeps the one it leaves and says so; a reload stays with the new one', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    await typeLines(page, ['Ann']);
    const ann = await snapshot(page);
    await page.click('#again');
    await waitInput(page);
    assert.equal(
      await status(page),
      'A new run: playing. Your run before (Ann) is kept in Your runs, under Saves.',
      'the run left is not left unsaid',
    );
    const fresh = await snapshot(page);
    assert.notEqual(fresh.seed, ann.seed);
    assert.equal(fresh.output, freshStart([1]));
    await reload(page);
    const after = await snapshot(page);
    assert.equal(after.output, freshStart([1]), 'a reload does not bring the old run back');
    assert.notEqual(after.seed, ann.seed);
    const kept = await page.evaluate(() =>
      Object.keys(localStorage)
        .filter((k) => k.startsWith('kovquest.run.'))
        .map((k) => JSON.parse(localStorage.getItem(k) ?? '').save),
    );
    assert.deepEqual(
      kept.map((s) => [s.seed, s.typed]).sort(),
      [
        [ann.seed, ['Ann\n']],
        [after.seed, []],
      ].sort(),
      'the run left is kept, and the new one from its first question',
    );
    await page.close();
  });
});

describe('a save of the format before', () => {
  // A format 1 save has no record of its screen: only the build that made it continues it.
  for (const same of [true, false]) {
    it(`${same ? 'continues on the build that made it' : 'of another build is refused with one line'}`, T, async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
      await waitInput(page);
      const build = await page.evaluate(async (url) => (await import(url)).BUILD_ID, '/build-id.js');
      const v1 = {
        game: 'kovquest',
        format: 1,
        build: same ? build : 'another-build',
        seed: 77,
        dice: [1],
        typed: ['Ann\n'],
      };
      // In a tab of its own, as a player coming back: the page's former single key.
      await page.evaluate((t) => localStorage.setItem('kovquest.save', t), JSON.stringify(v1));
      const other = await page.browserContext().newPage();
      await other.goto(suite.site.origin + '/?dice=1', { waitUntil: 'load' });
      await waitInput(other);
      if (same) {
        assert.match(await status(other), /^Your saved run continues\.$/);
        assert.equal(await other.evaluate(() => window.kovPage.seed), 77);
        assert.equal(await other.evaluate(() => localStorage.getItem('kovquest.save')), null, 'now a run of the list');
      } else {
        assert.match(
          await status(other),
          /^The saved run comes from an older version of the game that kept no record of its screen, so it cannot continue here\. A new run starts\.$/,
        );
        assert.equal(await other.evaluate(() => window.kovPage.runOutput()), freshStart([1]));
      }
      await other.close();
      await page.close(); // and the context with it
    });
  }
});

describe('a broken download', () => {
  /** @type {[string, 'truncated' | 'missing'][]} */
  const cases = [
    ['/kov.wasm', 'truncated'],
    ['/kov.wasm', 'missing'],
    ['/kov.js', 'missing'],
    ['/kov.js', 'truncated'],
  ];
  for (const [file, fault] of cases) {
    it(`(${file} ${fault}) could not load, and R fetches the files again`, T, async () => {
      suite.site.faults.set(file, fault);
      const from = suite.site.requests.length;
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
      try {
        await waitInput(page);
        assert.equal(await page.evaluate(() => window.kovPage.state), 'broken');
        assert.match(await status(page), /could not load: reload the page/);
        assert.doesNotMatch(await status(page), /stopped/);

        suite.site.faults.clear();
        await page.keyboard.press('r');
        await waitInput(page);
        assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
        const again = suite.site.requests.slice(from).filter((r) => r.startsWith(`${file}?retry=`));
        assert.equal(again.length, 1, `${file} fetched again past the cache: ${suite.site.requests.slice(from)}`);
        assert.equal(await page.evaluate(() => window.kovPage.runOutput()), freshStart([1]));
      } finally {
        suite.site.faults.clear();
        await page.close();
      }
    });
  }
});
