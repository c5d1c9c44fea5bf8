// What the web tests and the web benchmark share: the static server for the built page,
// Debian's Chromium started headless with a fresh profile, and a page of the game
// opened at a given screen and waited on until the game has started.
// Run with NODE_PATH pointing at the node_modules that tests/web/package.json installs (under
// build/, never committed).
const { existsSync } = require("node:fs");
const { join } = require("node:path");
// Without the web build or the driver there is nothing to test: say so and skip (77).
for (const [what, path] of [["the web build (tools/web/build)", join(process.env.STROKELANDER_WEB_BUILD || "", "strokelander.js")],
                            ["puppeteer-core (tools/web/install-test-driver)", join(process.env.NODE_PATH || "", "puppeteer-core")]]) {
  if (!existsSync(path)) {
    console.log(`skipped: ${what} is missing (${path})`);
    process.exit(77);
  }
}
const { execFile } = require("node:child_process");
const { mkdtemp, readFile, rm } = require("node:fs/promises");
const { tmpdir } = require("node:os");
const { promisify } = require("node:util");
const puppeteer = require("puppeteer-core");

const { serveFolder } = require("../../tools/web/static-server.js");

// Debian's Chromium, headless, drawing WebGL in software (SwiftShader), with a profile of its own
// that is removed on close, under Chrome's usual autoplay policy: no sound before a gesture.
async function startBrowser() {
  const profile = await mkdtemp(join(tmpdir(), "strokelander-chromium-"));
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`,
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

// One server and one browser for a test file, started before its first test and closed after
// its last; the returned object holds them (`server.url`, `chrome.browser`) once started.
function useBrowser(test) {
  const session = {};
  test.before(async () => {
    session.server = await serveFolder(kWebBuild);
    session.chrome = await startBrowser();
  });
  test.after(async () => {
    await session.chrome.close();
    await session.server.close();
  });
  return session;
}

// The screens the tests play on: a laptop's window (with a touch screen, so that the touch helpers
// serve it too) and a phone held upright and sideways.
const kScreens = {
  desktop: { width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: true },
  phoneUpright: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  phoneSideways: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
};

// Opens the game in a new page of `browser` on `screen`; `query` goes to the page's options
// (clock=manual, stage=N). Resolves once the game has drawn its first frame and has the files that
// the page loads after it, so that it takes input.
async function openGame(browser, url, screen, query = "") {
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.error("page error:", error.message, error.stack));
  page.on("console", (message) => { if (message.type() === "error" || process.env.WEB_DEBUG) console.error("page:", message.text()); });
  await page.setViewport(screen);
  await page.goto(url + (query ? "?" + query : ""));
  await gameReady(page);
  return page;
}

const gameReady = (page) =>
  page.waitForFunction(() => window.Module && Module.framesDrawn > 0 && Module.laterFilesIn, { timeout: 60000 });

// Resolves when a trace line matching `pattern` (a RegExp source) has been written.
function waitForTrace(page, pattern, timeout = 30000) {
  return page.waitForFunction((source) => Module.traceLines.some((line) => new RegExp(source).test(line)),
    { timeout }, pattern);
}

// The build under test: the page's folder and the desktop runner (set by the suite).
const kWebBuild = process.env.STROKELANDER_WEB_BUILD;
const kRunner = process.env.STROKELANDER_RUNNER;

// The pixel frame a screen gives the game: the viewport times the device pixel ratio.
function framePixels(screen) {
  return [Math.round(screen.width * screen.deviceScaleFactor), Math.round(screen.height * screen.deviceScaleFactor)];
}

// Steps the page's manual clock a frame at a time until a trace line matches `pattern` (a RegExp
// source); fails after `maxFrames`.
async function advanceUntil(page, pattern, maxFrames = 600) {
  const frames = await page.evaluate((source, limit) => {
    const expression = new RegExp(source);
    for (let frame = 0; frame < limit; ++frame) {
      if (Module.traceLines.some((line) => expression.test(line))) return frame;
      Module._web_advance(1, 0);
    }
    return -1;
  }, pattern, maxFrames);
  if (frames < 0) throw new Error(`no trace line /${pattern}/ within ${maxFrames} frames`);
}

// `frames` frames of the manual clock; only the last is drawn, and only when `draw` is set (the
// drawing costs far more than the game's logic in software WebGL).
const advance = (page, frames, draw = false) =>
  page.evaluate((count, drawn) => Module._web_advance(count, drawn ? 1 : 0), frames, draw);

// The desktop runner headless on the same frame: its trace, and the folder of its screenshots.
async function runNative(frame, args, scriptText) {
  const folder = await mkdtemp(join(tmpdir(), "strokelander-native-"));
  const script = join(folder, "run.script");
  if (scriptText) await require("node:fs/promises").writeFile(script, scriptText);
  const trace = join(folder, "trace.txt");
  await promisify(execFile)(kRunner, ["--headless", "--size", `${frame[0]}x${frame[1]}`,
    "--store", join(folder, "store.txt"), "--trace", trace,
    ...(scriptText ? ["--script", script, "--screenshots", folder] : []), ...args], { timeout: 120000 });
  return { folder, trace: (await readFile(trace, "utf8")).split("\n"), remove: () => rm(folder, { recursive: true, force: true }) };
}

// Where the native automatic player touched on its way through stage 1 at this frame, in design
// points: the start button, stage 1's button, the tap-to-start prompt, and stage 1's stroke.
async function stageOneRoute(frame) {
  const run = await runNative(frame, ["--autoplay"]);
  await run.remove();
  const taps = run.trace.filter((line) => / player tap /.test(line)).slice(0, 3)
    .map((line) => line.split(" ").slice(3, 5).map(Number));
  const stroke = [...run.trace.find((line) => / player stroke /.test(line)).matchAll(/\(([-\d.e]+),([-\d.e]+)\)/g)]
    .map((match) => [Number(match[1]), Number(match[2])]);
  const size = run.trace.find((line) => / windowSize /.test(line)).match(/windowSize ([\d.]+) x ([\d.]+)/);
  return { taps, stroke, window: [Number(size[1]), Number(size[2])] };
}

// Design points (origin bottom-left) to the page's CSS pixels on the canvas as it is laid out.
async function toPage(page, window, point) {
  const box = await page.evaluate(() => {
    const rect = Module.canvas.getBoundingClientRect();
    return [rect.left, rect.top, rect.width, rect.height];
  });
  return [box[0] + point[0] / window[0] * box[2], box[1] + (window[1] - point[1]) / window[1] * box[3]];
}

// One touch event through the DevTools protocol ("touchStart" or "touchMove") at a design point.
async function touchAt(page, window, point, kind) {
  await page.touchscreen[kind](...await toPage(page, window, point));
}

// A tap through the DevTools protocol's touch events, a frame of the manual clock after each.
async function touchTap(page, window, point) {
  const [x, y] = await toPage(page, window, point);
  await page.touchscreen.touchStart(x, y);
  await advance(page, 1);
  await page.touchscreen.touchEnd();
  await advance(page, 1);
}

// A finger through the DevTools protocol: its touch events, or the mouse's left button.
const kFingers = {
  touch: (page) => ({
    down: (x, y) => page.touchscreen.touchStart(x, y),
    move: (x, y) => page.touchscreen.touchMove(x, y),
    up: () => page.touchscreen.touchEnd(),
  }),
  mouse: (page) => ({
    down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
    move: (x, y) => page.mouse.move(x, y),
    up: () => page.mouse.up(),
  }),
};

// A quick finger: twice the automatic player's step, still far inside the board's pick radius.
const kDragStep = 8;

// Down on the first point, along the others in moves of kDragStep design points, one a frame of
// the manual clock, and up.
async function drag(page, window, points, fingerName = "touch") {
  const finger = kFingers[fingerName](page);
  await finger.down(...await toPage(page, window, points[0]));
  await advance(page, 1);
  for (let i = 1; i < points.length; ++i) {
    const [from, to] = [points[i - 1], points[i]];
    const moves = Math.max(1, Math.ceil(Math.hypot(to[0] - from[0], to[1] - from[1]) / kDragStep));
    for (let move = 1; move <= moves; ++move) {
      const share = move / moves;
      await finger.move(...await toPage(page, window, [from[0] + (to[0] - from[0]) * share, from[1] + (to[1] - from[1]) * share]));
      await advance(page, 1);
    }
  }
  await finger.up();
  await advance(page, 1);
}

// From the title to the game's first touch: the start button, stage 1's button, the prompt.
async function openStageOne(page, route) {
  const [start, stageOne, prompt] = route.taps;
  await advance(page, 30);
  await touchTap(page, route.window, start);
  await advanceUntil(page, "scene SelectStageLayer");
  await advance(page, 60);   // the fade
  await touchTap(page, route.window, stageOne);
  await advanceUntil(page, "host onSceneEnter 0");
  await advance(page, 60);
  await touchTap(page, route.window, prompt);
}

// How two same-sized PNG images differ, per channel (R, G, B) from 0 to 255, worked out by the
// page's own image decoder: the mean over the picture, and the worst mean of a single row or column,
// on the picture's edge and anywhere (a seam of one pixel is lost in the picture's mean but not in
// its line's), with where it is.
function pictureDifference(page, pngA, pngB) {
  return page.evaluate(async (a, b) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [first, second] = [await pixels(a), await pixels(b)];
    const [width, height] = [first.width, first.height];
    if (width !== second.width || height !== second.height) {
      return { error: `${width}x${height} against ${second.width}x${second.height}` };
    }
    const rows = new Float64Array(height), columns = new Float64Array(width);
    let sum = 0;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        const d = Math.abs(first.data[i] - second.data[i]) + Math.abs(first.data[i + 1] - second.data[i + 1]) +
                  Math.abs(first.data[i + 2] - second.data[i + 2]);
        rows[y] += d;
        columns[x] += d;
        sum += d;
      }
    }
    const lines = [...Array.from(rows, (total, y) => ({ line: `row ${y}`, mean: total / (width * 3), edge: y === 0 || y === height - 1 })),
                   ...Array.from(columns, (total, x) => ({ line: `column ${x}`, mean: total / (height * 3), edge: x === 0 || x === width - 1 }))];
    const worst = (list) => list.reduce((a, b) => (b.mean > a.mean ? b : a));
    return { mean: sum / (width * height * 3), worstEdge: worst(lines.filter((l) => l.edge)), worstLine: worst(lines) };
  }, pngA.toString("base64"), pngB.toString("base64"));
}

// The store file as IndexedDB holds it (the database and object store of emscripten's IDBFS).
function storeInIndexedDb(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open("/store");
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const read = request.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/store/store.txt");
      read.onerror = () => reject(read.error);
      read.onsuccess = () => resolve(read.result ? new TextDecoder().decode(read.result.contents) : null);
    };
  }));
}

module.exports = {
  gameReady, useBrowser, serveFolder, startBrowser, kScreens, openGame, waitForTrace, kWebBuild, framePixels, advanceUntil, advance,
  runNative, stageOneRoute, openStageOne, touchAt, touchTap, drag, pictureDifference, storeInIndexedDb,
};
