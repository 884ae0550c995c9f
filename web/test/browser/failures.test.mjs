// What fails is told, and the run survives it where it can: storage that
// refuses the save, the terminal view's files missing or hanging, a download
// of the game or of the page's own script that hangs mid-file.
//   node web/test/browser/failures.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { browserSuite, openPage, playPages, waitInput } from '../support/browser.mjs';
import { serveFaultySite } from '../support/server.mjs';

const suite = browserSuite('failure tests', serveFaultySite);

const T = { timeout: 60000 };
const desktop = { width: 1366, height: 768 };

const count = (text, re) => text.split('\n').filter((l) => re.test(l)).length;

describe('storage that refuses the save', () => {
  // What the page measured, said in its words: full, refused, or nothing kept at all.
  const refusals = [
    {
      name: 'a full quota',
      stub: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('full', 'QuotaExceededError');
        };
      },
      told: /This browser's storage is full: Saves > Download save keeps this run\./,
    },
    {
      name: 'a write refused',
      stub: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('no', 'SecurityError');
        };
      },
      told: /This browser refused to save this run: Saves > Download save keeps it\./,
    },
    {
      name: 'a site blocked from storing',
      stub: () => {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('blocked', 'SecurityError');
          },
        });
      },
      told: /This browser stores nothing for this page: Saves > Download save keeps it\./,
    },
  ];
  for (const r of refusals) {
    for (const view of ['text', 'terminal']) {
      it(`${r.name}, the ${view} view: one line says so, screen reader mode hears it once`, T, async () => {
        const { page } = await openPage(suite.browser, suite.site.origin, '', desktop);
        await page.evaluateOnNewDocument(r.stub);
        const reader = view === 'text' ? '&reader=1' : '';
        await page.goto(`${suite.site.origin}/?dice=1&view=${view}${reader}`, { waitUntil: 'load' });
        await waitInput(page);
        await playPages(page, 3);
        assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
        const screen = await page.evaluate(() => window.kovPage.screenText());
        assert.equal(count(screen, r.told), 1, screen.slice(-800));
        if (reader) {
          const heard = await page.evaluate(() => window.kovPage.heard.join('\n'));
          assert.equal(count(heard, r.told), 1, heard);
        }
        await page.close();
      });
    }
  }
});

describe("the terminal view's files failing to load", () => {
  it('says so, the run goes on in the text view, and the button tries again', T, async () => {
    suite.site.faults.set('/xterm.js', 'missing');
    try {
      const { page, log } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=text', desktop);
      await waitInput(page);
      await page.click('#view');
      await page.waitForFunction(() =>
        /terminal view could not load/i.test(document.getElementById('status').textContent),
      );
      assert.equal(await page.evaluate(() => window.kovPage.view), 'text');
      assert.equal(await page.$eval('#textview', (e) => e.hidden), false);
      await page.focus('#line');
      await page.keyboard.type('Ann');
      await page.keyboard.press('Enter');
      await waitInput(page);
      assert.match(await page.evaluate(() => window.kovPage.screenText()), /Ann/);
      // The network is back: the button loads the view.
      suite.site.faults.delete('/xterm.js');
      await page.click('#view');
      await page.waitForFunction(() => window.kovPage.view === 'terminal' && window.kovPage.size() !== null, {
        timeout: 10000,
      });
      assert.match(await page.evaluate(() => window.kovPage.screenText()), /Ann/);
      assert.deepEqual(
        log.errors.filter((e) => e.startsWith('pageerror')),
        [],
      );
      await page.close();
    } finally {
      suite.site.faults.delete('/xterm.js');
    }
  });
});

describe('a download that stalls mid-file', () => {
  for (const file of ['/kov.wasm', '/kov.js']) {
    it(`${file}: the load gives up, says so, and R fetches it again`, T, async () => {
      suite.site.faults.set(file, 'stalled');
      try {
        const context = await suite.browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(desktop);
        // The page's own load never ends while a file hangs: only its HTML is waited for.
        await page.goto(`${suite.site.origin}/?dice=1&stall=1500`, { waitUntil: 'domcontentloaded' });
        await page.waitForFunction(() => window.kovPage?.state === 'broken', { timeout: 15000 });
        assert.match(await page.$eval('#status', (e) => e.textContent), /stopped.*press R/);
        suite.site.faults.delete(file);
        await page.keyboard.press('r');
        await waitInput(page);
        assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
        await context.close();
      } finally {
        suite.site.faults.delete(file);
      }
    });
  }
});

describe("the page's own script hanging or missing", () => {
  /** @type {{fault: 'stalled' | 'missing', retry: 'the Retry button' | 'R', told: RegExp}[]} */
  const cases = [
    { fault: 'stalled', retry: 'the Retry button', told: /has not loaded in 10 s.*main\.js.*Retry/ },
    { fault: 'stalled', retry: 'R', told: /has not loaded in 10 s.*main\.js.*Retry/ },
    { fault: 'missing', retry: 'the Retry button', told: /could not load its script, main\.js: Retry/ },
  ];
  for (const { fault, retry, told } of cases) {
    it(`main.js ${fault}: the player is told within about 10 s, and ${retry} loads the page again`, T, async () => {
      suite.site.faults.set('/main.js', fault);
      const context = await suite.browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.setViewport(desktop);
        // Neither the page's load nor its DOMContentLoaded comes while its script hangs.
        void page.goto(`${suite.site.origin}/?dice=1`, { waitUntil: 'load', timeout: 60000 }).catch(() => {});
        const since = Date.now();
        await page.waitForSelector('#retry', { visible: true, timeout: 15000 });
        assert.ok(Date.now() - since < 13000, `told after ${Date.now() - since} ms`);
        assert.match(await page.$eval('#status', (e) => e.textContent), told);
        assert.match(await page.$eval('#stalled', (e) => e.textContent), told);
        suite.site.faults.delete('/main.js');
        const reloaded = page.waitForNavigation({ waitUntil: 'load' });
        if (retry === 'R') await page.keyboard.press('r');
        else await page.click('#retry');
        await reloaded;
        await waitInput(page);
        assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
        assert.equal(await page.$('#stalled'), null);
      } finally {
        suite.site.faults.delete('/main.js');
        await context.close();
      }
    });
  }
});

describe("the terminal view's files stalling mid-file", () => {
  it('xterm.js: within about 10 s the run goes on in the text view, told, and the button tries again', T, async () => {
    suite.site.faults.set('/xterm.js', 'stalled');
    try {
      const { page, log } = await openPage(suite.browser, suite.site.origin, '?dice=1&view=text', desktop);
      await waitInput(page);
      await page.click('#view');
      const since = Date.now();
      await page.waitForFunction(
        () =>
          /terminal view could not load \(xterm\.js: the download stopped/i.test(
            document.getElementById('status').textContent,
          ),
        { timeout: 15000 },
      );
      assert.ok(Date.now() - since < 13000, `told after ${Date.now() - since} ms`);
      assert.equal(await page.evaluate(() => window.kovPage.view), 'text');
      assert.equal(await page.$eval('#textview', (e) => e.hidden), false);
      suite.site.faults.delete('/xterm.js');
      await page.click('#view');
      await page.waitForFunction(() => window.kovPage.view === 'terminal' && window.kovPage.size() !== null, {
        timeout: 10000,
      });
      assert.deepEqual(
        log.errors.filter((e) => e.startsWith('pageerror')),
        [],
      );
      await page.close();
    } finally {
      suite.site.faults.delete('/xterm.js');
    }
  });
});
