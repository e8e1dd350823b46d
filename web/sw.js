// Keeps the app for offline use. The page shell (this build's index.html, pipit.js, pipit.wasm,
// files.json, manifest and icons) is stored on install; the page stores the content it fetches
// in the same cache, named after the build, and a new build's worker deletes the old caches as
// it takes over. Requests go to the network first, so a new build is seen as soon as it is
// served, and to the cache when the network is gone.
const VERSION = '@VERSION@';
const CACHE = 'pipit-' + VERSION;
const SHELL = @SHELL@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('pipit-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const path = './' + url.pathname.slice(new URL(self.registration.scope).pathname.length);
  const shell = request.mode === 'navigate' || SHELL.includes(path);
  event.respondWith(fetch(request).then((response) => {
    if (shell && response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request.mode === 'navigate' ? './' : request, copy));
    }
    return response;
  }, () => caches.open(CACHE).then((cache) => cache.match(request.mode === 'navigate' ? './' : request, { ignoreSearch: true }))
    .then((hit) => hit || caches.match(request, { ignoreSearch: true }))
    .then((hit) => hit || Response.error())));
});
