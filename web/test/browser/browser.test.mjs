// The page in a real headless Chromium, served from 127.0.0.1 by this test:
// whole games typed key by key, the line editing against the native game, play
// again, the layout, the buttons from the keyboard, and that the page never
// leaves 127.0.0.1 nor logs an error.
//   node web/test/browser/browser.test.mjs
// Needs what node-runner.test.mjs needs, chromium (on PATH or CHROMIUM) and
// puppeteer-core (npm ci in web/).
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import { allowDownloads, browserSuite, ctrl, downloaded, openPage, waitInput, waitOver } from '../support/browser.mjs';
import { game, interrupted, runNative } from '../support/native.mjs';
import { serveSite } from '../support/server.mjs';

const suite = browserSuite('browser tests', serveSite);

const T = { timeout: 60000 };

async function open(query = '?dice=1', viewport) {
  const p = await openPage(suite.browser, suite.site.origin, query, viewport);
  await waitInput(p.page);
  await p.page.waitForFunction(() => window.kovPage.view === 'text' || window.kovPage.size() !== null, {
    timeout: 20000,
  });
  return p;
}

const state = (page) => page.evaluate(() => window.kovPage.state);
const output = (page) => page.evaluate(() => window.kovPage.runOutput());
const screen = (page) => page.evaluate(() => window.kovPage.screenText());

// Types the bytes of a game as a player would, line by line, until the run is
// over: Enter for a line break, the characters as typed.
async function typeGame(page, input) {
  const lines = input.toString('utf8').split('\n');
  for (let i = 0; i < lines.length; i++) {
    if ((await state(page)) === 'over') return;
    assert.doesNotMatch(lines[i], /[\x00-\x1f\x7f]/, 'a control character cannot be typed');
    if (lines[i] !== '') await page.keyboard.type(lines[i]);
    if (i < lines.length - 1) await page.keyboard.press('Enter');
    await waitInput(page);
  }
}

function assertClean(log) {
  assert.deepEqual(log.foreign, [], 'requests that left 127.0.0.1');
  assert.deepEqual(log.errors, [], 'errors the page logged');
  for (const url of log.requests) assert.ok(url.startsWith(suite.site.origin + '/'), url);
}

const lastRows = (text, n) =>
  text
    .split('\n')
    .filter((l) => l.trim() !== '')
    .slice(-n)
    .join('\n');

describe('whole games typed key by key', () => {
  it('the winning game ends on the final score', T, async () => {
    const g = game(process.env.KOV_WIN_GAME || 'win');
    const { page, log } = await open(`?dice=${g.dice.join(',')}`);
    await typeGame(page, g.input);
    await waitOver(page);
    const native = runNative(g.input, g.dice).toString('latin1');
    assert.equal(await output(page), native);
    assert.equal(await page.evaluate(() => window.kovPage.result), 'won');
    const score = native.match(/FINAL SCORE: (-?\d+)/)[1];
    assert.match(lastRows(await screen(page), 12), new RegExp(`FINAL SCORE: ${score} `));
    assertClean(log);
    await page.close();
  });

  it('a death shows the tombstone', T, async () => {
    const g = game(process.env.KOV_DEATH_GAME || 'vorn');
    const { page, log } = await open(`?dice=${g.dice.join(',')}`);
    await typeGame(page, g.input);
    await waitOver(page);
    assert.equal(await output(page), runNative(g.input, g.dice).toString('latin1'));
    assert.equal(await page.evaluate(() => window.kovPage.result), 'died');
    const end = lastRows(await screen(page), 14);
    assert.match(end, /KILLED {2}BY/);
    assert.match(end, /THREAD LOCKED\. NO FURTHER REPLIES/);
    assertClean(log);
    await page.close();
  });
});

// Each case is keys on the page and the bytes a pipe gives the native game;
// the game's output must be the same. A step is text to type, a key to press,
// or a Ctrl key.
const keyboardCases = [
  {
    name: 'Backspace over an accented letter removes the whole character',
    keys: ['Zoë', 'Backspace', 'e', 'Enter', 'Ctrl-D'],
    native: 'Zoe\n',
  },
  {
    name: 'Backspace over a wide character and past the start of the line',
    keys: ['Backspace', '名a', 'Backspace', 'Backspace', 'Backspace', 'Bo', 'Enter', 'Ctrl-D'],
    native: 'Bo\n',
  },
  {
    name: 'arrows and Home/End move in the line, letters go in at the cursor',
    keys: ['Bb', 'ArrowLeft', 'o', 'End', 'x', 'Home', 'A', 'Enter', 'Ctrl-D'],
    native: 'ABobx\n',
  },
  {
    name: 'Ctrl-A and Ctrl-E go to the start and the end, Delete removes under the cursor',
    keys: ['xob', 'Ctrl-A', 'Delete', 'B', 'Ctrl-E', '!', 'Enter', 'Ctrl-D'],
    native: 'Bob!\n',
  },
  {
    name: 'Ctrl-U removes what is before the cursor, Ctrl-W the word before it',
    keys: ['no Bob', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'Ctrl-U', 'End', ' the tall', 'Ctrl-W', 'Enter', 'Ctrl-D'],
    native: 'Bob the \n',
  },
  {
    name: 'lines typed ahead are read in order',
    keys: ['Bob\nxy\n\nno\n', 'Ctrl-D'],
    native: 'Bob\nxy\n\nno\n',
  },
  {
    name: 'Ctrl-D after letters sends them without a line break',
    keys: ['Al', 'Ctrl-D', 'ice', 'Enter', 'Ctrl-D'],
    native: 'Alice\n',
  },
  {
    name: 'Ctrl-D after letters, then on the empty line, ends the input',
    keys: ['Al', 'Ctrl-D', 'Ctrl-D'],
    native: 'Al',
  },
  {
    name: 'Ctrl-D on an empty line at the first question ends the input',
    keys: ['Ctrl-D'],
    native: '',
  },
  {
    name: 'Ctrl-C at a pause ends the run with the colour reset',
    keys: ['Bob', 'Enter', 'Ctrl-C'],
    interrupt: { native: 'Bob\n', marker: 'Press Enter to Continue' },
    result: 'interrupted',
  },
  {
    name: 'Ctrl-C drops the letters typed on the line',
    keys: ['Bob', 'Enter', 'xyz', 'Ctrl-C'],
    interrupt: { native: 'Bob\n', marker: 'Press Enter to Continue' },
    result: 'interrupted',
  },
];

describe('line editing gives the native game its bytes, in both views', () => {
  for (const view of ['terminal', 'text']) {
    for (const c of keyboardCases) {
      if (view === 'text' && c.keys.some((k) => k.includes('\n'))) continue; // a text field holds one line
      it(`${view} view: ${c.name}`, T, async () => {
        const { page, log } = await open(`?dice=1&view=${view}`);
        for (const k of c.keys) {
          if (['Enter', 'Backspace', 'Delete', 'Home', 'End', 'ArrowLeft', 'ArrowRight'].includes(k))
            await page.keyboard.press(k);
          else if (k.startsWith('Ctrl-')) await ctrl(page, k.slice(5).toLowerCase());
          else await page.keyboard.type(k);
          await waitInput(page);
        }
        await waitOver(page);
        const expected = c.interrupt
          ? (await interrupted(c.interrupt.native, [1], c.interrupt.marker)).out
          : runNative(Buffer.from(c.native, 'utf8'), [1]);
        assert.equal(await output(page), expected.toString('latin1'));
        assert.equal(await page.evaluate(() => window.kovPage.result), c.result || 'ended');
        assertClean(log);
        await page.close();
      });
    }
  }
});

describe('runs', () => {
  it('play again starts a fresh run with a new seed, by key and by button', T, async () => {
    const { page, log } = await open('?dice=1');
    const first = await page.evaluate(() => window.kovPage.seed);
    await page.keyboard.type('Ann\n');
    await waitInput(page);
    await ctrl(page, 'd');
    await waitOver(page);
    assert.match(lastRows(await screen(page), 2), /You ended the run\. \n Press R or the Play again button/);

    await page.keyboard.type('r');
    await waitInput(page);
    const second = await page.evaluate(() => [window.kovPage.runs, window.kovPage.seed]);
    assert.equal(second[0], 2);
    assert.notEqual(second[1], first);
    assert.doesNotMatch(await screen(page), /Ann/, 'the new run starts on a clear screen');
    await page.keyboard.type('Bea\n');
    await waitInput(page);

    // The button during a run leaves it for a new one at once (it stays in the list of runs).
    await page.click('#again');
    await waitInput(page);
    const third = await page.evaluate(() => [window.kovPage.runs, window.kovPage.seed]);
    assert.equal(third[0], 3);
    assert.notEqual(third[1], second[1]);
    await page.keyboard.type('Cy\n');
    await waitInput(page);
    await ctrl(page, 'd');
    await waitOver(page);
    // Each run plays from the start: the dice hook restarts too.
    assert.equal(await output(page), runNative(Buffer.from('Cy\n'), [1]).toString('latin1'));
    assertClean(log);
    await page.close();
  });

  for (const view of ['terminal', 'text']) {
    it(
      `${view} view: a line typed while the game loads answers its first question, shown after the title`,
      T,
      async () => {
        const page = await suite.browser.newPage();
        await page.setViewport({ width: 1280, height: 900 });
        // The game's file comes late, as on a slow line (from the host, not
        // from the service worker an earlier test installed).
        await page.setBypassServiceWorker(true);
        await page.setRequestInterception(true);
        page.on('request', (req) => {
          if (req.url().endsWith('/kov.wasm')) setTimeout(() => req.continue(), 1500);
          else req.continue();
        });
        await page.goto(`${suite.site.origin}/?dice=1&view=${view}`, { waitUntil: 'domcontentloaded' });
        await page.waitForSelector(view === 'text' ? '#line' : '#terminal .xterm-helper-textarea', { timeout: 20000 });
        assert.equal(await state(page), 'loading');
        if (view === 'text') await page.focus('#line');
        await page.keyboard.type('Bob');
        await page.keyboard.press('Enter');
        await waitInput(page);
        await ctrl(page, 'd');
        await waitOver(page);
        assert.equal(await output(page), runNative(Buffer.from('Bob\n'), [1]).toString('latin1'));
        const shown = (await screen(page)).split('\n').filter((l) => l.trim() !== '');
        const title = shown.findIndex((l) => l.includes('*  KOV: QUEST FOR LIKES  *'));
        assert.ok(title >= 0 && title < 3, 'the title comes first');
        assert.ok(shown.findIndex((l) => l.includes('Bob')) > title, 'nothing typed shows above the title');
        const name = shown.findIndex((l) => l.includes("What's your name?"));
        assert.ok(name > 0 && shown[name].endsWith('Bob'), shown.slice(0, name + 1).join('\n'));
        await page.close();
      },
    );
  }

  it('the view switches in the middle of a run, keeping the run and the line being typed', T, async () => {
    const { page, log } = await open('?dice=1&view=terminal');
    await page.keyboard.type('Bo');
    await page.click('#view'); // to the text view, "Bo" still on the line
    assert.equal(await page.evaluate(() => window.kovPage.view), 'text');
    assert.equal(await page.$eval('#line', (e) => /** @type {HTMLInputElement} */ (e).value), 'Bo');
    await page.focus('#line');
    await page.keyboard.type('b');
    await page.keyboard.press('Enter');
    await waitInput(page);
    await page.click('#view'); // back to the terminal, which shows the whole run so far
    await page.waitForFunction(() => window.kovPage.view === 'terminal' && window.kovPage.size() !== null);
    await page.keyboard.press('Enter');
    await waitInput(page);
    await ctrl(page, 'd');
    await waitOver(page);
    const expected = runNative(Buffer.from('Bob\n\n'), [1]).toString('latin1');
    assert.equal(await output(page), expected);
    const shown = await screen(page);
    assert.match(shown, /What's your name\? Bob\n/);
    assert.equal(shown.split('Bob').length, 2, 'the name shows once');
    assertClean(log);
    await page.close();
  });

  it('two tabs play different games', T, async () => {
    const a = await open('');
    const b = await open('');
    const seeds = await Promise.all([a, b].map((p) => p.page.evaluate(() => window.kovPage.seed)));
    assert.notEqual(seeds[0], seeds[1]);
    for (const p of [a, b]) {
      assertClean(p.log);
      await p.page.close();
    }
  });
});

describe('the page', () => {
  const viewports = [
    { width: 1280, height: 900 },
    { width: 480, height: 800 }, // narrow: the font shrinks, 80 columns stay
    { width: 1024, height: 300 }, // short: never fewer than 24 rows
  ];
  for (const v of viewports) {
    it(`${v.width}x${v.height}: 80 columns in view, rows fill the window, focus in the terminal`, T, async () => {
      const { page, log } = await open('?dice=1', v);
      const m = await page.evaluate(() => {
        const r = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
        const box = document.getElementById('terminal').getBoundingClientRect();
        return {
          size: window.kovPage.size(),
          right: r.right,
          clipped: r.bottom > box.bottom + 1,
          height: r.height,
          top: box.top,
          focused: document.activeElement?.classList.contains('xterm-helper-textarea'),
          howto: document.getElementById('howto').innerText,
        };
      });
      assert.equal(m.size[0], 80);
      assert.ok(m.size[1] >= 24, `rows ${m.size[1]}`);
      assert.ok(m.right <= v.width, `the terminal ends at ${m.right}`);
      assert.ok(!m.clipped, 'every row is on the page');
      const rowHeight = m.height / m.size[1];
      if (m.size[1] > 24) assert.ok(m.top + m.height + rowHeight + 8 >= v.height, 'rows fill the height');
      assert.ok(m.focused, 'focus is in the terminal');
      assert.match(m.howto, /Enter/);
      assert.match(m.howto, /first character/);
      assert.match(m.howto, /type ahead/);
      assert.match(m.howto, /\(F\)lare/);
      assert.match(m.howto, /fairy/);
      assertClean(log);
      await page.close();
    });
  }

  for (const view of ['terminal', 'text']) {
    it(`${view} view: Tab visits only what is shown, a click gives the keys back to the game`, T, async () => {
      const { page, log } = await open(`?dice=1&view=${view}`);
      const inGame = () =>
        page.evaluate(() =>
          window.kovPage.view === 'text'
            ? document.activeElement?.id === 'line'
            : Boolean(document.activeElement?.classList.contains('xterm-helper-textarea')),
        );
      assert.ok(await inGame(), 'the game has the keys from the start');
      /** @type {string[]} */
      const visited = [];
      for (let i = 0; i < 8; i++) {
        await page.keyboard.press('Tab');
        const at = await page.evaluate(() => {
          const e = /** @type {HTMLElement} */ (document.activeElement);
          const shown = e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
          return `${e.id || e.className || e.tagName}${shown ? '' : ' (hidden)'}`;
        });
        visited.push(at);
      }
      for (const v of visited) assert.doesNotMatch(v, /hidden/, visited.join(', '));
      assert.ok(visited.includes('reader'), visited.join(', '));
      // A click on the text (or the bar) gives the keys back to the game.
      await page.click('#status');
      assert.ok(await inGame(), 'a click outside the buttons returns focus to the game');
      // Screen reader mode from the keyboard: it shows the text view and keeps the keys there.
      await page.focus('#reader');
      await page.keyboard.press('Enter');
      const on = await page.evaluate(() => ({
        pressed: document.getElementById('reader')?.getAttribute('aria-pressed'),
        live: document.getElementById('said')?.getAttribute('aria-live'),
        view: window.kovPage.view,
        focused: document.activeElement?.id,
      }));
      assert.deepEqual(on, { pressed: 'true', live: 'polite', view: 'text', focused: 'line' });
      await page.keyboard.type('Dee\n');
      await waitInput(page);
      assert.match(await output(page), /Press Enter to Continue/);
      assertClean(log);
      await page.close();
    });
  }

  it('saves the run as a plain-text transcript with the typed lines', T, async () => {
    const { page, log } = await open('?dice=1');
    const dir = await allowDownloads(page, 'downloads');
    await page.keyboard.type('Zoë\n');
    await waitInput(page);
    await ctrl(page, 'd');
    await waitOver(page);
    await page.click('#more summary');
    await page.click('#save');
    const name = `kovquest-Zoë-${today()}.txt`;
    const file = await downloaded(dir, name);
    assert.deepEqual(readdirSync(dir), [name]);
    const plain = (b) => b.toString('utf8').replace(/\x1b\[[0-9;]*m/g, '');
    const asked = runNative(Buffer.alloc(0), [1]).subarray(0, -'\x1b[0m\n'.length);
    const all = runNative(Buffer.from('Zoë\n'), [1]);
    const expected = plain(asked) + 'Zoë\n' + plain(all.subarray(asked.length));
    assert.equal(readFileSync(file, 'utf8'), expected);
    assertClean(log);
    await page.close();
  });

  it('a transcript of a crafted save holds no control, nor does the line being typed', T, async () => {
    const { page, log } = await open('?dice=1&view=text');
    const dir = await allowDownloads(page, 'crafted-downloads');
    await page.focus('#line');
    await page.keyboard.type('Bob\n');
    await waitInput(page);
    // The tab's run, its save replaced by one of this build whose entries a
    // one-pass strip turns into a title and a clipboard write.
    const typed = ['\x1b\x1b]]0;pwned\x07\n', '\x1b\x1b[[31m\u009b2J\x1b]]52;c;eA==\x07\n'];
    await page.evaluate(async (entries) => {
      const { BUILD_ID } = await import(/** @type {string} */ ('./build-id.js'));
      const save = { game: 'kovquest', format: 1, build: BUILD_ID, seed: 1, dice: [1], typed: entries };
      const key = `kovquest.run.${sessionStorage.getItem('kovquest.tab.run')}`;
      localStorage.setItem(key, JSON.stringify({ ...JSON.parse(localStorage.getItem(key) ?? '{}'), save }));
    }, typed);
    await page.reload({ waitUntil: 'load' });
    await waitInput(page);
    await page.focus('#line');
    await page.keyboard.sendCharacter('\x1b]0;typing\x07');
    await page.click('#more summary');
    await page.click('#save');
    // Named by the name as the game printed it (^[^[]]0;pwned^G): its letters and digits.
    const text = readFileSync(await downloaded(dir, `kovquest-0-pwned-G-${today()}.txt`), 'utf8');
    assert.doesNotMatch(text, /[\x00-\x08\x0b-\x1f\x7f-\x9f]/);
    assert.match(text, /\^\[\^\[\]\]0;pwned\^G\n/, 'the name as typed, spelt');
    assert.match(text, /\^\[\]0;typing\^G$/, 'the line being typed, spelt');
    assertClean(log);
    await page.close();
  });
});

/** The day in this machine's time, as the page names its files: YYYY-MM-DD. */
function today() {
  const d = new Date();
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}
