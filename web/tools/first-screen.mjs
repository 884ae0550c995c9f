// The game's first screen (the title and the name's question) written into
// the site's index.html at build time, so that the first paint asks the first
// question while the game is still on its way. It is the game's own: the
// built kov.js and kov.wasm play a run with no input in Node, and the bytes
// printed before the first question, with their marks, go through the text
// view's own log (views/textlog.js) over a small stand-in for the DOM, so the
// page's first screen is the one the text view draws.
//   node web/tools/first-screen.mjs SOURCE_INDEX SITE_DIR
// writes SITE_DIR/index.html: SOURCE_INDEX with the screen inside its
// <div id="log" ...></div>.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { markOf, MARK_KINDS } from '../site/common/marks.js';

const [source, site] = process.argv.slice(2);
if (!source || !site) {
  console.error('usage: node first-screen.mjs SOURCE_INDEX SITE_DIR');
  process.exit(2);
}

const escapeText = (/** @type {string} */ s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttr = (/** @type {string} */ s) => escapeText(s).replace(/"/g, '&quot;');

/** What the log's code uses of an element, and the element as HTML. */
class Element {
  /** @param {string} tag */
  constructor(tag) {
    this.tag = tag;
    /** @type {(Element | string)[]} */
    this.children = [];
    /** @type {Map<string, string>} */
    this.attrs = new Map();
    /** @type {Map<string, string>} */
    this.props = new Map();
    const props = this.props;
    this.style = { setProperty: (/** @type {string} */ k, /** @type {string} */ v) => void props.set(k, v) };
    const attrs = this.attrs;
    this.dataset = new Proxy(
      {},
      {
        set: (_, k, v) => (attrs.set(`data-${String(k)}`, String(v)), true),
        get: (_, k) => attrs.get(`data-${String(k)}`),
      },
    );
  }
  set className(v) {
    this.attrs.set('class', v);
  }
  get className() {
    return this.attrs.get('class') ?? '';
  }
  set textContent(v) {
    this.children = v === '' ? [] : [v];
  }
  get textContent() {
    return this.children.map((c) => (typeof c === 'string' ? c : c.textContent)).join('');
  }
  get firstElementChild() {
    return this.children.find((c) => c instanceof Element) ?? null;
  }
  /** @param {string} k @param {string} v */
  setAttribute(k, v) {
    this.attrs.set(k, v);
  }
  /** @param {...Element} es */
  append(...es) {
    this.children.push(...es);
  }
  /** @param {Element} e */
  appendChild(e) {
    this.children.push(e);
    return e;
  }
  /** @returns {string} */
  html() {
    const attrs = new Map(this.attrs);
    if (this.props.size > 0) attrs.set('style', [...this.props].map(([k, v]) => `${k}: ${v}`).join('; '));
    const open = [this.tag, ...[...attrs].map(([k, v]) => `${k}="${escapeAttr(v)}"`)].join(' ');
    const inner = this.children.map((c) => (typeof c === 'string' ? escapeText(c) : c.html())).join('');
    return `<${open}>${inner}</${this.tag}>`;
  }
}
/** @type {any} */ (globalThis).document = { createElement: (/** @type {string} */ tag) => new Element(tag) };
const { TextLog } = await import('../site/views/textlog.js');

/** The bytes the game prints before it first waits, and the marks among them. */
async function firstScreen() {
  const require = createRequire(import.meta.url);
  const createKov = require(path.join(path.resolve(site), 'kov.js'));
  let out = '';
  /** @type {import('../site/common/marks.js').Mark[]} */
  const marks = [];
  let asked = -1;
  const mod = await createKov({
    wasmBinary: readFileSync(path.join(site, 'kov.wasm')),
    kovMarkKinds: [...MARK_KINDS],
    kovWrite: (/** @type {Uint8Array} */ bytes) => {
      for (const b of bytes) out += String.fromCharCode(b);
    },
    kovMark: (
      /** @type {string} */ kind,
      /** @type {string} */ name,
      /** @type {number} */ start,
      /** @type {number} */ end,
      /** @type {string | undefined} */ extra,
    ) => {
      const m = markOf(kind, name, start, end, extra);
      if (!m) return;
      if (m.kind === 'question' && asked < 0) asked = m.start;
      if (asked < 0 || m.start < asked) marks.push(m);
    },
    kovRead: async () => 0, // no input: the run ends at its first read
  });
  await mod.ccall('kov_run', 'number', ['number'], [1], { async: true });
  if (asked < 0) throw new Error('the game asked nothing');
  return { bytes: out.slice(0, asked), marks };
}

const { bytes, marks } = await firstScreen();
const log = new Element('div');
const text = new TextLog(/** @type {any} */ (log));
for (const m of marks) text.mark(m);
text.output(bytes);
// The turn that asks, timed by the benchmark's element timing (a text's paint
// is counted to the block it is in).
const asking = /** @type {Element} */ (log.children.at(-1)).children.at(-1);
if (asking instanceof Element) asking.setAttribute('elementtiming', 'first-question');
const screen = log.children.map((c) => (typeof c === 'string' ? escapeText(c) : c.html())).join('');

const page = readFileSync(source, 'utf8');
const at = /(<div id="log"[^>]*>)(<\/div>)/;
if (!at.test(page)) throw new Error(`${source}: no empty <div id="log"> to write the first screen into`);
writeFileSync(
  path.join(site, 'index.html'),
  page.replace(at, (_, open, close) => `${open}${screen}${close}`),
);
