// @ts-check
// The run takes a step: the page's value of it replaced by the transition's
// (common/run/run.js), and what the run store must do for it done in order;
// a write the storage refused leaves the run going on, unsaved, and says so;
// one kept after that (the player made room) says the run is kept again.

import * as model from '../common/run/run.js';
import { recovered, told } from './autosave.js';

/** @typedef {import('./state.js').PageState} PageState */
/** @typedef {import('../common/run/run.js').Step} Step */

/**
 * The run takes a step: its new value, and what the store does for it, in order.
 * @param {PageState} p
 * @param {Step} step
 */
export function advance(p, step) {
  p.current = step.run;
  if (step.store.op === 'none') return Promise.resolve();
  const run = step.run;
  const writes = step.store.op === 'write' || step.store.op === 'finish';
  return p.runStore.apply(step.store).then((outcome) => {
    if (!('why' in outcome)) {
      if (writes && p.current !== null && p.current.id === run.id && p.current.unsaved !== null) {
        p.current = model.storeRecovered(p.current).run;
        recovered(p);
      }
      told(p, outcome);
      return;
    }
    if (p.current === null || p.current.id !== run.id || p.current.unsaved === outcome.why) return;
    p.current = model.storeFailed(p.current, outcome.why).run;
    told(p, outcome);
  });
}
