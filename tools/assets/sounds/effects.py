"""The six short sound effects, each built from a handful of synthesised tones."""

import synth
from synth import frequency, seconds


def _buffer(length):
    return synth.StereoBuffer(seconds(length), looping=False)


def button_click():
    """A soft rounded tick: a quick falling blip over a short low body."""
    out = _buffer(0.09)
    out.add(synth.glide(1500.0, 900.0, 0.05, harmonics=((1, 1.0), (2, 0.15)), attack=0.001),
            0, 1.0)
    out.add(synth.glide(700.0, 560.0, 0.08, attack=0.002), 0, 0.6)
    return out


def sparkle():
    """A bright three-note chime rising an octave, with a glint on top; well under half a
    second, since it sounds on every traced segment."""
    length = 0.38
    out = _buffer(length)
    for delay, note, gain in ((0.0, "E6", 0.8), (0.035, "B6", 0.6), (0.07, "E7", 0.45)):
        out.add(synth.bell(frequency(note), length - delay), seconds(delay), gain)
    out.add(synth.glide(frequency("G#7"), frequency("B7"), 0.12, attack=0.002), seconds(0.09), 0.12)
    return out


def undo_blip():
    """A soft low downward blip: the step taken back."""
    out = _buffer(0.2)
    out.add(synth.glide(440.0, 220.0, 0.2, harmonics=((1, 1.0), (2, 0.15)), attack=0.006), 0, 1.0)
    return out


def jump():
    """A springy upward sweep with a few odd harmonics."""
    out = _buffer(0.26)
    out.add(synth.glide(260.0, 780.0, 0.26, harmonics=((1, 1.0), (3, 0.12), (5, 0.04))), 0, 1.0)
    return out


def coin():
    """Two quick notes a fourth apart, the second left ringing."""
    out = _buffer(0.42)
    tone = ((1, 1.0), (3, 0.22), (5, 0.07))
    out.add(synth.glide(frequency("B5"), frequency("B5"), 0.09, harmonics=tone), 0, 0.8)
    out.add(synth.glide(frequency("E6"), frequency("E6"), 0.33, harmonics=tone), seconds(0.08), 0.8)
    return out


def clear_jingle():
    """A rising C major arpeggio that lands on a held, shimmering chord."""
    out = _buffer(2.4)
    for index, note in enumerate(("C5", "E5", "G5", "C6")):
        start = seconds(0.11 * index)
        out.add(synth.pluck(frequency(note), 0.3), start, 0.35)
        out.add(synth.bell(frequency(note), 0.5), start, 0.12)
    chord_start = seconds(0.46)
    for note, pan in (("C4", -0.3), ("E5", 0.2), ("G5", -0.1), ("C6", 0.3)):
        out.add(synth.electric_piano(frequency(note), 1.2), chord_start, 0.22, pan)
    out.add(synth.bass(frequency("C3"), 1.3), chord_start, 0.35)
    for delay, note in ((0.55, "G6"), (0.7, "C7"), (0.85, "E7")):
        out.add(synth.bell(frequency(note), 0.6), seconds(delay), 0.06, 0.4)
    space = synth.sox_reverb(out, reverberance=50, room_scale=70)
    out.mix(space, 0.35)
    synth.fade_edges(out, 1, seconds(0.15))
    return out


# file name -> (builder, peak level in dBFS). The effects sit a few dB under the music so a
# click never jumps out of the mix.
EFFECTS = {
    "SE_Enter.mp3": (button_click, -6.0),
    "SE_Kira.mp3": (sparkle, -5.0),
    "SE_Back.mp3": (undo_blip, -6.0),
    "SE_Jump.mp3": (jump, -6.0),
    "SE_Coin.mp3": (coin, -7.0),
    "Jingle_Clear.mp3": (clear_jingle, -4.0),
}
