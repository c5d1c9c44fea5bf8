// The automatic player inside the page (the desktop runner's, compiled into the web build) clears
// all 100 stages through touch events dispatched to the canvas, on every screen, and leaves the
// store in IndexedDB as a player who has cleared them all.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);

for (const [name, screen] of Object.entries(h.kScreens)) {
  test(`the automatic player clears all 100 stages on the ${name} screen`, async () => {
    const context = await session.chrome.browser.createBrowserContext();
    try {
      const page = await h.openGame(context, session.server.url, screen, "clock=manual");
      const exitCode = await page.evaluate(() => Module._web_autoplay());
      const lines = await page.evaluate(() => Module.traceLines);
      assert.strictEqual(exitCode, 0, lines.find((line) => /autoplay failed/.test(line)));
      assert.ok(lines.some((line) => / autoplay done: stages 1 to 100 cleared, back on the title$/.test(line)));
      assert.strictEqual(lines.filter((line) => / autoplay result \d+:/.test(line)).length, 100);
      await page.waitForFunction(() => !Module.storePending());
      assert.match(await h.storeInIndexedDb(page), /^int Stage_number_unlock 101$/m);
    } finally {
      await context.close();
    }
  });
}
