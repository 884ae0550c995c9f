// How long a reload takes to rebuild a long run (not a timed test): the
// winning session typed up to its last question in the text view, then the
// page reloaded, timed from the reload to the game waiting again, once as it
// is and once with the CPU 4x slower. Checks that the rebuilt output is the
// same bytes.
//   node bench/web_reload_bench.mjs [ENTRIES]
// Needs the web build (build-web/site, or KOV_WEB_SITE) and chromium.
import { launchBrowser, openPage } from '../web/test/support/browser.mjs';
import { game } from '../web/test/support/native.mjs';
import { serveSite } from '../web/test/support/server.mjs';

const win = game('win');
const lines = win.input.toString('utf8').split('\n').slice(0, -1);
const entries = Number(process.argv[2] || lines.length - 1);

const site = await serveSite();
const browser = await launchBrowser();
try {
  for (const cpu of [1, 4]) {
    const { page } = await openPage(browser, site.origin, `?dice=${win.dice.join(',')}&view=text`);
    const waiting = () =>
      page.waitForFunction(() => window.kovPage.waiting || window.kovPage.state === 'over', { timeout: 120000 });
    await waiting();
    for (const line of lines.slice(0, entries)) {
      if (line) await page.keyboard.type(line);
      await page.keyboard.press('Enter');
      await waiting();
    }
    const before = await page.evaluate(() => window.kovPage.runOutput());
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    const t0 = performance.now();
    await page.reload({ waitUntil: 'load' });
    await waiting();
    const ms = Math.round(performance.now() - t0);
    const after = await page.evaluate(() => window.kovPage.runOutput());
    console.log(
      `reload after ${entries} entries, CPU x${cpu}: ${ms} ms; same ${after.length} bytes: ${after === before}`,
    );
    await page.close();
  }
} finally {
  await browser.close();
  site.close();
}
