// What the web tests and the web benchmark share: a static server for the built page on
// 127.0.0.1, Debian's Chromium started headless with a fresh profile, and a page of the game
// opened at a given screen and waited on until the game has started.
// Run with NODE_PATH pointing at the node_modules that tests/web/package.json installs (under
// build/, never committed).
const { createServer } = require("node:http");
const { readFile, mkdtemp, rm } = require("node:fs/promises");
const { tmpdir } = require("node:os");
const { extname, join, normalize } = require("node:path");
const puppeteer = require("puppeteer-core");

const kTypes = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
};

// Serves `folder` on a free port of 127.0.0.1; resolves to { url, close }.
function serveFolder(folder) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(folder, path === "/" ? "index.html" : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  })));
}

// Debian's Chromium, headless, drawing WebGL in software (SwiftShader), with a profile of its own
// that is removed on close.
async function startBrowser() {
  const profile = await mkdtemp(join(tmpdir(), "strokelander-chromium-"));
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=no-user-gesture-required", `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args, defaultViewport: null,
  });
  return {
    browser,
    close: async () => { await browser.close(); await rm(profile, { recursive: true, force: true }); },
  };
}

// The screens the tests play on: the desktop runner's default frame, and two phones.
const kScreens = {
  desktop: { width: 540, height: 960, deviceScaleFactor: 1 },
  phoneUpright: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  phoneSideways: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
};

// Opens the game in a new page of `browser` on `screen`; `query` goes to the page's options
// (clock=manual, stage=N). Resolves once the game has drawn its first frame.
async function openGame(browser, url, screen, query = "") {
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.error("page error:", error.message, error.stack));
  page.on("console", (message) => { if (message.type() === "error" || process.env.WEB_DEBUG) console.error("page:", message.text()); });
  await page.setViewport(screen);
  await page.goto(url + (query ? "?" + query : ""));
  await page.waitForFunction(() => window.Module && Module.framesDrawn > 0, { timeout: 60000 });
  return page;
}

// Resolves when a trace line matching `pattern` (a RegExp source) has been written.
function waitForTrace(page, pattern, timeout = 30000) {
  return page.waitForFunction((source) => Module.traceLines.some((line) => new RegExp(source).test(line)),
    { timeout }, pattern);
}

module.exports = { serveFolder, startBrowser, kScreens, openGame, waitForTrace };
