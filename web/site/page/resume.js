// @ts-check
// Which run a tab continues when the game has loaded: the one it played
// before a reload, or in a new tab the last one played; never one another tab holds,
// nor one this build cannot continue; with the ?dice= hook, only a run
// started with the same dice.

import { judge } from '../common/save.js';
import { newRunId } from '../common/runlist.js';
import { tabRun } from '../platform/storage.js';

/** @typedef {import('./state.js').PageState} PageState */

/**
 * @param {PageState} p
 * @param {string} build
 * @returns {Promise<{resume: import('./session.js').Resume | null, note: string | null}>}
 *   note: why no run continues, when one could have
 */
export async function pickRun(p, build) {
  p.runsList.adoptLegacy(newRunId());
  // A tab that played a run before its reload stays with it (a new run, if that one is over
  // or had nothing typed); a new tab takes the last one played.
  const mine = tabRun();
  const runs = p.runsList
    .list()
    .filter((r) => r.end === null && r.save.dice.join() === p.dice.join() && (mine === null || r.id === mine));
  let elsewhere = await p.tabs.elsewhere();
  // After a reload the page before it may hold its run a moment longer.
  for (let i = 0; i < 20 && mine !== null && elsewhere.has(mine); i++) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    elsewhere = await p.tabs.elsewhere();
  }
  /** @type {string | null} */
  let note = null;
  for (const r of runs) {
    if (elsewhere.has(r.id)) {
      note ??=
        'Your last run is open in another tab, so a new run starts here (Your runs, under Saves, can take it over).';
      continue;
    }
    const j = judge(r.save, build);
    if ('refused' in j) {
      note = `${j.refused} A new run starts.`;
      continue;
    }
    if (!(await p.tabs.claim(r.id))) continue;
    return { resume: { id: r.id, save: r.save, how: j.how, welcome: 'Your saved run continues.' }, note: null };
  }
  return { resume: null, note };
}
