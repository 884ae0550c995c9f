// Figures of the browser build (not a timed test): the gzipped size of the
// WebAssembly game and its JavaScript, of the whole site, and the time from
// navigation to the first prompt in headless Chromium on 127.0.0.1.
//   node bench/web_bench.mjs [LOADS]
// Needs the web build (build-web/site, or KOV_WEB_SITE) and chromium.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, serveSite, siteDir } from '../web/test/support.mjs';

const dir = siteDir();
const files = readdirSync(dir).sort();
const size = (f) => readFileSync(path.join(dir, f)).length;
const gz = (f) => gzipSync(readFileSync(path.join(dir, f)), { level: 9 }).length;
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

console.log('file            bytes   gzip -9');
for (const f of files) console.log(`${f.padEnd(14)} ${String(size(f)).padStart(7)} ${String(gz(f)).padStart(8)}`);
const game = gz('kov.wasm') + gz('kov.js');
const site = files.reduce((n, f) => n + gz(f), 0);
const raw = files.reduce((n, f) => n + size(f), 0);
console.log(`game (kov.wasm + kov.js), gzipped: ${kb(game)}`);
console.log(`whole site, gzipped file by file: ${kb(site)} (${kb(raw)} uncompressed)`);

const loads = Number(process.argv[2] || 20);
const server = await serveSite(dir);
const browser = await launchBrowser();
const times = [];
try {
  for (let i = 0; i < loads; i++) {
    // A fresh context each time: nothing cached from the previous load.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(`${server.origin}/`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.kovPage.firstPromptMs !== null, { timeout: 20000 });
    times.push(await page.evaluate(() => window.kovPage.firstPromptMs));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(
  `navigation to the first prompt on screen, ${loads} cold loads: median ${median.toFixed(0)} ms ` +
    `(fastest ${times[0].toFixed(0)} ms, slowest ${times[times.length - 1].toFixed(0)} ms)`,
);
