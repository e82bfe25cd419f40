"""The egg silhouette shared by the eggs and the creatures' hatching frames."""
import math

from artlib.canvas import Canvas, INK

EGG_W = 15
EGG_H = 19


def egg_mask(w=EGG_W, h=EGG_H):
    """Cells inside the egg: a slightly pointed top and a round bottom."""
    cells = set()
    cx = (w - 1) / 2.0
    for y in range(h):
        t = (y + 0.5) / h * 2 - 1  # -1 top .. 1 bottom
        half = (w / 2.0) * math.sqrt(max(0.0, 1 - t * t)) * (0.92 + 0.1 * t) + 0.35
        for x in range(w):
            if abs(x - cx) <= half:
                cells.add((x, y))
    return cells


def outline(cells):
    edge = set()
    for (x, y) in cells:
        for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if n not in cells:
                edge.add((x, y))
                break
    return edge


def crack_path(w=EGG_W, h=EGG_H, row=None):
    """A zigzag across the egg (one cell per column) at about 45% of its height."""
    row = int(h * 0.45) if row is None else row
    return {x: row + (1 if x % 4 in (1, 2) else 0) - (1 if x % 4 == 3 else 0) for x in range(w)}


CRACKS = [
    [],
    [(7, 3), (8, 4), (7, 5), (8, 6)],
    [(7, 3), (8, 4), (7, 5), (8, 6), (9, 7), (10, 8), (6, 6), (5, 7)],
    [(7, 3), (8, 4), (7, 5), (8, 6), (9, 7), (10, 8), (11, 7), (12, 8), (6, 6), (5, 7), (4, 8), (3, 7), (2, 8)],
]


def draw_egg(canvas, x0, y0, cells, edge, tilt=0, decoration=(), cracks=0, hollow_bottom=False):
    """Draws the egg with its top-left at (x0, y0); tilt leans the top by that many pixels."""
    h = max(y for _, y in cells) + 1
    def sx(x, y):
        return x + int(round(tilt * (h - 1 - y) / float(h - 1)))
    for (x, y) in edge:
        canvas.set(x0 + sx(x, y), y0 + y, INK)
    for (x, y) in decoration:
        if (x, y) in cells:
            canvas.set(x0 + sx(x, y), y0 + y, INK)
    for (x, y) in CRACKS[cracks]:
        if (x, y) in cells:
            canvas.set(x0 + sx(x, y), y0 + y, INK)


def halves(cells, edge):
    """(top cells, bottom cells, top edge, bottom edge) split along the zigzag crack."""
    path = crack_path()
    top = {(x, y) for (x, y) in cells if y < path.get(x, 0)}
    bottom = cells - top
    top_edge = {(x, y) for (x, y) in edge if (x, y) in top} | {(x, path[x] - 1) for x in path if (x, path[x] - 1) in top}
    bottom_edge = {(x, y) for (x, y) in edge if (x, y) in bottom} | {(x, path[x]) for x in path if (x, path[x]) in bottom}
    return top, bottom, top_edge, bottom_edge


def stamp_cells(cells, canvas, x0, y0, clear_inside=None):
    if clear_inside:
        for (x, y) in clear_inside:
            canvas.set(x0 + x, y0 + y, (0, 0, 0, 0))
    for (x, y) in cells:
        canvas.set(x0 + x, y0 + y, INK)


def blank(w, h):
    return Canvas(w, h)
