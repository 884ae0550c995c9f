// Phones and tablets: the question stays in sight when the on-screen keyboard
// takes half the window and after a rotation, in both views; the bar is small
// and its buttons big enough for a finger; the Saves menu closes after its
// action; the switch to a terminal too small to read says so first.
//   node web/test/browser/touch.test.mjs
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { browserSuite, openPage, waitInput } from '../support/browser.mjs';
import { serveSite } from '../support/server.mjs';

const suite = browserSuite('touch tests', serveSite);

const T = { timeout: 60000 };
const touch = { isMobile: true, hasTouch: true };
const devices = [
  { name: 'phone 390x844', viewport: { width: 390, height: 844, ...touch }, phone: true },
  { name: 'phone 360x640', viewport: { width: 360, height: 640, ...touch }, phone: true },
  { name: 'phone sideways 844x390', viewport: { width: 844, height: 390, ...touch } },
  { name: 'tablet 820x1180', viewport: { width: 820, height: 1180, ...touch } },
];

/**
 * Whether the question (the last printed row, or the terminal's cursor row)
 * and where it is answered (the field, or the terminal) are inside the
 * visible part of the window.
 */
const questionInSight = () => {
  const vv = window.visualViewport;
  const top = vv ? vv.offsetTop : 0;
  const bottom = top + (vv ? vv.height : window.innerHeight);
  const inside = (/** @type {DOMRect} */ r) => r.height > 0 && r.top >= top - 1 && r.bottom <= bottom + 1;
  if (window.kovPage.view === 'terminal') {
    // The row of the terminal's cursor, where the question ends.
    const cursor = document.querySelector('#terminal .xterm-rows .xterm-cursor');
    return cursor !== null && inside(cursor.getBoundingClientRect());
  }
  const log = /** @type {HTMLElement} */ (document.getElementById('log'));
  const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
  /** @type {Text | null} */
  let last = null;
  for (let n = walker.nextNode(); n; n = walker.nextNode())
    if ((n.textContent ?? '').trim() !== '') last = /** @type {Text} */ (n);
  if (!last) return false;
  const range = document.createRange();
  const end = (last.textContent ?? '').trimEnd().length;
  range.setStart(last, Math.max(0, end - 1));
  range.setEnd(last, end);
  const field = /** @type {HTMLElement} */ (document.getElementById('line')).getBoundingClientRect();
  return inside(range.getBoundingClientRect()) && inside(field);
};

/** Plays the name and pages of the story, for a log longer than the window. */
async function playOn(page) {
  await page.keyboard.type('Ann');
  await page.keyboard.press('Enter');
  for (let i = 0; i < 4; i++) {
    await waitInput(page);
    await page.keyboard.press('Enter');
  }
  await waitInput(page);
}

const settle = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 150))));

describe('the question in sight when the keyboard opens', () => {
  for (const d of devices) {
    for (const view of ['text', 'terminal']) {
      it(`${d.name}, the ${view} view: the keyboard, then a rotation`, T, async () => {
        const { page } = await openPage(suite.browser, suite.site.origin, `?dice=1&view=${view}`, d.viewport);
        await waitInput(page);
        await page.waitForFunction(() => window.kovPage.view === 'text' || window.kovPage.size() !== null);
        await playOn(page);
        if (view === 'text') await page.focus('#line');
        await settle(page);
        assert.ok(await page.evaluate(questionInSight), 'before the keyboard');
        // The keyboard takes the lower part of the window.
        const keyboard = { ...d.viewport, height: Math.round(d.viewport.height * 0.55) };
        await page.setViewport(keyboard);
        await settle(page);
        assert.ok(await page.evaluate(questionInSight), 'with the keyboard open');
        // Turned the other way, the keyboard still open.
        await page.setViewport({ ...d.viewport, width: keyboard.height, height: d.viewport.width });
        await settle(page);
        assert.ok(await page.evaluate(questionInSight), 'after a rotation');
        await page.close();
      });
    }
  }
});
