// @ts-check
// The page as an installed app, in a real headless Chromium over HTTP: it is
// installable (Chromium lists no installability error, and the manifest's
// icons are PNGs of their sizes); once opened, a reload with no network opens
// the page from the service worker's cache and continues the saved run, in
// either view; and a rebuilt site published at the same address is fetched in
// the background, while the old build keeps serving every file until the next
// start, which is the new build's in every file; a start that stopped waiting
// for the new build's answer keeps the old build, every file of it, and the
// run. Without service workers the page plays from the network.
//   node web/test/browser/offline.test.mjs
// Needs what browser.test.mjs needs, and cmake (to publish a rebuilt site).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { describe, it } from 'node:test';
import { browserSuite } from '../support/browser.mjs';
import { game, repoRoot, siteDir, tmp } from '../support/native.mjs';

const T = { timeout: 120000 };
const win = game('win');
const winLines = win.input.toString('utf8').split('\n').slice(0, -1);
const published = path.join(tmp, 'published');

/** The site's files as its service worker names them, with their digests. */
function siteFiles(/** @type {string} */ dir) {
  const first = readFileSync(path.join(dir, 'sw.js'), 'utf8').split('\n', 1)[0];
  return JSON.parse(first.replace(/^self\.kovSite = /, '').replace(/;$/, ''));
}

/**
 * Publishes a rebuild of the site at the test's address: every page, style
 * sheet and script with a mark of its own that the page can see, and sw.js
 * written anew by the build's own step.
 */
function publishRebuild() {
  const names = Object.keys(siteFiles(published).files);
  for (const name of names) {
    const file = path.join(published, name);
    const text = () => readFileSync(file, 'utf8');
    if (name.endsWith('.html')) writeFileSync(file, text().replace('</head>', '<meta name="kov-rebuild">\n</head>'));
    else if (name.endsWith('.css'))
      writeFileSync(file, `${text()}\n:root { --kov-rebuild-${name.replace('.', '-')}: 1; }\n`);
    else if (name.endsWith('.js') && name !== 'build-id.js')
      writeFileSync(file, `${text()}\n;(self.kovRebuilt ??= []).push(${JSON.stringify(name)});\n`);
  }
  execFileSync('cmake', [
    `-DSITE=${published}`,
    `-DFILES=${names.join(',')}`,
    `-DWORKER=${path.join(repoRoot, 'web', 'site', 'sw.js')}`,
    '-P',
    path.join(repoRoot, 'web', 'site-files.cmake'),
  ]);
  return siteFiles(published).id;
}

/** A static host over the published folder that can lose its network, or answer late. */
async function serveSwappable() {
  cpSync(siteDir(), published, { recursive: true });
  const types = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
  };
  const host = { origin: '', down: false, lag: 0, requests: 0, close: () => server.close() };
  const server = http.createServer(async (req, res) => {
    host.requests++;
    if (host.down) return void req.socket.destroy();
    if (host.lag) await new Promise((resolve) => setTimeout(resolve, host.lag));
    const name = new URL(req.url || '/', 'http://x').pathname.slice(1) || 'index.html';
    const file = path.join(published, path.normalize(name));
    if (!file.startsWith(published) || !existsSync(file)) return void res.writeHead(404).end();
    const type = types[/** @type {keyof types} */ (path.extname(file))] ?? 'application/octet-stream';
    res.writeHead(200, { 'Content-Type': type }).end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(null)));
  const { port } = /** @type {import('node:net').AddressInfo} */ (server.address());
  host.origin = `http://127.0.0.1:${port}`;
  return host;
}

const suite = browserSuite('offline tests', serveSwappable);

/** @param {import('puppeteer-core').Page} page */
const waitInput = (page) =>
  page.waitForFunction(() => window.kovPage?.waiting || ['over', 'broken'].includes(window.kovPage?.state), {
    timeout: 30000,
  });

/** @param {import('puppeteer-core').Page} page */
async function typeLines(page, /** @type {string[]} */ lines) {
  for (const line of lines) {
    if (line !== '') await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await waitInput(page);
  }
}

/** A tab in a profile of its own, with everything it logs as an error. */
async function openTab(/** @type {import('puppeteer-core').BrowserContext} */ context, query = '') {
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const errors = /** @type {string[]} */ ([]);
  page.on('pageerror', (e) => errors.push(e instanceof Error ? e.message : String(e)));
  await page.goto(`${suite.site.origin}/${query}`, { waitUntil: 'load' });
  await waitInput(page);
  return { page, errors };
}

/** Waits until this tab's site has a build active and its cache filled. */
const offlineReady = (/** @type {import('puppeteer-core').Page} */ page) =>
  page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    return { active: Boolean(reg.active), caches: await caches.keys() };
  });

/** The rebuild's marks in what the tab loaded: the page, each style sheet and script. */
const marks = (/** @type {import('puppeteer-core').Page} */ page) =>
  page.evaluate(() => ({
    html: document.querySelector('meta[name="kov-rebuild"]') !== null,
    css: ['page-css', 'xterm-css'].filter((n) =>
      getComputedStyle(document.documentElement).getPropertyValue(`--kov-rebuild-${n}`),
    ),
    js: [.../** @type {string[]} */ (/** @type {any} */ (window).kovRebuilt ?? [])].sort(),
  }));

const status = (/** @type {import('puppeteer-core').Page} */ page) =>
  page.evaluate(() => document.getElementById('status')?.textContent);

const reload = async (/** @type {import('puppeteer-core').Page} */ page) => {
  await page.reload({ waitUntil: 'load' });
  await waitInput(page);
};

describe('the installed page', { concurrency: false }, () => {
  it('is installable, with icons of the sizes its manifest names', T, async () => {
    // The browser's own profile: Chromium never installs from an incognito one.
    const { page, errors } = await openTab(suite.browser.defaultBrowserContext());
    await offlineReady(page);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = JSON.parse(readFileSync(path.join(published, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'standalone');
    const purposes = new Set();
    for (const icon of manifest.icons) {
      const png = readFileSync(path.join(published, icon.src));
      assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG', icon.src);
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
      purposes.add(`${icon.purpose} ${icon.sizes}`);
    }
    assert.ok(purposes.has('any 512x512') && purposes.has('maskable 512x512'), [...purposes].join(', '));
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('opens with no network and continues the saved run, in either view', T, async () => {
    const context = await suite.browser.createBrowserContext();
    const query = `?dice=${win.dice.join(',')}&view=text`;
    const { page, errors } = await openTab(context, query);
    await typeLines(page, winLines.slice(0, 6));
    const before = await page.evaluate(() => window.kovPage.runOutput());
    const { caches: names } = await offlineReady(page);
    assert.deepEqual(names, [`kovquest-site-${siteFiles(published).id}`]);

    // The network is gone, for the browser and at the host.
    suite.site.down = true;
    await page.setOfflineMode(true);
    const asked = suite.site.requests;
    try {
      for (const view of ['text', 'terminal']) {
        await page.goto(`${suite.site.origin}/?dice=${win.dice.join(',')}&view=${view}`, { waitUntil: 'load' });
        await waitInput(page);
        assert.match(await status(page), /saved run continues/, view);
        assert.equal(await page.evaluate(() => window.kovPage.view), view);
        assert.equal(await page.evaluate(() => window.kovPage.runOutput()), before, view);
      }
      // And it plays on.
      await typeLines(page, winLines.slice(6, 8));
      assert.ok((await page.evaluate(() => window.kovPage.runOutput())).length > before.length);
      assert.equal(suite.site.requests, asked, 'nothing reached the host');
    } finally {
      suite.site.down = false;
      await page.setOfflineMode(false);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('takes a rebuilt site from the next start, never mixing two builds', T, async () => {
    const context = await suite.browser.createBrowserContext();
    const { page, errors } = await openTab(context, '?view=terminal');
    const oldId = siteFiles(published).id;
    await offlineReady(page);
    await reload(page); // now a page of the installed build
    await typeLines(page, ['Ann']);
    const none = { html: false, css: [], js: [] };
    assert.deepEqual(await marks(page), none);
    // The scripts this page runs, each of which the rebuild marks.
    const scripts = await page.evaluate(() =>
      performance
        .getEntriesByType('resource')
        .map((e) => new URL(e.name).pathname.slice(1))
        .filter((n) => n.endsWith('.js') && n !== 'build-id.js')
        .sort(),
    );
    assert.ok(scripts.includes('main.js') && scripts.includes('xterm.js'), scripts.join(' '));

    const newId = publishRebuild();
    assert.notEqual(newId, oldId);
    // The next start still runs the old build, and finds the new one, which
    // installs in the background (slowly here, so that it is not ready before
    // this start) and waits.
    suite.site.lag = 1500;
    await reload(page);
    assert.deepEqual(await marks(page), none);
    suite.site.lag = 0;
    await page.waitForFunction(async () => Boolean((await navigator.serviceWorker.getRegistration())?.waiting), {
      timeout: 30000,
    });
    assert.deepEqual(await marks(page), none, 'the old build still serves this page');
    assert.deepEqual(
      (await offlineReady(page)).caches.sort(),
      [`kovquest-site-${newId}`, `kovquest-site-${oldId}`].sort(),
    );

    // A second tab opened now is the old build too: the first is still open.
    const second = await openTab(context, '?view=terminal');
    assert.deepEqual(await marks(second.page), none, 'a second tab while the first is open');
    await second.page.close();

    // The next start with no other tab open is the new build in every file.
    await reload(page);
    await page.waitForFunction(() => document.querySelector('meta[name="kov-rebuild"]') !== null, { timeout: 30000 });
    assert.deepEqual(await marks(page), { html: true, css: ['page-css', 'xterm-css'], js: scripts });
    assert.match(await status(page), /saved run continues/);
    assert.deepEqual((await offlineReady(page)).caches, [`kovquest-site-${newId}`], 'the old build is gone');
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('keeps its own build when the new one answers after the page stopped waiting', T, async () => {
    cpSync(siteDir(), published, { recursive: true }); // the site as built, before any rebuild
    const context = await suite.browser.createBrowserContext();
    const { page, errors } = await openTab(context, `?dice=${win.dice.join(',')}&view=text`);
    const oldId = siteFiles(published).id;
    await offlineReady(page);
    await reload(page);
    await typeLines(page, winLines.slice(0, 4));
    const before = await page.evaluate(() => window.kovPage.runOutput());
    const newId = publishRebuild();
    await reload(page);
    await page.waitForFunction(async () => Boolean((await navigator.serviceWorker.getRegistration())?.waiting), {
      timeout: 30000,
    });

    // A slow phone: the page's question reaches the waiting build only after
    // the page has stopped waiting for its answer (3 s) and gone on.
    const { identifier } = await page.evaluateOnNewDocument(() => {
      const post = ServiceWorker.prototype.postMessage;
      ServiceWorker.prototype.postMessage = function (/** @type {any} */ m, /** @type {any} */ ...rest) {
        if (m?.type === 'start') setTimeout(() => post.call(this, m, ...rest), 3500);
        else post.call(this, m, ...rest);
      };
    });
    const none = { html: false, css: [], js: [] };
    await reload(page);
    assert.match(await status(page), /saved run continues/);
    await new Promise((resolve) => setTimeout(resolve, 1500)); // the answer has come, and more
    assert.deepEqual(
      (await offlineReady(page)).caches.sort(),
      [`kovquest-site-${newId}`, `kovquest-site-${oldId}`].sort(),
      "the page's own build is kept",
    );
    // Its files fetched from now on are its own build's too.
    await page.click('#view');
    await page.waitForFunction(() => window.kovPage.view === 'terminal' && window.kovPage.waiting);
    assert.deepEqual(await marks(page), none);
    assert.equal(await page.evaluate(() => window.kovPage.runOutput()), before);

    // The next start takes the new build, and the run with it.
    await page.removeScriptToEvaluateOnNewDocument(identifier);
    await reload(page);
    await page.waitForFunction(() => document.querySelector('meta[name="kov-rebuild"]') !== null, { timeout: 30000 });
    assert.match(await status(page), /saved run continues/);
    assert.equal(await page.evaluate(() => window.kovPage.runOutput()), before);
    assert.deepEqual((await offlineReady(page)).caches, [`kovquest-site-${newId}`]);
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('plays from the network where there are no service workers', T, async () => {
    const context = await suite.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, 'serviceWorker', { get: () => undefined });
    });
    await page.goto(`${suite.site.origin}/?view=text`, { waitUntil: 'load' });
    await waitInput(page);
    await typeLines(page, ['Ann']);
    assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
    await context.close();
  });
});
