// The terminal view's own keys and its inert drawing of the typed line
// (common/terminput.js).
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { isKeySequence, shownEntry, shownLine, termKey } from '../../site/common/terminput.js';
import { lineOf, redraw } from '../../site/common/lineedit.js';

const key = (key, mods = '') => ({
  key,
  code: /^[a-z]$/i.test(key) ? `Key${key.toUpperCase()}` : key,
  ctrlKey: mods.includes('ctrl'),
  shiftKey: mods.includes('shift'),
  altKey: mods.includes('alt'),
  metaKey: mods.includes('meta'),
});

describe('the keys the terminal view keeps from xterm.js', () => {
  /** @type {[string, ReturnType<typeof key>, boolean, string][]} */
  const cases = [
    ['Ctrl+C with a selection copies', key('c', 'ctrl'), true, 'copy'],
    ['Ctrl+C with nothing selected interrupts', key('c', 'ctrl'), false, 'terminal'],
    ['Cmd+C with a selection copies', key('c', 'meta'), true, 'copy'],
    ['Ctrl+Shift+C copies with a selection', key('C', 'ctrl shift'), true, 'copy'],
    ['Ctrl+Shift+C copies (nothing) without one, never interrupts', key('C', 'ctrl shift'), false, 'copy'],
    ['Ctrl+Alt+C is not a copy', key('c', 'ctrl alt'), true, 'terminal'],
    ['Ctrl+Cmd+C is not a copy', key('c', 'ctrl meta'), true, 'terminal'],
    ['a plain c is typed, selection or not', key('c'), true, 'terminal'],
    ['a Ctrl+C on another layout (code KeyC) copies', { ...key('с', 'ctrl'), code: 'KeyC' }, true, 'copy'],
    ['Shift+PageUp scrolls back', key('PageUp', 'shift'), false, 'scroll-up'],
    ['Shift+PageDown scrolls forward', key('PageDown', 'shift'), false, 'scroll-down'],
    ['PageUp alone goes to xterm.js', key('PageUp'), false, 'terminal'],
    ['Ctrl+Shift+PageUp goes to xterm.js', key('PageUp', 'ctrl shift'), false, 'terminal'],
    ['Tab is the page’s', key('Tab'), false, 'page'],
    ['Shift+Tab is the page’s', key('Tab', 'shift'), false, 'page'],
    ['F5 is the browser’s (a reload)', key('F5'), false, 'page'],
    ['Ctrl+F5 is the browser’s', key('F5', 'ctrl'), false, 'page'],
    ['F is a letter typed', key('F', 'shift'), false, 'terminal'],
  ];
  for (const [name, e, selected, want] of cases) it(name, () => assert.equal(termKey(e, selected), want));
});

describe('the typed line drawn inert', () => {
  // '|' marks the cursor.
  const show = (l) => [...l.chars.slice(0, l.cursor), '|', ...l.chars.slice(l.cursor)].join('');
  /** @type {[string, string, number, string][]} */
  const cases = [
    ['plain text as typed', 'Ann', 3, 'Ann|'],
    ['ESC as ^[, the cursor after its two characters', 'a\x1b[2J', 2, 'a^[|[2J'],
    ['the C1 CSI spelt out', '\x9b2J', 1, 'M-^[|2J'],
    ['BEL and DEL', '\x07\x7f', 0, '|^G^?'],
    ['a tab kept', 'a\tb', 3, 'a\tb|'],
    ['wide and accented letters kept', 'Zoë名', 2, 'Zo|ë名'],
  ];
  for (const [name, text, cursor, want] of cases) {
    it(name, () => assert.equal(show(shownLine(lineOf(text, cursor))), want));
  }

  it('redrawn, the terminal gets no control but its own cursor moves', () => {
    const width = () => 1;
    const from = shownLine(lineOf('\x1b]8;;http://x\x07', 2));
    const to = shownLine(lineOf('\x1b]8;;http://x\x07\x9b', 3));
    const out = redraw(from, to, width);
    // Only the line editor's own CSI D (left) and CSI K (erase) remain.
    const left = out.replace(/\x1b\[\d*[DK]/g, '');
    assert.doesNotMatch(left, /[\x00-\x08\x0a-\x1f\x7f-\x9f]/);
    assert.match(left, /\^\[\]8;;http:\/\/x\^GM-\^\[/);
  });
});

describe('an entry echoed', () => {
  /** @type {[string, string, string][]} */
  const cases = [
    ['a line ends with CR LF', 'Ann\n', 'Ann\r\n'],
    [
      'a pasted screen clear, a scroll region and a title stay text',
      '\x1b[2J\x1b[1;3r\x1b]0;pwn\x07\n',
      '^[[2J^[[1;3r^[]0;pwn^G\r\n',
    ],
    ['an OSC 8 link by C1 controls', '\x9d8;;http://x\x9c\n', 'M-^]8;;http://xM-^\\\r\n'],
    ['several lines at once', 'a\nb\n', 'a\r\nb\r\n'],
    ['Ctrl-D after letters: no line break', 'ab', 'ab'],
  ];
  for (const [name, entry, want] of cases) it(name, () => assert.equal(shownEntry(entry), want));
});

describe('a key’s sequence or typed text', () => {
  /** @type {[string, boolean][]} */
  const cases = [
    ['\x1b', true],
    ['\x1b[A', true],
    ['\x1bOP', true],
    ['\x1b[5~', true],
    ['\x1b[1;5C', true],
    ['\x1bb', true],
    ['\x1b[2J\x1b]0;t\x07', false],
    ['\x1b]8;;u\x07', false],
    ['abc', false],
    ['\x9b2J', false],
  ];
  for (const [data, want] of cases) it(JSON.stringify(data), () => assert.equal(isKeySequence(data), want));
});
