// A phone turned in the middle of a stroke on stage 1: the game comes back in the sideways layout
// on the same stage with the segment already traced, and tracing the segments left, at their
// sideways places, clears the stage.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);

test("a turn mid-stroke keeps the stroke, and finishing it in the new layout clears stage 1", async () => {
  const upright = await h.stageOneRoute(h.framePixels(h.kScreens.phoneUpright));
  const sideways = await h.stageOneRoute(h.framePixels(h.kScreens.phoneSideways));
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await h.openGame(context, session.server.url, h.kScreens.phoneUpright, "clock=manual");
    await h.openStageOne(page, upright);
    // Along the first segment, the finger still down when the phone turns.
    await h.touchAt(page, upright.window, upright.stroke[0], "touchStart");
    await h.advance(page, 1);
    await h.touchAt(page, upright.window, upright.stroke[1], "touchMove");
    await h.advanceUntil(page, "effect play SE_Kira.mp3", 1);
    await page.setViewport(h.kScreens.phoneSideways);
    await h.waitForTrace(page, "windowSize 480\\.0+ x ");
    await page.touchscreen.touchEnd();
    assert.deepStrictEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]),
                           h.framePixels(h.kScreens.phoneSideways));

    const turnedAt = await page.evaluate(() => Module.traceLines.length);
    await h.drag(page, sideways.window, sideways.stroke.slice(1));
    await h.advanceUntil(page, "scene ClearLayer");
    const after = await page.evaluate((from) => Module.traceLines.slice(from), turnedAt);
    assert.strictEqual(after.filter((line) => / effect play SE_Kira\.mp3$/.test(line)).length, sideways.stroke.length - 2,
                       "the segments traced after the turn");
    assert.ok(after.some((line) => / store Stage_number_unlock 2$/.test(line)));
  } finally {
    await context.close();
  }
});
