// Offline play: the files of the page are kept in a cache after the first
// visit. Requests go to the network first (revalidated with the server's
// ETags, so an unchanged file costs a 304), so a new build is picked up as
// soon as the phone is online; without a network the cached copy answers.
//
// Installing fetches nothing: after its first frame the page tells the worker
// which files it loaded, and the worker keeps those very responses from the
// browser's HTTP cache, so a first visit downloads each file once.
'use strict';

const CACHE = 'tresses-v2';

self.addEventListener('install', (event) => {
  event.waitUntil(self.skipWaiting());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// {keep: [url, ...]} from the page: same-origin files it has just loaded.
self.addEventListener('message', (event) => {
  const urls = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const wanted = urls.filter((u) => typeof u === 'string' && new URL(u, self.location).origin === self.location.origin);
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(wanted.map((url) =>
    // 'force-cache' takes the copy the page got, without asking the server.
    fetch(new Request(url, { cache: 'force-cache' }))
      .then((response) => (response.ok ? cache.put(url, response) : undefined))
      .catch(() => undefined)))));
});

function fromCache(request) {
  // ?seed=... and other page parameters do not change the files.
  return caches.match(request, { ignoreSearch: true }).then((hit) => {
    if (hit) return hit;
    if (request.mode === 'navigate') {
      return caches.match('./', { ignoreSearch: true }).then((page) => page ?? Response.error());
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
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() => fromCache(request)));
});
