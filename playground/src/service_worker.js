// Keeps every file of the page for offline use, and serves them with the
// headers that make the page cross-origin isolated: the shared memory that
// lets a running program wait for a key exists only there, and a plain
// static server sends no such headers. SITE_FILES and SITE_VERSION are
// filled in by the build.
/* global SITE_FILES, SITE_VERSION */
const CACHE = `basic-playground-${SITE_VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(SITE_FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// A page loaded past the worker (a reload that bypasses it) asks to be
// taken over, to load itself again through it.
self.addEventListener('message', (event) => {
  if (event.data === 'claim') event.waitUntil(self.clients.claim());
});

function isolated(response) {
  if (response.status === 0) return response; // opaque: nothing to add
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .match(request, { ignoreSearch: true, ignoreVary: true })
      .then((cached) => cached || fetch(request))
      .then(isolated),
  );
});
