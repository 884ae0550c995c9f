// The page as one script. Over a slow line each module of the page is a
// request of its own, and the browser keeps only six at a time: the build
// writes main.js and every module it imports into one file instead.
//
// Each module becomes a function that runs once, when first needed, and fills
// in its exports; its imports become reads of what the modules it names
// filled in. That keeps the order in which modules run, and a module that only
// a dynamic `import('./x.js')` reaches is not even fetched until it is asked
// for: those modules, and what only they import, are in a second file,
// lazy.js, fetched the first time one of them is imported.
// Exported functions are filled in before the module runs (declarations are
// hoisted), so two modules may import functions of each other, as ES modules
// may; a cycle through anything else would read it before it exists, and
// stops the build. It asks of the page's modules what they already are: named
// imports, exports that are declarations (functions, classes, consts) or
// `export {}`. Anything else stops the build with its file and line. An
// `import()` of anything but a relative name (the loader's build-id.js) is
// left as is. Comments are left out: the sources under site/ are the ones to
// read.
//
//   node tools/bundle.mjs ENTRY OUTDIR    writes OUTDIR/main.js and OUTDIR/lazy.js
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import ts from 'typescript';

/** What the bundled modules call to get another's exports, now or later. */
const NEED = '__kovNeed';
const IMPORT = '__kovImport';
const LAZY = 'lazy.js';

/** What main.js holds beside the modules: each run when first needed, lazy.js fetched when first asked for. */
const RUNTIME = `const ran = new Map();
function ${NEED}(name) {
  let exports = ran.get(name);
  if (!exports) {
    ran.set(name, (exports = {}));
    modules[name](exports, ${NEED}, ${IMPORT});
  }
  return exports;
}
// The modules of ${LAZY}, fetched when first imported; after a failure, again when next asked.
let lazy = null;
function ${IMPORT}(name) {
  if (!(name in modules))
    lazy ??= import('./${LAZY}').then(
      (m) => void Object.assign(modules, m.modules),
      (e) => {
        lazy = null;
        throw e;
      },
    );
  return Promise.resolve(lazy).then(() => ${NEED}(name));
}`;

/** @typedef {{start: number, end: number, text: string}} Edit */
/** @typedef {{name: string, functions: Set<string>, exported: string[]}} Exports */

/**
 * The modules reached from `entry`: those its static imports reach, in main,
 * and those only dynamic imports reach, in lazy.
 * @param {string} entry
 * @param {(file: string) => string} read
 * @returns {{main: string, lazy: string}} the two files' texts
 */
export function bundle(entry, read = (f) => readFileSync(f, 'utf8')) {
  const root = path.dirname(path.resolve(entry));
  const nameOf = (/** @type {string} */ file) => path.relative(root, file).split(path.sep).join('/');
  /** @type {Map<string, string>} the function's text of each module, by name, in the order they run */
  const done = new Map();
  /** @type {Map<string, Exports>} the modules being walked, innermost last */
  const walking = new Map();
  /** @type {string[]} files a dynamic import asks for */
  const later = [];

  /**
   * The name of `file` in the bundle, once it and what it imports are in; or,
   * for a dynamic import, its name alone, the file walked once the rest is.
   * @param {string} file an absolute path
   * @param {string[] | null} names what the importer takes of it; null for a dynamic import
   */
  function walk(file, names) {
    const name = nameOf(file);
    if (names === null) {
      later.push(file);
      return name;
    }
    const open = walking.get(name);
    if (open) {
      const early = names.filter((n) => !open.functions.has(n));
      if (early.length > 0) throw new Error(`${name}: ${early.join(', ')} read in an import cycle before it exists`);
    }
    if (done.has(name) || open) return name;
    const m = parse(file, name, read(file));
    walking.set(name, m.exports);
    done.set(name, m.emit(walk));
    walking.delete(name);
    return name;
  }

  const main = walk(path.resolve(entry), []);
  const first = new Set(done.keys());
  for (let i = 0; i < later.length; i++) walk(later[i], []);
  /** @param {boolean} now the modules of main.js, else lazy.js */
  const table = (now) =>
    [...done]
      .filter(([name]) => first.has(name) === now)
      .map(([name, fn]) => `${JSON.stringify(name)}: (${fn}),`)
      .join('\n');
  const head = (/** @type {string} */ what) =>
    `// ${what}, written by the build (web/tools/bundle.mjs) from ${main} and the\n` +
    '// modules it imports; read them under web/site.\n';
  return {
    main: [
      head('The page in one file'),
      `const modules = {\n${table(true)}\n};`,
      RUNTIME,
      `${NEED}(${JSON.stringify(main)});`,
      '',
    ].join('\n'),
    lazy: `${head("The page's modules it fetches when first asked for")}export const modules = {\n${table(false)}\n};\n`,
  };
}

/**
 * @typedef {{file: string, sf: ts.SourceFile, js: string, fail: (n: ts.Node, why: string) => Error}} Parsed
 *   a module transpiled (its comments gone) and parsed
 */

/**
 * One module: what it exports, and how to write it as a function.
 * @param {string} file
 * @param {string} name
 * @param {string} source
 */
function parse(file, name, source) {
  if (source.includes('__kov')) throw new Error(`${name}: uses __kov, the bundle's own prefix`);
  const js = ts.transpileModule(source, {
    fileName: file,
    compilerOptions: {
      target: ts.ScriptTarget.ES2022,
      module: ts.ModuleKind.ESNext,
      removeComments: true,
      verbatimModuleSyntax: true, // every import kept, in its place: modules run in the same order
    },
  }).outputText;
  const sf = ts.createSourceFile(file, js, ts.ScriptTarget.ES2022, true, ts.ScriptKind.JS);
  /** @type {Parsed} */
  const m = {
    file,
    sf,
    js,
    fail: (n, why) => {
      const { line } = sf.getLineAndCharacterOfPosition(n.getStart(sf));
      return new Error(`${name}:${line + 1} (as transpiled): ${why}`);
    },
  };
  const { exports, edits } = exportsOf(m, name);
  return { exports, emit: (/** @type {Need} */ need) => emit(m, exports, edits, need) };
}

/**
 * What a module exports, and the edits that take `export` off its declarations.
 * @param {Parsed} m
 * @param {string} name
 */
function exportsOf({ sf, fail }, name) {
  /** @type {Exports} */
  const exports = { name, functions: new Set(), exported: [] };
  /** @type {Edit[]} */
  const edits = [];
  for (const s of sf.statements) {
    if (ts.isExportDeclaration(s)) {
      if (s.moduleSpecifier) throw fail(s, 'an export from another module');
      const list = /** @type {ts.NamedExports | undefined} */ (s.exportClause);
      for (const e of list?.elements ?? [])
        exports.exported.push(e.propertyName ? `${e.name.text}: ${e.propertyName.getText(sf)}` : e.name.text);
      edits.push({ start: s.getStart(sf), end: s.getEnd(), text: '' });
      continue;
    }
    if (ts.isExportAssignment(s)) throw fail(s, 'a default export');
    const mods = ts.canHaveModifiers(s) ? (ts.getModifiers(s) ?? []) : [];
    const ex = mods.find((m) => m.kind === ts.SyntaxKind.ExportKeyword);
    if (!ex) continue;
    if (mods.some((m) => m.kind === ts.SyntaxKind.DefaultKeyword)) throw fail(s, 'a default export');
    if (ts.isFunctionDeclaration(s)) exports.functions.add(/** @type {ts.Identifier} */ (s.name).text);
    else if (ts.isClassDeclaration(s)) exports.exported.push(/** @type {ts.Identifier} */ (s.name).text);
    else if (ts.isVariableStatement(s)) {
      // An export is read once, when the module has run: one that could change would go stale.
      if (!(s.declarationList.flags & ts.NodeFlags.Const)) throw fail(s, 'an exported let or var');
      for (const d of s.declarationList.declarations) {
        if (!ts.isIdentifier(d.name)) throw fail(d, 'an exported pattern');
        exports.exported.push(d.name.text);
      }
    } else throw fail(s, 'an export of this kind');
    edits.push({ start: ex.getStart(sf), end: ex.getEnd() + 1, text: '' });
  }
  return { exports, edits };
}

/** @typedef {(file: string, names: string[] | null) => string} Need walks an import, giving its name */

/**
 * The module as a function filling in its exports, its imports walked.
 * @param {Parsed} m
 * @param {Exports} exports
 * @param {Edit[]} edits
 * @param {Need} need
 */
function emit({ file, sf, js, fail }, exports, edits, need) {
  const all = [...edits];
  /** @param {ts.Expression} spec @param {string[] | null} names */
  const from = (spec, names) => {
    if (!ts.isStringLiteral(spec) || !spec.text.startsWith('.')) throw fail(spec, 'an import that is not relative');
    const to = JSON.stringify(need(path.resolve(path.dirname(file), spec.text), names));
    return names === null ? `${IMPORT}(${to})` : `${NEED}(${to})`;
  };
  const put = (/** @type {ts.Node} */ n, text = '') => all.push({ start: n.getStart(sf), end: n.getEnd(), text });
  for (const s of sf.statements) {
    if (!ts.isImportDeclaration(s)) continue;
    const c = s.importClause;
    if (!c) put(s, `${from(s.moduleSpecifier, [])};`);
    else if (c.name) throw fail(s, 'a default import');
    else if (c.namedBindings && ts.isNamespaceImport(c.namedBindings))
      put(s, `const ${c.namedBindings.name.text} = ${from(s.moduleSpecifier, ['*'])};`);
    else {
      const els = /** @type {ts.NamedImports} */ (c.namedBindings).elements;
      const taken = els.map((e) => (e.propertyName ?? e.name).getText(sf));
      const names = els.map((e) => (e.propertyName ? `${e.propertyName.getText(sf)}: ${e.name.text}` : e.name.text));
      put(s, `const { ${names.join(', ')} } = ${from(s.moduleSpecifier, taken)};`);
    }
  }
  // import('./x.js') asks for a module of the bundle; any other import() is the browser's.
  /** @param {ts.Node} n */
  const visit = (n) => {
    if (ts.isCallExpression(n) && n.expression.kind === ts.SyntaxKind.ImportKeyword) {
      const [arg] = n.arguments;
      if (ts.isStringLiteral(arg) && arg.text.startsWith('.')) put(n, from(arg, null));
    }
    ts.forEachChild(n, visit);
  };
  visit(sf);

  all.sort((a, b) => b.start - a.start);
  let body = js;
  for (const e of all) body = body.slice(0, e.start) + e.text + body.slice(e.end);
  const fill = (/** @type {string[]} */ names) =>
    names.length ? `Object.assign(exports, { ${names.join(', ')} });\n` : '';
  return `(exports, ${NEED}, ${IMPORT}) => {\n${fill([...exports.functions])}${body.trim()}\n${fill(exports.exported)}}`;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [entry, out] = process.argv.slice(2);
  if (!entry || !out) {
    console.error('usage: node tools/bundle.mjs ENTRY OUTDIR');
    process.exit(2);
  }
  const { main, lazy } = bundle(entry);
  writeFileSync(path.join(out, 'main.js'), main);
  writeFileSync(path.join(out, LAZY), lazy);
}
