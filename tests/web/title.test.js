// A phone turned over gets the other layout.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);

test("a phone turned sideways starts again in the sideways layout", async () => {
  const page = await h.openGame(session.chrome.browser, session.server.url, h.kScreens.phoneUpright, "clock=manual");
  await h.advanceUntil(page, "windowSize 320\\.0+ x ", 1);
  await page.setViewport(h.kScreens.phoneSideways);
  await page.waitForFunction(() => Module.traceLines.some((line) => /windowSize 480\.0+ x /.test(line)));
  const frame = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepStrictEqual(frame, h.framePixels(h.kScreens.phoneSideways));
  await page.close();
});
