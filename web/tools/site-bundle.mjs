// The page's scripts, built by esbuild from site/main.js and every module it
// imports: minified ES modules with source maps, so that a slow line fetches a
// few files rather than forty and a new module needs no list kept by hand.
//
// The output keeps what the modules are: ES modules, each run once, in the
// order they import each other, their bindings live. main.js holds what the
// page needs to start. A module that only `import('./x.js')` reaches is in a
// file of its own (esbuild's splitting), fetched when first asked for; code
// that both need is in files that main.js imports before it runs, named
// main-1.js, main-2.js, ...: index.html preloads them (a start then waits for
// no second round trip), and the build stops when it does not preload each of
// them, or preloads one that is gone. An `import()` of a computed address
// (the loader's build-id.js) is the browser's.
//
// Each script's map names its sources by their path from the repository's
// root (web/site/...), with their text, whatever the build folder.
//
//   node tools/site-bundle.mjs ENTRY OUTDIR LIST
// writes main.js, the files it fetches and their .map files into OUTDIR, and
// LIST: the scripts' names, one a line, for the service worker to keep. The
// scripts a previous LIST names that this build no longer writes are deleted.
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as esbuild from 'esbuild';

/** Where source maps name their sources from: the repository's root. */
export const REPO_ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

/**
 * @typedef {{name: string, text: string}} Output a file to write, by its name in the output folder
 * @typedef {{files: Output[], scripts: string[], start: string[]}} Site
 *   the files; the scripts among them; main.js and those it imports before it runs
 */

/** A start script's name: main.js itself, or main-N.js. */
const START = /^main(-\d+)?\.js$/;

/**
 * The scripts built from `entry`, in memory, checked against the index.html
 * beside it.
 * @param {string} entry the page's main module, main.js
 * @param {string} root the folder sources are named from
 * @returns {Promise<Site>}
 */
export async function bundleSite(entry, root = REPO_ROOT) {
  // esbuild's output folder, in name only: a chunk's name holds a hash of its
  // text, map included, so the maps are made in one place whatever folder
  // they are written to, and a build names its files the same in any.
  const out = path.join(root, 'site');
  const result = await esbuild.build({
    absWorkingDir: root,
    entryPoints: [path.resolve(entry)],
    bundle: true,
    format: 'esm',
    splitting: true,
    minify: true,
    sourcemap: 'linked',
    target: 'es2022',
    // Module scripts are always read as UTF-8: the text stays as it is written.
    charset: 'utf8',
    outdir: out,
    entryNames: '[name]',
    chunkNames: '[name]-[hash]',
    metafile: true,
    write: false,
    logLevel: 'silent',
  });
  const nameOf = (/** @type {string} */ p) => path.relative(out, path.resolve(root, p)).split(path.sep).join('/');
  const outputs = new Map(Object.entries(result.metafile.outputs).map(([p, o]) => [nameOf(p), o]));
  const start = startNames(outputs);
  const renamed = (/** @type {string} */ text) => start.reduce((t, [from, to]) => t.replaceAll(from, to), text);
  const files = result.outputFiles.map((f) => {
    const name = renamed(nameOf(f.path));
    const text = renamed(f.text);
    return { name, text: name.endsWith('.map') ? sourcesFrom(root, text, path.dirname(f.path)) : text };
  });
  const site = {
    files,
    scripts: files.map((f) => f.name).filter((n) => n.endsWith('.js')),
    start: start.map(([, to]) => to),
  };
  checkPreloads(path.join(path.dirname(path.resolve(entry)), 'index.html'), site.start);
  return site;
}

/**
 * main.js and every file it imports before it runs, followed to the end, each
 * with its name in the site: main.js, main-1.js, main-2.js, ...
 * @param {Map<string, esbuild.Metafile['outputs'][string]>} outputs by name
 * @returns {[string, string][]} esbuild's name and the site's
 */
function startNames(outputs) {
  const names = ['main.js'];
  if (!outputs.has('main.js')) throw new Error('esbuild wrote no main.js');
  for (let i = 0; i < names.length; i++)
    for (const imp of outputs.get(names[i])?.imports ?? []) {
      const name = path.basename(imp.path);
      if (imp.kind === 'import-statement' && !imp.external && !names.includes(name)) names.push(name);
    }
  return names.map((n, i) => [n, i === 0 ? n : `main-${i}.js`]);
}

/**
 * A source map with its sources named from `root`.
 * @param {string} root
 * @param {string} text the map as esbuild wrote it, sources relative to its folder
 * @param {string} dir the map's folder
 */
function sourcesFrom(root, text, dir) {
  const map = JSON.parse(text);
  map.sources = map.sources.map((/** @type {string} */ s) => {
    const file = path.resolve(dir, s);
    const named = path.relative(root, file).split(path.sep).join('/');
    if (named.startsWith('../')) throw new Error(`${file}: a source outside ${root}`);
    return named;
  });
  return JSON.stringify(map);
}

/**
 * Stops the build unless `index` preloads each file main.js imports before it
 * runs, and no other main-N.js.
 * @param {string} index
 * @param {string[]} start
 */
function checkPreloads(index, start) {
  const html = readFileSync(index, 'utf8');
  const preloaded = [...html.matchAll(/<link\s+rel="modulepreload"\s+href="([^"]+)"/g)].map((m) => m[1]);
  const missing = start.slice(1).filter((s) => !preloaded.includes(s));
  const gone = preloaded.filter((p) => START.test(p) && !start.includes(p));
  if (missing.length === 0 && gone.length === 0) return;
  const lines = (/** @type {string[]} */ names) => names.map((n) => `<link rel="modulepreload" href="${n}">`).join(' ');
  throw new Error(
    `${index}: a start preloads the files main.js imports before it runs (${start.slice(1).join(', ') || 'none'})` +
      (missing.length ? `; add ${lines(missing)}` : '') +
      (gone.length ? `; remove ${lines(gone)}` : ''),
  );
}

/**
 * Writes the site's scripts into `outdir` and their names into `list`, after
 * deleting those of the previous list that are gone.
 * @param {Site} site
 * @param {string} outdir
 * @param {string} list
 */
export function writeSite(site, outdir, list) {
  const keep = new Set(site.files.map((f) => f.name));
  if (existsSync(list))
    for (const old of readFileSync(list, 'utf8').split('\n').filter(Boolean))
      for (const f of [old, `${old}.map`]) if (!keep.has(f)) rmSync(path.join(outdir, f), { force: true });
  for (const f of site.files) writeFileSync(path.join(outdir, f.name), f.text);
  writeFileSync(list, site.scripts.map((s) => `${s}\n`).join(''));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [entry, outdir, list] = process.argv.slice(2);
  if (!entry || !outdir || !list) {
    console.error('usage: node tools/site-bundle.mjs ENTRY OUTDIR LIST');
    process.exit(2);
  }
  try {
    writeSite(await bundleSite(entry), outdir, list);
  } catch (e) {
    // esbuild's messages name the file and line of each error; the others name their file.
    const errors = /** @type {{errors?: esbuild.Message[]}} */ (e).errors;
    const text = errors?.length ? (await esbuild.formatMessages(errors, { kind: 'error' })).join('') : String(e);
    console.error(text.replace(/^Error: /, ''));
    process.exit(1);
  }
}
