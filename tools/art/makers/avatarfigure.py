"""The avatar's figure: Avatar/PlayerAvatar.template.json, its animator and its recolouring materials.

The template's root carries the PlayerAvatar, its PlayerAvatarReferences and an Animator. Under it the
"Avatar" object (the part the nudge clips move) holds the base head and body sprites and one empty
container per slot that shows items, in the order the references name them; "FaceEyesBlinking" holds
the closed eyes, hidden until a blink. The five default materials use the shader "ZofZof/AvatarRecolor"
with the catalogue's default colours (every build recolours copies of them). The controller plays
"idle" and, on the trigger "OnNudge", the state "nudge", whose behaviour picks one of the two reaction
clips through the integer "NudgeClip"."""
from makers import avatar, avatartemplates
from makers.templateparts import Ids

LAYER_DEFAULT = 0
SHADER = "ZofZof/AvatarRecolor"
MATERIALS = {"Skin": "skin", "Hair": "hair", "Eyes": "eyes", "Clothes": "clothes", "Accessory": "accessory"}
# Containers in drawing order (the sprites' layers sort them; the order only keeps the file readable).
CONTAINERS = [("Background", "_background"), ("Shirt", "_shirt"), ("Hair", "_hair"), ("FaceHair", "_faceHair"),
              ("FaceEars", "_faceEars"), ("FaceNose", "_faceNose"), ("FaceMouth", "_faceMouth"),
              ("FaceEyes", "_faceEyes"), ("FaceEyebrows", "_faceEyebrows"), ("Accessory", "_faceAccessory")]


def material_path(mode):
    return "Avatar/Materials/mat_avatar_" + MATERIALS[mode]


def _colour(c):
    return [round(v / 255.0, 4) for v in c[:3]] + [1.0]


def material(mode, palette):
    r, g, b = palette[mode]
    return {"shader": SHADER, "properties": {"_R": _colour(r), "_G": _colour(g), "_B": _colour(b)}}


def base_sprite(ids, name, picture, layer, mode, active=True):
    part = avatartemplates.Part(picture, layer, 0, mode)
    renderer = ids()
    node = {"name": name, "id": ids(), "layer": LAYER_DEFAULT, "active": active,
            "components": [{"type": "SpriteRenderer", "id": renderer,
                            "fields": {"_sprite": picture, "_sortingOrder": part.sorting_order}},
                           {"type": "PlayerAvatarSprite", "id": ids(), "fields": part.avatar_sprite_fields()}]}
    return node


def template():
    ids = Ids()
    root_id = ids()
    figure_id = ids()
    fields = {"_defaultSkinMaterial": material_path("Skin"), "_defaultHairMaterial": material_path("Hair"),
              "_defaultEyesMaterial": material_path("Eyes"), "_defaultClothesMaterial": material_path("Clothes"),
              "_defaultAccessoryMaterial": material_path("Accessory"), "_avatarRoot": {"ref": figure_id}}
    children = []
    body = base_sprite(ids, "Body", "Avatar/Base/body", "base_body", "Skin")
    head = base_sprite(ids, "Head", "Avatar/Base/head", "base_head", "Skin")
    fields.update(_body={"ref": body["id"]}, _bodyRenderer={"ref": body["components"][0]["id"]},
                  _head={"ref": head["id"]}, _headRenderer={"ref": head["components"][0]["id"]})
    children += [body, head]
    for name, field in CONTAINERS:
        node = {"name": name, "id": ids(), "layer": LAYER_DEFAULT}
        fields[field] = {"ref": node["id"]}
        children.append(node)
    closed = base_sprite(ids, "EyesClosed", "Avatar/Base/eyes_closed", "face_eyes", "Default")
    blinking = {"name": "FaceEyesBlinking", "id": ids(), "layer": LAYER_DEFAULT, "active": False, "children": [closed]}
    fields["_faceEyesBlinking"] = {"ref": blinking["id"]}
    children.append(blinking)
    figure = {"name": "Avatar", "id": figure_id, "layer": LAYER_DEFAULT, "children": children}
    components = [{"type": "Animator", "id": ids(), "fields": {"_controller": "Avatar/PlayerAvatar"}},
                  {"type": "PlayerAvatarReferences", "id": ids(), "fields": fields},
                  {"type": "PlayerAvatar", "id": ids()}]
    return {"name": "PlayerAvatar", "id": root_id, "layer": LAYER_DEFAULT, "components": components,
            "children": [figure]}


def _clip(name, length, curves):
    return {"name": name, "loop": False, "length": length, "curves": curves}


def controller():
    # A tilt to either side and back, and a squash that springs up: the figure's two reactions.
    wobble = _clip("nudge_0", 0.6, [
        {"path": "Avatar", "property": "rotation.z", "keys": [[0, 0], [0.1, 8], [0.25, -6], [0.4, 3], [0.6, 0]],
         "interpolation": "smooth"}])
    bounce = _clip("nudge_1", 0.6, [
        {"path": "Avatar", "property": "scale.x", "keys": [[0, 1], [0.1, 1.08], [0.3, 0.96], [0.6, 1]], "interpolation": "smooth"},
        {"path": "Avatar", "property": "scale.y", "keys": [[0, 1], [0.1, 0.9], [0.3, 1.05], [0.6, 1]], "interpolation": "smooth"},
        {"path": "Avatar", "property": "position.y", "keys": [[0, 0], [0.1, -0.06], [0.3, 0.08], [0.6, 0]],
         "interpolation": "smooth"}])
    back = [{"to": "idle", "hasExitTime": True, "exitTime": 1}]
    return {
        "parameters": [{"name": "OnNudge", "type": "trigger"}, {"name": "NudgeClip", "type": "int", "default": 0}],
        "layers": [{
            "name": "Base Layer", "weight": 1, "defaultState": "idle",
            "states": [
                {"name": "idle", "clip": {"name": "idle", "loop": True, "length": 1, "curves": []}},
                # Left once its short clip has run, after its behaviour has picked the reaction.
                {"name": "nudge", "clip": _clip("nudge", 0.05, []),
                 "behaviours": [{"type": "PlayerAvatarAnimatorNudgeNode"}],
                 "transitions": [
                     {"to": "nudge_%d" % i, "hasExitTime": True, "exitTime": 1,
                      "conditions": [{"parameter": "NudgeClip", "mode": "equals", "threshold": i}]} for i in range(2)]},
                {"name": "nudge_0", "clip": wobble, "transitions": back},
                {"name": "nudge_1", "clip": bounce, "transitions": back},
            ],
            "anyState": [{"to": "nudge", "conditions": [{"parameter": "OnNudge", "mode": "if"}]}],
        }],
    }


def make(output, data_dir):
    palette = avatar.default_palette(avatar.catalogue())
    for mode in MATERIALS:
        output.write_json(material_path(mode) + ".material.json", material(mode, palette))
    output.write_json("Avatar/PlayerAvatar.template.json", template())
    output.write_json("Avatar/PlayerAvatar.controller.json", controller())
