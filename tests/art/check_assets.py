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


def _generate(out, families=None):
    cmd = [sys.executable, GENERATE, "--out", out, "--jobs", str(os.cpu_count() or 4)]
    if families:
        cmd += ["--only"] + sorted(families)
    # another hash seed than the last run, so nothing may hang on Python's hash()
    env = dict(os.environ, PYTHONHASHSEED=str(os.getpid() % 4000 + 1))
    return subprocess.run(cmd, env=env).returncode == 0


# Which generator family writes which files (first matching prefix).
FAMILY_OF_PATH = [("Creatures/", "creatures"), ("Eggs/", "eggs"), ("Sprites/", "icons"), ("NPCs/", "icons"),
                  ("Fonts/", "font"), ("Audio/Music/", "music"), ("Audio/", "sounds"), ("Devices/Models/", "devices"),
                  ("DeviceThumbnails/", "devices"), ("Devices/", "deviceparts"), ("Poop/", "deviceparts"),
                  ("mat_error", "deviceparts"), ("Items/", "items"), ("Avatar/", "avatar"),
                  ("Backgrounds/", "backgrounds"), ("BackgroundPictures/", "backgrounds"), ("UI/", "ui"),
                  ("Scenes/Backgrounds/", "backgroundscenes")]


# Animation clips, controllers and view templates beside the creature and egg sheets.
CONTROLLER_SUFFIXES = (".clip.json", ".controller.json", ".template.json")


def _family_of(rel):
    rel = rel.replace(os.sep, "/")
    if rel.startswith(("Creatures/", "Eggs/")) and rel.endswith(CONTROLLER_SUFFIXES):
        return "controllers"
    if rel.startswith("Scenes/Devices/"):
        return "devicescenes"
    if rel.startswith("Avatar/") and rel.endswith(".template.json"):
        return "avatartemplates"
    return next((family for prefix, family in FAMILY_OF_PATH if rel.startswith(prefix)), None)


def deterministic():
    """A fresh run gives the committed bytes; a family that differs is run once more to tell a
    stale commit (same bytes twice) from an unstable generator (different bytes)."""
    with tempfile.TemporaryDirectory() as a:
        check(_generate(a), "generate.py failed")
        fresh = files_under(a)
        check(len(fresh) > 1000, "a run wrote only %d files" % len(fresh))
        differing = []
        for rel in sorted(fresh):
            committed = os.path.join(ASSETS, rel)
            if not os.path.exists(committed):
                failures.append("not committed: assets/" + rel)
            elif not filecmp.cmp(os.path.join(a, rel), committed, shallow=False):
                differing.append(rel)
        if not differing:
            return
        families = {_family_of(rel) for rel in differing}
        with tempfile.TemporaryDirectory() as b:
            check(_generate(b, None if None in families else families), "generate.py failed")
            for rel in differing:
                again = os.path.join(b, rel)
                if os.path.exists(again) and filecmp.cmp(os.path.join(a, rel), again, shallow=False):
                    failures.append("stale (regenerate): assets/" + rel)
                else:
                    failures.append("differs between runs: " + rel)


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


def _check_clips(folder, name, states):
    """Each state's clip swaps the sheet's frames in order at the sheet's fps and loops as the sheet says."""
    sheet = "%s/%s/%s" % (folder, name, name)
    if not os.path.exists(os.path.join(ASSETS, sheet + ".sheet.json")):
        return  # reported by the sheet checks
    timing = _sheet(sheet)[0]["states"]
    for state in states:
        path = os.path.join(ASSETS, "%s/%s/Clips/%s.clip.json" % (folder, name, state.replace(" ", "_")))
        if not os.path.exists(path):
            failures.append("%s: no clip for %s" % (sheet, state))
            continue
        with open(path, encoding="utf-8") as f:
            clip = json.load(f)
        info = timing[state]
        check(clip["loop"] == info["loop"], "%s %s: loops unlike its sheet" % (sheet, state))
        check(clip["frameRate"] == info["fps"], "%s %s: not at the sheet's fps" % (sheet, state))
        check(abs(clip["length"] - info["frames"] / info["fps"]) < 1e-5, "%s %s: length differs from the sheet" % (sheet, state))
        track = clip["sprites"][0]
        check(track["sheet"] == sheet, "%s %s: shows another sheet" % (sheet, state))
        wanted = [[i / info["fps"], "%s_%d" % (state, i)] for i in range(info["frames"])]
        got = track["keys"]
        check(len(got) == len(wanted) and all(abs(g[0] - w[0]) < 1e-5 and g[1] == w[1] for g, w in zip(got, wanted)),
              "%s %s: keys are not the sheet's frames in order" % (sheet, state))
    for resource in (sheet + ".controller.json", "%s/%s_%s.template.json" % (folder, folder[:-1], name)):
        check(os.path.exists(os.path.join(ASSETS, resource)), "missing " + resource)


def controllers():
    for name in SPECIES:
        _check_clips("Creatures", name, CREATURE_STATES)
    for name in EGGS:
        _check_clips("Eggs", name, EGG_STATES)


def _gltf(path, label):
    """The document and {node name: node} of a glTF file that is well formed, or None."""
    if not os.path.exists(path):
        failures.append("missing model " + label)
        return None, {}
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    check(doc["asset"]["version"] == "2.0", label + ": not glTF 2.0")
    check(doc["buffers"][0]["uri"].startswith("data:"), label + ": buffer not embedded")
    data = gltf.decode_buffer(doc)
    check(len(data) == doc["buffers"][0]["byteLength"], label + ": buffer length")
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            attrs = prim["attributes"]
            for a in ("POSITION", "NORMAL", "TEXCOORD_0"):
                check(a in attrs, "%s: mesh %s lacks %s" % (label, mesh["name"], a))
            count = doc["accessors"][attrs["POSITION"]]["count"]
            indices = gltf.read_floats(doc, data, prim["indices"])
            check(indices and len(indices) % 3 == 0 and max(indices) < count,
                  "%s: mesh %s has bad indices" % (label, mesh["name"]))
            check(0 <= prim["material"] < len(doc["materials"]), "%s: mesh %s has no material" % (label, mesh["name"]))
    return doc, {n.get("name"): n for n in doc["nodes"]}


def _extent(doc, axis):
    values = []
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            acc = doc["accessors"][prim["attributes"]["POSITION"]]
            values += [acc["min"][axis], acc["max"][axis]]
    return max(values) - min(values)


def _open_edges(doc, mesh_name):
    """Edges of a mesh that do not join exactly two triangles (vertices welded by position): a closed
    solid has none; a gap in its surface shows as a seam."""
    data = gltf.decode_buffer(doc)
    mesh = next(m for m in doc["meshes"] if m["name"] == mesh_name)
    prim = mesh["primitives"][0]
    points = [tuple(round(c * 1e5) for c in p) for p in gltf.read_floats(doc, data, prim["attributes"]["POSITION"])]
    indices = gltf.read_floats(doc, data, prim["indices"])
    uses = {}
    for t in range(0, len(indices), 3):
        corners = [points[indices[t + k]] for k in range(3)]
        if len(set(corners)) < 3:
            continue  # a degenerate triangle covers nothing
        for k in range(3):
            edge = tuple(sorted((corners[k], corners[(k + 1) % 3])))
            uses[edge] = uses.get(edge, 0) + 1
    return sum(1 for n in uses.values() if n != 2)


def _centre(doc, nodes, name):
    acc = doc["accessors"][doc["meshes"][nodes[name]["mesh"]]["primitives"][0]["attributes"]["POSITION"]]
    return [(lo + hi) / 2 for lo, hi in zip(acc["min"], acc["max"])]


def _check_facing(device, doc, nodes):
    """The world cameras stand at -z: the buttons lie on that side of the screen, the screen picture's
    top (v = 0) at its far edge and its left (u = 0) on the player's left, which is +x in the file
    (the model loader mirrors x); the tab's pull direction points away from the body."""
    if not all(n in nodes and "mesh" in nodes[n] for n in ("screen", "button_left", "button_center", "button_right")):
        return
    screen = _centre(doc, nodes, "screen")
    buttons = [_centre(doc, nodes, n) for n in ("button_left", "button_center", "button_right")]
    # (the tracker's pads sit on its screen's middle line)
    check(all(b[2] <= screen[2] + 1e-6 for b in buttons), "%s: the buttons are on the far (+z) side of the screen" % device)
    check(buttons[0][0] > buttons[1][0] > buttons[2][0],
          "%s: the buttons do not run left, centre, right as the player sees them" % device)
    data = gltf.decode_buffer(doc)
    prim = doc["meshes"][nodes["screen"]["mesh"]]["primitives"][0]
    points = gltf.read_floats(doc, data, prim["attributes"]["POSITION"])
    uvs = gltf.read_floats(doc, data, prim["attributes"]["TEXCOORD_0"])
    corners = [(p[0], p[2], uv[0], uv[1]) for p, uv in zip(points, uvs)]
    top = [z for x, z, u, v in corners if v < 0.5]
    bottom = [z for x, z, u, v in corners if v >= 0.5]
    left = [x for x, z, u, v in corners if u < 0.5]
    right = [x for x, z, u, v in corners if u >= 0.5]
    check(top and bottom and min(top) > max(bottom), "%s: the screen picture's top is not at its far (+z) edge" % device)
    check(left and right and min(left) > max(right), "%s: the screen picture is mirrored" % device)
    tab = nodes.get("tab", {})
    if "translation" in tab and "rotation" in tab:
        qx, qy, qz, qw = tab["rotation"]
        pull_x = 2 * (qx * qz + qw * qy)  # x of the rotated +Z
        check(pull_x * tab["translation"][0] > 0, "%s: the battery tab does not pull away from the body" % device)


def devices():
    for device in DEVICES:
        doc, nodes = _gltf(os.path.join(ASSETS, "Devices/Models/%s.gltf" % device), device)
        if doc is None:
            continue
        if "body" in nodes and "mesh" in nodes["body"]:
            gaps = _open_edges(doc, doc["meshes"][nodes["body"]["mesh"]]["name"])
            check(gaps == 0, "%s: the body's surface has %d open edges (a seam or hole)" % (device, gaps))
        names = [n.get("name") for n in doc["nodes"]]
        for required in DEVICE_NODES:
            check(names.count(required) == 1, "%s: node %r appears %d times" % (device, required, names.count(required)))
        _check_facing(device, doc, nodes)
        width = _extent(doc, 0)
        # the device code's press, shake and shadow offsets are written for a device about a unit wide
        check(0.6 <= width <= 1.5, "%s: %.3f units wide, expected about one" % (device, width))
        if device != "none":
            for skin in BASE_SKINS:
                check(os.path.exists(os.path.join(ASSETS, "DeviceThumbnails/%s-%s.png" % (device, skin))),
                      "missing thumbnail %s-%s" % (device, skin))


def _png(resource, size=None):
    """(w, h, rgba) of a picture resource, checked to exist, decode and have the given size."""
    path = os.path.join(ASSETS, resource + ".png")
    if not os.path.exists(path):
        failures.append("missing picture " + resource)
        return None
    with open(path, "rb") as f:
        try:
            w, h, rgba = png.decode(f.read())
        except (ValueError, OSError) as error:
            failures.append("%s does not load: %s" % (resource, error))
            return None
    if size is not None:
        check((w, h) == tuple(size), "%s is %dx%d, expected %dx%d" % (resource, w, h, size[0], size[1]))
    check(any(rgba[3::4]), resource + " is empty")
    return w, h, rgba


def _json(resource):
    with open(os.path.join(ASSETS, resource + ".json"), encoding="utf-8") as f:
        return json.load(f)


CONSUMABLES = ["double", "revive", "health"]  # ConsumableItemID members but None, lower case


def items():
    for name in CONSUMABLES:
        pic = _png("Items/img_item_" + name)
        if pic:
            w, h, rgba = pic
            check(rgba[3] == 0, "Items/img_item_%s: the icon should stand on a clear background" % name)


COLOUR_SLOTS = {1001, 3001, 4001, 4501, 5000, 6000}
LAYER_IDS = {"behind", "bg", "hair", "hair_above_all", "hair_behind_all", "shirt_front", "shirt_behind",
             "base_head", "base_body", "face_eyes", "face_eyebrows", "face_nose", "face_mouth", "face_hairfront",
             "face_hairback", "face_ears", "face_accessory", "front"}
COLOR_MODES = {"Default", "Assigned", "Hair", "Skin", "Eyes", "Clothes", "Accessory"}


def avatar():
    catalogue = _json("avatar_database")["_items"]
    index = _json("Avatar/avatar_parts")
    for base in ("head", "body", "eyes_closed"):
        check(base in index["base"], "no base part " + base)
    every = dict(index["base"], **index["items"])
    for entry in every.values():
        for part in entry:
            check(part["layer"] in LAYER_IDS, "%s: unknown layer %s" % (part["sprite"], part["layer"]))
            check(part["colorMode"] in COLOR_MODES, "%s: unknown colour mode %s" % (part["sprite"], part["colorMode"]))
            pic = _png(part["sprite"], (index["size"], index["size"]))
            if pic and part["colorMode"] not in ("Default", "Assigned"):
                rgba = pic[2]
                pure = any(rgba[i + 3] and max(rgba[i:i + 3]) > 200 and sorted(rgba[i:i + 3])[1] < 40
                           for i in range(0, len(rgba), 4))
                check(pure, part["sprite"] + ": a recoloured part without pure mask colours")
    for item in catalogue:
        ident, slot = item["_id"], item["_type"]
        none = "_none" in ident.lower()
        if not none and slot not in COLOUR_SLOTS:
            check(ident in index["items"] and index["items"][ident], "no art for avatar item " + ident)
        if none:
            icon = "Avatar/img_icon_none"
        elif slot in COLOUR_SLOTS or (slot == 0 and item.get("_isBackgroundSolidColor")):
            icon = "Avatar/img_icon_color"
        else:
            icon = "Avatar/img_icon_" + ident.lower()
        _png(icon)


SCENE_TABLE = os.path.join(REPO, "foundation", "scenes", "SceneTable.cpp")


def _device_scene_ids():
    """Device ids of the game's scene table (its rows in the "Devices/" folder), in build order."""
    import re
    with open(SCENE_TABLE, encoding="utf-8") as f:
        return re.findall(r'"Devices/", "scene_device_(\w+)"', f.read())


def _gltf_paths(doc):
    """Every node path of a model as the scene places it: chains of node names from the model's roots."""
    paths = set()

    def walk(index, prefix):
        node = doc["nodes"][index]
        path = prefix + node.get("name", "Node")
        paths.add(path)
        for child in node.get("children", []):
            walk(child, path + "/")
    for root in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        walk(root, "")
    return paths


def devicescenes():
    ids = _device_scene_ids()
    check(len(ids) == len(DEVICES) and set(ids) == set(DEVICES),
          "the scene table's devices differ from the models: %s" % sorted(set(ids) ^ set(DEVICES)))
    for device in ids:
        label = "scene_device_" + device
        path = os.path.join(ASSETS, "Scenes/Devices/%s.scene.json" % label)
        if not os.path.exists(path):
            failures.append("missing scene " + label)
            continue
        with open(path, encoding="utf-8") as f:
            objects = json.load(f).get("objects", [])
        if len(objects) != 1:
            failures.append("%s: %d root objects, the device model must be the only one" % (label, len(objects)))
            continue
        root = objects[0]
        check(root.get("model") == "Devices/Models/" + device, "%s: the root is not the %s model" % (label, device))
        doc, _ = _gltf(os.path.join(ASSETS, "%s.gltf" % root.get("model", "?")), label)
        if doc is None:
            continue
        paths = _gltf_paths(doc)
        top = "device_" + device
        required = [top + "/model", top + "/tab"] + [top + "/model/" + n for n in DEVICE_NODES if n not in ("model", "tab")]
        for wanted in required:
            check(wanted in paths, "%s: no node %s under the root" % (label, wanted))
        node_ids = root.get("nodeIds", {})
        for wanted in required:
            check(wanted in node_ids, "%s: node %s has no id for the root's references" % (label, wanted))
        for node_path in node_ids:
            check(node_path in paths, "%s: nodeIds names %s, which the model lacks" % (label, node_path))
        skinned = [p for p in paths if p.startswith(top + "/model/body")]
        for node_path in skinned:
            check(node_path in node_ids, "%s: skinned part %s has no id" % (label, node_path))
        numbers = list(node_ids.values()) + [root.get("id")]
        check(len(set(numbers)) == len(numbers), "%s: ids used twice" % label)


AVATAR_LAYER_DEPTHS = {"behind": -31000, "bg": -30000, "hair": 10000, "hair_above_all": 20000,
                       "hair_behind_all": -20000, "shirt_front": -8000, "shirt_behind": -12000, "base_head": 0,
                       "base_body": -10000, "face_eyes": 11000, "face_eyebrows": 12000, "face_nose": 2000,
                       "face_mouth": 1000, "face_hairfront": 13000, "face_hairback": 500, "face_ears": 4000,
                       "face_accessory": 5000, "front": 31000}


def avatartemplates():
    index = _json("Avatar/avatar_parts")
    base_placement = [0, 0, 0]  # the base head and body are drawn at the avatar's origin
    for item in _json("avatar_database")["_items"]:
        ident = item["_id"]
        if item["_type"] in COLOUR_SLOTS or "_none" in ident.lower():
            continue
        resource = "Avatar/" + ident.lower()
        path = os.path.join(ASSETS, resource + ".template.json")
        if not os.path.exists(path):
            failures.append("missing template " + resource)
            continue
        with open(path, encoding="utf-8") as f:
            tree = json.load(f)
        check(tree.get("name") == ident, "%s: the root is not named after the item" % resource)
        parts = index["items"].get(ident, [])
        children = tree.get("children", [])
        check(len(children) == len(parts), "%s: %d parts, the art has %d" % (resource, len(children), len(parts)))
        on_layer = {}
        for child, part in zip(children, parts):
            renderers = [c for c in child.get("components", []) if c.get("type") == "SpriteRenderer"]
            if len(renderers) != 1:
                failures.append("%s/%s: needs one sprite renderer" % (resource, child.get("name")))
                continue
            fields = renderers[0].get("fields", {})
            sprite = fields.get("_sprite")
            check(sprite == part["sprite"], "%s: shows %s where the art has %s" % (resource, sprite, part["sprite"]))
            check(os.path.exists(os.path.join(ASSETS, "%s.png" % sprite)), "%s: missing picture %s" % (resource, sprite))
            layer = part["layer"]
            wanted = AVATAR_LAYER_DEPTHS[layer] + on_layer.get(layer, 0)
            on_layer[layer] = on_layer.get(layer, 0) + 1
            check(fields.get("_sortingOrder") == wanted, "%s: %s sorts at %s, its layer %s wants %d" %
                  (resource, sprite, fields.get("_sortingOrder"), layer, wanted))
            check(child.get("position", base_placement) == base_placement and "rotation" not in child
                  and child.get("scale", [1, 1, 1]) == [1, 1, 1],
                  "%s: %s does not line up with the base head and body" % (resource, sprite))


def deviceparts():
    splats = []
    for i in range(1, 11):
        if not os.path.exists(os.path.join(ASSETS, "Poop/img_poopMap_big_%03d.png" % i)):
            break
        splats.append(_png("Poop/img_poopMap_big_%03d" % i, (32, 32)))
    check(len(splats) >= 2, "two splat shapes at least, so two poops in a row can differ")
    for i, pic in enumerate(splats):
        if pic:
            reds = pic[2][0::4]
            check(max(reds) == 255 and min(reds) < 128, "splat %d: needs clean (white) and poop (dark) parts" % (i + 1))
    check(not os.path.exists(os.path.join(ASSETS, "Poop/img_poopMap_big_%03d.png" % (len(splats) + 2))),
          "splat shapes must be numbered without gaps")
    _png("Poop/img_poopBrush")
    _png("mat_error")
    doc, nodes = _gltf(os.path.join(ASSETS, "Devices/BatteryTab.gltf"), "BatteryTab")
    if doc:
        check("tab" in nodes and "hint" in nodes, "BatteryTab: needs the nodes tab and hint")
        tab_meshes = [doc["nodes"][c] for c in nodes.get("tab", {}).get("children", [])]
        check(any(doc["materials"][doc["meshes"][n["mesh"]]["primitives"][0]["material"]]["name"] == "skin"
                  for n in tab_meshes if "mesh" in n), "BatteryTab: the tab wears no skin material")
        check(0.05 <= _extent(doc, 0) <= 0.4, "BatteryTab: not sized for a device one unit wide")
    doc, nodes = _gltf(os.path.join(ASSETS, "Devices/Bubble.gltf"), "Bubble")
    if doc:
        check("bubble" in nodes and "mesh" in nodes["bubble"], "Bubble: needs a bubble mesh node")
        check(0.1 <= _extent(doc, 0) <= 0.4, "Bubble: not sized for a device one unit wide")
    _png("Devices/img_bubble")


# Nodes the props of each place are looked up by.
PROP_NODES = {"candy_shop/jar": ["lid"], "picnic/basket": ["lid"], "lodge/mug": ["coffee"],
              "tropical/coconut": ["coconut_left", "coconut_right"], "underwater/bubble": ["egg"]}
PICKUPS = {"candy_shop": "candy", "picnic": "picnic", "space_station": "tech", "zen_garden": "zen"}
FACES = ["px", "nx", "py", "ny", "pz", "nz"]


def backgrounds():
    ids = [b["_id"] for b in _json("background_database")["_backgrounds"]]
    check(len(ids) == 12, "expected the twelve backgrounds")
    index = _json("Backgrounds/backgrounds")["places"]
    for place in ids:
        _png("BackgroundPictures/img_bg_photo_" + place)
        _png("BackgroundPictures/img_bg_icon_" + place)
        pic = _png("Backgrounds/%s/sky_panorama" % place, (512, 256))
        if pic:
            check(min(pic[2][3::4]) == 255, "%s sky panorama has holes" % place)
        material = _json("Backgrounds/%s/mat_sky.material" % place)
        check(material.get("shader") == "Skybox/Panoramic", "%s sky material is not panoramic" % place)
        check(material.get("properties", {}).get("_MainTex") == "Backgrounds/%s/sky_panorama" % place,
              "%s sky material does not show its panorama" % place)
        _gltf(os.path.join(ASSETS, "Backgrounds/%s/ground.gltf" % place), place + " ground")
        props = index.get(place, {}).get("props", [])
        check(len(props) >= 4, "%s: only %d props" % (place, len(props)))
        for resource in props:
            _gltf(os.path.join(ASSETS, resource + ".gltf"), resource)
        layout = _json("Backgrounds/%s/layout" % place)["props"]
        for entry in layout:
            check("Backgrounds/%s/%s" % (place, entry["prop"]) in props, "%s layout names a missing prop %s" % (place, entry["prop"]))
    for key, wanted in PROP_NODES.items():
        _, nodes = _gltf(os.path.join(ASSETS, "Backgrounds/%s.gltf" % key), key)
        for name in wanted:
            check(name in nodes, "%s: no node %s" % (key, name))
    looks = {}
    for place, egg in PICKUPS.items():
        doc, nodes = _gltf(os.path.join(ASSETS, "Backgrounds/%s/pickup_egg_%s.gltf" % (place, egg)), "pickup " + egg)
        check("egg" in nodes, "pickup %s: no egg node" % egg)
        if doc is not None:
            looks[egg] = _vertex_colours(doc)
    # each hidden egg wears its own art, so no two pickups may look the same
    for a in looks:
        for b in looks:
            if a < b:
                check(looks[a] != looks[b], "pickups %s and %s look the same" % (a, b))
    for place in ids:
        for path in index[place]["props"]:
            doc, _ = _gltf(os.path.join(ASSETS, path + ".gltf"), path)
            if doc is None:
                continue
            check(len(_vertex_colours(doc)) > 1, "%s is painted in flat colours" % path)
            for m in doc["materials"]:
                if m["pbrMetallicRoughness"]["baseColorFactor"][3] < 1:
                    check(m.get("alphaMode") == "BLEND", "%s: see-through material %s drawn solid" % (path, m["name"]))


def _vertex_colours(doc):
    """The set of vertex colours a model's meshes carry."""
    data = gltf.decode_buffer(doc)
    out = set()
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            if "COLOR_0" in prim["attributes"]:
                out |= set(gltf.read_floats(doc, data, prim["attributes"]["COLOR_0"]))
    return out


# What the background scenes must hold for the props' components, and what the player taps.
SCENE_NEEDS = {"office": ["note", "note_egg"], "candy_shop": ["jar", "pickup_egg_candy"],
               "picnic": ["basket", "basket_tap", "pickup_egg_picnic"], "lodge": ["mug", "coffee"],
               "space_station": ["satellite", "pickup_egg_tech"], "tropical": ["coconut", "volcano"],
               "underwater": ["bubble_spawner", "bubble"], "zen_garden": ["pickup_egg_zen"]}
TAPPED = {"note", "note_egg", "jar", "basket_tap", "mug", "bubble", "pickup_egg_candy", "pickup_egg_picnic",
          "pickup_egg_tech", "pickup_egg_zen"}
BACKGROUND_INTERACTABLE = 19
# The component each place's props act through, on the object named.
PROP_COMPONENTS = {"office": [("note", "OfficeBackgroundSceneNote"), ("note_egg", "OfficeBackgroundSceneNote")],
                   "candy_shop": [("jar", "CandyShopBackgroundSceneJarEgg"), ("pickup_egg_candy", "SimpleBackgroundSceneEgg")],
                   "picnic": [("basket_tap", "PicnicBackgroundSceneBasketCollider"), ("pickup_egg_picnic", "SimpleBackgroundSceneEgg")],
                   "lodge": [("mug", "LodgeBackgroundSceneEgg")],
                   "space_station": [("satellite", "SpaceStationBackgroundSceneSatellite"),
                                     ("pickup_egg_tech", "SimpleBackgroundSceneEgg")],
                   "tropical": [("BackgroundScene_tropical", "TropicalBackgroundScene")],
                   "underwater": [("bubble_spawner", "UnderwaterBackgroundSceneBubbleSpawner"),
                                  ("bubble", "UnderwaterBackgroundSceneBubble")],
                   "zen_garden": [("pickup_egg_zen", "SimpleBackgroundSceneEgg")]}


def _objects(tree):
    yield tree
    for child in tree.get("children", []):
        yield from _objects(child)


def _model_nodes(resource):
    _, nodes = _gltf(os.path.join(ASSETS, resource + ".gltf"), resource)
    return set(nodes)


def backgroundscenes():
    """Every catalogue background's scene: a root with BackgroundScene (sky, both cameras as
    references to Camera components of the file), a light, the objects the props' components drive,
    colliders on what the player taps, and only models and materials that exist."""
    for background in _json("background_database")["_backgrounds"]:
        place = background["_id"]
        label = "scene of " + place
        path = os.path.join(ASSETS, "Scenes/Backgrounds/scene_background_%s.scene.json" % place)
        if not os.path.exists(path):
            failures.append("missing " + label)
            continue
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        check("renderSettings" not in doc, label + ": its render settings would overwrite the main scene's")
        roots = doc.get("objects", [])
        check(len(roots) == 1, label + ": expected one root")
        if not roots:
            continue
        objects = list(_objects(roots[0]))
        components = {c["id"]: (c, o) for o in objects for c in o.get("components", []) if "id" in c}
        root_types = [c["type"] for c in roots[0].get("components", [])]
        check(root_types[:1] == ["BackgroundScene"], "%s: the root carries %s first" % (label, root_types))
        fields = roots[0]["components"][0].get("fields", {}) if root_types else {}
        sky = fields.get("_skyboxMaterial", "")
        check(os.path.exists(os.path.join(ASSETS, sky + ".material.json")), "%s: sky material %r missing" % (label, sky))
        for field, name in (("_startCamera", "StartCamera"), ("_backgroundCamera", "BackgroundCamera")):
            ref = fields.get(field, {}).get("ref") if isinstance(fields.get(field), dict) else None
            found = components.get(ref)
            check(found is not None and found[0]["type"] == "Camera" and found[1].get("name") == name,
                  "%s: %s is not the Camera of %s" % (label, field, name))
        check(any(c["type"] == "Light" for o in objects for c in o.get("components", [])), label + ": no light")
        names = {o.get("name") for o in objects}
        for o in objects:
            if "model" in o:
                if os.path.exists(os.path.join(ASSETS, o["model"] + ".gltf")):
                    names |= _model_nodes(o["model"])
                else:
                    failures.append("%s: model %s missing" % (label, o["model"]))
            if o.get("name") in TAPPED:
                boxes = [c for c in o.get("components", []) if c["type"] == "BoxCollider"]
                check(o.get("layer") == BACKGROUND_INTERACTABLE and len(boxes) == 1,
                      "%s: %s cannot be tapped" % (label, o.get("name")))
                for box in boxes:
                    check(all(v > 0 for v in box["fields"]["_size"]), "%s: %s has an empty collider" % (label, o.get("name")))
        for wanted in SCENE_NEEDS.get(place, []):
            check(wanted in names, "%s: no object %s" % (label, wanted))
        for name, kind in PROP_COMPONENTS.get(place, []):
            check(any(o.get("name") == name and any(c["type"] == kind for c in o.get("components", [])) for o in objects),
                  "%s: %s does not carry %s" % (label, name, kind))
        # Every reference a component holds names an object or component of the file (or a node id).
        known = set(components) | {o.get("id") for o in objects} | {i for o in objects for i in o.get("nodeIds", {}).values()}
        for component, _owner in components.values():
            for field, value in component.get("fields", {}).items():
                if isinstance(value, dict) and "ref" in value:
                    check(value["ref"] in known, "%s: %s.%s names id %s, which the file lacks" % (label, component["type"], field, value["ref"]))


PHONE_APPS = """home creatures creaturehistory eggs devices room items gifts rewards social friends camera photos
progress help settings notifications avatar code""".split()


def ui():
    index = _json("UI/ui_sprites")["sprites"]
    for name, entry in index.items():
        pic = _png(entry["sprite"])
        if "border" in entry and pic:
            side = _json(entry["sprite"])
            check(side.get("border") == entry["border"], name + ": sidecar border differs from the index")
            l, b, r, t = side["border"]
            w, h = pic[0], pic[1]
            check(l + r < w and t + b < h, "%s: borders %s leave no middle in %dx%d" % (name, side["border"], w, h))
    for app in PHONE_APPS:
        check("app_" + app in index, "no phone app icon for " + app)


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
             "sounds": sounds, "font": font, "items": items, "avatar": avatar, "deviceparts": deviceparts,
             "backgrounds": backgrounds, "ui": ui, "controllers": controllers,
             "backgroundscenes": backgroundscenes, "devicescenes": devicescenes,
             "avatartemplates": avatartemplates}
    tests[sys.argv[1]]()
    for f in failures[:40]:
        print("FAIL:", f)
    if len(failures) > 40:
        print("... and %d more" % (len(failures) - 40))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
