// Figures of the first question on a phone (not a timed test): in headless
// Chromium with the phone profile of web_bench.mjs (390x844, the CPU 4x
// slower, 1.6 Mbit/s down, 150 ms latency, the site served gzipped), the
// page's first contentful paint and the time the first question ("What's
// your name?") is painted, from navigation: on first visits (a new profile
// each) and on repeat visits (a new tab once the service worker has the
// site). The question is timed by the element timing of the page's own first
// screen where index.html has one, else by the game's first prompt.
//   node bench/web_first_paint_bench.mjs [LOADS]
// Needs the web build (build-web/site, or KOV_WEB_SITE) and chromium.
import { launchBrowser } from '../web/test/support/browser.mjs';
import { serveSiteGzipped, siteDir } from '../web/test/support/server.mjs';

const loads = Number(process.argv[2] || 5);
const viewport = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

/** @param {any} page */
async function throttle(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 150,
    downloadThroughput: 1.6e6 / 8,
    uploadThroughput: 750e3 / 8,
  });
}

/** A new tab at the page: its first contentful paint and its first question, in ms. */
async function visit(/** @type {any} */ context, /** @type {string} */ origin) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  await throttle(page);
  await page.evaluateOnNewDocument(() => {
    const w = /** @type {any} */ (window);
    w.benchQuestion = null;
    new PerformanceObserver((l) => {
      for (const e of l.getEntries())
        if (/** @type {any} */ (e).identifier === 'first-question') w.benchQuestion = e.startTime;
    }).observe({ type: 'element', buffered: true });
  });
  await page.goto(`${origin}/`, { waitUntil: 'load', timeout: 60000 });
  await page.waitForFunction(() => typeof window.kovPage?.firstPromptMs === 'number', { timeout: 60000 });
  const t = await page.evaluate(() => ({
    fcp: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
    question: /** @type {any} */ (window).benchQuestion ?? window.kovPage.firstPromptMs,
  }));
  return { page, ...t };
}

/** Until the profile's service worker keeps the whole site. */
const installed = (/** @type {any} */ page) =>
  page.waitForFunction(
    async () =>
      Boolean((await navigator.serviceWorker.ready).active) &&
      (await caches.keys()).some((k) => k.startsWith('kovquest-site-')),
    { timeout: 60000, polling: 200 },
  );

const median = (/** @type {number[]} */ xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await serveSiteGzipped(siteDir());
const browser = await launchBrowser();
/** @type {{fcp: number, question: number}[]} */
const first = [];
/** @type {{fcp: number, question: number}[]} */
const repeat = [];
try {
  for (let i = 0; i < loads; i++) {
    const context = await browser.createBrowserContext();
    const one = await visit(context, server.origin);
    first.push(one);
    await installed(one.page);
    await one.page.close();
    const again = await visit(context, server.origin);
    repeat.push(again);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
for (const [what, list] of /** @type {const} */ ([
  ['first visit', first],
  ['repeat visit', repeat],
])) {
  const fcp = median(list.map((x) => x.fcp));
  const q = median(list.map((x) => x.question));
  const ratio = median(list.map((x) => x.question / x.fcp));
  console.log(
    `phone, ${what} (${loads}, medians): first contentful paint ${fcp.toFixed(0)} ms, ` +
      `first question ${q.toFixed(0)} ms, question / paint ${ratio.toFixed(2)}x`,
  );
}
