"""Creature sprite sheets (every display state) and the coloured art pictures for the phone."""
import json

from artlib import sheet, stamps
from artlib.canvas import Canvas, INK, mix
from makers import creature_maps, egg_shape

FRAME = 32
FLOOR = 30  # the frame row the creature stands on
EGG_CELLS = egg_shape.egg_mask()
EGG_EDGE = egg_shape.outline(EGG_CELLS)
EGG_HALVES = egg_shape.halves(EGG_CELLS, EGG_EDGE)

# Per mood: eye stamp and mouth stamp of the plain face.
FACES = {
    "happy": ("happy", "smile"), "neutral": ("open", "flat"), "sad": ("open", "frown"),
    "tired": ("half", "flat"), "uneasy": ("wide", "wavy"),
}

# The display states, in sheet order: (state, fps, loop, frames). A frame is a dict:
#   dx, dy: body offset; squash: +1 flattens by a row, -1 stretches; flip: mirror the body
#   eyes, mouth: stamp names; edx, edy: eye offset; fx: [(stamp, where, x, y)] effects where
#   "where" is top (above the head, centred), right, left (beside the head), floor (ground level)
#   hide: no body; shell: draw the egg shell (hatching) with the shell top raised by that many rows
F = dict
STATES = [
    ("hatch", 8, False, [
        F(hide=True, egg="whole"), F(hide=True, egg="whole", tilt=-1, cracks=1),
        F(hide=True, egg="whole", tilt=1, cracks=2),
        F(hide=True, egg="whole", cracks=3, fx=[("flash", "egg", 0, 0)]),
        F(egg="open", lift=4, squash=1, dy=4, eyes="closed", mouth="small"),
        F(egg="open", lift=12, squash=-1, dy=-2, eyes="happy", mouth="grin", fx=[("sparkle", "left", -2, 0), ("sparkle", "right", 2, -2)]),
        F(eyes="happy", mouth="grin", fx=[("shard", "floor", -11, 0), ("shard", "floor", 10, 0), ("sparkle", "top", 0, -2)]),
        F(eyes="open", mouth="smile", fx=[("shard", "floor", -12, 0), ("shard", "floor", 11, 0)]),
    ]),
    ("idle_happy", 4, True, [
        F(eyes="open", mouth="smile"), F(dy=-1, eyes="happy", mouth="smile"),
        F(dy=-2, eyes="happy", mouth="grin", fx=[("note", "right", 2, -3)]), F(dy=-1, eyes="happy", mouth="smile"),
    ]),
    ("idle_neutral", 3, True, [
        F(eyes="open", mouth="flat"), F(eyes="open", mouth="flat", squash=-1),
        F(eyes="open", mouth="flat"), F(eyes="closed", mouth="flat"),
    ]),
    ("idle_sad", 2, True, [
        F(squash=1, eyes="open", edy=1, mouth="frown"),
        F(squash=1, eyes="open", edy=1, mouth="frown", fx=[("tear", "eye", 0, 3)]),
        F(squash=1, eyes="open", edy=1, mouth="frown", fx=[("tear", "eye", 0, 5)]),
        F(squash=1, eyes="closed", edy=1, mouth="frown"),
    ]),
    ("idle_tired", 2, True, [
        F(eyes="half", mouth="flat", fx=[("z_small", "right", 1, -1)]),
        F(squash=1, eyes="half", mouth="flat", fx=[("z_small", "right", 2, -3)]),
        F(squash=1, eyes="closed", mouth="open", fx=[("z_big", "right", 3, -5)]),
        F(eyes="half", mouth="flat"),
    ]),
    ("idle_uneasy", 6, True, [
        F(dx=-1, eyes="wide", edx=-1, mouth="wavy", fx=[("sweat", "right", 1, 0)]),
        F(dx=0, eyes="wide", mouth="wavy", fx=[("sweat", "right", 1, 1)]),
        F(dx=1, eyes="wide", edx=1, mouth="wavy", fx=[("sweat", "right", 1, 2)]),
        F(dx=0, eyes="wide", mouth="wavy"),
    ]),
    ("reaction_happy", 8, False, [
        F(squash=1, eyes="happy", mouth="grin"), F(squash=-1, dy=-3, eyes="happy", mouth="grin"),
        F(dy=-5, eyes="happy", mouth="grin", fx=[("heart", "top", 0, -2)]),
        F(dy=-3, eyes="happy", mouth="grin", fx=[("heart", "top", -6, -4), ("heart_small", "top", 6, -3)]),
        F(squash=1, eyes="happy", mouth="grin", fx=[("heart_small", "top", -7, -7), ("heart", "top", 6, -7)]),
        F(eyes="happy", mouth="smile", fx=[("sparkle", "top", 0, -3)]),
    ]),
    ("reaction_sad", 8, False, [
        F(dx=-1, eyes="squeeze", mouth="frown"), F(dx=1, eyes="squeeze", mouth="frown", fx=[("cloud", "top", 0, -2)]),
        F(dx=-1, eyes="squeeze", mouth="open", fx=[("cloud", "top", 0, -2), ("tear", "eye", -1, 2)]),
        F(dx=1, eyes="squeeze", mouth="open", fx=[("cloud", "top", 0, -2), ("tear", "eye", -1, 4)]),
        F(squash=1, eyes="open", edy=1, mouth="frown", fx=[("cloud", "top", 0, -1)]),
        F(squash=1, eyes="open", edy=1, mouth="frown"),
    ]),
    ("sleep_start", 4, False, [
        F(eyes="open", mouth="flat"), F(eyes="half", mouth="open"),
        F(squash=1, eyes="closed", mouth="flat"), F(squash=1, eyes="closed", mouth="small", fx=[("z_small", "right", 1, -1)]),
    ]),
    ("sleep_sleeping", 2, True, [
        F(squash=1, eyes="closed", mouth="small", fx=[("z_small", "right", 1, -1)]),
        F(eyes="closed", mouth="open", fx=[("z_small", "right", 2, -4), ("z_big", "right", 0, 0)]),
        F(squash=1, eyes="closed", mouth="small", fx=[("z_big", "right", 3, -6), ("z_small", "right", 0, 1)]),
        F(eyes="closed", mouth="open", fx=[("z_small", "right", 2, -4)]),
    ]),
    ("sleep_end", 4, False, [
        F(squash=1, eyes="closed", mouth="small"), F(eyes="half", mouth="open"),
        F(squash=-1, dy=-1, eyes="open", mouth="open", fx=[("bang", "right", 2, -2)]), F(eyes="open", mouth="smile"),
    ]),
    ("poop_happy", 6, False, [
        F(dx=-5, eyes="open", mouth="flat"), F(dx=-5, squash=1, eyes="squeeze", mouth="wavy"),
        F(dx=-5, squash=1, eyes="squeeze", mouth="wavy", fx=[("sweat", "right", 0, 0)]),
        F(dx=-5, squash=-1, eyes="wide", mouth="open", fx=[("poop", "floor", 12, 0)]),
        F(dx=-5, eyes="happy", mouth="grin", fx=[("poop", "floor", 12, 0), ("sparkle", "right", 2, -3)]),
        F(dx=-5, dy=-1, eyes="happy", mouth="smile", fx=[("poop", "floor", 12, 0), ("stink", "floor", 12, -7)]),
        F(dx=-5, eyes="happy", mouth="smile", fx=[("poop", "floor", 12, 0), ("stink", "floor", 14, -8)]),
        F(dx=-5, eyes="open", mouth="smile", fx=[("poop", "floor", 12, 0)]),
    ]),
    ("poop_sad", 6, False, [
        F(dx=-5, eyes="open", edy=1, mouth="frown"), F(dx=-5, squash=1, eyes="squeeze", mouth="wavy"),
        F(dx=-5, squash=1, eyes="squeeze", mouth="wavy", fx=[("sweat", "right", 0, 0)]),
        F(dx=-5, squash=-1, eyes="wide", mouth="open", fx=[("poop", "floor", 12, 0)]),
        F(dx=-5, eyes="open", edy=1, mouth="frown", fx=[("poop", "floor", 12, 0), ("stink", "floor", 12, -7)]),
        F(dx=-5, squash=1, eyes="open", edy=1, mouth="frown", fx=[("poop", "floor", 12, 0), ("stink", "floor", 14, -8), ("cloud", "top", 0, -1)]),
        F(dx=-5, squash=1, eyes="closed", edy=1, mouth="frown", fx=[("poop", "floor", 12, 0), ("stink", "floor", 12, -7)]),
        F(dx=-5, squash=1, eyes="open", edy=1, mouth="frown", fx=[("poop", "floor", 12, 0)]),
    ]),
    ("fail_dead", 2, True, [
        F(squash=1, eyes="dead", mouth="tongue", fx=[("halo", "top", 0, -1)]),
        F(squash=1, eyes="dead", mouth="tongue", fx=[("halo", "top", 0, -2)]),
        F(squash=1, eyes="dead", mouth="tongue", fx=[("halo", "top", 0, -3)]),
        F(squash=1, eyes="dead", mouth="tongue", fx=[("halo", "top", 0, -2)]),
    ]),
    ("fail_ran", 6, False, [
        F(eyes="wide", mouth="open", fx=[("bang", "right", 2, -2)]),
        F(dx=2, squash=1, eyes="squeeze", mouth="wavy"),
        F(dx=5, dy=-1, eyes="squeeze", mouth="wavy", fx=[("dust", "floor", -14, 0)]),
        F(dx=10, eyes="squeeze", mouth="wavy", fx=[("dust", "floor", -8, 0)]),
        F(dx=16, dy=-1, eyes="squeeze", mouth="wavy", fx=[("dust", "floor", -3, 0)]),
        F(dx=24, eyes="squeeze", mouth="wavy", fx=[("dust", "floor", 4, 0)]),
        F(hide=True, fx=[("footprint", "floor", -6, 0), ("footprint", "floor", 2, -1), ("footprint", "floor", 10, 0)]),
        F(hide=True, fx=[("footprint", "floor", -6, 0), ("footprint", "floor", 2, -1), ("footprint", "floor", 10, 0), ("question", "floor", -1, -12)]),
    ]),
]
STATE_NAMES = [s[0] for s in STATES]


def _row_map(height, squash):
    """Source row for each drawn row: squash drops the middle row, stretch doubles it."""
    rows = list(range(height))
    mid = height // 2
    if squash > 0 and height > 4:
        del rows[mid]
    elif squash < 0:
        rows.insert(mid, mid)
    return rows


def _eye_stamp(table, style, name):
    if name == "open" and style == "tall":
        return table["eye_open_tall"]
    return table["eye_" + name]


def draw_pose(sp, table, frame):
    canvas = Canvas(FRAME, FRAME)
    rows = _row_map(sp.height, frame.get("squash", 0))
    h = len(rows)
    ox = (FRAME - sp.width) // 2 + frame.get("dx", 0)
    oy = FLOOR + 1 - h + frame.get("dy", 0)
    egg = frame.get("egg")
    ex0 = (FRAME - egg_shape.EGG_W) // 2
    ey0 = FLOOR + 1 - egg_shape.EGG_H
    if egg == "whole":
        egg_shape.draw_egg(canvas, ex0, ey0, EGG_CELLS, EGG_EDGE, tilt=frame.get("tilt", 0),
                           cracks=frame.get("cracks", 0))
    if not frame.get("hide"):
        first_row = {}
        for y, src in enumerate(rows):
            first_row.setdefault(src, y)
            for x in range(sp.width):
                if (x, src) in sp.ink:
                    canvas.set(ox + x, oy + y, INK)
    if egg == "open":
        # still half inside the egg: the lower shell hides the feet, the upper one flies off
        top, bottom, top_edge, bottom_edge = EGG_HALVES
        egg_shape.stamp_cells(bottom_edge, canvas, ex0, ey0, clear_inside=bottom)
        egg_shape.stamp_cells(top_edge, canvas, ex0, ey0 - frame.get("lift", 0))
    if not frame.get("hide"):
        eyes = frame.get("eyes")
        if eyes and sp.eye_style != "none":
            stamp = _eye_stamp(table, sp.eye_style, eyes)
            for ex, ey in sp.eyes:
                y = first_row.get(ey, ey)
                mirror = ex > sp.face_centre
                stamp.draw(canvas, ox + ex + frame.get("edx", 0), oy + y + frame.get("edy", 0),
                           mirror=mirror, xor=True)
        mouth = frame.get("mouth")
        if mouth and sp.mouth:
            mx, my = sp.mouth
            y = first_row.get(my, my)
            table["mouth_" + mouth].draw(canvas, ox + mx, oy + y + max(0, frame.get("edy", 0)), xor=True)
    top = oy
    centre = ox + sp.width // 2
    for name, where, x, y in frame.get("fx", []):
        stamp = table[name]
        if where == "top":
            stamp.draw_box(canvas, centre - stamp.width // 2 + x, top - stamp.height + y)
        elif where == "right":
            stamp.draw_box(canvas, ox + sp.width + x, top + y)
        elif where == "left":
            stamp.draw_box(canvas, ox - stamp.width + x, top + y)
        elif where == "floor":
            base = FRAME // 2 if frame.get("hide") else centre
            stamp.draw_box(canvas, base - stamp.width // 2 + x, FLOOR + 1 - stamp.height + y)
        elif where == "egg":
            stamp.draw_box(canvas, ex0 - 3 + x, ey0 - 2 + y)
            stamp.draw_box(canvas, ex0 + egg_shape.EGG_W - 2 + x, ey0 - 2 + y)
        elif where == "eye" and sp.eyes:
            ex, ey = sp.eyes[0]
            stamp.draw_box(canvas, ox + ex + x, oy + ey + y)
    return canvas


def creature_sheet(sp, table):
    states = []
    for name, fps, loop, frames in STATES:
        states.append((name, [draw_pose(sp, table, f) for f in frames], fps, loop))
    return sheet.pack_states(states, pixels_per_unit=1, pivot=(0.5, 0.0))


# -- the coloured art picture --
OUTLINE = (48, 36, 58, 255)
WHITE = (255, 255, 255, 255)


def art_picture(sp, table, scale=8, size=256):
    small = Canvas(sp.width + 2, sp.height + 2)
    fill = {}
    for (x, y) in sp.interior:
        fill[(x, y)] = sp.colour
    for (x, y), kind in sp.kind.items():
        fill[(x, y)] = {"outline": OUTLINE, "accent": sp.accent, "extra": sp.extra,
                        "accent_fill": sp.accent, "extra_fill": sp.extra}[kind]
    for (x, y) in sp.ink:
        fill.setdefault((x, y), OUTLINE)
    for (x, y), c in fill.items():
        shade = c
        if (x, y) in sp.interior and sp.kind.get((x, y)) is None:
            below = (x, y + 1) in sp.ink or (x + 1, y) in sp.ink
            above = (x, y - 1) in sp.ink or (x - 1, y) in sp.ink
            if below and not above:
                shade = mix(c, (0, 0, 0, 255), 0.14)
            elif above and not below:
                shade = mix(c, WHITE, 0.35)
        small.set(x + 1, y + 1, shade)
    # face: open eyes with a shine, a smile and rosy cheeks
    if sp.eye_style != "none":
        eye = _eye_stamp(table, sp.eye_style, "open")
        for ex, ey in sp.eyes:
            mirror = ex > sp.face_centre
            eye.draw(small, ex + 1, ey + 1, colour=OUTLINE, mirror=mirror)
            small.set(ex + 1, ey + 1, WHITE)
            cx = ex + 1 + (1 if mirror else -1)
            cy = ey + 3 + (1 if sp.eye_style == "tall" else 0)
            if (cx - 1, cy - 1) in sp.interior:
                small.set(cx, cy, mix(sp.colour, (255, 90, 120, 255), 0.55))
    if sp.mouth:
        mx, my = sp.mouth
        table["mouth_smile"].draw(small, mx + 1, my + 1, colour=OUTLINE)
    big = small.scaled(scale)
    out = Canvas(size, size)
    # soft ground shadow
    sw = sp.width * scale // 2 + 8
    cx = size // 2
    base = (size + big.height) // 2 - scale
    for y in range(-10, 11):
        for x in range(-sw, sw + 1):
            if (x / sw) ** 2 + (y / 10.0) ** 2 <= 1.0:
                out.set(cx + x, base + y, (40, 30, 50, 60))
    out.blit(big, (size - big.width) // 2, (size - big.height) // 2)
    return out


def sidecar_text(sidecar):
    lines = ["{"]
    for key, value in sidecar.items():
        if key == "frames":
            frames = ",\n".join("  " + json.dumps(frame, separators=(", ", ": ")) for frame in value)
            lines.append(' "frames": [\n%s\n ],' % frames)
        else:
            lines.append(" %s: %s," % (json.dumps(key), json.dumps(value, separators=(", ", ": "))))
    lines[-1] = lines[-1].rstrip(",")
    return "\n".join(lines) + "\n}\n"


def parts(data_dir):
    return ["0", "1", "2"]


def make(output, data_dir, part=None):
    table = stamps.load(data_dir)
    names = []
    for i, sp in enumerate(creature_maps.load_all(data_dir)):
        names.append(sp.name)
        if part is not None and i % 3 != int(part):
            continue
        image, sidecar = creature_sheet(sp, table)
        resource = "Creatures/%s/%s" % (sp.name, sp.name)
        output.write_png(resource, image)
        # one frame a line, not one number a line: 57 sidecars of some 120 frames each add up
        output.write_bytes(resource + ".sheet.json", sidecar_text(sidecar).encode("utf-8"))
        sheet.write_point_sampled(output, "Creatures/" + sp.name)
        output.write_png("Creatures/img_creature_%s_art" % sp.name.lower(), art_picture(sp, table))
    if part not in (None, "0"):
        return names
    output.write_json("Creatures/creature_sprites.json",
                      {"species": names, "states": STATE_NAMES,
                       "sheet": "Creatures/<name>/<name>", "art": "Creatures/img_creature_<lower name>_art"})
    return names
