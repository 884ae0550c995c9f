// @ts-check
// The page's side of offline play (the service worker is sw.js): it registers
// the worker once the page has loaded, or when the page says (main.js: at the
// first question), so that a first visit's download of the game comes first; and at each start, before the game loads, it lets a newer
// build that installed itself in the background take over, then reloads into
// it. Where there are no service workers (an old browser, a page not served
// over HTTPS or from localhost), or registering fails, the page plays as it
// always did, from the network.

/**
 * @typedef {{serviceWorker?: ServiceWorkerContainer}} Nav
 * @typedef {{nav?: Nav, reload?: () => void, wait?: number, script?: string, onLoad?: (f: () => void) => void}} Options
 *   what the page has, stood in for by the tests: the navigator, its reload,
 *   how long to wait for a waiting build's answer, and when to register (by
 *   default once the page has loaded; onLoad is handed the registering)
 */

/**
 * Call once at the start, before loading the game. Resolves to true when the
 * page goes on, false when it is reloading into a newer build of the site.
 * @param {Options} [options]
 * @returns {Promise<boolean>}
 */
export async function startOffline(options = {}) {
  const { nav = navigator, reload = () => location.reload(), wait = 3000, script = 'sw.js' } = options;
  const { onLoad = whenLoaded } = options;
  const sw = nav.serviceWorker;
  if (!sw) return true;
  onLoad(() => sw.register(script, { updateViaCache: 'none' }).catch((e) => console.info(`no offline play: ${e}`)));
  try {
    const reg = await sw.getRegistration();
    if (!reg?.waiting || !sw.controller) return true;
    if (!(await askToTakeOver(sw, reg.waiting, wait))) return true;
  } catch (e) {
    console.info(`the site's newer build waits: ${e}`);
    return true;
  }
  reload();
  return false;
}

/**
 * Asks the waiting build to take over this page; resolves true once it
 * controls it, false when it declines (another page of the site is open) or
 * does not answer in time. Only a page that still waits says 'go' to its yes:
 * one that stopped waiting goes on with the old build's files, which a
 * takeover would delete under it. Once it has said 'go', it is waited for
 * however long that takes: by then the old build's files are going, and the
 * page must not load the game until it reloads into the new one.
 * @param {ServiceWorkerContainer} sw
 * @param {ServiceWorker} waiting
 * @param {number} wait milliseconds
 */
function askToTakeOver(sw, waiting, wait) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => done(false), wait);
    const onMessage = (/** @type {MessageEvent} */ e) => {
      if (e.data?.type !== 'takeover') return;
      if (!e.data.taking) return void done(false);
      clearTimeout(timer);
      waiting.postMessage({ type: 'go' });
    };
    const onChange = () => done(true);
    function done(/** @type {boolean} */ ok) {
      clearTimeout(timer);
      sw.removeEventListener('message', onMessage);
      sw.removeEventListener('controllerchange', onChange);
      resolve(ok);
    }
    sw.addEventListener('message', onMessage);
    sw.addEventListener('controllerchange', onChange);
    sw.startMessages();
    waiting.postMessage({ type: 'start', confirm: true });
  });
}

function whenLoaded(/** @type {() => void} */ f) {
  if (document.readyState === 'complete') f();
  else window.addEventListener('load', () => f(), { once: true });
}
