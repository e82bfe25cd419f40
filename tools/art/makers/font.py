"""The device screens' pixel font: a glyph atlas and its metrics."""
import os
import unicodedata

from artlib.canvas import Canvas, INK

CELL_W, CELL_H = 6, 12   # 5-wide glyphs plus spacing; 2 rows of accent room above the caps
CAP_TOP = 2              # cell row of the glyphs' first row
COLUMNS = 16
ACCENTED = "àâäçéèêëîïôöùûüÿÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸ"
MARKS = {  # rows of the mark above the letter, drawn 2 rows above its top
    "GRAVE": [".#...", "..#.."], "ACUTE": ["...#.", "..#.."], "CIRCUMFLEX": ["..#..", ".#.#."],
    "DIAERESIS": [".....", ".#.#."],
}
NAMES = {"space": " ", "hash": "#", "semicolon": ";"}


def load_glyphs(path):
    glyphs = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith(";"):
                continue
            parts = line.split()
            ch = NAMES.get(parts[0], parts[0])
            glyphs[ch] = parts[1:]
    return glyphs


def accented(ch, glyphs):
    """Builds an accented letter from its base letter and the mark in its Unicode name."""
    decomposed = unicodedata.normalize("NFD", ch)
    base = decomposed[0]
    mark_name = unicodedata.name(decomposed[1])
    rows = list(glyphs[base])
    if "CEDILLA" in mark_name:
        return rows[:7] + ["..#..", ".##.."], None
    mark = next(v for k, v in MARKS.items() if k in mark_name)
    if base.islower():
        # the mark takes the place of the ascender rows of the lower-case letter
        rows = [r for r in rows]
        if base in "i":
            rows = [".....", "....."] + rows[2:]
        rows[0], rows[1] = mark[0], mark[1]
        return rows, None
    return rows, mark


def make(output, data_dir):
    glyphs = load_glyphs(os.path.join(data_dir, "font.txt"))
    chars = [chr(c) for c in range(32, 127)] + [c for c in glyphs if ord(c) > 126] + list(ACCENTED)
    rows_needed = (len(chars) + COLUMNS - 1) // COLUMNS
    atlas = Canvas(COLUMNS * CELL_W, rows_needed * CELL_H)
    meta = {}
    for i, ch in enumerate(chars):
        if ch in glyphs:
            rows, mark = glyphs[ch], None
        else:
            rows, mark = accented(ch, glyphs)
        x0 = (i % COLUMNS) * CELL_W
        y0 = (i // COLUMNS) * CELL_H
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                if c == "#":
                    atlas.set(x0 + x, y0 + CAP_TOP + y, INK)
        if mark:
            for y, row in enumerate(mark):
                for x, c in enumerate(row):
                    if c == "#":
                        atlas.set(x0 + x, y0 + y, INK)
        used = [x for row in rows for x, c in enumerate(row) if c == "#"]
        advance = (max(used) + 2) if used and ch not in " " else 4
        meta[ch] = {"rect": [x0, y0, CELL_W, CELL_H], "advance": min(advance, CELL_W)}
    output.write_png("Fonts/pixel_font", atlas)
    output.write_json("Fonts/pixel_font.json", {
        "cellWidth": CELL_W, "cellHeight": CELL_H, "lineHeight": CELL_H + 1, "baseline": CAP_TOP + 7,
        "glyphs": meta})
