"""Egg sprite sheets (idle, the three cracks, break, dead) and the coloured egg icons."""
import os
import random

from artlib import sheet, stamps, textmaps
from artlib.canvas import Canvas, INK, hex_colour, mix
from artlib.output import seed_of
from makers import egg_shape

FRAME = 32
FLOOR = 30
W, H = egg_shape.EGG_W, egg_shape.EGG_H
CELLS = egg_shape.egg_mask()
EDGE = egg_shape.outline(CELLS)
INSIDE = CELLS - EDGE
OUTLINE = (48, 36, 58, 255)

# (state, fps, loop, frames); a frame: tilt, dy, cracks, mode (whole/open/bottom/none), fx
F = dict
STATES = [
    ("idle", 3, True, [F(), F(tilt=-1), F(), F(tilt=1)]),
    ("idle crack 1", 4, True, [F(cracks=1), F(cracks=1, tilt=-1), F(cracks=1), F(cracks=1, tilt=1)]),
    ("idle crack 2", 6, True, [F(cracks=2, tilt=-1), F(cracks=2, tilt=1), F(cracks=2, tilt=-1), F(cracks=2)]),
    ("idle crack 3", 8, True, [F(cracks=3, tilt=-2), F(cracks=3, tilt=1, dy=-1), F(cracks=3, tilt=2),
                               F(cracks=3, tilt=-1, dy=-1)]),
    ("idle break", 8, False, [
        F(cracks=3, fx=["flash"]), F(mode="open", lift=3, fx=["flash"]), F(mode="open", lift=8),
        F(mode="open", lift=14, fx=["shards"]), F(mode="bottom", fx=["shards_low"]), F(mode="none", fx=["shards_floor"]),
    ]),
    ("idle dead", 3, True, [F(dead=True, fx=["fly_a"]), F(dead=True, fx=["fly_b", "stink"]),
                            F(dead=True, fx=["fly_c"]), F(dead=True, fx=["fly_b", "stink2"])]),
]
STATE_NAMES = [s[0] for s in STATES]


def _motifs(sections):
    return {s.name[len("motif_"):]: s.rows for s in sections if s.name.startswith("motif_")}


def decoration(egg, motifs):
    """Egg cells that carry the egg's pattern."""
    cells = set()
    rng = random.Random(seed_of("egg", egg.name))
    for step in [p.strip() for p in egg.get("pattern", "").split(";") if p.strip()]:
        words = step.split()
        kind, args = words[0], words[1:]
        if kind == "spots":
            placed = []
            for _ in range(int(args[0])):
                for _try in range(40):
                    x, y = rng.randrange(2, W - 3), rng.randrange(3, H - 3)
                    if all(abs(x - px) + abs(y - py) > 5 for px, py in placed):
                        break
                placed.append((x, y))
                cells |= {(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)}
        elif kind == "motif":
            rows = motifs[args[0]]
            cx, cy = int(args[1]), int(args[2])
            x0 = cx - len(rows[0]) // 2
            y0 = cy - len(rows) // 2
            for y, row in enumerate(rows):
                for x, ch in enumerate(row):
                    if ch == "#":
                        cells.add((x0 + x, y0 + y))
        elif kind == "tile":
            rows = motifs[args[0]]
            dx, dy = int(args[1]), int(args[2])
            for j, ty in enumerate(range(1, H, dy)):
                for tx in range(-dx, W, dx):
                    ox = tx + (dx // 2 if j % 2 else 0)
                    for y, row in enumerate(rows):
                        for x, ch in enumerate(row):
                            if ch == "#":
                                cells.add((ox + x, ty + y))
        elif kind == "zigzag":
            y0 = int(args[0])
            for x in range(W):
                cells.add((x, y0 + (0 if x % 2 else 1)))
        elif kind == "waves":
            y0 = int(args[0])
            for x in range(W):
                cells.add((x, y0 + [0, -1, 0, 1][x % 4]))
        elif kind == "stripes":
            d = int(args[0])
            for (x, y) in CELLS:
                if (x + y) % d == 0:
                    cells.add((x, y))
        elif kind == "checker":
            for (x, y) in CELLS:
                if (x // 2 + y // 2) % 2 == 0 and (x + y) % 2 == 0:
                    cells.add((x, y))
        elif kind == "rows":
            for a in args:
                cells |= {(x, int(a)) for x in range(W)}
        elif kind == "cols":
            for a in args:
                cells |= {(int(a), y) for y in range(H)}
        else:
            raise ValueError("egg %s: unknown pattern step %r" % (egg.name, step))
    return cells & INSIDE


def _frame(deco, f, table):
    c = Canvas(FRAME, FRAME)
    x0 = (FRAME - W) // 2
    y0 = FLOOR + 1 - H + f.get("dy", 0)
    mode = f.get("mode", "whole")
    if f.get("dead"):
        rot = {(x, y) for (x, y) in INSIDE if (x + 2 * y) % 4 == 0}
        egg_shape.draw_egg(c, x0, y0 + 1, CELLS, EDGE, decoration=rot, cracks=3)
    elif mode == "whole":
        egg_shape.draw_egg(c, x0, y0, CELLS, EDGE, tilt=f.get("tilt", 0), decoration=deco,
                           cracks=f.get("cracks", 0))
    elif mode in ("open", "bottom"):
        top, bottom, top_edge, bottom_edge = egg_shape.halves(CELLS, EDGE)
        egg_shape.stamp_cells(bottom_edge | (deco & bottom), c, x0, y0)
        if mode == "open":
            egg_shape.stamp_cells(top_edge | (deco & top), c, x0, y0 - f["lift"])
    for name in f.get("fx", []):
        if name == "flash":
            table["flash"].draw_box(c, x0 - 3, y0 - 2)
            table["flash"].draw_box(c, x0 + W - 2, y0 - 2)
        elif name == "shards":
            for sx, sy in ((x0 - 4, y0 + 2), (x0 + W + 2, y0), (x0 + 2, y0 - 6)):
                table["shard"].draw_box(c, sx, sy)
        elif name == "shards_low":
            for sx, sy in ((x0 - 4, y0 + 10), (x0 + W + 2, y0 + 8)):
                table["shard"].draw_box(c, sx, sy)
        elif name == "shards_floor":
            for sx in (x0 - 2, x0 + 5, x0 + W - 1):
                table["shard"].draw_box(c, sx, FLOOR - 1)
        elif name.startswith("fly"):
            spots = {"fly_a": [(x0 - 4, y0 + 2), (x0 + W + 1, y0 + 7)],
                     "fly_b": [(x0 - 2, y0 - 1), (x0 + W + 2, y0 + 4)],
                     "fly_c": [(x0 - 5, y0 + 5), (x0 + W, y0 + 1)]}[name]
            for sx, sy in spots:
                table["fly"].draw_box(c, sx, sy)
        elif name.startswith("stink"):
            dx = 0 if name == "stink" else 1
            table["stink"].draw_box(c, x0 + 3 + dx, y0 - 6)
            table["stink"].draw_box(c, x0 + W - 5 + dx, y0 - 7)
    return c


def egg_sheet(egg, motifs, table):
    deco = decoration(egg, motifs)
    states = [(name, [_frame(deco, f, table) for f in frames], fps, loop)
              for name, fps, loop, frames in STATES]
    return sheet.pack_states(states, pixels_per_unit=1, pivot=(0.5, 0.0))


def egg_icon(egg, motifs, scale=6, size=128):
    colour = hex_colour(egg.get("colour", "ffffff"))
    accent = hex_colour(egg.get("accent", "888888"))
    deco = decoration(egg, motifs)
    small = Canvas(W, H)
    cx = (W - 1) / 2.0
    for (x, y) in CELLS:
        if (x, y) in EDGE:
            small.set(x, y, OUTLINE)
            continue
        base = accent if (x, y) in deco else colour
        light = (cx - x) / W + (H / 2.0 - y) / H  # lit from the top left
        if light > 0.35:
            base = mix(base, (255, 255, 255, 255), 0.35)
        elif light < -0.3:
            base = mix(base, (0, 0, 0, 255), 0.15)
        small.set(x, y, base)
    small.set(4, 4, (255, 255, 255, 255))
    small.set(4, 5, (255, 255, 255, 255))
    big = small.scaled(scale)
    out = Canvas(size, size)
    cx = size // 2
    base_y = (size + big.height) // 2 - 3
    for y in range(-6, 7):
        for x in range(-40, 41):
            if (x / 40.0) ** 2 + (y / 6.0) ** 2 <= 1:
                out.set(cx + x, base_y + y, (40, 30, 50, 60))
    out.blit(big, (size - big.width) // 2, (size - big.height) // 2)
    return out


def make(output, data_dir):
    sections = textmaps.load(os.path.join(data_dir, "eggs.txt"))
    motifs = _motifs(sections)
    table = stamps.load(data_dir)
    names = []
    for egg in sections:
        if egg.name.startswith("motif_"):
            continue
        image, sidecar = egg_sheet(egg, motifs, table)
        sheet.write(output, "Eggs/%s/%s" % (egg.name, egg.name), image, sidecar)
        sheet.write_point_sampled(output, "Eggs/" + egg.name)
        output.write_png("Eggs/img_egg_icon_%s" % egg.name.lower(), egg_icon(egg, motifs))
        names.append(egg.name)
    output.write_json("Eggs/egg_sprites.json", {"eggs": names, "states": STATE_NAMES,
                                                "sheet": "Eggs/<name>/<name>",
                                                "icon": "Eggs/img_egg_icon_<lower name>"})
