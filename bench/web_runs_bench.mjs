// What a run costs where the page continues or replays it (not a timed test),
// on a phone (390x844, touch) with the CPU 4x slower, for each site given side
// by side in one run (default: the web build's):
//   - a fresh start's time to the first question, and a reload's that resumes
//     the longest real run (the winning session up to its last question),
//     and their ratio;
//   - the longest main-thread task while a link replays: the winning run's
//     link, and one of the most lines a link may hold (9,000 in one entry),
//     in the text view and in the terminal view.
//   node bench/web_runs_bench.mjs [SITE_DIR...]
// Needs chromium.
import { deflateRawSync } from 'node:zlib';
import { launchBrowser } from '../web/test/support/browser.mjs';
import { game } from '../web/test/support/native.mjs';
import { serveSite, siteDir } from '../web/test/support/server.mjs';

const win = game('win');
const lines = win.input.toString('utf8').split('\n').slice(0, -1);
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const dirs = process.argv.slice(2).length > 0 ? process.argv.slice(2) : [siteDir()];

/** @param {string} build @param {string[]} typed */
const linkTo = (build, typed) =>
  `#replay=${deflateRawSync(Buffer.from(JSON.stringify([1, build, 0, win.dice, typed]))).toString('base64url')}`;

/** @param {Awaited<ReturnType<typeof phonePage>>['page']} page */
const waiting = (page) =>
  page.waitForFunction(() => window.kovPage.waiting || window.kovPage.state === 'over', { timeout: 300000 });

/** A page of a fresh browser context, the longest tasks it runs recorded. @param {Awaited<ReturnType<typeof launchBrowser>>} browser */
async function phonePage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  await page.evaluateOnNewDocument(() => {
    /** @type {any} */ (window).kovLongest = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries())
        /** @type {any} */ (window).kovLongest = Math.max(/** @type {any} */ (window).kovLongest, e.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
  const cdp = await page.createCDPSession();
  return { context, page, cpu: (/** @type {number} */ rate) => cdp.send('Emulation.setCPUThrottlingRate', { rate }) };
}

const browser = await launchBrowser();
try {
  for (const dir of dirs) {
    const site = await serveSite(dir);
    const url = `${site.origin}/?dice=${win.dice.join(',')}&view=text`;

    const fresh = await phonePage(browser);
    await fresh.cpu(4);
    await fresh.page.goto(url, { waitUntil: 'load' });
    await waiting(fresh.page);
    await fresh.page.waitForFunction(() => window.kovPage.firstPromptMs !== null);
    const freshMs = await fresh.page.evaluate(() => window.kovPage.firstPromptMs ?? 0);
    await fresh.cpu(1);
    for (const line of lines.slice(0, -1)) {
      if (line) await fresh.page.keyboard.type(line);
      await fresh.page.keyboard.press('Enter');
      await waiting(fresh.page);
    }
    await new Promise((resolve) => setTimeout(resolve, 1000)); // the last save made
    await fresh.cpu(4);
    await fresh.page.reload({ waitUntil: 'load' });
    await waiting(fresh.page);
    await fresh.page.waitForFunction(() => window.kovPage.firstPromptMs !== null);
    const resumeMs = await fresh.page.evaluate(() => window.kovPage.firstPromptMs ?? 0);
    await fresh.context.close();
    console.log(
      `${dir}: phone, CPU x4: first question ${Math.round(freshMs)} ms fresh, ${Math.round(resumeMs)} ms resuming ` +
        `${lines.length - 1} entries: x${(resumeMs / freshMs).toFixed(2)}`,
    );

    const build = /'([0-9a-f]+)'/.exec(await (await fetch(`${site.origin}/build-id.js`)).text())?.[1] ?? '';
    for (const [what, typed, view] of /** @type {const} */ ([
      ['the winning run', lines.map((l) => `${l}\n`), 'text'],
      ['9,000 lines in one entry', ['Ann\n', '\n', '\n', '\n', '\n', 'q\n'.repeat(8990)], 'text'],
      ['9,000 lines in one entry', ['Ann\n', '\n', '\n', '\n', '\n', 'q\n'.repeat(8990)], 'terminal'],
    ])) {
      const t = await phonePage(browser);
      await t.page.goto(url.replace('view=text', `view=${view}`), { waitUntil: 'load' });
      await waiting(t.page);
      await t.cpu(4);
      const t0 = performance.now();
      await t.page.evaluate(
        (h) => {
          /** @type {any} */ (window).kovLongest = 0; // the tasks of the replay alone
          location.hash = h;
        },
        linkTo(build, [...typed]),
      );
      await t.page.waitForFunction(() => window.kovPage.seed === 0, { timeout: 60000 });
      await waiting(t.page);
      const ms = Math.round(performance.now() - t0);
      const longest = Math.round(await t.page.evaluate(() => /** @type {any} */ (window).kovLongest));
      const line = await t.page.evaluate(() => document.getElementById('status')?.textContent ?? '');
      console.log(
        `${dir}: link of ${what}, ${view} view, CPU x4: ${ms} ms, longest task ${longest} ms; "${line.slice(0, 60)}"`,
      );
      await t.context.close();
    }
    site.close();
  }
} finally {
  await browser.close();
}
