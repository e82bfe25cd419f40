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
            for py in range(miny, maxy + 1):
                fy = py + 0.5
                for px in range(minx, maxx + 1):
                    fx = px + 0.5
                    w0 = ((bx - fx) * (qy - fy) - (by - fy) * (qx - fx)) * inv
                    w1 = ((qx - fx) * (ay - fy) - (qy - fy) * (ax - fx)) * inv
                    w2 = 1.0 - w0 - w1
                    if w0 < 0 or w1 < 0 or w2 < 0:
                        continue
                    d = w0 * az + w1 * bz + w2 * qz
                    o = py * W + px
                    if d <= frame.depth[o]:
                        continue
                    frame.depth[o] = d
                    frame.material[o] = mat
                    frame.light[o] = w0 * al + w1 * bl + w2 * ql
                    frame.uv[o] = (w0 * ua[0] + w1 * ub[0] + w2 * uc[0], w0 * ua[1] + w1 * ub[1] + w2 * uc[1])
    return frame


def colourise(frame, colours, textures=None, supersample=1, background=(0, 0, 0, 0)):
    """colours: material index -> RGB; textures: material index -> Canvas sampled by UV."""
    textures = textures or {}
    W, H = frame.width, frame.height
    ow, oh = W // supersample, H // supersample
    out = Canvas(ow, oh, background)
    n = supersample * supersample
    for oy in range(oh):
        for ox in range(ow):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(supersample):
                for sx in range(supersample):
                    o = (oy * supersample + sy) * W + ox * supersample + sx
                    m = frame.material[o]
                    if m < 0:
                        continue
                    base = colours[m]
                    tex = textures.get(m)
                    if tex is not None and frame.uv[o] is not None:
                        u, v = frame.uv[o]
                        base = tex.get(min(tex.width - 1, max(0, int(u * tex.width))),
                                       min(tex.height - 1, max(0, int(v * tex.height))))
                    li = frame.light[o]
                    for i in range(3):
                        c = base[i] * li if li <= 1 else base[i] + (255 - base[i]) * (li - 1)
                        acc[i] += min(255.0, c)
                    acc[3] += 255
            if acc[3]:
                a = acc[3] / n
                out.set(ox, oy, (int(acc[0] / (acc[3] / 255)), int(acc[1] / (acc[3] / 255)),
                                 int(acc[2] / (acc[3] / 255)), int(a)))
    return out
