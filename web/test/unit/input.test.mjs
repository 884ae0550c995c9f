// The typed line's editing (lineedit.js).
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { apply, editOfKey, editOfSequence, insert, lineOf, redraw, textOf } from '../../site/common/lineedit.js';

// Edits as a terminal's line editor makes them; '|' marks the cursor.
const show = (l) => [...l.chars.slice(0, l.cursor), '|', ...l.chars.slice(l.cursor)].join('');
const start = (s) => lineOf(s.replace('|', ''), [...s].indexOf('|'));

describe('line editing', () => {
  /** @type {[string, string, string[], string][]} */
  const cases = [
    ['left, then a letter goes in before the cursor', 'Bb|', ['left', 'o'], 'Bo|b'],
    ['left stops at the start, right at the end', 'a|b', ['left', 'left', 'right', 'right', 'right'], 'ab|'],
    ['home and end', 'ab|c', ['home', 'x', 'end', 'y'], 'xabcy|'],
    ['backspace removes the character before the cursor, a wide one whole', 'a名|b', ['backspace'], 'a|b'],
    ['backspace at the start does nothing', '|ab', ['backspace'], '|ab'],
    ['delete removes the character under the cursor', 'a|bc', ['delete'], 'a|c'],
    ['delete at the end does nothing', 'ab|', ['delete'], 'ab|'],
    ['kill-start removes everything before the cursor', 'say hi| there', ['kill-start'], '| there'],
    ['kill-word removes the word before the cursor and the blanks after it', 'go  north  |x', ['kill-word'], 'go  |x'],
    ['kill-word inside a word removes its start', 'go nor|th', ['kill-word'], 'go |th'],
    ['kill-word at the start does nothing', '|go', ['kill-word'], '|go'],
    ['an accented letter is one step', 'Zoë|', ['left', 'backspace'], 'Z|ë'],
  ];
  for (const [name, from, steps, to] of cases) {
    it(name, () => {
      let l = start(from);
      for (const s of steps)
        l = s.length === 1 ? insert(l, s) : apply(l, /** @type {import('../../site/common/lineedit.js').Edit} */ (s));
      assert.equal(show(l), to);
    });
  }

  it('the terminal keys and the text field keys name the same edits', () => {
    /** @type {[string, {key: string, ctrlKey?: boolean}, string | undefined][]} */
    const table = [
      ['\x1b[D', { key: 'ArrowLeft' }, undefined],
      ['\x01', { key: 'a', ctrlKey: true }, 'home'],
      ['\x05', { key: 'e', ctrlKey: true }, 'end'],
      ['\x15', { key: 'u', ctrlKey: true }, 'kill-start'],
      ['\x17', { key: 'w', ctrlKey: true }, 'kill-word'],
      ['\x1b[H', { key: 'Home' }, undefined],
      ['\x1b[F', { key: 'End' }, undefined],
    ];
    for (const [seq, key, field] of table) {
      const e = { ctrlKey: false, altKey: false, metaKey: false, ...key };
      assert.ok(editOfSequence(seq), JSON.stringify(seq));
      assert.equal(editOfKey(e), field, JSON.stringify(key));
      if (field) assert.equal(editOfSequence(seq), field);
    }
    assert.equal(editOfKey({ key: 'a', ctrlKey: true, altKey: true, metaKey: false }), undefined);
    assert.equal(editOfSequence('a'), undefined);
  });

  it('redraws for the terminal: typing at the end writes only what was typed', () => {
    const w = (cp) => ((cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x3041 && cp <= 0xa4cf) ? 2 : cp === 0x200b ? 0 : 1);
    assert.equal(redraw(lineOf('Bo'), lineOf('Bob'), w), 'b');
    // Moving back over a wide character moves two columns.
    assert.equal(redraw(lineOf('a名'), lineOf('a名', 1), w), '\x1b[3Da名\x1b[K\x1b[2D');
    // Backspace at the end: back to the start, the shorter line, the rest cleared.
    assert.equal(redraw(lineOf('ab'), lineOf('a'), w), '\x1b[2Da\x1b[K');
    assert.equal(textOf(lineOf('x\u200by')), 'x\u200by');
  });
});
