// Stage 1 in the middle of a stroke (a segment traced, its arrival burst under way, the finger
// bar out to the finger) in the browser looks as the desktop runner draws the same moves at the
// same frames: segments, particles and the bar, not only the title's sprites and text.
const test = require("node:test");
const assert = require("node:assert");
const { readFile } = require("node:fs/promises");
const { join } = require("node:path");
const h = require("./harness.js");

const kMaxMeanDifference = 2.5;   // as for the title
const kStep = 8;                  // design points a move, one move a frame

const session = h.useBrowser(test);

// The finger's places, one a frame: down on point 1, along the first segment onto point 2, and
// half-way to point 3.
function fingerPath(stroke) {
  const [a, b, c] = stroke;
  const path = [a];
  const along = (from, to, share) => {
    const moves = Math.max(1, Math.ceil(Math.hypot(to[0] - from[0], to[1] - from[1]) * share / kStep));
    for (let move = 1; move <= moves; ++move) {
      const t = share * move / moves;
      path.push([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
    }
  };
  along(a, b, 1);
  along(b, c, 0.5);
  return path;
}

for (const name of ["desktop", "phoneUpright"]) {
  test(`stage 1 mid-stroke on the ${name} screen looks as the desktop runner draws it`, async () => {
    const screen = h.kScreens[name];
    const frame = h.framePixels(screen);
    const route = await h.stageOneRoute(frame);
    const prompt = route.taps[2];
    const path = fingerPath(route.stroke);
    const kAfterFrames = 6;

    // The runner: half a second on stage 1, the prompt tapped, the finger down and moving.
    const script = [`wait 0.5`, `tap ${prompt[0]} ${prompt[1]}`, `down ${path[0][0]} ${path[0][1]}`, `wait 0.0167`,
      ...path.slice(1).flatMap(([x, y]) => [`move ${x} ${y}`, `wait 0.0167`]), `wait ${kAfterFrames / 60}`, "screenshot mid"];
    const native = await h.runNative(frame, ["--stage", "1"], script.join("\n") + "\n");

    // The page, frame for frame (its launch has drawn the first of the half second).
    const context = await session.chrome.browser.createBrowserContext();
    try {
      const page = await h.openGame(context, session.server.url, screen, "clock=manual&stage=1");
      await h.advance(page, 29);
      await h.touchAt(page, route.window, prompt, "touchStart");
      await page.touchscreen.touchEnd();
      await h.touchAt(page, route.window, path[0], "touchStart");
      await h.advance(page, 1);
      for (const point of path.slice(1)) {
        await h.touchAt(page, route.window, point, "touchMove");
        await h.advance(page, 1);
      }
      await h.advance(page, kAfterFrames, true);
      const inBrowser = await page.screenshot({ type: "png" });
      const result = await h.meanDifference(page, inBrowser, await readFile(join(native.folder, "mid.png")));
      assert.ok(!result.error, `the pictures differ in size: ${result.error}`);
      assert.ok(result.mean <= kMaxMeanDifference, `mean difference ${result.mean.toFixed(2)} per channel`);
      console.log(`# ${name}: mean difference ${result.mean.toFixed(2)}`);
    } finally {
      await context.close();
      await native.remove();
    }
  });
}
