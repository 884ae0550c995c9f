// The player's runs in a real headless Chromium, on copies of the site served
// over HTTP: a rebuilt site whose game prints the same continues the run; a
// site whose game prints differently refuses it with one line and keeps it,
// offering its transcript and save; Play again keeps the run it leaves, which
// the list of runs continues or deletes; two tabs each play their own run,
// and one takes the other's over only by asking (the tab it was taken from,
// reloaded, goes on at once); save files that are malformed, foreign, too
// large or out of range are refused and touch nothing; a long replay runs in slices, says how far it is and can be
// cancelled, and is stored only once accepted.
//   node web/test/browser/runs.test.mjs
// Needs what browser.test.mjs needs.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, readFileSync, writeFileSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';
import path from 'node:path';
import { describe, it } from 'node:test';
import {
  allowDownloads,
  browserSuite,
  ctrl,
  downloaded,
  openPage,
  waitInput as waitForInput,
} from '../support/browser.mjs';
import { game, nativeSave, runNative, tmp } from '../support/native.mjs';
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

/** The list of runs as the open dialog shows it now. */
const listNow = (/** @type {Page} */ page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('#runs-list li')].map((li) => ({
      id: /** @type {HTMLElement} */ (li).dataset.run,
      buttons: [...li.querySelectorAll('button')].map((b) => b.textContent),
    })),
  );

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
    assert.match(await status(page), /^Your saved run continues\. \S+ is on page \d+ of 21/);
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
  it('deletes nothing: the run goes on, is said not to be kept, and its save is offered', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    // Three finished runs of other days.
    const finished = await page.evaluate(() => {
      const ids = ['f1', 'f2', 'f3'];
      ids.forEach((id, i) => {
        const save = { game: 'kovquest', format: 2, build: 'b', seed: i, dice: [1], typed: ['Cy\n'], printed: 1 };
        const summary = { name: `Cy${i}`, likes: 3, health: 1, maxHealth: 20, where: null };
        localStorage.setItem(
          `kovquest.run.${id}`,
          JSON.stringify({
            id,
            save: { ...save, digest: '0'.repeat(64) },
            summary,
            played: i,
            end: { result: 'died', likes: 3 },
          }),
        );
      });
      return ids;
    });
    await typeLines(page, ['Bea']);
    const id = await runId(page);
    const good = (await stored(page))[`kovquest.run.${id}`];
    assert.equal(JSON.parse(good).save.typed.length, 1);
    // Everything else the origin may hold taken by one item, to the last character that fits.
    await page.evaluate(() => {
      let text = '';
      for (let size = 1 << 22; size > 0;) {
        try {
          localStorage.setItem('filler', text + 'x'.repeat(size));
          text += 'x'.repeat(size);
        } catch {
          size >>= 1;
        }
      }
    });
    await typeLines(page, ['', '']);
    assert.match(
      await status(page),
      /^The browser's storage is full, so this run cannot be kept here: Saves > Download save keeps it/,
    );
    const after = await stored(page);
    for (const f of finished) assert.notEqual(after[`kovquest.run.${f}`], undefined, `${f} is not deleted`);
    assert.equal(after[`kovquest.run.${id}`], good, 'the last good save kept');
    assert.ok(await page.evaluate(() => document.getElementById('more')?.hasAttribute('open')), 'Saves is open');
    const dir = await allowDownloads(page, 'full-downloads');
    await page.click('#download-save');
    const seed = await page.evaluate(() => window.kovPage.seed);
    const file = JSON.parse(readFileSync(await downloaded(dir, `kovquest-${seed}.kovsave.json`), 'utf8'));
    assert.equal(file.typed.length, 3, 'the save offered is the run as it stands');

    // Room made (as deleting runs in Your runs makes it): the next save is kept, and the page says so.
    await page.evaluate(() => localStorage.removeItem('filler'));
    await typeLines(page, ['']);
    assert.equal(await status(page), 'The storage has room again: this run is kept.');
    assert.equal((await storedRun(page, id)).save.typed.length, 4);
    await page.evaluate(() => localStorage.clear());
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
    const beaId = await runId(two);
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

    // Reloaded, the tab it was taken from goes on at once with the last run
    // no tab holds (the one the other tab left): it does not wait for Ann's
    // to be let go, as it would for the page before its reload.
    await one.evaluateOnNewDocument(() => {
      const request = LockManager.prototype.request;
      const asked = /** @type {{name: string, waits: boolean}[]} */ (/** @type {any} */ (window).kovLockAsks = []);
      LockManager.prototype.request = function (/** @type {string} */ name, /** @type {any[]} */ ...rest) {
        const options = rest.length > 1 ? rest[0] : {};
        asked.push({ name, waits: Boolean(options.signal) || !(options.ifAvailable || options.steal) });
        return request.call(this, name, ...rest);
      };
    });
    await one.bringToFront();
    await reload(one);
    assert.match(await status(one), /^Your saved run continues\./);
    assert.equal(await runId(one), beaId);
    const asks = await one.evaluate(() => /** @type {any} */ (window).kovLockAsks);
    assert.deepEqual(
      asks.filter((a) => a.name.endsWith(annId) && a.waits),
      [],
      "no wait for the other tab's run",
    );
    await two.close();
    await one.close();
  });

  it(
    'a list filled before another tab played on: Delete refuses, Take over goes on from the run as stored',
    T,
    async () => {
      const { page: one } = await openPage(suite.browser, suite.site.origin, '?dice=1');
      await waitInput(one);
      await typeLines(one, ['Ann', '']);
      const annId = await runId(one);
      await one.click('#again');
      await waitInput(one);
      const stale = await runsList(one);
      assert.deepEqual(stale.find((r) => r.id === annId)?.buttons, ['Continue', 'Delete']);

      // Meanwhile a second tab continues Ann and plays on.
      const two = await one.browserContext().newPage();
      await two.goto(`${suite.site.origin}/?dice=1`, { waitUntil: 'load' });
      await waitInput(two);
      assert.equal(await runId(two), annId);
      await typeLines(two, ['']);

      await one.bringToFront();
      one.once('dialog', (d) => void d.accept());
      await runButton(one, annId, 'Delete');
      await one.waitForFunction(() => /not deleted/.test(document.getElementById('status')?.textContent ?? ''));
      assert.equal(await status(one), 'That run is open in another tab now, so it was not deleted.');
      assert.notEqual(await storedRun(one, annId), null, 'Ann is kept');

      // The list now offers Take over; the other tab plays one more answer before it is pressed.
      assert.deepEqual((await listNow(one)).find((r) => r.id === annId)?.buttons, ['Take over']);
      await two.bringToFront();
      await typeLines(two, ['']);
      const played = await snapshot(two);
      await one.bringToFront();
      await runButton(one, annId, 'Take over');
      await one.waitForFunction(
        (id) => window.kovPage.runId === id && window.kovPage.waiting,
        { timeout: 30000 },
        annId,
      );
      assert.deepEqual(await snapshot(one), played, 'the run as the other tab left it');
      await typeLines(one, ['']);
      assert.equal((await storedRun(one, annId)).save.typed.length, 5);
      await two.close();
      await one.close();
    },
  );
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

  /** A save of a long run, in a file, and what it prints. */
  async function longSave() {
    // The newsletter question asks again at every wrong key: 6,000 of them.
    const typed = ['Ann\n', '\n', '\n', '\n', '\n', ...Array(6000).fill('q\n')];
    const { output: out, save } = await nativeSave(typed, [1], { build: 'elsewhere', seed: 9 });
    const file = path.join(tmp, 'long.kovsave.json');
    writeFileSync(file, JSON.stringify(save));
    return { out, file };
  }

  it('of a long run replays in slices, says how far, can be cancelled, and is stored once accepted', T, async () => {
    const { out, file } = await longSave();
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    // The runs of this seed kept (a run left with nothing typed is not kept).
    const loaded = async () =>
      Object.values(await stored(page)).filter((text) => JSON.parse(text ?? 'null')?.save?.seed === 9);
    // A slow phone's CPU, so that the replay is still going when Cancel is pressed.
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    await loadFile(page, file);
    await page.waitForFunction(() =>
      /^Replaying the saved run: \d+ of 6005 answers…$/.test(document.getElementById('status')?.textContent ?? ''),
    );
    const t = Date.now();
    await page.evaluate(() => 1);
    assert.ok(Date.now() - t < 3000, 'the page answers during the replay (a freeze was minutes)');
    assert.deepEqual(await loaded(), [], 'nothing stored before it is accepted');
    // A line typed ahead for the run being replayed, then Cancel.
    await page.keyboard.type('n');
    await page.keyboard.press('Enter');
    await page.click('#cancel-replay');
    await waitInput(page);
    assert.equal(
      await status(page),
      'The replay was cancelled; the save you loaded was not kept here (its file still has it). A new run starts.',
    );
    assert.deepEqual(await loaded(), []);
    assert.match(
      await page.evaluate(() => window.kovPage.runOutput()),
      /What's your name\? (\x1b\[[0-9;]*m)*$/,
      'the line typed for the run before does not answer the new one',
    );
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

    await loadFile(page, file);
    await page.waitForFunction(() => window.kovPage.waiting && window.kovPage.seed === 9, { timeout: 60000 });
    assert.match(await status(page), /^The loaded run continues\. Ann is on page \d+ of 21/);
    assert.equal(await page.evaluate(() => window.kovPage.runOutput()), out);
    const id = await runId(page);
    await page.waitForFunction((id) => localStorage.getItem(`kovquest.run.${id}`) !== null, {}, id);
    assert.equal((await storedRun(page, id)).save.typed.length, 6005);
    await page.close();
  });

  it('of a long run stopped by Ctrl+C is interrupted, not refused, and C continues it', T, async () => {
    const { out, file } = await longSave();
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    await loadFile(page, file);
    await page.waitForFunction(() =>
      /^Replaying the saved run: /.test(document.getElementById('status')?.textContent ?? ''),
    );
    // Undo waits for the replay: until it has printed the saved screen, the run is not known to be this game's.
    await page.click('#undo');
    await page.waitForFunction(() =>
      /^Replaying the saved run: \d+ of 6005 answers… Undo works once it is back\.$/.test(
        document.getElementById('status')?.textContent ?? '',
      ),
    );
    await ctrl(page, 'c');
    await page.waitForFunction(() => window.kovPage.result === 'interrupted');
    // Not stored yet (its replay was never accepted), so C continues it, not a reload.
    assert.equal(await status(page), 'You stopped the run. Press C to continue it, R or Play again for a new run.');
    await page.click('#undo');
    assert.equal(
      await status(page),
      'The saved run stopped before its replay was done: press C to continue it, then Undo.',
    );
    assert.deepEqual(await stored(page), {}, 'nothing stored of it');
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await page.keyboard.press('c');
    await page.waitForFunction(() => window.kovPage.waiting && window.kovPage.seed === 9, { timeout: 60000 });
    assert.equal(await page.evaluate(() => window.kovPage.runOutput()), out);
    await page.close();
  });
});

/** A link to a run, made as the page's Share makes it. */
function linkTo(
  /** @type {string} */ build,
  /** @type {number} */ seed,
  /** @type {number[]} */ dice,
  /** @type {string[]} */ typed,
) {
  const json = JSON.stringify([1, build, seed, dice, typed]);
  return `#replay=${deflateRawSync(Buffer.from(json)).toString('base64url')}`;
}

const buildOf = (/** @type {Page} */ page) =>
  page.evaluate(async (url) => (await import(url)).BUILD_ID, '/build-id.js');

/** Opens a link in a page of its own, and waits until its run stops replaying (over, or waiting). */
async function openLink(/** @type {string} */ hash, query = '?dice=1') {
  const { page, log } = await openPage(suite.browser, suite.site.origin, query);
  await waitInput(page);
  await page.evaluate((h) => (location.hash = h), hash);
  return { page, log };
}

/** The build id of the site the tests serve. */
const readBuild = () => /'([0-9a-f]+)'/.exec(readFileSync(path.join(siteDir(), 'build-id.js'), 'utf8'))?.[1] ?? '';

const runText = (/** @type {Page} */ page) => page.evaluate(() => window.kovPage.runOutput());
const death = game('death-grull');
const deathLines = death.input.toString('utf8').split('\n').slice(0, -1);

describe('where the parts of a run meet', () => {
  it('a refused save stays untouched by Undo, and the build that made it still continues it', T, async () => {
    const site = await siteCopy('refused-undo');
    const { page } = await openPage(suite.browser, site.origin, '?dice=1');
    await waitInput(page);
    await typeLines(page, ['Ann', '', '']);
    const before = await snapshot(page);
    const kept = await stored(page);
    const wasmFile = path.join(site.dir, 'kov.wasm');
    const wasm = readFileSync(wasmFile);
    const changed = Buffer.from(wasm);
    changed[wasm.indexOf("What's your name?")] = 'w'.charCodeAt(0);
    writeFileSync(wasmFile, changed);
    writeFileSync(path.join(site.dir, 'build-id.js'), "export const BUILD_ID = 'changed000000000';\n");
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.kovPage.result === 'refused');
    await page.click('#undo');
    await page.waitForFunction(() => /nothing to undo/.test(document.getElementById('status')?.textContent ?? ''));
    assert.deepEqual(await stored(page), kept, 'the refused save untouched');
    writeFileSync(wasmFile, wasm);
    await reload(page);
    assert.deepEqual(await snapshot(page), before);
    await page.close();
    site.close();
  });

  it('a run continued with C after Ctrl+C, and a loaded save of format 1, are claimed and stored here', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    await typeLines(page, ['Ann', '']);
    await ctrl(page, 'c');
    await page.waitForFunction(() => window.kovPage.result === 'interrupted');
    // Still saved, so its save downloads.
    const dir = await allowDownloads(page, 'interrupted-downloads');
    await page.click('#more summary');
    await page.click('#download-save');
    const seed = await page.evaluate(() => window.kovPage.seed);
    const saved = JSON.parse(readFileSync(await downloaded(dir, `kovquest-${seed}.kovsave.json`), 'utf8'));
    assert.deepEqual(saved.typed, ['Ann\n', '\n']);
    await page.keyboard.press('c');
    await waitInput(page);
    await typeLines(page, ['']);
    assert.doesNotMatch(await status(page), /another tab/);
    const mid = await snapshot(page);
    await reload(page);
    assert.deepEqual(await snapshot(page), mid, 'what was typed after C is kept');

    const build = await buildOf(page);
    const file = path.join(tmp, 'format1.kovsave.json');
    writeFileSync(file, JSON.stringify({ game: 'kovquest', format: 1, build, seed: 31, dice: [1], typed: ['Bo\n'] }));
    await loadFile(page, file);
    await page.waitForFunction(() => window.kovPage.waiting && window.kovPage.seed === 31);
    await typeLines(page, ['']);
    assert.doesNotMatch(await status(page), /another tab/);
    const loaded = await snapshot(page);
    await reload(page);
    assert.deepEqual(await snapshot(page), loaded, 'the loaded run is kept');
    await page.close();
  });

  it('after Undo and after Load save, the status line says where the run stands now', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, `?dice=${death.dice.join(',')}`);
    await waitInput(page);
    await typeLines(page, deathLines.slice(0, -1));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.kovPage.result === 'died');
    const build = await buildOf(page);
    /** @type {[string, () => Promise<unknown>, RegExp][]} */
    const cases = [
      [
        'Undo after the death',
        () => page.click('#undo'),
        /^Undone: one step back\. [^.]+ is on page \d+ of 21, in a fight/,
      ],
      ['Undo once more', () => page.click('#undo'), /^Undone: one step back\. [^.]+ is on page \d+ of 21/],
      [
        'a save of two answers',
        () => loadAs('two', { seed: 31, typed: ['Bo\n', '\n'] }),
        /^The loaded run continues\. Bo is on page 1 of 21, at your monitor/,
      ],
      ['a save of no answers', () => loadAs('none', { seed: 32, typed: [] }), /^The loaded run continues\.$/],
    ];
    /** @param {string} name @param {{seed: number, typed: string[]}} save */
    async function loadAs(name, save) {
      const file = path.join(tmp, `status-${name}.kovsave.json`);
      writeFileSync(file, JSON.stringify({ game: 'kovquest', format: 1, build, dice: [1], ...save }));
      await loadFile(page, file);
      await page.waitForFunction((seed) => window.kovPage.seed === seed, {}, save.seed);
    }
    for (const [what, act, line] of cases) {
      // A line left from before, which what follows must replace.
      await page.evaluate(() => (document.getElementById('status').textContent = 'stale'));
      await act();
      await page.waitForFunction(() => window.kovPage.waiting);
      await page.waitForFunction(() => !/…$/.test(document.getElementById('status')?.textContent ?? ''), {
        timeout: 20000,
      });
      assert.match(await status(page), line, what);
    }
    await page.close();
  });

  it('Undo back to the start, then a reload: the run is at its start, its name gone', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    const start = await snapshot(page);
    await typeLines(page, ['Ann']);
    await page.click('#undo');
    await page.waitForFunction(
      () => window.kovPage.waiting && /back at its start/.test(document.getElementById('status')?.textContent ?? ''),
    );
    await reload(page);
    const after = await snapshot(page);
    assert.equal(after.seed, start.seed);
    assert.equal(after.output, start.output, 'the undone name does not come back');
    await page.close();
  });

  it('a stored run larger than a save may be is refused with one line, replayed never, and kept', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
    await waitInput(page);
    // 300 KB in 2,000 entries: a count of entries would let it through.
    const item = await page.evaluate(() => {
      const typed = ['Ann\n', ...Array(2000).fill(`${'q'.repeat(150)}\n`)];
      const save = {
        game: 'kovquest',
        format: 2,
        build: 'b',
        seed: 4,
        dice: [1],
        typed,
        printed: 1,
        digest: '0'.repeat(64),
      };
      const summary = { name: 'Ann', likes: null, health: null, maxHealth: null, where: null };
      const text = JSON.stringify({ id: 'huge', save, summary, played: Date.now(), end: null });
      localStorage.setItem('kovquest.run.huge', text);
      sessionStorage.setItem('kovquest.tab.run', 'huge');
      return text;
    });
    await reload(page);
    assert.match(await status(page), /too large to continue here \(over 256 KB/);
    assert.notEqual(await page.evaluate(() => window.kovPage.seed), 4, 'not replayed');
    assert.equal((await stored(page))['kovquest.run.huge'], item, 'kept as it was');
    await page.evaluate(() => localStorage.removeItem('kovquest.run.huge'));
    await page.close();
  });

  it(
    'a link beyond any real run is refused; a long one replays in slices with its progress, to its end',
    T,
    async () => {
      const { page } = await openLink(linkTo('b', 3, [1], ['Ann\n', '\n'.repeat(127000)]));
      await page.waitForFunction(() =>
        /holds more than any run/.test(document.getElementById('status')?.textContent ?? ''),
      );
      assert.equal(await page.evaluate(() => window.kovPage.seed === 3), false, 'not replayed');

      // 9,000 lines in one entry: the most a link may hold, each line a question asked again.
      await page.evaluate(
        (h) => (location.hash = h),
        linkTo('b', 3, [1], ['Ann\n', '\n', '\n', '\n', '\n', 'q\n'.repeat(8990)]),
      );
      await page.waitForFunction(() => window.kovPage.seed === 3);
      const t = Date.now();
      await page.evaluate(() => 1);
      assert.ok(Date.now() - t < 1000, 'the page answers during the replay');
      await page.waitForFunction(() => window.kovPage.waiting && window.kovPage.seed === 3, { timeout: 60000 });
      assert.match(await status(page), /^Someone else's run: the game replays it/, 'not stuck at its progress');
      // The log shows every line of that one turn; a screen reader is told how it ends, not all of it.
      const shown = await page.evaluate(() => {
        const count = (/** @type {string} */ s) => s.split('Quit mashing').length - 1;
        const said = document.querySelector('#said p:last-child')?.textContent ?? '';
        return {
          log: count(document.getElementById('log')?.textContent ?? ''),
          printed: count(window.kovPage.runOutput()),
          said: said.length,
          ends: said.trimEnd().endsWith("Do you subscribe to the stranger's newsletter? (y/n)"),
        };
      });
      assert.equal(shown.log, shown.printed);
      assert.ok(shown.printed >= 8990, `${shown.printed}`);
      assert.ok(shown.said < 40000, `${shown.said} characters announced at once`);
      assert.ok(shown.ends, 'the announcement ends with the question');
      await page.close();
    },
  );

  it('a link of the first answers, played on by the visitor, is the visitor’s run and result', T, async () => {
    const { page } = await openLink(
      linkTo(
        readBuild(),
        0,
        win.dice,
        winLines.slice(0, 20).map((l) => `${l}\n`),
      ),
      `?dice=${win.dice.join(',')}`,
    );
    await page.waitForFunction(() => window.kovPage.waiting && window.kovPage.runId === null);
    await typeLines(page, winLines.slice(20, 21));
    assert.equal(await status(page), 'This run is yours now: it is kept in Your runs, under Saves.');
    assert.equal(await page.evaluate(() => location.hash), '', 'a reload goes on with it, not the link');
    await typeLines(page, winLines.slice(21));
    await page.waitForFunction(() => window.kovPage.result === 'won');
    assert.match(await status(page), /^You finished the quest\./);
    assert.notEqual(await runId(page), null, 'the run is kept as the visitor’s');
    await page.close();
  });

  it(
    'a link replayed over a run: keys typed during it reach no run, and a damaged link after it leaves it on the screen',
    T,
    async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, '?dice=1');
      await waitInput(page);
      await typeLines(page, ['Own', '']);
      const own = await snapshot(page);
      // The winning run's link, opened in this tab; its replay is typed over.
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
      await page.evaluate(
        (hash) => (location.hash = hash),
        linkTo(
          readBuild(),
          0,
          win.dice,
          winLines.map((l) => `${l}\n`),
        ),
      );
      await page.waitForFunction(() =>
        /^Replaying the shared run/.test(document.getElementById('status')?.textContent ?? ''),
      );
      await page.keyboard.type('n');
      await page.keyboard.press('Enter');
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await page.waitForFunction(() => window.kovPage.result === 'won', { timeout: 60000 });
      assert.match(await status(page), /they won with 76 Likes\. Press R or the Play again button for your own run\.$/);
      await page.keyboard.press('r');
      await page.waitForFunction(() => window.kovPage.runId !== null && window.kovPage.waiting);
      assert.deepEqual(
        await snapshot(page),
        own,
        'the own run, as it was: the key typed over the link answered nothing',
      );

      // A damaged link, opened over the run: the run stays.
      await page.evaluate(() => (location.hash = '#replay=AAAA'));
      await page.waitForFunction(() => /damaged/.test(document.getElementById('status')?.textContent ?? ''));
      assert.deepEqual(await snapshot(page), own);
      await page.close();
    },
  );

  it(
    'a link of another build keeps its note beside the ending, and says the Likes the game ended with',
    T,
    async () => {
      const { page } = await openLink(
        linkTo(
          'another-build',
          0,
          death.dice,
          deathLines.map((l) => `${l}\n`),
        ),
        `?dice=${death.dice.join(',')}`,
      );
      await page.waitForFunction(() => window.kovPage.result === 'died');
      const line = await status(page);
      assert.match(line, /they died with 10 Likes\./);
      assert.match(line, /played on another version of the game/);
      assert.match(await runText(page), /YOU EARNED 10 LIKES!/);
      await page.close();
    },
  );

  it(
    'after a death: the end says Undo takes back the last answer, and R then Enter does not name the next run',
    T,
    async () => {
      const { page } = await openPage(suite.browser, suite.site.origin, `?dice=${death.dice.join(',')}`);
      await waitInput(page);
      await typeLines(page, deathLines.slice(0, -1));
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.kovPage.result === 'died');
      assert.match(await status(page), /Undo takes back your last answer/);
      const list = await runsList(page);
      assert.match(list[0].text, /died with 10 Likes/, 'the Likes the game ended with');
      await page.click('#runs-close');
      await page.keyboard.press('r');
      await page.keyboard.press('Enter');
      await waitInput(page);
      await page.waitForFunction(() => window.kovPage.runs === 2);
      assert.equal(
        await runText(page),
        runNative(Buffer.alloc(0), death.dice).toString('latin1').slice(0, -'\x1b[0m\n'.length),
        'the name question still waits',
      );
      await page.close();
    },
  );

  it('Your runs says where a run stands and the name as the game printed it', T, async () => {
    const { page } = await openPage(suite.browser, suite.site.origin, `?dice=${win.dice.join(',')}`);
    await waitInput(page);
    // Longer than the 19 bytes the game keeps, in letters of two bytes.
    await typeLines(page, ['é'.repeat(12)]);
    let typed = 1;
    while (!/PRESS ENTER TO ATTACK!/.test(await runText(page))) await typeLines(page, [winLines[typed++]]);
    const id = await runId(page);
    await page.click('#again');
    await waitInput(page);
    const list = await runsList(page);
    assert.match(
      list.find((r) => r.id === id)?.text ?? '',
      new RegExp(`^${'é'.repeat(9)}, \\d+ answers in, on page 5 of 21, in a fight with Grull`),
    );
    await page.close();
  });
});
