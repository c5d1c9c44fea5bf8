// A screen on which nothing moves costs the page no drawing: through seconds of the browser's own
// animation frames no frame is drawn and no WebGL call made, and the first change is drawn at
// once. What may take the canvas's picture (the page hidden and shown, a turn, a lost and restored
// context) has the next frame drawn whole, though nothing in the game changed.
const test = require("node:test");
const assert = require("node:assert");
const h = require("./harness.js");

const session = h.useBrowser(test);

const kPlayStarted = 1, kResultShown = 2;   // web_pose
const seconds = (count) => new Promise((resolve) => setTimeout(resolve, count * 1000));

// The game on an upright phone with the page's WebGL calls that draw counted, posed on the manual
// clock at stage 1 and then run by the browser's animation frames as on a player's page.
async function openPosed(context, pose) {
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error("page error:", error.message, error.stack));
  await page.evaluateOnNewDocument(() => {
    window.webglDrawCalls = 0;
    for (const name of ["clear", "drawArrays", "drawElements"]) {
      const call = WebGLRenderingContext.prototype[name];
      WebGLRenderingContext.prototype[name] = function (...args) {
        ++window.webglDrawCalls;
        return call.apply(this, args);
      };
    }
  });
  await page.setViewport(h.kScreens.phoneUpright);
  await page.goto(session.server.url + "?clock=manual&stage=1");
  await h.gameReady(page);
  assert.strictEqual(await page.evaluate((which) => Module._web_pose(which), pose), 0, "the pose was not reached");
  await page.evaluate(() => Module._web_release_clock());
  return page;
}

const drawing = (page) => page.evaluate(() => ({ frames: Module.framesDrawn, calls: window.webglDrawCalls }));

// Waits until the screen has been still for a second, then returns what has been drawn so far.
async function stillDrawing(page) {
  for (let tries = 0; tries < 10; ++tries) {
    const before = await drawing(page);
    await seconds(1);
    const after = await drawing(page);
    if (after.frames === before.frames) return after;
  }
  throw new Error("the screen never stood still");
}

// Resolves once a frame after `since` has been drawn; what that frame cost in WebGL calls.
async function nextFrameDrawn(page, since) {
  await page.waitForFunction((frames) => Module.framesDrawn > frames, { timeout: 10000 }, since.frames);
  return (await drawing(page)).calls - since.calls;
}

test("a still stage draws nothing for seconds, and pausing it is drawn at once", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await openPosed(context, kPlayStarted);
    const still = await stillDrawing(page);
    const stillPicture = await page.screenshot({ type: "png" });
    await seconds(2);
    assert.deepStrictEqual(await drawing(page), still, "frames were drawn while nothing changed");
    assert.ok(stillPicture.equals(await page.screenshot({ type: "png" })), "the canvas lost its picture");

    await page.evaluate(() => { Module._web_key(80, 1); Module._web_key(80, 0); });   // P: pause
    assert.ok(await nextFrameDrawn(page, still) > 0, "the pause was drawn without a WebGL call");
    await stillDrawing(page);
    assert.ok(!stillPicture.equals(await page.screenshot({ type: "png" })), "the pause overlay is not shown");
  } finally {
    await context.close();
  }
});

test("a still result is drawn whole again when the page is shown again and when the phone turns", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await openPosed(context, kResultShown);
    let still = await stillDrawing(page);
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden);
    await page.bringToFront();
    assert.ok(await nextFrameDrawn(page, still) > 1, "the page shown again was not drawn whole");
    await other.close();

    still = await stillDrawing(page);
    await page.setViewport(h.kScreens.phoneSideways);
    assert.ok(await nextFrameDrawn(page, still) > 1, "the turned phone was not drawn");
    assert.deepStrictEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]),
                           h.framePixels(h.kScreens.phoneSideways));
  } finally {
    await context.close();
  }
});

test("a WebGL context lost and restored starts the page again and draws its first frame", async () => {
  const context = await session.chrome.browser.createBrowserContext();
  try {
    const page = await openPosed(context, kPlayStarted);
    await stillDrawing(page);
    const reloaded = page.waitForNavigation();
    await page.evaluate(() => {
      const loss = Module.canvas.getContext("webgl").getExtension("WEBGL_lose_context");
      loss.loseContext();
      setTimeout(() => loss.restoreContext(), 100);
    });
    await reloaded;
    await h.gameReady(page);
    const drawn = await drawing(page);
    assert.ok(drawn.frames > 0 && drawn.calls > 0, `after the restored context: ${JSON.stringify(drawn)}`);
  } finally {
    await context.close();
  }
});
