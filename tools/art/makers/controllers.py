"""Animation clips, animator controllers and view templates of the creatures and eggs.

Clips swap the sheet frames "<state>_<i>" at the sheet's fps (the timing tables of the creatures and
eggs families, so both agree without reading each other's output) and call PlaySFX with the
generated sound keys. The creature's state machine follows the display rules: triggers lead to
hatch, reactions, poops and sleep, exit times lead back through the hub state "idle", which picks
the idle by "IdleState" (the mood: -1 sad, 0 neutral, 1 happy); "FailState" (1 dead, 2 the record
failed otherwise) and "IsSleeping" hold states while they last."""
import os

from makers import creature_maps, creatures, eggs, sounds
from artlib import textmaps

SHEET_LAYER = 8  # DeviceScreen: the views are drawn on a device screen
FRAME = 32

# Sheet state -> state machine name: the display's prefixes ("idle.", "reactions.", "sleep.",
# "poop.", "fail."); the hatch has none.
CREATURE_PREFIX = {"hatch": "", "idle": "idle.", "reaction": "reactions.", "sleep": "sleep.", "poop": "poop.",
                   "fail": "fail."}
HUB = "idle"

# (sheet state, frame index, sound key): the frame whose picture goes with the sound.
CREATURE_EVENTS = [
    ("hatch", 4, "creature_hatch_pop"),      # the creature pops out of the shell
    ("reaction_happy", 0, "creature_happy"),
    ("reaction_sad", 0, "creature_sad"),
    ("sleep_sleeping", 0, "creature_snore"),  # once a breath
    ("sleep_end", 2, "creature_wake"),       # the start on waking
    ("poop_happy", 1, "creature_poop_strain"),
    ("poop_sad", 1, "creature_poop_strain"),
    ("fail_dead", 0, "creature_dead"),
    ("fail_ran", 1, "creature_ran"),          # the first step away
]
EGG_WOBBLE = "egg_wobble"  # once a loop of each crack state, on its first tilted frame

PARAMETERS = [
    {"name": "IdleState", "type": "int", "default": 0},
    {"name": "FailState", "type": "int", "default": 0},
    {"name": "IsSleeping", "type": "bool", "default": False},
] + [{"name": name, "type": "trigger"} for name in
     ("OnHatch", "OnReset", "OnReactionHappy", "OnReactionSad", "OnSleep", "OnWake", "OnPoopHappy", "OnPoopSad")]

MOOD_IDLES = [(1, "idle.idle_happy"), (0, "idle.idle_neutral"), (-1, "idle.idle_sad")]


def state_name(sheet_state):
    return CREATURE_PREFIX[sheet_state.split("_")[0]] + sheet_state


def _time(frame, fps):
    return round(frame / fps, 6)


def clip(name, sheet, fps, loop, frames, events):
    """A clip that shows frames "<name>_<i>" of `sheet` one after another."""
    return {
        "name": name, "loop": loop, "length": _time(frames, fps), "frameRate": fps,
        "sprites": [{"path": "", "sheet": sheet,
                     "keys": [[_time(i, fps), "%s_%d" % (name, i)] for i in range(frames)]}],
        "events": [{"time": _time(frame, fps), "function": "PlaySFX", "string": key} for frame, key in events],
    }


def _when(*conditions):
    return [{"parameter": p, "mode": m, **({} if t is None else {"threshold": t})} for p, m, t in conditions]


def _go(to, *conditions, exit_time=None):
    transition = {"to": to}
    if exit_time is not None:
        transition["hasExitTime"] = True
        transition["exitTime"] = exit_time
    if conditions:
        transition["conditions"] = _when(*conditions)
    return transition


def creature_controller(clip_of):
    """clip_of(sheet state) -> clip resource path."""
    back = [_go(HUB, exit_time=1)]
    awake = ("FailState", "equals", 0)
    transitions = {
        "hatch": back,
        "idle_tired": back,   # no mood picks these two: they play a loop and return to the mood's idle
        "idle_uneasy": back,
        "reaction_happy": back,
        "reaction_sad": back,
        "sleep_start": [_go("sleep.sleep_end", ("OnWake", "if", None)), _go("sleep.sleep_sleeping", exit_time=1)],
        "sleep_sleeping": [_go("sleep.sleep_end", ("OnWake", "if", None)),
                           _go("sleep.sleep_end", ("IsSleeping", "ifNot", None))],
        "sleep_end": back,
        "poop_happy": back,
        "poop_sad": back,
        "fail_dead": [_go(HUB, awake)],
        "fail_ran": [_go(HUB, awake)],
    }
    for mood, name in MOOD_IDLES:
        to_sleep = _go("sleep.sleep_start", ("IsSleeping", "if", None))
        others = [_go(other, ("IdleState", "equals", value)) for value, other in MOOD_IDLES
                  if other != name and value != 0]
        if mood != 0:  # any value but happy and sad shows neutral
            others.append(_go("idle.idle_neutral", ("IdleState", "notEqual", 1), ("IdleState", "notEqual", -1)))
        transitions[name.split(".")[1]] = [to_sleep] + others

    hub = {"name": HUB, "transitions": [
        _go("sleep.sleep_start", ("IsSleeping", "if", None)),
        _go("idle.idle_happy", ("IdleState", "equals", 1)),
        _go("idle.idle_sad", ("IdleState", "equals", -1)),
        _go("idle.idle_neutral", exit_time=0),
    ]}
    states = [hub]
    for sheet_state in creatures.STATE_NAMES:
        states.append({"name": state_name(sheet_state), "clip": clip_of(sheet_state),
                       "transitions": transitions[sheet_state]})
    # Failure first and for as long as it lasts; the triggers wait while the creature has failed.
    any_state = [_go("fail.fail_dead", ("FailState", "equals", 1)), _go("fail.fail_ran", ("FailState", "equals", 2))]
    for trigger, to in [("OnHatch", "hatch"), ("OnReset", HUB), ("OnReactionHappy", "reactions.reaction_happy"),
                        ("OnReactionSad", "reactions.reaction_sad"), ("OnPoopHappy", "poop.poop_happy"),
                        ("OnPoopSad", "poop.poop_sad"), ("OnSleep", "sleep.sleep_start")]:
        any_state.append(_go(to, (trigger, "if", None), awake))
    return {"parameters": PARAMETERS,
            "layers": [{"name": "Base Layer", "weight": 1, "defaultState": HUB, "states": states,
                        "anyState": any_state}]}


def egg_controller(clip_of):
    """The egg view plays its states by name; the break ends on its last frame."""
    states = [{"name": name, "clip": clip_of(name)} for name in eggs.STATE_NAMES]
    return {"parameters": [], "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "idle", "states": states}]}


def view_template(name, sheet, first_frame, controller, view):
    """Root with the view's layout rectangle and its view component; the animated child draws the
    sheet, and its animator companion (the view's type + "Animator") takes the clips' sound events."""
    return {
        "name": name, "id": 1, "layer": SHEET_LAYER,
        "components": [
            {"type": "RectTransform", "id": 2,
             "fields": {"_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5], "_pivot": [0.5, 0.5],
                        "_sizeDelta": [FRAME, FRAME], "_anchoredPosition": [0, 0]}},
            {"type": view, "id": 3, "fields": {"_animator": {"ref": 13}}},
        ],
        "children": [{
            "name": "Sprite", "id": 10, "layer": SHEET_LAYER,
            # the sheet's pivot is at the bottom centre: this centres the frame on the rectangle
            "position": [0, -FRAME // 2, 0],
            "components": [
                {"type": "SpriteRenderer", "id": 11, "fields": {"_sprite": "%s#%s" % (sheet, first_frame)}},
                {"type": "Animator", "id": 12, "fields": {"_controller": controller}},
                {"type": view + "Animator", "id": 13},
            ],
        }],
    }


def _file_name(state):
    return state.replace(" ", "_")


def _check_sounds(data_dir, keys):
    known = {key.lower() for key, _, _ in sounds.parse_table(os.path.join(data_dir, "sounds.txt"))}
    unknown = sorted(k for k in keys if k.lower() not in known)
    if unknown:
        raise ValueError("clip events name sounds that are not generated: " + ", ".join(unknown))


def make_creature(output, name):
    folder = "Creatures/%s" % name
    sheet = "%s/%s" % (folder, name)
    events = {}
    for state, frame, key in CREATURE_EVENTS:
        events.setdefault(state, []).append((frame, key))
    for state, fps, loop, frames in creatures.STATES:
        output.write_json("%s/Clips/%s.clip.json" % (folder, _file_name(state)),
                          clip(state, sheet, fps, loop, len(frames), events.get(state, [])))
    controller = creature_controller(lambda state: "%s/Clips/%s" % (folder, _file_name(state)))
    output.write_json(sheet + ".controller.json", controller)
    output.write_json("Creatures/Creature_%s.template.json" % name,
                      view_template("Creature_" + name, sheet, "idle_neutral_0", sheet, "CreatureView"))


def make_egg(output, name):
    folder = "Eggs/%s" % name
    sheet = "%s/%s" % (folder, name)
    for state, fps, loop, frames in eggs.STATES:
        events = []
        if state.startswith("idle crack"):
            tilted = next(i for i, f in enumerate(frames) if f.get("tilt"))
            events.append((tilted, EGG_WOBBLE))
        output.write_json("%s/Clips/%s.clip.json" % (folder, _file_name(state)),
                          clip(state, sheet, fps, loop, len(frames), events))
    controller = egg_controller(lambda state: "%s/Clips/%s" % (folder, _file_name(state)))
    output.write_json(sheet + ".controller.json", controller)
    output.write_json("Eggs/Egg_%s.template.json" % name, view_template("Egg_" + name, sheet, "idle_0", sheet, "EggView"))


def make(output, data_dir):
    _check_sounds(data_dir, [key for _, _, key in CREATURE_EVENTS] + [EGG_WOBBLE])
    for species in creature_maps.load_all(data_dir):
        make_creature(output, species.name)
    for section in textmaps.load(os.path.join(data_dir, "eggs.txt")):
        if not section.name.startswith("motif_"):
            make_egg(output, section.name)
