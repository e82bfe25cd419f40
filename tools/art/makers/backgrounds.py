"""The twelve background places (data/backgrounds.txt): prop models, pickups, skyboxes and the
room app's pictures and icons.

Writes Backgrounds/<place>/<prop>.gltf, Backgrounds/<place>/pickup_egg_<egg>.gltf,
Backgrounds/<place>/ground.gltf (the floor piece), Backgrounds/<place>/sky_panorama.png (the sky as an
equirectangular picture) with its material Backgrounds/<place>/mat_sky.material.json,
Backgrounds/<place>/layout.json (where the picture stands each prop),
BackgroundPictures/img_bg_photo_<place>.png and img_bg_icon_<place>.png, and the index
Backgrounds/backgrounds.json."""
import math
import os
import random

from artlib import gltf, mesh as M, paint as P, raster, textmaps
from artlib.canvas import Canvas, hex_colour
from artlib.output import seed_of
from makers import devices, eggs as egg_art, egg_shape

SKY = 128
PANORAMA_W, PANORAMA_H = 512, 256
PHOTO_W, PHOTO_H = 256, 192
ICON = 128
SS = 2
FACES = ["px", "nx", "py", "ny", "pz", "nz"]


# -- data -------------------------------------------------------------------------------------

def _kv(words):
    return devices._kv(words)


def _f(a, key, default=None):
    return devices._num(a, key, default)


def load(data_dir):
    """(places, props, pickups): places {name: section}, props {place: [(prop, [part words])]},
    pickups [egg names]."""
    path = os.path.join(data_dir, "backgrounds.txt")
    places, props, pickups = {}, {}, []
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("["):
                kind, name = line[1:-1].split()
                if kind == "place":
                    places[name] = {}
                    props.setdefault(name, [])
                    current = places[name]
                elif kind == "prop":
                    place, prop = name.split("/")
                    current = []
                    props.setdefault(place, []).append((prop, current))
                else:
                    pickups.append(name)
                    current = None
                continue
            key, _, value = line.partition(":")
            if isinstance(current, dict):
                current[key.strip()] = value.strip()
            elif isinstance(current, list) and key.strip() == "part":
                current.append(value.split())
    return places, props, pickups


# -- models -----------------------------------------------------------------------------------

def _shape(words):
    name, shape = words[0], words[1]
    pos, a = _kv(words[2:])
    x, y, z = _f(a, "x", 0.0), _f(a, "y", 0.0), _f(a, "z", 0.0)
    if shape == "box":
        m = M.box(x, y, z, _f(a, "w"), _f(a, "h"), _f(a, "d"), _f(a, "c", 0.3))
    elif shape == "ball":
        r = _f(a, "r")
        m = M.ellipsoid(x, y, z, r, r, r, seg=14, rings=7)
    elif shape == "ell":
        m = M.ellipsoid(x, y, z, _f(a, "rx"), _f(a, "ry"), _f(a, "rz"), seg=14, rings=7)
    elif shape == "dome":
        m = M.ellipsoid(x, y, z, _f(a, "rx"), _f(a, "ry"), _f(a, "rz"), seg=14, rings=5, y_min=0.0)
    elif shape == "cyl":
        m = M.cylinder(x, y, z, _f(a, "r"), _f(a, "h"), seg=14)
    elif shape in ("cylx", "cylz"):
        m = M.cylinder(x, y, z, _f(a, "r"), _f(a, "l"), seg=14, axis=shape[-1])
    elif shape == "cone":
        r, h, top = _f(a, "r"), _f(a, "h"), _f(a, "top", 0.0)
        prof = [(0, 0), (r, 0), (r, 0), (top, h)] + ([(top, h), (0, h)] if top > 0 else [])
        m = M.lathe(prof, 14, x, y, z)
    elif shape == "lathe":
        prof = [tuple(float(c) for c in p.split(",")) for p in a["prof"].split(";")]
        m = M.lathe(prof, 16, x, y, z)
    elif shape == "plate":
        m = M.extrude(devices.outline(pos[0], a), _f(a, "h"), min(_f(a, "h") * 0.3, 0.8), y0=y, steps=2).moved(x, 0, z)
    else:
        raise ValueError("unknown prop shape %s" % shape)
    if "rot" in a:
        rx, ry, rz = (float(c) for c in a["rot"].split(","))
        m = M.rotated(m.moved(-x, -y, -z), rx, ry, rz).moved(x, y, z)
    colour = hex_colour(a["mat"])
    alpha = float(a.get("alpha", 1.0))
    pivot = tuple(float(c) for c in a["pivot"].split(",")) if "pivot" in a else None
    return name, m.planar_uvs(), colour, alpha, pivot


def _material_name(colour, alpha):
    return "c%02x%02x%02x" % colour[:3] + ("" if alpha >= 1 else "_a%02d" % int(alpha * 100))


def build_prop(parts_words):
    return [_shape(w) for w in parts_words]


PICKUP_HEIGHT = 8.0
PICKUP_ROWS = egg_shape.EGG_H
PICKUP_SEGMENTS = 32


def _pickup_radius(t):
    """The egg's radius at height fraction t (0 bottom, 1 top): fuller below, pointed above."""
    return 3.1 * math.sin(math.pi * t) ** 0.8 * (1.0 - 0.18 * t)


def pickup_parts(egg, motifs):
    """A hidden egg, 8 units tall, painted with its own art: each quad of the shell takes the colour
    of the egg cell it covers seen from the front (the back shows the same pattern), so every pickup
    is recognisable as the egg it gives."""
    colour = hex_colour(egg.get("colour", "ffffff"))
    accent = hex_colour(egg.get("accent", "888888"))
    deco = egg_art.decoration(egg, motifs)
    cells = egg_shape.egg_mask()
    width, height = egg_shape.EGG_W, egg_shape.EGG_H
    half_width = {}
    for (x, y) in cells:
        lo, hi = half_width.get(y, (x, x))
        half_width[y] = (min(lo, x), max(hi, x))
    shell = M.Mesh()
    shell.colors = []

    def point(row, seg):
        t = row / PICKUP_ROWS
        r = _pickup_radius(t) if 0 < row < PICKUP_ROWS else 0.0
        ang = 2 * math.pi * seg / PICKUP_SEGMENTS
        return (r * math.sin(ang), PICKUP_HEIGHT * (1 - math.cos(math.pi * t)) / 2, r * math.cos(ang))

    def normal(row, seg):
        t = min(max(row / PICKUP_ROWS, 0.02), 0.98)
        ang = 2 * math.pi * seg / PICKUP_SEGMENTS
        dt = 0.01
        dr = (_pickup_radius(t + dt) - _pickup_radius(t - dt)) / (2 * dt)
        dy = PICKUP_HEIGHT * math.pi * math.sin(math.pi * t) / 2
        ny = -dr
        nr = dy
        if row <= 0:
            nr, ny = 0.0, -1.0
        elif row >= PICKUP_ROWS:
            nr, ny = 0.0, 1.0
        return (nr * math.sin(ang), ny, nr * math.cos(ang))

    for row in range(PICKUP_ROWS):
        cy = int((1.0 - (row + 0.5) / PICKUP_ROWS) * height)
        cy = min(height - 1, max(0, cy))
        for seg in range(PICKUP_SEGMENTS):
            ang = 2 * math.pi * (seg + 0.5) / PICKUP_SEGMENTS
            lo, hi = half_width.get(cy, (width // 2, width // 2))
            centre, span = (lo + hi) / 2.0, (hi - lo + 1) / 2.0
            cx = int(math.floor(centre + math.sin(ang) * span + 0.5))
            cx = min(hi, max(lo, cx))
            base = accent if (cx, cy) in deco else colour
            quad = [(row, seg), (row, seg + 1), (row + 1, seg + 1), (row + 1, seg)]
            first = len(shell.positions)
            for (r, k) in quad:
                shell.vertex(point(r, k), normal(r, k), (k / PICKUP_SEGMENTS, r / PICKUP_ROWS))
                shell.colors.append((base[0], base[1], base[2], 255))
            # outward faces, counter-clockwise seen from outside
            shell.tri(first, first + 1, first + 2)
            shell.tri(first, first + 2, first + 3)
    return [("shell", shell, (255, 255, 255), 1.0, None)]


def _hash01(*values):
    h = 2166136261
    for v in values:
        h = ((h ^ (int(v) & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    return (h & 0xFFFF) / 65535.0


def shaded(mesh, seed):
    """Vertex colours that shade a plain part: darker towards its foot, with a faint speckle, so the
    toys do not look cut from flat card. Returns the mesh with `colors` set."""
    if not mesh.positions:
        mesh.colors = []
        return mesh
    lo, hi = mesh.bounds()
    span = (hi[1] - lo[1]) or 1.0
    colors = []
    for (x, y, z) in mesh.positions:
        t = (y - lo[1]) / span
        speckle = _hash01(seed, round(x * 4), round(y * 4), round(z * 4)) - 0.5
        k = 0.8 + 0.2 * t + 0.07 * speckle
        v = max(0, min(255, int(round(255 * min(1.0, k)))))
        colors.append((v, v, v, 255))
    mesh.colors = colors
    return mesh


def _gltf_part(name, m, colour, alpha, pivot, seed, mats):
    mat = _material_name(colour, alpha)
    mats[mat] = (colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, alpha)
    colors = getattr(m, "colors", None)
    if pivot:
        # a moving piece turns and slides about its own origin
        moved = m.moved(-pivot[0], -pivot[1], -pivot[2])
        if colors:
            moved.colors = colors
        m = moved
    if not getattr(m, "colors", None):
        m = shaded(m, seed)
    return gltf.Node(name, mesh=m, material=mat, translation=pivot)


def to_gltf(root_name, parts, wrap=None):
    mats = {}
    nodes = [_gltf_part(name, m, colour, alpha, pivot, seed_of(root_name, name), mats)
             for name, m, colour, alpha, pivot in parts]
    if wrap:
        nodes = [gltf.Node(wrap, children=nodes)]
    return gltf.encode(gltf.Node(root_name, children=nodes), mats, see_through=True)


# -- skies ------------------------------------------------------------------------------------

def _direction(face, x, y, n):
    sc = 2.0 * (x + 0.5) / n - 1.0
    tc = 2.0 * (y + 0.5) / n - 1.0
    d = {"px": (1, -tc, -sc), "nx": (-1, -tc, sc), "py": (sc, 1, tc), "ny": (sc, -1, -tc),
         "pz": (sc, -tc, 1), "nz": (-sc, -tc, -1)}[face]
    length = math.sqrt(d[0] ** 2 + d[1] ** 2 + d[2] ** 2)
    return d[0] / length, d[1] / length, d[2] / length


def _mix(a, b, t):
    t = 0.0 if t < 0 else (1.0 if t > 1 else t)
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def _ihash(i, j, k, seed):
    h = (i * 73856093) ^ (j * 19349663) ^ (k * 83492791) ^ seed
    h = (h ^ (h >> 13)) * 1274126177 & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def _noise3(x, y, z, seed):
    """Smooth value noise over space, so the sky has no seams where the faces meet."""
    ix, iy, iz = int(math.floor(x)), int(math.floor(y)), int(math.floor(z))
    fx, fy, fz = x - ix, y - iy, z - iz
    fx, fy, fz = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy), fz * fz * (3 - 2 * fz)
    out = 0.0
    for dz in (0, 1):
        for dy in (0, 1):
            for dx in (0, 1):
                w = (fx if dx else 1 - fx) * (fy if dy else 1 - fy) * (fz if dz else 1 - fz)
                out += w * _ihash(ix + dx, iy + dy, iz + dz, seed)
    return out


def _sparkle(d, scale, threshold, seed):
    """A hash per small cell of space: true in a few cells (stars, far bubbles)."""
    return _ihash(int(math.floor(d[0] * scale)), int(math.floor(d[1] * scale)), int(math.floor(d[2] * scale)),
                  seed) > threshold


def sky_colour(style, colours, d, seed):
    x, y, z = d
    az = math.atan2(z, x)
    if style == "outdoor":
        top, horizon, ground = colours[:3]
        if y >= 0:
            c = _mix(horizon, top, y ** 0.6)
            hills = 0.06 + 0.05 * math.sin(az * 3 + 1.3) + 0.03 * math.sin(az * 7)
            if y < hills:
                c = _mix(_mix(ground, (90, 150, 90), 0.5), c, y / hills * 0.35)
            if 0.06 < y < 0.7:
                cloud = _noise3(x * 3.0, y * 7.0, z * 3.0, seed) * 0.7 + _noise3(x * 9, y * 18, z * 9, seed + 1) * 0.3
                cloud *= min(1.0, (y - 0.06) * 8) * min(1.0, (0.7 - y) * 4)
                if cloud > 0.5:
                    c = _mix(c, (255, 255, 255), (cloud - 0.5) * 4)
            if len(colours) > 3:
                sd = math.acos(max(-1.0, min(1.0, x * 0.5 + y * 0.62 + z * -0.6)))
                if sd < 0.12:
                    c = _mix(c, (255, 250, 220), 1.0 - max(0.0, (sd - 0.08) / 0.04))
                elif sd < 0.4:
                    c = _mix(c, (255, 250, 220), (0.4 - sd) * 0.8)
            return c
        return _mix(ground, _mix(ground, (0, 0, 0), 0.25), -y)
    if style == "night":
        top, horizon, ground = colours[:3]
        if y < -0.02:
            return _mix(ground, (0, 0, 0), -y * 0.6)
        c = _mix(horizon, top, max(0.0, y) ** 0.5)
        neb = _noise3(x * 2.5, y * 2.5, z * 2.5, seed) * 0.7 + _noise3(x * 7, y * 7, z * 7, seed + 1) * 0.3
        c = _mix(c, (150, 80, 190), max(0.0, neb - 0.5) * 1.4)
        if _sparkle(d, 90, 0.985, seed):
            c = _mix(c, (255, 255, 240), 0.55 + 0.45 * _ihash(int(x * 90), int(y * 90), int(z * 90), seed + 2))
        pd = math.acos(max(-1.0, min(1.0, x * -0.55 + y * 0.45 + z * -0.7)))
        if pd < 0.22:
            c = _mix((240, 150, 90), (200, 90, 70), pd / 0.22)
        return c
    if style == "water":
        top, deep, floor = colours[:3]
        if y < -0.15:
            return _mix(floor, _mix(floor, deep, 0.35), (-y - 0.15) * 1.2)
        c = _mix(deep, top, (y + 0.15) / 1.15)
        if y > 0:
            ray = _noise3(x * 6, 0.0, z * 6, seed)
            c = _mix(c, (220, 245, 255), max(0.0, ray - 0.55) * 1.6 * y)
        if _sparkle(d, 70, 0.99, seed):
            c = _mix(c, (230, 250, 255), 0.6)
        return c
    raise ValueError(style)


def room_face(face, colours, place):
    """Indoor places: the cube is the room; the walls get a wainscot, windows and a frame."""
    wall, trim, floor, ceiling = colours[:4]
    p = P.Painter(SKY, SKY)
    if face == "py":
        p.fill(P.rrect(0, 0, SKY, SKY), ceiling)
        p.fill(P.circle(64, 64, 16), P.shade(ceiling + (255,), 0.9))
        p.fill(P.circle(64, 64, 10), (255, 248, 220))
        return p.canvas()
    if face == "ny":
        p.fill(P.rrect(0, 0, SKY, SKY), floor)
        for k in range(8):
            p.fill(P.rrect(0, k * 16, SKY, 1.5), P.shade(floor + (255,), 0.82))
        return p.canvas()
    p.fill(P.rrect(0, 0, SKY, SKY), wall)
    rng = random.Random(seed_of(place, face))
    for k in range(0, SKY, 12):
        p.fill(P.rrect(k, 0, 5, 82), P.shade(wall + (255,), 0.96))
    p.fill(P.rrect(0, 82, SKY, 46), trim)
    p.fill(P.rrect(0, 80, SKY, 4), P.shade(trim + (255,), 0.75))
    p.fill(P.rrect(0, 120, SKY, 8), P.shade(trim + (255,), 0.7))
    if face in ("pz", "px"):
        p.fill(P.rrect(30, 14, 68, 52, 4).grown(3), P.shade(trim + (255,), 0.8))
        p.fill(P.rrect(30, 14, 68, 52, 4), P.linear((120, 190, 250, 255), (210, 240, 255, 255), 0, 14, 0, 66))
        p.fill(P.ellipse(50, 50, 26, 8), (255, 255, 255, 200))
        p.fill(P.rrect(62, 14, 4, 52), P.shade(trim + (255,), 0.8))
        p.fill(P.rrect(30, 38, 68, 4), P.shade(trim + (255,), 0.8))
    else:
        x = rng.randint(22, 60)
        p.fill(P.rrect(x, 22, 44, 34, 2).grown(3), (200, 160, 60))
        p.fill(P.rrect(x, 22, 44, 34, 2), P.linear((120, 200, 160, 255), (250, 220, 150, 255), x, 22, x + 44, 56))
        p.fill(P.circle(x + 30, 32, 5), (255, 240, 180))
    return p.canvas()


def skybox(place, sky):
    style, colours = sky[0], [hex_colour(c)[:3] for c in sky[1:] if c != "sun"]
    if "sun" in sky:
        colours.append("sun")
    faces = {}
    seed = seed_of(place)
    for face in FACES:
        if style == "room":
            faces[face] = room_face(face, colours, place)
            continue
        c = Canvas(SKY, SKY)
        for y in range(SKY):
            for x in range(SKY):
                col = sky_colour(style, colours, _direction(face, x, y, SKY), seed)
                c.set(x, y, (int(col[0]), int(col[1]), int(col[2]), 255))
        faces[face] = c
    return faces


def _cube_lookup(faces, d):
    """The cube faces' colour in direction d (the inverse of _direction)."""
    x, y, z = d
    ax, ay, az = abs(x), abs(y), abs(z)
    if ax >= ay and ax >= az:
        face, sc, tc = ("px", -z / ax, -y / ax) if x > 0 else ("nx", z / ax, -y / ax)
    elif ay >= az:
        face, sc, tc = ("py", x / ay, z / ay) if y > 0 else ("ny", x / ay, -z / ay)
    else:
        face, sc, tc = ("pz", x / az, -y / az) if z > 0 else ("nz", -x / az, -y / az)
    px = min(SKY - 1, max(0, int((sc + 1) / 2 * SKY)))
    py = min(SKY - 1, max(0, int((tc + 1) / 2 * SKY)))
    return faces[face].get(px, py)


def panorama(place, sky, faces):
    """The sky as the engine's panoramic sky shader reads it: u runs once round from behind the
    viewer (u = 0.5 straight ahead, +Z of the scene), v from straight down (bottom row) to straight
    up. Ahead in the scene is the far side of the room app's picture, so the sky the picture shows
    lies behind the props here too."""
    style, colours = sky[0], [hex_colour(c)[:3] for c in sky[1:] if c != "sun"]
    if "sun" in sky:
        colours.append("sun")
    seed = seed_of(place)
    out = Canvas(PANORAMA_W, PANORAMA_H)
    for py in range(PANORAMA_H):
        lat = math.pi * (0.5 - (py + 0.5) / PANORAMA_H)
        cy, sy = math.cos(lat), math.sin(lat)
        for px in range(PANORAMA_W):
            lon = 2 * math.pi * ((px + 0.5) / PANORAMA_W - 0.5)
            # the scene's direction (x, y, z) is the picture's (x, y, -z)
            d = (math.sin(lon) * cy, sy, -math.cos(lon) * cy)
            if style == "room":
                c = _cube_lookup(faces, d)
            else:
                c = sky_colour(style, colours, d, seed)
            out.set(px, py, (int(c[0]), int(c[1]), int(c[2]), 255))
    return out


def sky_material(place):
    return {"shader": "Skybox/Panoramic",
            "properties": {"_MainTex": "Backgrounds/%s/sky_panorama" % place, "_Tint": [1, 1, 1, 1],
                           "_Exposure": 1.0, "_Rotation": 0.0}}


def ground_parts(info):
    """The floor piece the props stand on (its top at y = 0), as the picture draws it."""
    gw = info["ground"].split()
    outline = devices.outline(gw[0], _kv(gw[1:-1])[1])
    return [("ground", M.extrude(outline, 3.0, 1.0, y0=-3.0, steps=2).planar_uvs(), hex_colour(gw[-1]), 1.0, None)]


# -- pictures ---------------------------------------------------------------------------------

def _parse_layout(text):
    out = []
    for item in text.split(";"):
        w = item.split()
        if not w:
            continue
        nums = [float(v) for v in w[1:]]
        x, z = nums[0], nums[1]
        turn = nums[2] if len(nums) > 2 else 0.0
        y = nums[3] if len(nums) > 3 else 0.0
        scale = nums[4] if len(nums) > 4 else 1.0
        out.append({"prop": w[0], "position": [x, y, z], "turnY": turn, "scale": scale})
    return out


def photo(place, info, built, sky_faces):
    """The place as the room app shows it: the props stood as the layout says, on the floor
    piece, in front of the sky."""
    layout = _parse_layout(info["layout"])
    gw = info["ground"].split()
    ground_outline = devices.outline(gw[0], _kv(gw[1:-1])[1])
    ground_colour = hex_colour(gw[-1])
    parts = [(M.extrude(ground_outline, 3.0, 1.0, y0=-3.0, steps=2), "ground")]
    colours = [ground_colour]
    names = ["ground"]
    see_through = {}
    for entry in layout:
        x, y, z = entry["position"]
        for name, m, colour, alpha, _pivot in built[entry["prop"]]:
            mm = M.scaled(m, entry["scale"], entry["scale"], entry["scale"]) if entry["scale"] != 1 else m
            mm = M.rotated_y(mm, entry["turnY"]).moved(x, y, z)
            key = _material_name(colour, alpha)
            if key not in names:
                names.append(key)
                colours.append(colour)
                if alpha < 1:
                    see_through[names.index(key)] = (colour, alpha)
            parts.append((mm, key))
    # Solid things first; see-through parts keep only their corners there, so both pictures are
    # framed alike, and are then laid over what they cover.
    solid = [(m, key) if names.index(key) not in see_through else (_outline_only(m), key) for m, key in parts]
    frame = raster.render(solid, names, PHOTO_W * SS, PHOTO_H * SS, tilt=32.0, margin=0.02)
    props = raster.colourise(frame, colours, None, SS)
    back = _backdrop(info["sky"].split(), sky_faces, place)
    back.blit(props, 0, 0)
    if see_through:
        front = raster.render(parts, names, PHOTO_W * SS, PHOTO_H * SS, tilt=32.0, margin=0.02)
        _lay_over(back, front, see_through)
    return back


def _outline_only(mesh):
    out = M.Mesh()
    out.positions, out.normals, out.uvs = list(mesh.positions), list(mesh.normals), list(mesh.uvs)
    return out


def _lay_over(picture, frame, see_through):
    """Blends the see-through materials that are frontmost in `frame` over the picture."""
    n = SS * SS
    for py in range(PHOTO_H):
        for px in range(PHOTO_W):
            cover, r, g, b = 0.0, 0.0, 0.0, 0.0
            for sy in range(SS):
                for sx in range(SS):
                    at = (py * SS + sy) * frame.width + px * SS + sx
                    found = see_through.get(frame.material[at])
                    if found is None:
                        continue
                    (cr, cg, cb), alpha = found[0][:3], found[1]
                    light = min(1.25, frame.light[at])
                    cover += alpha / n
                    r += cr * light * alpha / n
                    g += cg * light * alpha / n
                    b += cb * light * alpha / n
            if cover <= 0:
                continue
            under = picture.get(px, py)
            picture.set(px, py, (min(255, int(under[0] * (1 - cover) + r)), min(255, int(under[1] * (1 - cover) + g)),
                                 min(255, int(under[2] * (1 - cover) + b)), max(under[3], int(255 * cover))))


def _backdrop(sky, faces, place):
    """What lies behind the props: the sky looking towards -Z (indoors, the far wall's face)."""
    out = Canvas(PHOTO_W, PHOTO_H)
    style = sky[0]
    if style == "room":
        face = faces["nz"]
        for y in range(PHOTO_H):
            for x in range(PHOTO_W):
                out.set(x, y, face.get(x * SKY // PHOTO_W, min(SKY - 1, (y * SKY) // PHOTO_H // 2 + SKY // 4)))
        return out
    colours = [hex_colour(c)[:3] for c in sky[1:] if c != "sun"] + (["sun"] if "sun" in sky else [])
    seed = seed_of(place)
    for y in range(PHOTO_H):
        for x in range(PHOTO_W):
            dx, dy = 2.0 * (x + 0.5) / PHOTO_W - 1.0, 0.3 - 1.2 * (y + 0.5) / PHOTO_H
            length = math.sqrt(dx * dx + dy * dy + 1.0)
            col = sky_colour(style, colours, (dx / length, dy / length, -1.0 / length), seed)
            out.set(x, y, (int(col[0]), int(col[1]), int(col[2]), 255))
    return out


def icon(picture):
    side = PHOTO_H
    crop = picture.crop((PHOTO_W - side) // 2, 0, side, side)
    small = P.resize(crop, ICON, ICON)
    mask = P.rrect(0, 0, ICON, ICON, 22)
    out = Canvas(ICON, ICON)
    for y in range(ICON):
        for x in range(ICON):
            a = mask.at(x, y)
            if a > 0:
                c = small.get(x, y)
                out.set(x, y, (c[0], c[1], c[2], int(255 * a)))
    p = P.Painter(ICON, ICON)
    p.blit(out, 0, 0)
    ring = P.rrect(0, 0, ICON, ICON, 22) - P.rrect(4, 4, ICON - 8, ICON - 8, 18)
    p.fill(ring, (255, 255, 255, 230))
    return p.canvas()


# -- family -----------------------------------------------------------------------------------

def parts(data_dir):
    places, _, _ = load(data_dir)
    return list(places) + ["index"]


PICKUP_PLACE = {"Candy": "candy_shop", "Picnic": "picnic", "Tech": "space_station", "Zen": "zen_garden"}


def make(output, data_dir, part=None):
    places, props, pickups = load(data_dir)
    egg_sections = textmaps.load(os.path.join(data_dir, "eggs.txt"))
    eggs = {s.name: s for s in egg_sections}
    motifs = egg_art._motifs(egg_sections)
    todo = parts(data_dir) if part is None else [part]
    for place in todo:
        if place == "index":
            index = {"places": {}}
            for name in places:
                index["places"][name] = {
                    "props": ["Backgrounds/%s/%s" % (name, prop) for prop, _ in props[name]]
                    + ["Backgrounds/%s/pickup_egg_%s" % (name, e.lower()) for e in pickups if PICKUP_PLACE.get(e) == name],
                    "skybox": "Backgrounds/%s/mat_sky" % name, "panorama": "Backgrounds/%s/sky_panorama" % name,
                    "ground": "Backgrounds/%s/ground" % name, "layout": "Backgrounds/%s/layout" % name,
                    "photo": "BackgroundPictures/img_bg_photo_" + name, "icon": "BackgroundPictures/img_bg_icon_" + name}
            output.write_json("Backgrounds/backgrounds.json", index)
            continue
        info = places[place]
        built = {}
        for prop, words in props[place]:
            built[prop] = build_prop(words)
            output.write_bytes("Backgrounds/%s/%s.gltf" % (place, prop),
                               to_gltf(prop, built[prop]).encode("ascii"))
        for egg in pickups:
            if PICKUP_PLACE.get(egg) != place:
                continue
            name = "pickup_egg_" + egg.lower()
            built[name] = pickup_parts(eggs[egg], motifs)
            output.write_bytes("Backgrounds/%s/%s.gltf" % (place, name),
                               to_gltf(name, built[name], wrap="egg").encode("ascii"))
        output.write_bytes("Backgrounds/%s/ground.gltf" % place, to_gltf("ground", ground_parts(info)).encode("ascii"))
        faces = skybox(place, info["sky"].split())
        output.write_png("Backgrounds/%s/sky_panorama" % place, panorama(place, info["sky"].split(), faces))
        output.write_json("Backgrounds/%s/mat_sky.material.json" % place, sky_material(place))
        output.write_json("Backgrounds/%s/layout.json" % place, {"props": _parse_layout(info["layout"])})
        picture = photo(place, info, built, faces)
        output.write_png("BackgroundPictures/img_bg_photo_" + place, picture)
        output.write_png("BackgroundPictures/img_bg_icon_" + place, icon(picture))
