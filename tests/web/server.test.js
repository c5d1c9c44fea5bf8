// The development server of `./play --web`: it serves the site's files and nothing beside them,
// answers a request it cannot read with 400 and goes on serving, compresses what gzip makes
// smaller, and lets a browser keep what it has (ETag and Last-Modified).
const test = require("node:test");
const assert = require("node:assert");
const { request } = require("node:http");
const { connect } = require("node:net");
const { readFile } = require("node:fs/promises");
const { join } = require("node:path");
const { gunzipSync } = require("node:zlib");
const h = require("./harness.js");

let server;
test.before(async () => { server = await h.serveFolder(h.kWebBuild); });
test.after(() => server.close());

// One request with the path sent as it stands (no client-side clean-up of "..", "//" or escapes).
function get(path, headers = {}, method = "GET") {
  const { port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    const sent = request({ host: "127.0.0.1", port, path, method, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    sent.on("error", reject);
    sent.end();
  });
}

test("a request it cannot read gets 400 and the server goes on", async () => {
  for (const path of ["/%zz", "//x:99999/", "http://[::1/", "/%00index.html"]) {
    assert.strictEqual((await get(path)).status, 400, path);
    assert.strictEqual((await get("/")).status, 200, `after ${path}`);
  }
  // Not HTTP at all.
  const reply = await new Promise((resolve) => {
    const socket = connect(Number(new URL(server.url).port), "127.0.0.1", () => socket.write("\x16\x03\x01 not http\r\n\r\n"));
    let text = "";
    socket.on("data", (data) => { text += data; });
    socket.on("close", () => resolve(text));
  });
  assert.match(reply, /^HTTP\/1\.1 400/);
  assert.strictEqual((await get("/")).status, 200);
});

test("only the site's own files are served", async () => {
  const cases = [
    ["/CMakeCache.txt", 404], ["/build.ninja", 404], ["/../CMakeCache.txt", 404], ["/%2e%2e/CMakeCache.txt", 404],
    ["/..%2fCMakeCache.txt", 404], ["/icons/", 404], ["/icons", 404], ["/.hidden", 404],
    ["/", 200], ["/index.html", 200], ["/sw.js", 200], ["/icons/strokelander-192.png", 200],
  ];
  for (const [path, status] of cases) assert.strictEqual((await get(path)).status, status, path);
  assert.strictEqual((await get("/", {}, "POST")).status, 405);
});

test("text and the packed data come gzipped, images as they are, with the browser's types", async () => {
  const cases = [
    ["/index.html", "text/html; charset=utf-8", "gzip"], ["/strokelander.js", "text/javascript", "gzip"],
    ["/strokelander.wasm", "application/wasm", "gzip"], ["/strokelander.data", "application/octet-stream", "gzip"],
    ["/manifest.webmanifest", "application/manifest+json", "gzip"], ["/icons/strokelander-192.png", "image/png", undefined],
  ];
  for (const [path, type, encoding] of cases) {
    const response = await get(path, { "Accept-Encoding": "gzip, deflate, br" });
    assert.strictEqual(response.headers["content-type"], type, path);
    assert.strictEqual(response.headers["content-encoding"], encoding, path);
    const body = encoding ? gunzipSync(response.body) : response.body;
    assert.ok(body.equals(await readFile(join(h.kWebBuild, path))), `${path} as served`);
  }
  // A client that takes no gzip gets the file as it is.
  assert.strictEqual((await get("/index.html")).headers["content-encoding"], undefined);
});

test("a file the browser has is not sent again", async () => {
  const first = await get("/strokelander.data", { "Accept-Encoding": "gzip" });
  assert.ok(first.headers.etag && first.headers["last-modified"]);
  const cases = [
    [{ "If-None-Match": first.headers.etag, "Accept-Encoding": "gzip" }, 304],
    [{ "If-Modified-Since": first.headers["last-modified"] }, 304],
    [{ "If-None-Match": '"another"', "If-Modified-Since": first.headers["last-modified"] }, 200],
    [{ "If-Modified-Since": new Date(0).toUTCString() }, 200],
  ];
  for (const [headers, status] of cases) {
    const response = await get("/strokelander.data", headers);
    assert.strictEqual(response.status, status, JSON.stringify(headers));
    if (status === 304) assert.strictEqual(response.body.length, 0);
  }
});
