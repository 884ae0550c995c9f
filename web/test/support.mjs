// @ts-check
// What the web tests and the benchmark share: the native game and the session
// files, a static server on 127.0.0.1, and headless Chromium.
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { repoRoot, siteDir } from '../kov-module.mjs';
import { parseDice } from '../site/dice.js';

export { repoRoot, siteDir };

// The native build with kovquest and kov_session_extract.
export const nativeDir = path.resolve(process.env.KOV_NATIVE_BUILD || path.join(repoRoot, 'build'));
export const kovquest = path.join(nativeDir, 'kovquest');

export const tmp = mkdtempSync(path.join(os.tmpdir(), 'kov-web-'));
process.on('exit', () => rmSync(tmp, { recursive: true, force: true }));

// The tests' dice fixture (tests/support/scripted_rand.c) as the native build
// makes it: preloaded into the native game, its rand() hands out a KOV_DICE list.
export function scriptedRand() {
  const preload = path.join(nativeDir, 'tests', 'kov_scripted_rand.so');
  if (!existsSync(preload))
    throw new Error(`${preload} is missing: build it with cmake --build ${nativeDir} --target kov_scripted_rand`);
  return preload;
}

let diceFiles = 0;
// A KOV_DICE file for the dice fixture.
export function diceFile(dice) {
  const file = path.join(tmp, `dice-${diceFiles++}`);
  writeFileSync(file, dice.join(','));
  return file;
}

// The native game's output for these typed bytes and dice (cycled), piped.
export function runNative(input, dice) {
  const r = spawnSync(kovquest, [], {
    input,
    env: { ...process.env, KOV_DICE: diceFile(dice), LD_PRELOAD: scriptedRand() },
    maxBuffer: 1 << 28,
    timeout: 60000,
  });
  if (r.error) throw r.error;
  return r.stdout;
}

// Whole games: the typed bytes and dice of every tests/sessions/*.log (or
// KOV_SESSIONS_DIR), through kov_session_extract.
export function sessions() {
  const dir = path.resolve(process.env.KOV_SESSIONS_DIR || path.join(repoRoot, 'tests', 'sessions'));
  if (!existsSync(dir)) return [];
  const extract = path.join(nativeDir, 'tests', 'kov_session_extract');
  return readdirSync(dir)
    .filter((f) => f.endsWith('.log'))
    .sort()
    .map((f) => {
      const name = f.slice(0, -4);
      const inputFile = path.join(tmp, `${name}.input`);
      const diceFile = path.join(tmp, `${name}.dice`);
      execFileSync(extract, [path.join(dir, f), inputFile, diceFile], { stdio: ['ignore', 'ignore', 'pipe'] });
      return { name, input: readFileSync(inputFile), dice: parseDice(readFileSync(diceFile, 'utf8')) };
    });
}

// A session by name.
export function game(name) {
  const s = sessions().find((g) => g.name === name);
  if (!s) throw new Error(`no session named ${name}`);
  return s;
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

/**
 * The file a request's path names in dir (a folder: its index.html), or null.
 * @param {string} dir
 * @param {URL} url
 */
function fileFor(dir, url) {
  let file = path.join(dir, path.normalize(decodeURIComponent(url.pathname)));
  if (!file.startsWith(dir)) file = dir;
  if (existsSync(file) && statSync(file).isDirectory()) file = path.join(file, 'index.html');
  return existsSync(file) ? file : null;
}

/**
 * Serves dir on 127.0.0.1 on a free port. answer(url, file, req) gives the
 * body and any headers beyond the type, or null for a 404; file is null where
 * the path names none.
 * @param {string} dir
 * @param {(url: URL, file: string | null, req: http.IncomingMessage) =>
 *   ({body: Buffer, headers?: Record<string, string>} | null)} answer
 */
async function serveFiles(dir, answer) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url || '/', 'http://127.0.0.1');
    const file = fileFor(dir, url);
    const got = answer(url, file, req);
    if (!file || !got) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', ...got.headers });
    res.end(got.body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(null)));
  server.unref();
  const { port } = /** @type {import('node:net').AddressInfo} */ (server.address());
  return { server, origin: `http://127.0.0.1:${port}`, close: () => server.close() };
}

// Serves the site on 127.0.0.1 on a free port, as any static host would.
export async function serveSite(dir = siteDir()) {
  return serveFiles(dir, (url, file) => (file ? { body: readFileSync(file) } : null));
}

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
// a context of its own: it sees no save (localStorage) of another page.
export async function openPage(browser, origin, query = '', viewport = { width: 1280, height: 900 }) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.once('close', () => context.close().catch(() => {}));
  await page.setViewport(viewport);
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

// A run interrupted by Ctrl-C (or `signal`) once the output shows `marker`: the
// output, the exit code and the signal that ended it. `cmd` is the native game
// unless given.
/** @param {NodeJS.Signals} [signal] */
export function interrupted(input, dice, marker, cmd = kovquest, args = [], signal = 'SIGINT') {
  return new Promise((resolve) => {
    const child = spawn(cmd, args, {
      env: { ...process.env, LD_PRELOAD: scriptedRand(), KOV_DICE: diceFile(dice) },
    });
    let out = Buffer.alloc(0);
    let sent = false;
    child.stdout.on('data', (d) => {
      out = Buffer.concat([out, d]);
      if (!sent && out.includes(marker)) {
        sent = true;
        child.kill(signal);
      }
    });
    const timer = setTimeout(() => child.kill('SIGKILL'), 30000);
    child.on('close', (code, sig) => {
      clearTimeout(timer);
      resolve({ out, code, signal: sig });
    });
    child.stdin.on('error', () => {});
    child.stdin.write(input);
  });
}

const compressible = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.json', '.txt', '.svg']);

// Serves the site as a static host does in production: text and WebAssembly
// gzipped (at the default level) for a client that accepts it, the rest as is.
export async function serveSiteGzipped(dir = siteDir()) {
  const { gzipSync } = await import('node:zlib');
  /** @type {Map<string, Buffer>} */
  const cache = new Map();
  return serveFiles(dir, (url, file, req) => {
    if (!file) return null;
    /** @type {Record<string, string>} */
    const headers = { Vary: 'Accept-Encoding' };
    /** @type {Buffer} */
    let body = readFileSync(file);
    if (compressible.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!cache.has(file)) cache.set(file, gzipSync(body));
      body = /** @type {Buffer} */ (cache.get(file));
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = String(body.length);
    return { body, headers };
  });
}

// Serves the site with faults that a test sets and lifts as it goes:
// faults.set('/kov.wasm', 'truncated' | 'missing'). requests lists every path
// asked for, with its query.
export async function serveFaultySite(dir = siteDir()) {
  /** @type {Map<string, 'truncated' | 'missing'>} */
  const faults = new Map();
  /** @type {string[]} */
  const requests = [];
  const site = await serveFiles(dir, (url, file) => {
    requests.push(url.pathname + url.search);
    const fault = faults.get(url.pathname);
    if (!file || fault === 'missing') return null;
    const body = readFileSync(file);
    return { body: fault === 'truncated' ? body.subarray(0, Math.floor(body.length / 2)) : body };
  });
  return { ...site, faults, requests };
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
