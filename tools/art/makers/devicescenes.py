"""The device model scenes: one scene per device model, its single root object a copy of the model.

Writes Scenes/Devices/scene_device_<id>.scene.json for every device of data/devices.txt (the
placeholder "none" included). The root is named after the device id and holds the model's node tree:
"device_<id>" > "model" (the visible parts: "body", "body_*", "screen", "button_left|center|right",
details) and "tab" (the battery tab root). The parts the device view refers to get ids through
"nodeIds", so the root's components can point at them. The root carries DeviceView with its references
and the box over the body where soap bubbles may appear (in the root's space, the model loader's
frame: x mirrored); the placeholder "none" carries NoneDevice as well."""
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


def body_bounds(body_mesh):
    """The body's box in the root's space ({"center", "size"}); the model loader mirrors x."""
    lo, hi = devices.to_model(body_mesh).bounds()
    center = [-(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2]
    size = [hi[i] - lo[i] for i in range(3)]
    return {"center": [round(v, 5) + 0.0 for v in center], "size": [round(v, 5) for v in size]}


def root_components(device_id, ids, bounds):
    """The components of the model's root: DeviceView with its references to the screen, the buttons,
    the skinned parts, the model root and the tab root, and its bubble box; NoneDevice on the
    placeholder. The part managers are added by the device code when the model is set up."""
    top = "device_" + device_id
    ref = lambda path: {"ref": ids[top + path]}
    body = [{"ref": i} for path, i in sorted(ids.items(), key=lambda item: item[1])
            if path.startswith(top + "/model/body")]
    view = {"type": "DeviceView", "id": 2, "fields": {
        "_screen": ref("/model/screen"),
        "_buttonLeft": ref("/model/button_left"),
        "_buttonCenter": ref("/model/button_center"),
        "_buttonRight": ref("/model/button_right"),
        "_bodyRenderers": body,
        "_modelRoot": ref("/model"),
        "_tabRoot": ref("/tab"),
        "_bounds": bounds,
    }}
    components = [view]
    if device_id == "none":
        components.append({"type": "NoneDevice", "id": 3, "fields": {"_button": {"ref": SELECT_ID}}})
    return components


SELECT_ID = 4
DEVICE_LAYER = 14


def root_children(device_id, bounds):
    """The placeholder's tappable part: a box over the body with a button, which NoneDevice answers."""
    if device_id != "none":
        return []
    return [{"name": "[Select]", "id": SELECT_ID, "layer": DEVICE_LAYER, "position": bounds["center"],
             "components": [{"type": "BoxCollider", "id": SELECT_ID + 1, "fields": {"_size": bounds["size"]}},
                            {"type": "Button", "id": SELECT_ID + 2}]}]


def scene(device_id, part_names, body_mesh):
    ids = node_ids(device_id, part_names)
    root = {"name": device_id, "id": ROOT_ID, "model": MODEL % device_id, "nodeIds": ids}
    bounds = body_bounds(body_mesh)
    components = root_components(device_id, ids, bounds)
    if components:
        root["components"] = components
    children = root_children(device_id, bounds)
    if children:
        root["children"] = children
    return {"objects": [root]}


def make(output, data_dir):
    _, models, _ = devices.load(data_dir)
    for section, lines in models:
        parts, _ = devices.assemble(section, lines)
        body = next(mesh for name, mesh, _ in parts if name == "body")
        output.write_json(SCENE % section.name, scene(section.name, [name for name, _, _ in parts], body))
