// The browser draws what the desktop runner draws headless at the same frame: the title, stage 1
// in the middle of a stroke (segments, the arrival burst, the finger bar) and the result screen
// after it, frame for frame, on every screen. The browser rasterises text and filters textures its
// own way, so a few levels apart on average are expected; a missing sprite, a wrong colour or a
// seam (a sprite's frame drawn with a line of its neighbour on the sheet) are far more, the seam
// on its own row or column.
const test = require("node:test");
const assert = require("node:assert");
const { readFile } = require("node:fs/promises");
const { join } = require("node:path");
const h = require("./harness.js");

const kMaxMeanDifference = 2;   // per channel, 0 to 255, over the picture
const kMaxEdgeDifference = 16;  // the same over the first or last row or column
// ... and over any row or column inside: a sprite's edge that one side rounds to the next pixel
// costs up to 26 here, a seam 40 to 60.
const kMaxLineDifference = 32;
const kStep = 8;                // design points a move, one move a frame
const kMidStrokeFrames = 6;     // after the last move of the half stroke
const kResultFrames = 300;      // after the last segment: the wait, the fade, the clear animation

const session = h.useBrowser(test);

// The finger's places, one a frame, along the stroke's points; the last leg only
// `share` of the way.
function fingerPath(stroke, share = 1) {
  const path = [stroke[0]];
  for (let i = 1; i < stroke.length; ++i) {
    const [a, b] = [stroke[i - 1], stroke[i]];
    const part = i === stroke.length - 1 ? share : 1;
    const moves = Math.max(1, Math.ceil(Math.hypot(b[0] - a[0], b[1] - a[1]) * part / kStep));
    for (let move = 1; move <= moves; ++move) {
      const t = part * move / moves;
      path.push([a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t]);
    }
  }
  return path;
}

async function assertSamePicture(page, inBrowser, nativeFile, what) {
  const result = await h.pictureDifference(page, inBrowser, await readFile(nativeFile));
  assert.ok(!result.error, `${what}: the pictures differ in size: ${result.error}`);
  const line = (worst) => `${worst.line} by ${worst.mean.toFixed(2)}`;
  console.log(`# ${what}: mean difference ${result.mean.toFixed(2)}, edge ${line(result.worstEdge)}, ${line(result.worstLine)}`);
  assert.ok(result.mean <= kMaxMeanDifference, `${what}: mean difference ${result.mean.toFixed(2)} per channel`);
  assert.ok(result.worstEdge.mean <= kMaxEdgeDifference, `${what}: on the edge ${line(result.worstEdge)} per channel`);
  assert.ok(result.worstLine.mean <= kMaxLineDifference,
            `${what}: ${line(result.worstLine)} per channel`);
}

for (const [name, screen] of Object.entries(h.kScreens)) {
  test(`the title on the ${name} screen looks as the desktop runner draws it`, async () => {
    const frame = h.framePixels(screen);
    const native = await h.runNative(frame, [], "wait 2\nscreenshot title\n");
    const page = await h.openGame(session.chrome.browser, session.server.url, screen, "clock=manual");
    try {
      // Two seconds in, as the native script's wait: the launch drew the first frame.
      await h.advance(page, 119, true);
      await assertSamePicture(page, await page.screenshot({ type: "png" }), join(native.folder, "title.png"), `${name} title`);
    } finally {
      await page.close();
      await native.remove();
    }
  });

  test(`stage 1 mid-stroke and its result on the ${name} screen look as the desktop runner draws them`, async () => {
    const frame = h.framePixels(screen);
    const route = await h.stageOneRoute(frame);
    const prompt = route.taps[2];
    const half = fingerPath(route.stroke.slice(0, 3), 0.5);
    const rest = fingerPath([half[half.length - 1], ...route.stroke.slice(2)]).slice(1);
    const moves = (path) => path.flatMap(([x, y]) => [`move ${x} ${y}`, "wait 0.0167"]);
    const script = ["wait 0.5", `tap ${prompt[0]} ${prompt[1]}`, `down ${half[0][0]} ${half[0][1]}`, "wait 0.0167",
      ...moves(half.slice(1)), `wait ${kMidStrokeFrames / 60}`, "screenshot mid",
      ...moves(rest), `up ${route.stroke.at(-1)[0]} ${route.stroke.at(-1)[1]}`, `wait ${kResultFrames / 60}`, "screenshot result"];
    const native = await h.runNative(frame, ["--stage", "1"], script.join("\n") + "\n");
    const context = await session.chrome.browser.createBrowserContext();
    try {
      const page = await h.openGame(context, session.server.url, screen, "clock=manual&stage=1");
      const follow = async (path) => {
        for (const point of path) {
          await h.touchAt(page, route.window, point, "touchMove");
          await h.advance(page, 1);
        }
      };
      await h.advance(page, 29);   // the launch drew the first frame of the half second
      await h.touchAt(page, route.window, prompt, "touchStart");
      await page.touchscreen.touchEnd();
      await h.touchAt(page, route.window, half[0], "touchStart");
      await h.advance(page, 1);
      await follow(half.slice(1));
      await h.advance(page, kMidStrokeFrames, true);
      await assertSamePicture(page, await page.screenshot({ type: "png" }), join(native.folder, "mid.png"), `${name} stage 1 mid-stroke`);
      await follow(rest);
      await page.touchscreen.touchEnd();
      await h.advance(page, kResultFrames, true);
      await assertSamePicture(page, await page.screenshot({ type: "png" }), join(native.folder, "result.png"), `${name} result`);
    } finally {
      await context.close();
      await native.remove();
    }
  });
}
