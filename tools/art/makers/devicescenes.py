"""The device model scenes: one scene per device model, its single root object a copy of the model.

Writes Scenes/Devices/scene_device_<id>.scene.json for every device of data/devices.txt (the
placeholder "none" included). The root is named after the device id and holds the model's node tree:
"device_<id>" > "model" (the visible parts: "body", "body_*", "screen", "button_left|center|right",
details) and "tab" (the battery tab root). The parts the device view refers to get ids through
"nodeIds", so the root's components can point at them."""
from makers import devices

SCENE = "Scenes/Devices/scene_device_%s.scene.json"
MODEL = "Devices/Models/%s"
ROOT_ID = 1
FIRST_NODE_ID = 10
BUTTONS = ("button_left", "button_center", "button_right")


def referenced_parts(part_names):
    """The model's parts the device view refers to, in a fixed order: the screen, the three buttons,
    then every skinned part ("body" and "body_*") in model order."""
    wanted = ["screen"] + list(BUTTONS)
    missing = [name for name in wanted + ["body"] if name not in part_names]
    if missing:
        raise ValueError("device model lacks " + ", ".join(missing))
    return wanted + [name for name in part_names if name == "body" or name.startswith("body_")]


def node_ids(device_id, part_names):
    """{node path from the scene root: id} for the model root, the tab root and the referenced parts."""
    top = "device_" + device_id
    paths = [top + "/model", top + "/tab"] + [top + "/model/" + name for name in referenced_parts(part_names)]
    return {path: FIRST_NODE_ID + i for i, path in enumerate(paths)}


def root_components(device_id, ids):
    """The components of the model's root. The device view (DeviceView with its references to
    ids[".../model/screen"], the buttons, the body parts, ".../model" and ".../tab"), its skin manager,
    and NoneDevice on the placeholder belong to the device code; their entries go here once those types
    are registered. Until then the root carries none, so the scene loads without unknown types."""
    return []


def scene(device_id, part_names):
    ids = node_ids(device_id, part_names)
    root = {"name": device_id, "id": ROOT_ID, "model": MODEL % device_id, "nodeIds": ids}
    components = root_components(device_id, ids)
    if components:
        root["components"] = components
    return {"objects": [root]}


def make(output, data_dir):
    _, models, _ = devices.load(data_dir)
    for section, lines in models:
        parts, _ = devices.assemble(section, lines)
        output.write_json(SCENE % section.name, scene(section.name, [name for name, _, _ in parts]))
