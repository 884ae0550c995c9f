// @ts-check
// The site's service worker: it keeps every file of one build of the site in a
// cache of its own and answers the site's requests from it, so that the page
// opens and plays with no network. The build writes which build and which
// files above this text (self.kovSite: the build's id and each file's SHA-256).
//
// A new build of the site is a new sw.js, which the browser finds when the
// page opens and installs beside the running one, in the background:
//   install   every file of the new build fetched from the host and checked
//             against its digest; one that differs (the host already serves a
//             later build, or the download broke) fails the install, and the
//             browser tries again at a later start. A cache never holds two
//             builds' files.
//   waiting   while a page of the old build is open, the old build answers it.
//             A page that starts and finds a new build waiting asks whether it
//             may take over ('start'): it may when that page is the only one
//             open. A page still waiting for that answer says 'go', and the
//             build takes over then (alone still), and the page reloads into
//             it before loading anything of the game. A page that stopped
//             waiting says nothing, and is never taken over: it is running the
//             old build's files, which taking over would delete. (A page of a
//             build before this one asks without 'confirm', and the answer
//             itself is the takeover, as it was then.)
//   activate  the caches of every other build are deleted.
//   fetch     a file of the site (whatever its query) from this build's cache,
//             a navigation to the site's root or index.html as index.html; the
//             rest, and a file the cache lost, from the network.

/**
 * @typedef {{id: string, files: Record<string, string>}} Site
 * @typedef {Event & {waitUntil(p: Promise<unknown>): void}} ExtendableEvent
 * @typedef {ExtendableEvent & {request: Request, respondWith(r: Promise<Response>): void}} FetchEvent
 * @typedef {ExtendableEvent & {data: unknown, source: {id: string, postMessage(m: unknown): void} | null}} MessageFromPage
 * @typedef {{
 *   kovSite: Site,
 *   registration: {scope: string},
 *   skipWaiting(): Promise<void>,
 *   clients: {matchAll(o: object): Promise<{id: string, url: string}[]>},
 *   addEventListener(type: string, f: (e: any) => void): void,
 * }} SiteWorker
 */
const worker = /** @type {SiteWorker} */ (/** @type {unknown} */ (self));
const site = worker.kovSite;
const PREFIX = 'kovquest-site-';
const cacheName = PREFIX + site.id;

/** The site's file a URL names (its query aside), or null. */
function siteFile(/** @type {string} */ url) {
  const scope = new URL(worker.registration.scope);
  const u = new URL(url);
  if (u.origin !== scope.origin || !u.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(u.pathname.slice(scope.pathname.length)) || 'index.html';
  return Object.hasOwn(site.files, name) ? name : null;
}

const fileUrl = (/** @type {string} */ name) => new URL(name, worker.registration.scope).href;

async function sha256(/** @type {ArrayBuffer} */ bytes) {
  const d = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
}

/** One file of this build, fetched past the HTTP cache and checked. */
async function fetchChecked(/** @type {string} */ name) {
  const resp = await fetch(fileUrl(name), { cache: 'no-cache', credentials: 'same-origin' });
  if (!resp.ok) throw new Error(`${name}: HTTP ${resp.status}`);
  const body = await resp.arrayBuffer();
  const got = await sha256(body);
  if (got !== site.files[name]) throw new Error(`${name}: not the file of build ${site.id}`);
  // Only the type goes with it: the body is already decoded, its length may differ.
  const type = resp.headers.get('Content-Type');
  return new Response(body, { headers: type ? { 'Content-Type': type } : {} });
}

async function install() {
  const cache = await caches.open(cacheName);
  try {
    const names = Object.keys(site.files);
    const got = await Promise.all(names.map(fetchChecked));
    await Promise.all(names.map((name, i) => cache.put(fileUrl(name), got[i])));
  } catch (e) {
    await caches.delete(cacheName);
    throw e;
  }
}

async function activate() {
  for (const name of await caches.keys()) if (name.startsWith(PREFIX) && name !== cacheName) await caches.delete(name);
}

async function answer(/** @type {Request} */ request, /** @type {string} */ name) {
  const cache = await caches.open(cacheName);
  return (await cache.match(fileUrl(name))) ?? fetch(request);
}

/** Whether the page of this id is the only page of the site open. @param {string | undefined} id */
async function alone(id) {
  const pages = await worker.clients.matchAll({ type: 'window', includeUncontrolled: true });
  return pages.filter((p) => p.url.startsWith(worker.registration.scope)).every((p) => p.id === id);
}

/** A page starting while this build waits asks whether it may take over. */
async function start(/** @type {MessageFromPage} */ e) {
  const data = /** @type {{confirm?: unknown}} */ (e.data);
  const taking = await alone(e.source?.id);
  if (taking && data.confirm !== true) await worker.skipWaiting();
  e.source?.postMessage({ type: 'takeover', site: site.id, taking });
}

/** The page still waits for this build: it takes over now, unless another page opened meanwhile. */
async function go(/** @type {MessageFromPage} */ e) {
  if (await alone(e.source?.id)) await worker.skipWaiting();
  else e.source?.postMessage({ type: 'takeover', site: site.id, taking: false });
}

worker.addEventListener('install', (/** @type {ExtendableEvent} */ e) => e.waitUntil(install()));
worker.addEventListener('activate', (/** @type {ExtendableEvent} */ e) => e.waitUntil(activate()));
worker.addEventListener('fetch', (/** @type {FetchEvent} */ e) => {
  if (e.request.method !== 'GET') return;
  const name = siteFile(e.request.url);
  if (name === null || (e.request.mode === 'navigate' && name !== 'index.html')) return;
  e.respondWith(answer(e.request, name));
});
worker.addEventListener('message', (/** @type {MessageFromPage} */ e) => {
  const data = /** @type {{type?: unknown} | null} */ (e.data);
  if (data?.type === 'start') e.waitUntil(start(e));
  else if (data?.type === 'go') e.waitUntil(go(e));
});
