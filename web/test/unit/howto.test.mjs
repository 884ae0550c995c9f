// The page's How to play box says what README.md's "How to play" says: each
// rule of the game there is in the box, word for word, in the same order;
// only what is about the terminal alone stays out.
//   node --test web/test/unit/
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { it } from 'node:test';

const root = new URL('../../../', import.meta.url);
const readme = readFileSync(new URL('README.md', root), 'utf8');
const html = readFileSync(new URL('web/site/index.html', root), 'utf8');

// The README's bullets about the terminal program only (its screen, signals and status).
const terminalOnly = [/^The screens are tall/, /^Ctrl-C quits/, /^The game takes no options/];

const words = (/** @type {string} */ s) =>
  s
    .replace(/<[^>]+>/g, '')
    .replace(/`/g, '')
    .replace(/&amp;/g, '&')
    .replace(/\s+/g, ' ')
    .trim();

it('the How to play box and the README agree', () => {
  const section = /^## How to play\n([\s\S]*?)\n## /m.exec(readme)?.[1] ?? '';
  const bullets = section
    .split(/\n- /)
    .map((b) => words(b.replace(/^- /, '')))
    .filter((b) => b !== '' && !terminalOnly.some((t) => t.test(b)));
  const box = [...html.matchAll(/<li data-readme>([\s\S]*?)<\/li>/g)].map((m) => words(m[1]));
  assert.ok(bullets.length >= 5, 'the README has its How to play list');
  assert.deepEqual(box, bullets);
});
