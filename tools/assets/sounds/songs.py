"""The three background-music loops as note lists, and how a loop is arranged and mixed.

Each song is eight bars of 4/4. A bar gives its chord as a bass note, the pad's held notes and
the four notes the plucked arpeggio walks through; the melody is a list of
(beat from the loop start, note, length in beats). The last bar lets the melody and the pad
breathe out so that the loop turns round softly into its first bar."""

from dataclasses import dataclass, field
from functools import lru_cache

import synth


@dataclass(frozen=True)
class Bar:
    bass: str
    pad: tuple
    arpeggio: tuple
    pad_beats: float = 4.0


@dataclass(frozen=True)
class Song:
    file_name: str
    tempo: float                  # beats per minute
    bars: tuple
    melody: tuple
    arpeggio_pattern: tuple = (0, 1, 2, 3, 1, 2, 3, 2)   # indexes into a bar's arpeggio, eighths
    arpeggio_accents: tuple = (1.0, 0.7, 0.82, 0.7, 0.9, 0.7, 0.8, 0.72)
    melody_gain: float = 0.30
    reverb_gain: float = 0.8
    extra: tuple = field(default=())   # (beat, note, beats) bell accents above the melody


TITLE = Song(
    file_name="BGM_Title.mp3",
    tempo=100.0,
    bars=(
        Bar("F2", ("F3", "A3", "C4", "E4"), ("F4", "A4", "C5", "E5")),
        Bar("A2", ("E3", "G3", "A3", "C4"), ("A3", "C4", "E4", "G4")),
        Bar("Bb2", ("D3", "F3", "A3", "Bb3"), ("Bb3", "D4", "F4", "A4")),
        Bar("C3", ("E3", "G3", "C4"), ("C4", "E4", "G4", "C5")),
        Bar("F2", ("F3", "A3", "C4", "E4"), ("F4", "A4", "C5", "E5")),
        Bar("D3", ("D3", "F3", "A3", "C4"), ("D4", "F4", "A4", "C5")),
        Bar("G2", ("F3", "G3", "Bb3", "D4"), ("G3", "Bb3", "D4", "F4")),
        Bar("C3", ("F3", "G3", "Bb3", "C4"), ("C4", "F4", "G4", "Bb4"), pad_beats=2.5),
    ),
    melody=(
        (0, "A4", 1), (1, "C5", 1), (2, "F5", 2),
        (4, "E5", 1.5), (5.5, "D5", 0.5), (6, "C5", 2),
        (8, "D5", 1), (9, "F5", 1), (10, "A5", 1.5), (11.5, "G5", 0.5),
        (12, "G5", 2), (14, "E5", 2),
        (16, "A4", 1), (17, "C5", 1), (18, "F5", 1), (19, "G5", 1),
        (20, "A5", 3), (23, "F5", 1),
        (24, "G5", 1), (25, "F5", 1), (26, "D5", 1), (27, "Bb4", 1),
        (28, "C5", 2.5),
    ),
    extra=((3, "C6", 1), (19, "C6", 1), (29, "F5", 1)),
)

IN_GAME = Song(
    file_name="BGM_InGame.mp3",
    tempo=104.0,
    bars=(
        Bar("C3", ("E3", "G3", "B3", "D4"), ("C4", "E4", "G4", "B4")),
        Bar("E2", ("D3", "G3", "B3", "E4"), ("E4", "G4", "B4", "D5")),
        Bar("A2", ("E3", "G3", "C4"), ("A3", "C4", "E4", "G4")),
        Bar("F2", ("E3", "A3", "C4"), ("F3", "A3", "C4", "E4")),
        Bar("C3", ("E3", "G3", "B3", "D4"), ("C4", "E4", "G4", "B4")),
        Bar("D3", ("C3", "F3", "A3"), ("D4", "F4", "A4", "C5")),
        Bar("F2", ("E3", "A3", "C4"), ("F4", "A4", "C5", "E5")),
        Bar("G2", ("D3", "G3", "C4"), ("G3", "C4", "D4", "G4"), pad_beats=2.5),
    ),
    melody=(
        (2, "E5", 2),
        (4, "D5", 1), (5, "B4", 3),
        (10, "C5", 1), (11, "E5", 1),
        (12, "A4", 3.5),
        (16, "G5", 1.5), (17.5, "E5", 0.5), (18, "D5", 2),
        (20, "C5", 1), (21, "A4", 3),
        (24, "C5", 1), (25, "E5", 1), (26, "A5", 2),
        (28, "G5", 2),
    ),
    melody_gain=0.24,
    reverb_gain=0.95,
    arpeggio_pattern=(0, 2, 1, 3, 2, 1, 3, 2),
)

RESULT = Song(
    file_name="BGM_Result.mp3",
    tempo=116.0,
    bars=(
        Bar("D3", ("F#3", "A3", "D4"), ("D4", "F#4", "A4", "D5")),
        Bar("B2", ("F#3", "A3", "D4"), ("B3", "D4", "F#4", "A4")),
        Bar("G2", ("F#3", "B3", "D4"), ("G3", "B3", "D4", "F#4")),
        Bar("A2", ("E3", "A3", "C#4"), ("A3", "C#4", "E4", "A4")),
        Bar("F#2", ("F#3", "A3", "D4"), ("D4", "F#4", "A4", "D5")),
        Bar("G2", ("G3", "B3", "D4"), ("G3", "B3", "D4", "G4")),
        Bar("E3", ("G3", "B3", "D4"), ("E4", "G4", "B4", "D5")),
        Bar("A2", ("D3", "E3", "A3"), ("A3", "D4", "E4", "A4"), pad_beats=2.5),
    ),
    melody=(
        (0, "F#5", 1.5), (1.5, "E5", 0.5), (2, "D5", 1), (3, "A4", 1),
        (4, "B4", 1), (5, "D5", 1), (6, "F#5", 2),
        (8, "G5", 1.5), (9.5, "F#5", 0.5), (10, "D5", 1), (11, "B4", 1),
        (12, "C#5", 2), (14, "E5", 2),
        (16, "F#5", 1), (17, "A5", 1), (18, "F#5", 1), (19, "D5", 1),
        (20, "D5", 1), (21, "B4", 1), (22, "G5", 2),
        (24, "E5", 1), (25, "G5", 1), (26, "B5", 1.5), (27.5, "A5", 0.5),
        (28, "A5", 2.5),
    ),
    arpeggio_pattern=(0, 1, 2, 3, 2, 1, 2, 3),
    extra=((7, "D6", 1), (23, "B5", 1)),
)

SONGS = (TITLE, IN_GAME, RESULT)


@lru_cache(maxsize=None)
def _note(instrument, note, beats, beat_seconds):
    return instrument(synth.frequency(note), beats * beat_seconds)


def render(song):
    """The finished loop as a StereoBuffer, before normalisation."""
    beat_seconds = 60.0 / song.tempo
    beat_samples = beat_seconds * synth.SAMPLE_RATE
    length = int(round(len(song.bars) * 4 * beat_samples))

    def at(beat):
        return int(round(beat * beat_samples))

    lead = synth.StereoBuffer(length, looping=True)
    chords = synth.StereoBuffer(length, looping=True)
    low = synth.StereoBuffer(length, looping=True)

    for number, bar in enumerate(song.bars):
        start = 4 * number
        low.add(_note(synth.bass, bar.bass, 3.6, beat_seconds), at(start), 0.22)
        spread = len(bar.pad) - 1
        for voice, note in enumerate(bar.pad):
            pan = -0.45 + 0.9 * voice / spread if spread else 0.0
            chords.add(_note(synth.pad, note, bar.pad_beats, beat_seconds), at(start), 0.07, pan)
        for eighth, (index, accent) in enumerate(zip(song.arpeggio_pattern,
                                                     song.arpeggio_accents)):
            pan = 0.35 if eighth % 2 == 0 else 0.05
            lead.add(_note(synth.pluck, bar.arpeggio[index], 1.0, beat_seconds),
                     at(start + eighth / 2), 0.13 * accent, pan)

    for beat, note, beats in song.melody:
        lead.add(_note(synth.electric_piano, note, beats, beat_seconds), at(beat),
                 song.melody_gain, -0.2)
    for beat, note, beats in song.extra:
        lead.add(_note(synth.bell, note, 1.2, 1.0), at(beat), 0.07, -0.5)

    echoes = synth.feedback_echo(lead, at(0.75), at(1.0), feedback=0.32, wet=0.22)
    send = synth.StereoBuffer(length, looping=True)
    send.mix(lead, 1.0)
    send.mix(chords, 1.0)
    send.mix(echoes, 1.0)
    space = synth.sox_reverb(send)

    mix = synth.StereoBuffer(length, looping=True)
    for part, gain in ((lead, 1.0), (chords, 1.0), (low, 1.0), (echoes, 1.0),
                       (space, song.reverb_gain)):
        mix.mix(part, gain)
    synth.fade_edges(mix, synth.seconds(0.006), synth.seconds(0.006))
    return mix
