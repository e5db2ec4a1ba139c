#!/usr/bin/env python3
"""Synthesises the game's sound clips into this folder (16-bit mono WAV).

    python3 assets/sounds/make_sounds.py [OUT_DIR]

Every clip is built from sines, noise and simple filters with a fixed random seed, so the same
script always writes the same bytes. Each effect is scaled to the same loudness (RMS over its
loud part) and kept under a peak of -1 dBFS, so none clips and none stands out; the music sits
lower, under the effects.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
MUSIC_RATE = 22050
EFFECT_RMS_DB = -15.0   # loudness every effect is matched to
MUSIC_RMS_DB = -22.0
PEAK_DB = -1.0


def db(x):
    return 10 ** (x / 20.0)


def silence(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def envelope(n, attack, decay, rate=RATE):
    """A fast linear attack then an exponential decay (decay = seconds to fall by 1/e)."""
    a = max(1, int(attack * rate))
    out = []
    for i in range(n):
        t = i / rate
        rise = min(1.0, i / a)
        out.append(rise * math.exp(-t / decay))
    return out


def tone(freq, seconds, partials=((1, 1.0),), rate=RATE, sweep_to=None):
    """A tone with the given (multiple, amplitude) partials, optionally gliding to sweep_to."""
    n = int(seconds * rate)
    out = [0.0] * n
    for mult, amp in partials:
        phase = 0.0
        for i in range(n):
            f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / n)
            phase += 2 * math.pi * f * mult / rate
            out[i] += amp * math.sin(phase)
    return out


def noise(seconds, rng, rate=RATE):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * rate))]


def lowpass(x, cutoff, rate=RATE):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out, y = [], 0.0
    for i, v in enumerate(x):
        c = cutoff[i] if isinstance(cutoff, list) else cutoff
        a = 1 - math.exp(-2 * math.pi * c / rate)
        y += a * (v - y)
        out.append(y)
    return out


def bandpass(x, centre, q, rate=RATE):
    """State-variable band-pass; centre may be a per-sample list."""
    low = band = 0.0
    out = []
    damp = 1.0 / q
    for i, v in enumerate(x):
        c = centre[i] if isinstance(centre, list) else centre
        f = 2 * math.sin(math.pi * min(c, rate / 6) / rate)
        high = v - low - damp * band
        band += f * high
        low += f * band
        out.append(band)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(*tracks):
    n = max(len(t) for t, _ in tracks)
    out = [0.0] * n
    for t, gain in tracks:
        for i, v in enumerate(t):
            out[i] += v * gain
    return out


def delayed(x, seconds, rate=RATE):
    return [0.0] * int(seconds * rate) + x


def fades(x, fade_in=0.002, fade_out=0.01, rate=RATE):
    """Short ramps at both ends so no clip starts or stops with a click."""
    n = len(x)
    fi, fo = max(1, int(fade_in * rate)), max(1, int(fade_out * rate))
    out = list(x)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def level(x, rms_db, rate=RATE):
    """Scales to the target RMS over the loud part (samples within 30 dB of the peak), then
    limits the peak."""
    peak = max(abs(v) for v in x) or 1.0
    loud = [v for v in x if abs(v) > peak * db(-30)]
    rms = math.sqrt(sum(v * v for v in loud) / len(loud))
    gain = db(rms_db) / rms
    gain = min(gain, db(PEAK_DB) / peak)
    return [v * gain for v in x]


def write(path, x, rate=RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767)))) for v in x))


# The clips.

def knock(rng):
    # A hollow plastic pin struck: a short thump, two body resonances and a click of noise.
    n = int(0.22 * RATE)
    body = mix((tone(520, 0.22, ((1, 1.0), (2.76, 0.35))), 1.0), (tone(930, 0.22), 0.4))
    body = mul(body, envelope(n, 0.001, 0.045))
    thump = mul(tone(150, 0.22, sweep_to=80), envelope(n, 0.001, 0.03))
    click = mul(bandpass(noise(0.22, rng), 2500, 1.2), envelope(n, 0.0005, 0.006))
    return fades(mix((body, 0.7), (thump, 0.8), (click, 1.2)))


def cut(rng):
    # A quick swish rising in pitch, then the snip of the rope parting.
    seconds = 0.24
    n = int(seconds * RATE)
    centre = [1200 + 4800 * (i / n) ** 1.5 for i in range(n)]
    swish = bandpass(noise(seconds, rng), centre, 2.0)
    shape = [math.sin(math.pi * min(1.0, i / n)) ** 2 for i in range(n)]
    swish = mul(swish, shape)
    snip_n = int(0.06 * RATE)
    snip = mul(bandpass(noise(0.06, rng), 5000, 3.0), envelope(snip_n, 0.0005, 0.01))
    return fades(mix((swish, 1.0), (delayed(snip, 0.15), 0.8)))


def explode(rng):
    # A low boom: rumbling noise whose brightness falls away, over a sinking sine.
    seconds = 0.9
    n = int(seconds * RATE)
    cutoff = [3000 * math.exp(-i / RATE / 0.08) + 120 for i in range(n)]
    rumble = mul(lowpass(lowpass(noise(seconds, rng), cutoff), cutoff), envelope(n, 0.002, 0.25))
    boom = mul(tone(90, seconds, sweep_to=38), envelope(n, 0.003, 0.22))
    return fades(mix((rumble, 2.5), (boom, 0.8)), fade_out=0.08)


def bell(freq, seconds, decay):
    n = int(seconds * RATE)
    return mul(tone(freq, seconds, ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))), envelope(n, 0.002, decay))


def coin(rng):
    # The two-note chime of a picked-up coin.
    first = bell(988, 0.08, 0.05)
    second = bell(1319, 0.38, 0.12)
    return fades(mix((first, 0.8), (delayed(second, 0.07), 1.0)), fade_out=0.03)


def button(rng):
    # A soft pop.
    n = int(0.07 * RATE)
    return fades(mul(tone(880, 0.07, ((1, 1.0), (2, 0.2)), sweep_to=420), envelope(n, 0.001, 0.018)))


def clear(rng):
    # A bright rising arpeggio ending on a held chord.
    notes = [523.25, 659.25, 783.99, 1046.5]
    parts = [(delayed(bell(f, 0.9 - 0.09 * i, 0.28), 0.09 * i), 0.6) for i, f in enumerate(notes)]
    return fades(mix(*parts), fade_out=0.06)


def praise(rng):
    # A sparkle: quick high bell notes climbing.
    notes = [1318.5, 1568.0, 1975.5, 2637.0, 3136.0]
    parts = [(delayed(bell(f, 0.3, 0.08), 0.045 * i), 0.5) for i, f in enumerate(notes)]
    return fades(mix(*parts), fade_out=0.05)


def music(rng):
    # A calm loop of 4 bars at 120 bpm in C major: soft plucked chords and a bass, ending where
    # it starts so it loops without a seam.
    rate = MUSIC_RATE
    beat = 0.5
    chords = [(261.63, 329.63, 392.0), (220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (196.0, 246.94, 293.66)]
    bars = chords
    total = int(len(bars) * 4 * beat * rate)
    out = [0.0] * total

    def pluck(freq, start, seconds, gain, decay):
        n = int(seconds * rate)
        s = int(start * rate)
        phase = 0.0
        for i in range(n):
            if s + i >= total:
                break
            t = i / rate
            phase += 2 * math.pi * freq / rate
            v = math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.08 * math.sin(3 * phase)
            out[s + i] += gain * v * min(1.0, t / 0.004) * math.exp(-t / decay)

    for b, chord in enumerate(bars):
        bar_start = b * 4 * beat
        pluck(chord[0] / 2, bar_start, 2.0, 0.5, 0.6)
        pluck(chord[0] / 2, bar_start + 2 * beat, 1.0, 0.35, 0.4)
        for k in range(8):
            note = chord[(k * 2 + (k // 4)) % 3] * (2 if k % 4 == 3 else 1)
            pluck(note, bar_start + k * beat / 2, 0.5, 0.22, 0.18)
    # The loop point: the last notes' tails fade before the end.
    tail = int(0.05 * rate)
    for i in range(tail):
        out[total - 1 - i] *= i / tail
    return out


EFFECTS = {"knock": knock, "cut": cut, "explode": explode, "coin": coin, "button": button,
           "clear": clear, "praise": praise}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    for name, make in EFFECTS.items():
        rng = random.Random(name)
        write(os.path.join(out_dir, name + ".wav"), level(make(rng), EFFECT_RMS_DB))
    write(os.path.join(out_dir, "bgm.wav"), level(music(random.Random("bgm")), MUSIC_RMS_DB, MUSIC_RATE),
          MUSIC_RATE)


if __name__ == "__main__":
    main()
