"""The device model's extras: poop splat shapes and the rubbing brush (Poop/), the battery tab
and soap bubble models with their textures (Devices/), and the error material's texture."""
import math
import random

from artlib import gltf, mesh as M, paint as P
from artlib.canvas import Canvas
from artlib.output import seed_of

SPLATS = 6
MASK = 32            # the poop mask's size; the first splat sets it
SS = 4
POOP = (74, 46, 28)


def splat(index):
    """White where clean, poop brown where the splat lands (the mask keeps the red channel)."""
    rng = random.Random(seed_of("poop", index))
    big = MASK * SS
    p = P.Painter(big, big, (255, 255, 255, 255))
    cx, cy = big / 2 + rng.uniform(-12, 12), big / 2 + rng.uniform(-12, 12)
    pts = []
    lobes, phase = rng.randint(3, 5), rng.uniform(0, 2 * math.pi)
    for i in range(14):
        a = 2 * math.pi * i / 14
        r = 30 + 9 * math.sin(lobes * a + phase) + rng.uniform(-4, 4)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    p.fill(P.blob(pts, 8), POOP)
    for _ in range(rng.randint(4, 7)):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(42, 54)
        r = rng.uniform(4, 8)
        p.fill(P.circle(cx + d * math.cos(a), cy + d * math.sin(a), r), POOP)
        p.fill(P.stroke([(cx + (d - 14) * math.cos(a), cy + (d - 14) * math.sin(a)),
                         (cx + d * math.cos(a), cy + d * math.sin(a))], r * 0.9), POOP)
    return P.downscale(p.canvas(), SS)


def brush():
    """A soft round brush; white paints the mask clean where its alpha is."""
    c = Canvas(MASK, MASK)
    for y in range(MASK):
        for x in range(MASK):
            d = math.hypot(x + 0.5 - MASK / 2, y + 0.5 - MASK / 2) / (MASK / 2)
            a = max(0.0, min(1.0, (1.0 - d) * 2.2))
            if a > 0:
                c.set(x, y, (255, 255, 255, int(255 * a * a * (3 - 2 * a))))
    return c


def error_texture():
    """Magenta and black squares: a material that failed to load is plain to see."""
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            c.set(x, y, (255, 0, 255, 255) if ((x // 8) + (y // 8)) % 2 == 0 else (20, 20, 20, 255))
    return c


def battery_tab():
    """Root "BatteryTab" > "tab" (strip and grip, skinned, pulled along +Z) and "hint" > "hint_arrow".
    Device units: the tab is 0.16 wide and reaches 0.3 out of the body."""
    strip = M.box(0, 0, 0.08, 0.16, 0.03, 0.42, 0.012).moved(0, -0.015, 0)
    grip = M.extrude(M.rounded_rect(0.24, 0.12, 0.05), 0.045, 0.015, y0=-0.0225).moved(0, 0, 0.31)
    ribs = M.Mesh()
    for k in range(3):
        ribs.extend(M.box(0, 0.022, 0.275 + 0.03 * k, 0.18, 0.006, 0.01, 0.002))
    arrow = M.extrude(M.polygon([(-0.04, 0.0), (0.04, 0.0), (0.04, 0.12), (0.09, 0.12), (0.0, 0.22),
                                 (-0.09, 0.12), (-0.04, 0.12)]), 0.01, 0.002, y0=0.0).moved(0, 0.09, 0.05)
    skin_parts = [("tab_strip", strip.planar_uvs()), ("tab_grip", grip.planar_uvs())]
    tab = gltf.Node("tab", children=[gltf.Node(n, mesh=m, material="skin") for n, m in skin_parts]
                    + [gltf.Node("tab_ribs", mesh=ribs, material="frame")])
    hint = gltf.Node("hint", children=[gltf.Node("hint_arrow", mesh=arrow, material="hint")])
    root = gltf.Node("BatteryTab", children=[tab, hint])
    return gltf.encode(root, {"skin": (1.0, 0.62, 0.45, 1.0), "frame": (0.23, 0.2, 0.25, 1.0),
                              "hint": (1.0, 1.0, 1.0, 1.0)})


def spark():
    p = P.Painter(64, 64)
    p.fill(P.circle(32, 32, 18), (255, 255, 255, 80))
    p.fill(P.star(32, 32, 30, 7, 4, rot=0), (255, 255, 255))
    p.fill(P.star(32, 32, 18, 5, 4, rot=45), (255, 255, 255, 200))
    return p.canvas()


def bubble_model():
    """Root "Bubble" > "bubble" (a sphere 0.25 across; the bubble's size scales it)."""
    sphere = M.ellipsoid(0, 0, 0, 0.125, 0.125, 0.125, seg=20, rings=8)
    root = gltf.Node("Bubble", children=[gltf.Node("bubble", mesh=sphere, material="bubble")])
    return gltf.encode(root, {"bubble": (0.85, 0.95, 1.0, 0.45)})


def bubble_texture():
    """A soap film seen face on: clear middle, rainbow rim, a window highlight."""
    size = 128
    c = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            dx, dy = (x + 0.5 - size / 2) / (size / 2), (y + 0.5 - size / 2) / (size / 2)
            d = math.hypot(dx, dy)
            if d > 1.0:
                continue
            hue = (math.atan2(dy, dx) / (2 * math.pi) + d * 0.8) % 1.0
            r = 0.5 + 0.5 * math.cos(2 * math.pi * hue)
            g = 0.5 + 0.5 * math.cos(2 * math.pi * (hue - 1 / 3.0))
            b = 0.5 + 0.5 * math.cos(2 * math.pi * (hue - 2 / 3.0))
            rim = max(0.0, (d - 0.55) / 0.45) ** 2
            edge = max(0.0, min(1.0, (1.0 - d) * 40))
            a = (0.12 + 0.7 * rim) * edge
            col = [int(255 * (0.65 + 0.35 * v)) for v in (r, g, b)]
            c.set(x, y, (col[0], col[1], col[2], int(255 * a)))
    p = P.Painter(size, size)
    p.blit(c, 0, 0)
    p.fill(P.ellipse(44, 40, 16, 9, -35), (255, 255, 255, 220))
    p.fill(P.circle(80, 90, 5), (255, 255, 255, 150))
    return p.canvas()


def make(output, data_dir):
    for i in range(1, SPLATS + 1):
        output.write_png("Poop/img_poopMap_big_%03d" % i, splat(i))
    output.write_png("Poop/img_poopBrush", brush())
    output.write_png("mat_error", error_texture())
    output.write_bytes("Devices/BatteryTab.gltf", battery_tab().encode("ascii"))
    output.write_png("Devices/img_batterytab_spark", spark())
    output.write_bytes("Devices/Bubble.gltf", bubble_model().encode("ascii"))
    output.write_png("Devices/img_bubble", bubble_texture())
