"""A small software rasteriser for looking at the device models: Gouraud-lit triangles with a
depth buffer, seen from above and in front, as the player sees a device lying on the table."""
import math

from .canvas import Canvas

LIGHT = (-0.45, 0.8, 0.55)


def _norm(v):
    length = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / length for c in v)


class Frame:
    """Per-pixel material index, light intensity and UV of what the camera sees."""
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.depth = [-1e9] * (width * height)
        self.material = [-1] * (width * height)
        self.light = [0.0] * (width * height)
        self.uv = [None] * (width * height)


def render(parts, materials, width, height, tilt=58.0, margin=0.08):
    """parts: [(mesh, material name)], materials: list of names (index = id in the frame)."""
    t = math.radians(tilt)
    st, ct = math.sin(t), math.cos(t)
    light = _norm(LIGHT)
    half = _norm((light[0], light[1] + st, light[2] + ct))
    projected = []
    xs, ys = [], []
    for mesh, mat in parts:
        pts = []
        for (x, y, z), n in zip(mesh.positions, mesh.normals):
            sx, sy, depth = x, -z * st + y * ct, y * st + z * ct
            lam = max(0.0, sum(n[i] * light[i] for i in range(3)))
            spec = max(0.0, sum(n[i] * half[i] for i in range(3))) ** 24
            pts.append((sx, sy, depth, 0.42 + 0.58 * lam + 0.35 * spec))
            xs.append(sx)
            ys.append(sy)
        projected.append((pts, mesh, materials.index(mat)))
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    span = max(x1 - x0, y1 - y0) * (1 + 2 * margin)
    scale = min(width, height) / span
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    frame = Frame(width, height)
    W, H = width, height
    for pts, mesh, mat in projected:
        screen = [((p[0] - cx) * scale + W / 2, H / 2 - (p[1] - cy) * scale, p[2], p[3]) for p in pts]
        uvs = mesh.uvs
        idx = mesh.indices
        for k in range(0, len(idx), 3):
            a, b, c = idx[k], idx[k + 1], idx[k + 2]
            ax, ay, az, al = screen[a]
            bx, by, bz, bl = screen[b]
            qx, qy, qz, ql = screen[c]
            area = (bx - ax) * (qy - ay) - (by - ay) * (qx - ax)
            if area >= 0:  # back face (image y runs down)
                continue
            minx = max(0, int(min(ax, bx, qx)))
            maxx = min(W - 1, int(max(ax, bx, qx)) + 1)
            miny = max(0, int(min(ay, by, qy)))
            maxy = min(H - 1, int(max(ay, by, qy)) + 1)
            inv = 1.0 / area
            ua, ub, uc = uvs[a], uvs[b], uvs[c]
            # barycentric weights are affine in x on a row: w = w_at_x0 + dw * (x - x0)
            d0 = -(qy - by) * inv
            d1 = -(ay - qy) * inv
            depth, mat_buf, light_buf, uv_buf = frame.depth, frame.material, frame.light, frame.uv
            for py in range(miny, maxy + 1):
                fy = py + 0.5
                fx = minx + 0.5
                w0 = ((bx - fx) * (qy - fy) - (by - fy) * (qx - fx)) * inv
                w1 = ((qx - fx) * (ay - fy) - (qy - fy) * (ax - fx)) * inv
                # the span where all three weights are >= 0
                lo, hi = 0.0, float(maxx - minx)
                for w, dw in ((w0, d0), (w1, d1), (1.0 - w0 - w1, -d0 - d1)):
                    if dw > 1e-12:
                        lo = max(lo, -w / dw)
                    elif dw < -1e-12:
                        hi = min(hi, -w / dw)
                    elif w < 0:
                        lo, hi = 1.0, 0.0
                if lo > hi:
                    continue
                k0 = int(math.ceil(lo - 1e-9))
                k1 = int(math.floor(hi + 1e-9))
                base = py * W + minx
                for k in range(k0, k1 + 1):
                    x0 = w0 + d0 * k
                    x1 = w1 + d1 * k
                    x2 = 1.0 - x0 - x1
                    if x0 < 0 or x1 < 0 or x2 < 0:
                        continue
                    d = x0 * az + x1 * bz + x2 * qz
                    o = base + k
                    if d <= depth[o]:
                        continue
                    depth[o] = d
                    mat_buf[o] = mat
                    light_buf[o] = x0 * al + x1 * bl + x2 * ql
                    uv_buf[o] = (x0 * ua[0] + x1 * ub[0] + x2 * uc[0], x0 * ua[1] + x1 * ub[1] + x2 * uc[1])
    return frame


def _pixel_terms(frame, ss, textured):
    """textured: {material: (texture width, height)}."""
    """Per output pixel: (index, hits, [(material, weight)], highlight, textured samples). The lit
    colour of a sample is base * li below 1 and base + (255 - base) * (li - 1) above, which is linear
    in the base colour, so a pixel's colour is a weighted sum of its materials' colours."""
    key = (ss, tuple(sorted(textured.items())))
    cache = getattr(frame, "_terms", None)
    if cache is None:
        cache = frame._terms = {}
    if key in cache:
        return cache[key]
    W = frame.width
    ow, oh = frame.width // ss, frame.height // ss
    mats, lights, uvs = frame.material, frame.light, frame.uv
    terms = []
    for oy in range(oh):
        row = oy * ss * W
        for ox in range(ow):
            weights = {}
            high = 0.0
            tex = []
            hits = 0
            first = row + ox * ss
            for sy in range(ss):
                start = first + sy * W
                for o in range(start, start + ss):
                    m = mats[o]
                    if m < 0:
                        continue
                    hits += 1
                    li = lights[o]
                    if m in textured and uvs[o] is not None:
                        tw, th = textured[m]
                        u, v = uvs[o]
                        tx = min(tw - 1, max(0, int(u * tw)))
                        ty = min(th - 1, max(0, int(v * th)))
                        tex.append((m, li, (ty * tw + tx) * 4))
                    elif li <= 1:
                        weights[m] = weights.get(m, 0.0) + li
                    else:
                        weights[m] = weights.get(m, 0.0) + 2.0 - li
                        high += li - 1.0
            if hits:
                terms.append((oy * ow + ox, hits, list(weights.items()), high, tex))
    cache[key] = terms
    return terms


def colourise(frame, colours, textures=None, supersample=1, background=(0, 0, 0, 0)):
    """colours: material index -> RGB; textures: material index -> Canvas sampled by UV."""
    textures = textures or {}
    ss = supersample
    ow, oh = frame.width // ss, frame.height // ss
    out = Canvas(ow, oh, background)
    data = out.data
    n = ss * ss
    sizes = {m: (t.width, t.height) for m, t in textures.items()}
    for index, hits, weights, high, tex in _pixel_terms(frame, ss, sizes):
        r = g = b = 255.0 * high
        for m, w in weights:
            c = colours[m]
            r += c[0] * w
            g += c[1] * w
            b += c[2] * w
        for m, li, at in tex:
            c = textures[m].data[at:at + 3]
            if li <= 1:
                r, g, b = r + c[0] * li, g + c[1] * li, b + c[2] * li
            else:
                k = li - 1
                r, g, b = r + c[0] + (255 - c[0]) * k, g + c[1] + (255 - c[1]) * k, b + c[2] + (255 - c[2]) * k
        t = index * 4
        r, g, b = int(r / hits), int(g / hits), int(b / hits)
        data[t] = r if r < 255 else 255
        data[t + 1] = g if g < 255 else 255
        data[t + 2] = b if b < 255 else 255
        data[t + 3] = 255 * hits // n
    return out
