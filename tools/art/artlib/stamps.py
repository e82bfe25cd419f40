"""Pixel stamps with an anchor, read from data/stamps.txt."""
import os

from . import textmaps


class Stamp:
    def __init__(self, rows):
        self.pixels = []
        ax = ay = 0
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in "Oo":
                    ax, ay = x, y
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in "#O":
                    self.pixels.append((x - ax, y - ay))
        self.width = max(len(r) for r in rows)
        self.height = len(rows)
        self.anchor = (ax, ay)

    def draw(self, canvas, x, y, colour=(0, 0, 0, 255), mirror=False, xor=False):
        for dx, dy in self.pixels:
            px = x - dx if mirror else x + dx
            py = y + dy
            if xor and canvas.alpha(px, py):
                canvas.set(px, py, (0, 0, 0, 0))
            else:
                canvas.set(px, py, colour)

    def draw_box(self, canvas, x, y, colour=(0, 0, 0, 255)):
        """Draws with the stamp's top-left corner at (x, y)."""
        ax, ay = self.anchor
        self.draw(canvas, x + ax, y + ay, colour)


_CACHE = {}


def load(data_dir):
    path = os.path.join(data_dir, "stamps.txt")
    if path not in _CACHE:
        _CACHE[path] = {s.name: Stamp(s.rows) for s in textmaps.load(path)}
    return _CACHE[path]
