"""Anti-aliased painting for the full-colour art (items, avatar parts, HUD and phone art).

Shapes become coverage masks (0..1 per pixel over a bounding box); a Painter composites masks in
a colour or a gradient onto float RGBA layers. Coverage comes from signed distances (circles,
ellipses, rounded boxes, strokes) or from scanlines with sub-rows (polygons, smooth blobs), so
every pixel costs one evaluation. Coordinates are pixels, x right, y down."""
import math

from .canvas import Canvas

SUBROWS = 4


class Mask:
    def __init__(self, x0, y0, w, h, data=None):
        self.x0, self.y0, self.w, self.h = x0, y0, max(0, w), max(0, h)
        self.data = data if data is not None else [0.0] * (self.w * self.h)

    def at(self, x, y):
        x -= self.x0
        y -= self.y0
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.data[y * self.w + x]
        return 0.0

    def union(self, other):
        x0, y0 = min(self.x0, other.x0), min(self.y0, other.y0)
        x1, y1 = max(self.x0 + self.w, other.x0 + other.w), max(self.y0 + self.h, other.y0 + other.h)
        out = Mask(x0, y0, x1 - x0, y1 - y0)
        for m in (self, other):
            for yy in range(m.h):
                row = (yy + m.y0 - y0) * out.w - x0 + m.x0
                for xx in range(m.w):
                    v = m.data[yy * m.w + xx]
                    if v > out.data[row + xx]:
                        out.data[row + xx] = v
        return out

    def __or__(self, other):
        return self.union(other)

    def intersect(self, other):
        out = Mask(self.x0, self.y0, self.w, self.h, list(self.data))
        for yy in range(self.h):
            for xx in range(self.w):
                o = yy * self.w + xx
                if out.data[o]:
                    out.data[o] *= other.at(xx + self.x0, yy + self.y0)
        return out

    def __and__(self, other):
        return self.intersect(other)

    def minus(self, other):
        out = Mask(self.x0, self.y0, self.w, self.h, list(self.data))
        for yy in range(self.h):
            for xx in range(self.w):
                o = yy * self.w + xx
                if out.data[o]:
                    out.data[o] *= 1.0 - other.at(xx + self.x0, yy + self.y0)
        return out

    def __sub__(self, other):
        return self.minus(other)

    def moved(self, dx, dy):
        return Mask(self.x0 + dx, self.y0 + dy, self.w, self.h, self.data)

    def scaled_alpha(self, k):
        return Mask(self.x0, self.y0, self.w, self.h, [v * k for v in self.data])

    def grown(self, r):
        """Dilated by about r pixels (for outlines around any mask)."""
        ri = int(math.ceil(r))
        out = Mask(self.x0 - ri, self.y0 - ri, self.w + 2 * ri, self.h + 2 * ri)
        offsets = [(dx, dy, max(0.0, min(1.0, r + 0.5 - math.hypot(dx, dy))))
                   for dy in range(-ri, ri + 1) for dx in range(-ri, ri + 1)]
        offsets = [o for o in offsets if o[2] > 0]
        d, w, h = self.data, self.w, self.h
        for yy in range(h):
            for xx in range(w):
                v = d[yy * w + xx]
                if not v:
                    continue
                if (v >= 1.0 and 0 < xx < w - 1 and 0 < yy < h - 1 and d[yy * w + xx - 1] >= 1.0
                        and d[yy * w + xx + 1] >= 1.0 and d[(yy - 1) * w + xx] >= 1.0 and d[(yy + 1) * w + xx] >= 1.0):
                    # inside: whatever it would reach, its edge neighbours reach first
                    out.data[(yy + ri) * out.w + xx + ri] = 1.0
                    continue
                for dx, dy, k in offsets:
                    o = (yy + ri + dy) * out.w + xx + ri + dx
                    c = v * k
                    if c > out.data[o]:
                        out.data[o] = c
        return out


def _sdf_mask(x0, y0, x1, y1, fn):
    x0, y0 = int(math.floor(x0)) - 1, int(math.floor(y0)) - 1
    x1, y1 = int(math.ceil(x1)) + 1, int(math.ceil(y1)) + 1
    m = Mask(x0, y0, x1 - x0, y1 - y0)
    d = m.data
    for yy in range(m.h):
        py = y0 + yy + 0.5
        row = yy * m.w
        for xx in range(m.w):
            v = 0.5 - fn(x0 + xx + 0.5, py)
            if v > 0:
                d[row + xx] = 1.0 if v >= 1 else v
    return m


def circle(cx, cy, r):
    return _sdf_mask(cx - r, cy - r, cx + r, cy + r, lambda x, y: math.hypot(x - cx, y - cy) - r)


def ellipse(cx, cy, rx, ry, rot=0.0):
    if abs(rx - ry) < 1e-9 and not rot:
        return circle(cx, cy, rx)
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    big = max(rx, ry)

    def fn(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        k0 = math.hypot(u / rx, v / ry)
        if k0 == 0:
            return -min(rx, ry)
        k1 = math.hypot(u / (rx * rx), v / (ry * ry))
        return k0 * (k0 - 1.0) / k1
    return _sdf_mask(cx - big, cy - big, cx + big, cy + big, fn)


def rrect(x, y, w, h, r=0.0):
    cx, cy, hx, hy = x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0
    r = min(r, hx, hy)

    def fn(px, py):
        qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return _sdf_mask(x, y, x + w, y + h, fn)


def _seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
    return math.hypot(px - ax - dx * t, py - ay - dy * t)


def stroke(points, width, closed=False):
    """A line of round caps through the points."""
    pts = list(points) + ([points[0]] if closed else [])
    r = width / 2.0
    out = None
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        m = _sdf_mask(min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r,
                      lambda x, y, ax=ax, ay=ay, bx=bx, by=by: _seg_dist(x, y, ax, ay, bx, by) - r)
        out = m if out is None else out | m
    if out is None:
        return circle(points[0][0], points[0][1], r)
    return out


def polygon(points):
    """Even-odd fill of a polygon with sub-row scanlines and exact span ends."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, x1 = int(math.floor(min(xs))), int(math.ceil(max(xs))) + 1
    y0, y1 = int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1
    m = Mask(x0, y0, x1 - x0, y1 - y0)
    edges = list(zip(points, points[1:] + points[:1]))
    w = 1.0 / SUBROWS
    for yy in range(m.h):
        row = yy * m.w
        for k in range(SUBROWS):
            sy = y0 + yy + (k + 0.5) / SUBROWS
            cross = []
            for (ax, ay), (bx, by) in edges:
                if (ay <= sy < by) or (by <= sy < ay):
                    cross.append(ax + (sy - ay) * (bx - ax) / (by - ay))
            cross.sort()
            for a, b in zip(cross[0::2], cross[1::2]):
                a -= x0
                b -= x0
                ia, ib = int(a), int(b)
                if ia == ib:
                    if 0 <= ia < m.w:
                        m.data[row + ia] += (b - a) * w
                    continue
                if 0 <= ia < m.w:
                    m.data[row + ia] += (ia + 1 - a) * w
                for i in range(max(ia + 1, 0), min(ib, m.w)):
                    m.data[row + i] += w
                if 0 <= ib < m.w:
                    m.data[row + ib] += (b - ib) * w
    m.data = [min(1.0, v) for v in m.data]
    return m


def smooth(points, steps=8, closed=True):
    """Catmull-Rom points through the control points (for organic outlines)."""
    n = len(points)
    out = []
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        for s in range(steps):
            t = s / float(steps)
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    if not closed:
        out.append(points[-1])
    return out


def blob(points, steps=8):
    return polygon(smooth(points, steps))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r_out, r_in, n=5, rot=-90.0, round_=0.0):
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    if round_:
        return polygon(smooth(pts, 4))
    return polygon(pts)


def heart_points(cx, cy, size, n=64):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 34.0, cy - (y + 2) * size / 34.0))
    return pts


def heart(cx, cy, size):
    return polygon(heart_points(cx, cy, size))


def linear(c0, c1, x0, y0, x1, y1):
    """A gradient colour function from c0 at (x0, y0) to c1 at (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1.0

    def fn(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))
    return fn


def radial(c0, c1, cx, cy, r):
    def fn(x, y):
        t = max(0.0, min(1.0, math.hypot(x - cx, y - cy) / r))
        return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))
    return fn


class Painter:
    """Float RGBA layers, straight alpha, composited with 'over'."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        n = width * height
        self.r = [float(fill[0])] * n
        self.g = [float(fill[1])] * n
        self.b = [float(fill[2])] * n
        self.a = [fill[3] / 255.0] * n

    def fill(self, mask, colour, clip=None, alpha=1.0):
        """colour: (r, g, b[, a]) 0..255 or a function (x, y) -> colour."""
        fn = colour if callable(colour) else None
        if fn is None:
            cr, cg, cb = colour[0], colour[1], colour[2]
            ca = (colour[3] if len(colour) > 3 else 255) / 255.0
        W = self.width
        R, G, B, A = self.r, self.g, self.b, self.a
        for yy in range(mask.h):
            y = mask.y0 + yy
            if y < 0 or y >= self.height:
                continue
            for xx in range(mask.w):
                cov = mask.data[yy * mask.w + xx]
                if cov <= 0:
                    continue
                x = mask.x0 + xx
                if x < 0 or x >= W:
                    continue
                if clip is not None:
                    cov *= clip.at(x, y)
                    if cov <= 0:
                        continue
                if fn is not None:
                    c = fn(x + 0.5, y + 0.5)
                    cr, cg, cb = c[0], c[1], c[2]
                    ca = (c[3] if len(c) > 3 else 255) / 255.0
                s = cov * ca * alpha
                o = y * W + x
                da = A[o]
                oa = s + da * (1 - s)
                if oa <= 0:
                    continue
                k = da * (1 - s)
                R[o] = (cr * s + R[o] * k) / oa
                G[o] = (cg * s + G[o] * k) / oa
                B[o] = (cb * s + B[o] * k) / oa
                A[o] = oa

    def outlined(self, mask, colour, outline, width, clip=None):
        """Fill with an outline drawn around (outside and on the edge of) the shape."""
        self.fill(mask.grown(width), outline, clip)
        self.fill(mask, colour, clip)

    def blit(self, canvas, x, y, alpha=1.0):
        for yy in range(canvas.height):
            for xx in range(canvas.width):
                c = canvas.get(xx, yy)
                if c[3]:
                    m = Mask(x + xx, y + yy, 1, 1, [1.0])
                    self.fill(m, c, alpha=alpha)

    def canvas(self):
        out = Canvas(self.width, self.height)
        alpha = [min(255, int(a * 255 + 0.5)) if a > 0 else 0 for a in self.a]
        for k, channel in enumerate((self.r, self.g, self.b)):
            out.data[k::4] = bytes(max(0, min(255, int(v + 0.5))) if a else 0 for v, a in zip(channel, alpha))
        out.data[3::4] = bytes(alpha)
        return out


def downscale(canvas, factor):
    """Area-average shrink by an integer factor (premultiplied, so edges do not darken)."""
    w, h = canvas.width // factor, canvas.height // factor
    out = Canvas(w, h)
    src = canvas.data
    sw = canvas.width
    n = factor * factor
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0
            for sy in range(factor):
                o = ((y * factor + sy) * sw + x * factor) * 4
                for sx in range(factor):
                    al = src[o + 3]
                    r += src[o] * al
                    g += src[o + 1] * al
                    b += src[o + 2] * al
                    a += al
                    o += 4
            if a:
                out.set(x, y, (r // a, g // a, b // a, a // n))
    return out


def resize(canvas, w, h):
    """Box-filtered resize to any size (for icons made from bigger pictures)."""
    out = Canvas(w, h)
    sx, sy = canvas.width / float(w), canvas.height / float(h)
    for y in range(h):
        ya, yb = int(y * sy), max(int(y * sy) + 1, int((y + 1) * sy))
        for x in range(w):
            xa, xb = int(x * sx), max(int(x * sx) + 1, int((x + 1) * sx))
            r = g = b = a = 0
            count = 0
            for yy in range(ya, min(yb, canvas.height)):
                for xx in range(xa, min(xb, canvas.width)):
                    c = canvas.get(xx, yy)
                    r += c[0] * c[3]
                    g += c[1] * c[3]
                    b += c[2] * c[3]
                    a += c[3]
                    count += 1
            if a:
                out.set(x, y, (r // a, g // a, b // a, a // count))
    return out


def shade(colour, k):
    """Darker (k < 1) or lighter (k > 1, towards white) version of a colour."""
    if k <= 1:
        return tuple(int(colour[i] * k) for i in range(3)) + tuple(colour[3:])
    t = k - 1
    return tuple(int(colour[i] + (255 - colour[i]) * t) for i in range(3)) + tuple(colour[3:])
