// @ts-check
// The once-a-frame work of site/frame.js and the save written through it,
// over a hand-cranked scheduler: frames run only when the test says so.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createFrameTask, createSaveWriter } from '../../site/frame.js';

function frames() {
  /** @type {Map<number, () => void>} */
  const queued = new Map();
  let next = 1;
  return {
    schedule: (/** @type {() => void} */ f) => {
      queued.set(next, f);
      return next++;
    },
    unschedule: (/** @type {number} */ id) => queued.delete(id),
    /** The next frame: what was scheduled before it runs. */
    paint() {
      const due = [...queued.values()];
      queued.clear();
      for (const f of due) f();
    },
    get queued() {
      return queued.size;
    },
  };
}

describe('createFrameTask', () => {
  it('runs once a frame however often asked, and again when asked after the frame', () => {
    const f = frames();
    let runs = 0;
    const task = createFrameTask(() => runs++, f.schedule, f.unschedule);
    for (let i = 0; i < 1000; i++) task.later();
    assert.equal(f.queued, 1);
    assert.equal(runs, 0);
    f.paint();
    assert.equal(runs, 1);
    assert.equal(task.pending, false);
    task.later();
    f.paint();
    assert.equal(runs, 2);
  });

  it('now() runs at once and the frame does not run it a second time', () => {
    const f = frames();
    let runs = 0;
    const task = createFrameTask(() => runs++, f.schedule, f.unschedule);
    task.later();
    task.now();
    assert.equal(runs, 1);
    f.paint();
    assert.equal(runs, 1);
  });

  it('work that asks for itself again is run in the next frame, not in a loop', () => {
    const f = frames();
    let runs = 0;
    const task = createFrameTask(
      () => {
        runs++;
        task.later();
      },
      f.schedule,
      f.unschedule,
    );
    task.later();
    f.paint();
    f.paint();
    assert.equal(runs, 2);
    assert.equal(task.pending, true);
  });
});

describe('createSaveWriter', () => {
  const writer = () => {
    const f = frames();
    /** @type {string[]} */
    const stored = [];
    const w = createSaveWriter({
      write: (/** @type {string} */ s) => stored.push(s),
      erase: () => stored.push('(erased)'),
      schedule: f.schedule,
      unschedule: f.unschedule,
    });
    return { f, w, stored };
  };

  it('writes the last save of a frame, once', () => {
    const { f, w, stored } = writer();
    for (const s of ['a', 'ab', 'abc']) w.put(s);
    assert.deepEqual(stored, []);
    f.paint();
    f.paint();
    assert.deepEqual(stored, ['abc']);
  });

  it('flush() writes a pending save at once, and nothing when none is pending', () => {
    const { f, w, stored } = writer();
    w.flush();
    w.put('a');
    w.flush();
    f.paint();
    w.flush();
    assert.deepEqual(stored, ['a']);
  });

  it('clear() erases, and a save given before it is never written after it', () => {
    const { f, w, stored } = writer();
    w.put('a');
    w.clear();
    f.paint();
    w.flush();
    assert.deepEqual(stored, ['(erased)']);
    w.put('b');
    f.paint();
    assert.deepEqual(stored, ['(erased)', 'b']);
  });
});
