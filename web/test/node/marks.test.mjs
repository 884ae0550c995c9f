// What the WebAssembly game tells the page beside its bytes (Module.kovMark),
// over every session file: each wait announced by its question, every extra a
// JSON text whose values are the ones printed, every menu's lines marked, and
// a page that asks for no new kinds getting the pictures and banners it
// always got.
//   node web/test/marks.test.mjs
// Needs the web build (KOV_WEB_SITE) and the native build (KOV_NATIVE_BUILD).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { describe, it } from 'node:test';
import { sessions, siteDir } from '../support/native.mjs';

const require = createRequire(import.meta.url);
const createKov = require(path.join(siteDir(), 'kov.js'));
const wasmBinary = new Uint8Array(readFileSync(path.join(siteDir(), 'kov.wasm')));

/**
 * @typedef {{kind: string, name: string, start: number, end: number, extra?: string}} Mark
 * @typedef {{marks: Mark[], out: string, waits: {at: number, heard: number}[]}} Played
 */

/**
 * Plays a session, its input a line per read as a terminal hands it over.
 * @param {{input: Buffer, dice: number[]}} s
 * @param {string[] | undefined} kinds Module.kovMarkKinds
 * @returns {Promise<Played>}
 */
async function play(s, kinds) {
  const lines = s.input.toString('latin1').match(/[^\n]*\n|[^\n]+$/g) ?? [];
  /** @type {Played} */
  const p = { marks: [], out: '', waits: [] };
  let next = 0;
  /** @type {any} */
  const mod = await createKov({
    wasmBinary,
    kovMarkKinds: kinds,
    kovWrite: (/** @type {Uint8Array} */ bytes) => {
      p.out += String.fromCharCode(...bytes);
    },
    kovMark: (/** @type {string[]} */ ...args) => {
      const [kind, name, start, end, extra] = args;
      p.marks.push({ kind, name, start: Number(start), end: Number(end), ...(args.length > 4 ? { extra } : {}) });
    },
    kovRead: async (/** @type {number} */ ptr, /** @type {number} */ cap) => {
      p.waits.push({ at: p.out.length, heard: p.marks.length });
      if (next >= lines.length) return 0;
      const bytes = Buffer.from(lines[next++], 'latin1').subarray(0, cap);
      mod.HEAPU8.set(bytes, ptr);
      return bytes.length;
    },
  });
  for (const v of s.dice) mod._kov_add_die(v);
  await mod.ccall('kov_run', 'number', ['number'], [1], { async: true });
  return p;
}

const plain = (/** @type {string} */ s) => s.replace(/\x1b\[[0-9;]*m/g, '');

describe('kovMark', () => {
  const all = sessions();
  assert.ok(all.length > 0, 'no session files');

  for (const s of all) {
    it(`${s.name}: every wait announced, every mark's values the printed ones`, async () => {
      const p = await play(s, ['status', 'figure', 'question']);
      for (const [i, w] of p.waits.entries()) {
        const last = p.marks[w.heard - 1];
        assert.ok(last && last.kind === 'question' && last.start === w.at, `wait ${i} is not announced`);
      }
      const figures = p.marks.filter((m) => m.kind === 'figure').map((m) => m.name);
      if (s.name.startsWith('death-')) assert.equal(figures.at(-1), 'tombstone');
      if (s.name === 'win') assert.deepEqual([...new Set(figures)].sort(), ['heading', 'score']);
      for (const m of p.marks) {
        const bytes = plain(p.out.slice(m.start, m.end));
        const extra = m.extra === undefined ? undefined : JSON.parse(m.extra);
        if (m.kind === 'banner' || m.kind === 'status') {
          assert.ok(bytes.includes(`Health: ${extra.health}`), bytes);
          assert.ok(bytes.includes(`Likes: ${extra.likes}`), bytes);
          if ('maxHealth' in extra) assert.ok(bytes.includes(`/${extra.maxHealth} `), bytes);
          if ('weapon' in extra) assert.ok(bytes.includes(`Weapon: ${extra.weapon}  Damage: ${extra.wepDam}\n`), bytes);
          if (m.kind === 'banner') assert.equal(m.name, '');
          else assert.ok(['fight', 'truck', 'heal'].includes(m.name), m.name);
        } else if (m.kind === 'question') {
          assert.equal(m.start, m.end);
          assert.equal(extra.want, m.name);
          if (m.name === 'keys') {
            assert.ok(extra.keys.length > 0 && extra.keys.every((/** @type {string} */ k) => k !== ''));
            assert.equal(extra.names.length, extra.keys.length, m.extra);
            assert.ok(
              extra.names.every((/** @type {string} */ n) => /^[A-Z][A-Za-z ]+$/.test(n)),
              m.extra,
            );
          } else assert.equal(typeof extra[m.name], 'string');
        } else if (m.kind === 'figure') {
          assert.ok(['tombstone', 'score', 'heading'].includes(m.name), m.name);
          assert.equal(m.extra, undefined);
        }
      }
    });
  }

  // A menu (a question that offers more than yes and no) has its lines marked,
  // whole lines, up to its question: the page keeps them as printed where it
  // reflows the prose.
  for (const s of all) {
    it(`${s.name}: every menu's lines marked, whole, up to its question`, async () => {
      const p = await play(s, ['question', 'menu']);
      const menus = p.marks.filter((m) => m.kind === 'menu');
      for (const m of menus) {
        assert.equal(m.name, '');
        assert.ok(
          m.start === 0 ||
            plain(p.out.slice(Math.max(0, m.start - 40), m.start)).endsWith('\n') ||
            plain(p.out.slice(m.start, m.end)).startsWith('\n'),
          `a menu starts inside a line: ${p.out.slice(m.start, m.end)}`,
        );
        // Its last line ends, or its question begins there.
        const asked = p.marks.some((q) => q.kind === 'question' && q.start === m.end);
        assert.ok(
          plain(p.out.slice(m.start, m.end)).endsWith('\n') || asked,
          `a menu ends inside a line: ${p.out.slice(m.start, m.end)}`,
        );
      }
      const yesNo = (/** @type {string[]} */ keys) => keys.every((k) => /^(y|n|yes|no)$/i.test(k));
      for (const q of p.marks.filter((m) => m.kind === 'question' && m.name === 'keys')) {
        const keys = JSON.parse(q.extra ?? '{}').keys;
        if (yesNo(keys)) continue;
        const menu = menus.findLast((m) => m.end <= q.start);
        const between = plain(p.out.slice(menu?.end ?? 0, q.start));
        assert.ok(
          menu && /^\s*$/.test(between),
          `the menu of ${keys} is not marked: ${JSON.stringify(between.slice(-200))}`,
        );
      }
    });
  }

  it('a page that asks for no new kinds gets the pictures and banners alone, as before', async () => {
    const win = all.find((s) => s.name === 'win') ?? all[0];
    const full = await play(win, ['status', 'figure', 'question']);
    const old = await play(win, undefined);
    assert.equal(old.out, full.out);
    const firstTwo = (/** @type {Mark[]} */ ms) =>
      ms.filter((m) => m.kind === 'picture' || m.kind === 'banner').map((m) => [m.kind, m.name, m.start, m.end]);
    assert.deepEqual(
      old.marks.map((m) => [m.kind, m.name, m.start, m.end]),
      firstTwo(full.marks),
    );
    assert.ok(old.marks.some((m) => m.kind === 'banner') && old.marks.some((m) => m.kind === 'picture'));
    for (const kind of ['status', 'figure', 'question'])
      assert.ok(
        full.marks.some((m) => m.kind === kind),
        `no ${kind} in the win`,
      );
  });
});
