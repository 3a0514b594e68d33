// Keeps the page playable offline: on install it stores the page, the
// program and the shipped libraries; every request of the page then goes to
// the network first (a fresh copy replaces the stored one) and falls back to
// the stored copy when the network fails.
'use strict';

var CACHE = 'vexlor';
var PAGE_FILES = ['./', 'vexlor-page.js', 'vexlor.js', 'vexlor.wasm', 'manifest.webmanifest',
                  'icon-192.png', 'icon-512.png', 'libraries/index.txt', 'Vexlor.doc'];
var SHIPPED_LIBRARY = /^[0-9]{1,2}X[0-9]{1,2}\.(SOL|JOS)$/;  // as the page reads libraries/index.txt
var MANUAL = /\/Vexlor\.doc$/;  // the player's manual, linked from the page

// The page under any address options is the one page; the manual, opened
// from it, is kept under its own name.
function storeKey(request) {
  return request.mode === 'navigate' && !MANUAL.test(new URL(request.url).pathname) ? './' : request;
}

// The manual is plain text to read, whatever type the server gives a .doc.
function readable(request, response) {
  if (!MANUAL.test(new URL(request.url).pathname)) return response;
  return new Response(response.body, { status: response.status, statusText: response.statusText,
                                       headers: { 'Content-Type': 'text/plain; charset=utf-8' } });
}

// Stores a fresh copy of `name`; a missing file is left out.
function store(cache, name) {
  return fetch(name, { cache: 'no-cache' }).then(function (response) {
    if (response.ok) return cache.put(name, response.clone()).then(function () { return response; });
    return null;
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(PAGE_FILES.map(function (name) { return store(cache, name); })).then(function (responses) {
      var index = responses[PAGE_FILES.indexOf('libraries/index.txt')];
      return index ? index.text() : '';
    }).then(function (index) {
      var names = index.split('\n').map(function (line) { return line.trim(); })
        .filter(function (name) { return SHIPPED_LIBRARY.test(name); });
      return Promise.all(names.map(function (name) { return store(cache, 'libraries/' + name); }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { return cache.put(storeKey(request), copy); });
    }
    return readable(request, response);
  }).catch(function (error) {
    return caches.match(storeKey(request), { ignoreSearch: request.mode === 'navigate' }).then(function (stored) {
      if (stored) return readable(request, stored);
      throw error;
    });
  }));
});

// The page asks whether everything it needs is stored.
self.addEventListener('message', function (event) {
  var port = event.ports[0];
  if (!port) return;
  caches.open(CACHE).then(function (cache) {
    return Promise.all(['./', 'vexlor.js', 'vexlor.wasm'].map(function (name) { return cache.match(name); }));
  }).then(function (found) {
    port.postMessage(found.every(Boolean) ? 'ready' : 'missing');
  });
});
