// Offline play: the files of the page are kept in a cache after the first
// visit. Requests go to the network first (revalidated with the server's
// ETags, so an unchanged file costs a 304), so a new build is picked up as
// soon as the phone is online; without a network the cached copy answers.
//
// Installing fetches nothing: after its first frame the page tells the worker
// which files it loaded, and the worker keeps those very responses from the
// browser's HTTP cache, so a first visit downloads each file once. Entries
// are keyed by path alone (?seed=... and other page parameters do not change
// the files), and whatever that visit did not load is let go.
'use strict';

const CACHE = 'tresses-v3';

// The cache key of a same-origin URL: its path, without query or fragment.
function keyOf(url) {
  const u = new URL(url, self.location);
  return u.origin + u.pathname;
}

self.addEventListener('install', (event) => {
  event.waitUntil(self.skipWaiting());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// {keep: [url, ...]} from the page: the files it has just loaded.
self.addEventListener('message', (event) => {
  const urls = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const wanted = [...new Set(urls
    .filter((u) => typeof u === 'string' && new URL(u, self.location).origin === self.location.origin)
    .map(keyOf))];
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all([
    ...wanted.map((key) =>
      // 'force-cache' takes the copy the page got, without asking the server.
      fetch(new Request(key, { cache: 'force-cache' }))
        .then((response) => (response.ok ? cache.put(key, response) : undefined))
        .catch(() => undefined)),
    cache.keys().then((requests) => Promise.all(requests
      .filter((r) => !wanted.includes(keyOf(r.url)))
      .map((r) => cache.delete(r)))),
  ])));
});

function fromCache(request) {
  return caches.match(keyOf(request.url), { ignoreSearch: true }).then((hit) => {
    if (hit) return hit;
    if (request.mode === 'navigate') {
      return caches.match(keyOf('./'), { ignoreSearch: true }).then((page) => page ?? Response.error());
    }
    return Response.error();
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(keyOf(request.url), copy)));
        }
        return response;
      })
      .catch(() => fromCache(request)));
});
