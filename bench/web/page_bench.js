// The web build's two figures, in Debian's headless Chromium (WebGL in SwiftShader, so on the CPU):
//   - from navigation to the first drawn frame of the title, on a fresh profile each time (the
//     page, the module and the title's package loaded, the fonts registered, the store read), and
//     the longest gap between two animation frames from then until the game has taken in the later
//     package (fetched, unpacked, its shared sheets and sounds made one a frame) against the same on
//     the title afterwards;
//   - the same on a throttled phone link (1.6 Mbit/s down, 150 ms latency, upright phone): when the
//     page's progress bar is first painted, when the first frame is drawn, and the bytes before it;
//   - the time of one frame on stage 100 mid-stroke (half the stroke traced, the finger down and
//     moving), stepped and drawn with the GPU work waited for, at 540 x 960 and on an upright phone.
// Run by tools/web/bench; nothing here is part of the suite.
const h = require("../../tests/web/harness.js");

const kLoads = 5;
// The desktop runner's default frame, which the figures in the docs are for, and an upright phone.
const kScreens = { desktop: { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true }, phoneUpright: h.kScreens.phoneUpright };
const kFrames = 120;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];

async function firstFrame(session) {
  const times = [], arrivals = [], idle = [];
  for (let load = 0; load < kLoads; ++load) {
    const context = await session.chrome.browser.createBrowserContext();
    const page = await context.newPage();
    // The page's animation frames, to find the longest gap between two.
    await page.evaluateOnNewDocument(() => {
      window.frameTimes = [];
      const tick = (time) => { frameTimes.push(time); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await page.setViewport(kScreens.desktop);
    await page.goto(session.server.url);
    await h.gameReady(page);
    await new Promise((resolve) => setTimeout(resolve, 600));
    const load = await page.evaluate(() => {
      // Of the gaps that begin within the window.
      const longestGap = (from, to) => {
        let longest = 0;
        for (let i = 1; i < frameTimes.length; ++i) {
          if (frameTimes[i - 1] >= from && frameTimes[i - 1] <= to) longest = Math.max(longest, frameTimes[i] - frameTimes[i - 1]);
        }
        return longest;
      };
      // The later package is unpacked, and its images decoded, before the loader counts it in: the
      // window opens at the first frame, when it is asked for.
      return { firstFrame: Module.firstFrameAt,
               arrival: longestGap(Module.firstFrameAt, Module.sharedAssetsMadeAt),
               idle: longestGap(Module.sharedAssetsMadeAt + 100, Module.sharedAssetsMadeAt + 500) };
    });
    times.push(load.firstFrame);
    arrivals.push(load.arrival);
    idle.push(load.idle);
    await context.close();
  }
  return { times, arrivals, idle };
}

async function throttledLoads(session) {
  const loads = [];
  for (let load = 0; load < kLoads; ++load) {
    const context = await session.chrome.browser.createBrowserContext();
    const page = await context.newPage();
    const client = await page.createCDPSession();
    await client.send("Network.emulateNetworkConditions",
      { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
    await page.setViewport(h.kScreens.phoneUpright);
    await page.goto(session.server.url, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => window.Module && Module.framesDrawn > 0, { timeout: 120000, polling: 50 });
    loads.push(await page.evaluate(() => {
      const paint = performance.getEntriesByName("first-paint")[0];
      const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
      return { bar: paint ? paint.startTime : NaN, firstFrame: Module.firstFrameAt,
               bytes: entries.filter((entry) => entry.responseEnd <= Module.firstFrameAt).reduce((sum, entry) => sum + entry.transferSize, 0) };
    }));
    await context.close();
  }
  return loads;
}

async function midStrokeFrames(session, screen) {
  const context = await session.chrome.browser.createBrowserContext();
  const page = await h.openGame(context, session.server.url, screen, "clock=manual&stage=100");
  if (await page.evaluate(() => Module._web_pose_mid_stroke()) !== 0) throw new Error("stage 100 not posed mid-stroke");
  const times = await page.evaluate((frames) => {
    const gl = Module.canvas.getContext("webgl");
    const pixel = new Uint8Array(4);
    const result = [];
    for (let frame = 0; frame < frames; ++frame) {
      const start = performance.now();
      Module._web_advance(1, 1);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);   // waits for the frame's drawing
      result.push(performance.now() - start);
    }
    return result;
  }, kFrames);
  await context.close();
  return times;
}

(async () => {
  const session = {};
  session.server = await h.serveFolder(h.kWebBuild);
  session.chrome = await h.startBrowser();
  try {
    const { times: loads, arrivals, idle } = await firstFrame(session);
    console.log(`navigation to the first drawn frame (540x960, ${kLoads} fresh loads): median ${median(loads).toFixed(0)} ms, ` +
                `fastest ${Math.min(...loads).toFixed(0)} ms, slowest ${Math.max(...loads).toFixed(0)} ms; the longest gap between ` +
                `two animation frames while the game takes in the later files: median ${median(arrivals).toFixed(1)} ms ` +
                `(slowest ${Math.max(...arrivals).toFixed(1)} ms), on the title after: ${median(idle).toFixed(1)} ms`);
    const throttled = await throttledLoads(session);
    const column = (key) => throttled.map((load) => load[key]);
    console.log(`throttled load (1.6 Mbit/s, 150 ms, 390x844 at 3, ${kLoads} fresh loads): progress bar painted at median ` +
                `${median(column("bar")).toFixed(0)} ms (slowest ${Math.max(...column("bar")).toFixed(0)}), first frame at median ` +
                `${median(column("firstFrame")).toFixed(0)} ms (slowest ${Math.max(...column("firstFrame")).toFixed(0)}), ` +
                `${median(column("bytes"))} bytes before it`);
    for (const name of ["desktop", "phoneUpright"]) {
      const frame = h.framePixels(kScreens[name]);
      const times = await midStrokeFrames(session, kScreens[name]);
      console.log(`stage 100 mid-stroke, one frame at ${frame[0]}x${frame[1]} (${kFrames} frames): median ` +
                  `${median(times).toFixed(2)} ms, 95th percentile ${percentile(times, 0.95).toFixed(2)} ms`);
    }
  } finally {
    await session.chrome.close();
    await session.server.close();
  }
})();
