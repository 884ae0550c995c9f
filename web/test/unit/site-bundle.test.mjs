// The page's build by esbuild (tools/site-bundle.mjs): its scripts must run
// as the modules do, fetch what only import() reaches when asked, be what
// index.html preloads, and map back to the files under web/site.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { REPO_ROOT, bundleSite, writeSite } from '../../tools/site-bundle.mjs';

/** A preload line of index.html. */
const preload = (/** @type {string} */ f) => `<link rel="modulepreload" href="${f}">`;

/**
 * A page in miniature in a folder of its own: `files` under site/, and an
 * index.html preloading `preloads`.
 * @param {Record<string, string>} files
 * @param {string[]} preloads
 */
function miniature(files, preloads) {
  const root = mkdtempSync(path.join(tmpdir(), 'kov-site-bundle-'));
  const site = path.join(root, 'site');
  for (const [name, text] of Object.entries(files)) {
    mkdirSync(path.dirname(path.join(site, name)), { recursive: true });
    writeFileSync(path.join(site, name), text);
  }
  writeFileSync(path.join(site, 'index.html'), `<head>\n${preloads.map(preload).join('\n')}\n</head>\n`);
  return { root, entry: path.join(site, 'main.js') };
}

const log = (/** @type {string} */ s) => `globalThis.siteLog.push(${s});`;

// main.js counts through a module a later one shares; the later one is only
// imported when main.js asks, and must see the count main.js left.
const sharing = {
  'main.js': [
    "import { count, more } from './common/count.js';",
    "import { ran } from './page/first.js';",
    log('`main: ${ran} ${count}`'),
    'more();',
    log('`live: ${count}`'),
    log("`later fetched: ${'laterRan' in globalThis}`"),
    "globalThis.siteDone = import('./page/later.js').then((m) => m.report());",
  ].join('\n'),
  'common/count.js': ['export let count = 0;', 'export function more() { count += 1; }'].join('\n'),
  'page/first.js': [
    "import { count } from '../common/count.js';",
    log('`first: ${count}`'),
    'export const ran = 1;',
  ].join('\n'),
  'page/later.js': [
    "import { count, more } from '../common/count.js';",
    'globalThis.laterRan = true;',
    log('`later: ${count}`'),
    'export function report() { more(); ' + log('`after: ${count}`') + ' }',
  ].join('\n'),
};

/** Builds a miniature page into a folder and runs its main.js in Node: what it logged. */
async function run(/** @type {Record<string, string>} */ files, /** @type {string[]} */ preloads) {
  const { root, entry } = miniature(files, preloads);
  const site = await bundleSite(entry, root);
  const out = path.join(root, 'out');
  mkdirSync(out);
  writeSite(site, out, path.join(root, 'scripts.txt'));
  const g = /** @type {any} */ (globalThis);
  const logged = (g.siteLog = []);
  await import(pathToFileURL(path.join(out, 'main.js')).href);
  await g.siteDone;
  delete g.laterRan;
  return { site, out, logged, root };
}

describe('the built scripts run as the modules do', () => {
  it('runs each module once, in order, its bindings live, what only import() reaches when asked', async () => {
    const { site, out, logged } = await run(sharing, ['main.js', 'main-1.js']);
    assert.deepEqual(logged, ['first: 0', 'main: 1 0', 'live: 1', 'later fetched: false', 'later: 1', 'after: 2']);
    // count.js is shared with the later module: a file of its own that main.js
    // imports before it runs; later.js is in none of main.js's files.
    assert.deepEqual(site.start, ['main.js', 'main-1.js']);
    for (const f of site.start) assert.doesNotMatch(readFileSync(path.join(out, f), 'utf8'), /after: /, f);
    const later = site.scripts.filter((s) => !site.start.includes(s));
    assert.ok(
      later.some((f) => /after: /.test(readFileSync(path.join(out, f), 'utf8'))),
      later.join(' '),
    );
    assert.deepEqual(readdirSync(out).sort(), [...site.scripts, ...site.scripts.map((s) => `${s}.map`)].sort());
  });

  it('stops at an error, naming its file and line', async () => {
    const { root, entry } = miniature({ 'main.js': "import { x } from './gone.js';\nx();" }, []);
    await assert.rejects(bundleSite(entry, root), (/** @type {any} */ e) => {
      assert.equal(e.errors[0].location.file, 'site/main.js');
      assert.equal(e.errors[0].location.line, 1);
      assert.match(e.errors[0].text, /gone\.js/);
      return true;
    });
  });
});

describe('index.html preloads what a start fetches', () => {
  const cases = [
    {
      what: 'a file main.js imports, not preloaded',
      preloads: ['main.js'],
      error: /add <link rel="modulepreload" href="main-1\.js">/,
    },
    {
      what: 'a preload of a file the build no longer writes',
      preloads: ['main.js', 'main-1.js', 'main-2.js'],
      error: /remove <link rel="modulepreload" href="main-2\.js">/,
    },
  ];
  for (const c of cases)
    it(`stops the build at ${c.what}, naming index.html`, async () => {
      const { root, entry } = miniature(sharing, c.preloads);
      await assert.rejects(bundleSite(entry, root), (/** @type {Error} */ e) => {
        assert.match(
          e.message,
          /site[/\\]index\.html: a start preloads the files main\.js imports before it runs \(main-1\.js\)/,
        );
        assert.match(e.message, c.error);
        return true;
      });
    });
});

describe('the source maps name the files under web/site', () => {
  it('names each source by its path from the repository, with its text', async () => {
    const site = await bundleSite(path.join(REPO_ROOT, 'web', 'site', 'main.js'));
    const maps = site.files.filter((f) => f.name.endsWith('.map'));
    assert.deepEqual(maps.map((m) => m.name).sort(), site.scripts.map((s) => `${s}.map`).sort());
    const named = new Set();
    for (const m of maps) {
      const map = JSON.parse(m.text);
      map.sources.forEach((/** @type {string} */ s, /** @type {number} */ i) => {
        assert.match(s, /^web\/site\/.*\.js$/, m.name);
        assert.equal(map.sourcesContent[i], readFileSync(path.join(REPO_ROOT, s), 'utf8'), s);
        named.add(s);
      });
    }
    assert.ok(named.has('web/site/main.js') && named.has('web/site/page/share.js'), [...named].join(' '));
    for (const s of site.scripts) {
      const text = /** @type {{text: string}} */ (site.files.find((f) => f.name === s)).text;
      assert.ok(text.endsWith(`//# sourceMappingURL=${s}.map\n`), s);
    }
  });
});

describe('a build over the last', () => {
  it('deletes the scripts the last one wrote and this one does not, and lists its own', async () => {
    const { root, entry } = miniature(sharing, ['main.js', 'main-1.js']);
    const out = path.join(root, 'out');
    mkdirSync(out);
    const list = path.join(root, 'scripts.txt');
    for (const f of ['old-AAAA.js', 'old-AAAA.js.map', 'kept.css']) writeFileSync(path.join(out, f), '');
    writeFileSync(list, 'main.js\nold-AAAA.js\n');
    const site = await bundleSite(entry, root);
    writeSite(site, out, list);
    assert.ok(!existsSync(path.join(out, 'old-AAAA.js')) && !existsSync(path.join(out, 'old-AAAA.js.map')));
    assert.ok(existsSync(path.join(out, 'kept.css')), 'a file no list names stays');
    assert.deepEqual(readFileSync(list, 'utf8').split('\n').filter(Boolean), site.scripts);
  });
});
