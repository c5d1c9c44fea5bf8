// The web build's two figures, in Debian's headless Chromium (WebGL in SwiftShader, so on the CPU):
//   - from navigation to the first drawn frame of the title, on a fresh profile each time (the
//     page, the module and the title's package loaded, the fonts registered, the store read), and
//     the longest gap between two animation frames from then until the game has taken in the later
//     package (fetched, unpacked, its shared sheets and sounds made one a frame) against the same on
//     the title afterwards;
//   - the same on a throttled phone link (1.6 Mbit/s down, 150 ms latency, upright phone): when the
//     page's progress bar is first painted, when the first frame is drawn, and the bytes before it;
//   - the main thread's busy time a second on still screens, as the page's animation frames run them;
//   - the time of one frame on stage 100 mid-stroke (half the stroke traced, the finger down and
//     moving), stepped and drawn with the GPU work waited for, at 540 x 960 and on an upright phone.
// Run by tools/web/bench (`tools/web/bench still`: the still screens alone); nothing here is part of the suite.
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
  if (await page.evaluate(() => Module._web_pose(0)) !== 0) throw new Error("stage 100 not posed mid-stroke");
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

// The still screens a player leaves the page on: the pause over stage 100, stage 1 begun and left
// alone, and stage 1's result once its animation has played out. Each is posed on the manual clock,
// then the browser's animation frames run the game as on a player's page.
const kStillScreens = {
  "pause over stage 100": { stage: 100, pose: 1, pause: true },
  "stage 1 idle": { stage: 1, pose: 1 },
  "the result of stage 1, still": { stage: 1, pose: 2 },
};
const kStillSeconds = 4;
const kStillRuns = 5;
const kStillSteps = 600;

// The main thread's busy time (Chrome's TaskDuration: every task the page's thread ran, its
// animation frames among them) per second of a still screen, and the frames drawn meanwhile.
async function stillScreenCost(session, still) {
  const context = await session.chrome.browser.createBrowserContext();
  // The time spent inside the page's animation frame callbacks, the game's frames among them.
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.frameCallbackMs = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      try { callback(time); } finally { window.frameCallbackMs += performance.now() - start; }
    });
  });
  await page.setViewport(h.kScreens.phoneUpright);
  await page.goto(`${session.server.url}?clock=manual&stage=${still.stage}`);
  await h.gameReady(page);
  if (await page.evaluate((pose) => Module._web_pose(pose), still.pose) !== 0) throw new Error("pose not reached");
  if (still.pause) await page.evaluate(() => { Module._web_key(80, 1); Module._web_key(80, 0); });
  // The game's own share, away from the browser's: a still frame stepped and drawn if it must be,
  // on the manual clock, once the screen has settled.
  const stepMicroseconds = await page.evaluate((frames) => {
    Module._web_advance(120, 1);
    const start = performance.now();
    for (let frame = 0; frame < frames; ++frame) Module._web_advance(1, 1);
    return (performance.now() - start) * 1000 / frames;
  }, kStillSteps);
  await page.evaluate(() => Module._web_release_clock());
  await new Promise((resolve) => setTimeout(resolve, 1000));   // the pause overlay's fade
  const client = await page.createCDPSession();
  await client.send("Performance.enable");
  const sample = async () => {
    const { metrics } = await client.send("Performance.getMetrics");
    const value = (name) => metrics.find((metric) => metric.name === name).value;
    const [drawn, inFrames] = await page.evaluate(() => [Module.framesDrawn, window.frameCallbackMs]);
    return { busy: value("TaskDuration"), at: value("Timestamp"), drawn, inFrames };
  };
  const from = await sample();
  await new Promise((resolve) => setTimeout(resolve, kStillSeconds * 1000));
  const to = await sample();
  await context.close();
  const seconds = to.at - from.at;
  return { busyMsPerSecond: (to.busy - from.busy) / seconds * 1000, framesMsPerSecond: (to.inFrames - from.inFrames) / seconds,
           drawnPerSecond: (to.drawn - from.drawn) / seconds, stepMicroseconds };
}

async function stillScreens(session) {
  const spread = (values, digits) =>
    `median ${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)} to ${Math.max(...values).toFixed(digits)})`;
  for (const [name, still] of Object.entries(kStillScreens)) {
    const runs = [];
    for (let run = 0; run < kStillRuns; ++run) runs.push(await stillScreenCost(session, still));
    const column = (key) => runs.map((run) => run[key]);
    console.log(`${name} (390x844 at 3, ${kStillRuns} runs of ${kStillSeconds} s), ms a second: main thread busy ` +
                `${spread(column("busyMsPerSecond"), 1)}, in animation frames ${spread(column("framesMsPerSecond"), 2)}; ` +
                `frames drawn a second: ${spread(column("drawnPerSecond"), 1)}; one frame stepped on the manual clock: ` +
                `${spread(column("stepMicroseconds"), 1)} us`);
  }
}

// `still` as the argument: the still screens alone.
const kOnlyStillScreens = process.argv[2] === "still";

(async () => {
  const session = {};
  session.server = await h.serveFolder(h.kWebBuild);
  session.chrome = await h.startBrowser();
  try {
    if (kOnlyStillScreens) {
      await stillScreens(session);
      return;
    }
    const { times: loads, arrivals, idle } = await firstFrame(session);
    console.log(`navigation to the first drawn frame (540x960, ${kLoads} fresh loads): median ${median(loads).toFixed(0)} ms, ` +
                `fastest ${Math.min(...loads).toFixed(0)} ms, slowest ${Math.max(...loads).toFixed(0)} ms; the longest gap between ` +
                `two animation frames while the game takes in the later files: median ${median(arrivals).toFixed(1)} ms ` +
                `(slowest ${Math.max(...arrivals).toFixed(1)} ms), on the title after: ${median(idle).toFixed(1)} ms`);
    await stillScreens(session);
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
