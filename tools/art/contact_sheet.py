#!/usr/bin/env python3
"""Writes one overview picture per asset family to docs/contact/ so people can look at the art.

python3 tools/art/contact_sheet.py [--assets DIR] [--out DIR] [--only NAME...]"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artlib.canvas import Canvas  # noqa: E402
from artlib import labels  # noqa: E402

LCD_BACK = (187, 178, 151, 255)
LCD_INK = (75, 69, 53, 255)
PAPER = (236, 232, 224, 255)


def load(path):
    with open(path, "rb") as f:
        return Canvas.from_png(f.read())


def lcd(sprite, scale):
    """The sprite as the device screen shows it: its alpha picks between the two LCD colours."""
    out = Canvas(sprite.width, sprite.height, LCD_BACK)
    for y in range(sprite.height):
        for x in range(sprite.width):
            a = sprite.alpha(x, y) / 255.0
            if a:
                out.set(x, y, tuple(int(LCD_BACK[i] + (LCD_INK[i] - LCD_BACK[i]) * a) for i in range(3)) + (255,))
    return out.scaled(scale)


def sheet_frames(assets, resource):
    image = load(os.path.join(assets, resource + ".png"))
    with open(os.path.join(assets, resource + ".sheet.json"), encoding="utf-8") as f:
        side = json.load(f)
    frames = {}
    for fr in side["frames"]:
        x, y, w, h = fr["rect"]
        frames[fr["name"]] = image.crop(x, y, w, h)
    return frames, side


def grid(cells, columns, cell_w, cell_h, title, pad=4, label_h=9):
    rows = (len(cells) + columns - 1) // columns
    width = columns * (cell_w + pad) + pad
    height = rows * (cell_h + label_h + pad) + pad + 14
    out = Canvas(width, height, PAPER)
    labels.draw(out, pad, 3, title, (40, 30, 50, 255), scale=1)
    for i, (name, c) in enumerate(cells):
        cx = pad + (i % columns) * (cell_w + pad)
        cy = 14 + pad + (i // columns) * (cell_h + label_h + pad)
        out.blit(c, cx + (cell_w - c.width) // 2, cy + (cell_h - c.height) // 2)
        labels.draw(out, cx, cy + cell_h + 1, name[: cell_w // 4], (60, 50, 70, 255))
    return out


def creatures(assets, out_dir, scale=2):
    with open(os.path.join(assets, "Creatures/creature_sprites.json"), encoding="utf-8") as f:
        index = json.load(f)
    pages = []
    for name in index["species"]:
        frames, side = sheet_frames(assets, "Creatures/%s/%s" % (name, name))
        row = []
        for state in index["states"]:
            count = side["states"][state]["frames"]
            pick = min(count - 1, {"hatch": 5, "reaction_happy": 3, "reaction_sad": 2, "poop_happy": 5,
                                   "poop_sad": 5, "fail_ran": 3, "sleep_sleeping": 1}.get(state, 1))
            row.append((state if name == index["species"][0] else "", lcd(frames["%s_%d" % (state, pick)], scale)))
        pages.append((name, row))
    cell = 32 * scale
    columns = len(index["states"]) + 1
    per_page = 21
    for p in range(0, len(pages), per_page):
        cells = []
        for name, row in pages[p:p + per_page]:
            art = load(os.path.join(assets, "Creatures/img_creature_%s_art.png" % name.lower()))
            cells.append((name, _shrink(art, cell)))
            cells += row
        page = grid(cells, columns, cell, cell, "Creatures (LCD states + art) %d" % (p // per_page + 1))
        _save(page, out_dir, "creatures_%d.png" % (p // per_page + 1))


def _shrink(c, size):
    """Nearest-neighbour shrink of a square picture to size x size."""
    out = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            out.set(x, y, c.get(x * c.width // size, y * c.height // size))
    bg = Canvas(size, size, PAPER)
    bg.blit(out, 0, 0)
    return bg


def eggs(assets, out_dir, scale=2):
    with open(os.path.join(assets, "Eggs/egg_sprites.json"), encoding="utf-8") as f:
        index = json.load(f)
    cells = []
    for name in index["eggs"]:
        frames, side = sheet_frames(assets, "Eggs/%s/%s" % (name, name))
        icon = load(os.path.join(assets, "Eggs/img_egg_icon_%s.png" % name.lower()))
        cells.append((name, _shrink(icon, 32 * scale)))
        for state in index["states"]:
            pick = min(side["states"][state]["frames"] - 1, 2)
            cells.append((state if name == index["eggs"][0] else "", lcd(frames["%s_%d" % (state, pick)], scale)))
    page = grid(cells, len(index["states"]) + 1, 32 * scale, 32 * scale, "Eggs (art icon + LCD states)")
    _save(page, out_dir, "eggs.png")


def icons(assets, out_dir, scale=3):
    with open(os.path.join(assets, "Sprites/Screen/screen_sprites.json"), encoding="utf-8") as f:
        index = json.load(f)
    cells = []
    for resource in index["sprites"]:
        label = resource.split("/")[-1]
        if os.path.exists(os.path.join(assets, resource + ".sheet.json")):
            frames, side = sheet_frames(assets, resource)
            for name in list(frames)[:12]:
                cells.append((name if "states" in side else label, lcd(frames[name], scale)))
        else:
            cells.append((label, lcd(load(os.path.join(assets, resource + ".png")), scale)))
    big = [c for c in cells if c[1].width > 60 * scale or c[1].height > 40 * scale]
    small = [c for c in cells if c not in big]
    page = grid(small, 14, 26 * scale, 26 * scale, "Device screen sprites (LCD colours)")
    _save(page, out_dir, "icons.png")
    if big:
        page = grid(big, 1, max(c.width for _, c in big), max(c.height for _, c in big), "Large screen pictures")
        _save(page, out_dir, "icons_large.png")


def devices(assets, out_dir, size=160):
    sys.path.insert(0, HERE)
    from artlib import gltf, mesh as M, raster
    with open(os.path.join(assets, "Devices/Models/device_models.json"), encoding="utf-8") as f:
        index = json.load(f)
    cells = []
    for device in index["devices"]:
        with open(os.path.join(assets, "Devices/Models/%s.gltf" % device), encoding="utf-8") as f:
            doc = json.load(f)
        data = gltf.decode_buffer(doc)
        parts = []
        names = []
        def walk(i, offset):
            node = doc["nodes"][i]
            t = node.get("translation", [0, 0, 0])
            o = [offset[k] + t[k] for k in range(3)]
            if "mesh" in node:
                prim = doc["meshes"][node["mesh"]]["primitives"][0]
                m = M.Mesh()
                m.positions = [tuple(p[k] + o[k] for k in range(3)) for p in gltf.read_floats(doc, data, prim["attributes"]["POSITION"])]
                m.normals = gltf.read_floats(doc, data, prim["attributes"]["NORMAL"])
                m.uvs = gltf.read_floats(doc, data, prim["attributes"]["TEXCOORD_0"])
                m.indices = gltf.read_floats(doc, data, prim["indices"])
                mat = doc["materials"][prim["material"]]
                parts.append((m, mat["name"]))
                if mat["name"] not in names:
                    names.append(mat["name"])
            for c in node.get("children", []):
                walk(c, o)
        walk(doc["scenes"][0]["nodes"][0], [0, 0, 0])
        colours = []
        for n in names:
            mat = next(m for m in doc["materials"] if m["name"] == n)
            colours.append(tuple(int(c * 255) for c in mat["pbrMetallicRoughness"]["baseColorFactor"][:3]) + (255,))
        frame = raster.render(parts, names, size, size)
        cells.append((device, raster.colourise(frame, colours, None, 1)))
        thumb = "DeviceThumbnails/%s-sunset.png" % device
        if not os.path.exists(os.path.join(assets, thumb)):
            thumb = "DeviceThumbnails/none.png"
        cells.append((device + " thumb", load(os.path.join(assets, thumb))))
    page = grid(cells, 8, size, size, "Device models (glTF re-read and drawn) and thumbnails")
    _save(page, out_dir, "devices.png")


def _save(page, out_dir, name):
    with open(os.path.join(out_dir, name), "wb") as f:
        f.write(page.to_png())


FAMILIES = {"creatures": creatures, "eggs": eggs, "icons": icons, "devices": devices}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "docs", "contact"))
    parser.add_argument("--only", nargs="*", choices=sorted(FAMILIES))
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name in args.only or sorted(FAMILIES):
        FAMILIES[name](args.assets, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
