// The service worker: keeps the site's own files, one whole version at a time, so that after one visit the game
// starts and plays with no network. The build writes the site's files and their SHA-256 sums in place of the
// marker below; the cache is named by a sum of that list, so a new deploy is a new cache, filled whole from the
// server and checked file by file before the old one is dropped.
// { version, files: { path relative to the worker: SHA-256 in hex }, later: the same for the files kept only once
// the page asks for them (the faces' slices for typed characters, too many bytes to fetch on every install) }
const site = self.__SITE__;

const prefix = 'porumea-';
const cacheName = `${prefix}${site.version}`;
const scope = new URL(self.registration.scope);
const sums = (files) => new Map(Object.entries(files).map(([path, sum]) => [new URL(path, scope).href, sum]));
const keys = sums(site.files);
const later = sums(site.later ?? {});
const hex = (bytes) => Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');

// Every file from the server itself, past any HTTP cache, and only as the build listed it: a file that differs
// (a deploy still under way) fails the install, and the version in use stays until the next visit.
async function fill(cache) {
  await Promise.all(
    [...keys].map(async ([url, sum]) => {
      const response = await fetch(url, { cache: 'reload' });
      if (!response.ok) throw new Error(`${url}: ${response.status}`);
      const body = await response.clone().arrayBuffer();
      if (hex(await crypto.subtle.digest('SHA-256', body)) !== sum) throw new Error(`${url} is not this version's`);
      await cache.put(url, response);
    }),
  );
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      try {
        await fill(cache);
      } catch (error) {
        await caches.delete(cacheName);
        throw error;
      }
      // A page already open keeps what it loaded; the next load of the page is served the new version.
      await self.skipWaiting();
    })(),
  );
});

// The versions before this one go, and only the site's own caches.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const names = await caches.keys();
      await Promise.all(names.filter((n) => n.startsWith(prefix) && n !== cacheName).map((n) => caches.delete(n)));
      await self.clients.claim();
    })(),
  );
});

// The site's files from the cache; the page itself at the worker's folder, whatever its query or fragment.
// Anything else takes the browser's own way.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.hash = '';
  if (request.mode === 'navigate' && (url.pathname === scope.pathname || url.pathname === `${scope.pathname}index.html`)) {
    url.pathname = scope.pathname;
    url.search = '';
  }
  if (keys.has(url.href)) {
    event.respondWith((async () => (await (await caches.open(cacheName)).match(url.href)) ?? fetch(request))());
  } else if (later.has(url.href)) {
    event.respondWith(keepWhenFetched(url.href, request));
  }
});

// A file kept once asked for: from the cache when a visit has needed it before, else from the server, and kept
// when it is this version's (one of a newer deploy is used but not kept, so the cache holds one version only).
async function keepWhenFetched(href, request) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(href);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) {
    const body = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) === later.get(href)) await cache.put(href, response.clone());
  }
  return response;
}
