"""Consumable item icons (Items/img_item_<name>, 128 x 128) from data/items.txt."""
import math
import os

from artlib import iconkit as K, paint as P, textmaps

SIZE = 128


def ticket(p, main, accent, third):
    """The reward doubler: a golden star coin stamped "x2"."""
    K.drop_shadow(p, 64, 114, 40, 8)
    coin = P.circle(64, 60, 46)
    K.shape(p, coin, main, width=4)
    p.fill(P.circle(64, 60, 36) - P.circle(64, 60, 33), P.shade(K.col(main), 0.7))
    p.fill(P.star(64, 58, 30, 14, 5, round_=1) & P.circle(64, 60, 33), P.shade(K.col(main), 1.3))
    K.draw_text(p, "x2", 36, 42, 36, K.col(third), P.shade(K.col(accent), 0.5), weight=8)
    for ang in (35, 150, 260):
        a = math.radians(ang)
        x, y = 64 + 54 * math.cos(a), 60 + 54 * math.sin(a)
        p.fill(P.star(x, y, 9, 3, 4, rot=0), K.col(third))


def heart_halo(p, main, accent, third):
    """The revive: a heart with little wings under a halo."""
    K.drop_shadow(p, 64, 116, 36, 7)
    for side in (-1, 1):
        wing = P.blob([(64 + side * 30, 58), (64 + side * 58, 40), (64 + side * 60, 58),
                       (64 + side * 50, 70), (64 + side * 56, 78), (64 + side * 36, 84)])
        K.shape(p, wing, third, outline=(120, 130, 160), width=3, highlight=False)
        for k in range(2):
            p.fill(P.stroke([(64 + side * (40 + 8 * k), 62 + 6 * k), (64 + side * (52 + 4 * k), 66 + 6 * k)], 2.5),
                   (190, 200, 220))
    K.shape(p, P.heart(64, 70, 76), main, width=4)
    halo = P.ellipse(64, 20, 26, 9) - P.ellipse(64, 20, 18, 4.5)
    p.fill(halo.grown(3), P.shade(K.col(accent), 0.5))
    p.fill(halo, K.col(accent))
    p.fill(P.ellipse(56, 16, 6, 2), (255, 255, 230, 200))


def flask(p, main, accent, third):
    """The full heal: a round potion flask with a cross on its label."""
    K.drop_shadow(p, 64, 118, 38, 7)
    glass = P.circle(64, 78, 38) | P.rrect(50, 18, 28, 44, 6)
    p.fill(glass.grown(4), (50, 70, 90))
    p.fill(glass, (215, 240, 250, 255))
    liquid = P.circle(64, 78, 34) & P.rrect(0, 60, 128, 70)
    K.shape(p, liquid, main, width=0)
    p.fill(P.ellipse(64, 62, 30, 5) & P.circle(64, 78, 34), P.shade(K.col(main), 1.35))
    cork = P.rrect(48, 8, 32, 16, 5)
    K.shape(p, cork, "c98a5a", width=3)
    p.fill(P.rrect(42, 64, 44, 30, 8).grown(2), (60, 60, 80))
    p.fill(P.rrect(42, 64, 44, 30, 8), K.col(third))
    cross = P.rrect(58, 67, 12, 24, 3) | P.rrect(52, 73, 24, 12, 3)
    p.fill(cross, K.col(accent))
    p.fill(P.ellipse(44, 74, 6, 12, 20) & glass, (255, 255, 255, 150))
    for x, y, r in ((48, 100, 3), (76, 92, 2.2), (60, 106, 1.8)):
        p.fill(P.circle(x, y, r), (255, 255, 255, 160))


MOTIFS = {"ticket": ticket, "heart_halo": heart_halo, "flask": flask}


def load(data_dir):
    return [(s.name, s.get("motif"), s.get("colours").split()) for s in textmaps.load(os.path.join(data_dir, "items.txt"))]


def draw(motif, colours):
    p = P.Painter(SIZE, SIZE)
    MOTIFS[motif](p, *colours)
    return p.canvas()


def make(output, data_dir):
    names = []
    for name, motif, colours in load(data_dir):
        output.write_png("Items/img_item_" + name, draw(motif, colours))
        names.append(name)
    output.write_json("Items/item_icons.json", {"items": names, "icon": "Items/img_item_<name>"})
