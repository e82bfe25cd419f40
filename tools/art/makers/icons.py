"""Device screen sprites: icons, widgets, foods, care actions, minigame pieces, the map and the
muscle character. Hand-drawn maps come from data/icons_*.txt; the rest is drawn here."""
import glob
import os
import random

from artlib import sheet, stamps, textmaps
from artlib.canvas import Canvas, INK, from_rows
from artlib.output import seed_of
from makers import creature_maps, creatures

ROOT = "Sprites/Screen/"
DIM = (0, 0, 0, 128)
HINT_STATES = ["Left", "Right", "Center", "HoldLeft", "HoldCenter", "HoldRight", "HoldSides",
               "BothSides", "AlternateSides", "Cycle", "CycleReverse", "PingPong"]


def _map_canvas(rows):
    return from_rows(rows, {"#": INK, "+": DIM})


def hand_drawn(data_dir):
    singles, sheets = [], {}
    for path in sorted(glob.glob(os.path.join(data_dir, "icons_*.txt"))):
        for s in textmaps.load(path):
            if "@" in s.name:
                name, state, index = s.name.split("@")
                sheets.setdefault(name, {}).setdefault(state, {})[int(index)] = _map_canvas(s.rows)
            else:
                singles.append((s.name, _map_canvas(s.rows)))
    return singles, sheets


def _button(c, x, pressed):
    ring = [".###.", "#...#", "#...#", "#...#", ".###."]
    for yy, row in enumerate(ring):
        for xx, ch in enumerate(row):
            if ch == "#" or (pressed and ch == "." and 0 < yy < 4 and 0 < xx < 4):
                c.set(x + xx, yy, INK)


def hint_frame(pressed, held=()):
    c = Canvas(19, 7)
    for i in range(3):
        _button(c, i * 7, i in pressed)
        if i in held:
            for xx in range(5):
                c.set(i * 7 + xx, 6, INK)
    return c


def button_hints():
    L, C, R = 0, 1, 2
    frames = {
        "Left": [hint_frame({L}), hint_frame(set())], "Right": [hint_frame({R}), hint_frame(set())],
        "Center": [hint_frame({C}), hint_frame(set())],
        "HoldLeft": [hint_frame({L}, {L}), hint_frame({L})], "HoldCenter": [hint_frame({C}, {C}), hint_frame({C})],
        "HoldRight": [hint_frame({R}, {R}), hint_frame({R})],
        "HoldSides": [hint_frame({L, R}, {L, R}), hint_frame({L, R})],
        "BothSides": [hint_frame({L, R}), hint_frame(set())],
        "AlternateSides": [hint_frame({L}), hint_frame({R})],
        "Cycle": [hint_frame({L}), hint_frame({C}), hint_frame({R})],
        "CycleReverse": [hint_frame({R}), hint_frame({C}), hint_frame({L})],
        "PingPong": [hint_frame({L}), hint_frame({C}), hint_frame({R}), hint_frame({C})],
    }
    return [(s, frames[s], 4, True) for s in HINT_STATES]


def maze(width, height, seed):
    """A maze picture: ink = wall, clear = path; openings in the middle of the bottom and top rows."""
    rng = random.Random(seed)
    walls = [[True] * width for _ in range(height)]
    cells = [(x, y) for y in range(1, height - 1, 2) for x in range(1, width - 1, 2)]
    start = (width // 2 if (width // 2) % 2 else width // 2 - 1, 1)
    stack = [start]
    walls[start[1]][start[0]] = False
    while stack:
        x, y = stack[-1]
        options = [(dx, dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2))
                   if 0 < x + dx < width - 1 and 0 < y + dy < height - 1 and walls[y + dy][x + dx]]
        if not options:
            stack.pop()
            continue
        dx, dy = rng.choice(options)
        walls[y + dy // 2][x + dx // 2] = False
        walls[y + dy][x + dx] = False
        stack.append((x + dx, y + dy))
    mid = width // 2
    walls[0][mid] = False
    walls[height - 1][mid] = False
    c = Canvas(width, height)
    for y in range(height):  # row 0 of the maze is the picture's bottom row
        for x in range(width):
            if walls[y][x]:
                c.set(x, height - 1 - y, INK)
    del cells
    return c


def weight(size):
    """A barbell whose plates grow with size (0 neutral bar, 1..3 heavier)."""
    c = Canvas(24, 11)
    for x in range(24):
        c.set(x, 5, INK)
    plate_h = [3, 5, 7, 9][size]
    plates = [1, 1, 2, 3][size]
    for p in range(plates):
        for side in (2 + 2 * p, 21 - 2 * p):
            for y in range(5 - plate_h // 2, 5 + plate_h // 2 + 1):
                c.set(side, y, INK)
                c.set(side + (1 if side < 12 else -1), y, INK)
    return c


def town(table):
    """The map's town strip: one place every 40 pixels, in MapNodeID order."""
    places = ["home", "diner", "hospital", "school", "graveyard", "arcade", "gym"]
    c = Canvas(40 * len(places), 40)
    for x in range(c.width):
        c.set(x, 36, INK)
        if x % 4 == 0:
            c.set(x, 38, INK)
    for i, place in enumerate(places):
        x0 = i * 40 + 8
        if place == "graveyard":
            for k, h in enumerate((9, 12, 9)):
                gx = x0 + k * 9
                c.frame(gx, 36 - h, 7, h)
                c.set(gx + 3, 36 - h + 3, INK)
                c.set(gx + 2, 36 - h + 4, INK)
                c.set(gx + 4, 36 - h + 4, INK)
                c.set(gx + 3, 36 - h + 5, INK)
            continue
        w, h = 24, {"home": 14, "diner": 16, "hospital": 22, "school": 20, "arcade": 18, "gym": 16}[place]
        top = 36 - h
        c.frame(x0, top, w, h + 1)
        if place in ("home", "school"):
            for k in range(w // 2 + 1):  # pitched roof
                c.set(x0 + k, top - k // 2, INK)
                c.set(x0 + w - 1 - k, top - k // 2, INK)
        else:
            c.rect(x0 - 1, top, w + 2, 2)
        c.frame(x0 + w // 2 - 2, 36 - 7, 5, 8)  # door
        sign = {"home": "home_care", "diner": None, "hospital": None, "school": None,
                "arcade": None, "gym": None}[place]
        if sign:
            pass
        if place == "hospital":
            c.rect(x0 + w // 2 - 1, top + 4, 3, 7)
            c.rect(x0 + w // 2 - 3, top + 6, 7, 3)
        elif place == "diner":
            c.frame(x0 + 4, top + 4, 6, 5)
            c.frame(x0 + 14, top + 4, 6, 5)
            c.rect(x0 + 9, top - 5, 6, 3)
        elif place == "school":
            c.frame(x0 + w // 2 - 2, top - 10, 5, 5)
            c.set(x0 + w // 2, top - 8, INK)
        elif place == "arcade":
            for k in range(0, w, 3):
                c.set(x0 + k, top + 3, INK)
            c.frame(x0 + 3, top + 6, 5, 5)
            c.frame(x0 + 16, top + 6, 5, 5)
        elif place == "gym":
            c.rect(x0 + 5, top + 6, 14, 1)
            c.rect(x0 + 4, top + 4, 2, 5)
            c.rect(x0 + 18, top + 4, 2, 5)
        elif place == "home":
            c.frame(x0 + 3, top + 4, 5, 5)
            c.frame(x0 + 16, top + 4, 5, 5)
    return c, places


def muscle(data_dir):
    table = stamps.load(data_dir)
    species = {s.name: s for s in creature_maps.load_all(data_dir)}
    wave = [dict(eyes="happy", mouth="grin"), dict(dy=-1, eyes="happy", mouth="grin", squash=-1),
            dict(eyes="happy", mouth="smile"), dict(dy=-1, eyes="open", mouth="grin", squash=-1)]
    base = [creatures.draw_pose(species["Muscle"], table, f) for f in wave]
    costumes = {}
    for costume, name in (("nurse", "Muscle_Nurse"), ("chef", "Muscle_Chef"), ("gamer", "Muscle_Cool"),
                          ("smart", "Muscle_Nerd")):
        dressed = creatures.draw_pose(species[name], table, dict(eyes="open", mouth="smile"))
        plain = creatures.draw_pose(species["Muscle"], table, dict(eyes="open", mouth="smile"))
        over = Canvas(dressed.width, dressed.height)
        for y in range(dressed.height):
            for x in range(dressed.width):
                if dressed.alpha(x, y) and not plain.alpha(x, y):
                    over.set(x, y, INK)
        costumes[costume] = over
    background = Canvas(40, 40)
    for y in range(40):
        for x in range(40):
            d = ((x - 19.5) ** 2 + (y - 19.5) ** 2) ** 0.5
            if 17.5 <= d < 19.5 or (d < 17 and (x + y) % 6 == 0 and (x - y) % 6 == 0):
                background.set(x, y, INK)
    return base, costumes, background


def make(output, data_dir):
    index = []
    singles, sheets = hand_drawn(data_dir)
    for name, c in singles:
        output.write_png(ROOT + name, c)
        index.append(ROOT + name)
    for name, states in sheets.items():
        packed = [(state, [frames[i] for i in sorted(frames)], 6, state != "in") for state, frames in states.items()]
        image, side = sheet.pack_states(packed, pivot=(0.5, 0.0 if "tombstone" in name else 0.5))
        sheet.write(output, ROOT + name, image, side)
        index.append(ROOT + name)
    image, side = sheet.pack_states(button_hints(), pivot=(0.5, 0.5))
    sheet.write(output, ROOT + "Widgets/button_hints", image, side)
    index.append(ROOT + "Widgets/button_hints")
    for round_index, height in enumerate((13, 19, 25)):
        for k in range(3):
            name = ROOT + "Games/Maze/maze_round%d_%d" % (round_index + 1, k)
            output.write_png(name, maze(11, height, seed_of("maze", round_index, k)))
            index.append(name)
    for size in range(4):
        name = ROOT + "Games/weight_%d" % size
        output.write_png(name, weight(size))
        index.append(name)
    table = stamps.load(data_dir)
    picture, places = town(table)
    output.write_png(ROOT + "Map/town", picture)
    index.append(ROOT + "Map/town")
    base, costumes, background = muscle(data_dir)
    image, side = sheet.pack_states([("greeting", base, 6, True)], pivot=(0.5, 0.0))
    sheet.write(output, "NPCs/npc_muscle", image, side)
    index.append("NPCs/npc_muscle")
    for costume, c in costumes.items():
        output.write_png("NPCs/npc_muscle_costume_" + costume, c)
        index.append("NPCs/npc_muscle_costume_" + costume)
    output.write_png("NPCs/npc_muscle_background", background)
    index.append("NPCs/npc_muscle_background")
    sheet.write_point_sampled(output, ROOT.rstrip("/"))
    sheet.write_point_sampled(output, "NPCs")
    output.write_json(ROOT + "screen_sprites.json", {"sprites": index, "map_places": places,
                                                      "button_hint_states": HINT_STATES})
