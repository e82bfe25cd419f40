#!/usr/bin/env python3
"""Checks of the generated art, models and sounds; each subcommand is one CTest test."""
import filecmp
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
GENERATE = os.path.join(REPO, "tools", "art", "generate.py")
sys.path.insert(0, os.path.join(REPO, "tools", "art"))

from artlib import png, gltf  # noqa: E402

SPECIES = """Default Shadow Scrambled Ears Big_Spotted CoolZof ScientistZof RibbonZof Present Ghost_Blanket
Ghost_Goast Poop Fly Posh Candle Clock Snowball Snowman Tree_Pine Cup Umbrella Muffin Planet Robot_Box
Robot_Short IceCream Lollipop Candy_Wrapped Fish_Angler Fish_Jelly Clam Fireball Volcano Crab SandCastle
Snake Paper Pencil PaperClip Bread Bee Cheese Panda Bamboo Lotus Pumpkin Bat Candy_Corn Santa Stocking
Heart Cupid Muscle Muscle_Chef Muscle_Nurse Muscle_Nerd Muscle_Cool""".split()
CREATURE_STATES = ["hatch", "idle_happy", "idle_neutral", "idle_sad", "idle_tired", "idle_uneasy",
                   "reaction_happy", "reaction_sad", "sleep_start", "sleep_sleeping", "sleep_end",
                   "poop_happy", "poop_sad", "fail_dead", "fail_ran"]
EGGS = """Plain Spotted Cool Present Poop Ghost Posh Cafe Candy Coconut Fire Office Picnic Snow Tech Water
Zen Muscle Halloween Christmas ValentinesDay""".split()
EGG_STATES = ["idle", "idle crack 1", "idle crack 2", "idle crack 3", "idle break", "idle dead"]
DEVICES = """none zof egg digital pocket badge heart tracker grip monitor gear squiggle rollcage sporty flip
musicPod cat chicken apple turnip briefcase cookieJar diamond frog blush iceCream luxury melon
motherboard communicator pillow popsicle industrial spaceship star toast sunflower""".split()
BASE_SKINS = "sunset midnight cream bubblegum electric sorbet ice citrus sakura spice".split()
DEVICE_NODES = ["model", "body", "screen", "button_left", "button_center", "button_right", "tab"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def files_under(root):
    out = set()
    for base, _, names in os.walk(root):
        for n in names:
            out.add(os.path.relpath(os.path.join(base, n), root))
    return out


def deterministic():
    """Two fresh runs give the same bytes, and the committed assets are what a fresh run gives."""
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        runs = [subprocess.Popen([sys.executable, GENERATE, "--out", d, "--jobs", "4"]) for d in (a, b)]
        for r in runs:
            check(r.wait() == 0, "generate.py failed")
        fa, fb = files_under(a), files_under(b)
        check(fa == fb, "the two runs wrote different files: %s" % sorted(fa ^ fb)[:10])
        check(len(fa) > 500, "a run wrote only %d files" % len(fa))
        for rel in sorted(fa & fb):
            if not filecmp.cmp(os.path.join(a, rel), os.path.join(b, rel), shallow=False):
                failures.append("differs between runs: " + rel)
        for rel in sorted(fa):
            committed = os.path.join(ASSETS, rel)
            if not os.path.exists(committed):
                failures.append("not committed: assets/" + rel)
            elif not filecmp.cmp(os.path.join(a, rel), committed, shallow=False):
                failures.append("stale (regenerate): assets/" + rel)


def _sheet(resource):
    with open(os.path.join(ASSETS, resource + ".sheet.json"), encoding="utf-8") as f:
        side = json.load(f)
    with open(os.path.join(ASSETS, resource + ".png"), "rb") as f:
        w, h, rgba = png.decode(f.read())
    return side, w, h, rgba


def _check_sheet(resource, states):
    if not os.path.exists(os.path.join(ASSETS, resource + ".sheet.json")):
        failures.append("missing sheet " + resource)
        return
    side, w, h, rgba = _sheet(resource)
    names = {fr["name"]: fr for fr in side["frames"]}
    for state in states:
        info = side.get("states", {}).get(state)
        if not info:
            failures.append("%s: no state %r" % (resource, state))
            continue
        check(info["fps"] > 0 and isinstance(info["loop"], bool), "%s: bad timing for %s" % (resource, state))
        inked = 0
        for i in range(info["frames"]):
            fr = names.get("%s_%d" % (state, i))
            if fr is None:
                failures.append("%s: frame %s_%d missing" % (resource, state, i))
                continue
            x, y, fw, fh = fr["rect"]
            check(x >= 0 and y >= 0 and x + fw <= w and y + fh <= h, "%s: frame outside the image" % resource)
            px, py = fr["pivot"]
            check(0 <= px <= 1 and 0 <= py <= 1, "%s: pivot not normalised" % resource)
            alphas = {rgba[((y + yy) * w + x + xx) * 4 + 3] for yy in range(fh) for xx in range(fw)}
            check(alphas <= {0, 255}, "%s: %s_%d has partial alpha on the LCD" % (resource, state, i))
            inked += 255 in alphas
        check(inked > 0, "%s: state %s draws nothing" % (resource, state))


def creatures():
    for name in SPECIES:
        _check_sheet("Creatures/%s/%s" % (name, name), CREATURE_STATES)
        art = os.path.join(ASSETS, "Creatures/img_creature_%s_art.png" % name.lower())
        check(os.path.exists(art), "missing art picture for " + name)


def eggs():
    for name in EGGS:
        _check_sheet("Eggs/%s/%s" % (name, name), EGG_STATES)
        check(os.path.exists(os.path.join(ASSETS, "Eggs/img_egg_icon_%s.png" % name.lower())),
              "missing egg icon for " + name)


def devices():
    for device in DEVICES:
        path = os.path.join(ASSETS, "Devices/Models/%s.gltf" % device)
        if not os.path.exists(path):
            failures.append("missing model " + device)
            continue
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        check(doc["asset"]["version"] == "2.0", device + ": not glTF 2.0")
        check(doc["buffers"][0]["uri"].startswith("data:"), device + ": buffer not embedded")
        names = [n.get("name") for n in doc["nodes"]]
        for required in DEVICE_NODES:
            check(names.count(required) == 1, "%s: node %r appears %d times" % (device, required, names.count(required)))
        data = gltf.decode_buffer(doc)
        check(len(data) == doc["buffers"][0]["byteLength"], device + ": buffer length")
        xs = []
        for mesh in doc["meshes"]:
            for prim in mesh["primitives"]:
                attrs = prim["attributes"]
                for a in ("POSITION", "NORMAL", "TEXCOORD_0"):
                    check(a in attrs, "%s: mesh %s lacks %s" % (device, mesh["name"], a))
                count = doc["accessors"][attrs["POSITION"]]["count"]
                top = max(gltf.read_floats(doc, data, prim["indices"]))
                check(top < count, "%s: mesh %s indexes past its vertices" % (device, mesh["name"]))
                acc = doc["accessors"][attrs["POSITION"]]
                xs += [acc["min"][0], acc["max"][0]]
        width = max(xs) - min(xs)
        check(0.04 <= width <= 0.10, "%s: %.3f m wide, expected a hand-held size" % (device, width))
        if device != "none":
            for skin in BASE_SKINS:
                check(os.path.exists(os.path.join(ASSETS, "DeviceThumbnails/%s-%s.png" % (device, skin))),
                      "missing thumbnail %s-%s" % (device, skin))


def sounds():
    with open(os.path.join(ASSETS, "Audio/sound_index.json"), encoding="utf-8") as f:
        index = json.load(f)["sounds"]
    with open(os.path.join(HERE, "sound_keys.txt"), encoding="utf-8") as f:
        keys = [k for line in f if not line.startswith("#") for k in line.split()]
    for key in keys:
        resource = index.get(key.lower())  # the game lower-cases keys before it looks them up
        if resource is None:
            failures.append("no sound for key " + key)
            continue
        path = os.path.join(ASSETS, resource + ".wav")
        if not os.path.exists(path):
            failures.append("missing file for %s: %s" % (key, resource))
            continue
        with wave.open(path) as w:
            ok = w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == 44100
            check(ok, key + ": not 16-bit mono 44100 Hz")
            check(0 < w.getnframes() < 44100 * 3, key + ": not a short effect")
    with open(os.path.join(ASSETS, "Audio/Music/music_index.json"), encoding="utf-8") as f:
        tracks = json.load(f)["tracks"]
    lengths = {}
    for name in ("bgm_default", "bgm_sleepy", "bgm_title"):
        with wave.open(os.path.join(ASSETS, tracks[name]["path"] + ".wav")) as w:
            lengths[name] = w.getnframes()
    check(lengths["bgm_default"] == lengths["bgm_sleepy"], "the sleepy track must match the default one's length")


def font():
    with open(os.path.join(ASSETS, "Fonts/pixel_font.json"), encoding="utf-8") as f:
        meta = json.load(f)
    needed = [chr(c) for c in range(32, 127)] + list("àâäæçéèêëîïôœùûüÿÀÂÄÆÇÉÈÊËÎÏÔŒÙÛÜŸ«»€")
    for ch in needed:
        check(ch in meta["glyphs"], "font lacks %r" % ch)


def main():
    tests = {"deterministic": deterministic, "creatures": creatures, "eggs": eggs, "devices": devices,
             "sounds": sounds, "font": font}
    tests[sys.argv[1]]()
    for f in failures[:40]:
        print("FAIL:", f)
    if len(failures) > 40:
        print("... and %d more" % (len(failures) - 40))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
