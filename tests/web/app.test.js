// The page as an app: Chromium finds nothing that keeps it from being installed; the first frame
// comes after less than a megabyte of the wire; after a first visit the game starts and plays
// stage 1 offline; and a new build on the server replaces the one the browser keeps.
const test = require("node:test");
const assert = require("node:assert");
const { cp, mkdtemp, readFile, rm, writeFile } = require("node:fs/promises");
const { tmpdir } = require("node:os");
const { join } = require("node:path");
const h = require("./harness.js");

const kMaxBytesBeforeFirstFrame = 1000 * 1000;

const session = h.useBrowser(test);

const workerReady = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 50));
});

test("Chromium reports no installability error and the page has its icon", async () => {
  // Not in a context of its own: Chromium installs nothing from an incognito one.
  const page = await h.openGame(session.chrome.browser, session.server.url, h.kScreens.phoneUpright);
  try {
    await workerReady(page);
    const client = await page.createCDPSession();
    const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
    assert.deepStrictEqual(installabilityErrors, []);
    const icon = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=icon]");
      const response = await fetch(link.href);
      return { type: response.headers.get("content-type"), size: (await response.arrayBuffer()).byteLength };
    });
    assert.strictEqual(icon.type, "image/png");
    assert.ok(icon.size > 0);
  } finally {
    await page.close();
  }
});

test("the first frame needs at most a megabyte on the wire and finds every file the title asks for", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(h.kScreens.phoneUpright);
    await page.goto(session.server.url + "?trace");
    await page.waitForFunction(() => window.Module && Module.framesDrawn > 0, { timeout: 60000 });
    const loads = await page.evaluate(() => {
      const before = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
        .filter((entry) => entry.responseEnd <= Module.firstFrameAt);
      return { bytes: before.reduce((sum, entry) => sum + entry.transferSize, 0),
               files: before.map((entry) => entry.name.replace(/.*\//, "") + " " + entry.transferSize),
               // The title's music is among the later files: it starts when they are in.
               missing: Module.traceLines.filter((line) => /not found|cannot (load|read)/.test(line) && !/\.mp3$/.test(line)) };
    });
    console.log(`# before the first frame: ${loads.bytes} bytes (${loads.files.join(", ")})`);
    assert.ok(loads.bytes <= kMaxBytesBeforeFirstFrame, `${loads.bytes} bytes before the first frame`);
    assert.deepStrictEqual(loads.missing, []);
  } finally {
    await context.close();
  }
});

test("after a first visit the game starts offline and stage 1 is cleared", async () => {
  const route = await h.stageOneRoute(h.framePixels(h.kScreens.phoneUpright));
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await h.openGame(context, session.server.url, h.kScreens.phoneUpright, "clock=manual");
    await workerReady(page);
    await page.setOfflineMode(true);
    await page.reload();
    await h.gameReady(page);
    await h.openStageOne(page, route);
    await h.drag(page, route.window, route.stroke);
    await h.advanceUntil(page, "scene ClearLayer");
  } finally {
    await context.close();
  }
});

test("a new build on the server is fetched and kept in place of the old one", async () => {
  const site = await mkdtemp(join(tmpdir(), "strokelander-site-"));
  await cp(h.kWebBuild, site, { recursive: true });
  const server = await h.serveFolder(site);
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await h.openGame(context, server.url, h.kScreens.desktop);
    await workerReady(page);
    const kept = () => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("strokelander-")));
    const [before] = await kept();
    // The next build: another page and a worker of another version.
    const index = join(site, "index.html");
    await writeFile(index, (await readFile(index, "utf8")).replace("<title>Strokelander</title>", "<title>Strokelander 2</title>"));
    const worker = join(site, "sw.js");
    await writeFile(worker, (await readFile(worker, "utf8")).replace(/const kVersion = "[^"]*"/, 'const kVersion = "next"'));
    await page.reload();
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === "strokelander-next";
    }, { timeout: 30000 });
    await page.reload();
    await h.gameReady(page);
    assert.strictEqual(await page.title(), "Strokelander 2");
    assert.notStrictEqual(before, "strokelander-next");
  } finally {
    await context.close();
    await server.close();
    await rm(site, { recursive: true, force: true });
  }
});
