"""Avatar sprites with colour masks, frame backgrounds and the item icons (data/avatar.txt).

Writes Avatar/Parts/<item>[_<n>].png (256 x 256, all parts in one placement), Avatar/Base/...,
Avatar/img_icon_<item>.png (128 x 128), Avatar/img_icon_color, Avatar/img_icon_none and the
index Avatar/avatar_parts.json that the item templates are built from."""
import json
import math
import os

from artlib import paint as P, textmaps
from artlib.canvas import Canvas

SIZE = 256
ICON = 128
RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
LINE = (0, 80, 0)          # recoloured outline: a deep shade of the shadow colour
INK = (62, 40, 44)         # outlines of the parts drawn in their own colours
CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets",
                         "avatar_database.json")

EYE_L, EYE_R, EYE_Y = 103, 153, 120
NOSE = (128, 141)
MOUTH = (128, 160)


def head_mask():
    return P.blob([(128, 44), (170, 52), (192, 86), (192, 128), (178, 162), (152, 184), (128, 189),
                   (104, 184), (78, 162), (64, 128), (64, 86), (86, 52)])


HEAD = head_mask()
FACE_TOP = 80


def _outlined(p, mask, fill, line=LINE, width=3.0, clip=None):
    p.fill(mask.grown(width), line, clip)
    p.fill(mask, fill, clip)


def _shadow_rim(p, mask, dx, dy, colour=GREEN, clip=None):
    p.fill(mask - mask.moved(dx, dy), colour, clip)


# -- base -------------------------------------------------------------------------------------

def head(p, variant):
    _outlined(p, HEAD, RED)
    _shadow_rim(p, HEAD, -12, -8)
    for x in (88, 168):
        p.fill(P.ellipse(x, 152, 13, 8), BLUE + (70,))


def body(p, variant):
    torso = P.blob([(20, 270), (30, 226), (70, 204), (128, 198), (186, 204), (226, 226), (236, 270)])
    neck = P.rrect(106, 160, 44, 52, 14)
    _outlined(p, torso | neck, RED)
    p.fill(P.ellipse(128, 172, 30, 18) & neck, GREEN)
    _shadow_rim(p, torso, -14, -6)


def eyes_closed(p, variant):
    for x in (EYE_L, EYE_R):
        arc = [(x - 13 + 26 * t / 8.0, EYE_Y + 2 + 6 * math.sin(math.pi * t / 8.0)) for t in range(9)]
        p.fill(P.stroke(arc, 4.5), INK)


# -- frames -----------------------------------------------------------------------------------

def frame(p, variant, colours=None):
    if variant == "stars":
        p.fill(P.rrect(0, 0, SIZE, SIZE, 0), P.linear((28, 30, 70, 255), (70, 50, 120, 255), 0, 0, 0, SIZE))
        import random
        rng = random.Random(7)
        for _ in range(26):
            x, y, r = rng.uniform(8, 248), rng.uniform(8, 200), rng.uniform(3, 8)
            p.fill(P.star(x, y, r, r * 0.42, 5), (255, 240, 170, 230))
        for _ in range(40):
            p.fill(P.circle(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0.8, 1.8)), (255, 255, 255, 200))
        p.fill(P.circle(206, 46, 20) - P.circle(216, 40, 18), (255, 236, 180))
        return
    colour, shadow = colours
    p.fill(P.rrect(0, 0, SIZE, SIZE, 0), colour)
    p.fill(P.ellipse(128, 300, 190, 110), shadow)
    for i in range(7):
        for j in range(7):
            if (i + j) % 2 == 0:
                p.fill(P.circle(18 + i * 37, 18 + j * 30, 3.5), shadow[:3] + (110,))


# -- hair -------------------------------------------------------------------------------------

def _fringe(points):
    return P.blob(points)


HAIR_SHAPES = {
    "short": [(60, 120), (58, 82), (76, 50), (108, 34), (148, 34), (180, 50), (198, 82), (196, 120),
              (186, 100), (176, 80), (150, 72), (130, 80), (108, 70), (84, 84), (70, 102)],
    "bob": [(56, 176), (52, 100), (70, 54), (108, 32), (150, 32), (188, 54), (204, 100), (200, 176),
            (184, 168), (184, 110), (166, 78), (128, 84), (90, 78), (72, 110), (72, 168)],
    "long": [(58, 150), (54, 90), (74, 50), (110, 32), (148, 32), (184, 50), (202, 90), (198, 150),
             (186, 120), (176, 86), (140, 76), (120, 88), (92, 78), (74, 104), (70, 140)],
    "spiky": [(62, 112), (50, 76), (72, 70), (66, 40), (96, 52), (104, 20), (128, 44), (148, 14),
              (160, 46), (190, 30), (186, 64), (210, 70), (194, 112), (180, 88), (150, 76), (128, 86),
              (104, 74), (78, 90)],
    "mohawk": [(112, 80), (108, 40), (116, 10), (128, 28), (138, 6), (146, 36), (150, 80), (140, 64),
               (122, 64)],
}


def hair(p, variant):
    if variant == "curly":
        curls = []
        for i in range(15):
            a = math.radians(190 + i * 160 / 14.0)
            curls.append((128 + 68 * math.cos(a), 108 + 62 * math.sin(a), 17 if i % 2 else 15))
        for i in range(6):
            curls.append((90 + i * 15, 64 - (i % 2) * 6, 15))
        mask = None
        for x, y, r in curls:
            c = P.circle(x, y, r)
            mask = c if mask is None else mask | c
        _outlined(p, mask, RED)
        for x, y, r in curls:
            p.fill(P.circle(x + r * 0.3, y + r * 0.35, r * 0.45) & mask, GREEN)
        return
    if variant == "bun":
        bun = P.circle(128, 30, 24)
        _outlined(p, bun, RED)
        p.fill(P.circle(136, 38, 12) & bun, GREEN)
        variant = "short"
    pts = HAIR_SHAPES[variant]
    mask = _fringe(pts)
    if variant == "mohawk":
        side = HEAD & P.ellipse(128, 88, 66, 44) - P.rrect(0, 90, 256, 200)
        p.fill(side, GREEN + (90,))
    _outlined(p, mask, RED)
    _shadow_rim(p, mask, -10, -7)
    for k in range(4):
        x = 96 + k * 22
        strand = [(x, 48 + (k % 2) * 4), (x + 6, 60), (x + 4, 72)]
        p.fill(P.stroke(strand, 3) & mask, GREEN)


def hair_back(p, variant):
    if variant == "long":
        mask = P.blob([(56, 90), (96, 40), (160, 40), (200, 90), (206, 190), (196, 236), (160, 240), (128, 226),
                       (96, 240), (60, 236), (50, 190)])
    else:
        mask = P.blob([(60, 100), (96, 44), (160, 44), (196, 100), (204, 168), (184, 186), (128, 180),
                       (72, 186), (52, 168)])
    _outlined(p, mask, GREEN)
    p.fill(mask - mask.moved(0, 10), RED)


# -- face -------------------------------------------------------------------------------------

EYE_SIZE = {"round": (14, 16), "happy": (14, 14), "sleepy": (14, 15), "wide": (17, 19), "wink": (14, 16)}


def _eye_white(x, variant):
    rx, ry = EYE_SIZE[variant]
    m = P.ellipse(x, EYE_Y, rx, ry)
    if variant == "happy":
        m = m - P.ellipse(x, EYE_Y + ry + 6, rx * 1.6, ry * 0.95)
    return m


def whites(p, variant):
    for x in (EYE_L, EYE_R):
        if variant == "wink" and x == EYE_R:
            p.fill(P.stroke([(x - 13, EYE_Y - 6), (x + 10, EYE_Y + 1), (x - 13, EYE_Y + 8)], 5), INK)
            continue
        m = _eye_white(x, variant)
        p.fill(m.grown(3), INK)
        p.fill(m, (255, 255, 255))


def iris(p, variant):
    for x in (EYE_L, EYE_R):
        if variant == "wink" and x == EYE_R:
            continue
        white = _eye_white(x, variant)
        r = 6.5 if variant == "wide" else 10
        cy = EYE_Y + 2
        ring = P.circle(x, cy, r)
        p.fill(ring, RED, clip=white)
        p.fill(ring - ring.moved(0, 4), GREEN, clip=white)
        p.fill(P.circle(x, cy + 1, r * 0.48), (0, 0, 0), clip=white)
        p.fill(P.circle(x - r * 0.42, cy - r * 0.45, r * 0.34), BLUE, clip=white)


def lids(p, variant):
    for x in (EYE_L, EYE_R):
        white = _eye_white(x, "sleepy")
        lid = P.rrect(x - 20, EYE_Y - 24, 40, 22, 2) & white.grown(3)
        p.fill(lid, RED)
        p.fill(P.stroke([(x - 15, EYE_Y - 2), (x + 15, EYE_Y - 2)], 4), LINE)


def brows(p, variant):
    for side, x in ((-1, EYE_L), (1, EYE_R)):
        if variant == "bold":
            pts = [(x - 16, 96), (x + 16, 96)]
            width = 10
        elif variant == "arched":
            pts = [(x - 15, 98), (x - 3 * side, 86), (x + 15, 96)] if side < 0 else [(x - 15, 96), (x + 3, 86), (x + 15, 98)]
            width = 5
        elif variant == "worried":
            pts = [(x - 14, 100), (x + 14, 92)] if side < 0 else [(x - 14, 92), (x + 14, 100)]
            width = 6
        else:
            pts = [(x - 14, 98), (x, 92), (x + 14, 96)] if side < 0 else [(x - 14, 96), (x, 92), (x + 14, 98)]
            width = 6
        m = P.stroke(pts, width)
        p.fill(m.grown(1.5), LINE)
        p.fill(m, BLUE)


def ears(p, variant):
    for side in (-1, 1):
        cx = 128 + side * 64
        if variant == "pointy":
            m = P.blob([(128 + side * 56, 108), (128 + side * 88, 88), (128 + side * 74, 126), (128 + side * 58, 140)])
        elif variant == "big":
            m = P.ellipse(cx + side * 6, 124, 24, 28)
        else:
            m = P.ellipse(cx, 124, 16, 19)
        outside = m - HEAD
        p.fill(m.grown(3) - HEAD, LINE)
        p.fill(outside, RED)
        inner = P.ellipse(cx + side * (8 if variant == "big" else 5), 124, 7 if variant != "big" else 11,
                          10 if variant != "big" else 15) - HEAD
        p.fill(inner, BLUE)
        _shadow_rim(p, outside, side * -5, -4)


def nose(p, variant):
    x, y = NOSE
    if variant == "long":
        m = P.ellipse(x + 2, y - 4, 8, 16, -8)
    elif variant == "round":
        m = P.circle(x, y, 11)
    else:
        m = P.ellipse(x, y, 8, 6.5)
    p.fill(m.grown(2), LINE)
    p.fill(m, BLUE)
    p.fill(m - m.moved(-3, -3), GREEN)
    if variant == "freckled":
        for dx, dy in ((-34, 8), (-42, 2), (-28, 0), (34, 8), (42, 2), (28, 0)):
            p.fill(P.circle(x + dx, y + dy, 2.4), GREEN)


def mouth(p, variant):
    x, y = MOUTH
    dark = (110, 36, 48)
    if variant == "smile":
        arc = [(x - 16 + 32 * t / 10.0, y - 2 + 8 * math.sin(math.pi * t / 10.0)) for t in range(11)]
        p.fill(P.stroke(arc, 5), INK)
    elif variant == "grin":
        m = P.polygon([(x - 22 + 44 * t / 16.0, y - 4 + 16 * math.sin(math.pi * t / 16.0)) for t in range(17)])
        p.fill(m.grown(2.5), INK)
        p.fill(m, dark)
        p.fill(P.rrect(x - 18, y - 4, 36, 6, 2) & m, (255, 255, 255))
        p.fill(P.ellipse(x, y + 10, 9, 4) & m, (240, 120, 130))
    elif variant == "open":
        m = P.ellipse(x, y + 2, 14, 11)
        p.fill(m.grown(2.5), INK)
        p.fill(m, dark)
        p.fill(P.ellipse(x, y + 9, 9, 5) & m, (240, 120, 130))
    elif variant == "tongue":
        tongue = P.rrect(x - 2, y, 16, 18, 8)
        p.fill(tongue.grown(2.5), INK)
        p.fill(tongue, (240, 120, 130))
        p.fill(P.stroke([(x + 6, y + 3), (x + 6, y + 11)], 2), (200, 80, 96))
        arc = [(x - 18 + 36 * t / 10.0, y - 2 + 6 * math.sin(math.pi * t / 10.0)) for t in range(11)]
        p.fill(P.stroke(arc, 5), INK)
    elif variant == "flat":
        p.fill(P.stroke([(x - 13, y + 2), (x + 13, y + 2)], 5), INK)
    else:
        m = P.ellipse(x, y + 4, 7, 9)
        p.fill(m.grown(2.5), INK)
        p.fill(m, dark)


def facehair(p, variant):
    x, y = MOUTH
    if variant == "moustache":
        m = P.blob([(x, y - 10), (x + 14, y - 14), (x + 28, y - 6), (x + 22, y - 2), (x + 8, y - 6), (x, y - 3),
                    (x - 8, y - 6), (x - 22, y - 2), (x - 28, y - 6), (x - 14, y - 14)], 6)
    elif variant == "beard":
        m = HEAD & P.rrect(0, 136, 256, 120) - P.ellipse(x, y + 2, 22, 13) - P.rrect(96, 100, 64, 44, 18)
        m = m | (P.ellipse(x, 184, 46, 20) & P.rrect(0, 150, 256, 60))
    elif variant == "goatee":
        m = P.blob([(x - 12, y + 12), (x + 12, y + 12), (x + 8, y + 30), (x, y + 36), (x - 8, y + 30)], 6)
    else:
        import random
        rng = random.Random(11)
        area = HEAD & P.rrect(0, 140, 256, 60) - P.ellipse(x, y + 2, 20, 10)
        for _ in range(160):
            px, py = rng.uniform(70, 186), rng.uniform(140, 190)
            if area.at(int(px), int(py)) > 0.9:
                p.fill(P.circle(px, py, 1.2), GREEN + (150,))
        return
    _outlined(p, m, RED)
    _shadow_rim(p, m, 0, -5)


# -- clothes ----------------------------------------------------------------------------------

TORSO = P.blob([(16, 272), (26, 224), (68, 202), (128, 196), (188, 202), (230, 224), (240, 272)])
NECK_HOLE = P.ellipse(128, 196, 28, 16)


def _shirt_base(p, mask):
    _outlined(p, mask, RED)
    _shadow_rim(p, mask, -16, -6)


def shirt(p, variant):
    if variant == "tank":
        m = TORSO & P.rrect(62, 150, 132, 140) - P.ellipse(128, 196, 34, 24)
        straps = P.stroke([(84, 204), (80, 256)], 22) | P.stroke([(172, 204), (176, 256)], 22)
        m = (m | (straps & TORSO)) - P.ellipse(128, 192, 32, 22)
        _shirt_base(p, m)
        return
    if variant == "overalls":
        bib = P.rrect(88, 222, 80, 60, 8) | P.stroke([(92, 204), (96, 232)], 12) | P.stroke([(164, 204), (160, 232)], 12)
        m = bib & TORSO
        _shirt_base(p, m)
        for bx in (98, 158):
            p.fill(P.circle(bx, 232, 4), BLUE)
        p.fill(P.rrect(112, 236, 32, 14, 3).grown(1) - P.rrect(112, 236, 32, 14, 3), LINE)
        return
    body_mask = TORSO - NECK_HOLE
    if variant == "jacket":
        body_mask = body_mask - P.polygon([(112, 196), (144, 196), (136, 272), (120, 272)])
    _shirt_base(p, body_mask)
    rim = NECK_HOLE.grown(5) - NECK_HOLE
    if variant in ("tee", "stripes"):
        p.fill(rim & TORSO, GREEN)
    if variant == "stripes":
        for k in range(4):
            p.fill(P.rrect(0, 214 + k * 14, 256, 6) & body_mask, GREEN)
    if variant == "sweater":
        p.fill(rim.grown(2) & TORSO, GREEN)
        for k in range(6):
            xk = 70 + k * 23
            p.fill(P.stroke([(xk, 218), (xk + 4, 234), (xk, 250), (xk + 4, 266)], 2.5) & body_mask, GREEN)
    if variant == "hoodie":
        hood = P.ellipse(128, 200, 56, 22) - P.ellipse(128, 194, 34, 15)
        _outlined(p, hood & TORSO.grown(6), GREEN)
        p.fill(P.rrect(92, 238, 72, 24, 8).grown(2) - P.rrect(92, 238, 72, 24, 8), LINE)
    if variant == "jacket":
        for side in (-1, 1):
            lapel = P.polygon([(128 + side * 14, 198), (128 + side * 32, 204), (128 + side * 18, 236)])
            p.fill(lapel.grown(1.5), LINE)
            p.fill(lapel, GREEN)
    if variant == "collar":
        p.fill(P.rrect(124, 206, 8, 40, 3), GREEN)
        for by in (216, 230):
            p.fill(P.circle(128, by, 2.5), LINE)


def shirt_extra(p, variant):
    white = (246, 244, 238)
    if variant == "strings":
        for x in (116, 140):
            p.fill(P.stroke([(x, 204), (x + (2 if x > 128 else -2), 232)], 3).grown(1), INK)
            p.fill(P.stroke([(x, 204), (x + (2 if x > 128 else -2), 232)], 3), white)
    elif variant == "undershirt":
        m = TORSO - NECK_HOLE
        p.fill(m.grown(3), INK)
        p.fill(m, white)
        p.fill((NECK_HOLE.grown(4) - NECK_HOLE) & TORSO, (220, 216, 206))
    elif variant == "inner":
        m = (TORSO - NECK_HOLE) & P.rrect(100, 190, 56, 90)
        p.fill(m, white)
        p.fill(P.polygon([(122, 200), (134, 200), (130, 250), (126, 250)]), (200, 60, 60))
    elif variant == "collar":
        for side in (-1, 1):
            c = P.polygon([(128, 206), (128 + side * 30, 190), (128 + side * 36, 204), (128 + side * 10, 216)])
            p.fill(c.grown(2), INK)
            p.fill(c, white)


# -- accessories ------------------------------------------------------------------------------

def hat(p, variant):
    dark = (54, 50, 62)
    if variant == "cap":
        crown = P.ellipse(128, 78, 70, 46) & P.rrect(0, 0, 256, 84)
        visor = P.ellipse(176, 84, 52, 11, -6)
        _outlined(p, visor, GREEN)
        _outlined(p, crown, RED)
        _shadow_rim(p, crown, -10, -6)
        p.fill(P.circle(128, 33, 5), GREEN)
        for k in (-1, 1):
            p.fill(P.stroke([(128, 34), (128 + k * 30, 80)], 2) & crown, GREEN)
    elif variant == "beanie":
        crown = P.ellipse(128, 92, 72, 62) & P.rrect(0, 0, 256, 110)
        _outlined(p, crown, RED)
        for k in range(7):
            p.fill(P.stroke([(74 + k * 18, 56), (74 + k * 18, 100)], 3) & crown, GREEN)
        band = P.rrect(54, 88, 148, 26, 12)
        _outlined(p, band, GREEN)
        pom = P.circle(128, 28, 15)
        _outlined(p, pom, RED)
        _shadow_rim(p, pom, -5, -5)
    elif variant == "tophat":
        brim = P.ellipse(128, 70, 78, 12)
        tube = P.rrect(84, 6, 88, 66, 8)
        p.fill((brim | tube).grown(3), (20, 18, 26))
        p.fill(brim, dark)
        p.fill(tube, dark)
        p.fill(P.rrect(90, 12, 10, 54, 4), (90, 86, 100))
    elif variant == "tophat_band":
        band = P.rrect(84, 50, 88, 14, 2)
        p.fill(band, RED)
        p.fill(band & P.rrect(84, 58, 88, 6), GREEN)


def glasses(p, variant):
    for x in (EYE_L, EYE_R):
        lens = P.circle(x, EYE_Y, 20)
        p.fill(lens, (220, 240, 255, 50))
        ring = lens.grown(4) - lens
        p.fill(ring.grown(1.5), LINE)
        p.fill(ring, RED)
        p.fill(P.ellipse(x - 8, EYE_Y - 9, 5, 3, -30), (255, 255, 255, 140))
    bridge = P.stroke([(EYE_L + 22, EYE_Y - 4), (128, EYE_Y - 8), (EYE_R - 22, EYE_Y - 4)], 5)
    p.fill(bridge.grown(1.5), LINE)
    p.fill(bridge, RED)
    for side in (-1, 1):
        arm = P.stroke([(128 + side * 72, EYE_Y - 4), (128 + side * 66, EYE_Y - 2)], 5)
        p.fill(arm, GREEN)


def bow(p, variant):
    cx, cy = 170, 54
    wings = P.blob([(cx, cy), (cx - 34, cy - 22), (cx - 38, cy + 16)], 6) | P.blob([(cx, cy), (cx + 34, cy - 22), (cx + 38, cy + 16)], 6)
    _outlined(p, wings, RED)
    _shadow_rim(p, wings, -4, -6)
    knot = P.circle(cx, cy, 9)
    _outlined(p, knot, GREEN)


def headphones(p, variant):
    band = P.stroke([(66, 110)] + [(128 + 64 * math.cos(math.radians(a)), 104 + 70 * math.sin(math.radians(a)))
                                   for a in range(190, 351, 20)] + [(190, 110)], 12)
    _outlined(p, band, RED)
    for side in (-1, 1):
        cup = P.rrect(128 + side * 66 - 15, 100, 30, 46, 12)
        _outlined(p, cup, RED)
        p.fill(P.rrect(128 + side * 66 - 7 + side * 6, 106, 10, 34, 5), GREEN)


def crown(p, variant):
    pts = [(84, 64), (84, 24), (104, 44), (128, 12), (152, 44), (172, 24), (172, 64)]
    if variant == "base":
        m = P.polygon(pts)
        p.fill(m.grown(3), (120, 80, 20))
        p.fill(m, (250, 204, 70))
        p.fill(m - m.moved(-6, -4), (214, 160, 40))
        p.fill(P.rrect(84, 52, 88, 12, 2), (230, 180, 50))
        for x, y in ((84, 24), (128, 12), (172, 24)):
            p.fill(P.circle(x, y, 5), (255, 240, 170))
    else:
        for x in (100, 128, 156):
            g = P.ellipse(x, 58, 7, 5)
            p.fill(g.grown(1.5), LINE)
            p.fill(g, RED)
            p.fill(P.circle(x - 2, 56, 2), BLUE)


def bandana(p, variant):
    band = HEAD.grown(2) & P.rrect(0, 64, 256, 24)
    band = band | P.ellipse(128, 74, 66, 12)
    _outlined(p, band, RED)
    p.fill(band & P.rrect(0, 80, 256, 10), GREEN)
    for k in range(6):
        p.fill(P.circle(82 + k * 18, 74, 2.5), BLUE)
    tails = P.blob([(194, 72), (222, 60), (228, 74)], 6) | P.blob([(194, 76), (224, 92), (214, 100)], 6)
    _outlined(p, tails, RED)
    p.fill(P.circle(196, 76, 8), GREEN)


DRAWINGS = {f.__name__: f for f in (head, body, eyes_closed, frame, hair, hair_back, whites, iris, lids, brows,
                                    ears, nose, mouth, facehair, shirt, shirt_extra, hat, glasses, bow,
                                    headphones, crown, bandana)}


# -- data -------------------------------------------------------------------------------------

def load(data_dir):
    """{section: [(item, [(drawing, variant, layer, mode)])]} from data/avatar.txt."""
    out = {}
    for s in textmaps.load(os.path.join(data_dir, "avatar.txt")):
        rows = []
        for line in s.rows:
            words = line.split()
            parts = []
            for w in words[1:]:
                drawing, layer, mode = w.split(":")
                name, _, variant = drawing.partition("/")
                parts.append((name, variant, layer, mode))
            rows.append((words[0], parts))
        out[s.name] = rows
    return out


def catalogue():
    with open(CATALOGUE, encoding="utf-8") as f:
        return json.load(f)


def _rgb(c):
    return tuple(int(round(v * 255)) for v in c[:3]) + (255,)


def draw_part(name, variant, colours=None):
    p = P.Painter(SIZE, SIZE)
    if name == "frame":
        DRAWINGS[name](p, variant, colours)
    else:
        DRAWINGS[name](p, variant)
    return p.canvas()


def recolour(canvas, mode, palette):
    """What the recolouring shader shows: red, green and blue masks mixed into the slot's colours."""
    if mode not in palette:
        return canvas
    c1, c2, c3 = palette[mode]
    out = Canvas(canvas.width, canvas.height)
    d, s = out.data, canvas.data
    for i in range(0, len(s), 4):
        if s[i + 3]:
            r, g, b = s[i] / 255.0, s[i + 1] / 255.0, s[i + 2] / 255.0
            for k in range(3):
                d[i + k] = min(255, int(r * c1[k] + g * c2[k] + b * c3[k]))
            d[i + 3] = s[i + 3]
    return out


def default_palette(cat):
    items = {it["_id"]: it for it in cat["_items"]}
    dfl = cat["_defaults"]
    skin, hair_c, eye = items[dfl["skinColor"]], items[dfl["hairColor"]], items[dfl["eyeColor"]]
    shirt_c, acc = items[dfl["shirtColor"]], items[dfl["accessoryColor"]]
    return {
        "Skin": (_rgb(skin["_skinColor"]), _rgb(skin["_skinColorShadow"]), _rgb(skin["_skinNoseColor"])),
        "Hair": (_rgb(hair_c["_hairColor"]), _rgb(hair_c["_hairColorShadow"]), _rgb(hair_c["_hairEyebrowColor"])),
        "Eyes": (_rgb(eye["_eyeColor"]), _rgb(eye["_eyeColorShadow"]), _rgb(eye["_eyeColorShine"])),
        "Clothes": (_rgb(shirt_c["_itemColor"]), _rgb(shirt_c["_itemColorShadow"]), _rgb(shirt_c["_itemColorShadow"])),
        "Accessory": (_rgb(acc["_itemColor"]), _rgb(acc["_itemColorShadow"]), _rgb(acc["_itemColorShadow"])),
    }


def part_resource(item, index, base=False):
    folder = "Avatar/Base/" if base else "Avatar/Parts/"
    return folder + item + ("" if index == 0 else "_%d" % index)


# Where each kind of item shows in its icon (x, y, size of the square cut from the picture).
ICON_VIEW = {"hair": (28, 0, 200, 200), "eyes": (68, 78, 120, 84), "eyebrows": (68, 66, 120, 84),
             "ears": (34, 60, 188, 130), "nose": (88, 104, 80, 80), "mouth": (88, 120, 80, 80),
             "facehair": (58, 96, 140, 110), "shirt": (8, 150, 240, 106), "accessory": (20, 0, 216, 216),
             "frame": (0, 0, 256, 256)}


def _ghost():
    """A pale figure the icons show their item on."""
    p = P.Painter(SIZE, SIZE)
    neck = P.rrect(106, 160, 44, 52, 14)
    figure = HEAD | TORSO | neck
    p.fill(figure.grown(3), (176, 170, 184, 120))
    p.fill(figure, (236, 233, 240, 120))
    return p.canvas()


def icon(kind, pictures, ghost):
    x, y, w, h = ICON_VIEW[kind]
    full = Canvas(SIZE, SIZE)
    if kind != "frame":
        full.blit(ghost, 0, 0)
    for pic in pictures:
        full.blit(pic, 0, 0)
    scale = ICON / float(max(w, h))
    pic = P.resize(full.crop(x, y, w, h), int(round(w * scale)), int(round(h * scale)))
    out = Canvas(ICON, ICON)
    out.blit(pic, (ICON - pic.width) // 2, (ICON - pic.height) // 2)
    return out


def swatch_icon():
    p = P.Painter(ICON, ICON)
    m = P.blob([(64, 14), (104, 30), (114, 70), (96, 108), (56, 116), (20, 92), (16, 50), (30, 24)])
    p.fill(m, (255, 255, 255))
    p.fill(m - m.moved(-6, -6), (225, 225, 225))
    p.fill(P.ellipse(46, 40, 14, 8, -30), (255, 255, 255))
    return p.canvas()


def none_icon():
    p = P.Painter(ICON, ICON)
    ring = P.circle(64, 64, 44) - P.circle(64, 64, 34)
    slash = P.stroke([(36, 92), (92, 36)], 10)
    p.fill((ring | slash).grown(3), (90, 84, 100))
    p.fill(ring | slash, (200, 196, 206))
    return p.canvas()


def kind_of(item):
    return item.split("_")[0]


def parts(data_dir):
    return ["base", "frames", "items:0", "items:1", "items:2", "items:3"]


def make(output, data_dir, part=None):
    table = load(data_dir)
    cat = catalogue()
    palette = default_palette(cat)
    items = {it["_id"]: it for it in cat["_items"]}
    todo = parts(data_dir) if part is None else [part]
    ghost = None
    for job in todo:
        section, _, slice_ = job.partition(":")
        rows = table[section]
        if slice_:
            rows = rows[int(slice_)::4]
        for item, plist in rows:
            pictures = []
            for i, (name, variant, layer, mode) in enumerate(plist):
                colours = None
                if name == "frame" and variant == "solid":
                    colours = (_rgb(items[item]["_backgroundColor"]), _rgb(items[item]["_backgroundColorShadow"]))
                pic = draw_part(name, variant, colours)
                output.write_png(part_resource(item, i, section == "base"), pic)
                pictures.append(recolour(pic, mode, palette))
            if section == "items" or (section == "frames" and not items[item].get("_isBackgroundSolidColor", False)):
                ghost = ghost or _ghost()
                output.write_png("Avatar/img_icon_" + item, icon(kind_of(item), pictures, ghost))
    if part is None or part == "base":
        output.write_png("Avatar/img_icon_color", swatch_icon())
        output.write_png("Avatar/img_icon_none", none_icon())
        index = {"size": SIZE, "pivot": [0.5, 0.5], "base": {}, "items": {}}
        for section in ("base", "frames", "items"):
            for item, plist in table[section]:
                entry = [{"sprite": part_resource(item, i, section == "base"), "layer": layer, "colorMode": mode}
                         for i, (_, _, layer, mode) in enumerate(plist)]
                index["base" if section == "base" else "items"][item] = entry
        output.write_json("Avatar/avatar_parts.json", index)
