// The page's How to play box is written for players: short enough to read
// at a glance (at most 250 words), nothing of how the page works inside, no
// advice a browser overrides (Ctrl+W closes the tab), and every control it
// names by its label is one the page shows under that label.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { it } from 'node:test';

const html = readFileSync(new URL('../../site/index.html', import.meta.url), 'utf8');
const box = /<aside id="howto"[^>]*>([\s\S]*?)<\/aside>/.exec(html)?.[1] ?? '';
/** The box's text as read: tags gone (a key and its combination one word: Alt+Z), entities decoded. */
const text = box
  .replace(/<[^>]+>/g, '')
  .replace(/&amp;/g, '&')
  .replace(/\s+/g, ' ')
  .trim();

it('is at most 250 words', () => {
  const words = text.split(' ').filter((w) => /[\p{L}\p{N}]/u.test(w));
  assert.ok(words.length > 50, 'the box is there');
  assert.ok(words.length <= 250, `${words.length} words`);
});

it("says nothing of the page's internals, nor to press Ctrl+W", () => {
  for (const word of [
    /webassembly/i,
    /\bwasm\b/i,
    /storage/i,
    /service worker/i,
    /\bcache/i,
    /\bbuild\b/i,
    /\?\w+=/,
    /ctrl\W*w\b/i,
  ])
    assert.doesNotMatch(text, word);
});

it('names each control by a label the page shows', () => {
  const labels = new Set(
    [...html.matchAll(/<(button|summary)\b[^>]*>([\s\S]*?)<\/\1>/g)].flatMap((m) => [
      m[2].replace(/<[^>]+>/g, '').trim(),
      ...[...m[2].matchAll(/<span class="(?:long|short)">([^<]*)</g)].map((s) => s[1]),
    ]),
  );
  labels.add('Text view'); // the view button's label in the terminal view (the page sets it)
  const named = [...box.matchAll(/<b>([^<]*)<\/b>/g)].map((m) => m[1]);
  assert.ok(named.length >= 5);
  for (const n of named) assert.ok(labels.has(n), `${n}: no control is labelled so`);
});
