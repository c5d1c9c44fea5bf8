// The back key and the host's services in the browser, as on a phone: the back key (Escape, or the
// browser's back) on the title asks whether to quit, in the game's own card, and quitting leaves the
// page by going back in history; on the stage select and in a stage it does nothing, as there. The
// leaderboard is a card in the game; share goes to the browser's share sheet, or where it has none
// to the share page in a new tab; the maker's page opens from the site in a new tab; an ad shows
// nothing; a damaged store is told in the game's own notice, as in a desktop window.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);
const screen = h.kScreens.phoneUpright;

const overlayLines = (page) => page.evaluate(() => Module.traceLines.filter((line) => / overlay /.test(line)));

// Where the title's buttons are, in design points: a menu's place plus its item's (the title is
// not scaled on a tall phone), from the running scene's tree.
async function titleButton(page, menuTag, itemTag) {
  const lines = await page.evaluate(() => {
    const from = Module.traceLines.length;
    Module._web_dump();
    return Module.traceLines.slice(from);
  });
  const position = (line) => line.match(/position=\(([-\d.e]+),([-\d.e]+)\)/).slice(1).map(Number);
  const menuAt = lines.findIndex((line) => /^[\d.]+ dump {5}engine::Menu /.test(line) && line.includes(` tag=${menuTag} `));
  const item = lines.slice(menuAt + 1).find((line) => /^[\d.]+ dump {7}\S/.test(line) && line.includes(` tag=${itemTag} `));
  const [mx, my] = position(lines[menuAt]);
  const [ix, iy] = position(item);
  return [mx + ix, my + iy];
}

async function openTitle(browser, before = "") {
  const page = await browser.newPage();
  await page.setViewport(screen);
  if (before) await page.goto(session.server.url + before);
  await page.goto(session.server.url + "?clock=manual");
  await h.gameReady(page);
  await h.advance(page, 30);
  return page;
}

const kWindow = [320, 692];

test("the back key on the title asks whether to quit, and quitting leaves the page", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await openTitle(context, "manifest.webmanifest");
    await page.keyboard.press("Escape");
    await h.advance(page, 1);
    await page.keyboard.press("Escape");
    await h.advance(page, 1);
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => Module.traceLines.filter((line) => / overlay show quit-prompt /.test(line)).length === 2);
    assert.deepStrictEqual((await overlayLines(page)).map((line) => line.split(" ").slice(1, 4).join(" ")),
                           ["overlay show quit-prompt", "overlay dismiss quit-prompt", "overlay show quit-prompt"]);
    await h.advance(page, 1);
    await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
    assert.match(page.url(), /manifest\.webmanifest$/);
  } finally {
    await context.close();
  }
});

test("on the stage select and in a stage the back key does nothing", async () => {
  const route = await h.stageOneRoute(h.framePixels(screen));
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await openTitle(context);
    await h.touchTap(page, route.window, route.taps[0]);
    await h.advanceUntil(page, "host onSceneEnter 5");
    await h.advance(page, 60);
    await page.keyboard.press("Escape");
    await h.touchTap(page, route.window, route.taps[1]);
    await h.advanceUntil(page, "host onSceneEnter 0");
    await h.advance(page, 60);
    await page.keyboard.press("Escape");
    await page.evaluate(() => history.back());
    await h.advance(page, 30);
    assert.deepStrictEqual(await overlayLines(page), []);
    assert.ok(!(await page.evaluate(() => Module.traceLines.some((line) => / host showExitAd$/.test(line)))));
  } finally {
    await context.close();
  }
});

test("the leaderboard is a card in the game, and an ad shows nothing", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await openTitle(context);
    const pagesBefore = (await context.pages()).length;
    await h.touchTap(page, kWindow, await titleButton(page, 8, 17));   // the recommended apps: a wall ad
    await h.advance(page, 10);
    assert.deepStrictEqual(await overlayLines(page), []);
    await h.touchTap(page, kWindow, await titleButton(page, 7, 15));
    await h.advance(page, 10);
    assert.match((await overlayLines(page)).join("\n"), /overlay show leaderboard "Your best stages"/);
    assert.strictEqual((await context.pages()).length, pagesBefore);
  } finally {
    await context.close();
  }
});

test("share goes to the browser's share sheet where there is one, and to the share page in a new tab otherwise", async () => {
  for (const shareSheet of [true, false]) {
    const context = await session.chrome.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      if (shareSheet) {
        await page.evaluateOnNewDocument(() => {
          window.shared = [];
          navigator.share = (data) => { window.shared.push(data); return Promise.resolve(); };
        });
      } else {
        await page.evaluateOnNewDocument(() => { delete Navigator.prototype.share; });
      }
      await page.setViewport(screen);
      await page.goto(session.server.url + "?clock=manual");
      await h.gameReady(page);
      await h.advance(page, 30);
      const opened = shareSheet ? null : context.waitForTarget((target) => /^https:\/\/twitter\.com\/intent\/tweet\?text=/.test(target.url()));
      await h.touchTap(page, kWindow, await titleButton(page, 11, 20));
      if (shareSheet) {
        assert.deepStrictEqual(await page.evaluate(() => window.shared),
                               [{ text: "I am playing Strokelander: every line in one stroke!" }]);
      } else {
        assert.match((await opened).url(), /I%20am%20playing%20Strokelander/);
      }
    } finally {
      await context.close();
    }
  }
});

test("the maker's page opens from the site in a new tab", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await openTitle(context);
    const opened = context.waitForTarget((target) => target.url().endsWith("/appinfo/appinfo_A_ending.html"));
    await h.touchTap(page, kWindow, await titleButton(page, 8, 18));
    const tab = await (await opened).page();
    await tab.waitForFunction(() => document.readyState === "complete");
    assert.ok((await tab.evaluate(() => document.body.innerText)).length > 0);
    assert.strictEqual(await tab.evaluate(() => window.opener), null);
  } finally {
    await context.close();
  }
});

test("a damaged store in IndexedDB is told once in the game's notice, and Enter closes it", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await openTitle(context);
    // Put in as the game's store puts its file: a rename into the folder, pushed to IndexedDB.
    await page.evaluate(() => {
      FS.writeFile("/store/damaged", "not a store at all\n");
      FS.rename("/store/damaged", "/store/store.txt");
    });
    await page.waitForFunction(() => !Module.storePending());
    await page.reload();
    await h.gameReady(page);
    await h.advanceUntil(page, "overlay show notice");
    await page.keyboard.press("Enter");
    await h.advance(page, 30);
    assert.deepStrictEqual((await overlayLines(page)).map((line) => line.replace(/^[\d.]+ /, "")),
                           ['overlay show notice "Saved progress was damaged" "What could be read is kept." ' +
                            '"The damaged file is kept as" "store.txt.corrupt-1"', "overlay accept notice"]);
  } finally {
    await context.close();
  }
});
