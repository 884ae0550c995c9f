// @ts-check
// The transcript the page saves is plain text, whatever the run was given:
// site/common/plaintext.js over escape sequences that a one-pass strip lets
// re-form, and the file's name (site/common/filename.js).
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { Transcript } from '../../site/common/ansi.js';
import { utf8Bytes } from '../../site/common/bytes.js';
import { safeName, transcriptName } from '../../site/common/filename.js';
import { plainOutput, plainTyped } from '../../site/common/plaintext.js';

/** Any control a terminal obeys: C0 but TAB and LF, DEL, C1. */
const CONTROL = /[\x00-\x08\x0b-\x1f\x7f-\x9f]/;

describe('the output as plain text', () => {
  const cases = [
    ['colours go', '\x1b[36mHealth: 20\x1b[0m \x1b[1;33m(y/n)\x1b[m', 'Health: 20 (y/n)'],
    ['an ESC that starts nothing, then a title', '\x1b\x1b]]0;pwned\x07', '^['],
    ['an ESC before a whole sequence', '\x1b\x1b[31m[31mx', '^[[31mx'],
    ['a title set with BEL or ST, a clipboard write', 'a\x1b]0;t\x07b\x1b]2;t\x1b\\c\x1b]52;c;cHduZWQ=\x07d', 'abcd'],
    ['DCS, APC, PM and SOS strings', '1\x1bPq#0\x1b\\2\x1b_x\x1b\\3\x1b^y\x9c4\x1bXz\x1b\\5', '12345'],
    ['the C1 forms: CSI, OSC, a lone ST', 'a\x9b31mb\x9d0;t\x07c\x9cd', 'abc' + 'M-^\\' + 'd'],
    ['a title never ended is spelt, not swallowed', 'x\x1b]0;left open', 'x^[]0;left open'],
    ['a control sequence broken off by a control', '\x1b[3\x07x', '^[[3^Gx'],
    ['charset and reset sequences', '\x1b(B\x1b7\x1bcok', 'ok'],
    ['BEL, backspace, CR, DEL spelt; tab and line break kept', 'a\x07b\x08c\rd\x7fe\tf\n', 'a^Gb^Hc^Md^?e\tf\n'],
    ['a lone ESC at the end', 'end\x1b', 'end^['],
    ['text in any script as it is', 'Zoë 名前 ❤', 'Zoë 名前 ❤'],
  ];
  for (const [name, input, want] of cases)
    it(name, () => {
      assert.equal(plainOutput(input), want);
    });

  it('no control survives any mix of the pieces, and a second pass changes nothing', () => {
    const pieces = [
      '\x1b',
      '[',
      ']',
      '0;t',
      '\x07',
      '\\',
      'P',
      '31m',
      '\x9b',
      '\x9d',
      '\x9c',
      'a',
      '\x1b[',
      '\x1b]',
      ';',
    ];
    let seed = 7;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648);
    for (let n = 0; n < 3000; n++) {
      let s = '';
      for (let k = next() % 12; k >= 0; k--) s += pieces[next() % pieces.length];
      const once = plainOutput(s);
      assert.doesNotMatch(once, CONTROL, JSON.stringify(s));
      assert.equal(plainOutput(once), once, JSON.stringify(s));
    }
  });

  it('what was typed is spelt whole, as the page shows it', () => {
    assert.equal(plainTyped('\x1b]0;t\x07\u009b2J\n'), '^[]0;t^GM-^[2J\n');
  });
});

describe('the transcript', () => {
  it('holds no control from a crafted name, entries or the line being typed', () => {
    const t = new Transcript();
    t.output(utf8Bytes("\x1b[33mWhat's your name?\x1b[0m "));
    t.echo('\x1b\x1b]]0;pwned\x07\n'); // as a crafted save replays it
    t.output(utf8Bytes('Hi ^[^[]]0;pwned^G!\n\x1b[33mPress Enter\x1b'));
    t.output(utf8Bytes('[0m'));
    t.echo('\u009b31m\n');
    const text = t.text('\x1b]52;c;eA==\x07');
    assert.doesNotMatch(text, CONTROL);
    assert.equal(text, "What's your name? ^[^[]]0;pwned^G\nHi ^[^[]]0;pwned^G!\nPress EnterM-^[31m\n^[]52;c;eA==^G");
  });
});

describe("the transcript's file name", () => {
  const day = new Date(2027, 0, 5, 23, 59);
  const cases = [
    ['a plain name', 'Ann', 'kovquest-Ann-2027-01-05.txt'],
    ['spaces and punctuation one hyphen', '  Sir Bob, the 3rd! ', 'kovquest-Sir-Bob-the-3rd-2027-01-05.txt'],
    ['a path and a hidden file', '../../.bashrc', 'kovquest-bashrc-2027-01-05.txt'],
    ['controls as the game spells them', '^[]0;pwned^G', 'kovquest-0-pwned-G-2027-01-05.txt'],
    ['letters of any script', 'Zoë 名前', 'kovquest-Zoë-名前-2027-01-05.txt'],
    ['no name yet', null, 'kovquest-2027-01-05.txt'],
    ['nothing left of the name', '<>:"/\\|?*', 'kovquest-2027-01-05.txt'],
  ];
  for (const [name, player, want] of cases)
    it(name, () => {
      assert.equal(transcriptName(player, day), want);
    });

  it('a long name is cut, never ending on a hyphen', () => {
    const cut = safeName('a'.repeat(39) + ' b');
    assert.equal(cut, 'a'.repeat(39));
    assert.equal([...safeName('é'.repeat(60))].length, 40);
  });
});
