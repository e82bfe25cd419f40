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


def grid(cells, columns, cell_w, cell_h, title, pad=4, label_h=9, background=PAPER):
    rows = (len(cells) + columns - 1) // columns
    width = columns * (cell_w + pad) + pad
    height = rows * (cell_h + label_h + pad) + pad + 14
    out = Canvas(width, height, background)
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


def render_gltf(path, size, tilt=58.0):
    """A glTF file re-read and drawn with its materials' colours (translations only)."""
    from artlib import gltf, mesh as M, raster
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    data = gltf.decode_buffer(doc)
    parts, names = [], []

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
            name = doc["materials"][prim["material"]]["name"]
            parts.append((m, name))
            if name not in names:
                names.append(name)
        for c in node.get("children", []):
            walk(c, o)
    walk(doc["scenes"][0]["nodes"][0], [0, 0, 0])
    colours = []
    for n in names:
        mat = next(m for m in doc["materials"] if m["name"] == n)
        colours.append(tuple(int(c * 255) for c in mat["pbrMetallicRoughness"]["baseColorFactor"][:3]) + (255,))
    return raster.colourise(raster.render(parts, names, size, size, tilt=tilt), colours, None, 1)


def _picture(assets, resource, box=None):
    c = load(os.path.join(assets, resource + ".png"))
    if box and (c.width > box or c.height > box):
        from artlib import paint
        k = max(c.width, c.height) / float(box)
        c = paint.resize(c, max(1, int(c.width / k)), max(1, int(c.height / k)))
    return c


def items(assets, out_dir):
    with open(os.path.join(assets, "Items/item_icons.json"), encoding="utf-8") as f:
        names = json.load(f)["items"]
    cells = [(n, _picture(assets, "Items/img_item_" + n)) for n in names]
    _save(grid(cells, len(cells), 128, 128, "Consumable item icons"), out_dir, "items.png")


def avatar(assets, out_dir):
    sys.path.insert(0, HERE)
    from makers import avatar as A
    with open(os.path.join(assets, "Avatar/avatar_parts.json"), encoding="utf-8") as f:
        index = json.load(f)
    palette = A.default_palette(A.catalogue())
    depth = {"behind": -31000, "bg": -30000, "hair": 10000, "hair_above_all": 20000, "hair_behind_all": -20000,
             "shirt_front": -8000, "shirt_behind": -12000, "base_head": 0, "base_body": -10000, "face_eyes": 11000,
             "face_eyebrows": 12000, "face_nose": 2000, "face_mouth": 1000, "face_hairfront": 13000,
             "face_hairback": 500, "face_ears": 4000, "face_accessory": 5000, "front": 31000}
    every = dict(index["base"], **index["items"])

    def compose(ids):
        layers = []
        for item in ids:
            for k, part in enumerate(every[item]):
                pic = A.recolour(load(os.path.join(assets, part["sprite"] + ".png")), part["colorMode"], palette)
                layers.append((depth[part["layer"]], k, pic))
        out = Canvas(256, 256)
        for _, _, pic in sorted(layers, key=lambda t: (t[0], t[1])):
            out.blit(pic, 0, 0)
        from artlib import paint
        return paint.resize(out, 128, 128)
    looks = [["frame_sky", "hair_short", "eyes_round", "eyebrows_soft", "ears_round", "nose_button", "mouth_smile", "shirt_tee"],
             ["frame_mint", "hair_long", "eyes_happy", "eyebrows_arched", "ears_pointy", "nose_freckled", "mouth_grin", "shirt_hoodie", "accessory_glasses"],
             ["frame_stars", "hair_curly", "eyes_wide", "eyebrows_bold", "ears_big", "nose_round", "mouth_open", "shirt_stripes", "facehair_beard", "accessory_crown"],
             ["frame_peach", "hair_bob", "eyes_sleepy", "eyebrows_worried", "ears_round", "nose_long", "mouth_tongue", "shirt_overalls", "accessory_bow", "facehair_moustache"],
             ["frame_lilac", "hair_spiky", "eyes_wink", "eyebrows_soft", "nose_button", "mouth_surprised", "shirt_jacket", "accessory_headphones", "facehair_goatee"],
             ["frame_charcoal", "hair_mohawk", "eyes_round", "eyebrows_bold", "ears_pointy", "nose_button", "mouth_flat", "shirt_tank", "accessory_bandana", "facehair_stubble"],
             ["frame_white", "eyes_round", "eyebrows_soft", "ears_round", "nose_button", "mouth_smile", "shirt_sweater", "accessory_cap"],
             ["frame_sky", "eyes_happy", "eyebrows_soft", "ears_round", "nose_round", "mouth_grin", "shirt_collar", "accessory_tophat"]]
    cells = [("look %d" % (i + 1), compose(["head", "body"] + look)) for i, look in enumerate(looks)]
    for item in sorted(index["items"]):
        icon = os.path.join(assets, "Avatar/img_icon_%s.png" % item)
        if os.path.exists(icon):
            cells.append((item.split("_", 1)[1], load(icon)))
    for name in ("img_icon_color", "img_icon_none"):
        cells.append((name[9:], load(os.path.join(assets, "Avatar/%s.png" % name))))
    masks = [(item, _picture(assets, part["sprite"], 128)) for item in ("hair_long", "eyes_round", "shirt_overalls")
             for part in every[item]]
    cells += masks
    _save(grid(cells, 10, 128, 128, "Avatar: looks in the default colours, item icons, raw colour masks"), out_dir, "avatar.png")


def deviceparts(assets, out_dir):
    cells = [("splat %d" % i, load(os.path.join(assets, "Poop/img_poopMap_big_%03d.png" % i)).scaled(4))
             for i in range(1, 7)]
    cells.append(("brush", _picture(assets, "Poop/img_poopBrush").scaled(4)))
    cells.append(("mat_error", _picture(assets, "mat_error").scaled(2)))
    cells.append(("battery tab", render_gltf(os.path.join(assets, "Devices/BatteryTab.gltf"), 128)))
    cells.append(("spark", _picture(assets, "Devices/img_batterytab_spark").scaled(2)))
    cells.append(("bubble", render_gltf(os.path.join(assets, "Devices/Bubble.gltf"), 128)))
    cells.append(("bubble texture", _picture(assets, "Devices/img_bubble")))
    _save(grid(cells, 6, 128, 128, "Device extras: poop splats, brush, error texture, battery tab, bubble"), out_dir,
          "deviceparts.png")


def backgrounds(assets, out_dir):
    with open(os.path.join(assets, "Backgrounds/backgrounds.json"), encoding="utf-8") as f:
        index = json.load(f)
    cells = []
    for place, info in index["places"].items():
        cells.append((place, load(os.path.join(assets, info["photo"] + ".png"))))
        cells.append(("icon", load(os.path.join(assets, info["icon"] + ".png"))))
        strip = Canvas(256, 192, PAPER)
        strip.blit(_picture(assets, info["panorama"], 256), 0, 32)
        cells.append(("sky panorama", strip))
    _save(grid(cells, 6, 256, 192, "Backgrounds: room app picture, icon and the sky panorama"), out_dir, "backgrounds.png")
    props = []
    for place, info in index["places"].items():
        for resource in info["props"]:
            props.append((resource.split("/")[-1], render_gltf(os.path.join(assets, resource + ".gltf"), 96, tilt=35.0)))
    _save(grid(props, 12, 96, 96, "Background props and pickups (glTF re-read and drawn)"), out_dir, "background_props.png")


def ui(assets, out_dir):
    with open(os.path.join(assets, "UI/ui_sprites.json"), encoding="utf-8") as f:
        index = json.load(f)["sprites"]
    cells = []
    for name, entry in index.items():
        label = name if "border" not in entry else "%s %s" % (name, "/".join(str(b) for b in entry["border"]))
        cells.append((label, _picture(assets, entry["sprite"], 128)))
    page = grid(cells, 10, 128, 128, "HUD and phone art (nine-slice borders l/b/r/t after the name)",
                background=(196, 192, 208, 255))
    _save(page, out_dir, "ui.png")


def _save(page, out_dir, name):
    with open(os.path.join(out_dir, name), "wb") as f:
        f.write(page.to_png())


FAMILIES = {"creatures": creatures, "eggs": eggs, "icons": icons, "devices": devices, "items": items,
            "avatar": avatar, "deviceparts": deviceparts, "backgrounds": backgrounds, "ui": ui}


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
