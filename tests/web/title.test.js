// The title in the browser: it appears on every screen, and its picture is the desktop runner's
// headless frame of the same size, within a small mean difference (the browser rasterises text and
// samples textures its own way); a phone turned over gets the other layout.
const test = require("node:test");
const assert = require("node:assert");
const { readFile } = require("node:fs/promises");
const { join } = require("node:path");
const h = require("./harness.js");

// Per channel, 0 to 255: anti-aliased edges and glyphs differ by a few levels, a missing sprite or
// a wrong colour by far more.
const kMaxMeanDifference = 2.5;

const session = h.useBrowser(test);

for (const [name, screen] of Object.entries(h.kScreens)) {
  test(`the title on the ${name} screen looks as the desktop runner draws it`, async () => {
    const frame = h.framePixels(screen);
    const page = await h.openGame(session.chrome.browser, session.server.url, screen, "clock=manual");
    await h.advanceUntil(page, "scene TitleLayer", 1);
    // Two seconds in, as the native script's wait: the launch drew the first frame.
    await h.advance(page, 119, true);
    const inBrowser = await page.screenshot({ type: "png" });
    const native = await h.runNative(frame, [], "wait 2\nscreenshot title\n");
    try {
      const result = await h.meanDifference(page, inBrowser, await readFile(join(native.folder, "title.png")));
      assert.ok(!result.error, `the pictures differ in size: ${result.error}`);
      assert.ok(result.mean <= kMaxMeanDifference, `mean difference ${result.mean.toFixed(2)} per channel`);
      console.log(`# ${name}: ${frame[0]}x${frame[1]}, mean difference ${result.mean.toFixed(2)}`);
    } finally {
      await native.remove();
      await page.close();
    }
  });
}

test("a phone turned sideways starts again in the sideways layout", async () => {
  const page = await h.openGame(session.chrome.browser, session.server.url, h.kScreens.phoneUpright, "clock=manual");
  await h.advanceUntil(page, "windowSize 320\\.0+ x ", 1);
  await page.setViewport(h.kScreens.phoneSideways);
  await page.waitForFunction(() => Module.traceLines.some((line) => /windowSize 480\.0+ x /.test(line)));
  const frame = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepStrictEqual(frame, h.framePixels(h.kScreens.phoneSideways));
  await page.close();
});
