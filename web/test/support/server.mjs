// @ts-check
// The site served on 127.0.0.1 for the browser tests and the benchmark: as
// any static host serves it, gzipped as a host does in production, or with
// faults a test sets.
import { existsSync, readFileSync, statSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { siteDir } from '../../kov-module.mjs';

export { siteDir };

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

/**
 * The file a request's path names in dir (a folder: its index.html), or null.
 * @param {string} dir
 * @param {URL} url
 */
function fileFor(dir, url) {
  let file = path.join(dir, path.normalize(decodeURIComponent(url.pathname)));
  if (!file.startsWith(dir)) file = dir;
  if (existsSync(file) && statSync(file).isDirectory()) file = path.join(file, 'index.html');
  return existsSync(file) ? file : null;
}

/**
 * Serves dir on 127.0.0.1 on a free port. answer(url, file, req) gives the
 * body and any headers beyond the type, or null for a 404; file is null where
 * the path names none. With hold, the body is sent and the response never
 * ends (a download that hangs), until the server closes.
 * @param {string} dir
 * @param {(url: URL, file: string | null, req: http.IncomingMessage) =>
 *   ({body: Buffer, headers?: Record<string, string>, hold?: boolean} | null)} answer
 */
async function serveFiles(dir, answer) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url || '/', 'http://127.0.0.1');
    const file = fileFor(dir, url);
    const got = answer(url, file, req);
    if (!file || !got) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', ...got.headers });
    if (got.hold) res.write(got.body);
    else res.end(got.body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(null)));
  server.unref();
  const { port } = /** @type {import('node:net').AddressInfo} */ (server.address());
  const close = () => {
    server.close();
    server.closeAllConnections();
  };
  return { server, origin: `http://127.0.0.1:${port}`, close };
}

// Serves the site on 127.0.0.1 on a free port, as any static host would.
export async function serveSite(dir = siteDir()) {
  return serveFiles(dir, (url, file) => (file ? { body: readFileSync(file) } : null));
}

const compressible = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.json', '.webmanifest', '.txt', '.svg']);

// Serves the site as a static host does in production: text and WebAssembly
// gzipped (at the default level) for a client that accepts it, the rest as is.
export async function serveSiteGzipped(dir = siteDir()) {
  const { gzipSync } = await import('node:zlib');
  /** @type {Map<string, Buffer>} */
  const cache = new Map();
  return serveFiles(dir, (url, file, req) => {
    if (!file) return null;
    /** @type {Record<string, string>} */
    const headers = { Vary: 'Accept-Encoding' };
    /** @type {Buffer} */
    let body = readFileSync(file);
    if (compressible.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!cache.has(file)) cache.set(file, gzipSync(body));
      body = /** @type {Buffer} */ (cache.get(file));
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = String(body.length);
    return { body, headers };
  });
}

// Serves the site with faults that a test sets and lifts as it goes:
// faults.set('/kov.wasm', 'truncated' | 'missing' | 'stalled'); a stalled file
// sends its first half and then nothing, never ending. requests lists every
// path asked for, with its query.
export async function serveFaultySite(dir = siteDir()) {
  /** @type {Map<string, 'truncated' | 'missing' | 'stalled'>} */
  const faults = new Map();
  /** @type {string[]} */
  const requests = [];
  const site = await serveFiles(dir, (url, file) => {
    requests.push(url.pathname + url.search);
    const fault = faults.get(url.pathname);
    if (!file || fault === 'missing') return null;
    const body = readFileSync(file);
    if (fault === 'stalled')
      return {
        body: body.subarray(0, Math.floor(body.length / 2)),
        headers: { 'Content-Length': String(body.length) },
        hold: true,
      };
    return { body: fault === 'truncated' ? body.subarray(0, Math.floor(body.length / 2)) : body };
  });
  return { ...site, faults, requests };
}
