"""Sound effects from the recipe table data/sounds.txt, written as Audio/<group>/<key>.wav."""
import os

from artlib import synth
from artlib.output import seed_of


def _freq(value):
    try:
        return float(value)
    except ValueError:
        return synth.note_freq(value)


def parse_table(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            key, group, recipe = line.split(None, 2)
            entries.append((key, group, recipe))
    return entries


def _voice(buf, start, text, seed):
    words = text.split()
    kind, args = words[0], dict(w.split("=", 1) for w in words[1:])
    wave_kind = args.get("w", "square")
    vol = float(args.get("v", 0.3))
    dec = float(args["dec"]) if "dec" in args else None
    vib = float(args.get("vib", 0))
    if kind == "t":
        d = float(args["d"])
        f0 = _freq(args["f"])
        f1 = _freq(args["to"]) if "to" in args else None
        synth.tone(buf, start, d, f0, f1, wave_kind, vol, decay=dec, vibrato=vib)
        return int(d * synth.RATE)
    if kind == "n":
        step = float(args["st"])
        notes = args["notes"].split(",")
        pos = start
        for n in notes:
            synth.tone(buf, pos, step * 0.95, _freq(n), None, wave_kind, vol, decay=dec, vibrato=vib)
            pos += int(step * synth.RATE)
        return pos - start
    if kind == "x":
        d = float(args["d"])
        lp0 = float(args.get("lp", 0.5))
        lp1 = float(args["lpto"]) if "lpto" in args else None
        synth.noise(buf, start, d, vol, lp0, lp1, decay=dec, seed=seed, step=int(args.get("step", 1)))
        return int(d * synth.RATE)
    if kind == "r":
        return int(float(args["d"]) * synth.RATE)
    raise ValueError("unknown voice %r" % text)


def _length(recipe):
    total = 0.0
    for part in recipe.split(";"):
        longest = 0.0
        for v in part.split("&"):
            words = v.split()
            args = dict(w.split("=", 1) for w in words[1:])
            if words[0] == "n":
                longest = max(longest, float(args["st"]) * len(args["notes"].split(",")))
            else:
                longest = max(longest, float(args["d"]))
        total += longest
    return total


def render(key, recipe):
    buf = [0.0] * (int((_length(recipe) + 0.02) * synth.RATE))
    pos = 0
    for i, part in enumerate(recipe.split(";")):
        longest = 0
        for j, v in enumerate(part.split("&")):
            longest = max(longest, _voice(buf, pos, v.strip(), seed_of(key, i, j)))
        pos += longest
    return synth.to_wav(buf, peak=0.8)


def make(output, data_dir):
    index = {}
    for key, group, recipe in parse_table(os.path.join(data_dir, "sounds.txt")):
        if key != key.lower():
            raise ValueError("sound keys are lower case: %s" % key)
        output.write_bytes("Audio/%s/%s.wav" % (group, key), render(key, recipe))
        index[key] = "Audio/%s/%s" % (group, key)
    output.write_json("Audio/sound_index.json", {"sounds": index})
