"""Small deterministic synthesiser: instruments, a looping stereo mixer and the effects the
game's music needs. Everything is plain arithmetic (no noise, no randomness), so the same note
lists always give the same samples."""

import math
import subprocess
import sys
from array import array

SAMPLE_RATE = 44100
TWO_PI = 2.0 * math.pi

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def frequency(note):
    """'A4' -> 440.0; sharps as 'F#3', flats as 'Bb2'."""
    letter, rest = note[0], note[1:]
    semitone = NOTE_OFFSETS[letter]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def seconds(count):
    return int(round(count * SAMPLE_RATE))


def _release_curve(samples, release):
    """Multiplies the last `release` samples by a smooth fall to exactly zero."""
    start = max(0, len(samples) - release)
    span = len(samples) - start
    for i in range(start, len(samples)):
        fall = 1.0 - (i - start + 1) / span
        samples[i] *= fall * fall
    return samples


def electric_piano(freq, hold):
    """Two-operator FM tone (1:1) whose brightness fades quickly: a soft electric piano."""
    release = seconds(0.6)
    total = seconds(hold) + release
    out = array("d", bytes(8 * total))
    step = TWO_PI * freq / SAMPLE_RATE
    decay = math.exp(-(1.1 + freq / 900.0) / SAMPLE_RATE)
    index_decay = math.exp(-4.0 / SAMPLE_RATE)
    attack = math.exp(-1.0 / (0.004 * SAMPLE_RATE))
    env, index, rise = 1.0, 1.4, 1.0
    for i in range(total):
        phase = step * i
        rise *= attack
        out[i] = (1.0 - rise) * env * math.sin(phase + (index + 0.25) * math.sin(phase))
        env *= decay
        index *= index_decay
    return _release_curve(out, release)


def pluck(freq, hold):
    """Additive plucked string: upper harmonics die faster than the fundamental."""
    release = seconds(0.25)
    total = min(seconds(hold) + release, seconds(2.5))
    out = array("d", bytes(8 * total))
    harmonic = 1
    while harmonic <= 7 and harmonic * freq < 9000.0:
        step = TWO_PI * freq * harmonic / SAMPLE_RATE
        level = 0.8 ** (harmonic - 1) / harmonic
        decay = math.exp(-(2.2 + 1.1 * harmonic + freq / 600.0) / SAMPLE_RATE)
        env = level
        for i in range(total):
            out[i] += env * math.sin(step * i)
            env *= decay
        harmonic += 1
    attack = seconds(0.003)
    for i in range(attack):
        out[i] *= i / attack
    return _release_curve(out, release)


def _soft_saw_table(size=4096, harmonics=6):
    table = array("d", bytes(8 * size))
    for harmonic in range(1, harmonics + 1):
        level = 0.65 ** (harmonic - 1) / harmonic
        for i in range(size):
            table[i] += level * math.sin(TWO_PI * harmonic * i / size)
    return table


_PAD_TABLE = _soft_saw_table()


def pad(freq, hold):
    """Two slightly detuned soft saws with a slow swell: a warm held chord tone."""
    attack, release = seconds(0.7), seconds(1.1)
    total = seconds(hold) + release
    out = array("d", bytes(8 * total))
    size = len(_PAD_TABLE)
    mask = size - 1
    for detune in (0.9977, 1.0023):
        step = size * freq * detune / SAMPLE_RATE
        phase = 0.0
        for i in range(total):
            out[i] += 0.5 * _PAD_TABLE[int(phase) & mask]
            phase += step
    for i in range(min(attack, total)):
        swell = math.sin(0.5 * math.pi * i / attack)
        out[i] *= swell * swell
    return _release_curve(out, release)


def bass(freq, hold):
    """Round sine bass with a touch of second harmonic and a gentle decay."""
    release = seconds(0.2)
    total = seconds(hold) + release
    out = array("d", bytes(8 * total))
    step = TWO_PI * freq / SAMPLE_RATE
    decay = math.exp(-0.9 / SAMPLE_RATE)
    env = 1.0
    attack = seconds(0.012)
    for i in range(total):
        phase = step * i
        out[i] = env * (math.sin(phase) + 0.25 * math.sin(2.0 * phase))
        env *= decay
    for i in range(attack):
        out[i] *= i / attack
    return _release_curve(out, release)


def bell(freq, length):
    """Struck metal bar: inharmonic partials that ring briefly; the sparkle of a chime."""
    total = seconds(length)
    out = array("d", bytes(8 * total))
    for ratio, level, rate in ((1.0, 1.0, 7.0), (2.756, 0.35, 14.0), (5.404, 0.12, 26.0)):
        if freq * ratio >= 18000.0:
            continue
        step = TWO_PI * freq * ratio / SAMPLE_RATE
        decay = math.exp(-rate / SAMPLE_RATE)
        env = level
        for i in range(total):
            out[i] += env * math.sin(step * i)
            env *= decay
    attack = seconds(0.002)
    for i in range(attack):
        out[i] *= i / attack
    return _release_curve(out, seconds(0.05))


def glide(start_freq, end_freq, length, harmonics=((1, 1.0),), attack=0.004):
    """A tone whose pitch slides exponentially, with a smooth rise and fall: blips and sweeps."""
    total = seconds(length)
    out = array("d", bytes(8 * total))
    ratio = math.log(end_freq / start_freq)
    phase = 0.0
    rise = max(1, seconds(attack))
    for i in range(total):
        progress = i / total
        freq = start_freq * math.exp(ratio * progress)
        phase += TWO_PI * freq / SAMPLE_RATE
        tone = 0.0
        for harmonic, level in harmonics:
            tone += level * math.sin(harmonic * phase)
        fall = (1.0 - progress) ** 1.5
        out[i] = tone * fall * min(1.0, i / rise)
    return out


class StereoBuffer:
    """Two channels of a fixed length. In a loop buffer a sound that runs past the end wraps
    round to the start, so the last bar rings on into the first and the loop has no seam."""

    def __init__(self, length, looping):
        self.length = length
        self.looping = looping
        self.left = array("d", bytes(8 * length))
        self.right = array("d", bytes(8 * length))

    def add(self, samples, start, gain, pan=0.0):
        """pan -1 (left) .. 1 (right), constant power."""
        angle = (pan + 1.0) * math.pi / 4.0
        gain_left, gain_right = gain * math.cos(angle), gain * math.sin(angle)
        left, right, length = self.left, self.right, self.length
        for i, value in enumerate(samples):
            position = start + i
            if position >= length:
                if not self.looping:
                    break
                position %= length
            left[position] += gain_left * value
            right[position] += gain_right * value

    def mix(self, other, gain):
        for i in range(self.length):
            self.left[i] += gain * other.left[i]
            self.right[i] += gain * other.right[i]


def _periodic_extension(channel, lead):
    """The channel preceded by its own last `lead` samples, so that an effect run over it
    reaches the loop start already in its steady state."""
    lead = min(lead, len(channel))
    return channel[len(channel) - lead:] + channel, lead


def feedback_echo(buffer, delay_left, delay_right, feedback, wet):
    """Returns a new buffer holding only the echoes (a separate delay per channel)."""
    result = StereoBuffer(buffer.length, buffer.looping)
    for source, target, delay in ((buffer.left, result.left, delay_left),
                                  (buffer.right, result.right, delay_right)):
        lead = delay * 12 if buffer.looping else 0
        extended, lead = _periodic_extension(source, lead)
        echo = array("d", bytes(8 * len(extended)))
        for i in range(delay, len(extended)):
            echo[i] = wet * extended[i - delay] + feedback * echo[i - delay]
        target[:] = echo[lead:lead + buffer.length]
    return result


def sox_reverb(buffer, reverberance=55, damping=50, room_scale=85, stereo_depth=90,
               pre_delay_ms=12):
    """Wet-only reverb through sox (a fixed algorithm, no dither: -R and -D)."""
    lead = seconds(3.0) if buffer.looping else 0
    left, lead = _periodic_extension(buffer.left, lead)
    right, _ = _periodic_extension(buffer.right, lead)
    interleaved = array("f", bytes(4 * 2 * len(left)))
    interleaved[0::2] = array("f", left)
    interleaved[1::2] = array("f", right)
    command = ["sox", "-R", "-D", "-t", "f32", "-r", str(SAMPLE_RATE), "-c", "2", "-",
               "-t", "f32", "-", "reverb", "-w", str(reverberance), str(damping), str(room_scale),
               str(stereo_depth), str(pre_delay_ms)]
    output = subprocess.run(command, input=interleaved.tobytes(), stdout=subprocess.PIPE,
                            check=True).stdout
    wet = array("f")
    wet.frombytes(output)
    result = StereoBuffer(buffer.length, buffer.looping)
    frames = min(buffer.length, len(wet) // 2 - lead)
    for i in range(frames):
        result.left[i] = wet[2 * (lead + i)]
        result.right[i] = wet[2 * (lead + i) + 1]
    return result


def fade_edges(buffer, fade_in, fade_out):
    """Short raised-cosine ramps at both ends. A player that does not loop gaplessly inserts a
    few milliseconds of silence at the seam; with both ends at zero that gap cannot click."""
    for channel in (buffer.left, buffer.right):
        for i in range(min(fade_in, buffer.length)):
            channel[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
        for i in range(min(fade_out, buffer.length)):
            channel[buffer.length - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)


def normalise(buffer, peak_dbfs):
    peak = max(max(map(abs, buffer.left)), max(map(abs, buffer.right)))
    if peak == 0.0:
        return
    scale = 10.0 ** (peak_dbfs / 20.0) / peak
    for channel in (buffer.left, buffer.right):
        for i in range(buffer.length):
            channel[i] *= scale


def to_pcm16(buffer, stereo):
    """Interleaved little-endian 16-bit samples, rounded (no dither)."""
    def quantise(value):
        return max(-32768, min(32767, int(round(value * 32767.0))))

    if stereo:
        pcm = array("h", bytes(2 * 2 * buffer.length))
        for i in range(buffer.length):
            pcm[2 * i] = quantise(buffer.left[i])
            pcm[2 * i + 1] = quantise(buffer.right[i])
    else:
        pcm = array("h", (quantise(0.5 * (l + r)) for l, r in zip(buffer.left, buffer.right)))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm
