// The page's side of the game, run before the WebAssembly module starts: it keeps the store in
// IndexedDB, registers the packed TrueType fonts with the browser, sizes the canvas to the
// viewport and the device pixel ratio, and turns the browser's input and page lifecycle into the
// game's calls (web_touch, web_key, web_set_hidden, web_resize).
//
// Query options (tests and benchmarks): clock=manual (frames pass only through
// Module._web_advance), stage=N (open stage N after the launch), trace (keep the trace lines in
// Module.traceLines; a manual clock keeps them too). A player's page keeps no trace, which would
// only grow.
const pageOptions = new URLSearchParams(location.search);
const keepTrace = pageOptions.get("clock") === "manual" || pageOptions.has("trace");
Module["canvas"] = document.getElementById("canvas");
Module["noInitialRun"] = true;
Module["traceLines"] = [];
Module["onTrace"] = (line) => { if (keepTrace) Module["traceLines"].push(line); };
Module["framesDrawn"] = 0;
// The game shows a viewport longer than 22:9 in that shape: the canvas keeps the part it draws.
Module["onFrameShown"] = (width, height) => {
  const canvas = Module["canvas"];
  [canvas.width, canvas.height] = [width, height];
  fitCanvas();
};
Module["onFrameDrawn"] = () => {
  if (Module["framesDrawn"]++ > 0) return;
  Module["firstFrameAt"] = performance.now();
  document.body.classList.add("started");
  loadLaterFiles();
};

// What the title does not need (the other screens' sheets, the music, the stages) comes in a
// package of its own, fetched once the title is up. Until it is in, the game takes no input (the
// page's bar, now thin at the bottom, shows how far it has come); then the game preloads its shared
// sheets and sounds, and the service worker is asked to keep the site for offline starts. A page
// opened at a stage (stage=N) loads both before the game starts, as that stage needs them.
let laterFilesArrived;
Module["laterFiles"] = new Promise((resolve) => { laterFilesArrived = resolve; });
Module["laterFilesIn"] = false;
let laterFilesAsked = false;
function loadLaterFiles() {
  if (laterFilesAsked) return;
  laterFilesAsked = true;
  const script = document.createElement("script");
  script.src = "strokelander-later.js";
  script.onerror = () => console.error("the game's files cannot be loaded: strokelander-later.js");
  document.body.appendChild(script);
}
function onLaterFilesIn() {
  Module["laterFilesIn"] = true;
  document.body.classList.add("ready");
  laterFilesArrived();
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("no offline start: " + error));
  }
}
let laterFilesLoaded = false;
Module["monitorRunDependencies"] = (left) => {
  if (left > 0 || !laterFilesAsked || !Module["calledRun"] || laterFilesLoaded) return;
  laterFilesLoaded = true;
  Module["laterFilesLoadedAt"] = performance.now();
  Module["_web_later_files_arrived"]();
};
// The game has taken them in (its shared sheets and sounds preloaded).
Module["onSharedAssetsMade"] = () => {
  Module["sharedAssetsMadeAt"] = performance.now();
  onLaterFilesIn();
};
const laterFilesFirst = pageOptions.has("stage");
if (laterFilesFirst) loadLaterFiles();

Module["fonts"] = {};

// The sounds are left to Web Audio, which reads their files itself: the loader need not make an
// audio element of each.
Module["noAudioDecoding"] = true;

// The loader's own image decoding draws every packed image into a canvas of its own as the package
// is taken in: the browser decodes them all on the main thread in a row, with no frame between.
// createImageBitmap decodes off the main thread; the game copies an image's pixels out
// (engine/web/BrowserImageFile.cpp) only in the frame that makes its texture.
Module["noImageDecoding"] = true;
Module["preloadPlugins"] = Module["preloadPlugins"] || [];
Module["preloadPlugins"].push({
  canHandle: (name) => /\.(png|jpe?g)$/i.test(name),
  handle: (bytes, name, onload, onerror) => {
    const decode = () => {
      const type = /\.png$/i.test(name) ? "image/png" : "image/jpeg";
      createImageBitmap(new Blob([bytes], { type })).then((bitmap) => {
        Module["preloadedImages"][name] = bitmap;
        onload(bytes);
      }, (error) => {
        console.warn("image " + name + " cannot be decoded: " + error);
        onerror();
      });
    };
    // Once the game draws, each image's bytes are copied into its Blob in a task of its own: all of
    // them in the task that takes the package in made it long enough to cost a frame. Before the
    // first frame there is no frame to keep, and the wait would only put it off.
    if (Module["framesDrawn"] > 0) setTimeout(decode);
    else decode();
  },
});

// The engine's log lines come as "P/tag: message" on standard error, P the priority letter: each
// goes to the console at its own level, so that debug lines stay out of a warnings view.
const kConsoleByPriority = { V: console.debug, D: console.debug, I: console.info, W: console.warn, E: console.error };
Module["printErr"] = (text) => {
  const priority = /^([VDIWE])\//.exec(text);
  (priority ? kConsoleByPriority[priority[1]] : console.warn)(text);
};
Module["print"] = (text) => console.log(text);

// The store file lives in a folder that IndexedDB keeps. The key-value store writes a temporary
// file and renames it over the old one; each rename into the folder is pushed to IndexedDB at
// once, one push at a time.
const storeFolder = "/store";
let storePushing = false, storePushWanted = false;
function pushStore() {
  if (storePushing) { storePushWanted = true; return; }
  storePushing = true;
  FS.syncfs(false, (error) => {
    if (error) console.warn("store: cannot write to IndexedDB: " + error);
    storePushing = false;
    if (storePushWanted) { storePushWanted = false; pushStore(); }
  });
}
Module["storePending"] = () => storePushing || storePushWanted;

// The packed resources' loader has put its own task here already.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(() => {
  FS.mkdir(storeFolder);
  FS.mount(IDBFS, {}, storeFolder);
  addRunDependency("store");
  FS.syncfs(true, (error) => {
    if (error) console.warn("store: cannot read IndexedDB: " + error);
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename(from, to);
      if (to.startsWith(storeFolder + "/")) pushStore();
    };
    removeRunDependency("store");
  });
});

// The metrics SDL_ttf works from (FreeType's face ascender, descender and line gap, from hhea,
// and the em size from head), read from the font file's table directory.
function fontMetrics(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tables = {};
  const count = view.getUint16(4);
  for (let i = 0; i < count; ++i) {
    const record = 12 + i * 16;
    const tag = String.fromCharCode(...bytes.subarray(record, record + 4));
    tables[tag] = view.getUint32(record + 8);
  }
  if (tables["head"] === undefined || tables["hhea"] === undefined) throw new Error("no head or hhea table");
  return {
    unitsPerEm: view.getUint16(tables["head"] + 18),
    ascender: view.getInt16(tables["hhea"] + 4),
    descender: view.getInt16(tables["hhea"] + 6),
    lineGap: view.getInt16(tables["hhea"] + 8),
  };
}

function filesUnder(folder, suffix) {
  const found = [];
  for (const name of FS.readdir(folder)) {
    if (name === "." || name === "..") continue;
    const path = folder + "/" + name;
    if (FS.isDir(FS.stat(path).mode)) found.push(...filesUnder(path, suffix));
    else if (name.endsWith(suffix)) found.push(path);
  }
  return found;
}

async function registerFonts() {
  let index = 0;
  for (const path of filesUnder("/resources", ".ttf")) {
    const bytes = FS.readFile(path);
    try {
      const family = "strokelander-font-" + index++;
      const face = new FontFace(family, bytes);
      await face.load();
      document.fonts.add(face);
      Module["fonts"][path] = Object.assign({family: family}, fontMetrics(bytes));
    } catch (error) {
      console.warn("font " + path + " unusable: " + error);
    }
  }
}

// The viewport's part that a notched phone keeps clear (the body's padding is the safe-area insets),
// in CSS pixels.
function safeArea() {
  const style = getComputedStyle(document.body);
  const inset = (side) => parseFloat(style["padding" + side]) || 0;
  return [Math.max(1, window.innerWidth - inset("Left") - inset("Right")),
          Math.max(1, window.innerHeight - inset("Top") - inset("Bottom"))];
}

function viewportFrame() {
  const ratio = window.devicePixelRatio || 1;
  const [width, height] = safeArea();
  return [Math.round(width * ratio), Math.round(height * ratio)];
}

// The canvas keeps the frame the game was laid out for and is shown as large as the safe area
// allows without distortion.
function fitCanvas() {
  const canvas = Module["canvas"];
  const [width, height] = safeArea();
  const scale = Math.min(width / canvas.width, height / canvas.height);
  canvas.style.width = canvas.width * scale + "px";
  canvas.style.height = canvas.height * scale + "px";
}

function canvasPixels(event) {
  const canvas = Module["canvas"];
  const box = canvas.getBoundingClientRect();
  return [(event.clientX - box.left) * canvas.width / box.width,
          (event.clientY - box.top) * canvas.height / box.height];
}

function bindInput() {
  const canvas = Module["canvas"];
  const wakeAudio = () => Module["webAudio"].wake();
  // Any of the gestures that let a page make sound, wherever on the page it is made.
  for (const gesture of ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"]) {
    window.addEventListener(gesture, wakeAudio, { capture: true, passive: true });
  }
  // One finger: the first touch that goes down is followed until it lifts; others are ignored.
  let finger = null;
  const onTouch = (phase) => (event) => {
    event.preventDefault();
    if (!Module["laterFilesIn"]) return;
    for (const touch of event.changedTouches) {
      if (phase === 0 && finger === null) finger = touch.identifier;
      if (touch.identifier !== finger) continue;
      const [x, y] = canvasPixels(touch);
      Module["_web_touch"](phase, x, y);
      if (phase >= 2) finger = null;
    }
  };
  canvas.addEventListener("touchstart", onTouch(0), {passive: false});
  canvas.addEventListener("touchmove", onTouch(1), {passive: false});
  canvas.addEventListener("touchend", onTouch(2), {passive: false});
  canvas.addEventListener("touchcancel", onTouch(3), {passive: false});

  let mouseDown = false;
  canvas.addEventListener("mousedown", (event) => {
    if (event.button !== 0 || finger !== null || !Module["laterFilesIn"]) return;
    mouseDown = true;
    Module["_web_touch"](0, ...canvasPixels(event));
  });
  window.addEventListener("mousemove", (event) => { if (mouseDown) Module["_web_touch"](1, ...canvasPixels(event)); });
  window.addEventListener("mouseup", (event) => {
    if (event.button !== 0 || !mouseDown) return;
    mouseDown = false;
    Module["_web_touch"](2, ...canvasPixels(event));
  });

  // The keys the game knows, as the desktop runner gives them (engine::KeyCode): Escape is the back
  // key, Enter answers a card the game shows, Space and P pause, Backspace and U undo, R restarts.
  const kKeys = { Escape: 6, Backspace: 7, Enter: 35, " ": 59, p: 80, P: 80, r: 82, R: 82, u: 85, U: 85 };
  const onKey = (pressed) => (event) => {
    const code = kKeys[event.key];
    if (code === undefined || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    if (event.repeat || !Module["laterFilesIn"]) return;
    Module["_web_key"](code, pressed);
  };
  window.addEventListener("keydown", onKey(1));
  window.addEventListener("keyup", onKey(0));
  // The browser's back gesture: one entry of history is kept in hand, and going back to before it
  // is the back key; the entry is then put back for the next time. Quitting the game (its quit
  // prompt) goes back past it, out of the page.
  history.pushState({strokelander: true}, "");
  let leaving = false;
  window.addEventListener("popstate", () => {
    if (leaving) return;
    if (Module["laterFilesIn"]) {
      Module["_web_key"](kKeys.Escape, 1);
      Module["_web_key"](kKeys.Escape, 0);
    }
    history.pushState({strokelander: true}, "");
  });
  Module["leavePage"] = () => {
    leaving = true;
    history.go(-2);
    // A tab opened on the game has nothing before it: an installed app's window closes instead.
    setTimeout(() => {
      leaving = false;
      window.close();
    }, 1000);
  };

  // A lost WebGL context (a GPU reset, a tab long in the background) takes every texture with it:
  // the page starts again, and the store in IndexedDB keeps the player's progress.
  canvas.addEventListener("webglcontextlost", (event) => event.preventDefault());
  canvas.addEventListener("webglcontextrestored", () => location.reload());

  document.addEventListener("visibilitychange", () => Module["_web_set_hidden"](document.hidden ? 1 : 0));
  window.addEventListener("resize", () => {
    const [width, height] = viewportFrame();
    if ((width >= height) !== (canvas.width >= canvas.height)) {
      canvas.width = width;
      canvas.height = height;
      Module["_web_resize"](width, height);
    }
    fitCanvas();
  });
}

Module["onRuntimeInitialized"] = async () => {
  await registerFonts();
  const canvas = Module["canvas"];
  [canvas.width, canvas.height] = viewportFrame();
  fitCanvas();
  bindInput();
  const started = Module["_web_start"](canvas.width, canvas.height, pageOptions.get("clock") === "manual" ? 1 : 0,
                                       Number(pageOptions.get("stage") || 0), laterFilesFirst ? 0 : 1);
  if (laterFilesFirst) onLaterFilesIn();
  Module["started"] = started === 0;
  if (started !== 0) document.body.classList.add("failed");
  if (document.hidden) Module["_web_set_hidden"](1);
};
