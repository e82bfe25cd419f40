"""The avatar item templates: one per catalogue item that the avatar builds from a template.

Writes Avatar/<lower-cased id>.template.json for every item of the catalogue (assets/avatar_database.json)
outside the colour slots that is not a none item. The root is named after the item; it has one child per
part picture of data/avatar.txt, named after the picture, with a SpriteRenderer that shows it at the
sorting order of the part's layer. Every picture shares the avatar's frame (the base head and body sit at
the avatar's origin), so each part lies at the template's origin."""
from makers import avatar

# The avatar's sprite layers: id -> depth (the renderer's sorting order before a part's offset).
LAYER_DEPTHS = {
    "behind": -31000, "bg": -30000, "hair": 10000, "hair_above_all": 20000, "hair_behind_all": -20000,
    "shirt_front": -8000, "shirt_behind": -12000, "base_head": 0, "base_body": -10000, "face_eyes": 11000,
    "face_eyebrows": 12000, "face_nose": 2000, "face_mouth": 1000, "face_hairfront": 13000,
    "face_hairback": 500, "face_ears": 4000, "face_accessory": 5000, "front": 31000,
}
# The avatar sprite's colour modes by name, as the saved enumeration values.
COLOR_MODES = {"Default": 0, "Assigned": 1, "CustomHue": 100, "RGB_Replace": 200, "Hair": 300, "Skin": 400,
               "Eyes": 500, "Clothes": 600, "Accessory": 700}
COLOR_ID_NONE = 0
# Slots whose items are colours, not pictures: they have no template.
COLOUR_SLOTS = {1001, 3001, 4001, 4501, 5000, 6000}
PLACEMENT = [0, 0, 0]


class Part:
    """One picture of an item: what its sprite renderer shows and what the avatar sprite will need."""

    def __init__(self, sprite, layer, depth_offset, color_mode):
        if layer not in LAYER_DEPTHS:
            raise ValueError("%s: unknown layer %s" % (sprite, layer))
        if color_mode not in COLOR_MODES:
            raise ValueError("%s: unknown colour mode %s" % (sprite, color_mode))
        self.sprite = sprite
        self.layer = layer
        self.depth_offset = depth_offset
        self.color_mode = color_mode

    @property
    def name(self):
        return self.sprite.rsplit("/", 1)[1]

    @property
    def sorting_order(self):
        return LAYER_DEPTHS[self.layer] + self.depth_offset

    def avatar_sprite_fields(self):
        """The fields of the avatar sprite component this part will carry."""
        return {"_layerProperties": {"id": self.layer, "depthOffset": self.depth_offset},
                "_colorMode": COLOR_MODES[self.color_mode], "_colorID": COLOR_ID_NONE}


def item_parts(plist, item):
    """Parts of one item in drawing order; later parts on the same layer sort above earlier ones."""
    parts = []
    seen = {}
    for i, (_, _, layer, mode) in enumerate(plist):
        parts.append(Part(avatar.part_resource(item, i), layer, seen.get(layer, 0), mode))
        seen[layer] = seen.get(layer, 0) + 1
    return parts


def part_components(part, first_id):
    """The components of a part's object: its renderer and the avatar sprite that sorts and colours it."""
    return [{"type": "SpriteRenderer", "id": first_id,
             "fields": {"_sprite": part.sprite, "_sortingOrder": part.sorting_order}},
            {"type": "PlayerAvatarSprite", "id": first_id + 1, "fields": part.avatar_sprite_fields()}]


def template(item, parts):
    children = []
    for i, part in enumerate(parts):
        base = 10 * (i + 1)
        children.append({"name": part.name, "id": base, "position": PLACEMENT,
                         "components": part_components(part, base + 1)})
    return {"name": item, "id": 1, "children": children}


def template_items():
    """Ids of the catalogue's items that have a template, in catalogue order."""
    return [it["_id"] for it in avatar.catalogue()["_items"]
            if it["_type"] not in COLOUR_SLOTS and "_none" not in it["_id"].lower()]


def make(output, data_dir):
    table = avatar.load(data_dir)
    art = {item: plist for section in ("frames", "items") for item, plist in table[section]}
    for item in template_items():
        if item not in art:
            raise ValueError("avatar item %s has no parts in avatar.txt" % item)
        output.write_json("Avatar/%s.template.json" % item.lower(), template(item, item_parts(art[item], item)))
