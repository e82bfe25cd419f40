"""The phone's room app: every background as a tilted photo card in a horizontal snapping list, the
background's name under it, one text for its standing (owned, price, level lock, not for sale) and one
action (in the room already, select, buy, or none). Texts are term keys (section "Phone", block "Room
app" of assets/Localisation/terms.csv). Written to Phone/Screens/RoomScreen.template.json."""

from makers.phonetemplates import (GREYED, HELP_MESSAGES, LAYER_PHONE, SOUND_CONFIRM, WHEEL_STEP, WHITE, Ids, button, full, image,
                                   label, node, rect, ref, value_text)

# One page of the list is the whole viewport, so the card under the cursor is centred.
PAGE = (720, 660)
CARD = (440, 560)
LIST_Y = 150
STATUS_Y = -250
ACTION_Y = -380


def card(ids, snapper):
    photo = image(ids, None)
    photo["fields"]["_preserveAspect"] = True
    body_rect = rect(ids, size=CARD)
    frame = node(ids, "Card", [body_rect, image(ids, "UI/Panels/panel_card", sliced=True)],
                 [node(ids, "Photo", [full(ids, (20, 20, 20, 20)), photo])])
    element = {"type": "PhoneRoomScreenListElement", "id": ids(), "fields": {
        "_snapper": ref(snapper), "_contentRect": ref(body_rect), "_image": ref(photo)}}
    entry = node(ids, "ListElement", [rect(ids, (0, 0.5), (0, 0.5), (0, 0), PAGE),
                                      {"type": "LayoutElement", "id": ids(),
                                       "fields": {"_preferredWidth": PAGE[0], "_preferredHeight": PAGE[1]}},
                                      element], [frame])
    return entry, element


def card_list(ids, fields):
    snapper = {"type": "ScrollRectSnapper", "id": ids()}
    content_rect = rect(ids, (0, 0.5), (0, 0.5), (0, 0), PAGE, (0, 0.5))
    template, element = card(ids, snapper)
    content = node(ids, "Content", [content_rect,
                                    {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {
                                        "_spacing": 0, "_childAlignment": 3, "_childControlWidth": True,
                                        "_childControlHeight": True, "_childForceExpandWidth": False,
                                        "_childForceExpandHeight": False}},
                                    {"type": "ContentSizeFitter", "id": ids(), "fields": {"_horizontalFit": 2}}],
                   [template])
    viewport_rect = full(ids)
    viewport = node(ids, "Viewport", [viewport_rect, {"type": "RectMask2D", "id": ids()}], [content])
    scroll = {"type": "ScrollRect", "id": ids(), "fields": {
        "_content": ref(content_rect), "_viewport": ref(viewport_rect), "_horizontal": True, "_vertical": False,
        "_movementType": 1, "_scrollSensitivity": WHEEL_STEP}}
    fields.update({"_snapper": ref(snapper), "_listElementTemplate": ref(element)})
    # The scroll view takes drags over the whole list, so it carries a see-through image to be hit.
    return node(ids, "List", [rect(ids, position=(0, LIST_Y), size=PAGE), image(ids, None, (1, 1, 1, 0), raycast=True),
                              scroll, snapper], [viewport])


def panel(ids, name, children, position=(0, STATUS_Y), size=(560, 70)):
    return node(ids, name, [rect(ids, position=position, size=size)], children, active=False)


def status(ids, fields):
    # Filled with the card's name; the default room's until the cursor lands.
    name = label(ids, "Name", "backgrounds/office", (0, -150), (600, 70), 46)
    fields["_nameLocalizer"] = ref(name["components"][2])
    cost, cost_text = value_text(ids, "Cost", (20, 0), (200, 64), 44, alignment=3)
    cost["components"][0]["fields"]["_pivot"] = [0, 0.5]
    star = node(ids, "Star", [rect(ids, position=(-20, 0), size=(60, 60)), image(ids, "UI/HUD/icon_star")])
    locked = label(ids, "Text", "phone/room/locked", (0, 0), (560, 64), 34)
    fields.update({
        "_costText": ref(cost_text),
        "_levelRequirementLocalizer": ref(locked["components"][2])})
    panels = [
        ("_costTextPanel", panel(ids, "CostPanel", [star, cost])),
        ("_purchasedTextPanel", panel(ids, "PurchasedPanel", [label(ids, "Text", "phone/room/owned", (0, 0), (560, 64), 34)])),
        ("_unableTextPanel", panel(ids, "UnablePanel", [label(ids, "Text", "phone/room/unavailable", (0, 0), (560, 64), 34)])),
        ("_lockedUntilLevelTextPanel", panel(ids, "LockedUntilLevelPanel", [locked])),
    ]
    for field, entry in panels:
        fields[field] = {"ref": entry["id"]}
    return [name] + [entry for _, entry in panels]


def actions(ids, fields):
    def action(name, sprite, key, field):
        entry, component = button(ids, name, sprite, (0, ACTION_Y), (300, 100), press=SOUND_CONFIRM, sliced=True,
                                  children=[label(ids, "Label", key, (0, 0), (280, 70), 38, WHITE)])
        entry["active"] = False
        fields[field] = ref(component)
        return entry

    def plate(name, sprite, key, field, color=WHITE):
        entry = node(ids, name, [rect(ids, position=(0, ACTION_Y), size=(300, 100)), image(ids, sprite, sliced=True)],
                     [label(ids, "Label", key, (0, 0), (280, 70), 34, color)], active=False)
        fields[field] = {"ref": entry["id"]}
        return entry

    return [action("Button_Buy", "UI/Buttons/button_green", "phone/room/buy", "_buyButton"),
            action("Button_Select", "UI/Buttons/button_blue", "phone/room/select", "_selectButton"),
            plate("AlreadySelected", "UI/Buttons/button_yellow", "phone/room/selected", "_alreadySelectedPanel"),
            plate("UnableToSelect", "UI/Buttons/button_grey", "phone/room/unable", "_unableToSelectPanel", GREYED)]


def room_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_titleLocKey": "phone/apps/room", "_helpMessage": HELP_MESSAGES["room"]}
    children = [card_list(ids, fields)] + status(ids, fields) + actions(ids, fields)
    screen = {"type": "PhoneRoomScreen", "id": ids(), "fields": fields}
    return {"name": "RoomScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": children}


def make(output, data_dir):
    output.write_json("Phone/Screens/RoomScreen.template.json", room_screen())
