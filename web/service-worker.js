// The page's service worker. It keeps every file of one version of the page in a cache named
// after that version, so that after one visit the page starts with no server at all, and a
// rebuilt page is never mixed with an old one. A new version is fetched in the background; it
// waits until the page's next start asks it to take over (web/page.js), so that no session is
// ever changed under its feet. Every address is relative to this file: the page works from any
// folder of any host.
'use strict';

// Written in when the page is built (web/precache.mjs): the version, and each file of the page
// with its SHA-256.
const kBuild = null;
const kCache = 'tambri-' + kBuild.version;
const kStartPage = 'index.html';

const address = (name) => new URL(name, self.location.href).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Each file is fetched past the browser's own cache and checked against the version's list: a
// server that already holds another build fails the install, and the version in use stays.
async function keepVersion() {
  const cache = await caches.open(kCache);
  try {
    await Promise.all(Object.entries(kBuild.files).map(async ([name, hash]) => {
      const response = await fetch(address(name), { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      const bytes = await response.arrayBuffer();
      if ((await sha256(bytes)) !== hash) throw new Error(`${name} is not that of version ${kBuild.version}`);
      const type = response.headers.get('Content-Type') || 'application/octet-stream';
      await cache.put(address(name), new Response(bytes, { headers: { 'Content-Type': type } }));
    }));
  } catch (error) {
    await caches.delete(kCache);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(keepVersion()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys()) {
    if (name.startsWith('tambri-') && name !== kCache) await caches.delete(name);
  }
  await self.clients.claim();
})()));

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const scope = self.registration.scope;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  const name = request.url.slice(scope.length).replace(/[?#].*$/, '') || kStartPage;
  if (!Object.hasOwn(kBuild.files, name)) return;
  event.respondWith((async () => {
    const kept = await caches.match(address(name), { cacheName: kCache });
    return kept || fetch(request);
  })());
});
