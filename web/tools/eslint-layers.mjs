// @ts-check
// An ESLint rule for the page's layers (site/ARCHITECTURE.md): a module of
// the page imports only from its own folder and the folders its layer may
// import from, by a relative path. It reads every import, `export ... from`
// and `import('./x.js')` with a written name; an `import()` of a computed
// address (the loader's build-id.js) is the browser's, not a module's.
//
// Its option names what each part of the page may import from: a folder
// under site/, or a file at its root (main.js, sw.js), mapped to the folders
// it may import from. A module in a folder not named there is reported, so a
// new folder is given its place in one line. The page is the folder `site`
// nearest above the file linted.
import path from 'node:path';

/** @typedef {Record<string, string[]>} Layers each part of the page: the folders it may import from */

/** The part of the page a file is in (its folder under site/, or its own name at the root), or null. */
function partOf(/** @type {string} */ root, /** @type {string} */ file) {
  const rel = path.relative(root, file);
  if (rel.startsWith('..') || path.isAbsolute(rel)) return null;
  return rel.split(path.sep)[0];
}

/** The folder `site` nearest above `file`, or null. */
function siteOf(/** @type {string} */ file) {
  for (let dir = path.dirname(file); dir !== path.dirname(dir); dir = path.dirname(dir))
    if (path.basename(dir) === 'site') return dir;
  return null;
}

/** "a, b and c" */
const and = (/** @type {string[]} */ words) =>
  words.length > 1 ? `${words.slice(0, -1).join(', ')} and ${words[words.length - 1]}` : words.join('');

/** How a part of the page is named in a message: `views/`, or `main.js at the page's root`. */
const shown = (/** @type {string} */ part, root = false) =>
  !part.endsWith('.js') ? `${part}/` : root ? `${part} at the page's root` : part;

/** @type {import('eslint').Rule.RuleModule} */
export const layers = {
  meta: {
    type: 'problem',
    docs: { description: "the page's modules import only from the layers below them" },
    schema: [{ type: 'object', additionalProperties: { type: 'array', items: { type: 'string' } } }],
    messages: {
      upward: "{{from}} may import from {{allowed}} only: '{{spec}}' is {{to}}",
      none: "{{from}} imports nothing: '{{spec}}' is {{to}}",
      outside: "{{from}} imports '{{spec}}', outside the page: the page's modules import only each other",
      bare: "{{from}} imports '{{spec}}': the page's modules import only each other, by a relative path",
      nowhere: '{{from}} is in no layer: give it its place in the layers of web/eslint.config.js',
    },
  },
  create(context) {
    const table = /** @type {Layers} */ (context.options[0] ?? {});
    const file = context.filename;
    const root = siteOf(file);
    const from = root && partOf(root, file);
    if (!root || !from) return {};
    const fromName = shown(from);
    const allowed = Object.hasOwn(table, from) ? table[from] : null;
    // A folder's modules import each other; a file at the root has no folder of its own.
    const may = allowed && and([...(from.endsWith('.js') ? [] : ['its own folder']), ...allowed.map((a) => shown(a))]);

    /** @param {import('estree').Node} node @param {unknown} value */
    function check(node, value) {
      if (typeof value !== 'string' || allowed === null) return;
      const data = { from: fromName, spec: value };
      if (!value.startsWith('./') && !value.startsWith('../')) return context.report({ node, messageId: 'bare', data });
      const to = partOf(root ?? '', path.resolve(path.dirname(file), value));
      if (to === null) return context.report({ node, messageId: 'outside', data });
      if (to === from || allowed.includes(to)) return;
      const where = to.endsWith('.js') ? shown(to, true) : `in ${shown(to)}`;
      context.report({ node, messageId: may ? 'upward' : 'none', data: { ...data, allowed: may ?? '', to: where } });
    }

    return {
      Program(node) {
        if (allowed === null) context.report({ node, messageId: 'nowhere', data: { from: fromName } });
      },
      ImportDeclaration: (node) => check(node.source, node.source.value),
      ExportNamedDeclaration: (node) => node.source && check(node.source, node.source.value),
      ExportAllDeclaration: (node) => check(node.source, node.source.value),
      ImportExpression: (node) => node.source.type === 'Literal' && check(node.source, node.source.value),
    };
  },
};

export default { rules: { layers } };
