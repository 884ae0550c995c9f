// What one typed entry costs as a run grows (not a timed test), in headless
// Chromium with the CPU 4x slower:
//   entries  the winning session typed in the text view, each entry timed from
//            its Enter to the next question painted (the frame after the game
//            waits again); the medians of the first ten and the last ten, and
//            their ratio;
//   flood    N Enters typed at once at a question that answers every one
//            ("Quit mashing random keys..."), in the text view and in the
//            terminal view: the time until the game waits after the last, per line.
//   node bench/web_entry_bench.mjs [entries|flood|both] [FLOOD_LINES,...] [text,terminal]
// Needs the web build (build-web/site, or KOV_WEB_SITE) and chromium.
import { launchBrowser, openPage } from '../web/test/support/browser.mjs';
import { game } from '../web/test/support/native.mjs';
import { serveSite } from '../web/test/support/server.mjs';

const which = process.argv[2] || 'both';
const floods = (process.argv[3] || '500,2000').split(',').map(Number);
const views = (process.argv[4] || 'text,terminal').split(',');
const CPU = 4;
const win = game('win');
const lines = win.input.toString('utf8').split('\n').slice(0, -1);
const query = (view) => `?dice=${win.dice.join(',')}&view=${view}`;

/** @param {number[]} xs */
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function throttled(browser, origin, view) {
  const { page } = await openPage(browser, origin, query(view));
  await page.waitForFunction(() => window.kovPage.waiting, { timeout: 60000 });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU });
  return page;
}

// In the page: the line typed into the field, Enter, then the time until the
// frame after the game waits (or the run ends) has been painted.
function typeAndTime(line) {
  const input = /** @type {HTMLInputElement} */ (document.getElementById('line'));
  input.value = line;
  const t0 = performance.now();
  input.dispatchEvent(
    new KeyboardEvent('keydown', {
      key: 'Enter',
      bubbles: true,
      cancelable: true,
    }),
  );
  return new Promise((resolve) => {
    const check = () => {
      const page = /** @type {any} */ (window).kovPage;
      if (!page.waiting && page.state !== 'over') {
        requestAnimationFrame(check);
        return;
      }
      // A message posted from a frame's callback arrives once that frame is painted.
      const ch = new MessageChannel();
      ch.port1.onmessage = () => resolve(performance.now() - t0);
      ch.port2.postMessage(0);
    };
    requestAnimationFrame(check);
  });
}

async function entries(browser, origin) {
  const page = await throttled(browser, origin, 'text');
  const times = [];
  for (const line of lines) times.push(await page.evaluate(typeAndTime, line));
  const result = await page.evaluate(() => window.kovPage.result);
  const doc = await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]);
  await page.close();
  const first = median(times.slice(0, 10));
  const last = median(times.slice(-10));
  console.log(
    `text view, CPU x${CPU}, the winning session (${times.length} entries, ${result}): ` +
      `first ten median ${first.toFixed(0)} ms, last ten median ${last.toFixed(0)} ms, ` +
      `ratio ${(last / first).toFixed(2)}, slowest ${Math.max(...times).toFixed(0)} ms; ` +
      `document ${doc[0]} px high in a ${doc[1]} px window`,
  );
}

// In the page: n Enters, each its own task as keys that come faster than the
// page takes them, into the view's own field; window.floodMs: the time until
// the game has asked again after the last of them.
function floodEnters(view, n) {
  const page = /** @type {any} */ (window).kovPage;
  const target =
    view === 'terminal'
      ? /** @type {HTMLElement} */ (document.querySelector('#terminal .xterm-helper-textarea'))
      : /** @type {HTMLElement} */ (document.getElementById('line'));
  let sent = 0;
  const t0 = performance.now();
  const ch = new MessageChannel();
  ch.port1.onmessage = () => {
    const e = new KeyboardEvent('keydown', {
      key: 'Enter',
      code: 'Enter',
      bubbles: true,
      cancelable: true,
    });
    // xterm.js reads the legacy key code.
    Object.defineProperty(e, 'keyCode', { get: () => 13 });
    Object.defineProperty(e, 'which', { get: () => 13 });
    target.dispatchEvent(e);
    sent++;
  };
  for (let i = 0; i < n; i++) ch.port2.postMessage(0);
  // The game waits again only once it has read every line sent.
  const check = () => {
    if (sent === n && page.waiting)
      /** @type {any} */ (window).floodMs = performance.now() - t0;
    else setTimeout(check, 20);
  };
  check();
}

// The question that answers every Enter: the stranger's newsletter.
const NEWSLETTER = 'newsletter? (y/n)';

async function flood(browser, origin, view, n) {
  const page = await throttled(browser, origin, view);
  for (const line of lines.slice(0, 5)) {
    if (line) await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.kovPage.waiting, {
      timeout: 60000,
    });
  }
  const asked = (s) => s.split(NEWSLETTER).length - 1;
  const before = asked(await page.evaluate(() => window.kovPage.runOutput()));
  if (before !== 1) throw new Error(`expected the newsletter question, saw it ${before} times`);
  await page.evaluate(floodEnters, view, n);
  let ms = null;
  while (ms === null) {
    await new Promise((resolve) => setTimeout(resolve, 500));
    // A page that is slow to answer is asked again.
    ms = await page.evaluate(() => /** @type {any} */ (window).floodMs ?? null).catch(() => null);
  }
  const after = asked(await page.evaluate(() => window.kovPage.runOutput()));
  if (after !== n + 1) throw new Error(`${n} Enters were answered ${after - 1} times`);
  await page.close();
  console.log(
    `${view} view, CPU x${CPU}, ${n} Enters typed at once: ${(ms / 1000).toFixed(1)} s, ${(ms / n).toFixed(1)} ms a line`,
  );
}

const site = await serveSite();
const browser = await launchBrowser();
try {
  if (which === 'entries' || which === 'both') await entries(browser, site.origin);
  if (which === 'flood' || which === 'both')
    for (const view of views) for (const n of floods) await flood(browser, site.origin, view, n);
} finally {
  await browser.close();
  site.close();
}
