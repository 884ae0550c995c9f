// @ts-check
// The winning game played on each kind of device, as each types: keys on a
// desktop, the soft keyboard's text (and the key buttons) on touch. At every
// question the question is inside the window, at a readable size on a phone,
// and the run's bytes are the native game's. Then what only touch and screen
// readers do: a finger drag scrolls back, the key buttons offer exactly the
// keys of the menus, and screen reader mode hears every question and no
// picture's characters.
//   node web/test/browser/devices.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { browserSuite, openPage, waitInput } from '../support/browser.mjs';
import { game, runNative } from '../support/native.mjs';
import { serveSite } from '../support/server.mjs';

const suite = browserSuite('device tests', serveSite);

const T = { timeout: 120000 };
const win = game(process.env.KOV_WIN_GAME || 'win');
const native = runNative(win.input, win.dice);
const diceQuery = `?dice=${win.dice.join(',')}`;
/** A session's entries as the player typed them, a line each. */
const entries = (/** @type {{input: Buffer}} */ s) => s.input.toString('utf8').match(/[^\n]*\n|[^\n]+$/g) ?? [];

/** The question's place and size: the last printed row, the field it is answered in. */
const questionBox = () => {
  const inside = (/** @type {DOMRect} */ r) =>
    r.top >= -1 && r.bottom <= window.innerHeight + 1 && r.right <= window.innerWidth + 1;
  if (window.kovPage.view === 'terminal') {
    const screen = /** @type {HTMLElement} */ (document.querySelector('#terminal .xterm-screen'));
    const rect = screen.getBoundingClientRect();
    const [, rows] = window.kovPage.size();
    const rowHeight = rect.height / rows;
    // The cursor's row is where the question ends.
    const term = /** @type {any} */ (document.querySelector('#terminal .xterm-helper-textarea'));
    const cursorTop = parseFloat(term.style.top || '0');
    const row = new DOMRect(rect.left, rect.top + cursorTop, rect.width, rowHeight);
    return { inside: inside(row) && inside(rect), px: rowHeight / 1.2 };
  }
  const log = /** @type {HTMLElement} */ (document.getElementById('log'));
  const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
  /** @type {Text | null} */
  let last = null;
  for (let n = walker.nextNode(); n; n = walker.nextNode())
    if ((n.textContent ?? '').trim() !== '') last = /** @type {Text} */ (n);
  if (!last) return { inside: false, px: 0 };
  const range = document.createRange();
  const text = last.textContent ?? '';
  const end = text.trimEnd().length;
  range.setStart(last, Math.max(0, end - 1));
  range.setEnd(last, end);
  const r = range.getBoundingClientRect();
  const field = /** @type {HTMLElement} */ (document.getElementById('line')).getBoundingClientRect();
  const px = parseFloat(getComputedStyle(/** @type {Element} */ (last.parentElement)).fontSize);
  return { inside: inside(r) && inside(field) && r.bottom <= field.top + 1, px };
};

/**
 * In the page: each prose paragraph of the log (text outside pictures,
 * banners, figures, menus and what was typed, between blank lines) as the
 * lines it takes, and as the lines its words take set as one paragraph at
 * the same width: [taken, ideal, its first words].
 */
function proseLines() {
  const log = /** @type {HTMLElement} */ (document.getElementById('log'));
  const outside = '.picture-block, .banner-block, .figure-block, .menu, .typed, .notice, .sr-only, .rule';
  /** @type {{node: Text, at: number}[]} every character of the prose, where it is */
  let chars = [];
  /** @type {{node: Text, at: number}[][]} */
  const paragraphs = [];
  const end = () => {
    let run = [];
    const text = chars.map((c) => c.node.data[c.at]).join('');
    for (const piece of text.split(/(\n[ \t]*\n)/)) {
      if (!/^\n[ \t]*\n$/.test(piece)) run.push(...chars.slice(0, piece.length));
      chars = chars.slice(piece.length);
      if (run.length > 0) paragraphs.push(run);
      run = [];
    }
    chars = [];
  };
  for (const turn of log.querySelectorAll('.turn')) {
    const walker = document.createTreeWalker(turn, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const t = /** @type {Text} */ (n);
      if (t.parentElement?.closest(outside)) end();
      // A break the page keeps (not soft) ends what the screen may join: the game's next line.
      else if (t.parentElement?.matches('.br:not(.soft)')) end();
      else for (let at = 0; at < t.data.length; at++) chars.push({ node: t, at });
    }
    end();
  }
  const probe = document.createElement('div');
  probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre-wrap;left:0;top:0';
  probe.style.width = `${log.clientWidth - parseFloat(getComputedStyle(log).paddingLeft) * 2}px`;
  log.appendChild(probe);
  const lineHeight = parseFloat(getComputedStyle(log).lineHeight);
  const out = [];
  for (const p of paragraphs) {
    const text = p.map((c) => c.node.data[c.at]).join('');
    const words = text.trim().split(/\s+/).join(' ');
    if (words === '') continue;
    const first = p.findIndex((c) => /\S/.test(c.node.data[c.at]));
    const last = p.findLastIndex((c) => /\S/.test(c.node.data[c.at]));
    const range = document.createRange();
    range.setStart(p[first].node, p[first].at);
    range.setEnd(p[last].node, p[last].at + 1);
    const tops = new Set(
      [...range.getClientRects()].filter((r) => r.height > 0).map((r) => Math.round(r.top / lineHeight)),
    );
    probe.textContent = words;
    out.push([tops.size, Math.round(probe.getBoundingClientRect().height / lineHeight), words.slice(0, 40)]);
  }
  probe.remove();
  return out;
}

const devices = [
  { name: 'desktop 1366x768', viewport: { width: 1366, height: 768 } },
  { name: 'desktop 1000x1400', viewport: { width: 1000, height: 1400 } },
  { name: 'desktop 1366x768 in the text view', viewport: { width: 1366, height: 768 }, query: '&view=text' },
  { name: 'phone upright 390x844', viewport: { width: 390, height: 844, isMobile: true, hasTouch: true }, phone: true },
  {
    name: 'phone sideways 844x390',
    viewport: { width: 844, height: 390, isMobile: true, hasTouch: true },
    phone: true,
  },
  { name: 'tablet 820x1180', viewport: { width: 820, height: 1180, isMobile: true, hasTouch: true }, taps: true },
];

describe('the winning game on every device', () => {
  for (const d of devices) {
    const touch = Boolean(d.viewport.hasTouch);
    it(`${d.name}: every question in the window, the native game's bytes`, T, async () => {
      const { page, log } = await openPage(suite.browser, suite.site.origin, diceQuery + (d.query ?? ''), d.viewport);
      await waitInput(page);
      await page.waitForFunction(() => window.kovPage.view === 'text' || window.kovPage.size() !== null);
      const view = touch || d.query ? 'text' : 'terminal';
      assert.equal(await page.evaluate(() => window.kovPage.view), view);
      const cdp = touch ? await page.createCDPSession() : null;
      const lines = win.input.toString('utf8').split('\n');
      let tapped = 0;
      for (let i = 0; i < lines.length; i++) {
        if ((await page.evaluate(() => window.kovPage.state)) === 'over') break;
        const q = await page.evaluate(questionBox);
        assert.ok(q.inside, `${d.name}: the question before line ${i + 1} is outside the window`);
        if (d.phone) assert.ok(q.px >= 14, `${d.name}: the question is at ${q.px}px`);
        const last = i === lines.length - 1;
        if (cdp) {
          const keys = await page.evaluate(() => window.kovPage.keys());
          const key = lines[i] === '' ? 'Enter' : lines[i];
          if (d.taps && !last && keys.includes(key)) {
            // A tap on the key's button sends it and Enter.
            await page.tap(`#keys .key:nth-child(${keys.indexOf(key) + 1})`);
            tapped++;
          } else {
            if (lines[i] !== '') await cdp.send('Input.insertText', { text: lines[i] });
            if (!last) await page.keyboard.press('Enter');
          }
        } else {
          if (lines[i] !== '') await page.keyboard.type(lines[i]);
          if (!last) await page.keyboard.press('Enter');
        }
        await waitInput(page);
      }
      await page.waitForFunction(() => window.kovPage.state === 'over', { timeout: 20000 });
      assert.equal(await page.evaluate(() => window.kovPage.runOutput()), native.toString('latin1'));
      assert.equal(await page.evaluate(() => window.kovPage.result), 'won');
      if (d.taps) assert.ok(tapped > 50, `only ${tapped} lines were taps`);
      if (view === 'text') {
        // The text view shows every byte the game printed, decoded, in order,
        // and no picture is wider than the window.
        const shown = await page.evaluate(() => {
          const copy = /** @type {HTMLElement} */ (document.getElementById('log')?.cloneNode(true));
          for (const e of copy.querySelectorAll('.sr-only, .typed, .notice')) e.remove();
          const pictures = [...document.querySelectorAll('#log pre.picture')];
          return {
            text: copy.textContent,
            pictures: pictures.length,
            wide: pictures.filter(
              (p) => p.scrollWidth > p.clientWidth + 1 || p.getBoundingClientRect().right > window.innerWidth,
            ).length,
          };
        });
        const printed = Buffer.from(native.toString('latin1').replace(/\x1b\[[0-9;]*m/g, ''), 'latin1').toString(
          'utf8',
        );
        assert.equal(shown.text, printed);
        assert.ok(shown.pictures > 20, `${shown.pictures} pictures`);
        assert.equal(shown.wide, 0, 'pictures wider than the window');
      }
      if (d.phone) {
        // A finger dragged down the text scrolls back.
        const before = await page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('log')).scrollTop);
        const box = /** @type {import('puppeteer-core').BoundingBox} */ (await (await page.$('#log'))?.boundingBox());
        const x = box.x + box.width / 2;
        const y0 = box.y + box.height * 0.25;
        const cdpTouch = /** @type {import('puppeteer-core').CDPSession} */ (cdp);
        await cdpTouch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y: y0 }] });
        for (let s = 1; s <= 10; s++) {
          await cdpTouch.send('Input.dispatchTouchEvent', {
            type: 'touchMove',
            touchPoints: [{ x, y: y0 + (box.height * 0.5 * s) / 10 }],
          });
        }
        await cdpTouch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await page
          .waitForFunction(
            (b) => /** @type {HTMLElement} */ (document.getElementById('log')).scrollTop < b - 50,
            { timeout: 5000 },
            before,
          )
          .catch(() => {}); // the assertion below says how far it went
        const afterDrag = await page.evaluate(
          () => /** @type {HTMLElement} */ (document.getElementById('log')).scrollTop,
        );
        assert.ok(afterDrag < before - 50, `the drag scrolled from ${before} to ${afterDrag}`);
      }
      assert.deepEqual(log.foreign, []);
      assert.deepEqual(log.errors, []);
      await page.close();
    });
  }
});

// The menus and the keys their buttons must offer: the text that asks, then the keys.
const menus = [
  { asks: "What's your name?", keys: [] },
  { asks: 'newsletter? (y/n)', keys: ['y', 'n'] },
  { asks: '(K)ill the foul beast', keys: ['G', 'K', 'T'] },
  { asks: 'PRESS ENTER TO ATTACK!', keys: ['Enter'] },
  { asks: 'How do you react?', keys: ['A', 'B', 'G', 'R'] },
  { asks: '(type yes or no)', keys: ['yes', 'no'] },
  { asks: 'Press Enter to Quit...', keys: ['Enter'] },
  // A key the game would refuse is not offered: no Flare once the charges are spent.
  { asks: '(F)lare Vorn! (1 remaining)', keys: ['A', 'F'] },
  { asks: '(F)lare Vorn! (0 remaining)', keys: ['A'] },
  { asks: '(F)lare! (1 remaining)', keys: ['1', '2', 'F'] },
  { asks: '(F)lare! (0 remaining)', keys: ['1', '2'] },
];

describe('touch and screen readers', () => {
  it('the key buttons offer exactly the keys of the menus', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, diceQuery, devices[2].viewport);
    await waitInput(page);
    const lines = win.input.toString('utf8').split('\n');
    /** @type {Map<string, string[][]>} */
    const seen = new Map();
    const cdp = await page.createCDPSession();
    let from = 0;
    for (let i = 0; i < lines.length - 1; i++) {
      // What the game printed for this question, and the buttons beside it.
      const [asked, keys] = await page.evaluate(() => [window.kovPage.runOutput(), window.kovPage.keys()]);
      const chunk = asked.slice(from);
      from = asked.length;
      for (const m of menus) if (chunk.includes(m.asks)) seen.set(m.asks, [...(seen.get(m.asks) ?? []), keys]);
      if (lines[i] !== '') await cdp.send('Input.insertText', { text: lines[i] });
      await page.keyboard.press('Enter');
      await waitInput(page);
    }
    for (const m of menus) {
      const got = seen.get(m.asks);
      assert.ok(got && got.length > 0, `the winning game never asked ${m.asks}`);
      for (const k of got) assert.deepEqual(k, m.keys, m.asks);
    }
    await page.close();
  });

  it('screen reader mode hears every question, pictures by name, never their characters', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, `${diceQuery}&reader=1`, devices[0].viewport);
    await waitInput(page);
    assert.deepEqual(
      await page.evaluate(() => ['log', 'said'].map((id) => document.getElementById(id)?.getAttribute('aria-live'))),
      ['off', 'polite'],
      'the log is read where it stands; only what is new is announced',
    );
    const lines = win.input.toString('utf8').split('\n');
    /** @type {number[]} */
    const reads = [];
    for (let i = 0; i < lines.length; i++) {
      if ((await page.evaluate(() => window.kovPage.state)) === 'over') break;
      reads.push((await page.evaluate(() => window.kovPage.runOutput())).length);
      if (lines[i] !== '') await page.keyboard.type(lines[i]);
      if (i < lines.length - 1) await page.keyboard.press('Enter');
      await waitInput(page);
    }
    const heard = /** @type {string[]} */ (await page.evaluate(() => window.kovPage.heard));
    assert.equal(heard.length, reads.length, 'one announcement per question');
    const out = native.toString('latin1');
    const plain = (/** @type {string} */ s) => Buffer.from(s.replace(/\x1b\[[0-9;]*m/g, ''), 'latin1').toString('utf8');
    for (let i = 0; i < reads.length; i++) {
      const asked = plain(out.slice(i === 0 ? 0 : reads[i - 1], reads[i]));
      const question =
        asked
          .split('\n')
          .map((l) => l.trim())
          .filter((l) => l !== '')
          .pop() ?? '';
      assert.ok(
        heard[i].endsWith(question),
        `announcement ${i} ends ${JSON.stringify(heard[i].slice(-80))}, not with ${JSON.stringify(question)}`,
      );
    }
    const all = heard.join('\n');
    assert.match(all, /Picture: Grull, the cave creature\./);
    assert.match(all, /Status: health 20 of 20, 0 Likes, weapon Weak Little Fists, damage 1\./);
    // The banners that open a page say which, from the first page's to the last's.
    assert.match(all, /Page 2 of 21: health 20 of 20, 0 Likes, Weak Little Fists, damage 1\./);
    assert.match(all, /Page 21 of 21: health -?\d+ of \d+, -?\d+ Likes?, [^.]+, damage \d+\./);
    const score = /FINAL SCORE: (-?\d+)/.exec(out)?.[1];
    assert.match(heard.slice(-2).join('\n'), new RegExp(`FINAL SCORE: ${score}(?!\\d)`));
    // No picture is spelt out: no run of drawing characters, no line of one.
    assert.doesNotMatch(all, /([^\w\s'".,!?])\1{3,}/);
    for (const bit of ['(@)(@)(@)', 'V O R N B O T', 'KOV FORUMS >', '$$  $$']) assert.ok(!all.includes(bit), bit);
    await page.close();
  });
});

describe('the first question in the first paint', () => {
  for (const c of [
    { name: 'a light phone', viewport: devices[3].viewport, scheme: 'light', early: 'Zed' },
    // A player's own settings, kept from a visit before: the light theme, text at 150%.
    {
      name: 'a dark desktop, the light theme and larger text chosen',
      viewport: devices[0].viewport,
      scheme: 'dark',
      early: 'Zed',
      query: '&view=text',
      prefs: { textStep: 4, theme: 'light' },
    },
    // Sent, not only typed: the line is kept until the game asks.
    { name: 'a dark phone, the name sent', viewport: devices[3].viewport, scheme: 'dark', early: 'Zed\n' },
    {
      name: 'a light desktop in the text view, the name sent',
      viewport: devices[0].viewport,
      scheme: 'light',
      early: 'Zed\n',
      query: '&view=text',
    },
  ]) {
    it(
      `${c.name}: the page itself asks the name, its field live; what is typed early becomes the name`,
      T,
      async () => {
        const context = await suite.browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(c.viewport);
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: c.scheme }]);
        if (c.prefs) {
          await page.goto(`${suite.site.origin}/manifest.webmanifest`);
          await page.evaluate((v) => localStorage.setItem('kovquest.prefs', v), JSON.stringify(c.prefs));
        }
        // The page's script and the game held back: only the page and its style sheets arrive.
        /** @type {import('puppeteer-core').HTTPRequest[]} */
        const held = [];
        await page.setRequestInterception(true);
        page.on('request', (req) => {
          if (/\/(main|kov|build-id)\.(js|wasm)$/.test(req.url())) held.push(req);
          else req.continue();
        });
        // (The page's load waits for its script: the first screen is there before.)
        const loading = page.goto(`${suite.site.origin}/?dice=${win.dice.join(',')}${c.query ?? ''}`, {
          waitUntil: 'load',
        });
        await page.waitForSelector('#log .turn');
        // The first screen is the game's own: its text is what the native game prints before it asks.
        const screen = await page.$eval('#log', (el) => {
          const drawn = /** @type {Element} */ (el.cloneNode(true));
          for (const said of drawn.querySelectorAll('.sr-only')) said.remove(); // the words beside a picture
          return drawn.textContent ?? '';
        });
        const first = native.toString('utf8').slice(0, native.indexOf("What's your name?") + 18);
        assert.equal(screen, first.replace(/\x1b\[[0-9;]*m/g, ''));
        assert.ok(
          await page.$eval('#line', (el) => el.getBoundingClientRect().height > 0),
          'the field is on the screen',
        );
        // Where the bar ends and the field begins, and the colours: the page's
        // script, placing its tools and applying the theme, changes none.
        const looks = () =>
          page.evaluate(() =>
            ['bar', 'log', 'entry'].map((id) => {
              const e = /** @type {HTMLElement} */ (document.getElementById(id));
              const style = getComputedStyle(e);
              return [e.getBoundingClientRect().top, style.backgroundColor, style.fontSize];
            }),
          );
        const painted = await looks();
        await page.focus('#line');
        await page.keyboard.type(c.early);
        for (const r of held.splice(0)) r.continue();
        page.off('request');
        await page.setRequestInterception(false);
        await loading;
        await waitInput(page);
        if (await page.evaluate(() => window.kovPage.view === 'text')) assert.deepEqual(await looks(), painted);
        if (await page.evaluate(() => window.kovPage.view === 'terminal')) await page.click('#view');
        const sent = c.early.endsWith('\n');
        assert.equal(
          await page.$eval('#line', (el) => /** @type {HTMLInputElement} */ (el).value),
          sent ? '' : c.early,
        );
        await page.focus('#line');
        for (let i = sent ? 1 : 0; i < 3; i++) {
          await page.keyboard.press('Enter');
          await waitInput(page);
        }
        // The mother calls the player by the name.
        assert.match(await page.evaluate(() => window.kovPage.runOutput()), /"Zed! Are you STILL on that computer\?/);
        await context.close();
      },
    );
  }
});

describe('prose on a phone', () => {
  it("360 px: each paragraph wraps at the screen, not at the game's lines; menus keep theirs", T, async () => {
    const phone = { width: 360, height: 640, isMobile: true, hasTouch: true };
    const { page } = await openPage(suite.browser, suite.site.origin, `${diceQuery}&view=text`, phone);
    await waitInput(page);
    // Past the meadow, the crossroads, Grull's bridge and his fight.
    for (const e of entries(win).slice(0, 60)) {
      await page.keyboard.type(e);
      await waitInput(page);
    }
    const paragraphs = /** @type {[number, number, string][]} */ (await page.evaluate(proseLines));
    assert.ok(paragraphs.filter(([, ideal]) => ideal >= 4).length >= 10, JSON.stringify(paragraphs));
    // Lines of the game's in other colours (the fairy's status line and her question) stay lines of their own.
    assert.ok(
      paragraphs.some(([, , words]) => /^Health: \d+\/20 Likes: \d+$/.test(words)),
      JSON.stringify(paragraphs.filter(([, , w]) => w.startsWith('Health:'))),
    );
    for (const [taken, ideal, words] of paragraphs)
      assert.ok(taken <= 1.25 * ideal, `${taken} lines for ${ideal} (${words}...)`);
    // A menu's options stay a line each; on a desktop the prose keeps the game's lines.
    const menu = await page.evaluate(() => {
      const el = [...document.querySelectorAll('#log .menu')].find((m) => m.textContent?.includes('(K)ill the foul'));
      return el && { text: el.textContent, soft: el.querySelectorAll('.soft, .indent').length };
    });
    assert.match(menu?.text ?? '', /\n\(K\)ill the foul beast where it stands\n\(T\)ry/);
    assert.equal(menu?.soft, 0);
    await page.setViewport(devices[0].viewport);
    assert.equal(await page.$eval('#log .soft', (el) => getComputedStyle(el).whiteSpace), 'pre-wrap');
    // Unless the text is larger: then 80 of its columns no longer fit, and the lines join there too.
    await page.evaluate(() => document.documentElement.style.setProperty('--kov-text-scale', '1.5'));
    assert.equal(await page.$eval('#log .soft', (el) => getComputedStyle(el).whiteSpace), 'normal');
    await page.close();
  });
});

describe('the status line on a phone', () => {
  it('320 px: a long status line wraps, whole, inside the screen', T, async () => {
    const phone = { width: 320, height: 640, isMobile: true, hasTouch: true };
    const { page } = await openPage(suite.browser, suite.site.origin, `${diceQuery}&view=text`, phone);
    await waitInput(page);
    for (const e of entries(win).slice(0, 3)) {
      await page.keyboard.type(e);
      await waitInput(page);
    }
    await page.tap('#undo');
    await page.waitForFunction(() =>
      /^Undone: one step back\. .+ is on page/.test(document.getElementById('status')?.textContent ?? ''),
    );
    const box = await page.$eval('#status', (el) => ({
      overflow: el.scrollWidth - el.clientWidth,
      right: el.getBoundingClientRect().right,
      text: el.textContent,
    }));
    assert.ok(box.overflow <= 0, `cut by ${box.overflow} px: ${box.text}`);
    assert.ok(box.right <= 320, `past the screen's edge: ${box.right}`);
    await page.close();
  });
});
