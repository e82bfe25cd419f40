"""The title scene: the logo's letter shapes (body and splat), the Play shape, the faces, the backdrop,
the intro timeline and the scene itself (Scenes/scene_titleScreen.scene.json).

The title stands far above the main scene (y 1000) on layer TitleScreen (9), seen by its own
orthographic camera that draws over the world camera's picture; one world unit is 100 pixels."""
from artlib.paint import Painter, circle, ellipse, rrect, stroke
from artlib.labels import _GLYPHS
from makers.splash import INK, LETTERS
from makers.templateparts import Ids

LAYER_TITLE = 9
ORIGIN = [0, 1000, 0]
CELL = 36          # pixels per block of a letter
OUTLINE = 7
LOGO_REGION = [16, 9]
WIDE_REGION = [40, 22.5]
BACKDROP = (255, 246, 228)
FACE_COLOURS = [(120, 200, 110), (250, 170, 80), (150, 140, 240)]
CUBIC_OUT, BACK_OUT = 6, 27


def letter(ch, colour):
    w, h = 3 * CELL + 2 * OUTLINE, 5 * CELL + 2 * OUTLINE
    p = Painter(w, h)
    bits = _GLYPHS[ch]
    for grow, fill in ((OUTLINE, INK), (0, colour)):
        for i, b in enumerate(bits):
            if b == "1":
                x = OUTLINE + (i % 3) * CELL - grow
                y = OUTLINE + (i // 3) * CELL - grow
                p.fill(rrect(x, y, CELL + 2 * grow, CELL + 2 * grow, CELL * 0.3 + grow * 0.5), fill)
    return p.canvas()


def splat(colour):
    w, h = 3 * CELL + 60, 5 * CELL + 60
    p = Painter(w, h)
    light = tuple(min(255, int(c + (255 - c) * 0.55)) for c in colour)
    p.fill(ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4), light + (230,))
    for k, (dx, dy, r) in enumerate(((-0.42, -0.38, 14), (0.44, -0.3, 10), (0.4, 0.42, 16), (-0.45, 0.36, 9))):
        p.fill(circle(w / 2 + dx * w, h / 2 + dy * h, r), light + (230,))
    return p.canvas()


def play_button():
    w, h = 360, 150
    p = Painter(w, h)
    p.fill(rrect(6, 14, w - 12, h - 20, 48), INK)
    p.fill(rrect(12, 8, w - 24, h - 28, 42), (98, 214, 120))
    p.fill(rrect(24, 16, w - 48, 30, 15), (160, 236, 170))
    # The word is a term drawn over the picture (play_label), so that it reads in the player's language.
    return p.canvas()


def face(colour, mood):
    s = 160
    p = Painter(s, s)
    p.fill(circle(s / 2, s / 2, s / 2 - 6), INK)
    p.fill(circle(s / 2, s / 2, s / 2 - 12), colour)
    for ex in (s * 0.36, s * 0.64):
        p.fill(ellipse(ex, s * 0.42, 11, 15), (255, 255, 255))
        p.fill(circle(ex + 2, s * 0.44, 7), INK)
    if mood == 0:
        p.fill(stroke([(s * 0.36, s * 0.64), (s * 0.5, s * 0.72), (s * 0.64, s * 0.64)], 7), INK)
    elif mood == 1:
        p.fill(ellipse(s * 0.5, s * 0.68, 16, 12), INK)
    else:
        p.fill(stroke([(s * 0.38, s * 0.68), (s * 0.62, s * 0.68)], 7), INK)
    return p.canvas()


def backdrop():
    p = Painter(512, 256)
    p.fill(rrect(4, 4, 504, 248, 72), BACKDROP + (255,))
    return p.canvas()


def sprite_object(ids, name, sprite, position=(0, 0, 0), order=0, color=(1, 1, 1, 1), scale=None):
    obj = {"name": name, "id": ids(), "layer": LAYER_TITLE, "position": list(position),
           "components": [{"type": "SpriteRenderer", "id": ids(), "fields": {
               "_sprite": sprite, "_sortingOrder": order, "_color": list(color)}}]}
    if scale:
        obj["scale"] = list(scale)
    return obj


def play_label(ids, camera):
    """The Play button's word: a world-space canvas of 100 pixels a unit over the button's picture (3.6 by 1.5
    units), a child of the picture so that it grows and shrinks with it on a press."""
    text = {"type": "Text", "id": ids(), "fields": {
        "_text": "", "_font": "Fonts/DejaVuSans-Bold", "_fontSize": 64, "_alignment": 4, "_horizontalOverflow": 1,
        "_verticalOverflow": 1, "_color": [1, 1, 1, 1], "_raycastTarget": False}}
    localizer = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": "title/play"}}}
    canvas = {"type": "Canvas", "id": ids(), "fields": {"_renderMode": 2, "_worldCamera": {"ref": camera["id"]},
                                                         "_sortingOrder": 3}}
    box = {"type": "RectTransform", "id": ids(), "fields": {"_sizeDelta": [300, 90]}}
    return {"name": "Label", "id": ids(), "layer": LAYER_TITLE, "position": [0, 0.05, -0.05], "scale": [0.01, 0.01, 0.01],
            "components": [box, canvas, text, localizer], "children": []}


def shape_object(ids, name, position, bodies, splats, collider, pressable):
    shape = {"type": "TitleSceneTitleShape", "id": ids(), "fields": {
        "_canBePressed": pressable, "innerScale": [1, 1] if pressable else [0, 0], "splatScale": [1, 1] if pressable else [0, 0],
        "_innerSprites": [{"ref": b["components"][0]["id"]} for b in bodies],
        "_splatSprites": [{"ref": s["components"][0]["id"]} for s in splats]}}
    components = [shape]
    if collider:
        components.append({"type": "BoxCollider", "id": ids(), "fields": {"_size": [collider[0], collider[1], 0.2]}})
    return {"name": name, "id": ids(), "layer": LAYER_TITLE, "position": list(position), "components": components,
            "children": splats + bodies}, shape


def scene():
    ids = Ids()
    camera = {"type": "Camera", "id": ids(), "fields": {
        "_orthographic": True, "_orthographicSize": 4.5, "_clearFlags": 3, "_depth": 10,
        "_cullingMask": 1 << LAYER_TITLE, "_nearClipPlane": 0.1, "_farClipPlane": 100}}
    camera_object = {"name": "TitleCamera", "id": ids(), "layer": LAYER_TITLE, "position": [0, 0, -10],
                     "components": [camera, {"type": "PhysicsRaycaster", "id": ids(), "fields": {"_eventMask": 1 << LAYER_TITLE}}]}
    logo_region = {"type": "CameraRegion", "id": ids(), "fields": {"_size": LOGO_REGION}}
    wide_region = {"type": "CameraRegion", "id": ids(), "fields": {"_size": WIDE_REGION}}
    regions = [
        {"name": "Region_Logo", "id": ids(), "layer": LAYER_TITLE, "components": [logo_region]},
        {"name": "Region_Wide", "id": ids(), "layer": LAYER_TITLE, "position": [0, 1.5, 0], "components": [wide_region]},
    ]
    background = sprite_object(ids, "Background", "Title/img_title_backdrop", (0, 0.2, 2), 0, (1, 1, 1, 0.8), (2.9, 2.9, 1))

    letters = []
    text = "ZOF ZOF"
    x = -((len(text) - 1) / 2.0) * 1.45
    index = 0
    for ch in text:
        if ch != " ":
            colour = LETTERS[index % len(LETTERS)]
            body = sprite_object(ids, "body", "Title/img_title_letter_%d" % index, order=2)
            sp = sprite_object(ids, "splat", "Title/img_title_splat_%d" % index, order=1)
            obj, _ = shape_object(ids, "Letter_%d" % index, (round(x, 3), 0, 0), [body], [sp], None, False)
            letters.append(obj)
            index += 1
        x += 1.45
    top = {"name": "Top", "id": ids(), "layer": LAYER_TITLE, "position": [0, 1.3, 0], "components": [], "children": letters}

    play_body = sprite_object(ids, "body", "Title/img_title_play", order=2)
    play_body["children"] = [play_label(ids, camera)]
    play, play_shape = shape_object(ids, "Play", (0, 0, 0), [play_body], [], (3.6, 1.5), True)
    faces = {"name": "Faces", "id": ids(), "layer": LAYER_TITLE, "position": [0, 0, 0], "components": [], "children": [
        sprite_object(ids, "Face_%d" % k, "Title/img_title_face_%d" % k, (4.2, 0.1, 0), 2) for k in range(3)]}
    bottom = {"name": "Bottom", "id": ids(), "layer": LAYER_TITLE, "position": [0, -2.4, 0], "components": [],
              "children": [play, faces]}
    music = {"name": "MusicStarter", "id": ids(), "layer": LAYER_TITLE, "active": False,
             "components": [{"type": "TitleSceneMusicStarter", "id": ids()}]}

    root_id = ids()
    director = {"type": "PlayableDirector", "id": ids(), "fields": {
        "_playOnAwake": False, "_wrapMode": 0,
        "_bindings": [{"track": "Camera", "target": {"ref": camera["id"]}},
                      {"track": "Letters", "target": {"ref": root_id}}],
        "_references": [{"name": "Logo", "target": {"ref": logo_region["id"]}},
                        {"name": "LogoWide", "target": {"ref": wide_region["id"]}}]}}
    title = {"type": "TitleScene", "id": ids(), "fields": {
        "_timeline": {"ref": director["id"]}, "_introPlayable": "Title/title_intro",
        "_playButton": {"ref": play_shape["id"]}, "_topContainer": {"ref": top["id"]},
        "_bottomContainer": {"ref": bottom["id"]}, "_background": {"ref": background["components"][0]["id"]},
        "_camera": {"ref": camera["id"]}, "_cameraRegionLogo": {"ref": logo_region["id"]},
        "_facesContainer": {"ref": faces["id"]}}}
    root = {"name": "TitleScene", "id": root_id, "layer": LAYER_TITLE, "position": ORIGIN,
            "components": [title, director],
            "children": [camera_object] + regions + [background, top, bottom, music]}
    return {"objects": [root]}


def timeline():
    """The camera comes in from a wide framing to the logo; the letters pop in one after another; the
    music starts as the first letter lands."""
    curves = []
    for i in range(6):
        start = 0.35 + i * 0.12
        keys = [[0, 0], [start, 0], [start + 0.18, 1.18], [start + 0.3, 0.94], [start + 0.42, 1]]
        for prop in ("innerScale.x", "innerScale.y", "splatScale.x", "splatScale.y"):
            curves.append({"path": "Top/Letter_%d" % i, "component": "TitleSceneTitleShape", "property": prop,
                           "interpolation": "smooth", "keys": keys})
    curves.append({"path": "MusicStarter", "property": "active", "keys": [[0, 0], [0.5, 1]]})
    return {"duration": 2.0, "tracks": [
        {"name": "Camera", "type": "CameraRegionPlayableTrack", "clips": [
            {"start": 0, "duration": 1.4, "fields": {"from": "LogoWide", "to": "Logo", "tween": CUBIC_OUT}}]},
        {"name": "Letters", "type": "Animation", "clips": [
            {"start": 0, "duration": 2.0, "clip": {"name": "title_intro_letters", "length": 2.0, "curves": curves}}]},
    ]}


def make(out, data_dir):
    index = 0
    for ch in "ZOFZOF":
        colour = LETTERS[index % len(LETTERS)]
        out.write_png("Title/img_title_letter_%d" % index, letter(ch, colour))
        out.write_png("Title/img_title_splat_%d" % index, splat(colour))
        index += 1
    out.write_png("Title/img_title_play", play_button())
    for k, colour in enumerate(FACE_COLOURS):
        out.write_png("Title/img_title_face_%d" % k, face(colour, k))
    out.write_png("Title/img_title_backdrop", backdrop())
    out.write_json("Title/title_intro.timeline.json", timeline())
    out.write_json("Scenes/scene_titleScreen.scene.json", scene())
