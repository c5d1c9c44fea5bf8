// The site's service worker (the build writes sw.js from this, with the version and the files): it
// keeps this build's files in a cache of its own, so that the game starts and plays offline after a
// first visit. Each build has its own version; a browser that finds a new sw.js on the server
// caches the new build, puts it in charge and drops the old caches, and the next start is the new
// build (a game under way is not interrupted).
const kVersion = "@SITE_VERSION@";
const kFiles = [
  "./",
@SITE_FILES@];
const kCachePrefix = "strokelander-";
const kCache = kCachePrefix + kVersion;

self.addEventListener("install", (event) => {
  // Asked of the server anew: the browser's own cache may still hold an older build's file.
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache (the page's query options name no other file); anything
// else goes to the network as it would without a worker.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
