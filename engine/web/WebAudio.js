// The Web Audio side of engine::WebAudio: decoded buffers by path, one music voice and the
// effect voices by id. A voice remembers where it was when paused, so that resuming goes on from
// there.
//
// Browsers let a page make sound only after the player has touched it or pressed a key, and warn
// about an audio context made before. So sounds are decoded by an offline context, which makes no
// sound, and the one that plays is made by the page's first gesture (wake): until then the music
// waits, and an effect, which would come too late, is dropped.
Module["webAudio"] = (() => {
  let context = null;
  let decoder = null;
  const buffers = new Map();   // path -> Promise of an AudioBuffer, or of null when undecodable
  let music = null;
  const effects = new Map();   // id -> voice
  let lastEffectId = 0;

  function audioContext() {
    if (!context) context = new AudioContext();
    return context;
  }

  function decode(path) {
    let bytes = null;
    try { bytes = FS.readFile(path); } catch (missing) { return null; }
    if (!decoder) decoder = new OfflineAudioContext(2, 1, 44100);
    return decoder.decodeAudioData(bytes.slice().buffer).catch(() => {
      console.warn("WebAudio: cannot decode " + path);
      return null;
    });
  }

  // A file that is not there yet may be in the files the page loads later (Module.laterFiles).
  function load(path) {
    if (!buffers.has(path)) {
      const decoded = decode(path);
      buffers.set(path, decoded || (Module["laterFiles"] && !Module["laterFilesIn"]
        ? Module["laterFiles"].then(() => decode(path)) : Promise.resolve(null)));
    }
    return buffers.get(path);
  }

  class Voice {
    constructor(path, loop, rate, pan, gain, onEnd) {
      this.state = "playing";   // playing, paused or stopped; playing while the buffer decodes
      this.loop = loop;
      this.rate = rate;
      this.offset = 0;
      this.source = null;
      this.onEnd = onEnd;
      this.gain = gain;
      this.pan = pan;
      this.output = null;   // made with the first start, once there is a context
      load(path).then((buffer) => {
        this.buffer = buffer;
        if (!buffer) this.stop();
        else if (this.state === "playing" && context) this.start();
      });
    }
    start() {
      const ctx = audioContext();
      if (!this.output) {
        this.output = ctx.createGain();
        this.output.gain.value = this.gain;
        const panner = ctx.createStereoPanner();
        panner.pan.value = this.pan;
        this.output.connect(panner).connect(ctx.destination);
      }
      const source = ctx.createBufferSource();
      source.buffer = this.buffer;
      source.loop = this.loop;
      source.playbackRate.value = this.rate;
      source.connect(this.output);
      source.onended = () => {
        if (this.source !== source) return;
        this.source = null;
        if (this.state === "playing") this.stop();
      };
      const duration = this.buffer.duration;
      const offset = this.loop ? this.offset % duration : Math.min(this.offset, duration);
      this.startedAt = ctx.currentTime - offset / this.rate;
      this.source = source;
      source.start(0, offset);
    }
    halt() {
      if (!this.source) return;
      const source = this.source;
      this.source = null;
      source.stop();
      source.disconnect();
    }
    pause() {
      if (this.state !== "playing") return;
      if (this.source) this.offset = (audioContext().currentTime - this.startedAt) * this.rate;
      this.halt();
      this.state = "paused";
    }
    resume() {
      if (this.state !== "paused") return;
      this.state = "playing";
      if (this.buffer && context) this.start();
    }
    stop() {
      if (this.state === "stopped") return;
      this.halt();
      this.state = "stopped";
      if (this.output) this.output.disconnect();
      this.onEnd();
    }
  }

  return {
    load: load,
    // The page's gestures: the first makes the context and starts the music that waited for it;
    // a later one resumes a context the browser suspended.
    wake: () => {
      if (!context) {
        audioContext();
        if (music && music.state === "playing" && music.buffer && !music.source) music.start();
      } else if (context.state === "suspended") {
        context.resume();
      }
    },
    contextState: () => (context ? context.state : "none"),
    playMusic: (path, loop) => {
      if (music) music.stop();
      const voice = new Voice(path, loop, 1, 0, 1, () => { if (music === voice) music = null; });
      music = voice;
    },
    music: (operation) => { if (music) music[operation](); },
    isMusicPlaying: () => music !== null && music.state === "playing",
    playEffect: (path, loop, rate, pan, gain) => {
      const id = ++lastEffectId;
      if (!context) return id;
      effects.set(id, new Voice(path, loop, rate, pan, gain, () => effects.delete(id)));
      return id;
    },
    effects: (operation) => { for (const voice of [...effects.values()]) voice[operation](); },
  };
})();
