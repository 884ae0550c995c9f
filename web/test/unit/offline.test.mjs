// offline.js, the page's side of offline play, over a stand-in for the
// browser's service worker container: when a start goes on and when it
// reloads into a newer build, and that a browser without service workers, or
// one that refuses them, still plays.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { startOffline } from '../../site/platform/offline.js';

/**
 * A service worker container: `waiting` a build waiting (answering a start
 * with `answer`: 'takes' (then controls the page once told to go),
 * 'declines', 'late' (yes, after the page stopped waiting) or nothing),
 * `controlled` whether the running build controls the page.
 */
function container({
  waiting = false,
  controlled = true,
  answer = 'takes',
  registration = 'ok',
  register = 'ok',
} = {}) {
  const sw = /** @type {any} */ (new EventTarget());
  const log = { registered: [], posted: [] };
  const reply = (taking) =>
    sw.dispatchEvent(Object.assign(new Event('message'), { data: { type: 'takeover', taking } }));
  const worker = {
    postMessage: (m) => {
      log.posted.push(m);
      if (m.type === 'go') {
        // It controls the page later than a start waits for an answer.
        setTimeout(() => sw.dispatchEvent(new Event('controllerchange')), 120);
        return;
      }
      if (answer === 'takes') setTimeout(() => reply(true));
      if (answer === 'declines') setTimeout(() => reply(false));
      if (answer === 'late') setTimeout(() => reply(true), 80);
    },
  };
  Object.assign(sw, {
    controller: controlled ? {} : null,
    startMessages: () => {},
    getRegistration: async () => {
      if (registration === 'throws') throw new Error('storage refused');
      return { waiting: waiting ? worker : null };
    },
    register: async (script, opts) => {
      log.registered.push([script, opts]);
      if (register === 'throws') throw new Error('SecurityError');
      return {};
    },
  });
  return { sw, log };
}

/** A start: whether it went on, whether it reloaded, what it told the container. */
async function start(c) {
  let reloads = 0;
  let loaded = () => {};
  const go = await startOffline({
    nav: { serviceWorker: c?.sw },
    reload: () => reloads++,
    wait: 50,
    onLoad: (f) => (loaded = f),
  });
  loaded();
  await new Promise((resolve) => setImmediate(resolve)); // the registering settles, refused or not
  return { go, reloads, log: c?.log };
}

describe('a start', () => {
  const goesOn = [
    ['without service workers', undefined],
    ['with no newer build', container()],
    ['with a newer build that another open page keeps waiting', container({ waiting: true, answer: 'declines' })],
    ['with a newer build that does not answer', container({ waiting: true, answer: 'none' })],
    ['with a newer build that answers once it stopped waiting', container({ waiting: true, answer: 'late' })],
    ['not controlled (a hard reload) with a newer build', container({ waiting: true, controlled: false })],
    ['whose registration cannot be read', container({ registration: 'throws' })],
    ['in a browser that refuses to register', container({ register: 'throws' })],
  ];
  for (const [what, c] of goesOn)
    it(`${what} goes on`, async () => {
      const r = await start(c);
      assert.deepEqual([r.go, r.reloads], [true, 0]);
      // It is never taken over: it runs the old build's files.
      await new Promise((resolve) => setTimeout(resolve, 100));
      assert.ok(!r.log?.posted.some((m) => m.type === 'go'), 'never says go');
    });

  it('with a newer build waiting asks it to take over, and reloads into it', async () => {
    const r = await start(container({ waiting: true }));
    assert.deepEqual([r.go, r.reloads], [false, 1]);
    assert.deepEqual(r.log.posted, [{ type: 'start', confirm: true }, { type: 'go' }]);
  });

  it('registers the worker once the page has loaded, past the HTTP cache', async () => {
    const c = container();
    let loaded = () => {};
    await startOffline({ nav: { serviceWorker: c.sw }, onLoad: (f) => (loaded = f) });
    assert.deepEqual(c.log.registered, []);
    loaded();
    assert.deepEqual(c.log.registered, [['sw.js', { updateViaCache: 'none' }]]);
  });
});
