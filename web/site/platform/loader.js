// @ts-check
// Fetching the game: kov.js (the factory createKov, a classic script), kov.wasm
// (compiled here, so a broken download fails now and not in the middle of a
// run) and build-id.js (which build they are, for the save). A failure is a
// LoadError, for the page to say "could not load" rather than that the game
// stopped; loading again after one fetches every file anew, past any cache.
// loadViewFiles serves a view that needs files of its own (the terminal
// view's xterm.js and xterm.css), fetched only when it is shown, and given up
// on as the game's are when they stop arriving.

import { Patience } from './patience.js';

/**
 * @typedef {import('../common/kovmodule.js').CreateKov} CreateKov
 * @typedef {{createKov: CreateKov, wasmBinary: Uint8Array, wasmModule: WebAssembly.Module, build: string}} Game
 */

/** A file of the game that could not be fetched, or is not what it should be. */
export class LoadError extends Error {
  /**
   * @param {string} file
   * @param {string} why
   */
  constructor(file, why) {
    super(`${file}: ${why}`);
    this.name = 'LoadError';
    this.file = file;
    /** the download hung: nothing arrived for the whole bound */
    this.stalled = why === STALLED;
  }
}

const STALLED = 'the download stopped arriving';
/**
 * How long a load waits for files that make no progress, by default: the
 * player is told within about as long when a download hangs (index.html's
 * watchdog gives the page's own script the same).
 */
export const PATIENCE_MS = 10000;

let attempts = 0;

/**
 * The URL of a file of the site; after a failed load, with a query that no
 * cache has seen.
 * @param {string} file
 * @param {number} attempt 0 for the first load
 */
function fileUrl(file, attempt) {
  const url = new URL(file, document.baseURI);
  if (attempt > 0) url.searchParams.set('retry', `${attempt}-${Date.now()}`);
  return url.href;
}

/**
 * Runs a classic script of the site (kov.js, or xterm.js for a view that
 * needs it) and resolves when it has run. Ordered scripts run in the order
 * added; an unordered one waits for none, so a download given up on holds
 * back no later one.
 * @param {string} src
 * @returns {Promise<void>}
 */
export function loadScript(src, ordered = true) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.async = !ordered;
    script.onload = () => resolve();
    script.onerror = () => reject(new LoadError(src.replace(/[?#].*/, '').replace(/.*\//, ''), 'not found'));
    document.head.appendChild(script);
  });
}

/**
 * Adds a style sheet of the site (xterm.css, for a view that needs it) and
 * resolves when it applies.
 * @param {string} href
 * @returns {Promise<void>}
 */
export function loadStyle(href) {
  return new Promise((resolve, reject) => {
    const link = document.createElement('link');
    link.rel = 'stylesheet';
    link.href = href;
    link.onload = () => resolve();
    link.onerror = () => reject(new LoadError(href.replace(/[?#].*/, '').replace(/.*\//, ''), 'not found'));
    document.head.appendChild(link);
  });
}

/**
 * A view's own files, style sheets and scripts, all at once, each script run
 * as it arrives (none may need another to run: an ordered script would wait
 * behind one given up on, for ever); given up on as stalled (a LoadError)
 * once none of them has arrived for `patienceMs`: a script element reports
 * no progress, so a file done is what counts.
 * @param {string[]} urls
 * @returns {Promise<void>}
 */
export async function loadViewFiles(urls, patienceMs = PATIENCE_MS) {
  const patience = new Patience(patienceMs, (file) => new LoadError(file, STALLED));
  const fileOf = (/** @type {string} */ url) => url.replace(/[?#].*/, '').replace(/.*\//, '');
  await Promise.all(
    urls.map((url) =>
      patience.wait(/\.css(?:$|[?#])/.test(url) ? loadStyle(url) : loadScript(url, false), fileOf(url)),
    ),
  );
}

/** @type {{wasm: Promise<Response>, build: Promise<{BUILD_ID?: unknown}>} | null} */
let early = null;

/**
 * Starts fetching kov.wasm and build-id.js now, before the page sets itself up
 * (index.html also names kov.wasm in a <link rel=preload>, which this fetch uses).
 */
export function preload() {
  if (!early) {
    early = {
      wasm: fetch(fileUrl('kov.wasm', 0), { credentials: 'same-origin' }),
      build: import(fileUrl('build-id.js', 0)),
    };
    early.build.catch(() => {}); // reported by loadGame
  }
  return early;
}

/** @param {number} attempt @param {Patience} patience */
async function fetchWasm(attempt, patience) {
  let resp;
  try {
    const asked = attempt === 0 ? preload().wasm : fetch(fileUrl('kov.wasm', attempt), { cache: 'reload' });
    resp = await patience.wait(asked, 'kov.wasm');
  } catch (e) {
    if (e instanceof LoadError) throw e;
    throw new LoadError('kov.wasm', `the download failed (${e instanceof Error ? e.message : e})`);
  }
  if (!resp.ok) throw new LoadError('kov.wasm', `HTTP ${resp.status}`);
  // Compiled as it arrives where the host says application/wasm; else once it is all here.
  const streams = resp.headers.get('Content-Type')?.startsWith('application/wasm') ?? false;
  const compiled = streams ? WebAssembly.compileStreaming(resp.clone()) : null;
  let bytes;
  try {
    bytes = await patience.body(resp, 'kov.wasm');
  } catch (e) {
    compiled?.catch(() => {});
    if (e instanceof LoadError) throw e;
    throw new LoadError('kov.wasm', `the download broke off (${e instanceof Error ? e.message : e})`);
  }
  let module;
  try {
    module = await (compiled ?? WebAssembly.compile(bytes));
  } catch (e) {
    throw new LoadError('kov.wasm', `it is not a whole WebAssembly module (${e instanceof Error ? e.message : e})`);
  }
  return { bytes, module };
}

/** @param {number} attempt @param {Patience} patience */
async function fetchFactory(attempt, patience) {
  const w = /** @type {{createKov?: unknown}} */ (/** @type {unknown} */ (window));
  if (attempt > 0) w.createKov = undefined; // kov.js runs again and defines it anew
  if (typeof w.createKov !== 'function') await patience.wait(loadScript(fileUrl('kov.js', attempt), false), 'kov.js');
  if (typeof w.createKov !== 'function') throw new LoadError('kov.js', 'it did not define the game');
  return /** @type {CreateKov} */ (w.createKov);
}

/** @param {number} attempt @param {Patience} patience */
async function fetchBuild(attempt, patience) {
  /** @type {{BUILD_ID?: unknown}} */
  let m;
  try {
    m = await patience.wait(attempt === 0 ? preload().build : import(fileUrl('build-id.js', attempt)), 'build-id.js');
  } catch (e) {
    if (e instanceof LoadError) throw e;
    throw new LoadError('build-id.js', 'not found');
  }
  if (typeof m.BUILD_ID !== 'string' || m.BUILD_ID === '') throw new LoadError('build-id.js', 'it names no build');
  return m.BUILD_ID;
}

/**
 * Loads the game; the first call uses what preload() started, every later
 * one fetches the files again. Files that stop arriving for `patienceMs`
 * fail as stalled.
 * @returns {Promise<Game>}
 */
export async function loadGame(patienceMs = PATIENCE_MS) {
  const attempt = attempts++;
  const patience = new Patience(patienceMs, (file) => new LoadError(file, STALLED));
  const [wasm, createKov, build] = await Promise.all([
    fetchWasm(attempt, patience),
    fetchFactory(attempt, patience),
    fetchBuild(attempt, patience),
  ]);
  return { createKov, wasmBinary: wasm.bytes, wasmModule: wasm.module, build };
}
