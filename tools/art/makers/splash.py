"""The start scene's splash: the logo card and the short logo clip (an animated PNG, which the
game's video player decodes with FFmpeg)."""
import math
import struct
import zlib

from artlib import png
from artlib.paint import Painter, circle, linear, rrect, star
from artlib.labels import _GLYPHS

CARD_SIZE = (512, 256)
CLIP_SIZE = (192, 108)
CLIP_FPS = 15
CLIP_FRAMES = 30  # two seconds

BACKDROP_TOP = (255, 214, 92, 255)
BACKDROP_BOTTOM = (255, 150, 74, 255)
INK = (48, 32, 64)
LETTERS = [(98, 214, 120), (86, 170, 255), (255, 110, 150), (98, 214, 120), (86, 170, 255), (255, 110, 150)]


def _letters(painter, text, x, y, cell, colours, rise=None, outline=None):
    """Block letters from the 3x5 label glyphs, each bit a rounded square of `cell` pixels."""
    index = 0
    for ch in text:
        if ch == " ":
            x += 2 * cell
            continue
        bits = _GLYPHS[ch]
        dy = rise(index) if rise else 0.0
        if dy is not None:
            colour = colours[index % len(colours)]
            for i, b in enumerate(bits):
                if b != "1":
                    continue
                bx = x + (i % 3) * cell
                by = y + (i // 3) * cell + dy
                if outline:
                    painter.fill(rrect(bx - outline, by - outline, cell + 2 * outline, cell + 2 * outline, cell * 0.35), INK)
                painter.fill(rrect(bx, by, cell, cell, cell * 0.3), colour)
        x += 4 * cell
        index += 1


def card():
    w, h = CARD_SIZE
    p = Painter(w, h)
    p.fill(rrect(8, 8, w - 16, h - 16, 40), linear(BACKDROP_TOP, BACKDROP_BOTTOM, 0, 8, 0, h - 8))
    cell = 16
    text = "ZOF ZOF"
    width = (len(text.replace(" ", "")) * 4 - 1) * cell + 2 * cell
    _letters(p, text, (w - width) / 2, 88, cell, LETTERS, outline=4)
    for k, (sx, sy, r) in enumerate(((44, 40, 14), (468, 40, 12), (430, 210, 18), (80, 212, 10))):
        p.fill(star(sx, sy, r, r * 0.45), (255, 255, 255, 220))
    return p.canvas()


def _ease_out_back(t):
    c = 1.70158
    t -= 1.0
    return 1.0 + (c + 1.0) * t * t * t + c * t * t


def clip_frames():
    """The letters drop in one after another and bounce; a star sweeps across at the end."""
    w, h = CLIP_SIZE
    frames = []
    for f in range(CLIP_FRAMES):
        t = f / CLIP_FPS
        p = Painter(w, h, fill=(0, 0, 0, 255))
        p.fill(rrect(0, 0, w, h, 0), linear(BACKDROP_TOP, BACKDROP_BOTTOM, 0, 0, 0, h))
        cell = 6
        text = "ZOF ZOF"
        width = (len(text.replace(" ", "")) * 4 - 1) * cell + 2 * cell

        def rise(i):
            start = 0.1 + i * 0.12
            k = (t - start) / 0.35
            if k <= 0:
                return None
            return -40.0 * (1.0 - _ease_out_back(min(1.0, k)))
        _letters(p, text, (w - width) / 2, 30, cell, LETTERS, rise=rise, outline=2)
        if t > 1.2:
            k = (t - 1.2) / 0.8
            sx = -10 + (w + 20) * k
            p.fill(star(sx, 82 - 10 * math.sin(k * math.pi), 7, 3, rot=k * 180), (255, 255, 255))
        for i in range(5):
            r = 1.5 + (i % 3)
            p.fill(circle((i * 41 + f * 2) % w, 10 + (i * 17) % 20, r), (255, 255, 255, 120))
        frames.append(p.canvas())
    return frames


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _rows(canvas):
    stride = canvas.width * 4
    raw = bytearray()
    for y in range(canvas.height):
        raw.append(0)
        raw += canvas.data[y * stride:(y + 1) * stride]
    return zlib.compress(bytes(raw), 9)


def apng(frames, fps):
    """An animated PNG of full frames, each shown 1/fps s, played once."""
    w, h = frames[0].width, frames[0].height
    out = bytearray(b"\x89PNG\r\n\x1a\n")
    out += _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    out += _chunk(b"acTL", struct.pack(">II", len(frames), 1))
    sequence = 0
    for i, frame in enumerate(frames):
        # width, height, x, y, delay fps-ths of a second, dispose none, blend source
        out += _chunk(b"fcTL", struct.pack(">IIIIIHHBB", sequence, w, h, 0, 0, 1, fps, 0, 0))
        sequence += 1
        data = _rows(frame)
        if i == 0:
            out += _chunk(b"IDAT", data)
        else:
            out += _chunk(b"fdAT", struct.pack(">I", sequence) + data)
            sequence += 1
    out += _chunk(b"IEND", b"")
    return bytes(out)


def make(out, data_dir):
    out.write_png("Splash/img_splash_logo", card())
    out.write_bytes("Splash/clip_splash_logo.apng", apng(clip_frames(), CLIP_FPS))
    make_scene(out)


def scene():
    """scene_start: a black camera, the splash canvas with the card and the clip, the controller."""
    from makers.hudtemplates import Ids, full, image, node, rect
    ids = Ids()
    camera = {"name": "Main Camera", "id": ids(), "tag": "MainCamera", "position": [0, 1, -10],
              "components": [{"type": "Camera", "id": ids(), "fields": {
                  "_clearFlags": 2, "_backgroundColor": [0, 0, 0, 1], "_depth": -1}}]}

    card_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False}}
    card_panel = {"type": "StartScenePanelAlpha", "id": ids()}
    card = node(ids, "Panel_Logo", [full(ids), card_group, card_panel], [
        node(ids, "Logo", [rect(ids, size=(1024, 512)), image(ids, "Splash/img_splash_logo")])])

    clip_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False}}
    player = {"type": "VideoPlayer", "id": ids(), "fields": {"_clip": "Splash/clip_splash_logo"}}
    picture = {"type": "RawImage", "id": ids(), "fields": {"_color": [1, 1, 1, 1], "_raycastTarget": False}}
    clip_panel = {"type": "StartScenePanelVideo", "id": ids(), "fields": {
        "_videoPlayer": {"ref": player["id"]}, "_image": {"ref": picture["id"]}}}
    w, h = CLIP_SIZE
    clip = node(ids, "Panel_Clip", [full(ids), clip_group, player, clip_panel], [
        node(ids, "Picture", [rect(ids, size=(w * 1080 // h, 1080)), picture])])

    canvas = {"type": "Canvas", "id": ids(), "fields": {"_renderMode": 0, "_sortingOrder": 10}}
    scaler = {"type": "CanvasScaler", "id": ids(), "fields": {"_uiScaleMode": 1, "_referenceResolution": [1920, 1080],
                                                             "_matchWidthOrHeight": 1}}
    splash = node(ids, "Splash", [full(ids), canvas, scaler], [card, clip])
    controller = {"name": "StartScene", "id": ids(), "components": [{"type": "StartScene", "id": ids(), "fields": {
        "_panels": [{"ref": card_panel["id"]}, {"ref": clip_panel["id"]}]}}]}
    return {"objects": [camera, splash, controller]}


def make_scene(out):
    out.write_json("Scenes/scene_start.scene.json", scene())
