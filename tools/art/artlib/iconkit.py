"""The shared look of the full-colour icons: toy-like shapes with a dark outline of their own
hue, a soft highlight and a drop shadow. Every helper paints onto a paint.Painter."""
from . import paint as P
from .canvas import hex_colour

OUTLINE_K = 0.42


def col(text, alpha=255):
    return hex_colour(text, alpha) if isinstance(text, str) else tuple(text)


def shape(p, mask, colour, outline=None, width=3.0, highlight=True, shadow_side=True, clip=None):
    """A filled shape with outline, a lower-right shade and an upper-left highlight."""
    colour = col(colour)
    line = col(outline) if outline is not None else P.shade(colour, OUTLINE_K)
    if width:
        p.fill(mask.grown(width), line, clip)
    p.fill(mask, colour, clip)
    x0, y0, w, h = mask.x0, mask.y0, mask.w, mask.h
    if shadow_side:
        dark = P.shade(colour, 0.78)
        p.fill(mask - mask.moved(-max(2, w // 12), -max(2, h // 12)), dark, clip)
    if highlight:
        light = P.shade(colour, 1.55)
        hx, hy = x0 + w * 0.32, y0 + h * 0.28
        glow = P.ellipse(hx, hy, max(2.0, w * 0.16), max(1.5, h * 0.09), -35)
        p.fill(glow & mask, light[:3] + (170,), clip)


def drop_shadow(p, cx, cy, rx, ry, alpha=70):
    p.fill(P.ellipse(cx, cy, rx, ry), (20, 16, 30, alpha))


def text_strokes(glyphs, x, y, size):
    """Polylines of a few bold glyphs ('x', digits 0-9, '+', '?', '!') in a size-high box."""
    s = size
    shapes = {
        "x": [[(0.1, 0.35), (0.9, 1.0)], [(0.9, 0.35), (0.1, 1.0)]],
        "+": [[(0.5, 0.15), (0.5, 0.85)], [(0.15, 0.5), (0.85, 0.5)]],
        "1": [[(0.25, 0.2), (0.55, 0.0), (0.55, 1.0)]],
        "2": [[(0.1, 0.22), (0.3, 0.02), (0.7, 0.02), (0.88, 0.25), (0.8, 0.48), (0.1, 1.0), (0.9, 1.0)]],
        "3": [[(0.12, 0.08), (0.85, 0.08), (0.45, 0.45), (0.85, 0.62), (0.75, 0.95), (0.15, 0.95)]],
        "0": [[(0.5, 0.0), (0.85, 0.2), (0.85, 0.8), (0.5, 1.0), (0.15, 0.8), (0.15, 0.2), (0.5, 0.0)]],
        "?": [[(0.15, 0.22), (0.35, 0.02), (0.7, 0.02), (0.85, 0.25), (0.5, 0.5), (0.5, 0.68)], [(0.5, 0.95), (0.5, 0.96)]],
        "!": [[(0.5, 0.0), (0.5, 0.65)], [(0.5, 0.95), (0.5, 0.96)]],
    }
    out = []
    advance = 0.0
    for g in glyphs:
        for line in shapes[g]:
            out.append([(x + (advance * 0.8 + px) * s * 0.62, y + py * s) for px, py in line])
        advance += 1.0
    return out


def draw_text(p, glyphs, x, y, size, colour=(255, 255, 255), outline=(40, 30, 50), weight=None):
    weight = weight or size * 0.2
    lines = text_strokes(glyphs, x, y, size)
    for ln in lines:
        p.fill(P.stroke(ln, weight + weight * 0.9), outline)
    for ln in lines:
        p.fill(P.stroke(ln, weight), colour)
