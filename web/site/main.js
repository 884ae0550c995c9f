// @ts-check
// The page's entry: the game's files fetched at once, the page's state, its
// two views (the text view, the terminal view loaded when first shown), its
// controls, and the first run. The layers are in ARCHITECTURE.md; the test
// hooks (?dice=, ?view=, ?reader=1, window.kovPage) in common/options.js and
// page/state.js.
import { pageOptions } from './common/options.js';
import { handOver, listenToControls, listenToSaves, listenToUndo, setReader, showView } from './page/controls.js';
import { listenToComfort } from './page/comfort.js';
import { listenToHowto } from './page/howto.js';
import { listenToMenus } from './page/menus.js';
import { handlers, load } from './page/session.js';
import { typed } from './page/play.js';
import { listenToShare } from './page/share.js';
import { exposeHooks, pageElements, PageState } from './page/state.js';
import { followTheme } from './page/themecolor.js';
import { loadGame, preload } from './platform/loader.js';
import { startOffline } from './platform/offline.js';
import { createTerminalView } from './views/termview.js';
import { followVisibleHeight } from './views/insight.js';
import { createTextView } from './views/textview.js';

// The page's script runs: index.html's watchdog stands down, and takes back
// the Retry it offered if this script came late.
document.documentElement.dataset.script = 'running';
document.getElementById('stalled')?.remove();
preload();

const touch = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
const options = pageOptions(location.search, touch);
if (options.diceError) console.warn(`?dice= ignored: ${options.diceError}`);

const els = pageElements();
const p = new PageState(els, options);
const text = createTextView(
  { box: els.textBox, log: els.log, input: els.line, keys: els.keys },
  handlers(p, () => text),
);
const terminal = createTerminalView(
  els.termBox,
  handlers(p, () => terminal),
);
p.text = text;
p.views = [text, terminal];
exposeHooks(p);
listenToControls(p);
listenToSaves(p);
listenToUndo(p);
listenToShare(p);
listenToComfort(p);
listenToHowto(p);
listenToMenus(p);
followTheme();

followVisibleHeight();

// The first question in the view that shows it soonest, the page's choice once
// it is ready. The service worker registers then (on a first visit its download
// of the whole site would share the line with the game's), or ten seconds in
// on a page that asks none.
p.handover = options.first !== options.view;
const asked = new Promise((resolve) => {
  p.onFirstPrompt = () => {
    handOver(p, options.view);
    resolve(undefined);
  };
  setTimeout(resolve, 10000);
});
setReader(p, p.reader);
showView(p, p.view ? p.view.name : options.first);
// Lines sent from the first screen's field before this script ran (index.html
// kept them): they wait for the game's first question, as lines sent now would.
for (const line of window.kovSentEarly?.splice(0) ?? []) typed(p, line, text);
// The game's files load while the page asks whether a newer build of the site
// takes over first; if one does, the page reloads and they go unused.
const loading = loadGame(p.stallMs ?? undefined);
loading.catch(() => {}); // told by load(), when it goes on
startOffline({ onLoad: (register) => void asked.then(register) }).then((go) => go && load(p, loading));
