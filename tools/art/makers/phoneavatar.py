"""The phone's avatar app: Phone/Screens/AvatarScreen.template.json.

Under the shared header bar: the avatar, filmed on a stage of its own (taken off the canvas at run
time) into a picture; the group tabs, the group's slot row and the horizontal list of the slot's
items, each row built at run time from its hidden button; the item's name and slot; and the five
panels and four controls of the item's standing (worn, owned, locked until a level, for sale, not
for sale). Texts are term keys (section "Phone" of assets/Localisation/terms.csv)."""

from makers.phonetemplates import (HELP_MESSAGES, INK, LAYER_PHONE, SOUND_CONFIRM, WHEEL_STEP, WHITE, Ids, button, full, image,
                                   label, node, rect, ref, value_text)

# Avatar slot values of the catalogue.
FRAME_BACKGROUND, HAIR, HAIR_COLOR = 0, 1000, 1001
FACE_EYES, FACE_EYEBROWS, FACE_EARS, FACE_NOSE, FACE_MOUTH, FACE_HAIR = 2000, 2001, 2002, 2003, 2004, 2006
SKIN_COLOR, SHIRT, SHIRT_COLOR, ACCESSORY, ACCESSORY_COLOR, EYE_COLOR = 3001, 4000, 4001, 4500, 4501, 5000


def icon(name):
    return "Avatar/img_icon_" + name


# The groups of the tabs: label, tab icon, first slot, slots.
GROUPS = [
    ("face", icon("eyes_round"), FACE_EYES, [SKIN_COLOR, FACE_EYES, EYE_COLOR, FACE_EYEBROWS, FACE_EARS, FACE_NOSE, FACE_MOUTH,
                                              FACE_HAIR]),
    ("hair", icon("hair_short"), HAIR, [HAIR, HAIR_COLOR]),
    ("clothes", icon("shirt_tee"), SHIRT, [SHIRT, SHIRT_COLOR, ACCESSORY, ACCESSORY_COLOR]),
    ("frame", icon("frame_stars"), FRAME_BACKGROUND, [FRAME_BACKGROUND]),
]

SLOT_ICONS = {
    "_frame": icon("frame_stars"), "_color": icon("color"), "_body": icon("shirt_tee"), "_hair": icon("hair_short"),
    "_face": icon("eyes_round"), "_faceEyes": icon("eyes_round"), "_faceEyebrows": icon("eyebrows_arched"),
    "_faceEars": icon("ears_round"), "_faceNose": icon("nose_round"), "_faceMouth": icon("mouth_smile"),
    "_faceHair": icon("facehair_beard"), "_shirt": icon("shirt_tee"), "_sunglasses": icon("accessory_glasses"),
}

BACKGROUND = (0.95, 0.94, 0.99, 1)
STAGE_SKY = (0.62, 0.8, 0.93, 1)
ACCENT = (1, 0.82, 0.36, 1)


def top(ids, y, size):
    """A rectangle centred `y` below the display's top edge."""
    return rect(ids, (0.5, 1), (0.5, 1), (0, -y), size)


def preview(ids):
    """The raw image that shows the avatar, and the stage it is filmed on (off the phone's layer)."""
    camera = {"type": "Camera", "id": ids(), "fields": {
        "_orthographic": True, "_orthographicSize": 1.55, "_nearClipPlane": 0.1, "_farClipPlane": 30, "_clearFlags": 2,
        "_backgroundColor": list(STAGE_SKY), "_cullingMask": 1, "_depth": -20}}
    camera_node = {"name": "Camera", "id": ids(), "position": [0, 0, -10], "components": [camera, {"type": "PlayerAvatarCamera",
                                                                                                  "id": ids()}]}
    avatar = {"name": "AvatarSystem", "id": ids(), "position": [0, -0.05, 0], "components": [{"type": "AvatarSystem", "id": ids()}],
              "children": [{"name": "PlayerAvatar", "id": ids(), "template": "Avatar/PlayerAvatar"}]}
    stage = {"name": "AvatarStage", "id": ids(), "components": [], "children": [camera_node, avatar]}
    raw = {"type": "RawImage", "id": ids(), "fields": {"_color": list(WHITE), "_raycastTarget": False}}
    view = {"type": "PhoneAvatarScreenPreview", "id": ids(), "fields": {"_stage": ref(stage), "_camera": ref(camera),
                                                                       "_image": ref(raw)}}
    frame = node(ids, "Frame", [full(ids, (-8, -8, -8, -8)), image(ids, "UI/Panels/panel_card", sliced=True)])
    picture = node(ids, "Picture", [full(ids), raw])
    return node(ids, "AvatarPreview", [top(ids, 350, (440, 440)), view], [frame, picture, stage])


def row(ids, name, y, height, template, spacing=12):
    layout = {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {
        "_spacing": spacing, "_childAlignment": 4, "_childControlWidth": False, "_childControlHeight": False,
        "_childForceExpandWidth": False, "_childForceExpandHeight": False}}
    return node(ids, name, [top(ids, y, (700, height)), layout], [template])


def hit_area(ids):
    return image(ids, None, (1, 1, 1, 0), raycast=True)


def tab_template(ids):
    background_rect = rect(ids, size=(150, 92))
    background = node(ids, "TabBackground", [background_rect, image(ids, "UI/Buttons/button_white", ACCENT, sliced=True)])
    icon_image = image(ids, None)
    icon_node = node(ids, "Icon", [rect(ids, size=(72, 72)), icon_image])
    component = {"type": "PhoneAvatarScreenSlotSelectorButton", "id": ids(), "fields": {
        "_image": ref(icon_image), "_tabBackground": ref(background_rect)}}
    tab = node(ids, "Tab", [rect(ids, size=(150, 92)), {"type": "CanvasGroup", "id": ids()}, hit_area(ids), component],
               [background, icon_node], active=False)
    return tab, component


def slot_template(ids):
    background_rect = rect(ids, size=(80, 96))
    background = node(ids, "Background", [background_rect, image(ids, "UI/Panels/panel_card", ACCENT, sliced=True)])
    icon_image = image(ids, None)
    icon_node = node(ids, "Icon", [rect(ids, size=(64, 64)), icon_image])
    component = {"type": "PhoneAvatarScreenSubSlotSelectorButton", "id": ids(), "fields": {
        "_image": ref(icon_image), "_background": ref(background_rect)}}
    slot = node(ids, "Slot", [rect(ids, size=(80, 96)), {"type": "CanvasGroup", "id": ids()}, hit_area(ids), component],
                [background, icon_node], active=False)
    return slot, component


def item_template(ids):
    selection_rect = rect(ids, size=(150, 150))
    selection = node(ids, "Selection", [selection_rect, image(ids, "UI/Panels/panel_card", ACCENT, sliced=True)])
    background_image = image(ids, "UI/Panels/panel_card", sliced=True)
    background = node(ids, "Background", [rect(ids, size=(136, 136)), background_image])
    icon_image = image(ids, None)
    shadow = {"type": "Shadow", "id": ids(), "fields": {"_effectColor": [0, 0, 0, 0.5], "_effectDistance": [4, -4]}}
    icon_node = node(ids, "Icon", [rect(ids, size=(112, 112)), icon_image, shadow])
    component = {"type": "PhoneAvatarScreenItemSelectorButton", "id": ids(), "fields": {
        "_iconImage": ref(icon_image), "_iconImageShadow": ref(shadow), "_backgroundImage": ref(background_image),
        "_selectionImage": ref(selection_rect)}}
    item = node(ids, "Item", [rect(ids, size=(150, 150)), {"type": "CanvasGroup", "id": ids()},
                              {"type": "LayoutElement", "id": ids(), "fields": {"_preferredWidth": 150, "_preferredHeight": 150}},
                              hit_area(ids), component], [selection, background, icon_node], active=False)
    return item, component


def item_list(ids):
    template, template_component = item_template(ids)
    content_rect = rect(ids, (0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5))
    content = node(ids, "Content", [content_rect,
                                    {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {
                                        "_padding": {"left": 20, "right": 20, "top": 0, "bottom": 0},
                                        "_spacing": 16, "_childAlignment": 3, "_childControlWidth": True,
                                        "_childControlHeight": False, "_childForceExpandWidth": False,
                                        "_childForceExpandHeight": False}},
                                    {"type": "ContentSizeFitter", "id": ids(), "fields": {"_horizontalFit": 2}}], [template])
    scroll = {"type": "ScrollRect", "id": ids(), "fields": {"_content": ref(content_rect), "_horizontal": True, "_vertical": False,
                                                           "_movementType": 2, "_scrollSensitivity": WHEEL_STEP}}
    scroll_node = node(ids, "ItemList", [top(ids, 890, (700, 170)), {"type": "CanvasGroup", "id": ids()},
                                         image(ids, None, (0.88, 0.86, 0.95, 1), raycast=True), {"type": "RectMask2D", "id": ids()},
                                         scroll], [content])
    return scroll_node, scroll, template_component


def panel(ids, name, children, x=-160):
    return node(ids, name, [rect(ids, position=(x, 0), size=(320, 100))], children, active=False)


def marker(ids, name, key, color):
    marker_rect = rect(ids, position=(170, 0), size=(280, 96))
    entry = node(ids, name, [marker_rect, image(ids, "UI/Buttons/button_grey", color, sliced=True)],
                 [label(ids, "Label", key, (0, 0), (260, 70), 34, WHITE)], active=False)
    return entry, marker_rect


def standing(ids, fields):
    """The panels and controls of the current item's standing, side by side under the list."""
    # The price starts 10 right of the star's edge, so the star never covers its first digit.
    price, price_text = value_text(ids, "Price", (56, 0), (180, 80), 48, INK, alignment=3)
    star = node(ids, "Star", [rect(ids, position=(-80, 0), size=(72, 72)), image(ids, "UI/HUD/icon_star")])
    unpurchased = panel(ids, "PriceUnpurchased", [star, price])
    purchased = panel(ids, "PricePurchased", [label(ids, "Label", "phone/avatar/owned", (0, 0), (300, 80), 36)])
    selected = panel(ids, "PriceSelected", [label(ids, "Label", "phone/avatar/wearing", (0, 0), (300, 80), 36)])
    locked = panel(ids, "PriceLocked", [label(ids, "Label", "phone/avatar/notforsale", (0, 0), (300, 80), 34, wrap=True)])
    level = label(ids, "Label", "phone/avatar/levellocked", (0, 0), (300, 80), 34, wrap=True)
    level_panel = panel(ids, "LockedUntilLevel", [level])
    buy, buy_button = button(ids, "Button_Buy", "UI/Buttons/button_green", (170, 0), (280, 96), press=SOUND_CONFIRM, sliced=True,
                             children=[label(ids, "Label", "phone/avatar/buy", (0, 0), (260, 70), 38, WHITE)])
    buy["active"] = False
    select, select_button = button(ids, "Button_Select", "UI/Buttons/button_blue", (170, 0), (280, 96), press=SOUND_CONFIRM,
                                   sliced=True, children=[label(ids, "Label", "phone/avatar/select", (0, 0), (260, 70), 38, WHITE)])
    select["active"] = False
    # Tints dark enough for the white words to read on them (4.5 to 1).
    worn, worn_rect = marker(ids, "Marker_Selected", "phone/avatar/worn", (0.33, 0.56, 0.37, 1))
    locked_marker, locked_rect = marker(ids, "Marker_Locked", "phone/avatar/locked", (0.5, 0.5, 0.54, 1))
    fields.update({
        "_priceText": ref(price_text),
        "_pricePurchasedPanel": {"ref": purchased["id"]}, "_priceUnpurchasedPanel": {"ref": unpurchased["id"]},
        "_priceLockedPanel": {"ref": locked["id"]}, "_priceSelectedPanel": {"ref": selected["id"]},
        "_lockedUntilLevelTextPanel": {"ref": level_panel["id"]},
        "_levelRequirementLocalizer": ref(level["components"][2]),
        "_buttonUnpurchasedBuyButton": ref(buy_button), "_buttonPurchasedSelectButton": ref(select_button),
        "_buttonSelected": ref(worn_rect), "_buttonLocked": ref(locked_rect)})
    card = node(ids, "CardBackground", [full(ids), image(ids, "UI/Panels/panel_card", sliced=True)])
    return node(ids, "Standing", [top(ids, 1150, (680, 130))],
                [card, unpurchased, purchased, selected, locked, level_panel, buy, select, worn, locked_marker])


def avatar_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_titleLocKey": "phone/apps/avatar", "_helpMessage": HELP_MESSAGES["avatar"]}

    item_row, scroll, item_button = item_list(ids)
    items = {"type": "PhoneAvatarScreenItemSelector", "id": ids(), "fields": {"_buttonTemplate": ref(item_button),
                                                                             "_scrollRect": ref(scroll)}}
    item_row["components"].append(items)

    slot_button_node, slot_button = slot_template(ids)
    slots_row = row(ids, "SlotRow", 740, 100, slot_button_node, spacing=6)
    subslots = {"type": "PhoneAvatarScreenSubSlotSelector", "id": ids(), "fields": {
        "_buttonTemplate": ref(slot_button), "_viewSelector": ref(items), "_slotIcons": SLOT_ICONS}}
    slots_row["components"].append(subslots)

    tab_node, tab_button = tab_template(ids)
    tabs_row = row(ids, "GroupTabs", 630, 92, tab_node, spacing=14)
    tabs_row["components"].append({"type": "RectMask2D", "id": ids()})
    groups = {"type": "PhoneAvatarScreenSlotSelector", "id": ids(), "fields": {
        "_subslotSelector": ref(subslots), "_buttonTemplate": ref(tab_button),
        "_slots": [{"slotName": name, "iconSprite": sprite, "startSlot": start, "slots": slots} for name, sprite, start, slots in GROUPS]}}
    tabs_row["components"].append(groups)
    tabs_back = node(ids, "GroupTabsBackground", [top(ids, 668, (720, 16)), image(ids, None, (1, 0.82, 0.36, 1))])

    name_label = label(ids, "ItemName", "", (0, -980), (680, 56), 42, anchor=(0.5, 1))
    group_label = label(ids, "ItemGroup", "", (0, -1030), (680, 40), 30, (0.23, 0.2, 0.25, 0.7), anchor=(0.5, 1))
    fields.update({"_itemNameLocalizer": ref(name_label["components"][2]), "_itemGroupLocalizer": ref(group_label["components"][2]),
                   "_slotSelector": ref(groups), "_subslotSelector": ref(subslots), "_itemSelector": ref(items)})
    children = [preview(ids), tabs_back, tabs_row, slots_row, item_row, name_label, group_label, standing(ids, fields)]
    screen = {"type": "PhoneAvatarScreen", "id": ids(), "fields": fields}
    return {"name": "AvatarScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()}, image(ids, None, BACKGROUND, raycast=True), screen],
            "children": children}


def make(output, data_dir):
    output.write_json("Phone/Screens/AvatarScreen.template.json", avatar_screen())
