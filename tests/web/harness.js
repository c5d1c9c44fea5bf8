// What the web tests and the web benchmark share: the static server for the built page,
// Debian's Chromium started headless with a fresh profile, and a page of the game
// opened at a given screen and waited on until the game has started.
// Run with NODE_PATH pointing at the node_modules that tests/web/package.json installs (under
// build/, never committed).
const { mkdtemp, rm } = require("node:fs/promises");
const { tmpdir } = require("node:os");
const { join } = require("node:path");
const puppeteer = require("puppeteer-core");

const { serveFolder } = require("../../tools/web/static-server.js");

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
