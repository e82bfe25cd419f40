"""Creature pixel maps: parsing, mirroring and overlays of data/creatures.txt."""
import os

from artlib import textmaps
from artlib.canvas import hex_colour

INK_CHARS = "#%*em"
KIND = {"#": "outline", "%": "accent", "*": "extra", ":": "accent_fill", ";": "extra_fill",
        "e": "accent", "m": "accent"}


def _mirror(rows):
    return [r + r[:-1][::-1] for r in rows]


class Species:
    def __init__(self, section, sections):
        self.name = section.name
        self.props = dict(section.props)
        base_name = section.get("base")
        if base_name:
            base = sections[base_name]
            for key, value in base.props.items():
                self.props.setdefault(key, value)
            rows = list(base.rows)
            mirror = base.get("mirror", "yes") == "yes"
            overlay = section.rows
            top = int(section.get("overlay_top", "0"))
            width = max(len(r) for r in rows)
            rows = [r.ljust(width, ".") for r in rows]
            for i, o in enumerate(overlay):
                y = top + i
                row = list(rows[y])
                for x, ch in enumerate(o):
                    if ch != ".":
                        row[x] = ch
                rows[y] = "".join(row)
        else:
            rows = list(section.rows)
            mirror = section.get("mirror", "yes") == "yes"
        width = max(len(r) for r in rows)
        rows = [r.ljust(width, ".") for r in rows]
        if mirror:
            rows = _mirror(rows)
        self.rows = rows
        self.width = len(rows[0])
        self.height = len(rows)
        self.family = self.props.get("family", self.name)
        self.colour = hex_colour(self.props.get("colour", "dddddd"))
        self.accent = hex_colour(self.props.get("accent", "888888"))
        self.extra = hex_colour(self.props.get("extra", "ffffff"))
        self.eye_style = self.props.get("eyes", "tall" if self.family == "ghost" else "dot")
        self.eyes = []
        self.mouth = None
        self.ink = set()
        self.kind = {}
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in INK_CHARS:
                    self.ink.add((x, y))
                if ch in KIND:
                    self.kind[(x, y)] = KIND[ch]
                if ch in "Ee":
                    self.eyes.append((x, y))
                if ch in "Mm":
                    self.mouth = (x, y)
        if self.eyes:
            self.face_centre = sum(x for x, _ in self.eyes) / len(self.eyes)
        else:
            self.face_centre = (self.width - 1) / 2
        self.interior = self._interior()

    def _interior(self):
        """Cells inside the outline (not reachable from the border through clear cells)."""
        outside = set()
        stack = []
        for x in range(self.width):
            stack += [(x, 0), (x, self.height - 1)]
        for y in range(self.height):
            stack += [(0, y), (self.width - 1, y)]
        while stack:
            x, y = stack.pop()
            if (x, y) in outside or not (0 <= x < self.width and 0 <= y < self.height):
                continue
            if (x, y) in self.ink:
                continue
            outside.add((x, y))
            stack += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
        inside = set()
        for y in range(self.height):
            for x in range(self.width):
                if (x, y) not in outside and (x, y) not in self.ink:
                    inside.add((x, y))
        return inside


def load_all(data_dir):
    sections = textmaps.load(os.path.join(data_dir, "creatures.txt"))
    by_name = textmaps.by_name(sections)
    return [Species(s, by_name) for s in sections]
