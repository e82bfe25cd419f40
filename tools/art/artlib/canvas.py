"""An RGBA pixel canvas with the few operations the sprite makers need."""
from . import png

CLEAR = (0, 0, 0, 0)
INK = (0, 0, 0, 255)  # LCD sprites: the screen maps dark pixels to its own pixel colour


class Canvas:
    def __init__(self, width, height, fill=CLEAR):
        self.width = width
        self.height = height
        self.data = bytearray(bytes(fill) * (width * height))

    # -- pixels (x to the right, y down from the top-left) --
    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        if not self.inside(x, y):
            return CLEAR
        o = (y * self.width + x) * 4
        return tuple(self.data[o:o + 4])

    def set(self, x, y, colour=INK):
        if self.inside(x, y):
            o = (y * self.width + x) * 4
            self.data[o:o + 4] = bytes(colour)

    def alpha(self, x, y):
        if not self.inside(x, y):
            return 0
        return self.data[(y * self.width + x) * 4 + 3]

    def rect(self, x, y, w, h, colour=INK):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, colour)

    def frame(self, x, y, w, h, colour=INK):
        for xx in range(x, x + w):
            self.set(xx, y, colour)
            self.set(xx, y + h - 1, colour)
        for yy in range(y, y + h):
            self.set(x, yy, colour)
            self.set(x + w - 1, yy, colour)

    def line(self, x0, y0, x1, y1, colour=INK):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    # -- composition --
    def blit(self, src, x, y, colour=None, erase=False):
        """Copies the opaque pixels of src with its top-left at (x, y); colour recolours them,
        erase clears the pixels under them instead. Partly clear pixels are laid over."""
        sd, dd = src.data, self.data
        sw, dw = src.width, self.width
        for sy in range(src.height):
            ty = y + sy
            if ty < 0 or ty >= self.height:
                continue
            x0 = max(0, -x)
            x1 = min(sw, dw - x)
            for sx in range(x0, x1):
                o = (sy * sw + sx) * 4
                a = sd[o + 3]
                if a == 0:
                    continue
                t = (ty * dw + x + sx) * 4
                if erase:
                    dd[t:t + 4] = b"\x00\x00\x00\x00"
                elif colour is not None:
                    dd[t:t + 4] = bytes(colour)
                elif a == 255 or dd[t + 3] == 0:
                    dd[t:t + 4] = sd[o:o + 4]
                else:
                    da = dd[t + 3]
                    # straight-alpha "over" in integers: out_a = a + da (1 - a)
                    rest = da * (255 - a)
                    oa = a * 255 + rest
                    dd[t] = (sd[o] * a * 255 + dd[t] * rest + oa // 2) // oa
                    dd[t + 1] = (sd[o + 1] * a * 255 + dd[t + 1] * rest + oa // 2) // oa
                    dd[t + 2] = (sd[o + 2] * a * 255 + dd[t + 2] * rest + oa // 2) // oa
                    dd[t + 3] = (oa + 127) // 255

    def _over(self, x, y, c):
        d = self.get(x, y)
        a = c[3] / 255.0
        da = d[3] / 255.0
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        rgb = [int(round((c[i] * a + d[i] * da * (1 - a)) / oa)) for i in range(3)]
        self.set(x, y, (rgb[0], rgb[1], rgb[2], int(round(oa * 255))))

    def copy(self):
        c = Canvas(self.width, self.height)
        c.data[:] = self.data
        return c

    def crop(self, x, y, w, h):
        c = Canvas(w, h)
        for yy in range(h):
            for xx in range(w):
                c.set(xx, yy, self.get(x + xx, y + yy))
        return c

    def flipped(self):
        c = Canvas(self.width, self.height)
        for y in range(self.height):
            for x in range(self.width):
                c.set(self.width - 1 - x, y, self.get(x, y))
        return c

    def flipped_v(self):
        c = Canvas(self.width, self.height)
        for y in range(self.height):
            row = self.data[y * self.width * 4:(y + 1) * self.width * 4]
            t = (self.height - 1 - y) * self.width * 4
            c.data[t:t + self.width * 4] = row
        return c

    def scaled(self, n):
        c = Canvas(self.width * n, self.height * n)
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                o = (y * self.width + x) * 4
                row += self.data[o:o + 4] * n
            for k in range(n):
                t = ((y * n + k) * c.width) * 4
                c.data[t:t + len(row)] = row
        return c

    def bounds(self):
        """(x0, y0, x1, y1) of the opaque pixels, inclusive; None when empty."""
        xs, ys = [], []
        for y in range(self.height):
            for x in range(self.width):
                if self.data[(y * self.width + x) * 4 + 3]:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    def to_png(self):
        return png.encode(self.width, self.height, self.data)

    @staticmethod
    def from_png(data):
        w, h, rgba = png.decode(data)
        c = Canvas(w, h)
        c.data[:] = rgba
        return c


def from_rows(rows, palette=None):
    """A canvas from text rows: '.' and ' ' are clear, other characters map through palette
    (a dict char -> RGBA); without palette every other character is ink."""
    w = max((len(r) for r in rows), default=0)
    c = Canvas(w, len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in ". ":
                continue
            if palette is None:
                c.set(x, y, INK)
            elif ch in palette:
                c.set(x, y, palette[ch])
    return c


def hex_colour(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (a[3],)
