"""A tiny chip-style synthesiser: oscillators, noise, envelopes, note sequences; 16-bit WAV out."""
import io
import math
import random
import struct
import wave

RATE = 44100
NOTE_INDEX = {"C": 0, "C#": 1, "DB": 1, "D": 2, "D#": 3, "EB": 3, "E": 4, "F": 5, "F#": 6, "GB": 6,
              "G": 7, "G#": 8, "AB": 8, "A": 9, "A#": 10, "BB": 10, "B": 11}


def note_freq(name):
    """'A4' -> 440.0; sharps '#' and flats 'b'."""
    name = name.strip()
    octave = int(name[-1]) if name[-1].isdigit() else 4
    key = name[:-1].upper() if name[-1].isdigit() else name.upper()
    midi = 12 * (octave + 1) + NOTE_INDEX[key]
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def _wave_fn(kind):
    if kind == "sine":
        return lambda p: math.sin(2 * math.pi * p)
    if kind == "tri":
        return lambda p: 4 * abs(p - 0.5) - 1
    if kind == "saw":
        return lambda p: 2 * p - 1
    if kind == "pulse":
        return lambda p: 1.0 if p < 0.25 else -1.0
    if kind == "pulse12":
        return lambda p: 1.0 if p < 0.125 else -1.0
    return lambda p: 1.0 if p < 0.5 else -1.0  # square


def tone(buf, start, dur, f0, f1=None, wave_kind="square", vol=0.3, attack=0.004, decay=None,
         vibrato=0.0, vib_rate=6.0, wrap=False):
    """Adds a tone to buf (a list of floats) from sample start; the pitch glides f0 -> f1.
    decay: exponential fall time constant in seconds (None: flat with a short release).
    wrap: samples past the end continue at the start (seamless music loops)."""
    f1 = f0 if f1 is None else f1
    n = int(dur * RATE)
    fn = _wave_fn(wave_kind)
    phase = 0.0
    release = min(0.02, dur / 3)
    size = len(buf)
    for i in range(n):
        t = i / RATE
        k = i / n
        f = f0 + (f1 - f0) * k
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * vib_rate * t)
        phase = (phase + f / RATE) % 1.0
        if t < attack:
            env = t / attack
        elif decay:
            env = math.exp(-(t - attack) / decay)
        else:
            env = 1.0
        if dur - t < release:
            env *= (dur - t) / release
        j = start + i
        if j >= size:
            if not wrap:
                break
            j %= size
        buf[j] += fn(phase) * vol * env


def noise(buf, start, dur, vol=0.3, lp0=0.5, lp1=None, attack=0.002, decay=None, seed=1, wrap=False,
          step=1):
    """White noise through a one-pole low-pass whose coefficient glides lp0 -> lp1 (0..1);
    step > 1 holds each value for that many samples (grittier, chip-like)."""
    rng = random.Random(seed)
    lp1 = lp0 if lp1 is None else lp1
    n = int(dur * RATE)
    y = 0.0
    v = 0.0
    size = len(buf)
    release = min(0.02, dur / 3)
    for i in range(n):
        if i % step == 0:
            v = rng.uniform(-1, 1)
        k = i / n
        a = lp0 + (lp1 - lp0) * k
        y += a * (v - y)
        t = i / RATE
        env = t / attack if t < attack else (math.exp(-(t - attack) / decay) if decay else 1.0)
        if dur - t < release:
            env *= (dur - t) / release
        j = start + i
        if j >= size:
            if not wrap:
                break
            j %= size
        buf[j] += y * vol * env


def to_wav(buf, peak=0.9):
    top = max((abs(x) for x in buf), default=0.0)
    gain = peak / top if top > peak else 1.0
    data = bytearray()
    pack = struct.Struct("<h").pack
    for x in buf:
        data += pack(int(max(-1.0, min(1.0, x * gain)) * 32767))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))
    return out.getvalue()
