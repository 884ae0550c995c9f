// What the keyboard does beyond typing a line: copying in the terminal view
// never ends a run, and Ctrl+C that interrupts loses nothing; PageUp and
// PageDown scroll back from the keyboard in both views; what is typed, pasted
// or replayed shows in the terminal as text and never acts on it; axe finds
// nothing serious in either view.
//   node web/test/browser/keys.test.mjs
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import { browserSuite, ctrl, openPage, playPages, waitInput } from '../support/browser.mjs';
import { serveSite } from '../support/server.mjs';
import { quietFor, waitFor } from '../support/wait.mjs';

const suite = browserSuite('keyboard tests', serveSite);

const T = { timeout: 60000 };
const desktop = { width: 1366, height: 768 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true };
const sideways = { width: 640, height: 360, isMobile: true, hasTouch: true };

/** @param {string} query */
async function open(query, viewport = desktop) {
  const p = await openPage(suite.browser, suite.site.origin, query, viewport);
  await waitInput(p.page);
  await p.page.waitForFunction(() => window.kovPage.view === 'text' || window.kovPage.size() !== null, {
    timeout: 20000,
  });
  return p;
}

const screen = (page) => page.evaluate(() => window.kovPage.screenText());
// The save of the run this tab plays (its id in the tab's memory), as stored in the list of runs.
const stored = (page) =>
  page.evaluate(() => {
    const run = localStorage.getItem(`kovquest.run.${sessionStorage.getItem('kovquest.tab.run')}`);
    return run === null ? null : JSON.stringify(JSON.parse(run).save);
  });

/** Selects the terminal's first rows with the mouse (a drag over them). */
async function selectInTerminal(page) {
  const box = await page.$eval('#terminal .xterm-screen', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width };
  });
  await page.mouse.move(box.x + 2, box.y + 4);
  await page.mouse.down();
  await page.mouse.move(box.x + box.w - 4, box.y + 60, { steps: 5 });
  await page.mouse.up();
}

const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

async function grantClipboard(page) {
  await page
    .browserContext()
    .overridePermissions(suite.site.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.evaluate(() => navigator.clipboard.writeText('before'));
}

describe('copying in the terminal view', () => {
  /** @type {[string, string[]][]} */
  const copies = [
    ['Ctrl+C with a selection', ['Control']],
    ['Ctrl+Shift+C with a selection', ['Control', 'Shift']],
    ['Cmd+C with a selection', ['Meta']],
  ];
  for (const [name, mods] of copies) {
    it(`${name} copies it and the run goes on`, T, async () => {
      const { page } = await open('?dice=1&view=terminal');
      await grantClipboard(page);
      await page.keyboard.type('Ann');
      await page.keyboard.press('Enter');
      await waitInput(page);
      await selectInTerminal(page);
      for (const m of mods) await page.keyboard.down(/** @type {any} */ (m));
      await page.keyboard.press('KeyC');
      for (const m of [...mods].reverse()) await page.keyboard.up(/** @type {any} */ (m));
      await waitFor(async () => (await clipboard(page)) !== 'before', { what: 'the copy' }).catch(() => {});
      await quietFor(200, () => page.evaluate(() => window.kovPage.state !== 'playing'));
      assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
      assert.doesNotMatch(await screen(page), /\^C/);
      const copied = await clipboard(page);
      assert.match(copied, /\S/, 'something was copied');
      assert.notEqual(copied, 'before');
      assert.ok(JSON.parse(/** @type {string} */ (await stored(page))).typed.length > 0, 'the save is kept');
      await page.close();
    });
  }

  it('Ctrl+Shift+C with nothing selected copies nothing and interrupts nothing', T, async () => {
    const { page } = await open('?dice=1&view=terminal');
    await grantClipboard(page);
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    await quietFor(200, () => page.evaluate(() => window.kovPage.state !== 'playing'));
    assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
    await page.close();
  });

  it('Ctrl+C with nothing selected interrupts; the run stays saved and continues', T, async () => {
    const { page } = await open('?dice=1&view=terminal');
    await page.keyboard.type('Ann');
    await page.keyboard.press('Enter');
    await waitInput(page);
    const before = await page.evaluate(() => window.kovPage.runOutput());
    const save = await stored(page);
    await ctrl(page, 'c');
    await page.waitForFunction(() => window.kovPage.state === 'over');
    assert.equal(await page.evaluate(() => window.kovPage.result), 'interrupted');
    assert.equal(await stored(page), save, 'the interrupted run is still saved');
    const status = await page.$eval('#status', (e) => e.textContent ?? '');
    assert.match(status, /continue/i, 'the page offers to continue it');
    // C continues it, at the same question with the same screen.
    await page.keyboard.press('c');
    await waitInput(page);
    assert.equal(await page.evaluate(() => window.kovPage.state), 'playing');
    assert.equal(await page.evaluate(() => window.kovPage.runOutput()), before);
    // Interrupted again, a reload continues it too.
    await ctrl(page, 'c');
    await page.waitForFunction(() => window.kovPage.state === 'over');
    await page.reload({ waitUntil: 'load' });
    await waitInput(page);
    assert.equal(await page.evaluate(() => window.kovPage.runOutput()), before);
    await page.close();
  });
});

describe('scrolling back from the keyboard', () => {
  it('PageUp and PageDown from the text field scroll the log', T, async () => {
    const { page } = await open('?dice=1&view=text', { width: 1366, height: 500 });
    await playPages(page, 6); // a log longer than the window
    const top = () => page.$eval('#log', (e) => e.scrollTop);
    const bottom = await top();
    assert.ok(bottom > 0, 'the log is long enough to scroll');
    await page.focus('#line');
    await page.keyboard.press('PageUp');
    await page.waitForFunction((b) => document.getElementById('log').scrollTop < b - 100, {}, bottom);
    await page.keyboard.press('PageDown');
    await page.waitForFunction((b) => document.getElementById('log').scrollTop >= b - 2, {}, bottom);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'line', 'the field keeps the keys');
    await page.close();
  });

  it('Shift+PageUp and Shift+PageDown scroll the terminal back and forth', T, async () => {
    const { page } = await open('?dice=1&view=terminal', { width: 1366, height: 500 });
    await playPages(page, 6); // a log longer than the window
    // The rows once xterm.js has painted the last output: the same over a few
    // frames, or a snapshot taken mid-paint is one PageDown never comes back to.
    const last = await page.evaluate(async () => {
      const rows = () => document.querySelector('#terminal .xterm-rows')?.textContent ?? '';
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      let seen = rows();
      for (let same = 0; same < 5;) {
        await frame();
        const now = rows();
        same = now === seen ? same + 1 : 0;
        seen = now;
      }
      return seen;
    });
    await page.keyboard.down('Shift');
    await page.keyboard.press('PageUp');
    await page.keyboard.up('Shift');
    await page.waitForFunction((l) => document.querySelector('#terminal .xterm-rows')?.textContent !== l, {}, last);
    await page.keyboard.down('Shift');
    await page.keyboard.press('PageDown');
    await page.keyboard.up('Shift');
    await page.waitForFunction((l) => document.querySelector('#terminal .xterm-rows')?.textContent === l, {}, last);
    assert.doesNotMatch(await screen(page), /\[5;2~|\[6;2~/);
    await page.close();
  });
});

// The name question's answer, typed in three ways. Each entry is a name
// with controls a terminal would obey; shown is what the terminal's echo must
// hold instead.
const entries = [
  {
    name: 'a screen clear and a title',
    data: 'A\x1b[2J\x1b]0;pwned\x07B',
    typed: 'A[2J]0;pwnedB',
    pasted: 'A^[[2J^[]0;pwned^GB',
  },
  {
    name: 'a scroll region and a C1 CSI',
    data: 'C\x1b[1;2r\x9b2JD',
    typed: 'C[1;2rM-^[2JD',
    pasted: 'C^[[1;2rM-^[2JD',
  },
  {
    name: 'an OSC 8 link',
    data: '\x1b]8;;http://example.com/\x1b\\E\x1b]8;;\x1b\\',
    typed: ']8;;http://example.com/\\E]8;;\\',
    pasted: '^[]8;;http://example.com/^[\\E^[]8;;^[\\',
  },
  // DEL typed or pasted is a backspace, as in a terminal; a save's is data.
  { name: 'DEL and a tab', data: 'F\x7fG\tH', typed: 'G\tH', pasted: 'G\tH', replayed: 'F^?G\tH' },
  { name: 'plain text', data: 'Zoë', typed: 'Zoë', pasted: 'Zoë' },
];

describe('the terminal view shows typed text as data', () => {
  /** What the echo of the name drew: the row with the question, and the page's title. */
  async function echoed(page) {
    await page.waitForFunction(() => window.kovPage.waiting);
    const rows = (await screen(page)).split('\n');
    const row = rows.find((r) => r.includes("What's your name?")) ?? '';
    return { row: row.slice(row.indexOf('?') + 2).trimEnd(), title: await page.title() };
  }

  for (const e of entries) {
    it(`${e.name}: typed key by key (a control key alone types nothing)`, T, async () => {
      const { page } = await open('?dice=1&view=terminal');
      for (const ch of e.data) {
        if (ch === '\x7f') await page.keyboard.press('Backspace');
        else await page.keyboard.sendCharacter(ch);
      }
      await page.keyboard.press('Enter');
      assert.deepEqual(await echoed(page), { row: expandTabs(e.typed), title: 'KOV: Quest for Likes' });
      await page.close();
    });
    it(`${e.name}: pasted`, T, async () => {
      const { page } = await open('?dice=1&view=terminal');
      await page.evaluate((text) => {
        const ta = /** @type {HTMLTextAreaElement} */ (document.querySelector('#terminal .xterm-helper-textarea'));
        const data = new DataTransfer();
        data.setData('text/plain', text + '\n');
        ta.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, e.data);
      assert.deepEqual(await echoed(page), { row: expandTabs(e.pasted), title: 'KOV: Quest for Likes' });
      await page.close();
    });
    it(`${e.name}: a saved run replayed`, T, async () => {
      const { page } = await open('?dice=1&view=terminal');
      // The page's own save of a run, its name changed to this one.
      await page.keyboard.type('x');
      await page.keyboard.press('Enter');
      await waitInput(page);
      const save = JSON.parse(/** @type {string} */ (await stored(page)));
      // As a save of this build without a record of its screen (format 1), so the edit is trusted.
      const edited = {
        game: save.game,
        format: 1,
        build: save.build,
        seed: save.seed,
        dice: save.dice,
        typed: [e.data + '\n'],
      };
      await page.evaluate((s) => {
        const key = `kovquest.run.${sessionStorage.getItem('kovquest.tab.run')}`;
        localStorage.setItem(
          key,
          JSON.stringify({ ...JSON.parse(localStorage.getItem(key) ?? ''), save: JSON.parse(s) }),
        );
      }, JSON.stringify(edited));
      await page.reload({ waitUntil: 'load' });
      await waitInput(page);
      assert.deepEqual(await echoed(page), { row: expandTabs(e.replayed ?? e.pasted), title: 'KOV: Quest for Likes' });
      assert.match(await screen(page), /KOV: QUEST FOR LIKES/, 'the screen was not cleared');
      // The text view's log spells it out alike: a copy of the log carries no live control.
      await page.goto(page.url().replace('view=terminal', 'view=text'), { waitUntil: 'load' });
      await waitInput(page);
      const shown = await page.evaluate(() => [...document.querySelectorAll('#log .typed')].map((t) => t.textContent));
      assert.deepEqual(shown, [`${e.replayed ?? e.pasted}\n`]);
      await page.close();
    });
  }
});

/** The echo as the terminal draws it after the question: a tab as spaces to the next stop. */
function expandTabs(text) {
  const start = "What's your name? ".length;
  let out = '';
  for (const ch of text) out += ch === '\t' ? ' '.repeat(8 - ((start + out.length) % 8)) : ch;
  return out;
}

describe('axe finds no serious fault', () => {
  const require = createRequire(import.meta.url);
  const axe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const cases = [
    { name: 'the terminal view on a desktop', query: '?dice=1&view=terminal', viewport: desktop },
    { name: 'the text view on a desktop', query: '?dice=1&view=text', viewport: desktop },
    { name: 'the text view on a phone', query: '?dice=1', viewport: phone },
    { name: 'the terminal view on a phone', query: '?dice=1&view=terminal', viewport: phone },
    { name: 'the text view on a phone held sideways', query: '?dice=1', viewport: sideways },
    // The name's question offers no keys: their row is there, empty, on a phone.
    { name: 'the text view on a phone, at a question with no keys', query: '?dice=1', viewport: phone, answer: null },
  ];
  for (const { name, query, viewport, answer = 'Ann' } of cases) {
    it(name, T, async () => {
      const { page } = await open(query, viewport);
      if (answer !== null) {
        await page.keyboard.type(answer);
        await page.keyboard.press('Enter');
        await waitInput(page);
      }
      await page.evaluate(axe); // evaluated by the debugger, past the page's CSP
      const found = await page.evaluate(async () => {
        const r = await /** @type {any} */ (window).axe.run(document);
        return r.violations
          .filter((/** @type {any} */ v) => v.impact === 'serious' || v.impact === 'critical')
          .map((/** @type {any} */ v) => `${v.id}: ${v.nodes.map((/** @type {any} */ n) => n.target).join(' ')}`);
      });
      assert.deepEqual(found, []);
      await page.close();
    });
  }
});
