// @ts-check
// A finished run shared: "Share" makes the link that carries it (on a phone
// through the system's share sheet, elsewhere copied and shown), "Save
// picture" a PNG of its final screen; and a shared link opened here is
// replayed as someone else's run, the player's own save left as it was.

import * as model from '../common/run/run.js';
import { linkLine } from './ending.js';
import { begin } from './play.js';
import { continueOwn } from './session.js';

/** @typedef {import('./state.js').PageState} PageState */

/**
 * What making and opening a link takes, fetched when first needed: a page
 * that never shares loads none of it.
 */
function parts() {
  parts.loading ??= Promise.all([
    import('../common/share.js'),
    import('../platform/deflate.js'),
    import('../common/card.js'),
    import('./picture.js'),
  ]).then(([share, deflate, card, picture]) => ({ ...share, ...deflate, ...card, ...picture }));
  return parts.loading;
}
/** @type {Promise<typeof import('../common/share.js') & typeof import('../platform/deflate.js') & typeof import('../common/card.js') & typeof import('./picture.js')> | undefined} */
parts.loading = undefined;

/** Whether the address carries a shared run (common/share.js's KEY). */
const isShareLink = (/** @type {string} */ hash) => hash.startsWith('#replay=');

/** The link of the run on the screen. @param {PageState} p */
async function linkOf(p) {
  const run = /** @type {import('../common/run/run.js').Run} */ (p.current);
  const { encodeRun, deflateRaw } = await parts();
  const code = await encodeRun({ build: run.build, seed: run.seed, dice: run.dice, typed: run.typed }, deflateRaw);
  return `${location.origin}${location.pathname}#${code}`;
}

/** What the link says beside it. @param {PageState} p */
function summary(p) {
  const likes = p.current?.status.likes ?? 0;
  const won = p.result === 'won';
  if (p.current?.owner === 'link')
    return won
      ? `A run of KOV: Quest for Likes that won with ${likes} Likes.`
      : `A run of KOV: Quest for Likes that died with ${likes} Likes.`;
  return won
    ? `I finished KOV: Quest for Likes with ${likes} Likes.`
    : `I died in KOV: Quest for Likes with ${likes} Likes.`;
}

/** @param {PageState} p @param {HTMLInputElement} box */
async function share(p, box) {
  if (p.state !== 'over' || !p.current) return;
  let url;
  try {
    url = await linkOf(p);
  } catch (e) {
    p.setStatus(e instanceof Error ? e.message : String(e));
    return;
  }
  p.shareLink = url;
  const phone = window.matchMedia('(pointer: coarse)').matches;
  if (phone && navigator.share) {
    try {
      await navigator.share({ title: 'KOV: Quest for Likes', text: summary(p), url });
      p.setStatus('Shared.');
      return;
    } catch (e) {
      if (e instanceof DOMException && e.name === 'AbortError') return;
      // no share sheet after all: the link is shown instead
    }
  }
  // Shown to be copied by hand, and never focused: a screen reader would read
  // the whole link out.
  box.value = url;
  box.hidden = false;
  try {
    await navigator.clipboard.writeText(url);
    p.setStatus(`The link is copied (${url.length} characters): whoever opens it sees the game replay your run.`);
  } catch {
    p.setStatus('Copy the link below: whoever opens it sees the game replay your run.');
  }
}

/** The PNG of the final screen. @param {PageState} p @returns {Promise<Blob>} */
export async function picture(p) {
  const { cardOf, drawCard } = await parts();
  const card = cardOf(p.run ? p.run.output : '', p.marks, p.result ?? '', p.current?.status ?? null);
  const theme = document.documentElement.dataset.theme === 'light' ? 'light' : 'dark';
  const run = p.run;
  const canvas = drawCard(card, theme, run ? (cp) => run.width(cp) : undefined);
  return new Promise((resolve, reject) =>
    canvas.toBlob((b) => (b ? resolve(b) : reject(new Error('no picture'))), 'image/png'),
  );
}

/** @param {PageState} p */
async function savePicture(p) {
  if (p.state !== 'over' || !p.run) return;
  const url = URL.createObjectURL(await picture(p));
  const a = document.createElement('a');
  a.href = url;
  a.download = `kovquest-${p.result}-${p.current?.status.likes ?? 0}.png`;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
  p.setStatus('The picture of your final screen is saved.');
}

/** Plays the run of the address's shared link. @param {PageState} p */
function openShared(p) {
  if (!isShareLink(location.hash)) return false;
  parts()
    .then(({ decodeRun, deflateRaw }) => decodeRun(location.hash, deflateRaw))
    .then(
      (shared) => {
        if (!p.game) return undefined;
        const step = model.openLink(shared, p.game.build);
        const own = p.current;
        const line = linkLine(step.run, own !== null && own.owner === 'player' && own.unsaved !== null);
        return begin(p, step, { welcome: line, status: line });
      },
      (e) => {
        history.replaceState(null, '', location.pathname + location.search);
        const why = e instanceof Error ? e.message : String(e);
        // A link opened over a run on the screen leaves it there, ended or not.
        if (p.current) {
          p.setStatus(why);
          return;
        }
        const line = `${why} Your own run goes on.`;
        // Said once the player's run is back: in place of its welcome, if it has one.
        void continueOwn(p).then(() => (p.welcome !== null ? (p.welcome = line) : p.setStatus(line)));
      },
    );
  return true;
}

/** @param {PageState} p */
export function listenToShare(p) {
  const box = /** @type {HTMLInputElement} */ (document.getElementById('share-link'));
  // The keys go back to the game at once, for the R its end asks for (the
  // first picture or link waits for its modules), and again once done (a
  // share sheet may have taken them).
  const back = () => p.focusView();
  document.getElementById('share')?.addEventListener('click', () => {
    void share(p, box).finally(back);
    back();
  });
  document.getElementById('picture')?.addEventListener('click', () => {
    void savePicture(p).finally(back);
    back();
  });
  p.openShared = () => openShared(p);
  // For the tests: the last link made, and the picture's PNG as base64.
  Object.defineProperties(/** @type {any} */ (window).kovPage, {
    shareLink: { get: () => p.shareLink },
    picture: {
      value: async () => {
        const bytes = new Uint8Array(await (await picture(p)).arrayBuffer());
        let s = '';
        for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
        return btoa(s);
      },
    },
  });
  window.addEventListener('hashchange', () => {
    if (isShareLink(location.hash) && p.game) openShared(p);
  });
}
