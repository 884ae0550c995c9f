// @ts-check
// The work of common/frame.js that need not run for every change, over a
// hand-cranked scheduler: frames come only when the test says so.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createFrameTask } from '../../site/common/frame.js';

function frames() {
  /** @type {(() => void)[]} */
  let queued = [];
  return {
    schedule: (/** @type {() => void} */ f) => void queued.push(f),
    /** The next frame: what was scheduled before it runs. */
    paint() {
      const due = queued;
      queued = [];
      for (const f of due) f();
    },
    get queued() {
      return queued.length;
    },
  };
}

function counted() {
  const f = frames();
  const c = { runs: 0 };
  const task = createFrameTask(() => c.runs++, f.schedule);
  return { f, c, task };
}

describe('createFrameTask', () => {
  it('later(): once before the frame however often asked, and again when asked after it', () => {
    const { f, c, task } = counted();
    for (let i = 0; i < 1000; i++) task.later();
    assert.equal(f.queued, 1);
    assert.equal(c.runs, 0);
    f.paint();
    assert.equal(c.runs, 1);
    assert.equal(task.pending, false);
    task.later();
    f.paint();
    f.paint();
    assert.equal(c.runs, 2);
  });

  it('soon(): at once the first time in a frame, the rest of the frame once before it', () => {
    const { f, c, task } = counted();
    task.soon();
    assert.equal(c.runs, 1);
    for (let i = 0; i < 1000; i++) task.soon();
    assert.equal(c.runs, 1);
    f.paint();
    assert.equal(c.runs, 2);
    task.soon();
    assert.equal(c.runs, 3, 'at once again in the next frame');
    f.paint();
    assert.equal(c.runs, 3, 'nothing was left for the frame');
  });

  it('now(): at once, always, and what was asked for later is done by it', () => {
    const { f, c, task } = counted();
    task.later();
    task.now();
    task.now();
    assert.equal(c.runs, 2);
    f.paint();
    assert.equal(c.runs, 2);
    task.soon();
    assert.equal(c.runs, 3);
  });

  it('cancel(): what was asked for later does not run', () => {
    const { f, c, task } = counted();
    task.later();
    task.cancel();
    f.paint();
    assert.equal(c.runs, 0);
  });

  it('work that asks for itself again runs in the next frame, not in a loop', () => {
    const f = frames();
    let runs = 0;
    const task = createFrameTask(() => {
      runs++;
      task.later();
    }, f.schedule);
    task.later();
    f.paint();
    f.paint();
    assert.equal(runs, 2);
    assert.equal(task.pending, true);
  });
});
