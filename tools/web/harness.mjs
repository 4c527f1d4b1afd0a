// What the page's build, tests and benchmarks share: a static server of the built site on the loopback address that
// logs every request, and Debian's Chromium started headless with no network of its own.
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// What a static host sends compressed: everything but the fonts and images, which are compressed already.
const compressed = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest', '.txt']);

// Serves `root` on 127.0.0.1 at a free port, and `pages` (path to text) from memory. `requests` lists every path
// asked for and `bytes` counts what was sent, headers left out. Text and WebAssembly go gzipped to a browser that
// takes it, as a static host sends them, so that a measure of the network counts the bytes a visitor loads.
// `isolated` sends the headers of a cross-origin isolated page, under which the browser's clock resolves
// microseconds rather than a tenth of a millisecond.
export async function serveSite(root, pages = {}, { isolated = false } = {}) {
  const log = { requests: [], bytes: 0 };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    log.requests.push(path);
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(normalize(root))) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = path in pages ? Buffer.from(pages[path]) : await readFile(file);
      const gzip = compressed.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      if (gzip) body = gzipSync(body);
      response.writeHead(200, {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
        Vary: 'Accept-Encoding',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
        ...(isolated ? { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' } : {}),
      });
      response.end(body);
      log.bytes += body.length;
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, log, close: () => new Promise((resolve) => server.close(resolve)) };
}

// Without the background-networking flags Chromium keeps trying hosts this machine cannot reach.
export const chromiumFlags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-default-apps',
  '--disable-extensions',
];

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
  });
}

// Loads every face the page's style sheets declare and tells whether all loaded, for page.evaluate: the page loads
// those its first frame does not draw at the player's first key or pointer press, and the tests start with all of
// them ready. The slices of the faces' rest (fonts-rest.js, added by script and so listed after the style sheets'
// faces) wait for a character that needs one.
export async function loadStyleSheetFaces() {
  let declared = 0;
  for (const sheet of document.styleSheets) {
    for (const rule of sheet.cssRules) if (rule instanceof CSSFontFaceRule) ++declared;
  }
  const faces = [...document.fonts].slice(0, declared);
  await Promise.allSettled(faces.map((face) => face.load()));
  return faces.every((face) => face.status === 'loaded');
}
