// The back key in the browser: Escape, and the browser's own back (a gesture, or the button), each
// reach the game as one press of the back key; on the title that asks the host for its exit ad.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);

const exitAds = (page) => page.evaluate(() => Module.traceLines.filter((line) => / host showExitAd$/.test(line)).length);

test("Escape and the browser's back are the back key, each once", async () => {
  const page = await h.openGame(session.chrome.browser, session.server.url, h.kScreens.desktop, "clock=manual");
  await h.advance(page, 30);
  await page.keyboard.press("Escape");
  assert.strictEqual(await exitAds(page), 1);
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => Module.traceLines.filter((line) => / host showExitAd$/.test(line)).length === 2);
  // The page is still the game's: the back gesture did not leave it, and works again.
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => Module.traceLines.filter((line) => / host showExitAd$/.test(line)).length === 3);
  assert.ok(await page.evaluate(() => Module.started));
  await page.close();
});
