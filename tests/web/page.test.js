// The page around the game: its own progress bar until the first frame, then a thin one until the
// game takes input; a browser without WebGL says so readably on any screen; the game's
// debug lines reach the console as debug messages, not warnings; the sound waits for the first
// gesture of any kind, with no complaint from the browser before it; and on a notched phone the
// game keeps out of the safe-area insets.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);

const kNoWebGlScreens = { ...h.kScreens, smallPhone: { width: 320, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true } };
for (const [name, screen] of Object.entries(kNoWebGlScreens)) {
  test(`without WebGL the ${name} screen shows the whole message, inside the viewport`, async () => {
    const page = await session.chrome.browser.newPage();
    try {
      await page.evaluateOnNewDocument(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
        };
      });
      await page.setViewport(screen);
      await page.goto(session.server.url);
      await page.waitForFunction(() => document.body.classList.contains("failed"), { timeout: 60000 });
      const shown = await page.evaluate(() => {
        const message = document.getElementById("failure");
        const box = message.getBoundingClientRect();
        const style = getComputedStyle(message);
        return { text: message.innerText, box: [box.left, box.top, box.right, box.bottom], fontSize: parseFloat(style.fontSize),
                 lines: Math.round((box.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)) / parseFloat(style.lineHeight)),
                 viewport: [innerWidth, innerHeight] };
      });
      assert.strictEqual(shown.text, "This browser cannot show the game (no WebGL).");
      assert.ok(shown.box[0] >= 0 && shown.box[1] >= 0 && shown.box[2] <= shown.viewport[0] && shown.box[3] <= shown.viewport[1],
                `the message at ${shown.box} in ${shown.viewport}`);
      assert.ok(shown.fontSize >= 16 && shown.lines <= 3, `${shown.lines} lines of ${shown.fontSize}px`);
    } finally {
      await page.close();
    }
  });
}

test("the game's debug lines are debug messages on the console", async () => {
  const page = await session.chrome.browser.newPage();
  const messages = [];
  page.on("console", (message) => messages.push({ type: message.type(), text: message.text() }));
  try {
    await page.setViewport(h.kScreens.desktop);
    await page.goto(session.server.url);
    await h.gameReady(page);
    assert.ok(messages.some(({ type, text }) => type === "debug" && /^D\/AppDelegate: windowSize /.test(text)));
    assert.deepStrictEqual(messages.filter(({ type }) => type === "warn" || type === "warning"), []);
  } finally {
    await page.close();
  }
});

const kGestures = {
  "a key": (page) => page.keyboard.press("KeyA"),
  "a touch": (page) => page.touchscreen.tap(5, 5),
  "a click": (page) => page.mouse.click(5, 5),
};
for (const [name, gesture] of Object.entries(kGestures)) {
  test(`the sound starts with ${name}, and no audio context is made before it`, async () => {
    const context = await session.chrome.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const complaints = [];
      page.on("console", (message) => { if (/AudioContext/.test(message.text())) complaints.push(message.text()); });
      await page.setViewport(h.kScreens.phoneUpright);
      await page.goto(session.server.url);
      await h.gameReady(page);
      assert.strictEqual(await page.evaluate(() => Module.webAudio.contextState()), "none");
      await gesture(page);
      await page.waitForFunction(() => Module.webAudio.contextState() === "running" && Module.webAudio.isMusicPlaying());
      assert.deepStrictEqual(complaints, []);
    } finally {
      await context.close();
    }
  });
}

test("on a notched phone the game is laid out inside the safe area", async () => {
  const page = await session.chrome.browser.newPage();
  try {
    const client = await page.createCDPSession();
    await client.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    await page.setViewport(h.kScreens.phoneUpright);
    await page.goto(session.server.url + "?clock=manual");
    await h.gameReady(page);
    const layout = await page.evaluate(() => {
      const box = Module.canvas.getBoundingClientRect();
      return { box: [box.left, box.top, box.right, box.bottom], frame: [Module.canvas.width, Module.canvas.height] };
    });
    assert.deepStrictEqual(layout.frame, [390 * 3, (844 - 47 - 34) * 3]);
    assert.ok(layout.box[1] >= 47 && layout.box[3] <= 844 - 34, `the canvas at ${layout.box}`);
  } finally {
    await page.close();
  }
});

test("the page's progress bar shows until the first frame, then thin at the bottom until the game takes input", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(h.kScreens.phoneUpright);
    await page.setRequestInterception(true);
    // The title's package and the later one are held until the bar has been looked at.
    const held = [];
    page.on("request", (request) => {
      if (/strokelander(-later)?\.data$/.test(request.url())) held.push(request);
      else request.continue();
    });
    const bar = () => page.evaluate(() => {
      const box = document.getElementById("progress").getBoundingClientRect();
      return { shown: box.height > 0, top: Math.round(box.top), height: Math.round(box.height) };
    });
    await page.goto(session.server.url, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => document.getElementById("progress"));
    while (held.length < 1) await new Promise((resolve) => setTimeout(resolve, 20));
    const before = await bar();
    assert.ok(before.shown && before.top > 300 && before.top < 500, `before the first frame: ${JSON.stringify(before)}`);
    held.shift().continue();
    await page.waitForFunction(() => window.Module && Module.framesDrawn > 0, { timeout: 60000 });
    while (held.length < 1) await new Promise((resolve) => setTimeout(resolve, 20));
    const during = await bar();
    assert.deepStrictEqual(during, { shown: true, top: 844 - 3, height: 3 });
    held.shift().continue();
    await h.gameReady(page);
    assert.strictEqual((await bar()).shown, false);
  } finally {
    await context.close();
  }
});
