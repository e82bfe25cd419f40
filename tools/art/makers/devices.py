"""Device models (glTF) from data/devices.txt and their thumbnails for every base skin."""
import math
import os

from artlib import gltf, mesh as M, raster, textmaps
from artlib.canvas import Canvas, hex_colour
from makers import creature_maps, creatures
from artlib import stamps

# Model units per millimetre: a 60 mm device is one unit wide, the scale the device code's
# press, shake and shadow offsets are written for.
UNIT = 1.0 / 60.0
# Turns (quaternions x, y, z, w) about y that point the battery tab root's local +Z, the pull
# direction, outwards, away from the body, for a tab on the file's -x or +x side.
TAB_ROTATION_MINUS_X = (0.0, -math.sqrt(0.5), 0.0, math.sqrt(0.5))
TAB_ROTATION_PLUS_X = (0.0, math.sqrt(0.5), 0.0, math.sqrt(0.5))
SCREEN_LIFT = 1.0
THUMB = 128
SS = 2


def _num(args, key, default=None):
    if key not in args:
        if default is None:
            raise KeyError(key)
        return default
    return float(args[key])


def _kv(words):
    out = {}
    positional = []
    for w in words:
        if "=" in w:
            k, v = w.split("=", 1)
            out[k] = v
        else:
            positional.append(w)
    return positional, out


def outline(kind, a):
    if kind == "rrect":
        return M.rounded_rect(_num(a, "w"), _num(a, "d"), _num(a, "c"))
    if kind == "ellipse":
        return M.ellipse(_num(a, "w"), _num(a, "d"))
    if kind == "super":
        return M.superellipse(_num(a, "w"), _num(a, "d"), _num(a, "p"))
    if kind == "egg":
        w, d = _num(a, "w"), _num(a, "d")
        return M.radial(lambda t: 1.0 / math.sqrt((math.cos(t) / (w / 2 * (1 - 0.12 * math.sin(t)))) ** 2
                                                    + (math.sin(t) / (d / 2)) ** 2), 56)
    if kind == "heart":
        return rounded_heart(_num(a, "size"))
    if kind == "star":
        return M.star(int(_num(a, "n")), _num(a, "ro"), _num(a, "ri"))
    if kind == "gear":
        return M.gear(int(_num(a, "n")), _num(a, "ro"), _num(a, "ri"))
    if kind == "petals":
        n, ro, ri = int(_num(a, "n")), _num(a, "ro"), _num(a, "ri")
        return M.radial(lambda t: ri + (ro - ri) * abs(math.cos(n * t / 2)) ** 0.6, n * 8)
    if kind == "wave":
        n, r, amp = int(_num(a, "n")), _num(a, "ro"), _num(a, "a")
        return M.radial(lambda t: r + amp * math.sin(n * t), 60)
    if kind == "apple":
        r = _num(a, "ro")
        return M.radial(lambda t: r * (1 - 0.16 * max(0.0, math.sin(t)) ** 8 + 0.05 * math.cos(2 * t)), 64)
    if kind == "drop":
        w, d = _num(a, "w"), _num(a, "d")
        return M.radial(lambda t: 1.0 / math.sqrt((math.cos(t) / (w / 2 * (1 - 0.35 * max(0.0, -math.sin(t))))) ** 2
                                                    + (math.sin(t) / (d / 2)) ** 2), 56)
    if kind == "poly":
        return M.polygon([tuple(float(c) for c in p.split(",")) for p in a["pts"].split(";")])
    raise ValueError("unknown outline %s" % kind)


def _resample(points, n):
    """n points evenly spaced along the closed outline."""
    lengths = [math.dist(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]
    total = sum(lengths)
    out, i, walked = [], 0, 0.0
    for k in range(n):
        target = total * k / n
        while walked + lengths[i] < target:
            walked += lengths[i]
            i += 1
        t = (target - walked) / lengths[i] if lengths[i] else 0.0
        (x0, z0), (x1, z1) = points[i], points[(i + 1) % len(points)]
        out.append((x0 + (x1 - x0) * t, z0 + (z1 - z0) * t))
    return out


def _arc(cx, cz, r, a0, a1, step=0.08):
    """Points on a circle from angle a0 to a1 (radians, x = cos, z = sin), a1 included."""
    count = max(1, int(math.ceil(abs(a1 - a0) / step)))
    return [(cx + r * math.cos(a0 + (a1 - a0) * k / count), cz + r * math.sin(a0 + (a1 - a0) * k / count))
            for k in range(count + 1)]


def rounded_heart(size, n=None):
    """A heart of two round lobes and straight flanks with its point (towards +z) and its notch
    rounded. Sharp ones let the bevel rings cross and the top cap's triangulation give up, which
    shows as a seam across the face; every bend here is wider than the body's bevel."""
    width, depth = size * 0.94, size * 0.85
    lobe = width * 0.255
    cx, cz = width / 2 - lobe, -depth / 2 + lobe    # the right lobe's centre
    tip_z = depth / 2
    tip_round, notch_round = size * 0.08, size * 0.05
    # the right flank runs from the point to where it touches the lobe's outer side
    touch = math.atan2(tip_z - cz, -cx) - math.acos(lobe / math.hypot(cx, tip_z - cz))
    tx, tz = cx + lobe * math.cos(touch), cz + lobe * math.sin(touch)
    flank = math.hypot(tx, tip_z - tz)
    half = math.atan2(tx, tip_z - tz)               # half the point's opening angle
    reach = tip_round / math.tan(half)              # where the point's rounding meets the flank
    sx, sz = tx / flank * reach, tip_z + (tz - tip_z) / flank * reach
    fz = tip_z - tip_round / math.sin(half)
    # the notch's rounding: a circle between the lobes touching both from outside
    nz = cz - math.sqrt((lobe + notch_round) ** 2 - cx ** 2)
    right = _arc(cx, cz, lobe, math.atan2(nz - cz, -cx), touch)
    point = _arc(0.0, fz, tip_round, math.atan2(sz - fz, sx), math.atan2(sz - fz, -sx))
    left = [(-x, z) for x, z in reversed(right)]
    notch = _arc(0.0, nz, notch_round, math.atan2(cz - nz, -cx), math.atan2(cz - nz, cx))
    if n is None:
        n = max(32, min(96, int(round(size * 1.3))))  # about 2 mm apart; small ones keep 32
    return M._ccw(_resample(right + point + left + notch, n))


def _to_units(mesh):
    return mesh.transformed(lambda p: (p[0] * UNIT, p[1] * UNIT, p[2] * UNIT))


def turned(point):
    """A point of the data's frame (the player at +z) in the model file's: turned half round about y,
    so the buttons' side faces the world cameras, which stand at -z and look along +z."""
    return (0.0 - point[0], point[1], 0.0 - point[2])


def _turned_mesh(mesh):
    return mesh.transformed(turned, turned)


def to_model(mesh):
    """A part's mesh in model units and in the model file's frame."""
    return _turned_mesh(_to_units(mesh))


def _parts_of(text):
    """The 'part:' lines of a section (the parser keeps only the last of a repeated key)."""
    sections = {}
    current = None
    for raw in text.splitlines():
        line = raw.strip()
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
            sections[current] = []
        elif current and line.startswith("part:"):
            sections[current].append(line[len("part:"):].strip())
    return sections


# Round parts this small (mm) are a few screen pixels across: fewer facets keep the models light.
SMALL_PART = 6.0


def _sphere_detail(radii):
    return {"seg": 12, "rings": 6} if max(radii) <= SMALL_PART else {}


def build_part(words, top):
    name, shape = words[0], words[1]
    pos, a = _kv(words[2:])
    if shape == "ellipsoid":
        radii = (_num(a, "rx"), _num(a, "ry"), _num(a, "rz"))
        m = M.ellipsoid(_num(a, "x"), _num(a, "y"), _num(a, "z"), *radii, **_sphere_detail(radii))
    elif shape == "dome":
        radii = (_num(a, "rx"), _num(a, "ry"), _num(a, "rz"))
        m = M.ellipsoid(_num(a, "x"), _num(a, "y", top), _num(a, "z"), *radii, y_min=0.0, **_sphere_detail(radii))
    elif shape == "cyl":
        m = M.cylinder(_num(a, "x"), _num(a, "y"), _num(a, "z"), _num(a, "r"), _num(a, "h"))
    elif shape == "cylx":
        m = M.cylinder(_num(a, "x"), _num(a, "y"), _num(a, "z"), _num(a, "r"), _num(a, "l"), axis="x")
    elif shape == "cylz":
        m = M.cylinder(_num(a, "x"), _num(a, "y"), _num(a, "z"), _num(a, "r"), _num(a, "l"), axis="z")
    elif shape == "box":
        m = M.box(_num(a, "x"), _num(a, "y"), _num(a, "z"), _num(a, "w"), _num(a, "h"), _num(a, "d"),
                  _num(a, "c", 0.8))
    elif shape == "plate":
        kind = pos[0]
        m = M.extrude(outline(kind, a), _num(a, "h"), _num(a, "r", 0.5), y0=_num(a, "y"), steps=2)
        m = m.moved(_num(a, "x"), 0, _num(a, "z"))
    else:
        raise ValueError("unknown part shape %s" % shape)
    if "tilt" in a and float(a["tilt"]):
        hy, hz = (float(c) for c in a.get("hinge", "0,0").split(","))
        m = M.tilted_x(m, float(a["tilt"]), (0, hy, hz))
    material = "skin" if name.startswith("body") else a.get("mat", "frame")
    return name, m, material


def buttons(layout, a, top):
    z, gap, r = _num(a, "z"), _num(a, "gap"), _num(a, "r")
    style = a.get("style", "dome")
    if layout == "row":
        spots = [(-gap, z), (0, z), (gap, z)]
    elif layout == "arc":
        spots = [(-gap, z - 2.5), (0, z + 1.5), (gap, z - 2.5)]
    elif layout == "tri":
        spots = [(-gap, z - 2), (0, z + 4), (gap, z - 2)]
    elif layout == "column":
        spots = [(-gap, z), (0, z), (gap, z)]  # a tight row under a narrow screen
    else:
        raise ValueError(layout)
    out = []
    for name, (x, zz) in zip(("button_left", "button_center", "button_right"), spots):
        if style == "dome":
            m = M.ellipsoid(x, top, zz, r, r * 0.7, r, seg=16, rings=6, y_min=0.0)
        elif style == "pill":
            m = M.box(x, top, zz, r * 2.2, r * 0.8, r * 1.2, r * 0.55)
        else:
            m = M.cylinder(x, top, zz, r, r * 0.55)
        out.append((name, m))
    return out


def assemble(section, part_lines):
    body_words = section.get("body").split()
    kind, a = body_words[0], _kv(body_words[1:])[1]
    h = _num(a, "h")
    body = M.extrude(outline(kind, a), h, _num(a, "r"), steps=3)
    parts = [("body", body, "skin")]
    for line in part_lines:
        parts.append(build_part(line.split(), h))
    sw = _kv(section.get("screen").split())[1]
    w, d, z, x = _num(sw, "w"), _num(sw, "d"), _num(sw, "z"), _num(sw, "x", 0.0)
    frame = M.extrude(M.rounded_rect(w + 4, d + 4, 2.5), 0.8, 0.3, y0=h - 0.2, steps=1).moved(x, 0, z)
    parts.append(("frame_screen", frame, "frame"))
    screen = M.Mesh()
    y = h + SCREEN_LIFT
    corners = [(x - w / 2, z - d / 2, 0, 0), (x + w / 2, z - d / 2, 1, 0),
               (x + w / 2, z + d / 2, 1, 1), (x - w / 2, z + d / 2, 0, 1)]
    ids = [screen.vertex((cx, y, cz), (0, 1, 0), (u, v)) for cx, cz, u, v in corners]
    screen.tri(ids[0], ids[2], ids[1])
    screen.tri(ids[0], ids[3], ids[2])
    parts.append(("screen", screen, "screen"))
    bw = section.get("buttons").split()
    for name, m in buttons(bw[0], _kv(bw[1:])[1], h):
        parts.append((name, m, "button"))
    tw = _kv(section.get("tab").split())[1]
    tab = (_num(tw, "x") * UNIT, h / 2 * UNIT, _num(tw, "z") * UNIT)
    return parts, tab


def tab_pose(tab):
    """The battery tab root's place and turn in the model file, from its place in the data's frame."""
    place = turned(tab)
    return place, (TAB_ROTATION_MINUS_X if place[0] < 0 else TAB_ROTATION_PLUS_X)


def to_gltf(device_id, parts, tab, colours):
    model_children = []
    for name, m, material in parts:
        mm = _to_units(m)
        if material == "skin":
            # laid on in the data's frame, so the skin's top stays at the far edge once turned
            mm.planar_uvs()
        model_children.append(gltf.Node(name, mesh=_turned_mesh(mm), material=material))
    tab_place, tab_rotation = tab_pose(tab)
    root = gltf.Node("device_" + device_id, children=[
        gltf.Node("model", children=model_children),
        gltf.Node("tab", translation=tab_place, rotation=tab_rotation)])
    used = []
    for _, _, material in parts:
        if material not in used:
            used.append(material)
    mats = {}
    for material in used:
        if material == "skin":
            mats[material] = (1.0, 0.62, 0.45, 1.0)
        elif material == "screen":
            mats[material] = (0.73, 0.70, 0.59, 1.0)
        else:
            c = colours[material]
            mats[material] = (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1.0)
    return gltf.encode(root, mats)


def screen_picture(data_dir):
    """What the thumbnails show on their screens: the first creature, idle, on the LCD."""
    table = stamps.load(data_dir)
    species = creature_maps.load_all(data_dir)[0]
    pose = creatures.draw_pose(species, table, creatures.STATES[1][3][0])
    lcd = Canvas(64, 64)
    return pose, lcd


def thumbnails(device_id, parts, skins, colours, pose):
    materials = []
    for _, _, material in parts:
        if material not in materials:
            materials.append(material)
    materials.append("skin2")
    tagged = [(m, ("skin2" if name.startswith("body_") else material)) for name, m, material in parts]
    frame = raster.render(tagged, materials, THUMB * SS, THUMB * SS)
    out = {}
    for skin_id, (body, body2, button, back, ink) in skins:
        colour_map = []
        for material in materials:
            if material == "skin":
                colour_map.append(body)
            elif material == "skin2":
                colour_map.append(body2)
            elif material == "button":
                colour_map.append(button)
            elif material == "screen":
                colour_map.append(back)
            else:
                colour_map.append(colours[material])
        lcd = Canvas(48, 40, back)
        for y in range(pose.height):
            for x in range(pose.width):
                if pose.alpha(x, y):
                    lcd.set(x + 8, y + 6, ink)
        out[skin_id] = raster.colourise(frame, colour_map, {materials.index("screen"): lcd}, SS)
    return out


def load(data_dir):
    path = os.path.join(data_dir, "devices.txt")
    sections = textmaps.load(path)
    with open(path, encoding="utf-8") as f:
        part_lines = _parts_of(f.read())
    colours = {k: hex_colour(v) for k, v in sections[0].props.items()}
    devices = [(s, part_lines.get(s.name, [])) for s in sections[1:]]
    skins = []
    for s in textmaps.load(os.path.join(data_dir, "skins.txt")):
        skins.append((s.name, tuple(hex_colour(c) for c in s.get("colours").split())))
    return colours, devices, skins


def parts(data_dir):
    _, devices, _ = load(data_dir)
    names = [s.name for s, _ in devices]
    return [",".join(names[i::8]) for i in range(8)]


def make(output, data_dir, part=None):
    colours, devices, skins = load(data_dir)
    wanted = set(part.split(",")) if part else None
    pose, _ = screen_picture(data_dir)
    for section, lines in devices:
        if wanted is not None and section.name not in wanted:
            continue
        built, tab = assemble(section, lines)
        output.write_bytes("Devices/Models/%s.gltf" % section.name,
                           to_gltf(section.name, built, tab, colours).encode("ascii"))
        if section.name == "none":
            pics = thumbnails(section.name, built, [("none", (tuple(c for c in (200, 200, 205, 255)),
                                                              (220, 220, 225, 255), (235, 235, 240, 255),
                                                              (187, 178, 151, 255), (187, 178, 151, 255)))],
                              colours, pose)
            output.write_png("DeviceThumbnails/none", pics["none"])
            continue
        for skin_id, pic in thumbnails(section.name, built, skins, colours, pose).items():
            output.write_png("DeviceThumbnails/%s-%s" % (section.name, skin_id), pic)
    if part is None or part == parts(data_dir)[0]:
        output.write_json("Devices/Models/device_models.json",
                          {"devices": [s.name for s, _ in devices], "model": "Devices/Models/<id>",
                           "skins": [s for s, _ in skins], "thumbnail": "DeviceThumbnails/<id>-<skin>"})
