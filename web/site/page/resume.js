// @ts-check
// Which run a tab continues when the game has loaded: the one it played
// before a reload (waiting a moment for the page before the reload to let it
// go), or in a new tab the last one played; never one another tab holds, nor
// one this build cannot continue; with the ?dice= hook, only a run started
// with the same dice.

import { judge } from '../common/save.js';
import { newRunId } from '../common/runlist.js';
import { tabRun } from '../platform/storage.js';

/** @typedef {import('./state.js').PageState} PageState */

/**
 * How long a reloaded tab waits for the page before it to let its run go; and
 * a tab that opened otherwise with a run of its own (a duplicated tab has its
 * memory too, while the tab it copies plays on), which waits only in case it
 * is the same tab's page, navigated to again.
 */
const RELOAD_WAIT_MS = 10000;
const OTHER_WAIT_MS = 2000;

/** Whether this page is a reload of the tab's page before. */
function reloaded() {
  const nav = /** @type {PerformanceNavigationTiming | undefined} */ (performance.getEntriesByType('navigation')[0]);
  return nav?.type === 'reload';
}

/**
 * @param {PageState} p
 * @param {string} build
 * @returns {Promise<{record: import('../common/run/run.js').RunRecord | null, note: string | null}>}
 *   record: claimed for this tab; note: why no run continues, when one could have
 */
export async function pickRun(p, build) {
  p.runStore.adoptLegacy(newRunId());
  // A tab that played a run before its reload stays with it (a new run, if
  // that one is over); a new tab takes the last one played.
  const mine = tabRun();
  if (mine !== null) {
    const problem = p.runStore.problem(mine);
    if (problem) return { record: null, note: `${problem} A new run starts.` };
  }
  const { records, elsewhere } = await p.runStore.list();
  const runs = records.filter(
    (r) => r.end === null && r.save.dice.join() === p.dice.join() && (mine === null || r.id === mine),
  );
  /** @type {string | null} */
  let note = null;
  for (const r of runs) {
    const j = judge(r.save, build);
    if ('refused' in j) {
      note = `${j.refused} A new run starts.`;
      continue;
    }
    // This tab's own run may still be held by the page before the reload, which lets it go as it unloads.
    const wait = r.id !== mine ? 0 : reloaded() ? RELOAD_WAIT_MS : OTHER_WAIT_MS;
    if (elsewhere.has(r.id) && wait === 0) {
      note ??=
        'Your last run is open in another tab, so a new run starts here (Your runs, under Saves, can take it over).';
      continue;
    }
    const until = wait > 0 ? AbortSignal.timeout(wait) : undefined;
    if (!(await p.runStore.claim(r.id, { until }))) {
      note ??=
        'Your last run is open in another tab, so a new run starts here (Your runs, under Saves, can take it over).';
      continue;
    }
    return { record: r, note: null };
  }
  return { record: null, note };
}
