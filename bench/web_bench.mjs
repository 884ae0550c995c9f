// Figures of the browser build (not a timed test): the gzipped size of the
// WebAssembly game and its JavaScript, of the page's scripts a start fetches,
// of the whole site (its source maps apart), and the time from
// navigation to the first prompt in headless Chromium on 127.0.0.1, for two
// profiles:
//   desktop  the site as it is on disk, nothing throttled;
//   phone    the CPU 4x slower, 1.6 Mbit/s down, 150 ms latency, and the site
//            served gzipped as a static host does;
//   slow     a desktop (a mouse, 1366x768) on that same slow line and CPU.
// Each names the view the first prompt was shown in, and the view the page
// was in once it had settled. Each load is a first visit (a new profile, nothing cached); the first
// REPEATS of them are followed by a repeat visit in the same profile, a new
// tab once the service worker has the site, as a player opening it again.
//   node bench/web_bench.mjs [LOADS] [desktop|phone|slow|all] [REPEATS]
// KOV_BENCH_NO_SW=1 keeps the service worker out (repeat visits from the network).
// Needs the web build (build-web/site, or KOV_WEB_SITE) and chromium.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser } from '../web/test/support/browser.mjs';
import { serveSite, serveSiteGzipped, siteDir } from '../web/test/support/server.mjs';

const dir = siteDir();
const files = readdirSync(dir, { recursive: true, encoding: 'utf8' })
  .filter((f) => !path.basename(f).startsWith('.') && statSync(path.join(dir, f)).isFile())
  .sort();
const size = (f) => readFileSync(path.join(dir, f)).length;
const gz = (f) => gzipSync(readFileSync(path.join(dir, f)), { level: 9 }).length;
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

console.log('file                      bytes   gzip -9');
for (const f of files) console.log(`${f.padEnd(24)} ${String(size(f)).padStart(7)} ${String(gz(f)).padStart(8)}`);
// Source maps are fetched only by a browser's developer tools, never by the page.
const maps = files.filter((f) => f.endsWith('.map'));
const served = files.filter((f) => !f.endsWith('.map'));
/** main.js and the scripts it imports before it runs (its first statements), each once. */
function startScripts(f = 'main.js', seen = new Set()) {
  seen.add(f);
  const text = readFileSync(path.join(dir, f), 'utf8');
  const imports = /\s*import\s*(?:[\w$\s{},*]*?from\s*)?["']\.\/([^"']+)["'];?/y;
  for (let m; (m = imports.exec(text));) if (!seen.has(m[1])) startScripts(m[1], seen);
  return [...seen];
}
const sum = (/** @type {string[]} */ list, /** @type {(f: string) => number} */ by) =>
  list.reduce((n, f) => n + by(f), 0);
const game = gz('kov.wasm') + gz('kov.js');
const start = startScripts();
console.log(`game (kov.wasm + kov.js), gzipped: ${kb(game)}`);
console.log(`the page's scripts at a start (${start.join(', ')}), gzipped: ${kb(sum(start, gz))}`);
console.log(`whole site, gzipped file by file: ${kb(sum(served, gz))} (${kb(sum(served, size))} uncompressed)`);
if (maps.length > 0) console.log(`source maps beside it: ${kb(sum(maps, gz))} gzipped (${kb(sum(maps, size))})`);

const loads = Number(process.argv[2] || 20);
const which = process.argv[3] || 'all';
const slowLine = { cpu: 4, downBytesPerS: 1.6e6 / 8, upBytesPerS: 750e3 / 8, latencyMs: 150 };
const profiles = {
  desktop: { serve: serveSite, viewport: { width: 1280, height: 900 }, throttle: null },
  phone: {
    serve: serveSiteGzipped,
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 },
    throttle: slowLine,
  },
  slow: { serve: serveSiteGzipped, viewport: { width: 1366, height: 768 }, throttle: slowLine },
};
const names = which === 'all' ? Object.keys(profiles) : [which];
if (!names.every((n) => n in profiles)) throw new Error(`unknown profile ${which}: desktop, phone, slow or all`);

const repeats = Number(process.argv[4] || 5);
const noWorker = process.env.KOV_BENCH_NO_SW === '1';

/** The views a first prompt was shown in and settled in ("text then terminal"). */
const views = new Set();

/** A new tab of the profile, throttled as the profile says, at the first prompt: its time. */
async function visit(context, profile, origin) {
  const page = await context.newPage();
  await page.setViewport(profile.viewport);
  if (noWorker) await page.setBypassServiceWorker(true);
  if (profile.throttle) {
    const t = profile.throttle;
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: t.cpu });
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: t.latencyMs,
      downloadThroughput: t.downBytesPerS,
      uploadThroughput: t.upBytesPerS,
    });
  }
  await page.goto(`${origin}/`, { waitUntil: 'load', timeout: 60000 });
  await page.waitForFunction(() => typeof window.kovPage?.firstPromptMs === 'number', { timeout: 60000 });
  const ms = await page.evaluate(() => window.kovPage.firstPromptMs);
  const first = await page.evaluate(() => window.kovPage.firstPromptView ?? window.kovPage.view);
  await page.waitForFunction(() => window.kovPage.settled ?? true, { timeout: 60000 });
  views.add(`${first} then ${await page.evaluate(() => window.kovPage.view)}`);
  return { page, ms };
}

/** Waits until the profile's service worker keeps the whole site. */
const installed = (page) =>
  page.waitForFunction(
    async () =>
      Boolean((await navigator.serviceWorker.ready).active) &&
      (await caches.keys()).some((k) => k.startsWith('kovquest-site-')),
    { timeout: 60000, polling: 200 },
  );

function summary(times) {
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  return `median ${median.toFixed(0)} ms (fastest ${times[0].toFixed(0)} ms, slowest ${times[times.length - 1].toFixed(0)} ms)`;
}

const browser = await launchBrowser();
try {
  for (const name of names) {
    const profile = profiles[name];
    const server = await profile.serve(dir);
    const first = [];
    const repeat = [];
    views.clear();
    try {
      for (let i = 0; i < Math.max(loads, repeats); i++) {
        // A fresh profile each time: nothing cached from the previous load.
        const context = await browser.createBrowserContext();
        const one = await visit(context, profile, server.origin);
        if (i < loads) first.push(one.ms);
        if (i < repeats) {
          if (!noWorker) await installed(one.page);
          await one.page.close();
          repeat.push((await visit(context, profile, server.origin)).ms);
        }
        await context.close();
      }
    } finally {
      server.close();
    }
    if (loads > 0)
      console.log(
        `${name}: navigation to the first prompt on screen, ${loads} first visits: ${summary(first)}; ` +
          `view: ${[...views].join(', ')}`,
      );
    if (repeats > 0)
      console.log(
        `${name}: the same, ${repeats} repeat visits${noWorker ? ' without the service worker' : ''}: ${summary(repeat)}`,
      );
  }
} finally {
  await browser.close();
}
