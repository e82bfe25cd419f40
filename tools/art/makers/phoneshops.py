"""The phone's shops of what the player owns: the devices app (device tabs, skin slots and the chosen
skin's picture, price and action), the items app (the consumables with their counts and use controls),
the gifts app (gifts opened, or earned by an advert) and the rewards app (goals in groups with
their targets and collect controls). Built from the phone's own pieces
(makers/phonetemplates.py); texts are term keys of the section "Phone" of assets/Localisation/terms.csv."""

from makers.phonetemplates import (DISPLAY, GREYED, HELP_MESSAGES, INK, LAYER_PHONE, SOUND_CONFIRM, WHEEL_STEP, WHITE, Ids, button,
                                   full, image, label, node, rect, ref, text, value_text)

TAB = (96, 100)
SLOT = (92, 92)
SUBDUED = (0.45, 0.42, 0.5, 1)
# The width of the screen inside its margins of 24.
CONTENT_WIDTH = DISPLAY[0] - 48


def wrapped_label(ids, name, position, size, font_size, color=INK, alignment=6):
    """A text the code gives its term, from `position` at the left of its row: it wraps at its width and
    sits on the bottom of its box (lower left unless `alignment` says otherwise)."""
    entry = label(ids, name, "", position, size, font_size, color, anchor=(0, 0.5), alignment=alignment)
    entry["components"][0]["fields"]["_pivot"] = [0, 0.5]
    entry["components"][1]["fields"]["_horizontalOverflow"] = 0
    return entry


def strip(ids, name, y, height, row):
    """A row that scrolls sideways under the header: the copies of `row` side by side. It keeps to the screen's
    margins, as the title over it, so that a row longer than the screen is cut there and not at the screen's edge;
    its width is fixed for the same reason as the title's."""
    content_rect = rect(ids, (0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5))
    content = node(ids, "Content", [content_rect,
                                    {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {
                                        "_spacing": 8, "_childAlignment": 3, "_childControlWidth": False,
                                        "_childControlHeight": False, "_childForceExpandWidth": False,
                                        "_childForceExpandHeight": False, "_padding": {"left": 0, "right": 0}}},
                                    {"type": "ContentSizeFitter", "id": ids(), "fields": {"_horizontalFit": 2}}], [row])
    scroll = {"type": "ScrollRect", "id": ids(), "fields": {"_content": ref(content_rect), "_horizontal": True,
                                                           "_vertical": False, "_movementType": 2,
                                                           "_scrollSensitivity": WHEEL_STEP}}
    return node(ids, name, [rect(ids, (0.5, 1), (0.5, 1), (0, y), (CONTENT_WIDTH, height), (0.5, 1)), {"type": "CanvasGroup", "id": ids()},
                            image(ids, None, (1, 1, 1, 0.01), raycast=True), {"type": "RectMask2D", "id": ids()}, scroll],
                [content])


def thumbnail(ids):
    """The picture and its lock: (content node, content rect, image, lock node)."""
    picture = image(ids, None)
    lock = node(ids, "Lock", [rect(ids, (1, 0), (1, 0), (-18, 18), (36, 36)), image(ids, "UI/HUD/icon_lock")], active=False)
    content_rect = full(ids)
    content = node(ids, "Content", [content_rect], [node(ids, "Image", [full(ids, (8, 8, 8, 8)), picture]), lock])
    return content, content_rect, picture, lock


def device_tab(ids):
    content, content_rect, picture, lock = thumbnail(ids)
    # The chosen tab stands a quarter of its height up out of the row and the others sink by a share of
    # it (the button's UNSELECTED_DROP), so that every tab stays in the row.
    background_rect = rect(ids, position=(0, TAB[1] / 4), size=TAB)
    background = node(ids, "TabBackground", [background_rect, image(ids, "UI/Panels/panel_card", sliced=True)], [content])
    component = {"type": "PhoneDevicesScreenDeviceSelectorButton", "id": ids(), "fields": {
        "_image": ref(picture), "_tabBackground": ref(background_rect), "_contentPanel": ref(content_rect),
        "_lockIcon": {"ref": lock["id"]}}}
    tab = node(ids, "TabTemplate", [rect(ids, size=TAB), image(ids, None, (1, 1, 1, 0.01), raycast=True), component],
               [background], active=False)
    return tab, component


def skin_slot(ids):
    content, content_rect, picture, lock = thumbnail(ids)
    content["components"].append(image(ids, "UI/Panels/panel_card", sliced=True))
    content["children"].insert(0, content["children"].pop(0))
    component = {"type": "PhoneDevicesScreenSkinSelectorButton", "id": ids(), "fields": {
        "_image": ref(picture), "_contentPanel": ref(content_rect), "_lockIcon": {"ref": lock["id"]}}}
    slot = node(ids, "SlotTemplate", [rect(ids, size=SLOT), image(ids, None, (1, 1, 1, 0.01), raycast=True), component],
                [content], active=False)
    return slot, component


def action(ids, fields, y):
    """The five looks of the action: a control (a button or a greyed plate) with its text over it."""
    buy, buy_button = button(ids, "Button_Buy", "UI/Buttons/button_green", (0, y), (360, 110), press=SOUND_CONFIRM,
                             sliced=True, children=[node(ids, "Star", [rect(ids, (0, 0.5), (0, 0.5), (56, 0), (56, 56)),
                                                                        image(ids, "UI/HUD/icon_star")])])
    select, select_button = button(ids, "Button_Select", "UI/Buttons/button_blue", (0, y), (360, 110),
                                   press=SOUND_CONFIRM, sliced=True)
    in_use = node(ids, "InUsePlate", [rect(ids, position=(0, y), size=(360, 110)),
                                      image(ids, "UI/Buttons/button_white", sliced=True)])
    unable = node(ids, "UnablePlate", [rect(ids, position=(0, y), size=(360, 110)),
                                       image(ids, "UI/Buttons/button_grey", sliced=True)])
    # The words stand on the plates' faces, a little above the plates' middle, clear of their lips.
    face_y = y + 5
    price_node, price_text = value_text(ids, "Price", (30, y), (220, 70), 44, WHITE)
    buy_text = node(ids, "BuyText", [rect(ids, position=(0, 0), size=(10, 10))], [price_node])
    select_text = label(ids, "SelectText", "phone/devices/select", (0, face_y), (320, 76), 40, WHITE)
    in_use_text = label(ids, "InUseText", "phone/devices/in use", (0, face_y), (320, 76), 38)
    unable_text = label(ids, "NotForSaleText", "phone/devices/not for sale", (0, face_y), (320, 76), 34, GREYED)
    locked_text = label(ids, "LockedText", "phone/devices/locked until level", (0, face_y), (320, 76), 34, GREYED)
    level_localizer = locked_text["components"][2]
    fields.update({"_buyButton": ref(buy_button), "_buyTextPanel": {"ref": buy_text["id"]},
                   "_selectButton": ref(select_button), "_selectTextPanel": {"ref": select_text["id"]},
                   "_alreadySelectedButtonPanel": {"ref": in_use["id"]},
                   "_alreadySelectedTextPanel": {"ref": in_use_text["id"]},
                   "_unableToBuyButtonPanel": {"ref": unable["id"]}, "_unableToBuyTextPanel": {"ref": unable_text["id"]},
                   "_lockedUntilLevelTextPanel": {"ref": locked_text["id"]}, "_priceText": ref(price_text),
                   "_levelRequirementLocalizer": ref(level_localizer)})
    controls = [buy, select, in_use, unable, buy_text, select_text, in_use_text, unable_text, locked_text]
    for control in controls:
        control["active"] = False
    return controls


def row_title(ids, name, key, y):
    """A title over a row, its top `y` below the screen's top edge. Its width is fixed rather than stretched,
    so that it keeps its room while the screen waits among the spare screens, which have no size."""
    return node(ids, name, [rect(ids, (0.5, 1), (0.5, 1), (0, y), (CONTENT_WIDTH, 40), (0.5, 1)),
                            text(ids, "", 28, SUBDUED, 3, wrap=True),
                            {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": key}}}])


def devices_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_titleLocKey": "phone/apps/devices", "_helpMessage": HELP_MESSAGES["devices"]}
    tab, tab_component = device_tab(ids)
    slot, slot_component = skin_slot(ids)
    skins = {"type": "PhoneDevicesScreenSkinSelector", "id": ids(), "fields": {"_buttonTemplate": ref(slot_component)}}
    tabs = {"type": "PhoneDevicesScreenDeviceSelector", "id": ids(), "fields": {
        "_buttonTemplate": ref(tab_component), "_skinSelector": ref(skins)}}
    devices_title = row_title(ids, "DevicesLabel", "phone/devices/choose device", -122)
    tab_strip = strip(ids, "DeviceTabs", -160, 150, tab)
    tab_strip["components"].append(tabs)
    skins_title = row_title(ids, "SkinsLabel", "phone/devices/choose skin", -314)
    slot_strip = strip(ids, "SkinSlots", -355, 110, slot)
    slot_strip["components"].append(skins)
    picture = image(ids, None)
    container_rect = rect(ids, position=(0, 150), size=(340, 340))
    container = node(ids, "DevicePicture", [container_rect], [node(ids, "Image", [full(ids), picture])])
    device_name = label(ids, "DeviceName", "", (0, -100), (640, 70), 48)
    skin_name = label(ids, "SkinName", "", (0, -160), (640, 56), 36, SUBDUED)
    fields.update({"_deviceSelector": ref(tabs), "_skinSelector": ref(skins), "_deviceImageContainer": ref(container_rect),
                   "_deviceImage": ref(picture), "_deviceNameLocalizer": ref(device_name["components"][2]),
                   "_skinNameLocalizer": ref(skin_name["components"][2])})
    panel = node(ids, "Panel", [rect(ids, (0.5, 0.5), (0.5, 0.5), (0, -240), (720, 900))],
                 [container, device_name, skin_name] + action(ids, fields, -300))
    screen = {"type": "PhoneDevicesScreen", "id": ids(), "fields": fields}
    return {"name": "DevicesScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": [devices_title, tab_strip, skins_title, slot_strip, panel]}


ROW_HEIGHT = 220


def consumable_row(ids):
    """One item: picture, name, description, count, and the use control (a live button, or a greyed plate)."""
    icon = image(ids, None)
    icon_node = node(ids, "Icon", [rect(ids, (0, 0.5), (0, 0.5), (95, 0), (130, 130)), icon])
    # The count sits on a dark badge over the picture's corner: the code colours it white, or orange
    # when none is left, and neither reads on the light card.
    count_node, count_text = value_text(ids, "Count", (0, 0), (110, 52), 34)
    badge = node(ids, "CountBadge", [rect(ids, (0, 0.5), (0, 0.5), (140, -55), (110, 52)),
                                     image(ids, "UI/Panels/panel_dark", sliced=True)], [count_node])
    # The name and the description wrap in the room right of the badge: the name over the use control,
    # far enough above it that its lowest marks keep clear, and the description beside it, ending well
    # short of it so that its lines, mirrored to the right, do not run into it.
    name = wrapped_label(ids, "Name", (206, 54), (430, 76), 30)
    description = wrapped_label(ids, "Description", (206, -44), (246, 116), 22, SUBDUED, alignment=0)
    # The word stands on the button's face, a little above the middle of the button, clear of its lip.
    use, use_button = button(ids, "Button_Use", "UI/Buttons/button_green", (0, 0), (180, 80), press=SOUND_CONFIRM,
                             sliced=True, children=[label(ids, "Label", "phone/items/use", (0, 4), (150, 52), 28, WHITE)])
    enabled = node(ids, "UseEnabled", [rect(ids, (1, 0.5), (1, 0.5), (-110, -40), (180, 80))], [use], active=False)
    disabled = node(ids, "UseDisabled", [rect(ids, (1, 0.5), (1, 0.5), (-110, -40), (180, 80)),
                                         image(ids, "UI/Buttons/button_grey", sliced=True)],
                    [label(ids, "Label", "phone/items/use", (0, 4), (150, 52), 28, GREYED)], active=False)
    component = {"type": "PhoneItemsScreenConsumableRow", "id": ids(), "fields": {
        "_itemIcon": ref(icon), "_itemNameLocalizer": ref(name["components"][2]),
        "_itemDescriptionLocalizer": ref(description["components"][2]), "_itemCountText": ref(count_text),
        "_buttonUse": ref(use_button), "_buttonUseEnabled": {"ref": enabled["id"]},
        "_buttonUseDisabled": {"ref": disabled["id"]}}}
    element = {"type": "LayoutElement", "id": ids(), "fields": {"_preferredHeight": ROW_HEIGHT}}
    row = node(ids, "RowTemplate", [rect(ids, (0, 1), (1, 1), (0, 0), (0, ROW_HEIGHT), (0.5, 1)),
                                    image(ids, "UI/Panels/panel_card", sliced=True), element, component],
               [icon_node, badge, name, description, enabled, disabled], active=False)
    return row, component


def column_screen(ids, root_id, name, template, spacing, screen):
    """An app screen whose copies of `template` stand in a column that scrolls up and down under the
    header; `screen` is the app's component. Returns (the screen's root, the scroll view)."""
    content_rect = rect(ids, (0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1))
    content = node(ids, "Content", [content_rect,
                                    {"type": "VerticalLayoutGroup", "id": ids(), "fields": {
                                        "_spacing": spacing, "_childAlignment": 1, "_childControlWidth": True,
                                        "_childControlHeight": True, "_childForceExpandWidth": True,
                                        "_childForceExpandHeight": False,
                                        "_padding": {"left": 24, "right": 24, "top": 24, "bottom": 24}}},
                                    {"type": "ContentSizeFitter", "id": ids(), "fields": {"_verticalFit": 2}}], [template])
    scroll = {"type": "ScrollRect", "id": ids(), "fields": {"_content": ref(content_rect), "_horizontal": False,
                                                           "_vertical": True, "_movementType": 2,
                                                           "_scrollSensitivity": WHEEL_STEP}}
    scroll_node = node(ids, "Scroll", [full(ids, (0, 0, 0, 120)), {"type": "CanvasGroup", "id": ids()},
                                       image(ids, None, (1, 1, 1, 0.01), raycast=True), {"type": "RectMask2D", "id": ids()},
                                       scroll], [content])
    root = {"name": name, "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": [scroll_node]}
    return root, scroll


def items_screen():
    ids = Ids()
    root_id = ids()
    row, row_component = consumable_row(ids)
    screen = {"type": "PhoneItemsScreen", "id": ids(), "fields": {
        "_titleLocKey": "phone/apps/items", "_helpMessage": HELP_MESSAGES["items"], "_consumableRowTemplate": ref(row_component)}}
    root, scroll = column_screen(ids, root_id, "ItemsScreen", row, 16, screen)
    screen["fields"]["_scrollRect"] = ref(scroll)
    return root


GIFT_BUTTON = (600, 120)
# The gift buttons' words stand on the face, in from the rounded ends and above the lower lip, on one
# line in every language.
GIFT_LABEL_INSET = (44, 30, 44, 18)


def gift_action(ids, name, sprite, key, y, fields, prefix):
    """A gift action: a button with a live and a greyed panel, shaking while live."""
    enabled = {"type": "CanvasGroup", "id": ids()}
    disabled = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0}}
    jitter = {"type": "UIGraphicBoil", "id": ids()}
    live_text = text(ids, "", 34, WHITE, wrap=True)
    grey_text = text(ids, "", 34, GREYED, wrap=True)
    live = node(ids, "Enabled", [full(ids), enabled, image(ids, sprite, sliced=True)],
                [node(ids, "Label", [full(ids, GIFT_LABEL_INSET), live_text,
                                     {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": key}}}])])
    grey = node(ids, "Disabled", [full(ids), disabled, image(ids, "UI/Buttons/button_grey", sliced=True)],
                [node(ids, "Label", [full(ids, GIFT_LABEL_INSET), grey_text,
                                     {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": key}}}])])
    entry, component = button(ids, name, None, (0, y), GIFT_BUTTON, press=SOUND_CONFIRM, children=[live, grey],
                              color=(1, 1, 1, 0.01))
    entry["components"].append(jitter)
    fields.update({"_" + prefix + "GiftButton": ref(component), "_" + prefix + "GiftButtonJitter": ref(jitter),
                   "_" + prefix + "GiftButtonEnabledPanel": ref(enabled),
                   "_" + prefix + "GiftButtonDisabledPanel": ref(disabled)})
    return entry, live_text, grey_text


def gifts_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_titleLocKey": "phone/apps/gifts", "_helpMessage": HELP_MESSAGES["gifts"]}
    icon = node(ids, "GiftIcon", [rect(ids, position=(0, 300), size=(260, 260)), image(ids, "UI/HUD/icon_gift")])
    count_node, count_text = value_text(ids, "GiftCount", (0, 110), (300, 120), 96)
    owned = label(ids, "Owned", "phone/gifts/owned", (0, 30), (600, 50), 32)
    open_entry, _, _ = gift_action(ids, "Button_Open", "UI/Buttons/button_green", "phone/gifts/open", -120, fields, "open")
    watch_entry, live_text, grey_text = gift_action(ids, "Button_Watch", "UI/Buttons/button_blue", "phone/gifts/watch", -280,
                                                    fields, "watch")
    fields.update({"_giftCountText": ref(count_text), "_watchTextEnabled": ref(live_text), "_watchTextDisabled": ref(grey_text)})
    screen = {"type": "PhoneGiftsScreen", "id": ids(), "fields": fields}
    return {"name": "GiftsScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": [icon, count_node, owned, open_entry, watch_entry]}


# The rewards app's authored groups: title term, then (goal type's number, icon) in order. Every goal
# with rewards has its row, so that each ready goal the phone's badge counts can be collected here. An
# icon shows what its goal is about, never a state (the ticked box is the mark of a goal done).
REWARD_GROUPS = [
    ("phone/rewards/zofs", [(1, "UI/HUD/icon_egg"), (2, "UI/Phone/app_creatures"), (3, "UI/HUD/icon_star"),
                            (4, "UI/Phone/app_creatures"), (15, "UI/HUD/icon_experience"), (5, "UI/HUD/icon_mood_dead"),
                            (6, "UI/Phone/app_creaturehistory")]),
    ("phone/rewards/care", [(10, "UI/HUD/icon_mood_happy"), (9, "UI/HUD/icon_mood_neutral"), (11, "UI/HUD/icon_mood_happy"),
                            (12, "UI/HUD/icon_mood_sleeping"), (7, "UI/HUD/icon_mood_happy"), (8, "UI/HUD/icon_mood_sad"),
                            (14, "UI/HUD/icon_mood_sick")]),
    ("phone/rewards/training", [(101, "UI/HUD/icon_map"), (102, "UI/HUD/icon_map_game"), (103, "UI/HUD/icon_checklist")]),
    ("phone/rewards/collection", [(200, "UI/Phone/app_eggs"), (300, "UI/HUD/icon_device_slot"), (400, "UI/Phone/app_room"),
                                  (500, "UI/Phone/app_avatar")]),
    ("phone/rewards/games", [(700, "UI/Phone/app_progress"), (701, "UI/HUD/icon_star"), (702, "UI/HUD/icon_mood_sad")]),
    ("phone/rewards/photos", [(600, "UI/Phone/app_camera"), (601, "UI/Phone/app_social")]),
    ("phone/rewards/gifts", [(800, "UI/HUD/icon_gift"), (801, "UI/HUD/icon_gift")]),
    ("phone/rewards/progress", [(900, "UI/HUD/icon_level"), (901, "UI/HUD/icon_star"), (902, "Items/img_item_double")]),
    ("phone/rewards/items", [(1000, "Items/img_item_double"), (1001, "Items/img_item_revive"), (1002, "Items/img_item_health")]),
]
REWARD_ROW_HEIGHT = 150


def reward_row(ids):
    icon = image(ids, None)
    # The goal's text wraps over two lines above the bar and its count, ending well short of the collect
    # control so that, mirrored to the right, it keeps its room from it; the count has room for six-digit
    # targets.
    goal_text = wrapped_label(ids, "Goal", (120, 22), (350, 64), 24)
    count_node, count_text = value_text(ids, "Count", (386, -38), (192, 36), 20, anchor=(0, 0.5), alignment=3)
    # The bar's pictures are drawn at their own size (data/ui.txt's bar_goal), so that its outline keeps
    # its five pixels whole on a phone seen small, where a squeezed one breaks into gaps.
    bar_fill = image(ids, "UI/Phone/bar_goal_fill", filled=True)
    bar = node(ids, "Progress", [rect(ids, (0, 0.5), (0, 0.5), (200, -38), (160, 24)),
                                 image(ids, "UI/Phone/bar_goal_frame", sliced=True)],
               [node(ids, "Fill", [full(ids, (6, 6, 6, 6)), bar_fill])])
    enabled = node(ids, "CollectEnabled", [full(ids), image(ids, "UI/Buttons/button_green", sliced=True)],
                   [label(ids, "Label", "phone/rewards/collect", (0, 0), (150, 50), 28, WHITE)], active=False)
    disabled = node(ids, "CollectDisabled", [full(ids), image(ids, "UI/Buttons/button_grey", sliced=True)],
                    [label(ids, "Label", "phone/rewards/collect", (0, 0), (150, 50), 28, GREYED)], active=False)
    collect, collect_button = button(ids, "Button_Collect", None, (-100, 0), (160, 80), press=SOUND_CONFIRM,
                                     anchor=(1, 0.5), children=[enabled, disabled], color=(1, 1, 1, 0.01))
    complete = node(ids, "Complete", [rect(ids, (1, 0.5), (1, 0.5), (-100, 0), (90, 90)),
                                      image(ids, "UI/HUD/icon_goal_done", raycast=True)], active=False)
    mask = image(ids, None, (0.99, 0.83, 0.3, 1), filled=True)
    mask["fields"]["_fillAmount"] = 0
    overlay_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False,
                                                                   "_blocksRaycasts": False}}
    overlay = node(ids, "Collected", [full(ids), overlay_group, mask],
                   [label(ids, "Label", "phone/rewards/collected", (0, 0), (500, 60), 36, WHITE)])
    component = {"type": "PhoneRewardScreenRow", "id": ids(), "fields": {
        "_icon": ref(icon), "_goalTextLocalizer": ref(goal_text["components"][2]), "_goalCountText": ref(count_text),
        "_progressBar": ref(bar_fill), "_collectButton": ref(collect_button),
        "_collectPanelEnabled": {"ref": enabled["id"]}, "_collectPanelDisabled": {"ref": disabled["id"]},
        "_completePanel": {"ref": complete["id"]}, "_rewardCollectedCanvasGroup": ref(overlay_group),
        "_rewardCollectedMask": ref(mask)}}
    element = {"type": "LayoutElement", "id": ids(), "fields": {"_preferredHeight": REWARD_ROW_HEIGHT}}
    return node(ids, "RowTemplate", [rect(ids, (0, 1), (1, 1), (0, 0), (0, REWARD_ROW_HEIGHT), (0.5, 1)),
                                     image(ids, "UI/Panels/panel_card", sliced=True), element, component],
                [node(ids, "Icon", [rect(ids, (0, 0.5), (0, 0.5), (60, 0), (90, 90)), icon]), goal_text, count_node, bar,
                 collect, complete, overlay], active=False), component


def reward_group(ids):
    row, row_component = reward_row(ids)
    title = label(ids, "Title", "", (0, 0), (600, 60), 36)
    title["components"].append({"type": "LayoutElement", "id": ids(), "fields": {"_preferredHeight": 60}})
    component = {"type": "PhoneRewardScreenGroup", "id": ids(), "fields": {
        "_titleLocalizer": ref(title["components"][2]), "_rowTemplate": ref(row_component)}}
    layout = {"type": "VerticalLayoutGroup", "id": ids(), "fields": {
        "_spacing": 10, "_childAlignment": 1, "_childControlWidth": True, "_childControlHeight": True,
        "_childForceExpandWidth": True, "_childForceExpandHeight": False}}
    group = node(ids, "GroupTemplate", [rect(ids, (0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), layout,
                                        {"type": "ContentSizeFitter", "id": ids(), "fields": {"_verticalFit": 2}},
                                        component], [title, row], active=False)
    return group, component


def rewards_screen():
    ids = Ids()
    root_id = ids()
    group, group_component = reward_group(ids)
    groups = [{"_titleLocKey": key, "_goals": [{"_goalType": goal, "_icon": icon} for goal, icon in goals]}
              for key, goals in REWARD_GROUPS]
    screen = {"type": "PhoneRewardsScreen", "id": ids(), "fields": {
        "_titleLocKey": "phone/apps/rewards", "_helpMessage": HELP_MESSAGES["rewards"], "_groupTemplate": ref(group_component),
        "_groups": groups}}
    return column_screen(ids, root_id, "RewardsScreen", group, 24, screen)[0]


def make(output, data_dir):
    output.write_json("Phone/Screens/DevicesScreen.template.json", devices_screen())
    output.write_json("Phone/Screens/ItemsScreen.template.json", items_screen())
    output.write_json("Phone/Screens/GiftsScreen.template.json", gifts_screen())
    output.write_json("Phone/Screens/RewardsScreen.template.json", rewards_screen())
