// site/ARCHITECTURE.md's file map against the modules under site/: each .js
// file named by its path with its one job, and no entry for a file that is
// gone. A module added or moved fails here until the map says what it does.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { it } from 'node:test';
import { fileURLToPath } from 'node:url';

const site = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'site');
const doc = path.join(site, 'ARCHITECTURE.md');

/**
 * The map's entries: each line of its section "## The modules" that reads
 * "- `path`: its job", by path.
 * @param {string} text
 */
function fileMap(text) {
  const section = text.split(/^## /m).find((s) => s.startsWith('The modules\n'));
  if (!section) return null;
  /** @type {Map<string, string>} */
  const map = new Map();
  for (const m of section.matchAll(/^- `([^`]+)`:(.*)$/gm)) map.set(m[1], m[2].trim());
  return map;
}

it('web/site/ARCHITECTURE.md names every module under web/site with its job, and only those', () => {
  const modules = readdirSync(site, { recursive: true, encoding: 'utf8' })
    .filter((f) => f.endsWith('.js'))
    .map((f) => f.split(path.sep).join('/'))
    .sort();
  const map = fileMap(readFileSync(doc, 'utf8'));
  assert.ok(map, `${doc}: no section "## The modules"`);
  const missing = modules.filter((m) => !map.has(m));
  const gone = [...map.keys()].filter((m) => !modules.includes(m));
  const jobless = [...map].filter(([, job]) => job.split(/\s+/).length < 3).map(([m]) => m);
  const lines = [
    missing.length && `names no entry "- \`PATH\`: its job" for ${missing.join(', ')}`,
    gone.length && `names files that are not under web/site: ${gone.join(', ')}`,
    jobless.length && `gives no job (three words at least) for ${jobless.join(', ')}`,
  ].filter(Boolean);
  assert.deepEqual(lines, [], `${doc}'s file map ${lines.join('; ')}`);
});

it('reads the map as the doc writes it', () => {
  const text = [
    '# Title',
    '- `a.js`: before the section, not counted',
    '## The modules',
    '',
    '- `main.js`: the entry, which makes the page',
    '- `common/x.js`: a job that goes on',
    '  over a second line',
    'A paragraph naming `y.js`: not an entry.',
    '## Next',
    '- `b.js`: after it, not counted',
  ].join('\n');
  assert.deepEqual(
    fileMap(text),
    new Map([
      ['main.js', 'the entry, which makes the page'],
      ['common/x.js', 'a job that goes on'],
    ]),
  );
  assert.equal(fileMap('# Title\n- `a.js`: no section\n'), null);
});
