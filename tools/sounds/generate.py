#!/usr/bin/env python3
"""Synthesises the thief-chase clue sound sets, the core UI sounds and the prototype's sounds.

Everything is made from oscillators and noise by sox, and voices by espeak-ng;
no recorded material goes in. Runs are repeatable: sox runs with -R (fixed
noise and dither seeds) and every random placement comes from a seeded
generator per clip, so regenerating gives the same files.

Usage: tools/sounds/generate.py [--only NAME ...] [--jobs N] [--keep-temp] [--check]
"""

import argparse
import array
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CLUE_DIR = ROOT / "assets" / "pilferwatch" / "sounds"
CORE_DIR = ROOT / "assets" / "core" / "sounds"
PROTO_DIR = ROOT / "assets" / "prototyping" / "sounds"
RATE = 22050
WORK_FMT = ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32"]

MIN_LEN, MAX_LEN = 0.3, 3.0
PEAK_DB = -1.5          # under -1 dBFS with room for Vorbis overshoot
LOUD = {                # target loudness (see stats) per kind of clip
    "fx": -15.0,
    "voice": -15.0,
    "ambience": -19.0,  # beds sit under the clue that comes with them
    "key": -17.0,
    "beep": -16.0,      # bare square waves are harsh; a touch lower feels equal
    "ui": -26.0,
}
MAX_CREST_DB = 12.0      # peak over loudness beyond which a clip is compressed
UI_PEAK_DB = -8.0        # UI clicks stay soft whatever their shape

STANDARD_REGIONS = ["HARBOR", "MARKET", "PARK", "RIVERSIDE", "OLDTOWN"]
CLASSIC_REGIONS = ["DOCKS", "GARDENS", "THEATRE", "RAILYARD"]
REGIONS = STANDARD_REGIONS + CLASSIC_REGIONS

# Every sound name a set must answer to, in manifest order.
SOUND_NAMES = (
    ["FLOOR", "DOOR", "WINDOW", "STREET", "BLOCKED", "STAY", "CRIME", "SUBWAY"]
    + ["REGION_" + r for r in REGIONS]
    + ["ARREST_START", "ARREST_SUCCESS", "ARREST_FAILED",
       "ARREST_CORRECT_MALE", "ARREST_CORRECT_FEMALE",
       "ARREST_ESCAPED_MALE", "ARREST_ESCAPED_FEMALE",
       "COOP_ESCAPE", "TIP", "KEYCLICK"]
    + ["KEYPAD-%d" % d for d in range(10)]
    + ["KEYPAD-INVALID"]
)
SETS = ["MODERN", "CLASSIC"]
# The twelve-step auction asks its library for these names.
PROTO_SOUNDS = ["Auction"]


def run(cmd):
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if res.returncode != 0:
        raise RuntimeError("command failed: %s\n%s" % (" ".join(cmd), res.stderr))
    return res


def fmt(x):
    return "%.4f" % x if isinstance(x, float) else str(x)


def _samples(path, *effects):
    raw = subprocess.run(["sox", "-V1", str(path), "-t", "f32", "-r", str(RATE), "-c", "1", "-", *effects],
                         stdout=subprocess.PIPE, check=True).stdout
    data = array.array("f")
    data.frombytes(raw[: len(raw) // 4 * 4])
    return data


def db(x):
    return 20 * math.log10(x) if x > 1e-10 else -200.0


def stats(path):
    """Peak (dBFS) and loudness: the loudest 100 ms of the clip after a rough
    ear-weighting (bass cut, presence lift), as RMS in dB. Short clips are
    measured as one window, so a click counts as quiet and is held by the peak cap."""
    plain = _samples(path)
    peak = max((abs(v) for v in plain), default=0.0)
    weighted = _samples(path, "highpass", "60", "treble", "4", "1500")
    n = len(weighted)
    win = int(0.1 * RATE)
    hop = int(0.02 * RATE)
    squares = [v * v for v in weighted]
    prefix = [0.0]
    for v in squares:
        prefix.append(prefix[-1] + v)
    best = 0.0
    if n <= win:
        best = prefix[n] / max(n, 1)
    else:
        for start in range(0, n - win + 1, hop):
            best = max(best, (prefix[start + win] - prefix[start]) / win)
    return db(peak), 10 * math.log10(best) if best > 1e-20 else -200.0


def duration(path):
    return float(run(["soxi", "-D", path]).stdout.strip())


class Clip:
    """Scratch space and building blocks for one clip; all parts are mono float WAVs."""

    def __init__(self, workdir, seed):
        self.dir = workdir
        self.count = 0
        self.rng = random.Random(seed)

    def _new(self):
        self.count += 1
        return os.path.join(self.dir, "p%04d.wav" % self.count)

    def sox(self, *args):
        run(["sox", "-R", "-V1", *[fmt(a) for a in args]])

    # --- sources -------------------------------------------------------
    def synth(self, dur, *recipe, fx=()):
        out = self._new()
        self.sox("-n", *WORK_FMT, out, "synth", float(dur), *recipe, *fx)
        return out

    def silence(self, dur):
        out = self._new()
        self.sox("-n", *WORK_FMT, out, "trim", "0", float(max(dur, 0.001)))
        return out

    def tone(self, dur, freq, wave="sine", fx=()):
        return self.synth(dur, wave, freq, fx=fx)

    def ping(self, dur, freq, wave="sine", fx=()):
        """A struck partial: instant attack, decaying to nothing over its length."""
        # 2 ms of attack: some waves do not start at zero, and a jump there is a click
        return self.synth(dur, wave, freq, fx=("fade", "l", "0.002", float(dur), float(dur - 0.002), *fx))

    def burst(self, dur, color="whitenoise", fx=()):
        """A noise hit shaped by fx, decaying over its length."""
        return self.synth(dur, color, fx=(*fx, "fade", "l", "0", float(dur), float(dur)))

    def speak(self, text, voice, speed=150, pitch=50, ssml=False):
        raw = self._new()
        cmd = ["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", raw]
        if ssml:
            cmd.append("-m")
        run(cmd + [text])
        # drop espeak's lead-in and trailing silence
        return self.fx(raw, "silence", "1", "0.01", "-45d", "reverse",
                       "silence", "1", "0.01", "-45d", "reverse")

    # --- processing ----------------------------------------------------
    def fx(self, src, *effects):
        out = self._new()
        self.sox(src, *WORK_FMT, out, *effects)
        return out

    def cat(self, *parts):
        out = self._new()
        self.sox(*parts, *WORK_FMT, out)
        return out

    def mix(self, items):
        """items: (file, start seconds, gain). Shorter inputs are padded with silence."""
        args = []
        for f, start, gain in items:
            if start > 0:
                f = self.fx(f, "pad", float(start))
            args += ["-v", float(gain), f]
        out = self._new()
        if len(items) == 1:
            self.sox(*args, *WORK_FMT, out)
        else:
            self.sox("-m", *args, *WORK_FMT, out)
        return out

    def fit(self, src, total):
        """Exactly `total` seconds: pads with silence or cuts, with a short fade on a cut."""
        d = duration(src)
        if d < total:
            return self.fx(src, "pad", "0", float(total - d))
        return self.fx(src, "trim", "0", float(total), "fade", "t", "0", float(total), "0.08")

    def squeeze(self, src, longest):
        """Speeds speech up (pitch kept) when it runs longer than `longest` seconds."""
        d = duration(src)
        if d <= longest:
            return src
        return self.fx(src, "tempo", "-s", float(d / longest))

    def room(self, src, reverberance=30, scale=40, tail=0.3, wet=-4):
        padded = self.fx(src, "pad", "0", float(tail))
        d = duration(padded)
        # the reverb's output stops where its input does: fade the tail out rather than cut it
        return self.fx(padded, "reverb", reverberance, "50", scale, "100", "0", wet,
                       "fade", "t", "0", float(d), float(min(0.08, tail * 0.5)))

    # --- handheld unit -------------------------------------------------
    def beeps(self, notes, wave="square", gap=0.0, shape="staccato"):
        """notes: (frequency or sweep string or 0 for a rest, seconds)."""
        parts = []
        for freq, dur in notes:
            if freq == 0:
                parts.append(self.silence(dur))
                continue
            if shape == "decay":
                parts.append(self.synth(dur, wave, freq, fx=("fade", "q", "0.004", float(dur), float(dur * 0.9))))
            else:
                parts.append(self.synth(dur, wave, freq, fx=("fade", "t", "0.003", float(dur), "0.008")))
            if gap > 0:
                parts.append(self.silence(gap))
        joined = parts[0] if len(parts) == 1 else self.cat(*parts)
        # a small piezo speaker: no deep bass, a soft top
        return self.fx(joined, "highpass", "180", "lowpass", "6500")


NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7,
              "G#": 8, "A": 9, "A#": 10, "B": 11}


def note(name):
    """Equal-tempered frequency of a note such as 'C5' or 'F#3'."""
    m = re.fullmatch(r"([A-G]#?)(\d)", name)
    semis = NOTE_INDEX[m.group(1)] + 12 * (int(m.group(2)) + 1) - 69
    return round(440.0 * 2 ** (semis / 12.0), 2)


def N(seq, dur):
    """A phrase of equal-length notes written as 'C5 E5 - G5' ('-' is a rest)."""
    return [(0 if n == "-" else note(n), dur) for n in seq.split()]


# =====================================================================
# MODERN: foley, ambiences, voices
# =====================================================================

def footstep(c, soft=1.0, pitch=1.0):
    heel = c.mix([
        (c.burst(0.11, "brownnoise", fx=("lowpass", int(900 * pitch), "highpass", "70")), 0, 1.0),
        (c.ping(0.09, "%d:%d" % (120 * pitch, 70 * pitch)), 0, 0.8),
    ])
    toe = c.burst(0.07, "pinknoise", fx=("lowpass", int(1800 * pitch), "highpass", "200"))
    boards = c.ping(0.22, int(190 * pitch), "triangle", fx=("lowpass", "900"))
    return c.mix([(heel, 0, soft), (toe, 0.045, soft * 0.35), (boards, 0, soft * 0.45)])


def m_floor(c):
    steps = []
    for i, t in enumerate([0.0, 0.52, 1.03, 1.57]):
        steps.append((footstep(c, soft=0.8 + 0.2 * c.rng.random(), pitch=0.92 + 0.16 * c.rng.random()), t, 1.0))
    # one board gives a little under the weight
    creak = c.synth(0.22, "square", "48:30", fx=("bandpass", "1100", "4q", "lowpass", "2400",
                                                 "fade", "q", "0.04", "0.22", "0.1", "gain", "-6"))
    steps.append((creak, 1.1, 0.35))
    return c.room(c.mix(steps), reverberance=25, scale=30, tail=0.25)


def creak(c, segments, centre=950):
    parts = [c.synth(d, "square", sweep) for d, sweep in segments]
    raw = c.cat(*parts)
    total = sum(d for d, _ in segments)
    body = c.mix([
        (c.fx(raw, "bandpass", centre, "3q"), 0, 1.0),
        (c.fx(raw, "bandpass", int(centre * 2.3), "5q"), 0, 0.5),
    ])
    return c.fx(body, "lowpass", "3800", "tremolo", "9", "35", "fade", "q", "0.06", float(total), "0.15")


def thud(c, freq=90, length=0.18):
    return c.mix([
        (c.burst(length, "brownnoise", fx=("lowpass", "500")), 0, 1.0),
        (c.ping(length, "%d:%d" % (freq, freq * 0.7)), 0, 0.9),
    ])


def latch(c):
    return c.mix([
        (c.ping(0.03, 2400), 0, 0.6),
        (c.burst(0.02, "whitenoise", fx=("highpass", "2000")), 0, 0.5),
        (c.ping(0.04, 1700), 0.03, 0.5),
    ])


def m_door(c):
    # the hinge's stick-slip rate rises and falls as the door swings: heard as a whine
    door = creak(c, [(0.22, "70:150"), (0.3, "150:95"), (0.28, "95:185"), (0.36, "185:80")], centre=1200)
    return c.room(c.mix([(door, 0, 1.0), (thud(c, 80, 0.25), 1.22, 0.9), (latch(c), 1.25, 0.6)]),
                  reverberance=35, scale=45, tail=0.3)


def glass_rattle(c, start, count, lo=2800, hi=6200, spread=0.12):
    items = []
    for _ in range(count):
        items.append((c.ping(0.05 + 0.1 * c.rng.random(), int(lo + (hi - lo) * c.rng.random())),
                      start + spread * c.rng.random(), 0.25 + 0.3 * c.rng.random()))
    return items


def m_window(c):
    slide = c.synth(0.7, "pinknoise", fx=("bandpass", "1700", "1.2q", "tremolo", "17", "55",
                                          "fade", "q", "0.12", "0.7", "0.18"))
    items = [(slide, 0, 0.9), (thud(c, 140, 0.14), 0.72, 0.8), (latch(c), 0.74, 0.5)]
    items += glass_rattle(c, 0.73, 5)
    return c.room(c.mix(items), reverberance=30, scale=40, tail=0.3)


def m_street(c):
    total = 2.8
    rumble = c.synth(total, "brownnoise", fx=("lowpass", "400", "fade", "q", "0.3", float(total), "0.4"))
    engine = c.synth(2.2, "sawtooth", "105:72", fx=("lowpass", "700", "tremolo", "23", "25",
                                                    "fade", "h", "1.0", "2.2", "1.0"))
    tyres = c.synth(2.2, "pinknoise", fx=("lowpass", "2600", "highpass", "300",
                                          "fade", "h", "1.0", "2.2", "1.0"))
    horn = c.mix([(c.tone(0.32, 415, "square"), 0, 0.5), (c.tone(0.32, 523, "square"), 0, 0.5)])
    horn = c.fx(horn, "lowpass", "1800", "fade", "t", "0.02", "0.32", "0.06", "reverb", "60", "50", "80")
    return c.mix([(rumble, 0, 0.7), (engine, 0.2, 0.5), (tyres, 0.2, 0.6), (horn, 1.75, 0.28)])


def m_blocked(c):
    # a locked handle jiggled, then a shoulder against the door
    rattles = []
    for i, t in enumerate([0.0, 0.09, 0.17, 0.3, 0.38]):
        rattles.append((latch(c), t, 0.5 + 0.1 * (i % 2)))
    items = rattles + [(thud(c, 75, 0.3), 0.55, 1.0)]
    return c.room(c.mix(items), reverberance=30, scale=35, tail=0.25)


def tick(c, freq):
    return c.mix([
        (c.burst(0.012, "whitenoise", fx=("highpass", "2500")), 0, 0.6),
        (c.ping(0.035, freq), 0, 0.7),
        (c.ping(0.05, freq * 0.51), 0, 0.3),
        (c.ping(0.16, freq * 0.29, "triangle"), 0, 0.35),   # the clock's wooden case
    ])


def m_stay(c):
    items = [(tick(c, 3300 if i % 2 == 0 else 2500), 0.5 * i, 1.0) for i in range(4)]
    return c.room(c.mix(items), reverberance=40, scale=25, tail=0.2)


def bell_ring(c, dur, base=1320):
    ring = c.mix([(c.tone(dur, base), 0, 0.6), (c.tone(dur, int(base * 2.17)), 0, 0.3),
                  (c.tone(dur, int(base * 3.11)), 0, 0.15)])
    return c.fx(ring, "tremolo", "21", "95", "fade", "q", "0.02", float(dur), "0.25")


def m_crime(c):
    crash = c.burst(0.4, "whitenoise", fx=("highpass", "1400"))
    items = [(crash, 0, 0.9), (thud(c, 110, 0.12), 0, 0.5)]
    for _ in range(26):
        t = 0.7 * c.rng.random() ** 2   # shards come thick at first, then fall away
        items.append((c.ping(0.06 + 0.18 * c.rng.random(), int(2600 + 5000 * c.rng.random())), t,
                      0.15 + 0.35 * c.rng.random()))
    alarm = c.room(bell_ring(c, 1.9), reverberance=40, scale=60, tail=0.1)
    items.append((alarm, 0.9, 0.55))
    return c.fit(c.mix(items), 3.0)


def m_subway(c):
    total = 3.0
    chime = c.mix([(c.ping(0.6, note("E5"), "triangle"), 0, 0.5), (c.ping(0.8, note("C5"), "triangle"), 0.3, 0.5)])
    rumble = c.synth(2.4, "brownnoise", fx=("lowpass", "320", "fade", "q", "0.8", "2.4", "0.6"))
    whine = c.mix([(c.tone(2.4, "330:720"), 0, 0.6), (c.tone(2.4, "660:1440"), 0, 0.2)])
    whine = c.fx(whine, "fade", "q", "0.9", "2.4", "0.6")
    items = [(chime, 0, 0.9), (rumble, 0.6, 0.9), (whine, 0.6, 0.12)]
    # wheels over rail joints: a pair of knocks per joint, closer together as it speeds up
    for t, gap in [(0.95, 0.13), (1.5, 0.12), (1.98, 0.11), (2.4, 0.1)]:
        for k, g in ((0, 0.55), (1, 0.45)):
            knock = c.mix([(thud(c, 70 + 10 * k, 0.1), 0, 1.0),
                           (c.burst(0.05, "pinknoise", fx=("bandpass", "1400", "1.5q")), 0, 0.5)])
            items.append((knock, t + k * gap, g))
    return c.fit(c.mix(items), total)


def water_lapping(c, dur, rate=0.55):
    low = c.synth(dur, "brownnoise", fx=("lowpass", "650", "tremolo", float(rate), "70"))
    wash = c.synth(dur, "pinknoise", fx=("highpass", "900", "lowpass", "3200", "tremolo", float(rate * 1.4), "80"))
    return c.mix([(low, 0, 0.9), (wash, 0, 0.25)])


def gull(c):
    cry = c.cat(c.synth(0.07, "sawtooth", "1350:2150"), c.synth(0.33, "sawtooth", "2150:1250"))
    return c.fx(cry, "highpass", "800", "lowpass", "3800", "tremolo", "32", "35",
                "fade", "q", "0.02", "0.4", "0.18")


def m_region_harbor(c):
    items = [(water_lapping(c, 3.0), 0, 1.0)]
    for t, g in [(0.35, 0.35), (0.8, 0.28), (1.9, 0.2)]:
        items.append((c.room(gull(c), 50, 90, 0.3), t, g))
    return c.fit(c.mix(items), 3.0)


MARKET_CHATTER = [
    ("en-gb", "Fresh apples, three for a pound, lovely and sweet today.", 115, 165),
    ("de", "Die Tomaten sind heute besonders gut, nehmen Sie zwei Kilo.", 45, 175),
    ("fr", "Le fromage de la ferme est arrive ce matin, goutez donc.", 70, 170),
    ("es", "Pescado fresco del puerto, muy barato, venga a ver.", 30, 180),
    ("en-us", "How much for the flowers? And the bread over there?", 90, 160),
    ("it", "Due chili di arance e un mazzo di basilico, per favore.", 55, 170),
]


def m_region_market(c):
    items = [(c.synth(3.0, "pinknoise", fx=("lowpass", "900", "highpass", "120")), 0, 0.25)]
    for i, (lang, text, pitch, speed) in enumerate(MARKET_CHATTER):
        variant = "+m%d" % (1 + i % 4) if i % 2 == 0 else "+f%d" % (1 + i % 4)
        voice = c.speak(text, lang + variant, speed=speed, pitch=pitch)
        # far enough away that the words blur into a murmur
        voice = c.fx(voice, "lowpass", "1300", "highpass", "200", "reverb", "80", "60", "100")
        items.append((voice, 0.15 * i * c.rng.random(), 0.28))
    items += glass_rattle(c, 2.1, 3, 3500, 5200, 0.15)   # coins on a counter
    return c.fit(c.mix(items), 3.0)


def chirp(c, lo, hi, dur=0.06):
    return c.synth(dur, "sine", "%d:%d" % (lo, hi), fx=("fade", "q", "0.01", float(dur), float(dur * 0.6)))


def m_region_park(c):
    wind = c.synth(3.0, "pinknoise", fx=("lowpass", "800", "tremolo", "0.35", "60"))
    items = [(wind, 0, 0.5)]
    # a trilling bird near, a two-note whistler further off
    for t0 in [0.25, 1.6]:
        for k in range(6):
            items.append((chirp(c, 3900, 5300), t0 + 0.075 * k, 0.4))
    for t0 in [0.9, 2.3]:
        whistle = c.cat(c.synth(0.16, "sine", "2500:2700", fx=("fade", "q", "0.03", "0.16", "0.04")),
                        c.silence(0.05),
                        c.synth(0.22, "sine", "3200:2900", fx=("fade", "q", "0.03", "0.22", "0.08")))
        items.append((c.room(whistle, 40, 80, 0.3), t0, 0.3))
    return c.fit(c.mix(items), 3.0)


def m_region_riverside(c):
    flow = c.synth(3.0, "pinknoise", fx=("bandpass", "650", "0.7q", "tremolo", "3.3", "20"))
    hiss = c.synth(3.0, "whitenoise", fx=("highpass", "2600", "lowpass", "6000", "tremolo", "5.1", "30"))
    items = [(flow, 0, 0.9), (hiss, 0, 0.12)]
    for _ in range(22):
        lo = 250 + 250 * c.rng.random()
        items.append((c.synth(0.04, "sine", "%d/%d" % (lo, lo * 2.6), fx=("fade", "q", "0.005", "0.04", "0.02")),
                      2.9 * c.rng.random(), 0.1 + 0.12 * c.rng.random()))
    return c.fit(c.mix(items), 3.0)


BELL_PARTIALS = [(0.5, 1.0, 1.0), (1.0, 0.8, 0.75), (1.19, 0.55, 0.55), (1.5, 0.35, 0.45),
                 (2.0, 0.45, 0.4), (2.52, 0.25, 0.3), (2.98, 0.2, 0.25), (4.2, 0.12, 0.15)]


def bell(c, f0, length):
    return c.mix([(c.ping(length * dr, int(f0 * ratio)), 0, gain) for ratio, gain, dr in BELL_PARTIALS])


def m_region_oldtown(c):
    bed = c.synth(3.0, "brownnoise", fx=("lowpass", "350"))
    items = [(bed, 0, 0.35)]
    for t, n in [(0.0, "G4"), (0.95, "E4"), (1.9, "C4")]:
        items.append((c.room(bell(c, note(n) * 2, 2.2), 60, 100, 0.4), t, 0.5))
    return c.fit(c.mix(items), 3.0)


def m_region_docks(c):
    horn = c.mix([(c.tone(1.5, 98, "sawtooth"), 0, 0.6), (c.tone(1.5, 147, "sawtooth"), 0, 0.3)])
    horn = c.fx(horn, "lowpass", "550", "fade", "h", "0.35", "1.5", "0.5")
    horn = c.room(horn, 70, 100, 0.6, wet=-2)
    rope = creak(c, [(0.22, "28:40"), (0.25, "40:26")], centre=520)
    items = [(water_lapping(c, 3.0, rate=0.4), 0, 0.8), (horn, 0.2, 0.7), (rope, 2.35, 0.3)]
    return c.fit(c.mix(items), 3.0)


def m_region_gardens(c):
    fountain = c.synth(3.0, "whitenoise", fx=("highpass", "1500", "lowpass", "6500", "tremolo", "7", "20"))
    splash = c.synth(3.0, "pinknoise", fx=("bandpass", "420", "1q"))
    items = [(fountain, 0, 0.3), (splash, 0, 0.3)]
    chime_notes = ["C6", "D6", "E6", "G6", "A6", "C7"]
    t = 0.1
    while t < 2.6:
        n = chime_notes[c.rng.randrange(len(chime_notes))]
        items.append((c.ping(1.3, note(n), fx=("gain", "-2")), t, 0.18 + 0.1 * c.rng.random()))
        t += 0.2 + 0.35 * c.rng.random()
    return c.fit(c.mix(items), 3.0)


def clap(c):
    centre = int(900 + 1500 * c.rng.random())
    return c.burst(0.03, "whitenoise", fx=("bandpass", centre, "1.5q"))


def m_region_theatre(c):
    items = []
    # the orchestra tunes, then the house applauds
    tuning = c.mix([(c.tone(1.4, 440, "sawtooth"), 0, 0.4), (c.tone(1.4, 440.7, "sawtooth"), 0, 0.3),
                    (c.tone(1.4, 220, "triangle"), 0, 0.3)])
    tuning = c.room(c.fx(tuning, "lowpass", "2200", "fade", "h", "0.25", "1.4", "0.6"), 70, 100, 0.4)
    items.append((tuning, 0, 0.35))
    claps = [clap(c) for _ in range(8)]
    for person in range(14):
        t = 0.9 + 0.5 * c.rng.random()
        rate = 0.17 + 0.08 * c.rng.random()
        while t < 2.9:
            items.append((claps[c.rng.randrange(len(claps))], t, 0.15 + 0.1 * c.rng.random()))
            t += rate * (0.9 + 0.2 * c.rng.random())
    mixed = c.mix(items)
    return c.fit(c.room(mixed, 60, 100, 0.1), 3.0)


def metal_clank(c):
    return c.mix([(c.ping(0.5, f), 0, g) for f, g in [(420, 0.6), (1130, 0.4), (1870, 0.3), (2960, 0.2)]]
                 + [(thud(c, 100, 0.15), 0, 0.6)])


def m_region_railyard(c):
    steam = c.synth(0.9, "whitenoise", fx=("highpass", "3000", "fade", "t", "0.05", "0.9", "0.5"))
    horn = c.mix([(c.tone(0.8, 311, "sawtooth"), 0, 0.4), (c.tone(0.8, 370, "sawtooth"), 0, 0.4),
                  (c.tone(0.8, 466, "sawtooth"), 0, 0.3)])
    horn = c.room(c.fx(horn, "lowpass", "1400", "fade", "h", "0.08", "0.8", "0.25"), 60, 100, 0.4)
    bed = c.synth(3.0, "brownnoise", fx=("lowpass", "300"))
    items = [(bed, 0, 0.4), (steam, 0.1, 0.3), (c.room(metal_clank(c), 50, 90, 0.3), 1.1, 0.5),
             (c.room(metal_clank(c), 50, 90, 0.3), 1.32, 0.35), (horn, 1.85, 0.45)]
    return c.fit(c.mix(items), 3.0)


# --- voices ------------------------------------------------------------

def radio(c, text, voice="en-us+m3", speed=175, pitch=40):
    speech = c.squeeze(c.speak(text, voice, speed=speed, pitch=pitch), 1.9)
    # a handset radio: narrow band, a little broken up; the band limit goes after
    # the distortion so that its new overtones are cut too
    speech = c.fx(speech, "highpass", "450", "overdrive", "14", "10", "highpass", "400",
                  "lowpass", "2800", "lowpass", "3000", "gain", "-4")
    d = duration(speech)
    squelch_on = c.burst(0.09, "whitenoise", fx=("highpass", "900", "lowpass", "5000"))
    squelch_off = c.burst(0.16, "whitenoise", fx=("highpass", "900", "lowpass", "5000"))
    hiss = c.synth(d + 0.15, "pinknoise", fx=("highpass", "600", "lowpass", "3500"))
    roger = c.tone(0.07, 1250, "sine", fx=("fade", "t", "0.005", "0.07", "0.01"))
    return c.mix([(squelch_on, 0, 0.35), (hiss, 0.08, 0.05), (speech, 0.12, 1.0),
                  (roger, 0.16 + d, 0.25), (squelch_off, 0.24 + d, 0.35)])


def handcuffs(c):
    items = [(c.mix([(c.ping(0.02, 3100 + 150 * (k % 3)), 0, 0.5),
                     (c.burst(0.01, "whitenoise", fx=("highpass", "3000")), 0, 0.4)]), 0.028 * k, 0.8)
             for k in range(9)]
    items.append((latch(c), 0.28, 0.8))
    return c.mix(items)


def m_arrest_start(c):
    return radio(c, "All units, moving in now.")


def m_arrest_success(c):
    line = radio(c, "Suspect in custody.")
    return c.mix([(c.room(handcuffs(c), 30, 30, 0.15), 0, 0.7), (line, 0.5, 1.0)])


def m_arrest_failed(c):
    return radio(c, "Negative. Nobody here.", pitch=30, speed=160)


def thief(c, text, male, speed, pitch):
    # breathy variants: the air in the voice takes the edge off the buzz
    voice = "en-gb-x-rp+victor" if male else "en-us+f5"
    speech = c.speak(text, voice, speed=speed, pitch=pitch, ssml=True)
    # a lower, warmer, slightly doubled voice reads as a person, not a machine
    shift = "-120" if male else "-40"
    speech = c.fx(speech, "pitch", shift, "lowpass", "5200", "bass", "+3",
                  "chorus", "0.7", "0.8", "40", "0.25", "0.3", "2", "-s")
    speech = c.squeeze(speech, 2.4)
    return c.room(speech, 35, 45, 0.3, wet=-6)


SAY = '<speak>%s</speak>'


def m_correct_male(c):
    return thief(c, SAY % 'Huh? <prosody pitch="+25%">How</prosody> did you find me?', True, 140, 35)


def m_correct_female(c):
    return thief(c, SAY % 'Oh no... <prosody rate="85%">you found me!</prosody>', False, 145, 55)


def m_escaped_male(c):
    return thief(c, SAY % 'Heh heh. <prosody rate="80%" pitch="-10%">Too slow, detective.</prosody>', True, 150, 35)


def m_escaped_female(c):
    return thief(c, SAY % 'Ha! <prosody pitch="+20%">Better luck</prosody> next time!', False, 155, 60)


def m_coop_escape(c):
    items = []
    for k in range(7):
        step = c.burst(0.07, "pinknoise", fx=("highpass", "250", "lowpass", "3200"))
        step = c.mix([(step, 0, 1.0), (c.ping(0.12, 160), 0, 0.6)])
        items.append((step, 0.21 * k, 1.0 - 0.11 * k))   # running off into the distance
    return c.room(c.mix(items), 45, 80, 0.3)


def m_tip(c):
    coin = c.mix([(c.ping(0.35, 2900), 0, 0.4), (c.ping(0.3, 4150), 0, 0.25), (c.ping(0.25, 6100), 0, 0.15)])
    coin2 = c.mix([(c.ping(0.3, 3150), 0, 0.35), (c.ping(0.25, 4500), 0, 0.2)])
    whisper = c.squeeze(c.speak("Psst... I saw something.", "en-us+whisper", speed=150, pitch=50), 1.9)
    whisper = c.room(c.fx(whisper, "highpass", "300", "gain", "6"), 20, 20, 0.2)
    return c.mix([(coin, 0, 0.7), (coin2, 0.12, 0.6), (whisper, 0.45, 1.0)])


def m_keyclick(c):
    click = c.mix([(c.burst(0.008, "whitenoise", fx=("highpass", "1800")), 0, 0.6),
                   (c.ping(0.025, 1750), 0, 0.5), (c.ping(0.02, 950), 0.012, 0.3)])
    return c.fit(c.room(click, 20, 15, 0.1, wet=-8), 0.3)


DTMF_ROWS = [697, 770, 852, 941]
DTMF_COLS = [1209, 1336, 1477]
DTMF = {d: (DTMF_ROWS[(d - 1) // 3], DTMF_COLS[(d - 1) % 3]) for d in range(1, 10)}
DTMF[0] = (941, 1336)


def m_keypad(digit):
    def make(c):
        lo, hi = DTMF[digit]
        tone = c.mix([(c.tone(0.2, lo), 0, 0.5), (c.tone(0.2, hi), 0, 0.45)])
        tone = c.fx(tone, "fade", "t", "0.004", "0.2", "0.02")
        return c.fit(c.mix([(m_keyclick(c), 0, 0.6), (tone, 0.01, 1.0)]), 0.3)
    return make


def m_keypad_invalid(c):
    burst = lambda: c.fx(c.mix([(c.tone(0.13, 480), 0, 0.5), (c.tone(0.13, 620), 0, 0.5)]),
                         "fade", "t", "0.004", "0.13", "0.01")
    return c.cat(burst(), c.silence(0.07), burst(), c.silence(0.07))


# =====================================================================
# CLASSIC: a handheld unit with a piezo speaker
# =====================================================================

def k_floor(c):
    return c.beeps([(196, 0.07), (0, 0.13), (220, 0.07), (0, 0.13)] * 2)


def k_door(c):
    return c.beeps([("300:620", 0.22), (0, 0.04), ("620:260", 0.28), (0, 0.06), (131, 0.12)])


def k_window(c):
    trill = [(note("E6") if i % 2 == 0 else note("G6"), 0.028) for i in range(18)]
    return c.cat(c.beeps(trill, "triangle"), c.beeps([("2100:1000", 0.16)], "triangle"))


def k_street(c):
    vroom = c.fx(c.beeps([("110:330", 0.38), ("330:160", 0.45)]), "tremolo", "14", "45")
    honk = c.beeps([(466, 0.1), (0, 0.06), (466, 0.12)])
    return c.cat(vroom, c.silence(0.06), honk)


def k_blocked(c):
    return c.beeps([(110, 0.16), (0, 0.07), (104, 0.2)])


def k_stay(c):
    ticks = []
    for i in range(4):
        ticks += [(1200 if i % 2 == 0 else 900, 0.018), (0, 0.38)]
    return c.beeps(ticks)


def k_crime(c):
    crash = c.burst(0.14, "whitenoise", fx=("lowpass", "4000"))
    siren = c.beeps([(988, 0.11), (784, 0.11)] * 5)
    return c.cat(crash, c.silence(0.04), siren)


def k_subway(c):
    chug = c.beeps(N("C4 E4 G4 E4 " * 3, 0.075), gap=0.025)
    whistle = c.beeps([(note("G5"), 0.28), (0, 0.04), (note("E5"), 0.22)], "triangle")
    return c.cat(chug, c.silence(0.06), whistle)


CLASSIC_MOTIFS = {
    "HARBOR": ("triangle", N("G4 C5 E5 G5 E5 C5 G4", 0.13), "decay"),
    "MARKET": ("square", N("E5 G5 E5 C5 - D5 G4", 0.09), "staccato"),
    "PARK": ("triangle", N("B6 A6 B6 A6 B6 - E6 G6", 0.06) + [(0, 0.1)] + N("E6 G6", 0.09), "staccato"),
    "RIVERSIDE": ("triangle", N("A5 F5 D5 A4 F4 D4 A5 F5 D5 A4", 0.085), "decay"),
    "OLDTOWN": ("square", N("E5 C5 D5 G4", 0.32), "decay"),
    "DOCKS": ("square", [(98, 0.42), (0, 0.1), (98, 0.6)], "staccato"),
    "GARDENS": ("triangle", N("C5 E5 G5 E5 G5 C6", 0.15), "decay"),
    "THEATRE": ("square", N("G4 C5 E5 G5", 0.1) + [(note("C6"), 0.42)], "staccato"),
    "RAILYARD": ("square", N("C3 - C3 - C3 - C3 -", 0.07) + [(0, 0.08)] + [(note("A5"), 0.34)], "staccato"),
}


def k_region(region):
    def make(c):
        wave, notes, shape = CLASSIC_MOTIFS[region]
        motif = c.beeps(notes, wave, shape=shape)
        if region == "DOCKS":
            motif = c.fx(motif, "lowpass", "1500")
        if region == "RAILYARD":
            motif = c.mix([(motif, 0, 1.0), (c.beeps([(0, 0.64), (note("C6"), 0.34)], "square"), 0, 0.6)])
        return motif
    return make


def k_arrest_start(c):
    return c.cat(c.beeps(N("C5 E5 G5 C6", 0.06) * 2), c.silence(0.05),
                 c.beeps([(note("C6"), 0.12), (0, 0.05), (note("C6"), 0.12)]))


def k_arrest_success(c):
    return c.beeps(N("C5 E5 G5 C6", 0.1) + [(0, 0.06), (note("G5"), 0.1), (note("C6"), 0.45)])


def k_arrest_failed(c):
    sad = c.beeps([(note("G4"), 0.2), (note("F#4"), 0.2), (note("F4"), 0.2)])
    wobble = c.fx(c.beeps([(note("E4"), 0.5)], shape="decay"), "tremolo", "7", "60")
    return c.cat(sad, wobble)


def k_oh_no(c, octave):
    hi, lo = note("A%d" % octave), note("E%d" % octave)
    return c.beeps([(hi, 0.18), (0, 0.04), ("%d:%d" % (lo, lo * 0.85), 0.36)])


def k_laugh(c, octave):
    ha = [(note(n + str(octave if n in "DC" else octave - 1)), 0.085) for n in ["D", "C", "A", "G"]]
    laugh = c.beeps(ha, gap=0.06)
    zip_away = c.beeps([("300:1500" if octave < 5 else "600:2400", 0.18)], "triangle")
    return c.cat(laugh, c.silence(0.05), zip_away)


def k_coop_escape(c):
    steps = c.beeps([(330, 0.05), (0, 0.06), (294, 0.05), (0, 0.06)] * 3)
    return c.cat(c.fx(steps, "fade", "t", "0", "0.66", "0.5"), c.beeps([("400:1800", 0.16)], "triangle"))


def k_tip(c):
    return c.beeps([(note("E6"), 0.08), (note("G6"), 0.08), (note("C7"), 0.26)], "triangle", shape="decay")


def k_keyclick(c):
    return c.fit(c.beeps([(1800, 0.012)]), 0.3)


# one scale step per digit, 0 at the bottom as on the unit's key row
KEY_NOTES = ["G4", "C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6", "D6"]


def k_keypad(digit):
    def make(c):
        return c.fit(c.beeps([(note(KEY_NOTES[digit]), 0.14)]), 0.3)
    return make


def k_keypad_invalid(c):
    return c.fx(c.beeps([(120, 0.32)]), "tremolo", "25", "70", "pad", "0", "0.04")


# =====================================================================
# core UI
# =====================================================================

def ui_click(c):
    click = c.mix([(c.ping(0.018, 1500), 0, 0.6), (c.burst(0.006, "pinknoise", fx=("lowpass", "5000")), 0, 0.4)])
    return c.fit(c.fx(click, "lowpass", "4000"), 0.3)


def ui_back(c):
    swoosh = c.synth(0.28, "pinknoise", fx=("bandpass", "1400", "0.8q", "fade", "h", "0.1", "0.28", "0.16"))
    sweep = c.synth(0.28, "sine", "950/480", fx=("fade", "h", "0.06", "0.28", "0.18"))
    return c.fit(c.mix([(swoosh, 0, 0.7), (sweep, 0, 0.15)]), 0.32)


# =====================================================================
# prototype: the twelve-step auction
# =====================================================================

def gavel_knock(c, strength=1.0):
    """A wooden gavel on its sound block: a hard click, the block's hollow body, a short rattle."""
    return c.mix([
        (c.burst(0.012, "whitenoise", fx=("highpass", "1800", "lowpass", "7000")), 0, 0.7 * strength),
        (c.ping(0.06, 1250, "triangle", fx=("lowpass", "3000")), 0, 0.55 * strength),
        (c.ping(0.14, "230:190"), 0, 0.9 * strength),
        (c.burst(0.09, "brownnoise", fx=("lowpass", "1100", "highpass", "120")), 0, 0.6 * strength),
        (c.ping(0.05, 610, "triangle"), 0.004, 0.3 * strength),
    ])


def p_auction(c):
    # two raps open the bidding; then a tense, even pulse that does not pretend to follow the
    # price steps (their interval is drawn per auction), rising slowly until the clip ends
    total = 3.0
    items = [(gavel_knock(c, 1.0), 0.0, 1.0), (gavel_knock(c, 0.85), 0.2, 1.0)]
    t, i = 0.62, 0
    while t < total - 0.1:
        hi = i % 2 == 0
        items.append((c.mix([(c.ping(0.05, 2100 if hi else 1650), 0, 0.5),
                             (c.burst(0.01, "whitenoise", fx=("highpass", "3000")), 0, 0.3)]),
                      t, 0.35 + 0.25 * t / total))
        t += 0.3
        i += 1
    drone = c.mix([(c.tone(total - 0.55, "110:147"), 0, 0.5), (c.tone(total - 0.55, "165:220", "triangle"), 0, 0.2)])
    drone = c.fx(drone, "tremolo", "3.33", "60", "lowpass", "900", "fade", "q", "0.6", float(total - 0.55), "0.3")
    items.append((drone, 0.55, 0.45))
    return c.room(c.fit(c.mix(items), total - 0.2), reverberance=30, scale=40, tail=0.2)


# =====================================================================

def recipes():
    modern = {
        "FLOOR": (m_floor, "fx"), "DOOR": (m_door, "fx"), "WINDOW": (m_window, "fx"),
        "STREET": (m_street, "fx"), "BLOCKED": (m_blocked, "fx"), "STAY": (m_stay, "fx"),
        "CRIME": (m_crime, "fx"), "SUBWAY": (m_subway, "fx"),
        "REGION_HARBOR": (m_region_harbor, "ambience"), "REGION_MARKET": (m_region_market, "ambience"),
        "REGION_PARK": (m_region_park, "ambience"), "REGION_RIVERSIDE": (m_region_riverside, "ambience"),
        "REGION_OLDTOWN": (m_region_oldtown, "ambience"), "REGION_DOCKS": (m_region_docks, "ambience"),
        "REGION_GARDENS": (m_region_gardens, "ambience"), "REGION_THEATRE": (m_region_theatre, "ambience"),
        "REGION_RAILYARD": (m_region_railyard, "ambience"),
        "ARREST_START": (m_arrest_start, "voice"), "ARREST_SUCCESS": (m_arrest_success, "voice"),
        "ARREST_FAILED": (m_arrest_failed, "voice"),
        "ARREST_CORRECT_MALE": (m_correct_male, "voice"), "ARREST_CORRECT_FEMALE": (m_correct_female, "voice"),
        "ARREST_ESCAPED_MALE": (m_escaped_male, "voice"), "ARREST_ESCAPED_FEMALE": (m_escaped_female, "voice"),
        "COOP_ESCAPE": (m_coop_escape, "fx"), "TIP": (m_tip, "voice"), "KEYCLICK": (m_keyclick, "key"),
        "KEYPAD-INVALID": (m_keypad_invalid, "key"),
    }
    classic = {
        "FLOOR": (k_floor, "beep"), "DOOR": (k_door, "beep"), "WINDOW": (k_window, "beep"),
        "STREET": (k_street, "beep"), "BLOCKED": (k_blocked, "beep"), "STAY": (k_stay, "beep"),
        "CRIME": (k_crime, "beep"), "SUBWAY": (k_subway, "beep"),
        "ARREST_START": (k_arrest_start, "beep"), "ARREST_SUCCESS": (k_arrest_success, "beep"),
        "ARREST_FAILED": (k_arrest_failed, "beep"),
        "ARREST_CORRECT_MALE": (lambda c: k_oh_no(c, 3), "beep"),
        "ARREST_CORRECT_FEMALE": (lambda c: k_oh_no(c, 4), "beep"),
        "ARREST_ESCAPED_MALE": (lambda c: k_laugh(c, 4), "beep"),
        "ARREST_ESCAPED_FEMALE": (lambda c: k_laugh(c, 5), "beep"),
        "COOP_ESCAPE": (k_coop_escape, "beep"), "TIP": (k_tip, "beep"), "KEYCLICK": (k_keyclick, "key"),
        "KEYPAD-INVALID": (k_keypad_invalid, "key"),
    }
    for d in range(10):
        modern["KEYPAD-%d" % d] = (m_keypad(d), "key")
        classic["KEYPAD-%d" % d] = (k_keypad(d), "beep")
    for r in REGIONS:
        # the unit's motifs are as loud as its other bleeps
        classic["REGION_" + r] = (k_region(r), "beep")
    jobs = []
    for set_name, table in (("MODERN", modern), ("CLASSIC", classic)):
        missing = [n for n in SOUND_NAMES if n not in table]
        if missing:
            raise SystemExit("set %s lacks %s" % (set_name, ", ".join(missing)))
        for name in SOUND_NAMES:
            fn, kind = table[name]
            jobs.append((set_name, name, fn, kind, CLUE_DIR / set_name / (name + ".ogg")))
    jobs.append(("core", "click", ui_click, "ui", CORE_DIR / "click.ogg"))
    jobs.append(("core", "back", ui_back, "ui", CORE_DIR / "back.ogg"))
    prototype = {"Auction": (p_auction, "fx")}
    for name in PROTO_SOUNDS:
        fn, kind = prototype[name]
        jobs.append(("prototyping", name, fn, kind, PROTO_DIR / (name + ".ogg")))
    return jobs


def seed_of(set_name, name):
    # stable across runs and Python versions (str hash is salted)
    return sum((i + 1) * ord(ch) for i, ch in enumerate(set_name + "/" + name))


def finish(c, src, dest, kind):
    """Fades the ends, matches loudness and writes the Vorbis file."""
    d = duration(src)
    faded = c.fx(src, "fade", "t", "0.002", float(d), float(min(0.03, d / 4)))
    pk, loud = stats(faded)
    if kind not in ("ui", "ambience") and pk - loud > MAX_CREST_DB:
        # footsteps, ticks and clicks: tame the transients so that the clip can
        # reach the common loudness without its peaks passing the cap
        faded = c.fx(faded, "gain", "-n", "-0.1", "compand", "0.001,0.12",
                     "6:-60,-60,-30,-30,0,-14", "0", "-90", "0.002")
        pk, loud = stats(faded)
    peak_cap = UI_PEAK_DB if kind == "ui" else PEAK_DB
    gain = min(LOUD[kind] - loud, peak_cap - pk)
    dest.parent.mkdir(parents=True, exist_ok=True)
    tmp = dest.with_suffix(".tmp.ogg")
    run(["sox", "-R", "-V1", faded, "-r", str(RATE), "-c", "1", "-C", "3", str(tmp), "gain", "%.3f" % gain])
    os.replace(tmp, dest)


def build(job, workroot):
    set_name, name, fn, kind, dest = job
    work = tempfile.mkdtemp(prefix="%s_%s_" % (set_name, name), dir=workroot)
    c = Clip(work, seed_of(set_name, name))
    finish(c, fn(c), dest, kind)
    shutil.rmtree(work, ignore_errors=True)
    pk, loud = stats(str(dest))
    return {"set": set_name, "name": name, "kind": kind, "path": dest,
            "duration": round(duration(str(dest)), 3), "peak": pk, "loud": loud,
            "bytes": dest.stat().st_size}


def write_manifest(results):
    sets = []
    for set_name in SETS:
        rows = [r for r in results if r["set"] == set_name]
        rows.sort(key=lambda r: SOUND_NAMES.index(r["name"]))
        sets.append({
            "name": set_name,
            "displayNameKey": "SOUND_CATEGORY_" + set_name,
            "sounds": [{"name": r["name"], "file": r["path"].relative_to(CLUE_DIR).as_posix(),
                        "duration": r["duration"],
                        "caption": "CAPTION_%s_%s" % (set_name, r["name"])} for r in rows],
        })
    manifest = {"format": "ogg-vorbis", "sampleRate": RATE, "channels": 1,
                "regions": {"GAMEBOARD_STANDARD": STANDARD_REGIONS, "GAMEBOARD_CLASSIC": CLASSIC_REGIONS},
                "sets": sets}
    (CLUE_DIR / "manifest.json").write_text(json.dumps(manifest, indent=2) + "\n")


def write_proto_manifest(results):
    """The prototype's own manifest; clips not rebuilt in this run keep their listed durations."""
    mf = PROTO_DIR / "manifest.json"
    old = {}
    if mf.exists():
        old = {snd["name"]: snd for snd in json.loads(mf.read_text()).get("sounds", [])}
    fresh = {r["name"]: r["duration"] for r in results if r["set"] == "prototyping"}
    sounds = []
    for name in PROTO_SOUNDS:
        dur = fresh.get(name, old.get(name, {}).get("duration"))
        if dur is None:
            continue
        sounds.append({"name": name, "file": name + ".ogg", "duration": dur,
                       "caption": "CAPTION_PROTOTYPING_" + name.upper(), "volumeCategory": "Effects"})
    manifest = {"format": "ogg-vorbis", "sampleRate": RATE, "channels": 1, "sounds": sounds}
    PROTO_DIR.mkdir(parents=True, exist_ok=True)
    mf.write_text(json.dumps(manifest, indent=2) + "\n")


def check():
    """Checks the committed files against the name table without regenerating."""
    problems = []
    mf = CLUE_DIR / "manifest.json"
    if not mf.exists():
        return ["no manifest at %s" % mf]
    manifest = json.loads(mf.read_text())
    by_set = {s["name"]: s for s in manifest.get("sets", [])}
    for set_name in SETS:
        entry = by_set.get(set_name)
        if entry is None:
            problems.append("set %s missing from the manifest" % set_name)
            continue
        listed = {snd["name"]: snd for snd in entry["sounds"]}
        for name in SOUND_NAMES:
            snd = listed.get(name)
            if snd is None:
                problems.append("%s/%s not in the manifest" % (set_name, name))
                continue
            path = CLUE_DIR / snd["file"]
            if not path.is_file():
                problems.append("%s/%s: %s does not exist" % (set_name, name, snd["file"]))
            if not (MIN_LEN - 1e-3 <= snd["duration"] <= MAX_LEN + 1e-3):
                problems.append("%s/%s: %.3f s is out of bounds" % (set_name, name, snd["duration"]))
        for name in listed:
            if name not in SOUND_NAMES:
                problems.append("%s/%s is listed but no page asks for it" % (set_name, name))
    for core in ("click.ogg", "back.ogg"):
        if not (CORE_DIR / core).is_file():
            problems.append("core sound %s does not exist" % core)
    pm = PROTO_DIR / "manifest.json"
    if not pm.exists():
        problems.append("no manifest at %s" % pm)
    else:
        listed = {snd["name"]: snd for snd in json.loads(pm.read_text()).get("sounds", [])}
        for name in PROTO_SOUNDS:
            snd = listed.get(name)
            if snd is None:
                problems.append("prototyping/%s not in the manifest" % name)
                continue
            if not (PROTO_DIR / snd["file"]).is_file():
                problems.append("prototyping/%s: %s does not exist" % (name, snd["file"]))
            if not (MIN_LEN - 1e-3 <= snd["duration"] <= MAX_LEN + 1e-3):
                problems.append("prototyping/%s: %.3f s is out of bounds" % (name, snd["duration"]))
        for name in listed:
            if name not in PROTO_SOUNDS:
                problems.append("prototyping/%s is listed but the prototype never asks for it" % name)
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", nargs="*", help="regenerate only these sound names (all sets)")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--keep-temp", action="store_true")
    ap.add_argument("--check", action="store_true", help="only check the committed files (no sox needed)")
    args = ap.parse_args()
    if args.check:
        problems = check()
        for p in problems:
            print(p, file=sys.stderr)
        print("%d problems" % len(problems))
        return 1 if problems else 0
    for tool in ("sox", "soxi", "espeak-ng"):
        if shutil.which(tool) is None:
            raise SystemExit("%s is missing: apt-get install sox libsox-fmt-all espeak-ng" % tool)

    jobs = recipes()
    if args.only:
        jobs = [j for j in jobs if j[1] in args.only]
    workroot = tempfile.mkdtemp(prefix="qv-sounds-")
    try:
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            results = list(pool.map(lambda j: build(j, workroot), jobs))
    finally:
        if not args.keep_temp:
            shutil.rmtree(workroot, ignore_errors=True)

    if any(r["set"] == "prototyping" for r in results):
        write_proto_manifest(results)
    if not args.only:
        write_manifest(results)
    elif any(r["set"] != "prototyping" for r in results):
        # keep the manifest's durations true for the clips just remade
        mf = CLUE_DIR / "manifest.json"
        if mf.exists():
            manifest = json.loads(mf.read_text())
            fresh = {(r["set"], r["name"]): r["duration"] for r in results}
            for s in manifest["sets"]:
                for snd in s["sounds"]:
                    snd["duration"] = fresh.get((s["name"], snd["name"]), snd["duration"])
            mf.write_text(json.dumps(manifest, indent=2) + "\n")

    bad = []
    print("%-8s %-24s %-8s %7s %7s %7s %7s" % ("set", "name", "kind", "secs", "peak", "loud", "KiB"))
    for r in results:
        flag = ""
        if not (MIN_LEN - 1e-3 <= r["duration"] <= MAX_LEN + 1e-3):
            flag = "  <-- length"
            bad.append(r)
        elif r["peak"] > -1.0:
            flag = "  <-- peak"
            bad.append(r)
        print("%-8s %-24s %-8s %7.3f %7.1f %7.1f %7.1f%s" % (
            r["set"], r["name"], r["kind"], r["duration"], r["peak"], r["loud"], r["bytes"] / 1024, flag))
    total = sum(r["bytes"] for r in results)
    print("%d clips, %.1f KiB" % (len(results), total / 1024))
    if bad:
        print("%d clips out of bounds" % len(bad), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
