// Stage 1 in the browser, played with the DevTools protocol's touch events (and, on the desktop
// screen, with the mouse) at the places the desktop runner's automatic player touches: the stage
// is cleared, the result screen comes, and after a reload IndexedDB holds the unlock of stage 2.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);

const cases = [
  ...Object.entries(h.kScreens).map(([name, screen]) => ({ name, screen, finger: "touch" })),
  { name: "desktop", screen: h.kScreens.desktop, finger: "mouse" },
  // Longer than 22:9: the game in that shape, centred, where the mouse finds it.
  { name: "long desktop", screen: { width: 1400, height: 400, deviceScaleFactor: 1, hasTouch: true }, finger: "mouse" },
];

for (const { name, screen, finger } of cases) {
  test(`stage 1 on the ${name} screen is cleared by ${finger} and unlocks stage 2 for good`, async () => {
    const route = await h.stageOneRoute(h.framePixels(screen));
    const context = await session.chrome.browser.createBrowserContext();
    try {
      const page = await h.openGame(context, session.server.url, screen, "clock=manual");
      await h.openStageOne(page, route);
      await h.drag(page, route.window, route.stroke, finger);
      await h.advanceUntil(page, "scene ClearLayer");
      await h.advanceUntil(page, "store Stage_number_unlock 2", 1);
      await page.waitForFunction(() => !Module.storePending());

      await page.reload();
      await h.gameReady(page);
      const stored = await h.storeInIndexedDb(page);
      assert.match(stored || "", /^int Stage_number_unlock 2$/m);
      // The reloaded game has it back where its store reads it.
      assert.strictEqual(await page.evaluate(() => FS.readFile("/store/store.txt", { encoding: "utf8" })), stored);
    } finally {
      await context.close();
    }
  });
}
