#!/usr/bin/env python3
"""Puts the frames that world_tests draws from each background scene's background camera
(build/<dir>/tests/world/output/<place>.png) on one page: docs/contact/background_scenes.png.

python3 tests/world/background_scenes_sheet.py FRAMES_DIR [OUT_PNG]"""
import os
import sys

sys.dont_write_bytecode = True
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

from artlib.canvas import Canvas  # noqa: E402
from artlib import labels  # noqa: E402

PLACES = ["office", "beach_house", "space_rock", "zen_garden", "candy_shop", "lodge", "picnic", "space_station",
          "tropical", "underwater", "patio", "antique"]
PAPER = (236, 232, 224, 255)


def main(argv):
    frames = argv[1]
    out = argv[2] if len(argv) > 2 else os.path.join(ROOT, "docs", "contact", "background_scenes.png")
    cells = []
    for place in PLACES:
        with open(os.path.join(frames, place + ".png"), "rb") as f:
            cells.append((place, Canvas.from_png(f.read())))
    w, h = cells[0][1].width, cells[0][1].height
    columns, pad, label_h = 3, 4, 9
    rows = (len(cells) + columns - 1) // columns
    page = Canvas(columns * (w + pad) + pad, rows * (h + label_h + pad) + pad + 14, PAPER)
    labels.draw(page, pad, 3, "Background scenes from their background cameras", (40, 30, 50, 255))
    for i, (name, picture) in enumerate(cells):
        x = pad + (i % columns) * (w + pad)
        y = 14 + pad + (i // columns) * (h + label_h + pad)
        page.blit(picture, x, y)
        labels.draw(page, x, y + h + 1, name, (60, 50, 70, 255))
    with open(out, "wb") as f:
        f.write(page.to_png())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
