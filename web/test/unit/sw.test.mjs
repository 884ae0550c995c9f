// sw.js, the site's service worker, run as the browser runs it but over a
// stand-in host, cache storage and set of open pages: what an install keeps
// and when it refuses, what a request is answered with, what activating
// deletes, and when a waiting build takes over a starting page.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import vm from 'node:vm';

const source = readFileSync(new URL('../../site/sw.js', import.meta.url), 'utf8');
const SCOPE = 'https://kov.test/play/';
const sha = (/** @type {string} */ s) => createHash('sha256').update(s).digest('hex');

/** A build of the site: its files' text and what its sw.js names. */
function build(id, files) {
  const digests = Object.fromEntries(Object.entries(files).map(([n, t]) => [n, sha(t)]));
  return { id, files, site: { id, files: digests } };
}
const one = build('one', {
  'index.html': '<p>one',
  'page.js': 'one()',
  'common/save.js': 'save()',
  'kov.wasm': 'wasm one',
});

/** Cache storage over Maps, as the browser's is shared by every build. */
function cacheStorage(/** @type {Map<string, Map<string, Response>>} */ store = new Map()) {
  const open = async (name) => {
    if (!store.has(name)) store.set(name, new Map());
    const c = /** @type {Map<string, Response>} */ (store.get(name));
    return {
      put: async (url, resp) => void c.set(url, resp),
      match: async (url) => c.get(url)?.clone(),
    };
  };
  return { store, open, keys: async () => [...store.keys()], delete: async (n) => store.delete(n) };
}

/**
 * The worker of a build, started over a host that serves `served` (the files
 * as the host has them now, or a status), with `pages` open.
 */
function startWorker(b, { served = b.files, pages = [], store = new Map() } = {}) {
  const handlers = {};
  const fetched = [];
  const took = { over: 0 };
  const self = {
    kovSite: b.site,
    registration: { scope: SCOPE },
    skipWaiting: async () => void took.over++,
    clients: { matchAll: async () => pages },
    addEventListener: (type, f) => (handlers[type] = f),
  };
  const caches = cacheStorage(store);
  const fetch = async (/** @type {string | {url: string}} */ what) => {
    const url = typeof what === 'string' ? what : what.url;
    fetched.push(url);
    const name = url.slice(SCOPE.length);
    const body = served[name];
    if (typeof body === 'number') return new Response('', { status: body });
    if (body === undefined) return new Response('not here', { status: 404 });
    return new Response(body, { headers: { 'Content-Type': `type/${name}`, 'Content-Length': '1' } });
  };
  vm.runInNewContext(source, { self, caches, fetch, crypto, Response, URL, console });
  /** Dispatches an event, resolving with what it waited on (and what it answered). */
  const dispatch = async (type, fields = {}) => {
    let waited = Promise.resolve();
    let answer = null;
    handlers[type]({
      ...fields,
      waitUntil: (p) => (waited = p),
      respondWith: (p) => (answer = p),
    });
    await waited;
    return answer ? await answer : null;
  };
  return { dispatch, caches, fetched, took };
}

const get = (url, mode = 'cors', method = 'GET') => ({ request: { url, mode, method } });

describe('installing a build', () => {
  it('keeps every file of the build, checked, under its own name', async () => {
    const w = startWorker(one);
    await w.dispatch('install');
    const cache = w.caches.store.get('kovquest-site-one');
    assert.deepEqual(
      [...cache.keys()].sort(),
      Object.keys(one.files)
        .map((n) => SCOPE + n)
        .sort(),
    );
    // The type goes with each file, and nothing that describes the download.
    const wasm = cache.get(`${SCOPE}kov.wasm`);
    assert.equal(wasm.headers.get('Content-Type'), 'type/kov.wasm');
    assert.equal(wasm.headers.get('Content-Length'), null);
  });

  const refused = [
    ['a file of a later build', { ...one.files, 'page.js': 'two()' }, /page.js: not the file of build one/],
    ['a file broken off', { ...one.files, 'kov.wasm': 'wasm o' }, /kov.wasm: not the file/],
    ['a file the host has lost', { ...one.files, 'kov.wasm': 404 }, /kov.wasm: HTTP 404/],
  ];
  for (const [what, served, why] of refused)
    it(`fails on ${what}, keeping nothing`, async () => {
      const w = startWorker(one, { served });
      await assert.rejects(w.dispatch('install'), why);
      assert.deepEqual(await w.caches.keys(), []);
    });
});

describe('a request', () => {
  const installed = async () => {
    const w = startWorker(one);
    await w.dispatch('install');
    w.fetched.length = 0;
    return w;
  };
  const answers = [
    ['a file of the site', get(`${SCOPE}page.js`), 'one()'],
    ['a file in a folder of the site', get(`${SCOPE}common/save.js`), 'save()'],
    ['a file with a query (a retry)', get(`${SCOPE}kov.wasm?retry=1-2`), 'wasm one'],
    ['a navigation to the root, test hooks and all', get(`${SCOPE}?dice=3,4&view=text`, 'navigate'), '<p>one'],
    ['a navigation to index.html', get(`${SCOPE}index.html`, 'navigate'), '<p>one'],
  ];
  for (const [what, event, body] of answers)
    it(`for ${what} is answered from the cache`, async () => {
      const w = await installed();
      const resp = await w.dispatch('fetch', event);
      assert.equal(await resp.text(), body);
      assert.deepEqual(w.fetched, []);
    });

  const passed = [
    ['outside the scope', get('https://kov.test/other/page.js')],
    ['on another host', get('https://elsewhere.test/play/page.js')],
    ['for no file of the site', get(`${SCOPE}secret.txt`)],
    ['navigating to a file that is no page', get(`${SCOPE}page.js`, 'navigate')],
    ['that is no GET', get(`${SCOPE}page.js`, 'cors', 'POST')],
  ];
  for (const [what, event] of passed)
    it(`${what} goes to the network untouched`, async () => {
      const w = await installed();
      assert.equal(await w.dispatch('fetch', event), null);
    });

  it('for a file the cache lost goes to the network', async () => {
    const w = await installed();
    w.caches.store.get('kovquest-site-one').delete(`${SCOPE}page.js`);
    const resp = await w.dispatch('fetch', get(`${SCOPE}page.js`));
    assert.equal(await resp.text(), 'one()');
    assert.deepEqual(w.fetched, [`${SCOPE}page.js`]);
  });
});

describe('activating a build', () => {
  it("deletes the other builds' caches and nobody else's", async () => {
    const store = new Map([
      ['kovquest-site-zero', new Map()],
      ['someone-else', new Map()],
    ]);
    const w = startWorker(one, { store });
    await w.dispatch('install');
    await w.dispatch('activate');
    assert.deepEqual((await w.caches.keys()).sort(), ['kovquest-site-one', 'someone-else']);
  });
});

describe('a page starting while a build waits', () => {
  const page = (id, url = SCOPE) => ({ id, url });
  /** @type {[string, {id: string, url: string}[], boolean][]} */
  const cases = [
    ['alone', [page('a')], true],
    ['alone on the site, another site open', [page('a'), page('b', 'https://kov.test/other/')], true],
    ['beside another page of the site', [page('a'), page('b', `${SCOPE}?view=text`)], false],
  ];
  /** A message from page a; what the worker told it back. */
  const say = async (w, data) => {
    const told = [];
    await w.dispatch('message', { data, source: { id: 'a', postMessage: (m) => told.push({ ...m }) } });
    return told;
  };
  for (const [what, pages, taking] of cases)
    it(`${what}: ${taking ? 'taken over once it says go' : 'left to the old build'}`, async () => {
      const w = startWorker(one, { pages });
      assert.deepEqual(await say(w, { type: 'start', confirm: true }), [{ type: 'takeover', site: 'one', taking }]);
      assert.equal(w.took.over, 0, 'not before the page says go');
      const told = await say(w, { type: 'go' });
      assert.equal(w.took.over, taking ? 1 : 0);
      assert.deepEqual(told, taking ? [] : [{ type: 'takeover', site: 'one', taking: false }]);
    });

  it('a page of an earlier build, which asks without confirm, is taken over by the answer', async () => {
    const w = startWorker(one, { pages: [page('a')] });
    assert.deepEqual(await say(w, { type: 'start' }), [{ type: 'takeover', site: 'one', taking: true }]);
    assert.equal(w.took.over, 1);
  });

  it('a go after another page opened is declined', async () => {
    const pages = [page('a')];
    const w = startWorker(one, { pages });
    await say(w, { type: 'start', confirm: true });
    pages.push(page('b'));
    assert.deepEqual(await say(w, { type: 'go' }), [{ type: 'takeover', site: 'one', taking: false }]);
    assert.equal(w.took.over, 0);
  });

  it('other messages do nothing', async () => {
    const w = startWorker(one, { pages: [page('a')] });
    await w.dispatch('message', { data: 'start', source: { id: 'a', postMessage: () => assert.fail() } });
    assert.equal(w.took.over, 0);
  });
});
