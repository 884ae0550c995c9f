// @ts-check
// Headless Chromium for the browser tests and the benchmark, a page of the
// site in it, and what the tests do with a page again and again: wait for
// the game to ask, turn on downloads and wait for one.
import { existsSync, mkdtempSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { tmp } from './native.mjs';
import { waitFor } from './wait.mjs';

// Debian's chromium, or the one CHROMIUM names.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (existsSync(p)) return p;
    }
  }
  throw new Error('chromium not found: install it or set CHROMIUM');
}

// Headless Chromium with a new empty profile and nothing that calls home. It
// talks to us over a pipe, so it goes when this process goes.
export async function launchBrowser() {
  process.env.PUPPETEER_SKIP_DOWNLOAD = '1';
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = mkdtempSync(path.join(tmp, 'profile-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    pipe: true,
    args,
    ignoreDefaultArgs: ['--user-data-dir'],
    timeout: 60000,
  });
  // However this process ends, the browser and its helpers go too: it was
  // started as the leader of its own process group.
  const pid = browser.process()?.pid;
  process.on('exit', () => {
    if (!pid) return;
    try {
      process.kill(-pid, 'SIGKILL');
    } catch {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }
  });
  return browser;
}

// A page of the site that records every request and every error it logs, in
// a context of its own: it sees no save (localStorage) of another page. Its
// requests pass the site's service worker by, so that a reload reaches the
// host as on a first visit (offline.test.mjs is the service worker's test).
export async function openPage(browser, origin, query = '', viewport = { width: 1280, height: 900 }) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.once('close', () => context.close().catch(() => {}));
  await page.setViewport(viewport);
  await page.setBypassServiceWorker(true);
  const log = { foreign: [], errors: [], requests: [] };
  await page.setRequestInterception(true);
  page.on('request', (req) => {
    const url = req.url();
    log.requests.push(url);
    if (url.startsWith(origin + '/') || url.startsWith('data:') || url.startsWith('blob:')) {
      req.continue();
    } else {
      log.foreign.push(url);
      req.abort();
    }
  });
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') log.errors.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => log.errors.push(`pageerror: ${e.message}`));
  page.on('requestfailed', (req) => {
    if (!log.foreign.includes(req.url())) log.errors.push(`request failed: ${req.url()}`);
  });
  await page.goto(`${origin}/${query}`, { waitUntil: 'load' });
  return { page, log };
}

/**
 * What every browser test file sets up: a watchdog, so that CI never hangs
 * (past it the run fails, and the exit handlers kill the browser), one site
 * server and one browser for the file, both closed after it.
 * @template {{origin: string, close: () => void}} S
 * @param {string} name the tests, as the watchdog's message names them
 * @param {() => Promise<S>} serve
 * @returns {{site: S, browser: import('puppeteer-core').Browser}} filled in before the first test
 */
export function browserSuite(name, serve) {
  const watchdog = setTimeout(() => {
    console.error(`${name}: out of time`);
    process.exit(1);
  }, 270000);
  watchdog.unref();
  const suite = /** @type {{site: S, browser: import('puppeteer-core').Browser}} */ ({});
  before(async () => {
    suite.site = await serve();
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close().catch(() => {});
    suite.site?.close();
  });
  return suite;
}

/**
 * Until the game waits for typed input, or the run is over (or the game
 * could not load), the page is in the view it chose (the text view that
 * asked first has handed over), and a frame has been painted since: what the
 * player sees (the page may leave the scroll of a flood of lines to the frame).
 * @param {import('puppeteer-core').Page} page
 */
export async function waitInput(page, timeout = 20000) {
  await page.waitForFunction(
    () => (window.kovPage.waiting || ['over', 'broken'].includes(window.kovPage.state)) && window.kovPage.settled,
    { timeout },
  );
  await frames(page, 1);
}

/**
 * Until the page has drawn `n` more frames: what it does in answer to a
 * change (a resize, a new view) is laid out and painted by then.
 * @param {import('puppeteer-core').Page} page
 */
export async function frames(page, n = 2) {
  for (let i = 0; i < n; i++)
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined))));
}

/**
 * Gives the window a new size, and waits until the page has seen it (its
 * resize event) and answered it (two frames).
 * @param {import('puppeteer-core').Page} page
 * @param {import('puppeteer-core').Viewport} viewport
 */
export async function resizeTo(page, viewport) {
  await page.evaluate(() => {
    /** @type {any} */ (window).kovTestResized = new Promise((resolve) =>
      window.addEventListener('resize', () => resolve(undefined), { once: true }),
    );
  });
  await page.setViewport(viewport);
  await page.evaluate(() => /** @type {any} */ (window).kovTestResized);
  await frames(page);
}

/**
 * Plays on as a player does: types the name, then presses Enter at that many
 * pauses, waiting for the game before each key and after the last.
 * @param {import('puppeteer-core').Page} page
 * @param {number} pauses
 */
export async function playPages(page, pauses) {
  await page.keyboard.type('Ann');
  await page.keyboard.press('Enter');
  for (let i = 0; i < pauses; i++) {
    await waitInput(page);
    await page.keyboard.press('Enter');
  }
  await waitInput(page);
}

/**
 * Whether the log shows its end as the player sees it: asked at two frames in
 * a row, so that a log resized between two frames, which the page pins to its
 * end again before it paints, does not count as away from it.
 * @param {import('puppeteer-core').Page} page
 * @returns {Promise<boolean>}
 */
export function logShowsEnd(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const log = /** @type {HTMLElement} */ (document.getElementById('log'));
        const atEnd = () => log.scrollTop + log.clientHeight >= log.scrollHeight - 4;
        requestAnimationFrame(() => {
          const first = atEnd();
          requestAnimationFrame(() => resolve(first || atEnd()));
        });
      }),
  );
}

/** Until the run is over. @param {import('puppeteer-core').Page} page */
export async function waitOver(page) {
  await page.waitForFunction(() => window.kovPage.state === 'over', { timeout: 20000 });
}

/** Ctrl and a key. @param {import('puppeteer-core').Page} page @param {string} key */
export async function ctrl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(/** @type {import('puppeteer-core').KeyInput} */ (key));
  await page.keyboard.up('Control');
}

/**
 * Lets the page download into a new folder of its own.
 * @param {import('puppeteer-core').Page} page
 * @param {string} name the folder's name in the tests' folder
 * @returns {Promise<string>} the folder
 */
export async function allowDownloads(page, name) {
  const dir = path.join(tmp, name);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allow',
    downloadPath: dir,
    browserContextId: page.browserContext().id,
  });
  return dir;
}

/**
 * Waits (up to 10 s) for a download to arrive; resolves with its path, there or not.
 * @param {string} dir the folder of allowDownloads
 * @param {string | RegExp} name the file's name, or a pattern it matches (a name the page makes up)
 */
export async function downloaded(dir, name) {
  const found = () => (typeof name === 'string' ? name : (readdirSync(dir).find((f) => name.test(f)) ?? String(name)));
  await waitFor(() => existsSync(path.join(dir, found())), { what: `the download ${name}`, every: 100 }).catch(
    () => {},
  );
  return path.join(dir, found());
}
