// How a long save replays in the page (not a timed test): a save file of
// ENTRIES wrong keys at a question that asks again, from another build (so the
// replay is judged by its digest of the screen), loaded in the text view; the
// time until the run continues, and the longest the page went without
// answering meanwhile (the longest gap between two ticks of a 10 ms timer in
// the page). Checks that the replay printed the native game's bytes.
//   node bench/web_long_replay_bench.mjs [ENTRIES...]   (default 1000 5000 10000)
// Needs the web build (build-web/site, or KOV_WEB_SITE), the native build and chromium.
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, openPage } from '../web/test/support/browser.mjs';
import { nativeSave, tmp } from '../web/test/support/native.mjs';
import { serveSite } from '../web/test/support/server.mjs';

const counts = process.argv.slice(2).map(Number);
const site = await serveSite();
const browser = await launchBrowser();
try {
  for (const n of counts.length ? counts : [1000, 5000, 10000]) {
    const typed = ['Ann\n', '\n', '\n', '\n', '\n', ...Array(n - 5).fill('q\n')];
    const { output: out, save } = await nativeSave(typed, [1], { build: 'bench', seed: 3 });
    const file = path.join(tmp, `bench-${n}.kovsave.json`);
    writeFileSync(file, JSON.stringify(save));

    const { page } = await openPage(browser, site.origin, '?dice=1&view=text');
    await page.waitForFunction(() => window.kovPage.waiting, { timeout: 60000 });
    await page.evaluate(() => {
      const w = /** @type {any} */ (window);
      w.longestGap = 0;
      let last = performance.now();
      setInterval(() => {
        const now = performance.now();
        w.longestGap = Math.max(w.longestGap, now - last);
        last = now;
      }, 10);
    });
    await page.click('#more summary');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#load-save')]);
    const t0 = performance.now();
    await chooser.accept([file]);
    await page.waitForFunction(() => window.kovPage.waiting && window.kovPage.seed === 3, { timeout: 240000 });
    const ms = Math.round(performance.now() - t0);
    const gap = Math.round(await page.evaluate(() => /** @type {any} */ (window).longestGap));
    const same = (await page.evaluate(() => window.kovPage.runOutput())) === out;
    console.log(
      `${n} entries (${JSON.stringify(save).length} bytes, ${out.length} printed): ${ms} ms to continue, ` +
        `longest without answering ${gap} ms; same bytes: ${same}`,
    );
    await page.close();
  }
} finally {
  await browser.close();
  site.close();
}
