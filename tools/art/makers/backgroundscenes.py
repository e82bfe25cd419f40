"""The twelve background scenes (Scenes/Backgrounds/scene_background_<place>.scene.json), built from
the places of data/backgrounds.txt and the models the backgrounds family writes.

Each scene's root carries `BackgroundScene` (sky material, ambient colour, fog) and two pose-only
cameras, StartCamera and BackgroundCamera; a Light; and the object "Place", which holds the floor
piece and the props where the room app's picture stands them. The devices lie near the origin and
the world camera looks at them from -Z, so the place lies beyond them (+Z) and below them, turned to
face that camera. Props the player taps carry a BoxCollider sized to the model and sit on the
BackgroundInteractable layer; the objects the props' components drive are named as those
components call them (note, note_egg, jar, basket, mug > coffee, satellite, coconut, volcano,
bubble_spawner > bubble, pickup_egg_<egg>)."""
import math
import os

from artlib import textmaps
from makers import backgrounds as B, eggs as egg_art

BACKGROUND_INTERACTABLE = 19
# Where the place's origin lies in the scene, and its turn: the picture is drawn looking at the
# props' fronts (+Z of the models), the world camera looks along +Z.
PLACE_POSITION = (0.0, -20.0, 55.0)
PLACE_TURN = 180.0
FIELD_OF_VIEW = 50.0
# Behind the title: over the devices at the whole place. Exploring: past the devices, closer in.
START_VIEW = ((0.0, 5.0, -14.0), (0.0, -10.0, 55.0))
BACKGROUND_VIEW = ((0.0, 10.0, -4.0), (0.0, -10.0, 52.0))
TAPPED = {"note", "note_egg", "jar", "basket", "mug", "bubble"}
FOG_MODES = {"linear": 1, "exp": 2}

# Props whose components move them along their parent's z (fall, sink): they stand under a parent
# turned so that its z points up. Coconut: its end pose (47, 19, 10) lies at the palm's foot.
COCONUT_BASE = (-69.0, -5.0, 17.0)
COCONUT_START = (48.0, 19.0, 36.0)
SATELLITE_START = (-100.0, 0.0, 110.0)


def _colour(text, alpha=1.0):
    value = text.strip().lstrip("#")
    return [round(int(value[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [alpha]


def _settings(info):
    words = dict(w.split("=", 1) for w in info.get("scene", "").split())
    fog = {"_useFog": False}
    if "fog" in words:
        parts = words["fog"].split(",")
        fog = {"_useFog": True, "_color": _colour(parts[1]), "_mode": FOG_MODES[parts[0]]}
        if parts[0] == "linear":
            fog["_linearStartDistance"], fog["_linearEndDistance"] = float(parts[2]), float(parts[3])
        else:
            fog["_expDensity"] = float(parts[2])
    return {"ambient": _colour(words.get("ambient", "ffffff")), "light": _colour(words.get("light", "ffffff")),
            "intensity": float(words.get("intensity", "1")), "fog": fog}


def _look(position, target):
    dx, dy, dz = (target[i] - position[i] for i in range(3))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    yaw = math.degrees(math.atan2(dx, dz))
    return [round(pitch, 3), round(yaw, 3), 0.0]


def _bounds(parts):
    lo, hi = [1e9] * 3, [-1e9] * 3
    for _name, m, _colour, _alpha, _pivot in parts:
        a, b = m.bounds()
        lo = [min(lo[i], a[i]) for i in range(3)]
        hi = [max(hi[i], b[i]) for i in range(3)]
    return lo, hi


def _collider(parts, next_id):
    """A box round the model in the entry object's space (the model loader mirrors x)."""
    lo, hi = _bounds(parts)
    centre = [-(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2]
    size = [hi[i] - lo[i] for i in range(3)]
    return {"type": "BoxCollider", "id": next_id(),
            "fields": {"_center": [round(c, 3) for c in centre], "_size": [round(c, 3) for c in size]}}


def _place_local(entry):
    """Layout coordinates are the models' own (glTF) frame; in the scene that frame is mirrored on x."""
    x, y, z = entry["position"]
    return [-x, y, z]


class _Ids:
    def __init__(self):
        self.value = 0

    def __call__(self):
        self.value += 1
        return self.value


def _model(name, resource, next_id, position=(0, 0, 0), turn=0.0, scale=1.0, parts=None, tapped=False,
           rotation=None):
    entry = {"name": name, "id": next_id(), "model": resource, "position": [round(c, 3) for c in position],
             "rotation": rotation if rotation is not None else [0.0, round(-turn, 3), 0.0]}
    if scale != 1:
        entry["scale"] = [scale, scale, scale]
    if tapped:
        entry["layer"] = BACKGROUND_INTERACTABLE
        entry["components"] = [_collider(parts, next_id)]
    return entry


def _camera(name, view, next_id):
    """A pose-only camera object; returns (the camera component's id, the object)."""
    position, target = view
    object_id, camera_id = next_id(), next_id()
    return camera_id, {"name": name, "id": object_id, "position": list(position), "rotation": _look(position, target),
                       "components": [{"type": "Camera", "id": camera_id,
                                       "fields": {"_fieldOfView": FIELD_OF_VIEW, "_clearFlags": 1,
                                                  "_nearClipPlane": 0.3, "_farClipPlane": 1000}}]}


def scene(place, info, prop_parts, pickup_parts):
    next_id = _Ids()
    settings = _settings(info)
    root_id, component_id = next_id(), next_id()
    start_id, start = _camera("StartCamera", START_VIEW, next_id)
    background_id, background = _camera("BackgroundCamera", BACKGROUND_VIEW, next_id)
    light = {"name": "Light", "id": next_id(), "rotation": [50.0, -30.0, 0.0],
             "components": [{"type": "Light", "id": next_id(),
                             "fields": {"_color": settings["light"], "_intensity": settings["intensity"]}}]}
    base = "Backgrounds/%s/" % place
    children = [_model("ground", base + "ground", next_id)]
    extras = []
    for entry in B._parse_layout(info["layout"]):
        prop = entry["prop"]
        parts = pickup_parts.get(prop) or prop_parts[prop]
        position, turn, scale = _place_local(entry), entry["turnY"], entry["scale"]
        tapped = prop in TAPPED or prop.startswith("pickup_egg_")
        if prop == "coconut":
            holder = {"name": "coconut_base", "id": next_id(), "position": list(COCONUT_BASE), "rotation": [-90.0, 0.0, 0.0],
                      "children": [_model("coconut", base + prop, next_id, COCONUT_START, rotation=[90.0, 0.0, 0.0])]}
            children.append(holder)
        elif prop == "volcano":
            holder = {"name": "volcano_base", "id": next_id(), "position": position, "rotation": [-90.0, round(-turn, 3), 0.0],
                      "children": [_model("volcano", base + prop, next_id, rotation=[90.0, 0.0, 0.0])]}
            children.append(holder)
        elif prop == "satellite":
            # it crosses the sky along the scene's x, so it hangs from the root, not the turned place
            extras.append(_model("satellite", base + prop, next_id, SATELLITE_START, rotation=[0.0, 0.0, 0.0]))
        elif prop == "bubble":
            spawner = {"name": "bubble_spawner", "id": next_id(), "position": position,
                       "children": [_model("bubble", base + prop, next_id, scale=scale, parts=parts, tapped=True)]}
            children.append(spawner)
        else:
            children.append(_model(prop, base + prop, next_id, position, turn, scale, parts, tapped))
    place_object = {"name": "Place", "id": next_id(), "position": list(PLACE_POSITION), "rotation": [0.0, PLACE_TURN, 0.0],
                    "children": children}
    root = {"name": "BackgroundScene_" + place, "id": root_id,
            "components": [{"type": "BackgroundScene", "id": component_id, "fields": {
                "_skyboxMaterial": base + "mat_sky", "_ambientLight": settings["ambient"], "_fog": settings["fog"],
                "_startCamera": {"ref": start_id}, "_backgroundCamera": {"ref": background_id}}}],
            "children": [start, background, light, place_object] + extras}
    return {"objects": [root]}


def make(output, data_dir):
    places, props, pickups = B.load(data_dir)
    egg_sections = textmaps.load(os.path.join(data_dir, "eggs.txt"))
    eggs = {s.name: s for s in egg_sections}
    motifs = egg_art._motifs(egg_sections)
    for place, info in places.items():
        prop_parts = {prop: B.build_prop(words) for prop, words in props[place]}
        pickup_parts = {"pickup_egg_" + egg.lower(): B.pickup_parts(eggs[egg], motifs)
                        for egg in pickups if B.PICKUP_PLACE.get(egg) == place}
        output.write_json("Scenes/Backgrounds/scene_background_%s.scene.json" % place,
                          scene(place, info, prop_parts, pickup_parts))
