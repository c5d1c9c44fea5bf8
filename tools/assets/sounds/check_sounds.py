#!/usr/bin/python3
"""Checks the committed sound files: format, length, headroom and the loop seams.

    check_sounds.py                  checks resources/sounds/
    check_sounds.py --reproducible   also renders everything again and compares the bytes

Decoding goes through `lame --decode`, which honours the encoder delay recorded in the file, so
the samples checked are the ones a gapless player loops. Exits non-zero on any failure."""

import array
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOUND_DIR = os.path.join(HERE, "..", "..", "..", "resources", "sounds")

MUSIC = ("BGM_Title.mp3", "BGM_InGame.mp3", "BGM_Result.mp3")
EFFECTS = ("SE_Enter.mp3", "SE_Kira.mp3", "SE_Back.mp3", "SE_Jump.mp3", "SE_Coin.mp3",
           "Jingle_Clear.mp3")
PEAK_LIMIT = 10.0 ** (-1.0 / 20.0)     # -1 dBFS
MISSING_TOOLS = 77                     # exit status for "cannot check here" (a skip, for CTest)
SEAM_WINDOW = 0.0005                   # seconds at each end of a loop that must be near silence
SEAM_LEVEL = 0.02                      # so that a player that leaves a gap at the seam cannot click
MAX_TOTAL_BYTES = 2 * 1024 * 1024
LENGTH_LIMITS = {"SE_Kira.mp3": (0.05, 0.5), "SE_Enter.mp3": (0.02, 0.3)}


def soxi(path, flag):
    return subprocess.run(["soxi", flag, path], capture_output=True, text=True,
                          check=True).stdout.strip()


def sox_peak(path):
    report = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True,
                            check=True).stderr
    peaks = [abs(float(value)) for value in
             re.findall(r"(?:Maximum|Minimum) amplitude:\s*(-?[0-9.]+)", report)]
    return max(peaks)


def sox_reads_mp3():
    formats = subprocess.run(["sox", "-h"], capture_output=True, text=True).stdout
    listed = re.search(r"AUDIO FILE FORMATS:(.*)", formats)
    return bool(listed) and "mp3" in listed.group(1).split()


def decode(path):
    """(channels, samples as floats -1..1 interleaved) through lame's gapless decoder."""
    with tempfile.TemporaryDirectory() as work:
        target = os.path.join(work, "decoded.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, target], check=True)
        with wave.open(target) as decoded:
            channels = decoded.getnchannels()
            pcm = array.array("h")
            pcm.frombytes(decoded.readframes(decoded.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    return channels, [value / 32768.0 for value in pcm]


def check_file(name, is_music):
    path = os.path.join(SOUND_DIR, name)
    if not os.path.isfile(path):
        return [f"{name}: missing"]
    problems = []
    if soxi(path, "-r") != "44100":
        problems.append(f"{name}: sample rate {soxi(path, '-r')}, expected 44100")
    bitrate = soxi(path, "-B")
    kbps = float(bitrate.rstrip("k")) if bitrate.endswith("k") else 0.0
    if not 90.0 <= kbps <= 132.0:
        problems.append(f"{name}: bit rate {bitrate}, expected 96 to 128k")
    peak = sox_peak(path)
    if peak >= PEAK_LIMIT:
        problems.append(f"{name}: peak {peak:.3f} reaches -1 dBFS")

    channels, samples = decode(path)
    seconds = len(samples) / channels / 44100.0
    low, high = (8.0, 20.0) if is_music else LENGTH_LIMITS.get(name, (0.02, 3.0))
    if not low <= seconds <= high:
        problems.append(f"{name}: {seconds:.3f} s long, expected {low} to {high} s")
    if is_music:
        window = int(SEAM_WINDOW * 44100) * channels
        edge = max(map(abs, samples[:window] + samples[-window:]))
        if edge > SEAM_LEVEL:
            problems.append(f"{name}: loop seam not quiet (level {edge:.3f})")
    print(f"{name}: {channels} ch, {bitrate}, {seconds:.3f} s, peak {peak:.3f}")
    return problems


def check_reproducible():
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([sys.executable, os.path.join(HERE, "make_sounds.py"), "--output", work],
                       check=True, stdout=subprocess.DEVNULL)
        return [f"{name}: a second render differs from the committed file"
                for name in MUSIC + EFFECTS
                if not filecmp.cmp(os.path.join(work, name), os.path.join(SOUND_DIR, name),
                                   shallow=False)]


def main():
    missing = [tool for tool in ("sox", "soxi", "lame") if shutil.which(tool) is None]
    if not missing and not sox_reads_mp3():
        missing = ["libsox-fmt-mp3"]
    if missing:
        print(f"cannot check the sounds without {', '.join(missing)}: "
              "run tools/setup/install-dependencies test")
        return MISSING_TOOLS
    problems = []
    for name in MUSIC:
        problems += check_file(name, is_music=True)
    for name in EFFECTS:
        problems += check_file(name, is_music=False)
    present = [os.path.join(SOUND_DIR, name) for name in MUSIC + EFFECTS
               if os.path.isfile(os.path.join(SOUND_DIR, name))]
    total = sum(os.path.getsize(path) for path in present)
    if total > MAX_TOTAL_BYTES:
        problems.append(f"all sounds together take {total} bytes, over {MAX_TOTAL_BYTES}")
    if "--reproducible" in sys.argv[1:]:
        problems += check_reproducible()
    for problem in problems:
        print("FAIL " + problem)
    print(f"{len(MUSIC) + len(EFFECTS)} sound files, {total} bytes: "
          + ("FAIL" if problems else "ok"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
