// A static server for the built site on 127.0.0.1, for `./play --web` and the browser tests.
// It serves the regular files below the site's folder and nothing else (no folder listing, no
// hidden file, no link leading out), with the types the browser insists on (application/wasm for
// the module), gzip where the browser takes it and the file is not compressed already, and an
// ETag and Last-Modified that let a browser keep what it has. A request it cannot read gets 400,
// and the server goes on.
const { createServer } = require("node:http");
const { realpath, stat, readFile } = require("node:fs/promises");
const { extname, join, sep } = require("node:path");
const { gzip } = require("node:zlib");
const { promisify } = require("node:util");

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".ico": "image/x-icon", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
};
// What gzip makes no smaller: images. The packed data holds some, but mostly stage files and fonts.
const kStoredAsIs = new Set([".png", ".ico"]);

// The file below `root` that a request's path names, or null; throws on a path that is no path
// (a bad escape, an address that does not parse).
async function fileFor(root, requestUrl) {
  const path = decodeURIComponent(new URL(requestUrl, "http://127.0.0.1").pathname);
  if (path.includes("\0")) throw new URIError("a NUL in the path");
  const parts = (path === "/" ? "/index.html" : path).split("/").slice(1);
  if (parts.some((part) => part === "" || part.startsWith("."))) return null;
  try {
    const file = await realpath(join(root, ...parts));
    if (!file.startsWith(root + sep)) return null;
    const info = await stat(file);
    return info.isFile() ? { file, info } : null;
  } catch {
    return null;
  }
}

// Resolves to { url, close } once `folder` is served on `port` (0: any free port).
async function serveFolder(folder, port = 0) {
  const root = await realpath(folder);
  // Compressed bodies by file, made once per version of the file.
  const compressed = new Map();
  const gzipped = async (file, info) => {
    const version = `${info.size}-${info.mtimeMs}`;
    const kept = compressed.get(file);
    if (kept && kept.version === version) return kept.body;
    const body = promisify(gzip)(await readFile(file), { level: 9 });
    compressed.set(file, { version, body });
    body.catch(() => compressed.delete(file));
    return body;
  };

  const server = createServer(async (request, response) => {
    try {
      if (request.method !== "GET" && request.method !== "HEAD") {
        response.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
      }
      let found;
      try {
        found = await fileFor(root, request.url);
      } catch {
        response.writeHead(400).end();
        return;
      }
      if (!found) {
        response.writeHead(404).end();
        return;
      }
      const { file, info } = found;
      const extension = extname(file);
      const compress = !kStoredAsIs.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] || "");
      const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${compress ? "-gz" : ""}"`;
      const headers = {
        "Content-Type": kTypes[extension] || "application/octet-stream",
        // Kept, but asked about on every use: a new build shows at once.
        "Cache-Control": "no-cache", ETag: tag, "Last-Modified": info.mtime.toUTCString(), Vary: "Accept-Encoding",
      };
      const since = Date.parse(request.headers["if-modified-since"] || "");
      const unchanged = request.headers["if-none-match"] !== undefined
        ? request.headers["if-none-match"].split(/\s*,\s*/).includes(tag)
        : since >= Math.floor(info.mtimeMs / 1000) * 1000;
      if (unchanged) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = compress ? await gzipped(file, info) : await readFile(file);
      if (compress) headers["Content-Encoding"] = "gzip";
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (error) {
      console.error(`strokelander: ${request.method} ${JSON.stringify(request.url)}: ${error.message}`);
      if (!response.headersSent) response.writeHead(500);
      response.end();
    }
  });
  // A request that is not HTTP at all.
  server.on("clientError", (error, socket) => {
    if (socket.writable) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
    else socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}

module.exports = { serveFolder };

// As a program: node static-server.js FOLDER [PORT] serves until interrupted.
if (require.main === module) {
  serveFolder(process.argv[2], Number(process.argv[3] || 8080)).then(({ url }) => {
    console.log(`The game is at ${url} (Ctrl-C stops the server)`);
  }, (error) => {
    console.error(`strokelander: cannot serve on 127.0.0.1: ${error.message}`);
    process.exit(1);
  });
}
