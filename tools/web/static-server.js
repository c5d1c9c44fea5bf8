// A static server for the built page on 127.0.0.1, for `./play --web` and the browser tests.
// Only files below the folder are served, with the types the browser insists on (application/wasm
// for the module).
const { createServer } = require("node:http");
const { readFile } = require("node:fs/promises");
const { extname, join, normalize, sep } = require("node:path");

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Resolves to { url, close } once `folder` is served on `port` (0: any free port).
function serveFolder(folder, port = 0) {
  const root = normalize(folder + sep);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream",
                                "Cache-Control": "no-cache" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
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
