// @ts-check
// Loads the built WebAssembly game in Node and plays runs of it. Shared by the
// Node runner and the tests.
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// The site folder: KOV_WEB_SITE, else the web preset's build-web/site.
export function siteDir() {
  return path.resolve(process.env.KOV_WEB_SITE || path.join(repoRoot, 'build-web', 'site'));
}

// Plays one run. read(cap) returns a Promise of a Uint8Array of at most cap
// bytes (empty: the input has ended) or the string 'interrupt'; write(bytes)
// gets every chunk the game prints. Resolves to 'won', 'ended' or 'interrupted'.
export async function playRun({ site = siteDir(), dice = [], seed = 0, read, write }) {
  if (!existsSync(path.join(site, 'kov.js')))
    throw new Error(`${site}/kov.js is missing: build it with cmake --preset web && cmake --build --preset web`);
  const require = createRequire(import.meta.url);
  const createKov = require(path.join(site, 'kov.js'));
  const wasmBinary = readFileSync(path.join(site, 'kov.wasm'));
  const mod = await createKov({
    wasmBinary,
    kovWrite: (bytes) => write(bytes),
    kovRead: async (ptr, cap) => {
      const got = await read(cap);
      if (got === 'interrupt') return -1;
      mod.HEAPU8.set(got, ptr);
      return got.length;
    },
  });
  for (const v of dice) mod._kov_add_die(v);
  const result = await mod.ccall('kov_run', 'number', ['number'], [seed >>> 0], { async: true });
  return ['ended', 'won', 'interrupted'][result];
}
