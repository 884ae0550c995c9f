// Figures of the switch to the terminal view (not a timed test): the longest
// task and the total blocking time (the part of each task past 50 ms, summed)
// from the click on the view button until the terminal shows the run, in
// headless Chromium with the CPU 4x slower, on a phone held upright and on a
// desktop. Each switch is measured twice: the first, which loads xterm.js
// and writes the story so far, and a later one, back from the text view. Then
// the text size is made larger twice in the terminal view, and that is
// measured too.
//   node bench/web_switch_bench.mjs [RUNS] [phone|desktop]
// Needs the web build (build-web/site, or KOV_WEB_SITE) and chromium.
import { launchBrowser, playPages, waitInput } from '../web/test/support/browser.mjs';
import { serveSite } from '../web/test/support/server.mjs';

const runs = Number(process.argv[2] || 3);
const profiles = {
  phone: { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 3 },
  desktop: { width: 1366, height: 768 },
};

/** @param {any} page */
async function startWatch(page) {
  await page.evaluate(() => {
    const w = /** @type {any} */ (window);
    w.benchTasks = [];
    w.benchObserver?.disconnect();
    w.benchObserver = new PerformanceObserver((l) => {
      for (const e of l.getEntries()) w.benchTasks.push(e.duration);
    });
    w.benchObserver.observe({ type: 'longtask' });
  });
}

/** The long tasks since startWatch, once two frames have been painted after `done`. */
async function stopWatch(/** @type {any} */ page) {
  const tasks = await page.evaluate(
    () =>
      new Promise((resolve) =>
        requestAnimationFrame(() =>
          requestAnimationFrame(() => setTimeout(() => resolve(/** @type {any} */ (window).benchTasks), 100)),
        ),
      ),
  );
  const list = /** @type {number[]} */ (tasks);
  return {
    longest: Math.max(0, ...list),
    blocking: list.reduce((n, d) => n + Math.max(0, d - 50), 0),
  };
}

/** Clicks a button and waits for the terminal (or the text view) to show. */
async function switchTo(/** @type {any} */ page, /** @type {string} */ view) {
  await startWatch(page);
  await page.click('#view');
  await page.waitForFunction(
    (v) => window.kovPage.view === v && (v === 'text' || window.kovPage.size() !== null),
    { timeout: 60000 },
    view,
  );
  return stopWatch(page);
}

const site = await serveSite();
const browser = await launchBrowser();
/** @type {Record<string, Record<string, {longest: number, blocking: number}[]>>} */
const figures = {};
try {
  for (const [name, viewport] of Object.entries(profiles)) {
    if (process.argv[3] && process.argv[3] !== name) continue;
    figures[name] = { first: [], again: [], larger: [] };
    for (let i = 0; i < runs; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.on('dialog', (d) => void d.accept()); // "switch anyway?" where the text would be small
      await page.setViewport(viewport);
      await page.goto(`${site.origin}/?dice=1&view=text`, { waitUntil: 'load' });
      await waitInput(page);
      await playPages(page, 6); // a story to write into the terminal
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      figures[name].first.push(await switchTo(page, 'terminal'));
      await switchTo(page, 'text');
      figures[name].again.push(await switchTo(page, 'terminal'));
      await startWatch(page);
      for (let k = 0; k < 2; k++) {
        await page.click('#comfort summary'); // the menu closes once a size is chosen
        await page.click('#text-larger');
      }
      figures[name].larger.push(await stopWatch(page));
      await context.close();
    }
  }
} finally {
  await browser.close();
  site.close();
}

const median = (/** @type {number[]} */ xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
console.log(`CPU 4x, ${runs} runs each, medians (ms):`);
console.log('profile   switch                 longest task   total blocking');
for (const [name, f] of Object.entries(figures))
  for (const [what, list] of Object.entries(f))
    console.log(
      `${name.padEnd(9)} ${what.padEnd(22)} ${median(list.map((x) => x.longest))
        .toFixed(0)
        .padStart(12)} ${median(list.map((x) => x.blocking))
        .toFixed(0)
        .padStart(16)}`,
    );
