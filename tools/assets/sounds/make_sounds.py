#!/usr/bin/python3
"""Renders the game's nine sound files into resources/sounds/ (run with Debian's python3).

    make_sounds.py [--output DIR]

Music is stereo 128 kbps, effects mono 96 kbps, all 44.1 kHz. The samples are synthesised here,
rounded to 16 bits without dither and encoded by lame with fixed settings, so a second run
writes byte-identical files."""

import argparse
import os
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import songs  # noqa: E402
import synth  # noqa: E402

OUTPUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                          "resources", "sounds")
MUSIC_PEAK_DBFS = -3.0


def encode(buffer, stereo, bitrate, target):
    pcm = synth.to_pcm16(buffer, stereo)
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "source.wav")
        with wave.open(source, "wb") as out:
            out.setnchannels(2 if stereo else 1)
            out.setsampwidth(2)
            out.setframerate(synth.SAMPLE_RATE)
            out.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b",
                        str(bitrate), "-m", "j" if stereo else "m", "--resample", "44.1",
                        source, target], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=OUTPUT_DIR, help="folder to write (default: %(default)s)")
    output = parser.parse_args().output
    os.makedirs(output, exist_ok=True)
    for song in songs.SONGS:
        mix = songs.render(song)
        synth.normalise(mix, MUSIC_PEAK_DBFS)
        encode(mix, stereo=True, bitrate=128, target=os.path.join(output, song.file_name))
        print(song.file_name)
    for file_name, (build, peak) in effects.EFFECTS.items():
        sound = build()
        synth.normalise(sound, peak)
        encode(sound, stereo=False, bitrate=96, target=os.path.join(output, file_name))
        print(file_name)


if __name__ == "__main__":
    main()
