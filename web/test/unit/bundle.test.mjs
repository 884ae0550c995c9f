// The page's bundler (tools/bundle.mjs): what the bundle does must be what the
// modules did, run as ES modules.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { bundle } from '../../tools/bundle.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

/** Bundles a few modules kept in memory, under /v, from /v/main.js. */
function bundleOf(/** @type {Record<string, string>} */ files) {
  return bundle('/v/main.js', (f) => {
    const name = path.relative('/v', f);
    if (!(name in files)) throw new Error(`no such module: ${name}`);
    return files[name];
  });
}

/**
 * Runs a bundle's main.js (lazy.js beside it) in Node; resolves to what it
 * logged, once what it left in globalThis.bundleDone is done.
 */
async function run(/** @type {{main: string, lazy: string}} */ out, /** @type {string} */ tag) {
  const dir = mkdtempSync(path.join(tmpdir(), 'kov-bundle-'));
  writeFileSync(path.join(dir, 'main.js'), out.main);
  writeFileSync(path.join(dir, 'lazy.js'), out.lazy);
  const g = /** @type {any} */ (globalThis);
  const log = (g.bundleLog = []);
  g.bundleDone = null;
  await import(`${pathToFileURL(path.join(dir, 'main.js')).href}?${tag}`);
  await g.bundleDone;
  return log;
}

const say = (/** @type {string} */ s) => `globalThis.bundleLog.push(${s});`;

describe('the bundle runs as the modules did', () => {
  it('runs each module once, in import order, with named, renamed and namespace imports', async () => {
    const out = bundleOf({
      'main.js': [
        "import { one, two as deux } from './a/x.js';",
        "import * as y from './y.js';",
        "import './a/x.js';",
        say("'main'"),
        say('`${one()} ${deux} ${y.Thing.name} ${y.three}`'),
      ].join('\n'),
      'a/x.js': [
        "import { three } from '../y.js';",
        say("'x'"),
        '// a comment, gone',
        'export function one() { return three + 1; }',
        'export const two = 2;',
      ].join('\n'),
      'y.js': [say("'y'"), 'export class Thing {}', 'export const three = 3;', 'export {};'].join('\n'),
    });
    assert.doesNotMatch(out.main, /a comment, gone/);
    assert.deepEqual(await run(out, 'order'), ['y', 'x', 'main', '4 2 Thing 3']);
  });

  it('fetches what only import() reaches when asked, sharing the modules main.js has', async () => {
    const out = bundleOf({
      'main.js': [
        "import { count } from './shared.js';",
        say("'main'"),
        "globalThis.bundleDone = import('./later.js').then((m) => { " + say('`later ${m.twice()} ${count()}`') + ' });',
        "const name = './elsewhere.js'; void (() => import(name));",
      ].join('\n'),
      'shared.js': [say("'shared'"), 'let n = 0;', 'export function count() { return ++n; }'].join('\n'),
      'later.js': [
        "import { count } from './shared.js';",
        "import { two } from './only-later.js';",
        say("'later runs'"),
        'count();',
        'export function twice() { return two * 2; }',
      ].join('\n'),
      'only-later.js': 'export const two = 2;',
    });
    assert.match(out.lazy, /"later\.js"/);
    assert.match(out.lazy, /"only-later\.js"/);
    assert.doesNotMatch(out.main, /"later\.js": /);
    assert.match(out.main, /import\(name\)/, 'an import() of a computed name is the browser’s');
    // shared.js ran once: later.js's count() was the first, the log's the second.
    assert.deepEqual(await run(out, 'lazy'), ['shared', 'main', 'later runs', 'later 4 2']);
  });

  it('lets two modules import functions of each other', async () => {
    const out = bundleOf({
      'main.js': ["import { ping } from './a.js';", say('ping(3)')].join('\n'),
      'a.js': [
        "import { pong } from './b.js';",
        "export function ping(n) { return n === 0 ? 'a' : pong(n - 1); }",
      ].join('\n'),
      'b.js': [
        "import { ping } from './a.js';",
        "export function pong(n) { return n === 0 ? 'b' : ping(n - 1); }",
      ].join('\n'),
    });
    assert.deepEqual(await run(out, 'cycle'), ['b']);
  });
});

describe('what the bundler refuses, naming the module', () => {
  const cases = [
    {
      what: 'a cycle through a const',
      files: {
        'main.js': "import { a } from './a.js';",
        'a.js': "import { b } from './b.js';\nexport const a = 1;",
        'b.js': "import { a } from './a.js';\nexport const b = a;",
      },
      error: /a\.js: a read in an import cycle/,
    },
    { what: 'an exported let', files: { 'main.js': 'export let n = 1;' }, error: /main\.js:1 .*let or var/ },
    { what: 'a default export', files: { 'main.js': 'export default 1;' }, error: /main\.js:1 .*default export/ },
    {
      what: 'a default import',
      files: { 'main.js': "import x from './x.js';", 'x.js': '' },
      error: /main\.js:1 .*default import/,
    },
    {
      what: 'an export from another module',
      files: { 'main.js': "export { x } from './x.js';" },
      error: /main\.js:1 .*export from another/,
    },
    { what: 'a bare import', files: { 'main.js': "import { x } from 'x';" }, error: /main\.js:1 .*not relative/ },
    { what: 'the bundle’s own names', files: { 'main.js': 'const __kovNeed = 1;' }, error: /main\.js: uses __kov/ },
  ];
  for (const c of cases)
    it(c.what, () => {
      assert.throws(() => bundleOf(c.files), c.error);
    });
});

it('bundles the page', () => {
  const { main, lazy } = bundle(path.join(here, '..', '..', 'site', 'main.js'));
  assert.match(main, /"page\/session\.js": /);
  assert.match(lazy, /"common\/share\.js": /);
});
