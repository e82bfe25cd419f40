"""Triangle meshes built from simple toy-like solids (Y up, metres)."""
import math


class Mesh:
    def __init__(self):
        self.positions = []
        self.normals = []
        self.uvs = []
        self.indices = []

    def vertex(self, p, n, uv=(0.0, 0.0)):
        self.positions.append(tuple(float(c) for c in p))
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        self.normals.append(tuple(c / length for c in n))
        self.uvs.append(tuple(float(c) for c in uv))
        return len(self.positions) - 1

    def tri(self, a, b, c):
        self.indices += [a, b, c]

    def extend(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.normals += other.normals
        self.uvs += other.uvs
        self.indices += [i + base for i in other.indices]
        return self

    def transformed(self, fn_point, fn_normal=None):
        out = Mesh()
        out.positions = [fn_point(p) for p in self.positions]
        out.normals = [fn_normal(n) if fn_normal else n for n in self.normals]
        out.uvs = list(self.uvs)
        out.indices = list(self.indices)
        return out

    def moved(self, dx, dy, dz):
        return self.transformed(lambda p: (p[0] + dx, p[1] + dy, p[2] + dz))

    def planar_uvs(self):
        """UVs from above: u across x, v across z (v = 0 at the far, -z edge)."""
        if not self.positions:
            return self
        xs = [p[0] for p in self.positions]
        zs = [p[2] for p in self.positions]
        x0, x1, z0, z1 = min(xs), max(xs), min(zs), max(zs)
        self.uvs = [((p[0] - x0) / ((x1 - x0) or 1), (p[2] - z0) / ((z1 - z0) or 1)) for p in self.positions]
        return self

    def bounds(self):
        lo = [min(p[i] for p in self.positions) for i in range(3)]
        hi = [max(p[i] for p in self.positions) for i in range(3)]
        return lo, hi


# -- 2D outlines in the XZ plane (counter-clockwise seen from above: +x right, +z towards the viewer) --

def _ccw(points):
    area = 0.0
    for i in range(len(points)):
        x0, z0 = points[i]
        x1, z1 = points[(i + 1) % len(points)]
        area += x0 * z1 - x1 * z0
    return points if area < 0 else list(reversed(points))


def radial(fn, n=48):
    """An outline from r(angle); angle 0 points to +x, pi/2 to -z (away from the viewer)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = fn(a)
        pts.append((r * math.cos(a), -r * math.sin(a)))
    return _ccw(pts)


def superellipse(w, d, power=4.0, n=48):
    def fn(a):
        c, s = abs(math.cos(a)), abs(math.sin(a))
        return 1.0 / ((c / (w / 2)) ** power + (s / (d / 2)) ** power) ** (1.0 / power)
    return radial(fn, n)


def ellipse(w, d, n=48):
    return superellipse(w, d, 2.0, n)


def rounded_rect(w, d, r, n=6):
    pts = []
    corners = [(w / 2 - r, -(d / 2 - r), 0), (-(w / 2 - r), -(d / 2 - r), 90),
               (-(w / 2 - r), d / 2 - r, 180), (w / 2 - r, d / 2 - r, 270)]
    for cx, cz, start in corners:
        for k in range(n + 1):
            a = math.radians(start + 90.0 * k / n)
            pts.append((cx + r * math.cos(a), cz - r * math.sin(a)))
    return _ccw(pts)


def polygon(points):
    return _ccw([tuple(p) for p in points])


def star(n, r_out, r_in, rot=90.0, soft=0.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((r * math.cos(a), -r * math.sin(a)))
    return _ccw(pts)


def gear(teeth, r_out, r_in, n_per=4):
    def fn(a):
        t = (a * teeth / (2 * math.pi)) % 1.0
        return r_out if t < 0.45 else r_in
    return radial(fn, teeth * n_per * 2)


def heart(size, n=64):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x * size / 34.0, -(y + 2) * size / 34.0))
    return _ccw(pts)


def _signed_area(points):
    return sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points))) / 2.0


def _inward(e, area):
    length = math.hypot(*e) or 1.0
    if area > 0:
        return (-e[1] / length, e[0] / length)
    return (e[1] / length, -e[0] / length)


def _offset(points, d):
    """Moves each vertex inwards by about d along its corner's bisector (limited at sharp corners)."""
    n = len(points)
    area = _signed_area(points)
    out = []
    for i in range(n):
        px, pz = points[i - 1]
        cx, cz = points[i]
        nx_, nz_ = points[(i + 1) % n]
        e0 = (cx - px, cz - pz)
        e1 = (nx_ - cx, nz_ - cz)
        n0, n1 = _inward(e0, area), _inward(e1, area)
        bx, bz = n0[0] + n1[0], n0[1] + n1[1]
        bl = math.hypot(bx, bz) or 1.0
        bx, bz = bx / bl, bz / bl
        cos_half = max(0.35, bx * n0[0] + bz * n0[1])
        k = d / cos_half
        out.append((cx + bx * k, cz + bz * k))
    return out


def _triangulate(points):
    """Ear clipping of a simple polygon (counter-clockwise in x-z as built here)."""
    idx = list(range(len(points)))
    tris = []
    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    sign = 1 if sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
                    for i in range(len(points))) > 0 else -1
    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        found = False
        for k in range(len(idx)):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = points[i0], points[i1], points[i2]
            if cross(a, b, c) * sign <= 1e-12:
                continue
            inside = False
            for j in idx:
                if j in (i0, i1, i2):
                    continue
                p = points[j]
                if (cross(a, b, p) * sign >= 0 and cross(b, c, p) * sign >= 0 and cross(c, a, p) * sign >= 0):
                    inside = True
                    break
            if inside:
                continue
            tris.append((i0, i1, i2))
            del idx[k]
            found = True
            break
        if not found:
            break
    if len(idx) == 3:
        tris.append(tuple(idx))
    return tris


def extrude(outline, height, bevel, y0=0.0, steps=3, top_bevel=None):
    """A prism over the outline with rounded top and bottom edges."""
    mesh = Mesh()
    top_bevel = bevel if top_bevel is None else top_bevel
    n = len(outline)
    rings = []  # (points, y, profile normal up-component, out-component)
    for k in range(steps + 1):  # bottom bevel, from the underside out to the side
        a = math.pi / 2 * (1 - k / steps)
        rings.append((_offset(outline, bevel * (1 - math.cos(a))), y0 + bevel * (1 - math.sin(a)), -math.sin(a), math.cos(a)))
    for k in range(steps + 1):  # top bevel, from the side up to the top
        a = math.pi / 2 * k / steps
        rings.append((_offset(outline, top_bevel * (1 - math.cos(a))), y0 + height - top_bevel * (1 - math.sin(a)), math.sin(a), math.cos(a)))
    # 2D outward normals per vertex
    normals2 = []
    area = _signed_area(outline)
    for i in range(n):
        px, pz = outline[i - 1]
        nx_, nz_ = outline[(i + 1) % n]
        ix, iz = _inward((nx_ - px, nz_ - pz), area)
        normals2.append((-ix, -iz))
    ids = []
    for pts, y, up, out in rings:
        row = []
        for i, (x, z) in enumerate(pts):
            ox, oz = normals2[i]
            row.append(mesh.vertex((x, y, z), (ox * out, up, oz * out)))
        ids.append(row)
    for r in range(len(rings) - 1):
        for i in range(n):
            a, b = ids[r][i], ids[r][(i + 1) % n]
            c, d = ids[r + 1][i], ids[r + 1][(i + 1) % n]
            mesh.tri(a, c, b)
            mesh.tri(b, c, d)
    tris = _triangulate(rings[-1][0])
    top = [mesh.vertex((x, rings[-1][1], z), (0, 1, 0)) for x, z in rings[-1][0]]
    bottom = [mesh.vertex((x, rings[0][1], z), (0, -1, 0)) for x, z in rings[0][0]]
    for a, b, c in tris:
        mesh.tri(top[a], top[c], top[b])
        mesh.tri(bottom[a], bottom[b], bottom[c])
    _fix_winding(mesh)
    return mesh


def _fix_winding(mesh):
    """Makes every triangle's winding agree with its vertices' normals (front faces counter-clockwise)."""
    P, N, I = mesh.positions, mesh.normals, mesh.indices
    for t in range(0, len(I), 3):
        a, b, c = I[t], I[t + 1], I[t + 2]
        u = [P[b][k] - P[a][k] for k in range(3)]
        v = [P[c][k] - P[a][k] for k in range(3)]
        fn = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        avg = [N[a][k] + N[b][k] + N[c][k] for k in range(3)]
        if sum(fn[k] * avg[k] for k in range(3)) < 0:
            I[t + 1], I[t + 2] = c, b


def ellipsoid(cx, cy, cz, rx, ry, rz, seg=16, rings=10, y_min=-1.0):
    """An ellipsoid; y_min > -1 cuts its lower part off (for domes)."""
    mesh = Mesh()
    rows = []
    start = math.asin(max(-1.0, min(1.0, y_min)))
    for j in range(rings + 1):
        lat = start + (math.pi / 2 - start) * j / rings
        row = []
        for i in range(seg + 1):
            lon = 2 * math.pi * i / seg
            x, y, z = math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon)
            row.append(mesh.vertex((cx + rx * x, cy + ry * y, cz + rz * z), (x / rx, y / ry, z / rz),
                                   (i / seg, j / rings)))
        rows.append(row)
    for j in range(rings):
        for i in range(seg):
            a, b, c, d = rows[j][i], rows[j][i + 1], rows[j + 1][i], rows[j + 1][i + 1]
            mesh.tri(a, c, b)
            mesh.tri(b, c, d)
    if y_min > -1.0:
        centre = mesh.vertex((cx, cy + ry * math.sin(start), cz), (0, -1, 0))
        ring = [mesh.vertex(mesh.positions[k], (0, -1, 0)) for k in rows[0]]
        for i in range(seg):
            mesh.tri(centre, ring[i], ring[i + 1])
    else:
        # close the bottom pole
        pass
    if y_min <= -1.0:
        bottom = []
        for j in range(rings + 1):
            lat = -math.pi / 2 + (math.pi / 2) * j / rings
            row = []
            for i in range(seg + 1):
                lon = 2 * math.pi * i / seg
                x, y, z = math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon)
                row.append(mesh.vertex((cx + rx * x, cy + ry * y, cz + rz * z), (x / rx, y / ry, z / rz)))
            bottom.append(row)
        for j in range(rings):
            for i in range(seg):
                a, b, c, d = bottom[j][i], bottom[j][i + 1], bottom[j + 1][i], bottom[j + 1][i + 1]
                mesh.tri(a, c, b)
                mesh.tri(b, c, d)
    _fix_winding(mesh)
    return mesh


def cylinder(cx, cy, cz, r, h, seg=20, axis="y", bevel=None):
    """A standing disc/cylinder with rounded edges (axis y), or lying along x or z."""
    m = extrude(ellipse(2 * r, 2 * r, seg), h, bevel if bevel is not None else min(r, h) * 0.3, steps=2)
    if axis == "x":
        m = m.transformed(lambda p: (p[1] - h / 2, p[0], p[2]), lambda n: (n[1], n[0], n[2]))
        m = m.moved(cx, cy, cz)
        _fix_winding(m)
        return m
    if axis == "z":
        m = m.transformed(lambda p: (p[0], p[2], p[1] - h / 2), lambda n: (n[0], n[2], n[1]))
        m = m.moved(cx, cy, cz)
        _fix_winding(m)
        return m
    return m.moved(cx, cy, cz)


def box(cx, cy, cz, w, h, d, r=0.001):
    return extrude(rounded_rect(w, d, min(r, w / 2.1, d / 2.1), 3), h, min(r, h / 2.1), steps=2).moved(cx, cy, cz)


def rotated_y(mesh, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return mesh.transformed(lambda p: (c * p[0] + s * p[2], p[1], -s * p[0] + c * p[2]),
                            lambda n: (c * n[0] + s * n[2], n[1], -s * n[0] + c * n[2]))


def tilted_x(mesh, degrees, pivot=(0, 0, 0)):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    px, py, pz = pivot
    def rp(p):
        y, z = p[1] - py, p[2] - pz
        return (p[0], py + c * y - s * z, pz + s * y + c * z)
    def rn(n):
        return (n[0], c * n[1] - s * n[2], s * n[1] + c * n[2])
    return mesh.transformed(rp, rn)


def lathe(profile, seg=20, cx=0.0, cy=0.0, cz=0.0):
    """A surface of revolution about the vertical axis from a profile of (radius, height) points,
    bottom to top. A point given twice makes a crease there; radius 0 closes the surface."""
    rings = []  # (r, y, nr, ny) with the profile's outward normal
    pts = [tuple(map(float, p)) for p in profile]
    for i, (r, y) in enumerate(pts):
        normals = []
        for j in (i - 1, i):
            if 0 <= j and j + 1 < len(pts):
                (r0, y0), (r1, y1) = pts[j], pts[j + 1]
                dr, dy = r1 - r0, y1 - y0
                if dr or dy:
                    normals.append((dy, -dr))
        dup_before = i > 0 and pts[i - 1] == pts[i]
        dup_after = i + 1 < len(pts) and pts[i + 1] == pts[i]
        if dup_before and len(normals) > 1:
            normals = normals[1:]
        if dup_after and len(normals) > 1:
            normals = normals[:1]
        nr = sum(n[0] for n in normals)
        ny = sum(n[1] for n in normals)
        length = math.hypot(nr, ny) or 1.0
        rings.append((r, y, nr / length, ny / length))
    mesh = Mesh()
    ids = []
    for k, (r, y, nr, ny) in enumerate(rings):
        row = []
        for i in range(seg + 1):
            a = 2 * math.pi * i / seg
            c, s = math.cos(a), math.sin(a)
            row.append(mesh.vertex((cx + r * c, cy + y, cz + r * s), (nr * c, ny, nr * s),
                                   (i / seg, k / max(1, len(rings) - 1))))
        ids.append(row)
    for k in range(len(rings) - 1):
        if pts[k] == pts[k + 1]:
            continue
        for i in range(seg):
            a, b, c, d = ids[k][i], ids[k][i + 1], ids[k + 1][i], ids[k + 1][i + 1]
            mesh.tri(a, c, b)
            mesh.tri(b, c, d)
    _drop_degenerate(mesh)
    _fix_winding(mesh)
    return mesh


def _drop_degenerate(mesh):
    P, I = mesh.positions, mesh.indices
    keep = []
    for t in range(0, len(I), 3):
        a, b, c = P[I[t]], P[I[t + 1]], P[I[t + 2]]
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        cross = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        if sum(x * x for x in cross) > 1e-18:
            keep += I[t:t + 3]
    mesh.indices = keep


def rotated(mesh, rx=0.0, ry=0.0, rz=0.0):
    """Turned by Euler angles in degrees (about x, then y, then z) around the origin."""
    def rot(v):
        x, y, z = v
        a = math.radians(rx)
        y, z = y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)
        a = math.radians(ry)
        x, z = x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)
        a = math.radians(rz)
        x, y = x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
        return (x, y, z)
    m = mesh.transformed(rot, rot)
    _fix_winding(m)
    return m


def scaled(mesh, sx, sy, sz):
    m = mesh.transformed(lambda p: (p[0] * sx, p[1] * sy, p[2] * sz),
                         lambda n: (n[0] / sx, n[1] / sy, n[2] / sz))
    m.normals = [tuple(c / (math.sqrt(sum(k * k for k in n)) or 1.0) for c in n) for n in m.normals]
    _fix_winding(m)
    return m
