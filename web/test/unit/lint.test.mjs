// The page's layers held by the lint (eslint.config.js, tools/eslint-layers.mjs)
// and the type check (site/common/tsconfig.json): each rule broken on purpose by
// a module of test/lint/site/, a page in miniature that the normal lint leaves
// out, must fail naming the file and the rule; the modules that keep the rules
// must pass.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { ESLint } from 'eslint';

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const fixtures = path.join(web, 'test', 'lint', 'site');
const config = path.join(web, 'eslint.config.js');

/** Each module of the miniature page that breaks a rule: the rule, and what its message must say. */
const broken = [
  {
    file: 'common/reaches-page.js',
    rule: 'kov/layers',
    says: /common\/ may import from its own folder only: '\.\.\/page\/fine\.js' is in page\//,
  },
  {
    file: 'common/reaches-views-lazily.js',
    rule: 'kov/layers',
    says: /common\/ .*'\.\.\/views\/fine\.js' is in views\//,
  },
  { file: 'common/uses-node.js', rule: 'kov/layers', says: /common\/ imports 'node:fs'/ },
  { file: 'common/outside.js', rule: 'kov/layers', says: /'\.\.\/\.\.\/outside\.js', outside the page/ },
  { file: 'common/uses-document.js', rule: 'no-undef', says: /'document' is not defined/ },
  {
    file: 'platform/reaches-views.js',
    rule: 'kov/layers',
    says: /platform\/ may import from its own folder and common\/ only: .* is in views\//,
  },
  {
    file: 'views/reaches-page.js',
    rule: 'kov/layers',
    says: /views\/ may import from its own folder, platform\/ and common\/ only: .* is in page\//,
  },
  {
    file: 'page/reaches-main.js',
    rule: 'kov/layers',
    says: /page\/ .*'\.\.\/main\.js' is main\.js at the page's root/,
  },
  { file: 'sw.js', rule: 'kov/layers', says: /sw\.js imports nothing: '\.\/common\/plain\.js' is in common\// },
  { file: 'newlayer/stray.js', rule: 'kov/layers', says: /newlayer\/ is in no layer/ },
];

/** Every .js file under `dir`, relative to it, with / between folders. */
const modulesIn = (/** @type {string} */ dir) =>
  readdirSync(dir, { recursive: true, encoding: 'utf8' })
    .filter((f) => f.endsWith('.js'))
    .map((f) => f.split(path.sep).join('/'))
    .sort();

describe('the lint holds the layers', () => {
  it('fails each module that breaks a rule, naming it and the rule, and passes the others', async () => {
    const eslint = new ESLint({ cwd: web, overrideConfigFile: config, ignore: false });
    const results = await eslint.lintFiles([fixtures]);
    /** @type {Map<string, {rule: string | null, message: string}[]>} */
    const got = new Map(
      results.map((r) => [
        path.relative(fixtures, r.filePath).split(path.sep).join('/'),
        r.messages.map((m) => ({ rule: m.ruleId, message: m.message })),
      ]),
    );
    assert.deepEqual([...got.keys()].sort(), modulesIn(fixtures), 'every module of the miniature page is linted');
    for (const c of broken) {
      const problems = got.get(c.file) ?? [];
      assert.equal(problems.length, 1, `${c.file}: ${JSON.stringify(problems)}`);
      assert.equal(problems[0].rule, c.rule, c.file);
      assert.match(problems[0].message, c.says, c.file);
    }
    const keeping = [...got].filter(([file]) => !broken.some((c) => c.file === file));
    assert.ok(keeping.length >= 5, 'the modules that keep the rules are there');
    for (const [file, problems] of keeping) assert.deepEqual(problems, [], file);
  });

  it('gives every module of the page the layers rule, and common/ no DOM', async () => {
    const eslint = new ESLint({ cwd: web, overrideConfigFile: config });
    const site = path.join(web, 'site');
    for (const file of modulesIn(site)) {
      const c = await eslint.calculateConfigForFile(path.join(site, file));
      assert.equal(c.rules?.['kov/layers']?.[0], 2, `${file}: kov/layers is an error`);
      const globals = /** @type {Record<string, unknown>} */ (c.languageOptions?.globals ?? {});
      if (file.startsWith('common/')) assert.equal(globals.document, undefined, `${file}: no document`);
    }
  });
});

describe("common/'s type check has no DOM", () => {
  it('fails a module of common/ that uses document, naming the file, and passes one that does not', async () => {
    const tsc = path.join(web, 'node_modules', 'typescript', 'bin', 'tsc');
    const project = path.join(fixtures, 'common', 'tsconfig.json');
    const failed = await promisify(execFile)(process.execPath, [tsc, '--noEmit', '-p', project], { cwd: web }).then(
      () => null,
      (e) => e,
    );
    assert.ok(failed, 'the type check fails');
    const errors = String(failed.stdout).trim().split('\n');
    assert.equal(errors.length, 1, errors.join('\n'));
    assert.match(
      errors[0],
      /^test\/lint\/site\/common\/uses-document\.js\(2,\d+\): error TS2584: Cannot find name 'document'/,
    );
  });
});
