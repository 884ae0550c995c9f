// The page's output as text: colours to classes (ansi.js), the split at
// pictures, banners and figures (segments.js) and what screen reader mode
// says for them (reader.js).
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createAnsi, stripAnsi } from '../../site/common/ansi.js';
import { bannerWords, drawingParts, figureWords, pictureLine, spoken } from '../../site/common/reader.js';
import { createSplitter } from '../../site/common/segments.js';

const bytes = (s) => Buffer.from(s, 'utf8').toString('latin1'); // one character per byte

describe('colours as classes', () => {
  const cases = [
    { name: 'plain text keeps no class', chunks: ['Hello\n'], runs: [{ text: 'Hello\n', cls: '' }] },
    {
      name: 'a colour, its reset, and one left on for the next chunk',
      chunks: ['\x1b[33mAsk? \x1b[0mok\x1b[35m', 'still\n'],
      runs: [
        { text: 'Ask? ', cls: 'fg3' },
        { text: 'ok', cls: '' },
        { text: 'still\n', cls: 'fg5' },
      ],
    },
    {
      name: 'bold and inverse together, and a bare reset',
      chunks: ['\x1b[0;1;7m end \x1b[m.'],
      runs: [
        { text: ' end ', cls: 'bold inverse' },
        { text: '.', cls: '' },
      ],
    },
    {
      name: 'an escape split over two chunks',
      chunks: ['a\x1b[3', '1mred'],
      runs: [
        { text: 'a', cls: '' },
        { text: 'red', cls: 'fg1' },
      ],
    },
    {
      name: 'a UTF-8 character split over two chunks',
      chunks: [bytes('Zoë').slice(0, 3), bytes('Zoë').slice(3) + '\t|'],
      runs: [
        { text: 'Zo', cls: '' },
        { text: 'ë\t|', cls: '' },
      ],
    },
    {
      name: 'an escape that is not a colour shows nothing',
      chunks: ['x\x1b[2Ky'],
      runs: [{ text: 'xy', cls: '' }],
    },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const a = createAnsi();
      assert.deepEqual(
        c.chunks.flatMap((ch) => a.feed(ch)),
        c.runs,
      );
    });
  }

  it('the text of the runs is the bytes with their escapes removed, decoded', () => {
    const out = bytes('\x1b[36mHealth: 20/20\n\x1b[0m名前? \x1b[33m(y/n)\x1b[0m');
    const text = createAnsi()
      .feed(out)
      .map((r) => r.text)
      .join('');
    assert.equal(text, Buffer.from(stripAnsi(out), 'latin1').toString('utf8'));
  });
});

describe('the split at the marks', () => {
  it('a picture, a banner swallowing its title box as its drawing, and the text between, over chunks', () => {
    const s = createSplitter();
    // As the game reports them: the title box inside the banner first.
    s.mark({ kind: 'picture', name: 'Grull', start: 3, end: 8 });
    s.mark({ kind: 'picture', name: 'the title', start: 10, end: 12 });
    s.mark({ kind: 'banner', name: '', start: 9, end: 14 });
    const out = [...s.feed('ab\nPICTUtext'), ...s.feed('BANNEmore')];
    assert.deepEqual(
      out.map((g) => [g.kind, g.name, g.start, g.bytes, g.drawing ?? false]),
      [
        ['text', '', 0, 'ab\n', false],
        ['picture', 'Grull', 3, 'PICTU', false],
        ['text', '', 8, 't', false],
        ['banner', '', 9, 'e', false],
        ['banner', '', 9, 'xt', true],
        ['banner', '', 9, 'BA', false],
        ['text', '', 14, 'NNEmore', false],
      ],
    );
  });

  it('a figure is a block; a status line and a question are no segment; a banner carries its values', () => {
    const s = createSplitter();
    const values = { health: 20, maxHealth: 20, likes: 0, weapon: 'Fork', wepDam: 2 };
    s.mark({ kind: 'banner', name: '', start: 0, end: 4, values });
    s.mark({ kind: 'status', name: 'fight', start: 5, end: 8, values });
    s.mark({ kind: 'figure', name: 'tombstone', start: 9, end: 13 });
    s.mark({ kind: 'question', name: 'pause', start: 13, end: 13, question: { want: 'pause', pause: 'dead' } });
    const out = s.feed('BANN HP| R.I.P>');
    assert.deepEqual(
      out.map((g) => [g.kind, g.name, g.start, g.bytes, g.values ?? null]),
      [
        ['banner', '', 0, 'BANN', values],
        ['text', '', 4, ' HP| ', null],
        ['figure', 'tombstone', 9, 'R.I.', null],
        ['text', '', 13, 'P>', null],
      ],
    );
  });

  it('output with no marks is one text segment per chunk', () => {
    const s = createSplitter();
    assert.deepEqual(s.feed('abc'), [{ kind: 'text', name: '', start: 0, bytes: 'abc' }]);
    assert.deepEqual(s.feed('d'), [{ kind: 'text', name: '', start: 3, bytes: 'd' }]);
  });
});

describe('what the reader says', () => {
  /** @type {[string, import('../../site/common/marks.js').StatusValues, number | undefined, string][]} */
  const banners = [
    [
      'a banner',
      { health: 14, maxHealth: 20, likes: 3, weapon: 'Fork', wepDam: 2 },
      5,
      'Page 5 of 21: health 14 of 20, 3 Likes, Fork, damage 2.',
    ],
    [
      'a banner before the first page',
      { health: 20, maxHealth: 20, likes: 0, weapon: 'Weak Little Fists', wepDam: 1 },
      undefined,
      'Status: health 20 of 20, 0 Likes, weapon Weak Little Fists, damage 1.',
    ],
    [
      'one Like',
      { health: 20, maxHealth: 20, likes: 1, weapon: 'Fork', wepDam: 2 },
      1,
      'Page 1 of 21: health 20 of 20, 1 Like, Fork, damage 2.',
    ],
    [
      'values below zero and a weapon with a mark',
      { health: -3, maxHealth: 20, likes: -2, weapon: 'Pockstick(TM)', wepDam: 6 },
      21,
      'Page 21 of 21: health -3 of 20, -2 Likes, Pockstick(TM), damage 6.',
    ],
    [
      "a fight's line has no maximum",
      { health: 7, likes: -1, weapon: 'Fork', wepDam: 2 },
      undefined,
      'Status: health 7, -1 Like, weapon Fork, damage 2.',
    ],
    [
      "the fairy's has no weapon",
      { health: 5, maxHealth: 30, likes: 0 },
      undefined,
      'Status: health 5 of 30, 0 Likes.',
    ],
  ];
  for (const [name, values, page, said] of banners) it(name, () => assert.equal(bannerWords(values, page), said));

  const stone = (/** @type {string} */ name, /** @type {string} */ killer) =>
    [
      '                        |',
      '                     ---+---',
      '                ________|________',
      '             /       R . I . P     \\',
      '          |        HERE  LIES         |',
      '          |                           |',
      `          |${name.padStart(15 + name.length / 2).padEnd(27)}|`,
      '          |        KILLED  BY         |',
      `          |${killer.padStart(14 + killer.length / 2).padEnd(27)}|`,
      '       ___|___________________________|___',
      '      | THREAD LOCKED. NO FURTHER REPLIES |',
      '______|___________________________________|_______ ',
      '',
    ].join('\n');
  /** @type {[string, string, string, string][]} */
  const figures = [
    [
      'the tombstone: who lies here and who killed them, no bar or slope',
      'tombstone',
      stone('Bartholomew Jonesey', 'Grull'),
      'Tombstone: R.I.P. HERE LIES. Bartholomew Jonesey. KILLED BY. Grull. THREAD LOCKED. NO FURTHER REPLIES.',
    ],
    [
      'a name with drawing characters inside it keeps them',
      'tombstone',
      stone('Zoë-Ann_2', 'The Mod Squad'),
      'Tombstone: R.I.P. HERE LIES. Zoë-Ann_2. KILLED BY. The Mod Squad. THREAD LOCKED. NO FURTHER REPLIES.',
    ],
    [
      'a name made of drawing characters at its ends keeps them too',
      'tombstone',
      stone('_-=Bob=-_', 'Grull'),
      'Tombstone: R.I.P. HERE LIES. _-=Bob=-_. KILLED BY. Grull. THREAD LOCKED. NO FURTHER REPLIES.',
    ],
    [
      'the score box names itself, a score below zero kept',
      'score',
      '         *****************\n        ******** FINAL SCORE: -4 *********\n         *****************',
      'FINAL SCORE: -4.',
    ],
    ['a name spaced out wide is one word', 'heading', '                               G R U L L', 'GRULL.'],
    ['a heading of two spaced words', 'heading', '   V O R N  B O T', 'VORN BOT.'],
  ];
  for (const [name, kind, text, said] of figures) it(name, () => assert.equal(figureWords(kind, text), said));

  it('an announcement loses its trailing spaces and its runs of blank lines', () => {
    assert.equal(spoken('\n\nStatus: ok.  \n\n\n\nWhat now? (y/n) \n\n'), 'Status: ok.\n\nWhat now? (y/n)');
  });

  it('a picture is named, never drawn', () => {
    assert.equal(pictureLine('Grull, the cave creature'), 'Picture: Grull, the cave creature.');
    assert.equal(pictureLine(''), 'Picture: a picture.');
  });

  it('rules of drawing characters are cut out for the reader to skip, words and punctuation kept', () => {
    const rules = (/** @type {string} */ t) => drawingParts(t).map((p) => (p.rule ? `[${p.text}]` : p.text));
    assert.deepEqual(rules('----------\nWhat now?... (y/n)'), ['[----------]', '\nWhat now?... (y/n)']);
    assert.deepEqual(rules('\t*^*^*^*^*^*^*\n'), ['\t', '[*^*^*^*^*^*^*]', '\n']);
    assert.deepEqual(rules('Oh... === ok ===='), ['Oh... === ok ', '[====]']);
    assert.deepEqual(rules(''), []);
  });
});
