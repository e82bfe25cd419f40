"""HUD and phone art from data/ui.txt: nine-slice panels and buttons (with their border
sidecars), HUD buttons and icons, badges, bars, modal pictures, the phone's body and app tiles."""
import math
import os

from artlib import iconkit as K, paint as P, textmaps
from artlib.canvas import hex_colour

DARK = (58, 52, 64)


def _c(text):
    return hex_colour(text)


def solid(p, mask, colour, line=DARK, width=None):
    width = width if width is not None else max(2.0, (mask.w + mask.h) / 60.0)
    if line is not None:
        p.fill(mask.grown(width), line)
    p.fill(mask, colour)


# -- glyphs: g(p, cx, cy, s, colour, line) draw in an s x s box centred on (cx, cy) ----------

def g_phone(p, cx, cy, s, c, line):
    body = P.rrect(cx - s * 0.22, cy - s * 0.36, s * 0.44, s * 0.72, s * 0.08)
    solid(p, body, c, line)
    p.fill(P.rrect(cx - s * 0.16, cy - s * 0.27, s * 0.32, s * 0.46, s * 0.03), line)
    p.fill(P.circle(cx, cy + s * 0.27, s * 0.04), line)


def g_camera(p, cx, cy, s, c, line):
    body = P.rrect(cx - s * 0.38, cy - s * 0.2, s * 0.76, s * 0.5, s * 0.1) | P.rrect(cx - s * 0.14, cy - s * 0.3, s * 0.28, s * 0.14, s * 0.04)
    solid(p, body, c, line)
    p.fill(P.circle(cx, cy + s * 0.05, s * 0.17), line)
    p.fill(P.circle(cx, cy + s * 0.05, s * 0.11), P.shade(c, 0.8))
    p.fill(P.circle(cx - s * 0.04, cy + s * 0.01, s * 0.04), (255, 255, 255))


def g_question(p, cx, cy, s, c, line):
    K.draw_text(p, "?", cx - s * 0.2, cy - s * 0.32, s * 0.64, c, line, weight=s * 0.12)


def g_gift(p, cx, cy, s, c, line, open_=False):
    box = P.rrect(cx - s * 0.32, cy - s * 0.08, s * 0.64, s * 0.42, s * 0.05)
    lid = P.rrect(cx - s * 0.37, cy - s * 0.22, s * 0.74, s * 0.16, s * 0.04)
    if open_:
        lid = lid.moved(int(s * 0.08), int(-s * 0.2))
    solid(p, box, c, line)
    solid(p, lid, P.shade(c, 1.2), line)
    ribbon = (255, 236, 120)
    p.fill(P.rrect(cx - s * 0.05, cy - s * 0.08, s * 0.1, s * 0.42), ribbon)
    if not open_:
        p.fill(P.rrect(cx - s * 0.05, cy - s * 0.22, s * 0.1, s * 0.16), ribbon)
        for side in (-1, 1):
            loop = P.ellipse(cx + side * s * 0.12, cy - s * 0.3, s * 0.12, s * 0.07, side * 25)
            solid(p, loop, ribbon, line, s * 0.03)
    else:
        for k in range(5):
            a = math.radians(-150 + k * 30)
            p.fill(P.star(cx + math.cos(a) * s * 0.42, cy - s * 0.1 + math.sin(a) * s * 0.42, s * 0.07, s * 0.025, 4, rot=0),
                   (255, 250, 200))


def g_heart(p, cx, cy, s, c, line):
    solid(p, P.heart(cx, cy + s * 0.04, s * 0.72), c, line)
    p.fill(P.ellipse(cx - s * 0.15, cy - s * 0.1, s * 0.07, s * 0.04, -35), (255, 255, 255, 160))


def g_play(p, cx, cy, s, c, line):
    screen = P.rrect(cx - s * 0.36, cy - s * 0.26, s * 0.72, s * 0.52, s * 0.08)
    solid(p, screen, c, line)
    p.fill(P.polygon([(cx - s * 0.09, cy - s * 0.14), (cx + s * 0.15, cy), (cx - s * 0.09, cy + s * 0.14)]), line)


def g_devices_back(p, cx, cy, s, c, line):
    g_device(p, cx + s * 0.08, cy + s * 0.04, s * 0.8, c, line)
    arrow = P.stroke([(cx - s * 0.38, cy - s * 0.2), (cx - s * 0.14, cy - s * 0.2)], s * 0.08)
    head = P.polygon([(cx - s * 0.44, cy - s * 0.2), (cx - s * 0.3, cy - s * 0.32), (cx - s * 0.3, cy - s * 0.08)])
    solid(p, arrow | head, (255, 255, 255), line, s * 0.03)


def _dot(p, cx, cy, s, c, line, which):
    for k in range(3):
        x = cx + (k - 1) * s * 0.26
        r = s * (0.12 if k == which else 0.07)
        solid(p, P.circle(x, cy, r), (255, 138, 92) if k == which else (200, 196, 206), line, s * 0.025)


def g_dot_left(p, cx, cy, s, c, line):
    _dot(p, cx, cy, s, c, line, 0)


def g_dot_center(p, cx, cy, s, c, line):
    _dot(p, cx, cy, s, c, line, 1)


def g_dot_right(p, cx, cy, s, c, line):
    _dot(p, cx, cy, s, c, line, 2)


def g_star(p, cx, cy, s, c, line):
    m = P.star(cx, cy + s * 0.03, s * 0.46, s * 0.22, 5, round_=1)
    solid(p, m, c, line)
    p.fill(m - m.moved(-int(s * 0.05), -int(s * 0.05)), P.shade(c, 0.82))
    p.fill(P.ellipse(cx - s * 0.1, cy - s * 0.1, s * 0.08, s * 0.04, -30), (255, 255, 255, 170))


def g_star_empty(p, cx, cy, s, c, line):
    m = P.star(cx, cy + s * 0.03, s * 0.46, s * 0.22, 5, round_=1)
    solid(p, m, c, (150, 146, 160))


def _shield(p, cx, cy, s, c, line):
    shield = P.blob([(cx, cy - s * 0.42), (cx + s * 0.36, cy - s * 0.3), (cx + s * 0.32, cy + s * 0.1),
                     (cx, cy + s * 0.44), (cx - s * 0.32, cy + s * 0.1), (cx - s * 0.36, cy - s * 0.3)], 6)
    solid(p, shield, c, line)


def g_level(p, cx, cy, s, c, line):
    _shield(p, cx, cy, s, c, line)
    p.fill(P.star(cx, cy, s * 0.2, s * 0.09, 5), (255, 236, 120))


def g_level_badge(p, cx, cy, s, c, line):
    """The shield alone: the level's number is drawn on it, where a star would fight with the digits."""
    _shield(p, cx, cy, s, c, line)


def _face(p, cx, cy, s, c, line, mood):
    solid(p, P.circle(cx, cy, s * 0.42), c, line)
    for side in (-1, 1):
        p.fill(P.ellipse(cx + side * s * 0.14, cy - s * 0.08, s * 0.045, s * 0.07), line)
    if mood == "happy":
        pts = [(cx - s * 0.18 + s * 0.36 * t / 8.0, cy + s * 0.1 + s * 0.12 * math.sin(math.pi * t / 8.0)) for t in range(9)]
    elif mood == "sad":
        pts = [(cx - s * 0.16 + s * 0.32 * t / 8.0, cy + s * 0.24 - s * 0.1 * math.sin(math.pi * t / 8.0)) for t in range(9)]
    else:
        pts = [(cx - s * 0.15, cy + s * 0.16), (cx + s * 0.15, cy + s * 0.16)]
    p.fill(P.stroke(pts, s * 0.06), line)


def g_mood_happy(p, cx, cy, s, c, line):
    _face(p, cx, cy, s, c, line, "happy")


def g_mood_neutral(p, cx, cy, s, c, line):
    _face(p, cx, cy, s, c, line, "neutral")


def g_mood_sad(p, cx, cy, s, c, line):
    _face(p, cx, cy, s, c, line, "sad")


def g_mood_dead(p, cx, cy, s, c, line):
    solid(p, P.circle(cx, cy, s * 0.42), c, line)
    r = s * 0.06
    for side in (-1, 1):
        ex, ey = cx + side * s * 0.14, cy - s * 0.08
        p.fill(P.stroke([(ex - r, ey - r), (ex + r, ey + r)], s * 0.045) | P.stroke([(ex + r, ey - r), (ex - r, ey + r)], s * 0.045), line)
    p.fill(P.stroke([(cx - s * 0.14, cy + s * 0.18), (cx + s * 0.14, cy + s * 0.18)], s * 0.06), line)


def g_mood_sleeping(p, cx, cy, s, c, line):
    solid(p, P.circle(cx, cy, s * 0.42), c, line)
    for side in (-1, 1):
        ex = cx + side * s * 0.14
        pts = [(ex - s * 0.07 + s * 0.14 * t / 6.0, cy - s * 0.08 + s * 0.04 * math.sin(math.pi * t / 6.0)) for t in range(7)]
        p.fill(P.stroke(pts, s * 0.045), line)
    p.fill(P.circle(cx, cy + s * 0.18, s * 0.05), line)
    z = s * 0.1
    zx, zy = cx + s * 0.26, cy - s * 0.4
    p.fill(P.stroke([(zx, zy), (zx + z, zy), (zx, zy + z), (zx + z, zy + z)], s * 0.04), line)


def g_mood_sick(p, cx, cy, s, c, line):
    _face(p, cx, cy, s, c, line, "neutral")
    pts = [(cx - s * 0.16 + s * 0.32 * t / 12.0, cy + s * 0.2 + s * 0.04 * math.sin(math.pi * t / 3.0)) for t in range(13)]
    p.fill(P.circle(cx, cy + s * 0.17, s * 0.1), c)
    p.fill(P.stroke(pts, s * 0.05), line)
    p.fill(P.ellipse(cx + s * 0.28, cy - s * 0.2, s * 0.05, s * 0.08), (120, 200, 255))


def g_mood_blank(p, cx, cy, s, c, line):
    ring = P.circle(cx, cy, s * 0.42) - P.circle(cx, cy, s * 0.36)
    p.fill(ring, c)
    p.fill(P.stroke([(cx - s * 0.14, cy), (cx + s * 0.14, cy)], s * 0.06), c)


def g_box_open(p, cx, cy, s, c, line):
    solid(p, P.rrect(cx - s * 0.34, cy - s * 0.34, s * 0.68, s * 0.68, s * 0.14), c, line)


def g_box_done(p, cx, cy, s, c, line):
    g_box_open(p, cx, cy, s, c, line)
    p.fill(P.stroke([(cx - s * 0.18, cy), (cx - s * 0.04, cy + s * 0.15), (cx + s * 0.2, cy - s * 0.16)], s * 0.1),
           (255, 255, 255))


def g_arrow_down(p, cx, cy, s, c, line):
    m = P.polygon([(cx - s * 0.12, cy - s * 0.4), (cx + s * 0.12, cy - s * 0.4), (cx + s * 0.12, cy),
                   (cx + s * 0.3, cy), (cx, cy + s * 0.38), (cx - s * 0.3, cy), (cx - s * 0.12, cy)])
    solid(p, m, c, line)


def g_wait(p, cx, cy, s, c, line):
    p.fill(P.polygon([(cx - s * 0.3, cy - s * 0.16), (cx + s * 0.3, cy - s * 0.16), (cx, cy + s * 0.22)]), c)


def g_lock(p, cx, cy, s, c, line):
    shackle = P.circle(cx, cy - s * 0.12, s * 0.22) - P.circle(cx, cy - s * 0.12, s * 0.13)
    solid(p, shackle, (200, 204, 214), line)
    body = P.rrect(cx - s * 0.3, cy - s * 0.1, s * 0.6, s * 0.46, s * 0.08)
    solid(p, body, c, line)
    p.fill(P.circle(cx, cy + s * 0.08, s * 0.06) | P.rrect(cx - s * 0.025, cy + s * 0.08, s * 0.05, s * 0.14), line)


def _mark(c, line):
    """The colour of a mark drawn on a disc of colour c."""
    return line if c[0] + c[1] + c[2] > 690 else (255, 255, 255)


def g_check(p, cx, cy, s, c, line):
    solid(p, P.circle(cx, cy, s * 0.42), c, line)
    p.fill(P.stroke([(cx - s * 0.2, cy), (cx - s * 0.05, cy + s * 0.16), (cx + s * 0.22, cy - s * 0.16)], s * 0.1),
           _mark(c, line))


def g_cross(p, cx, cy, s, c, line):
    solid(p, P.circle(cx, cy, s * 0.42), c, line)
    r = s * 0.17
    p.fill(P.stroke([(cx - r, cy - r), (cx + r, cy + r)], s * 0.1) | P.stroke([(cx + r, cy - r), (cx - r, cy + r)], s * 0.1),
           _mark(c, line))


def g_back(p, cx, cy, s, c, line):
    m = P.stroke([(cx + s * 0.1, cy - s * 0.26), (cx - s * 0.16, cy), (cx + s * 0.1, cy + s * 0.26)], s * 0.14)
    solid(p, m, c, line)


def g_plus(p, cx, cy, s, c, line):
    solid(p, P.circle(cx, cy, s * 0.42), c, line)
    p.fill(P.stroke([(cx, cy - s * 0.2), (cx, cy + s * 0.2)], s * 0.1) | P.stroke([(cx - s * 0.2, cy), (cx + s * 0.2, cy)], s * 0.1),
           _mark(c, line))


def g_pixel(p, cx, cy, s, c, line):
    for i in range(2):
        for j in range(2):
            p.fill(P.rrect(cx - s * 0.3 + i * s * 0.32, cy - s * 0.3 + j * s * 0.32, s * 0.28, s * 0.28, s * 0.03),
                   c if (i + j) % 2 == 0 else P.shade(c, 1.6))


def g_sound_on(p, cx, cy, s, c, line):
    spk = P.polygon([(cx - s * 0.36, cy - s * 0.12), (cx - s * 0.2, cy - s * 0.12), (cx, cy - s * 0.3), (cx, cy + s * 0.3),
                     (cx - s * 0.2, cy + s * 0.12), (cx - s * 0.36, cy + s * 0.12)])
    solid(p, spk, c, line)
    for k in (1, 2):
        r = s * 0.12 * k + s * 0.04
        arc = [(cx + s * 0.04 + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(-50, 51, 10)]
        p.fill(P.stroke(arc, s * 0.06), c)


def g_sound_off(p, cx, cy, s, c, line):
    spk = P.polygon([(cx - s * 0.36, cy - s * 0.12), (cx - s * 0.2, cy - s * 0.12), (cx, cy - s * 0.3), (cx, cy + s * 0.3),
                     (cx - s * 0.2, cy + s * 0.12), (cx - s * 0.36, cy + s * 0.12)])
    solid(p, spk, c, line)
    p.fill(P.stroke([(cx + s * 0.1, cy - s * 0.14), (cx + s * 0.36, cy + s * 0.14)], s * 0.07)
           | P.stroke([(cx + s * 0.36, cy - s * 0.14), (cx + s * 0.1, cy + s * 0.14)], s * 0.07), (255, 90, 90))


def g_music(p, cx, cy, s, c, line):
    stems = P.stroke([(cx - s * 0.1, cy + s * 0.22), (cx - s * 0.1, cy - s * 0.3), (cx + s * 0.26, cy - s * 0.38),
                      (cx + s * 0.26, cy + s * 0.14)], s * 0.07)
    heads = P.ellipse(cx - s * 0.2, cy + s * 0.24, s * 0.12, s * 0.09, -20) | P.ellipse(cx + s * 0.16, cy + s * 0.16, s * 0.12, s * 0.09, -20)
    solid(p, stems | heads, c, line)


def g_device(p, cx, cy, s, c, line):
    body = P.ellipse(cx, cy, s * 0.36, s * 0.42)
    solid(p, body, c, line)
    p.fill(P.rrect(cx - s * 0.2, cy - s * 0.26, s * 0.4, s * 0.3, s * 0.05).grown(2), line)
    p.fill(P.rrect(cx - s * 0.2, cy - s * 0.26, s * 0.4, s * 0.3, s * 0.05), (187, 178, 151))
    for k in range(3):
        p.fill(P.circle(cx + (k - 1) * s * 0.14, cy + s * 0.2, s * 0.05), (255, 255, 255))
    p.fill(P.rrect(cx - s * 0.06, cy - s * 0.16, s * 0.12, s * 0.1, s * 0.02), (75, 69, 53))


def g_egg(p, cx, cy, s, c, line):
    pts = [(cx + s * 0.3 * math.sin(t) * (1 - 0.15 * math.cos(t)), cy - s * 0.4 * math.cos(t)) for t in
           [2 * math.pi * k / 40 for k in range(40)]]
    m = P.polygon(pts)
    solid(p, m, c, line)
    p.fill(P.stroke([(cx - s * 0.27, cy + s * 0.02), (cx - s * 0.12, cy - s * 0.08), (cx, cy + s * 0.02),
                     (cx + s * 0.12, cy - s * 0.08), (cx + s * 0.27, cy + s * 0.02)], s * 0.06) & m, (255, 138, 92))
    p.fill(P.ellipse(cx - s * 0.1, cy - s * 0.2, s * 0.06, s * 0.1, 20), (255, 255, 255, 170))


def g_xp(p, cx, cy, s, c, line):
    g_star(p, cx, cy, s, c, line)
    K.draw_text(p, "+", cx - s * 0.14, cy - s * 0.14, s * 0.3, (255, 255, 255), line, weight=s * 0.07)


def g_burst(p, cx, cy, s, c, line):
    solid(p, P.star(cx, cy, s * 0.46, s * 0.34, 12), c, (255, 255, 255))
    K.draw_text(p, "!", cx - s * 0.1, cy - s * 0.22, s * 0.42, (255, 255, 255), P.shade(c, 0.5), weight=s * 0.1)


def g_speech_tail(p, cx, cy, s, c, line):
    m = P.polygon([(cx - s * 0.3, cy - s * 0.46), (cx + s * 0.2, cy - s * 0.46), (cx - s * 0.34, cy + s * 0.4)])
    p.fill(m.grown(3) - P.rrect(0, 0, s * 2, cy - s * 0.46 + 3), line)
    p.fill(m, c)


def g_rays(p, cx, cy, s, c, line):
    for k in range(16):
        a0, a1 = math.radians(k * 22.5), math.radians(k * 22.5 + 11)
        tri = P.polygon([(cx, cy), (cx + math.cos(a0) * s * 0.5, cy + math.sin(a0) * s * 0.5),
                         (cx + math.cos(a1) * s * 0.5, cy + math.sin(a1) * s * 0.5)])
        p.fill(tri, P.radial(c + (230,), c + (0,), cx, cy, s * 0.5))
    p.fill(P.circle(cx, cy, s * 0.2), P.radial((255, 255, 240, 230), (255, 255, 240, 0), cx, cy, s * 0.2))


def g_gift_closed(p, cx, cy, s, c, line):
    g_gift(p, cx, cy + s * 0.05, s, c, line)


def g_gift_open(p, cx, cy, s, c, line):
    g_gift(p, cx, cy + s * 0.08, s, c, line, open_=True)


def g_ring(p, cx, cy, s, c, line):
    ring = P.circle(cx, cy, s * 0.48) - P.circle(cx, cy, s * 0.4)
    solid(p, ring, c, (200, 190, 210))


def g_home_bar(p, cx, cy, s, c, line):
    p.fill(P.rrect(cx - s * 0.4, cy - s * 0.05, s * 0.8, s * 0.1, s * 0.05), c + (200,))


def g_cursor(p, cx, cy, s, c, line):
    m = P.polygon([(cx - s * 0.25, cy - s * 0.35), (cx + s * 0.3, cy), (cx - s * 0.25, cy + s * 0.35), (cx - s * 0.1, cy)])
    solid(p, m, c, line)


def g_dot(p, cx, cy, s, c, line):
    p.fill(P.circle(cx, cy, s * 0.3), c)


def g_house(p, cx, cy, s, c, line):
    roof = P.polygon([(cx - s * 0.42, cy - s * 0.02), (cx, cy - s * 0.4), (cx + s * 0.42, cy - s * 0.02)])
    walls = P.rrect(cx - s * 0.3, cy - s * 0.06, s * 0.6, s * 0.42, s * 0.04)
    solid(p, walls, c, line)
    solid(p, roof, (255, 120, 90), line)
    p.fill(P.rrect(cx - s * 0.08, cy + s * 0.12, s * 0.16, s * 0.24, s * 0.04), line)


def g_creature(p, cx, cy, s, c, line):
    body = P.blob([(cx, cy - s * 0.36), (cx + s * 0.34, cy - s * 0.12), (cx + s * 0.34, cy + s * 0.28),
                   (cx, cy + s * 0.36), (cx - s * 0.34, cy + s * 0.28), (cx - s * 0.34, cy - s * 0.12)], 8)
    ears = P.ellipse(cx - s * 0.22, cy - s * 0.3, s * 0.08, s * 0.14, -25) | P.ellipse(cx + s * 0.22, cy - s * 0.3, s * 0.08, s * 0.14, 25)
    solid(p, body | ears, c, line)
    for side in (-1, 1):
        p.fill(P.circle(cx + side * s * 0.13, cy - s * 0.02, s * 0.07), line)
        p.fill(P.circle(cx + side * s * 0.13 - s * 0.02, cy - s * 0.04, s * 0.025), (255, 255, 255))
    p.fill(P.stroke([(cx - s * 0.08, cy + s * 0.13), (cx, cy + s * 0.18), (cx + s * 0.08, cy + s * 0.13)], s * 0.04), line)


def g_book(p, cx, cy, s, c, line):
    cover = P.rrect(cx - s * 0.32, cy - s * 0.36, s * 0.6, s * 0.72, s * 0.05)
    solid(p, cover, c, line)
    p.fill(P.rrect(cx + s * 0.2, cy - s * 0.32, s * 0.1, s * 0.66), (240, 236, 226))
    p.fill(P.circle(cx - s * 0.02, cy - s * 0.02, s * 0.16), (255, 255, 255))
    p.fill(P.stroke([(cx - s * 0.02, cy - s * 0.12), (cx - s * 0.02, cy - s * 0.02), (cx + s * 0.06, cy + s * 0.04)], s * 0.04), line)


def g_sofa(p, cx, cy, s, c, line):
    back = P.rrect(cx - s * 0.34, cy - s * 0.22, s * 0.68, s * 0.3, s * 0.08)
    seat = P.rrect(cx - s * 0.4, cy, s * 0.8, s * 0.24, s * 0.08)
    solid(p, back, P.shade(c, 0.9), line)
    solid(p, seat, c, line)
    for side in (-1, 1):
        p.fill(P.rrect(cx + side * s * 0.3 - s * 0.04, cy + s * 0.22, s * 0.08, s * 0.12), line)


def g_potion(p, cx, cy, s, c, line):
    glass = P.circle(cx, cy + s * 0.1, s * 0.28) | P.rrect(cx - s * 0.09, cy - s * 0.34, s * 0.18, s * 0.3, s * 0.03)
    solid(p, glass, (230, 246, 255), line)
    p.fill(P.circle(cx, cy + s * 0.1, s * 0.24) & P.rrect(0, cy + s * 0.02, s * 4, s), (255, 120, 150))
    p.fill(P.rrect(cx - s * 0.11, cy - s * 0.42, s * 0.22, s * 0.1, s * 0.03), (200, 140, 90))


def g_trophy(p, cx, cy, s, c, line):
    cup = P.blob([(cx - s * 0.28, cy - s * 0.34), (cx + s * 0.28, cy - s * 0.34), (cx + s * 0.22, cy), (cx, cy + s * 0.1),
                  (cx - s * 0.22, cy)], 6)
    handles = (P.circle(cx - s * 0.3, cy - s * 0.18, s * 0.1) - P.circle(cx - s * 0.3, cy - s * 0.18, s * 0.05)) | \
              (P.circle(cx + s * 0.3, cy - s * 0.18, s * 0.1) - P.circle(cx + s * 0.3, cy - s * 0.18, s * 0.05))
    base = P.rrect(cx - s * 0.05, cy + s * 0.06, s * 0.1, s * 0.16) | P.rrect(cx - s * 0.2, cy + s * 0.2, s * 0.4, s * 0.12, s * 0.03)
    solid(p, cup | handles | base, (255, 210, 70), line)
    p.fill(P.star(cx, cy - s * 0.16, s * 0.1, s * 0.045, 5), (255, 250, 210))


def g_bubbles(p, cx, cy, s, c, line):
    b1 = P.rrect(cx - s * 0.4, cy - s * 0.34, s * 0.5, s * 0.34, s * 0.14) | P.polygon(
        [(cx - s * 0.3, cy - s * 0.02), (cx - s * 0.2, cy - s * 0.02), (cx - s * 0.34, cy + s * 0.1)])
    b2 = P.rrect(cx - s * 0.06, cy - s * 0.06, s * 0.46, s * 0.32, s * 0.13) | P.polygon(
        [(cx + s * 0.24, cy + s * 0.24), (cx + s * 0.32, cy + s * 0.24), (cx + s * 0.36, cy + s * 0.36)])
    solid(p, b1, (255, 255, 255), line)
    solid(p, b2, (255, 230, 120), line)
    for k in range(3):
        p.fill(P.circle(cx + s * 0.06 + k * s * 0.11, cy + s * 0.1, s * 0.035), line)


def g_friends(p, cx, cy, s, c, line):
    for dx, col, sc in ((-0.14, (255, 200, 120), 0.9), (0.14, (255, 255, 255), 1.0)):
        x = cx + dx * s
        solid(p, P.circle(x, cy - s * 0.12, s * 0.14 * sc), col, line)
        solid(p, P.ellipse(x, cy + s * 0.26, s * 0.22 * sc, s * 0.16 * sc) & P.rrect(0, 0, s * 4, cy + s * 0.3), col, line)


def g_photo(p, cx, cy, s, c, line):
    frame = P.rrect(cx - s * 0.38, cy - s * 0.3, s * 0.76, s * 0.6, s * 0.06)
    solid(p, frame, (255, 255, 255), line)
    inner = P.rrect(cx - s * 0.3, cy - s * 0.22, s * 0.6, s * 0.44, s * 0.03)
    p.fill(inner, (140, 210, 255))
    p.fill(P.polygon([(cx - s * 0.3, cy + s * 0.22), (cx - s * 0.08, cy - s * 0.06), (cx + s * 0.08, cy + s * 0.1),
                      (cx + s * 0.18, cy), (cx + s * 0.3, cy + s * 0.22)]) & inner, (90, 180, 90))
    p.fill(P.circle(cx + s * 0.16, cy - s * 0.1, s * 0.06), (255, 230, 120))


def g_chart(p, cx, cy, s, c, line):
    for k, h in enumerate((0.3, 0.5, 0.72)):
        bar = P.rrect(cx - s * 0.32 + k * s * 0.24, cy + s * 0.34 - h * s, s * 0.18, h * s, s * 0.03)
        solid(p, bar, (255, 255, 255), line)


def g_gear(p, cx, cy, s, c, line):
    pts = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        r = s * (0.4 if (i // 3) % 2 == 0 else 0.31)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    m = P.polygon(pts) - P.circle(cx, cy, s * 0.13)
    solid(p, m, (255, 255, 255), line)


def g_bell(p, cx, cy, s, c, line):
    bell = P.blob([(cx, cy - s * 0.36), (cx + s * 0.24, cy - s * 0.16), (cx + s * 0.26, cy + s * 0.12),
                   (cx + s * 0.36, cy + s * 0.24), (cx - s * 0.36, cy + s * 0.24), (cx - s * 0.26, cy + s * 0.12),
                   (cx - s * 0.24, cy - s * 0.16)], 6)
    solid(p, bell, (255, 220, 90), line)
    solid(p, P.circle(cx, cy + s * 0.32, s * 0.08), (255, 220, 90), line)


def g_person(p, cx, cy, s, c, line):
    solid(p, P.circle(cx, cy - s * 0.1, s * 0.2), (255, 220, 190), line)
    solid(p, P.ellipse(cx, cy + s * 0.36, s * 0.34, s * 0.2) & P.rrect(0, 0, s * 4, cy + s * 0.4), (255, 255, 255), line)
    p.fill(P.ellipse(cx, cy - s * 0.22, s * 0.2, s * 0.1) & P.circle(cx, cy - s * 0.1, s * 0.2), (110, 70, 40))


def g_ticket(p, cx, cy, s, c, line):
    m = P.rrect(cx - s * 0.4, cy - s * 0.22, s * 0.8, s * 0.44, s * 0.06) - P.circle(cx - s * 0.4, cy, s * 0.08) - P.circle(cx + s * 0.4, cy, s * 0.08)
    solid(p, m, (255, 255, 255), line)
    for k in range(4):
        p.fill(P.rrect(cx - s * 0.24 + k * s * 0.13, cy - s * 0.08, s * 0.08, s * 0.16, s * 0.02), _mark(c, line))


def g_medal(p, cx, cy, s, c, line):
    p.fill(P.polygon([(cx - s * 0.2, cy - s * 0.4), (cx - s * 0.04, cy - s * 0.4), (cx + s * 0.06, cy - s * 0.04),
                      (cx - s * 0.1, cy - s * 0.04)]), (90, 140, 230))
    p.fill(P.polygon([(cx + s * 0.2, cy - s * 0.4), (cx + s * 0.04, cy - s * 0.4), (cx - s * 0.06, cy - s * 0.04),
                      (cx + s * 0.1, cy - s * 0.04)]), (230, 90, 90))
    solid(p, P.circle(cx, cy + s * 0.14, s * 0.24), (255, 210, 70), line)
    p.fill(P.star(cx, cy + s * 0.14, s * 0.13, s * 0.06, 5), (255, 250, 210))


def _folded_map(p, cx, cy, s, c, line):
    """A paper map folded in three, its middle panel in shade, a dashed road across it."""
    xs = [cx + s * (k * 0.26 - 0.39) for k in range(4)]
    tops = [cy - s * (0.3 if k % 2 == 0 else 0.38) for k in range(4)]
    for k in range(3):
        panel = P.polygon([(xs[k], tops[k]), (xs[k + 1], tops[k + 1]), (xs[k + 1], tops[k + 1] + s * 0.68),
                           (xs[k], tops[k] + s * 0.68)])
        solid(p, panel, c if k != 1 else P.shade(c, 0.82), line, s * 0.04)
    road = [(cx - s * 0.3, cy + s * 0.22), (cx - s * 0.14, cy + s * 0.06), (cx + s * 0.02, cy + s * 0.14),
            (cx + s * 0.18, cy - s * 0.04)]
    for a, b in zip(road, road[1:]):
        middle = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        p.fill(P.stroke([a, middle], s * 0.045), (255, 255, 255))


def g_map(p, cx, cy, s, c, line):
    _folded_map(p, cx, cy, s, c, line)
    pin = P.circle(cx + s * 0.2, cy - s * 0.14, s * 0.1) | P.polygon([(cx + s * 0.12, cy - s * 0.1), (cx + s * 0.28, cy - s * 0.1),
                                                                       (cx + s * 0.2, cy + s * 0.06)])
    solid(p, pin, (255, 90, 90), line, s * 0.03)
    p.fill(P.circle(cx + s * 0.2, cy - s * 0.14, s * 0.04), (255, 255, 255))


def g_map_game(p, cx, cy, s, c, line):
    """The map with a game's play badge on its corner."""
    _folded_map(p, cx - s * 0.04, cy - s * 0.04, s * 0.9, c, line)
    solid(p, P.circle(cx + s * 0.22, cy + s * 0.22, s * 0.18), (58, 160, 255), line, s * 0.03)
    p.fill(P.polygon([(cx + s * 0.17, cy + s * 0.13), (cx + s * 0.32, cy + s * 0.22), (cx + s * 0.17, cy + s * 0.31)]),
           (255, 255, 255))


def g_checklist(p, cx, cy, s, c, line):
    """A clipboard with a list of three lines, none of them ticked: the list is what it shows, not its state."""
    solid(p, P.rrect(cx - s * 0.3, cy - s * 0.36, s * 0.6, s * 0.76, s * 0.06), c, line, s * 0.04)
    p.fill(P.rrect(cx - s * 0.22, cy - s * 0.26, s * 0.44, s * 0.6, s * 0.03), (255, 255, 255))
    solid(p, P.rrect(cx - s * 0.12, cy - s * 0.42, s * 0.24, s * 0.12, s * 0.04), (200, 200, 210), line, s * 0.03)
    for k in range(3):
        y = cy - s * 0.12 + k * s * 0.16
        p.fill(P.circle(cx - s * 0.13, y, s * 0.035), P.shade(c, 0.7))
        p.fill(P.stroke([(cx - s * 0.05, y), (cx + s * 0.15, y)], s * 0.04), (150, 144, 160))


GLYPHS = {name[2:]: fn for name, fn in globals().items() if name.startswith("g_")}


# -- kinds ------------------------------------------------------------------------------------

def panel(w, h, r, fill, line, shadow=False, gloss=False, outline=3):
    """A nine-slice panel with an outline `outline` pixels wide; returns (canvas, border [l, b, r, t])."""
    p = P.Painter(w, h)
    edge = outline if line != fill else 0
    sh = 5 if shadow else 0
    if shadow:
        p.fill(P.rrect(1, sh, w - 2, h - sh, r), (20, 16, 30, 70))
    body = P.rrect(edge, edge, w - 2 * edge, h - 2 * edge - sh, max(0, r - edge))
    if edge:
        p.fill(P.rrect(0, 0, w, h - sh, r), line)
    p.fill(body, fill)
    if gloss:
        p.fill(P.rrect(edge + 4, edge + 3, w - 2 * edge - 8, min(r, (h - sh) // 3), max(1, r // 2)), (255, 255, 255, 70))
    border = r + edge
    return p.canvas(), [border, border + sh, border, border]


def button(w, h, r, fill, depth=8):
    p = P.Painter(w, h)
    lip = P.shade(fill, 0.7)
    p.fill(P.rrect(0, depth, w, h - depth, r), P.shade(fill, 0.45))
    p.fill(P.rrect(2, depth, w - 4, h - depth - 2, r - 2), lip)
    face = P.rrect(2, 2, w - 4, h - depth - 2, r - 2)
    p.fill(P.rrect(0, 0, w, h - depth + 2, r), P.shade(fill, 0.45))
    p.fill(face, P.linear(P.shade(fill, 1.18), fill, 0, 0, 0, h - depth))
    p.fill(P.rrect(8, 5, w - 16, (h - depth) // 3, r // 2), (255, 255, 255, 80))
    return p.canvas(), [r + 2, r + depth, r + 2, r + 2]


def round_button(size, fill, glyph):
    p = P.Painter(size, size)
    c = size / 2.0
    p.fill(P.circle(c, c + 4, c - 3), (20, 16, 30, 70))
    p.fill(P.circle(c, c, c - 3), P.shade(fill, 0.45))
    p.fill(P.circle(c, c - 1, c - 6), P.linear(P.shade(fill, 1.2), fill, 0, 0, 0, size))
    p.fill(P.ellipse(c, c * 0.55, c * 0.55, c * 0.25), (255, 255, 255, 60))
    light = fill[0] + fill[1] + fill[2] > 600
    GLYPHS[glyph](p, c, c, size * 0.62, (255, 255, 255) if not light else (255, 138, 92), DARK)
    return p.canvas()


def icon(size, glyph, fill):
    p = P.Painter(size, size)
    GLYPHS[glyph](p, size / 2.0, size / 2.0, size * 0.92, fill, DARK)
    return p.canvas()


def app(glyph, top, bottom):
    size = 128
    p = P.Painter(size, size)
    p.fill(P.rrect(4, 8, size - 8, size - 8, 30), (20, 16, 30, 70))
    tile = P.rrect(4, 4, size - 8, size - 10, 30)
    p.fill(tile, P.linear(top, bottom, 0, 4, 0, size - 6))
    p.fill(P.rrect(12, 10, size - 24, 34, 16), (255, 255, 255, 55))
    GLYPHS[glyph](p, size / 2.0, size / 2.0 - 2, 76, (255, 255, 255), P.shade(bottom, 0.45))
    return p.canvas()


def _bar_radius(h, outline, r):
    # radii a little under half the height unless given, so the nine-slice keeps a middle to stretch
    return r if r is not None else h // 2 - 1 - outline


def _bar_frame_border(h, outline, r):
    """The frame's border: its corners across, and no more than a pixel under half its height up and down."""
    across = _bar_radius(h, outline, r) + outline
    up = min(across, h // 2 - 1)
    return [across, up, across, up]


def bar(w, h, fill, outline=3, r=None):
    """The frame and the fill; the fill is as large as the frame less its outline and a pixel more on
    each side, where it stands inside the frame."""
    frame, _ = panel(w, h, _bar_radius(h, outline, r), (255, 255, 255), DARK, outline=outline)
    border = _bar_frame_border(h, outline, r)
    fw, fh = w - 2 * outline - 2, h - 2 * outline - 2
    p = P.Painter(fw, fh)
    p.fill(P.rrect(0, 0, fw, fh, fh // 2 - 1), P.linear(P.shade(fill, 1.25), fill, 0, 0, 0, fh))
    p.fill(P.rrect(4, 2, fw - 8, fh // 3, 3), (255, 255, 255, 90))
    return frame, border, p.canvas(), [fh // 2 - 1] * 4


def picture(w, h, glyph, fill):
    p = P.Painter(w, h)
    if glyph == "banner":
        for side in (-1, 1):
            tail = P.polygon([(w / 2 + side * w * 0.36, h * 0.3), (w / 2 + side * w * 0.5, h * 0.3),
                              (w / 2 + side * w * 0.44, h * 0.55), (w / 2 + side * w * 0.5, h * 0.82),
                              (w / 2 + side * w * 0.36, h * 0.82)])
            solid(p, tail, P.shade(fill, 0.75), DARK, 3)
        solid(p, P.rrect(w * 0.12, h * 0.12, w * 0.76, h * 0.6, 14), fill, DARK, 3)
        p.fill(P.rrect(w * 0.16, h * 0.16, w * 0.68, h * 0.16, 8), (255, 255, 255, 70))
    elif glyph == "polaroid":
        p.fill(P.rrect(4, 6, w - 6, h - 6, 6), (20, 16, 30, 60))
        p.fill(P.rrect(0, 0, w - 4, h - 6, 6), fill)
        p.fill(P.rrect(12, 12, w - 28, w - 28, 2), (60, 56, 70))
    else:
        GLYPHS[glyph](p, w / 2.0, h / 2.0, min(w, h) * 0.96, fill, DARK)
    return p.canvas()


def load(data_dir):
    out = []
    for s in textmaps.load(os.path.join(data_dir, "ui.txt")):
        for line in s.rows:
            words = line.split()
            args = dict(w.split("=", 1) for w in words[2:])
            out.append((s.name, words[0], words[1], args))
    return out


def _size(text):
    return [int(v) for v in text.split(",")]


def parts(data_dir):
    groups = []
    for group, _, _, _ in load(data_dir):
        if group not in groups:
            groups.append(group)
    return groups + ["index"]


def draw(kind, a):
    """{suffix: (canvas, border or None)} of one line of data/ui.txt."""
    if kind == "panel":
        w, h = _size(a["size"])
        return {"": panel(w, h, int(a["r"]), _c(a["fill"]), _c(a["line"]), a.get("shadow") == "1", a.get("gloss") == "1")}
    if kind == "button":
        w, h = _size(a["size"])
        return {"": button(w, h, int(a["r"]), _c(a["fill"]), int(a.get("depth", 8)))}
    if kind == "round":
        return {"": (round_button(int(a["size"]), _c(a["fill"]), a["glyph"]), None)}
    if kind == "icon":
        return {"": (icon(int(a["size"]), a["glyph"], _c(a["fill"])), None)}
    if kind == "app":
        return {"": (app(a["glyph"], _c(a["top"]), _c(a["bottom"])), None)}
    if kind == "bar":
        w, h = _size(a["size"])
        frame, fborder, fill, lborder = bar(w, h, _c(a["fill"]), int(a.get("outline", 3)), int(a["r"]) if "r" in a else None)
        return {"_frame": (frame, fborder), "_fill": (fill, lborder)}
    if kind == "picture":
        w, h = _size(a["size"])
        return {"": (picture(w, h, a["glyph"], _c(a["fill"])), None)}
    raise ValueError("unknown UI kind %s" % kind)


def borders(kind, a):
    """The nine-slice borders draw() gives, without drawing ({suffix: border or None})."""
    if kind == "panel":
        r, edge = int(a["r"]), (3 if a["line"] != a["fill"] else 0)
        sh = 5 if a.get("shadow") == "1" else 0
        return {"": [r + edge, r + edge + sh, r + edge, r + edge]}
    if kind == "button":
        r, depth = int(a["r"]), int(a.get("depth", 8))
        return {"": [r + 2, r + depth, r + 2, r + 2]}
    if kind == "bar":
        w, h = _size(a["size"])
        outline = int(a.get("outline", 3))
        fh = h - 2 * outline - 2
        return {"_frame": _bar_frame_border(h, outline, int(a["r"]) if "r" in a else None), "_fill": [fh // 2 - 1] * 4}
    return {"": None}


def make(output, data_dir, part=None):
    entries = load(data_dir)
    if part in (None, "index"):
        index = {}
        for group, name, kind, a in entries:
            for suffix, border in borders(kind, a).items():
                entry = {"sprite": "UI/%s/%s%s" % (group, name, suffix)}
                if border is not None:
                    entry["border"] = border
                index[name + suffix] = entry
        output.write_json("UI/ui_sprites.json", {"sprites": index})
        if part == "index":
            return
    for group, name, kind, a in entries:
        if part is not None and group != part:
            continue
        for suffix, (pic, border) in draw(kind, a).items():
            resource = "UI/%s/%s%s" % (group, name, suffix)
            output.write_png(resource, pic)
            if border is not None:
                output.write_json(resource + ".json", {"border": border})
