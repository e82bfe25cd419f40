"""The twelve background scenes (Scenes/Backgrounds/scene_background_<place>.scene.json), built from
the places of data/backgrounds.txt and the models the backgrounds family writes.

Each scene's root carries `BackgroundScene` (sky material, ambient colour, fog) and two pose-only
cameras, StartCamera and BackgroundCamera; a Light; and the object "Place", which holds the floor
piece and the props where the room app's picture stands them. The devices lie near the origin and
the world camera looks at them from -Z, so the place lies beyond them (+Z) and below them, turned to
face that camera. Props the player taps carry a BoxCollider sized to the model and sit on the
BackgroundInteractable layer; the objects the props' components drive are named as those
components call them (note, note_egg, jar, basket with basket_tap beside it, mug > coffee, satellite,
coconut, volcano with volcano_smoke, bubble_spawner > bubble, pickup_egg_<egg>). Each carries its
prop component and its sound (an AudioSource on the SFX group); the tropical root carries the
coconut's and volcano's component."""
import math
import os

from artlib import textmaps
from makers import backgrounds as B, eggs as egg_art

BACKGROUND_INTERACTABLE = 19
# The prop components' eggs (EggID values) and sounds.
PICKUP_EGG_IDS = {"candy": 5000, "picnic": 9000, "tech": 11000, "zen": 13000}
PROP_SOUNDS = {"note": "bg_office_note", "note_egg": "bg_office_note", "jar": "bg_candy_jar_open",
               "basket": "bg_picnic_basket_open", "mug": "bg_lodge_sip", "satellite": "bg_space_station_blip"}
EGG_FOUND_SOUND = "Audio/World/bg_egg_found"
# The lids spring open about their back edge: the front rises.
LID_OPEN = [-105.0, 0.0, 0.0]
# Where the place's origin lies in the scene, and its turn: the picture is drawn looking at the
# props' fronts (+Z of the models), the world camera looks along +Z.
PLACE_POSITION = (0.0, -20.0, 55.0)
PLACE_TURN = 180.0
FIELD_OF_VIEW = 50.0
# Behind the title: over the devices at the whole place. Exploring: past the devices, closer in.
START_VIEW = ((0.0, 5.0, -14.0), (0.0, -10.0, 55.0))
BACKGROUND_VIEW = ((0.0, 10.0, -4.0), (0.0, -10.0, 52.0))
TAPPED = {"note", "note_egg", "jar", "mug", "bubble"}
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


def _audio(sound, next_id, volume=1.0):
    fields = {"_clip": "Audio/World/" + sound, "_playOnAwake": False, "_mixer": "Audio/GameMixer", "_mixerGroup": "SFX"}
    if volume != 1.0:
        fields["_volume"] = volume
    return {"type": "AudioSource", "id": next_id(), "fields": fields}


def _prop_components(prop, entry, next_id):
    """The component that makes a placed prop act, with its sound; node ids for what it drives."""
    if prop in ("note", "note_egg"):
        return [{"type": "OfficeBackgroundSceneNote", "id": next_id(), "fields": {"_isEgg": prop == "note_egg"}},
                _audio(PROP_SOUNDS[prop], next_id)]
    if prop == "jar":
        return [{"type": "CandyShopBackgroundSceneJarEgg", "id": next_id(),
                 "fields": {"_pieces": [{"_lidModelName": "lid", "_eulerAnglesOpen": LID_OPEN}]}},
                _audio(PROP_SOUNDS[prop], next_id)]
    if prop == "mug":
        coffee = next_id()
        entry["nodeIds"] = {"mug/coffee": coffee}
        return [{"type": "LodgeBackgroundSceneEgg", "id": next_id(), "fields": {"_coffee": {"ref": coffee}}},
                _audio(PROP_SOUNDS[prop], next_id)]
    if prop == "satellite":
        return [{"type": "SpaceStationBackgroundSceneSatellite", "id": next_id()},
                _audio(PROP_SOUNDS[prop], next_id, volume=0.0)]
    if prop.startswith("pickup_egg_"):
        egg = next_id()
        entry["nodeIds"] = {prop + "/egg": egg}
        return [{"type": "SimpleBackgroundSceneEgg", "id": next_id(), "fields": {
            "_eggID": PICKUP_EGG_IDS[prop[len("pickup_egg_"):]], "_egg": {"ref": egg}, "_audioClip": EGG_FOUND_SOUND}}]
    return []


def _smoke(next_id):
    """The volcano's smoke: grey puffs rising from the crater, off until the volcano stirs."""
    return {"name": "volcano_smoke", "id": next_id(), "position": [0.0, 0.0, 30.0], "rotation": [-90.0, 0.0, 0.0],
            "components": [{"type": "ParticleSystem", "id": next_id(), "fields": {
                "duration": 1.0, "looping": True, "playOnAwake": False, "startLifetime": [2.0, 3.0],
                "startSpeed": [4.0, 7.0], "startSize": [4.0, 8.0], "startColor": [0.86, 0.86, 0.88, 0.8],
                "gravityModifier": -0.05, "maxParticles": 60, "rateOverTime": 12, "shape": 1, "shapeRadius": 3.0,
                "material": {"texture": "Devices/img_bubble", "tintColor": [0.55, 0.55, 0.58, 1.0], "blend": 0}}},
                {"type": "ParticleSystemRenderer", "id": next_id()}]}


def _camera(name, view, next_id):
    """A pose-only camera object; returns (the camera component's id, the object)."""
    position, target = view
    object_id, camera_id = next_id(), next_id()
    return camera_id, {"name": name, "id": object_id, "position": list(position), "rotation": _look(position, target),
                       "components": [{"type": "Camera", "id": camera_id,
                                       "fields": {"_fieldOfView": FIELD_OF_VIEW, "_clearFlags": 1,
                                                  "_nearClipPlane": 0.3, "_farClipPlane": 1000}}]}


def root_components_tropical(root_components, next_id):
    """The fields of the one TropicalBackgroundScene on the scene's root, added on first use."""
    for component in root_components:
        if component["type"] == "TropicalBackgroundScene":
            return component["fields"]
    component = {"type": "TropicalBackgroundScene", "id": next_id(), "fields": {}}
    root_components.append(component)
    return component["fields"]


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
    root_components = []
    for entry in B._parse_layout(info["layout"]):
        prop = entry["prop"]
        parts = pickup_parts.get(prop) or prop_parts[prop]
        position, turn, scale = _place_local(entry), entry["turnY"], entry["scale"]
        tapped = prop in TAPPED or prop.startswith("pickup_egg_")
        if prop == "coconut":
            coconut = _model("coconut", base + prop, next_id, COCONUT_START, rotation=[90.0, 0.0, 0.0])
            left, right = next_id(), next_id()
            coconut["nodeIds"] = {"coconut/coconut_left": left, "coconut/coconut_right": right}
            holder = {"name": "coconut_base", "id": next_id(), "position": list(COCONUT_BASE), "rotation": [-90.0, 0.0, 0.0],
                      "children": [coconut]}
            children.append(holder)
            tropical = root_components_tropical(root_components, next_id)
            tropical["_coconut"] = {"ref": coconut["id"]}
            tropical["_coconutLeft"], tropical["_coconutRight"] = {"ref": left}, {"ref": right}
        elif prop == "volcano":
            volcano = _model("volcano", base + prop, next_id, rotation=[90.0, 0.0, 0.0])
            smoke = _smoke(next_id)
            holder = {"name": "volcano_base", "id": next_id(), "position": position, "rotation": [-90.0, round(-turn, 3), 0.0],
                      "children": [volcano, smoke]}
            children.append(holder)
            tropical = root_components_tropical(root_components, next_id)
            tropical["_volcano"] = {"ref": volcano["id"]}
            tropical["_volcanoSmokeParticles"] = {"ref": smoke["components"][0]["id"]}
        elif prop == "satellite":
            # it crosses the sky along the scene's x, so it hangs from the root, not the turned place
            satellite = _model("satellite", base + prop, next_id, SATELLITE_START, rotation=[0.0, 0.0, 0.0])
            satellite["components"] = _prop_components(prop, satellite, next_id)
            extras.append(satellite)
        elif prop == "bubble":
            bubble = _model("bubble", base + prop, next_id, scale=scale, parts=parts, tapped=True)
            egg = next_id()
            bubble["nodeIds"] = {"bubble/egg": egg}
            bubble_component = {"type": "UnderwaterBackgroundSceneBubble", "id": next_id(), "fields": {"_egg": {"ref": egg}}}
            bubble["components"].append(bubble_component)
            spawner = {"name": "bubble_spawner", "id": next_id(), "position": position,
                       "components": [{"type": "UnderwaterBackgroundSceneBubbleSpawner", "id": next_id(),
                                       "fields": {"_bubbleTemplate": {"ref": bubble_component["id"]}}}],
                       "children": [bubble]}
            children.append(spawner)
        elif prop == "basket":
            # The basket takes its taps through an object of its own, which goes once the lid stays open.
            children.append(_model(prop, base + prop, next_id, position, turn, scale))
            tap = {"name": "basket_tap", "id": next_id(), "position": [round(c, 3) for c in position],
                   "rotation": [0.0, round(-turn, 3), 0.0], "layer": BACKGROUND_INTERACTABLE,
                   "components": [_collider(parts, next_id),
                                  {"type": "PicnicBackgroundSceneBasketCollider", "id": next_id(),
                                   "fields": {"_lidModelName": "lid", "_rotationOpen": LID_OPEN}},
                                  _audio(PROP_SOUNDS[prop], next_id)]}
            if scale != 1:
                tap["scale"] = [scale, scale, scale]
            children.append(tap)
        else:
            model = _model(prop, base + prop, next_id, position, turn, scale, parts, tapped)
            components = _prop_components(prop, model, next_id)
            if components:
                model.setdefault("components", []).extend(components)
            children.append(model)
    place_object = {"name": "Place", "id": next_id(), "position": list(PLACE_POSITION), "rotation": [0.0, PLACE_TURN, 0.0],
                    "children": children}
    if place == "picnic":
        root_components.append({"type": "PicnicBackgroundScene", "id": next_id()})
    root = {"name": "BackgroundScene_" + place, "id": root_id,
            "components": [{"type": "BackgroundScene", "id": component_id, "fields": {
                "_skyboxMaterial": base + "mat_sky", "_ambientLight": settings["ambient"], "_fog": settings["fog"],
                "_startCamera": {"ref": start_id}, "_backgroundCamera": {"ref": background_id}}},
                {"type": "BackgroundSceneValidator", "id": next_id()}] + root_components,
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
