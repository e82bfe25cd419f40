"""The HUD's item rows: UI/ItemRow_<receipt type>.template.json, one card per kind of grant.

Each card is a white panel 360 x 96 with the grant's picture on the left and its name (a term, set
by the row's code for the catalogue's things) and count on the right; its layout element's preferred
height is what a row's exit folds away. The HUD's item column, the level-up panel and the gift window
clone them. Texts are term keys (assets/Localisation/terms.csv)."""

from makers.hudtemplates import FONT, LAYER_UI, Ids, image, node, rect

SIZE = (360, 96)
INK = (0.23, 0.2, 0.25, 1)


def _text(ids, name, position, size, font_size, key=None, value=""):
    """A left-aligned text; with `key`, a Localizer gives it the term. Returns (node, text, localizer)."""
    text = {"type": "Text", "id": ids(), "fields": {"_text": value, "_font": FONT, "_fontSize": font_size, "_alignment": 3,
                                                  "_horizontalOverflow": 0, "_verticalOverflow": 1, "_color": list(INK),
                                                  "_raycastTarget": False}}
    components = [rect(ids, (0, 0.5), (0, 0.5), position, size, (0, 0.5)), text]
    localizer = None
    if key is not None:
        localizer = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": key}}}
        components.append(localizer)
    return node(ids, name, components), text, localizer


def _icon(ids, sprite, shadow=False):
    picture = image(ids, sprite)
    components = [rect(ids, (0, 0.5), (0, 0.5), (56, 0), (72, 72)), picture]
    if shadow:
        components.append({"type": "Shadow", "id": ids(), "fields": {"_effectDistance": [4, -4]}})
    return node(ids, "Icon", components), picture


def row(kind, sprite, name_key=None, second_key=None, count=False, shadow=False):
    """The template of one kind; the kind's fields are filled by `fields(refs)`."""
    ids = Ids()
    root_id = ids()
    root_rect = rect(ids, size=SIZE)
    element = {"type": "LayoutElement", "id": ids(), "fields": {"_preferredHeight": SIZE[1], "_preferredWidth": SIZE[0]}}
    background = node(ids, "Background", [rect(ids, (0, 0), (1, 1), (0, 0), (0, 0)), image(ids, "UI/Panels/panel_card", sliced=True)])
    icon, picture = _icon(ids, sprite, shadow)
    children = [background, icon]
    refs = {"icon": picture}
    if name_key is not None:
        name, _, localizer = _text(ids, "Name", (104, 14 if second_key else 0), (170 if count else 240, 40 if second_key else 72),
                                   26, name_key)
        refs["name"] = localizer
        children.append(name)
    if second_key is not None:
        second, _, localizer = _text(ids, "Skin", (104, -22), (240, 36), 22, second_key)
        refs["second"] = localizer
        children.append(second)
    if count:
        number, text, _ = _text(ids, "Count", (280, 0), (76, 60), 30, value="x1")
        refs["count"] = text
        children.append(number)
    component = {"type": kind, "id": ids(), "fields": {"_layoutElement": {"ref": element["id"]}}}
    return {"name": kind.replace("UIItemRow", "ItemRow_"), "id": root_id, "layer": LAYER_UI,
            "components": [root_rect, element, component], "children": children}, component, refs


def _ref(component):
    return {"ref": component["id"]}


def templates():
    """{receipt type name: template}"""
    out = {}

    t, c, r = row("UIItemRowConsumable", "Items/img_item_double", "items/double/name", count=True)
    c["fields"].update(_nameLocalizer=_ref(r["name"]), _countText=_ref(r["count"]), _icon=_ref(r["icon"]))
    out["Consumable"] = t

    t, c, r = row("UIItemRowGift", "UI/HUD/icon_gift", "hud/item gifts", count=True)
    c["fields"].update(_countText=_ref(r["count"]))
    out["Gifts"] = t

    t, c, r = row("UIItemRowDevice", "DeviceThumbnails/none", "hud/item device slot", "hud/item device slot")
    c["fields"].update(_deviceLocalizer=_ref(r["name"]), _skinLocalizer=_ref(r["second"]), _icon=_ref(r["icon"]))
    out["Device"] = t

    t, c, r = row("UIItemRowAvatar", "Avatar/img_icon_none", "hud/avatar", shadow=True)
    c["fields"].update(_avatarItemNameLocalizer=_ref(r["name"]), _icon=_ref(r["icon"]))
    out["Avatar"] = t

    t, c, r = row("UIItemRowBackground", "UI/HUD/icon_plus", "hud/goals")
    c["fields"].update(_backgroundNameLocalizer=_ref(r["name"]), _icon=_ref(r["icon"]))
    out["Background"] = t

    t, c, r = row("UIItemRowEgg", "UI/HUD/icon_egg", "hud/goals")
    c["fields"].update(_nameLocalizer=_ref(r["name"]), _eggIcon=_ref(r["icon"]))
    out["Egg"] = t

    t, c, r = row("UIItemRowDeviceSlot", "UI/HUD/icon_device_slot", "hud/item device slot")
    out["DeviceSlot"] = t

    t, c, r = row("UIItemRowStars", "UI/HUD/icon_star", "hud/item stars", count=True)
    c["fields"].update(_countText=_ref(r["count"]))
    out["Stars"] = t
    return out


def make(output, data_dir):
    for kind, template in templates().items():
        output.write_json("UI/ItemRow_%s.template.json" % kind, template)
