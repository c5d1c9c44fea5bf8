// The Web Audio side of engine::WebAudio: decoded buffers by path, one music voice and the
// effect voices by id. A voice remembers where it was when paused, so that resuming goes on from
// there.
Module["webAudio"] = (() => {
  let context = null;
  const buffers = new Map();   // path -> Promise of an AudioBuffer, or of null when undecodable
  let music = null;
  const effects = new Map();   // id -> voice
  let lastEffectId = 0;

  function audioContext() {
    if (!context) context = new AudioContext();
    return context;
  }

  function load(path) {
    if (!buffers.has(path)) {
      let bytes = null;
      try { bytes = FS.readFile(path); } catch (missing) { bytes = null; }
      buffers.set(path, bytes === null ? Promise.resolve(null) :
        audioContext().decodeAudioData(bytes.slice().buffer).catch(() => {
          console.warn("WebAudio: cannot decode " + path);
          return null;
        }));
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
      const ctx = audioContext();
      this.output = ctx.createGain();
      this.output.gain.value = gain;
      const panner = ctx.createStereoPanner();
      panner.pan.value = pan;
      this.output.connect(panner).connect(ctx.destination);
      load(path).then((buffer) => {
        this.buffer = buffer;
        if (!buffer) this.stop();
        else if (this.state === "playing") this.start();
      });
    }
    start() {
      const ctx = audioContext();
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
      if (this.buffer) this.start();
    }
    stop() {
      if (this.state === "stopped") return;
      this.halt();
      this.state = "stopped";
      this.output.disconnect();
      this.onEnd();
    }
  }

  return {
    load: load,
    // Browsers start an AudioContext suspended until the page has been touched.
    wake: () => { if (context && context.state === "suspended") context.resume(); },
    playMusic: (path, loop) => {
      if (music) music.stop();
      const voice = new Voice(path, loop, 1, 0, 1, () => { if (music === voice) music = null; });
      music = voice;
    },
    music: (operation) => { if (music) music[operation](); },
    isMusicPlaying: () => music !== null && music.state === "playing",
    playEffect: (path, loop, rate, pan, gain) => {
      const id = ++lastEffectId;
      effects.set(id, new Voice(path, loop, rate, pan, gain, () => effects.delete(id)));
      return id;
    },
    effects: (operation) => { for (const voice of [...effects.values()]) voice[operation](); },
  };
})();
