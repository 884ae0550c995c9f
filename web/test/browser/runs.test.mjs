// The player's runs in a real headless Chromium, on copies of the site served
// over HTTP: a rebuilt site whose game prints the same continues the run; a
// site whose game prints differently refuses it with one line and keeps it,
// offering its transcript and save; Play again keeps the run it leaves, which
// the list of runs continues or deletes; two tabs each play their own run,
// and one takes the other's over only by asking; save files that are
// malformed, foreign, too large or out of range are refused and touch
// nothing; a long replay runs in slices, says how far it is and can be
// cancelled, and is stored only once accepted.
//   node web/test/browser/runs.test.mjs
// Needs what browser.test.mjs needs.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { allowDownloads, browserSuite, downloaded, openPage, waitInput as waitForInput } from '../support/browser.mjs';
import { game, nativeSave, tmp } from '../support/native.mjs';
import { serveSite, siteDir } from '../support/server.mjs';

/** A copy of the site that a test may change, served at an address of its own. */
async function siteCopy(/** @type {string} */ name) {
  const dir = path.join(tmp, `site-${name}`);
  cpSync(siteDir(), dir, { recursive: true });
  return { dir, ...(await serveSite(dir)) };
}

const suite = browserSuite('runs tests', () => siteCopy('main'));

const T = { timeout: 90000 };

/** @typedef {import('puppeteer-core').Page} Page */

const waitInput = (/** @type {Page} */ page) => waitForInput(page, 60000);

const snapshot = (/** @type {Page} */ page) =>
  page.evaluate(async () => ({
    output: window.kovPage.runOutput(),
    screen: await window.kovPage.screenText(),
    seed: window.kovPage.seed,
  }));

const status = (/** @type {Page} */ page) => page.evaluate(() => document.getElementById('status')?.textContent ?? '');

/** Every item the page keeps in localStorage. */
const stored = (/** @type {Page} */ page) =>
  page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));

/** The stored run of this id, decoded. */
const storedRun = async (/** @type {Page} */ page, /** @type {string} */ id) =>
  JSON.parse((await stored(page))[`kovquest.run.${id}`] ?? 'null');

const runId = (/** @type {Page} */ page) => page.evaluate(() => window.kovPage.runId);

/** Types lines (each with Enter), waiting for the game after each. */
async function typeLines(/** @type {Page} */ page, /** @type {string[]} */ lines) {
  for (const line of lines) {
    if (line !== '') await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await waitInput(page);
  }
}

async function reload(/** @type {Page} */ page) {
  await page.reload({ waitUntil: 'load' });
  await waitInput(page);
}

/** The list of runs as the dialog shows it: each line's text and its buttons. */
async function runsList(/** @type {Page} */ page) {
  if (!(await page.evaluate(() => document.getElementById('more')?.hasAttribute('open'))))
    await page.click('#more summary');
  await page.click('#runs-button');
  await page.waitForSelector('#runs[open]');
  return page.evaluate(() =>
    [...document.querySelectorAll('#runs-list li')].map((li) => ({
      id: /** @type {HTMLElement} */ (li).dataset.run,
      text: li.querySelector('span')?.textContent ?? '',
      buttons: [...li.querySelectorAll('button')].map((b) => b.textContent),
    })),
  );
}

/** Clicks a button of the run's line in the open list. */
async function runButton(/** @type {Page} */ page, /** @type {string} */ id, /** @type {string} */ label) {
  await page.evaluate(
    (id, label) =>
      [...document.querySelectorAll(`#runs-list li[data-run="${id}"] button`)]
        .find((b) => b.textContent === label)
        ?.dispatchEvent(new MouseEvent('click', { bubbles: true })),
    id,
    label,
  );
}

/** Loads a save file through the Saves menu. */
async function loadFile(/** @type {Page} */ page, /** @type {string} */ file) {
  if (!(await page.evaluate(() => document.getElementById('more')?.hasAttribute('open'))))
    await page.click('#more summary');
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#load-save')]);
  await chooser.accept([file]);
}

const win = game('win');
const winLines = win.input.toString('utf8').split('\n').slice(0, -1);

describe('a new version of the site', () => {
  it('continues the run when its game prints the same, under another build id', T, async () => {
    const site = await siteCopy('rebuilt');
    const { page, log } = await openPage(suite.browser, site.origin, `?dice=${win.dice.join(',')}`);
    await waitInput(page);
    await typeLines(page, winLines.slice(0, 8));
    const before = await snapshot(page);
    const id = await runId(page);
    assert.equal((await storedRun(page, id)).save.format, 2);

    writeFileSync(path.join(site.dir, 'build-id.js'), "export const BUILD_ID = 'rebuilt0000000000';\n");
    appendFileSync(path.join(site.dir, 'kov.js'), '\n// rebuilt\n');
    await reload(page);
    assert.deepEqual(await snapshot(page), before);
    assert.equal(await status(page), 'Your saved run continues.');
    await typeLines(page, winLines.slice(8, 9));
    const after = await storedRun(page, id);
    assert.equal(after.save.build, 'rebuilt0000000000', 'saved by the new build from then on');
    assert.deepEqual(
      after.save.typed,
      winLines.slice(0, 9).map((l) => `${l}\n`),
    );
    assert.deepEqual(log.errors, []);
    await page.close();
    site.close();
  });

  it('whose game prints differently refuses the run with one line, keeps it and offers it', T, async () => {
    const site = await siteCopy('changed');
    const { page } = await openPage(suite.browser, site.origin, '?dice=1');
    await waitInput(page);
    await typeLines(page, ['Ann', '', '']);
    const before = await snapshot(page);
    const id = await runId(page);
    const kept = await stored(page);

    // One letter of the name question changed in the game's data.
    const wasmFile = path.join(site.dir, 'kov.wasm');
    const wasm = readFileSync(wasmFile);
    const at = wasm.indexOf("What's your name?");
    assert.ok(at > 0);
    const changed = Buffer.from(wasm);
    changed[at] = 'w'.charCodeAt(0);
    writeFileSync(wasmFile, changed);
    writeFileSync(path.join(site.dir, 'build-id.js'), "export const BUILD_ID = 'changed000000000';\n");
    await reload(page);
    assert.equal(
      await status(page),
      'This version of the game prints something different for the same answers, so the saved run cannot continue here. ' +
        'The saved run is kept: its transcript and its save file are in the Saves menu.',
    );
    assert.equal(await page.evaluate(() => window.kovPage.result), 'refused');
    assert.deepEqual(await stored(page), kept, 'nothing stored is touched');
    assert.ok(
      await page.evaluate(() => document.getElementById('more')?.hasAttribute('open')),
      'the Saves menu is open',
    );

    const dir = await allowDownloads(page, 'refused-downloads');
    await page.click('#download-save');
    const saveFile = await downloaded(dir, `kovquest-${before.seed}.kovsave.json`);
    assert.deepEqual(JSON.parse(readFileSync(saveFile, 'utf8')), (await storedRun(page, id)).save);
    if (!(await page.evaluate(() => document.getElementById('more')?.hasAttribute('open'))))
      await page.click('#more summary');
    await page.click('#save');
    assert.match(readFileSync(await downloaded(dir, /^kovquest-.*\.txt$/), 'utf8'), /what's your name\?/);

    // The game as it was continues the run kept.
    writeFileSync(wasmFile, wasm);
    await reload(page);
    assert.deepEqual(await snapshot(page), before);
    await page.close();
    site.close();
  });
});

describe('the list of runs', () => {
  it('keeps the run Play again leaves, continues it, and deletes a finished one', T, async () => {
    const { page, log } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    await typeLines(page, ['Ann', '']);
    const ann = await snapshot(page);
    const annId = await runId(page);
    await page.click('#again');
    await waitInput(page);
    await typeLines(page, ['Bea']);
    const beaId = await runId(page);

    let list = await runsList(page);
    assert.deepEqual(
      list.map((r) => r.id),
      [beaId, annId],
      'the last played first',
    );
    assert.match(list[0].text, /^Bea, 1 answer in, .*\(playing here\)$/);
    assert.deepEqual(list[0].buttons, []);
    assert.match(list[1].text, /^Ann, 2 answers in, .*health 20 of 20/);
    assert.deepEqual(list[1].buttons, ['Continue', 'Delete']);

    await runButton(page, annId, 'Continue');
    await waitInput(page);
    assert.deepEqual(await snapshot(page), ann);
    assert.equal(await runId(page), annId);
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.kovPage.state === 'over');

    list = await runsList(page);
    const ended = list.find((r) => r.id === annId);
    assert.match(ended?.text ?? '', /^Ann, input ended/);
    assert.deepEqual(ended?.buttons, ['Delete']);
    page.once('dialog', (d) => void d.accept());
    await runButton(page, annId, 'Delete');
    await page.waitForFunction((id) => !document.querySelector(`#runs-list li[data-run="${id}"]`), {}, annId);
    assert.equal(await storedRun(page, annId), null);
    assert.notEqual(await storedRun(page, beaId), null, 'the other run stays');
    assert.deepEqual(log.errors, []);
    await page.close();
  });
});

describe('a full storage', () => {
  it('keeps the last good save of the run and says so; a finished run goes first, and is named', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    await typeLines(page, ['Ann', '']);
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.kovPage.state === 'over');
    await page.keyboard.press('r');
    await waitInput(page);
    await typeLines(page, ['Bea']);
    const id = await runId(page);
    const good = (await stored(page))[`kovquest.run.${id}`];
    // Everything else the origin may hold taken by one item, to the last character that fits.
    const fill = () =>
      page.evaluate(() => {
        let text = localStorage.getItem('filler') ?? '';
        for (let size = 1 << 22; size > 0;) {
          try {
            localStorage.setItem('filler', text + 'x'.repeat(size));
            text += 'x'.repeat(size);
          } catch {
            size >>= 1;
          }
        }
      });
    await fill();
    await typeLines(page, ['']);
    assert.equal(
      await status(page),
      "The browser's storage was full: the finished run of Ann was deleted to make room.",
    );
    assert.equal((await storedRun(page, id)).save.typed.length, 2, 'saved in the room made');
    const after = (await stored(page))[`kovquest.run.${id}`];
    await fill();
    await typeLines(page, ['']);
    assert.match(await status(page), /^The browser's storage is full: this run's latest answers are not saved/);
    assert.equal((await stored(page))[`kovquest.run.${id}`], after, 'the last good save kept');
    assert.notEqual(after, good);
    await page.evaluate(() => localStorage.removeItem('filler'));
    await page.close();
  });
});

describe('two tabs', () => {
  it('each play their own run; one takes the other over only by asking', T, async () => {
    const { page: one } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(one);
    await typeLines(one, ['Ann', '']);
    const annId = await runId(one);
    const ann = await snapshot(one);

    const two = await one.browserContext().newPage();
    await two.goto(`${suite.site.origin}/?dice=1`, { waitUntil: 'load' });
    await waitInput(two);
    assert.match(await status(two), /^Your last run is open in another tab, so a new run starts here/);
    assert.notEqual(await runId(two), annId);
    const annStored = (await stored(one))[`kovquest.run.${annId}`];
    await typeLines(two, ['Bea']);
    assert.equal((await stored(one))[`kovquest.run.${annId}`], annStored, "the other tab's run untouched");

    const list = await runsList(two);
    const line = list.find((r) => r.id === annId);
    assert.match(line?.text ?? '', /\(open in another tab\)$/);
    assert.deepEqual(line?.buttons, ['Take over']);
    await runButton(two, annId, 'Take over');
    await two.waitForFunction((id) => window.kovPage.runId === id && window.kovPage.waiting, { timeout: 30000 }, annId);
    assert.deepEqual(await snapshot(two), ann);

    await one.waitForFunction(() => window.kovPage.result === 'taken');
    assert.match(await status(one), /^This run was taken over in another tab/);
    const taken = (await stored(one))[`kovquest.run.${annId}`];
    await one.keyboard.down('Control');
    await one.keyboard.press('d');
    await one.keyboard.up('Control');
    assert.equal((await stored(one))[`kovquest.run.${annId}`], taken, 'the tab it was taken from writes nothing');
    await typeLines(two, ['']);
    assert.equal((await storedRun(two, annId)).save.typed.length, 3, 'the tab that took it saves it');
    await two.close();
    await one.close();
  });
});

describe('a save file', () => {
  const good = {
    game: 'kovquest',
    format: 2,
    build: 'x',
    seed: 5,
    dice: [1],
    typed: ['Ann\n'],
    printed: 1,
    digest: '0'.repeat(64),
  };
  /** @type {[string, string, RegExp][]} */
  const bad = [
    ['a negative die', JSON.stringify({ ...good, dice: [-1] }), /dice are not whole numbers from 0 to 2147483647/],
    ['a die past the generator', JSON.stringify({ ...good, dice: [2147483648] }), /dice/],
    ['another program', JSON.stringify({ ...good, game: 'other' }), /not a save of this game/],
    ['not JSON', '{"game":"kovquest"', /not JSON/],
    ['too many entries', JSON.stringify({ ...good, typed: Array(10001).fill('\n') }), /more than the 10000/],
    ['too large', JSON.stringify({ ...good, typed: ['x'.repeat(300000)] }), /too large/],
  ];
  it(
    'that is malformed, foreign, too large or out of range is refused with one line, touching nothing',
    T,
    async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
      await waitInput(page);
      await typeLines(page, ['Ann']);
      const before = { run: await snapshot(page), stored: await stored(page) };
      for (const [what, text, why] of bad) {
        const file = path.join(tmp, `bad-${what.replace(/ /g, '-')}.kovsave.json`);
        writeFileSync(file, text);
        await loadFile(page, file);
        await page.waitForFunction(() =>
          /^That file cannot be loaded/.test(document.getElementById('status')?.textContent ?? ''),
        );
        const line = await status(page);
        assert.match(line, why, what);
        assert.ok(!line.includes('\n'), what);
        assert.deepEqual(await stored(page), before.stored, what);
        assert.deepEqual(await snapshot(page), before.run, what);
        await page.evaluate(() => (document.getElementById('status').textContent = ''));
      }
      await page.close();
    },
  );

  it('of a long run replays in slices, says how far, can be cancelled, and is stored once accepted', T, async () => {
    // The newsletter question asks again at every wrong key: 6,000 of them.
    const typed = ['Ann\n', '\n', '\n', '\n', '\n', ...Array(6000).fill('q\n')];
    const { output: out, save } = await nativeSave(typed, [1], { build: 'elsewhere', seed: 9 });
    const file = path.join(tmp, 'long.kovsave.json');
    writeFileSync(file, JSON.stringify(save));

    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    const before = await stored(page);
    await loadFile(page, file);
    await page.waitForFunction(() =>
      /^Replaying the saved run: \d+ of 6005 answers…$/.test(document.getElementById('status')?.textContent ?? ''),
    );
    const t = Date.now();
    await page.evaluate(() => 1);
    assert.ok(Date.now() - t < 3000, 'the page answers during the replay (a freeze was minutes)');
    assert.deepEqual(await stored(page), before, 'nothing stored before it is accepted');
    await page.click('#cancel-replay');
    await waitInput(page);
    assert.match(await status(page), /^The replay was cancelled/);
    assert.deepEqual(await stored(page), before);

    await loadFile(page, file);
    await page.waitForFunction(() => window.kovPage.waiting && window.kovPage.seed === 9, { timeout: 60000 });
    assert.equal(await status(page), 'The loaded run continues.');
    assert.equal(await page.evaluate(() => window.kovPage.runOutput()), out);
    const id = await runId(page);
    await page.waitForFunction((id) => localStorage.getItem(`kovquest.run.${id}`) !== null, {}, id);
    assert.equal((await storedRun(page, id)).save.typed.length, 6005);
    await page.close();
  });
});
