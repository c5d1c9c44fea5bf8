// A hidden page: in the middle of a stroke, going to another tab pauses the game (its overlay, the
// music and the effects), and coming back keeps it paused under the overlay, on every screen; on
// the title the music stops and comes back with the page.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);

for (const [name, screen] of Object.entries(h.kScreens)) {
  test(`on the ${name} screen a hidden page pauses the stroke under way and shows it paused again`, async () => {
    const route = await h.stageOneRoute(h.framePixels(screen));
    const context = await session.chrome.browser.createBrowserContext();
    try {
      const page = await h.openGame(context, session.server.url, screen, "clock=manual");
      await h.openStageOne(page, route);
      await h.drag(page, route.window, route.stroke.slice(0, 2));
      await h.advanceUntil(page, "effect play SE_Kira.mp3", 1);

      const other = await context.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => Module.traceLines.some((line) => / music pause$/.test(line)));
      await page.bringToFront();
      await page.waitForFunction(() => Module.traceLines.some((line) => /WillEnterForeground/.test(line)));
      await h.advance(page, 60);
      await page.evaluate(() => Module._web_dump());
      const lines = await page.evaluate(() => Module.traceLines);
      const hidden = lines.findIndex((line) => / host onSceneEnter 4$/.test(line));
      assert.ok(hidden > 0, "going to the background did not pause the game");
      const after = lines.slice(hidden);
      assert.ok(after.some((line) => / effect pause-all$/.test(line)), "the effects were not paused");
      assert.ok(!after.some((line) => / (music resume|effect resume-all)$/.test(line)), "the sound came back");
      assert.ok(after.some((line) => /dump +PauseLayer /.test(line)), "no pause overlay after coming back");
      await other.close();
    } finally {
      await context.close();
    }
  });
}

test("on the title a hidden page silences the music through Web Audio, and showing it plays it again", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await h.openGame(context, session.server.url, h.kScreens.desktop);
    const music = () => page.evaluate(async () => ({
      playing: Module.webAudio.isMusicPlaying(),
      decodedSeconds: (await Module.webAudio.load("/resources/sounds/BGM_Title.mp3") || { duration: 0 }).duration,
    }));
    const before = await music();
    assert.ok(before.playing && before.decodedSeconds > 0, `the title music: ${JSON.stringify(before)}`);
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => !Module.webAudio.isMusicPlaying());
    await page.bringToFront();
    await page.waitForFunction(() => Module.webAudio.isMusicPlaying());
    await other.close();
  } finally {
    await context.close();
  }
});
