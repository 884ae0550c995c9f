// common/tabs.js over a stand-in for Web Locks shared by two tabs: a run one
// tab plays shows as open in the other, which cannot claim it, only take it
// over, and the tab it is taken from is told; a browser without Web Locks.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createTabs } from '../../site/common/tabs.js';
import { fakeLocks } from './fake-locks.mjs';

const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

function twoTabs() {
  const locks = fakeLocks();
  const one = createTabs(/** @type {any} */ (locks.tab()));
  const two = createTabs(/** @type {any} */ (locks.tab()));
  /** @type {string[]} */
  const lostByOne = [];
  one.onLost((id) => lostByOne.push(id));
  return { locks, one, two, lostByOne };
}

describe('runs across tabs', () => {
  it('lets one tab hold a run, and shows it as open there to the other', async () => {
    const { one, two } = twoTabs();
    assert.equal(await one.claim('r1'), true);
    assert.equal(await one.claim('r1'), true, 'claiming again what it holds');
    assert.equal(await two.claim('r1'), false);
    assert.equal(one.holds('r1'), true);
    assert.equal(two.holds('r1'), false);
    assert.deepEqual(await two.elsewhere(), new Set(['r1']));
    assert.deepEqual(await one.elsewhere(), new Set());
    assert.equal(await two.claim('r2'), true, 'another run is free');
  });

  it('frees a released run for any tab', async () => {
    const { one, two } = twoTabs();
    await one.claim('r1');
    one.release('r1');
    await tick();
    assert.equal(one.holds('r1'), false);
    assert.deepEqual(await two.elsewhere(), new Set());
    assert.equal(await two.claim('r1'), true);
  });

  it('takes a run over only when asked, and tells the tab it was taken from', async () => {
    const { one, two, lostByOne } = twoTabs();
    await one.claim('r1');
    await two.takeOver('r1');
    await tick();
    assert.deepEqual(lostByOne, ['r1']);
    assert.equal(one.holds('r1'), false);
    assert.equal(two.holds('r1'), true);
    assert.deepEqual(await one.elsewhere(), new Set(['r1']));
    // Releasing what it no longer holds does not free the other tab's claim.
    one.release('r1');
    await tick();
    assert.equal(await one.claim('r1'), false);
  });

  it('is not told of a loss when it let the run go itself', async () => {
    const { one, lostByOne } = twoTabs();
    await one.claim('r1');
    one.release('r1');
    await tick();
    assert.deepEqual(lostByOne, []);
  });

  it('without Web Locks, claims every run and sees none open elsewhere', async () => {
    const a = createTabs(undefined);
    assert.equal(await a.claim('r1'), true);
    assert.equal(a.holds('r1'), true);
    assert.deepEqual(await a.elsewhere(), new Set());
    a.release('r1');
    assert.equal(a.holds('r1'), false);
  });
});
