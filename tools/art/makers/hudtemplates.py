"""The HUD's canvas: UI/HUD/HUD.template.json, placed over the main scene.

One overlay canvas scaled with the window (reference 1920 x 1080, matched on height, so the HUD keeps its
proportions at any window height) holding, inside a rectangle kept below the screen's notch: the
gameplay panel with the top bar (phone button with its badge, camera and avatar buttons, the level,
the star counter with the focused creature's progress, its mood and the gift icon), the goal-list
column with its checklist, the on-screen device buttons, the device carousel, the item-row column and
the row of sliding help, reviver and gift buttons; the background camera panel and the flying stars;
the full-screen fader and the Shift-key pointer marker. Authored positions are the shown ones; the HUD
manager computes the hidden ones. Texts are term keys (assets/Localisation/terms.csv, section "HUD")."""

from makers.templateparts import Ids, rect

REFERENCE = [1920, 1080]
LAYER_UI = 5
FONT = "Fonts/DejaVuSans-Bold"

# UIColor values.
BACKGROUND_LIGHT, BACKGROUND_DARK, BUTTON_LIGHT, BUTTON_DARK, ICON = 0, 1, 100, 101, 200


def full(ids):
    return rect(ids, (0, 0), (1, 1), (0, 0), (0, 0))


def image(ids, sprite=None, color=(1, 1, 1, 1), raycast=False, sliced=False):
    fields = {"_color": list(color), "_raycastTarget": raycast}
    if sprite:
        fields["_sprite"] = sprite
        fields["_preserveAspect"] = not sliced
        if sliced:
            fields["_type"] = 1
    return {"type": "Image", "id": ids(), "fields": fields}


def node(ids, name, components, children=()):
    return {"name": name, "id": ids(), "layer": LAYER_UI, "components": components, "children": list(children)}


def label(ids, name, key, position, size, font_size, color=(0.23, 0.2, 0.25, 1), wrap=False):
    """A text whose value is the term `key`, on one line or wrapped to its box's width."""
    return node(ids, name, [
        rect(ids, position=position, size=size),
        {"type": "Text", "id": ids(), "fields": {"_text": "", "_font": FONT, "_fontSize": font_size, "_alignment": 4,
                                                 "_horizontalOverflow": 0 if wrap else 1, "_verticalOverflow": 1,
                                                 "_color": list(color), "_raycastTarget": False}},
        {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": key}}},
    ])


def face_button(ids, name, sprite, position, size=112, kind="UIButton", extra_fields=None, anchor=(0.5, 0.5)):
    """A button whose face (the picture) sinks on a press. Returns (node, button component)."""
    face_rect = rect(ids, size=(size, size))
    face = node(ids, "Face", [face_rect, image(ids, "UI/HUD/" + sprite)])
    button = {"type": kind, "id": ids(), "fields": {"_buttonTransform": {"ref": face_rect["id"]}}}
    button["fields"].update(extra_fields or {})
    touch = node(ids, "Touch", [full(ids), {"type": "UIRaycastRect", "id": ids()}])
    root = node(ids, name, [rect(ids, anchor, anchor, position, (size, size)), {"type": "CanvasGroup", "id": ids()},
                            button], [touch, face])
    return root, button


def sliding_button(ids, name, kind, sprite, x, arrow_offset=None):
    """A sliding button: its root rises from y -300 to 0 within the row; the UIButton inside."""
    inner, button = face_button(ids, "Button", sprite, (0, 0))
    children = [inner]
    fields = {"_button": {"ref": button["id"]}}
    if arrow_offset is not None:
        arrow_rect = rect(ids, position=(0, 96), size=(48, 48))
        children.append(node(ids, "Arrow", [arrow_rect, image(ids, "UI/HUD/icon_arrow")]))
        fields["_arrow"] = {"ref": arrow_rect["id"]}
        fields["_arrowOffset"] = arrow_offset
    # Hanging from the row's bottom edge: at y -300 the button is wholly below the screen's edge.
    root_rect = rect(ids, (0.5, 0), (0.5, 0), (x, 0), (128, 128), (0.5, 1))
    group = {"type": "CanvasGroup", "id": ids()}
    fields["_rectTransform"] = {"ref": root_rect["id"]}
    fields["_canvasGroup"] = {"ref": group["id"]}
    return node(ids, name, [root_rect, group, {"type": kind, "id": ids(), "fields": fields}], children)


def top_panel(ids, refs):
    phone, phone_button = face_button(ids, "PhoneButton", "hud_phone", (-90, 0), anchor=(1, 0.5))
    camera, camera_button = face_button(ids, "CameraButton", "hud_camera", (-230, 0), anchor=(1, 0.5))
    avatar_button = {"type": "UIGenericButton", "id": ids(), "fields": {"_pressSfx": "hud_button_down",
                                                                       "_releaseSfx": "hud_button_up"}}
    avatar = node(ids, "AvatarButton", [rect(ids, (0, 0.5), (0, 0.5), (90, 0), (112, 112)),
                                        image(ids, "UI/HUD/icon_level", raycast=True), avatar_button],
                  [label(ids, "Label", "hud/avatar", (0, -72), (200, 30), 24)])
    bar_rect = rect(ids, (0, 1), (1, 1), (0, -80), (0, 140), (0.5, 0.5))
    background = node(ids, "Background", [full(ids), image(ids, "UI/Panels/panel_header", sliced=True),
                                          {"type": "UIColorGraphic", "id": ids(),
                                           "fields": {"_color": BACKGROUND_LIGHT}}])
    refs.update(top=bar_rect, phone=phone_button, camera=camera_button, avatar=avatar_button)
    phone["children"].append(badge(ids))
    return node(ids, "TopPanel", [bar_rect], [background, avatar, camera, phone, level_panel(ids), currency_panel(ids),
                                              mood_panel(ids), gift_icon_panel(ids)])


def left_panel(ids, refs):
    # Stretched along the height: top offset under the top bar (the manager raises it while the bar
    # is away), bottom clear of the device buttons.
    panel_rect = {"type": "RectTransform", "id": ids(), "fields": {
        "_anchorMin": [0, 0], "_anchorMax": [0, 1], "_pivot": [0.5, 0.5],
        "_anchoredPosition": [220, 60], "_sizeDelta": [360, -520]}}
    background = node(ids, "Background", [full(ids), image(ids, "UI/Panels/panel_goal", sliced=True),
                                          {"type": "UIColorGraphic", "id": ids(),
                                           "fields": {"_color": BACKGROUND_DARK}}])
    header = label(ids, "Header", "hud/goals", (0, 0), (320, 48), 32)
    header["components"][0]["fields"].update({"_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1],
                                              "_anchoredPosition": [0, -40]})
    refs.update(left=panel_rect)
    return node(ids, "LeftPanel", [panel_rect], [background, header, goal_list(ids)])


def buttons_panel(ids, refs):
    panel_rect = rect(ids, (0.5, 0), (0.5, 0), (0, 110), (560, 180))
    children = []
    for index, (name, x) in enumerate((("left", -180), ("center", 0), ("right", 180))):
        button, _ = face_button(ids, "DeviceButton_" + name.capitalize(), "hud_device_" + name, (x, 0), 136,
                                kind="UIDeviceButton", extra_fields={"_button": index})
        children.append(button)
    refs.update(buttons=panel_rect)
    return node(ids, "ButtonsPanel", [panel_rect], children)


def misc_buttons(ids, refs):
    row_rect = rect(ids, (0.5, 0), (0.5, 0), (0, 200), (1400, 0), (0.5, 0))
    refs.update(misc=row_rect)
    return node(ids, "MiscBottomButtons", [row_rect], [
        sliding_button(ids, "HelpButton", "UIHelpButton", "hud_help", -470),
        sliding_button(ids, "ReviverButton", "UIReviverButton", "hud_revive", 470),
        sliding_button(ids, "GiftButton", "UIGiftButton", "hud_gift", 650, arrow_offset=0.25),
    ])


def background_camera_panel(ids):
    inner, button = face_button(ids, "Button", "hud_back_devices", (0, 30))
    container_rect = rect(ids, (0.5, 0), (0.5, 0), (0, 150), (420, 200))
    group = {"type": "CanvasGroup", "id": ids()}
    container = node(ids, "Container", [container_rect, group],
                     [inner, label(ids, "Label", "hud/back to devices", (0, -60), (420, 40), 28, (1, 1, 1, 1))])
    panel = {"type": "UIBackgroundCameraPanel", "id": ids(), "fields": {
        "_buttonContainer": {"ref": container_rect["id"]}, "_buttonCanvasGroup": {"ref": group["id"]},
        "_button": {"ref": button["id"]}}}
    return node(ids, "BackgroundCameraPanel", [full(ids), panel], [container])


def fader(ids, refs):
    group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False,
                                                           "_blocksRaycasts": False}}
    component = {"type": "UIFader", "id": ids()}
    refs.update(fader=component)
    return node(ids, "Fader", [full(ids), image(ids, color=(0, 0, 0, 1), raycast=True), group, component])


def text(ids, name, value, position, size, font_size, color=(0.23, 0.2, 0.25, 1), alignment=4, anchor=(0.5, 0.5), wrap=False):
    """A text set by code (numbers); returns (node, text component)."""
    component = {"type": "Text", "id": ids(), "fields": {"_text": value, "_font": FONT, "_fontSize": font_size,
                                                       "_alignment": alignment, "_horizontalOverflow": 0 if wrap else 1,
                                                       "_verticalOverflow": 1, "_color": list(color),
                                                       "_raycastTarget": False}}
    return node(ids, name, [rect(ids, anchor, anchor, position, size), component]), component


def bar(ids, name, position, size, anchor=(0.5, 0.5), art="bar_progress"):
    """A progress bar (frame and a horizontally filled fill); returns (node, fill image)."""
    fill = image(ids, "UI/Modals/%s_fill" % art)
    # Stretched to the frame's inside: kept to the sprite's shape, a full bar would stop short of both ends.
    fill["fields"].update({"_type": 3, "_fillMethod": 0, "_fillOrigin": 0, "_fillAmount": 0, "_preserveAspect": False})
    fill_node = node(ids, "Fill", [rect(ids, (0, 0), (1, 1), (0, 0), (-8, -8)), fill])
    frame = node(ids, name, [rect(ids, anchor, anchor, position, size), image(ids, "UI/Modals/%s_frame" % art, sliced=True)],
                 [fill_node])
    return frame, fill


def currency_panel(ids):
    icon_rect = rect(ids, position=(-90, 6), size=(84, 84))
    icon = node(ids, "StarIcon", [icon_rect, image(ids, "UI/HUD/icon_star")])
    count, count_text = text(ids, "Count", "0000", (40, 8), (170, 64), 52)
    progress, fill = bar(ids, "CreatureProgress", (0, -50), (260, 24))
    panel = {"type": "UIPlayerCurrencyPanel", "id": ids(), "fields": {
        "_currencyIcon": {"ref": icon_rect["id"]}, "_currencyText": {"ref": count_text["id"]},
        "_currencyProgressBar": {"ref": fill["id"]}}}
    return node(ids, "CurrencyPanel", [rect(ids, (0.5, 0.5), (0.5, 0.5), (0, 10), (300, 120)), panel], [icon, count, progress])


def level_panel(ids):
    number, number_text = text(ids, "Level", "1", (0, 6), (80, 48), 40, (1, 1, 1, 1))
    progress, fill = bar(ids, "LevelProgress", (0, -46), (140, 24))
    panel = {"type": "UIPlayerLevelPanel", "id": ids(), "fields": {
        "_levelText": {"ref": number_text["id"]}, "_levelProgressBar": {"ref": fill["id"]}}}
    # The number sits on a plain, darker shield: the star of the avatar's badge showed through the digits.
    icon = node(ids, "Icon", [rect(ids, position=(0, 6), size=(88, 88)), image(ids, "UI/HUD/icon_level_badge")])
    return node(ids, "LevelPanel", [rect(ids, (0, 0.5), (0, 0.5), (250, 6), (150, 120)), panel], [icon, number, progress])


MOODS = ["Happy", "Neutral", "Sad", "Dead", "Sleeping", "Sick", "Blank", "Egg"]


def mood_panel(ids):
    container_rect = rect(ids, size=(96, 96))
    icons, fields = [], {"_container": {"ref": container_rect["id"]}}
    for mood in MOODS:
        sprite = "UI/HUD/icon_egg" if mood == "Egg" else "UI/HUD/icon_mood_" + mood.lower()
        icon = node(ids, "Icon" + mood, [full(ids), image(ids, sprite)])
        icon["active"] = False
        icons.append(icon)
        fields["_icon" + mood] = {"ref": icon["id"]}
    container = node(ids, "Container", [container_rect], icons)
    panel = {"type": "UIPlayerMoodPanel", "id": ids(), "fields": fields}
    return node(ids, "MoodPanel", [rect(ids, (0.5, 0.5), (0.5, 0.5), (220, 6), (96, 96)), panel], [container])


def gift_icon_panel(ids):
    container_rect = rect(ids, size=(80, 80))
    available = node(ids, "IconAvailable", [full(ids), image(ids, "UI/HUD/icon_gift")])
    unavailable = node(ids, "IconUnavailable", [full(ids), image(ids, "UI/HUD/icon_gift_off")])
    available["active"] = False
    container = node(ids, "Container", [container_rect], [available, unavailable])
    panel = {"type": "UIPlayerGiftIconPanel", "id": ids(), "fields": {
        "_container": {"ref": container_rect["id"]}, "_iconAvailable": {"ref": available["id"]},
        "_iconUnavailable": {"ref": unavailable["id"]}}}
    return node(ids, "GiftIconPanel", [rect(ids, (1, 0.5), (1, 0.5), (-360, 6), (80, 80)), panel], [container])


def badge(ids):
    """The phone button's badge: the count of things the phone's apps wait to show (0: hidden)."""
    number, number_text = text(ids, "Count", "0", (0, 0), (64, 40), 26, (1, 1, 1, 1))
    group = {"type": "CanvasGroup", "id": ids(), "fields": {"_interactable": False, "_blocksRaycasts": False}}
    icon = {"type": "UINotificationCountIcon", "id": ids(), "fields": {"_count": 0, "_text": {"ref": number_text["id"]},
                                                                     "_canvasGroup": {"ref": group["id"]}}}
    return node(ids, "Badge", [rect(ids, position=(40, 40), size=(52, 52)), image(ids, "UI/HUD/badge_number", sliced=True),
                               group, icon], [number])


def items_panel(ids):
    """The column of item rows under the top bar's right end; rows stack downwards."""
    column_rect = rect(ids, (1, 1), (1, 1), (-230, -190), (400, 0), (0.5, 1))
    layout = {"type": "VerticalLayoutGroup", "id": ids(), "fields": {
        "_spacing": 10, "_childAlignment": 1, "_childControlWidth": True, "_childControlHeight": True,
        "_childForceExpandWidth": True, "_childForceExpandHeight": False}}
    # The column grows with its rows (at height 0 the layout would give them their minimum height).
    fitter = {"type": "ContentSizeFitter", "id": ids(), "fields": {"_verticalFit": 2}}
    panel = {"type": "UIPlayerItemsPanel", "id": ids(), "fields": {"_panel": {"ref": column_rect["id"]}}}
    return node(ids, "ItemsPanel", [column_rect, layout, fitter, panel])


def stars_panel(ids):
    """Full-screen: stars burst from the middle and land on the counter (0.45 of the reference height up)."""
    star = node(ids, "Star", [rect(ids, size=(80, 80)), image(ids, "UI/HUD/icon_star"), {"type": "UIStarsPanelStar", "id": ids()}])
    star["active"] = False
    panel = {"type": "UIStarsPanel", "id": ids(), "fields": {"_starTemplate": {"ref": star["components"][2]["id"]}}}
    return node(ids, "StarsPanel", [full(ids), panel], [star])


def device_carousel(ids):
    dots_rect = full(ids)
    layout = {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {
        "_childAlignment": 4, "_childControlWidth": True, "_childControlHeight": False,
        "_childForceExpandWidth": False, "_childForceExpandHeight": False}}
    dot_face = node(ids, "Face", [rect(ids, size=(24, 24)), image(ids, "UI/HUD/carousel_dot", (1, 1, 1, 0.9))])
    dot = {"type": "UIDeviceCarouselDot", "id": ids()}
    dot_node = node(ids, "Dot", [rect(ids, size=(80, 40)), {"type": "CanvasGroup", "id": ids()},
                                 {"type": "LayoutElement", "id": ids(), "fields": {"_preferredWidth": 80}}, dot], [dot_face])
    dot_node["active"] = False
    dots = node(ids, "Dots", [dots_rect, layout], [dot_node])
    cursor_rect = rect(ids, size=(36, 36))
    cursor = node(ids, "Cursor", [cursor_rect, image(ids, "UI/HUD/carousel_dot", (1, 0.54, 0.36, 1))])
    group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False}}
    carousel = {"type": "UIDeviceCarousel", "id": ids(), "fields": {
        "_currentMode": 0, "_cursor": {"ref": cursor_rect["id"]}, "_dotTemplate": {"ref": dot["id"]},
        "_canvasGroup": {"ref": group["id"]}}}
    return node(ids, "DeviceCarousel", [rect(ids, (0.5, 0), (0.5, 0), (0, 232), (800, 40)), group, carousel],
                [cursor, dots])


def goal_row(ids):
    """The checklist's row template (kept hidden). Two lanes that never cover one another: above, the
    goal's box, its text (wrapping; the row grows with its lines) and its count at the right; below,
    across the row, the bar that fills when the goal is done."""
    group = {"type": "CanvasGroup", "id": ids()}
    element = {"type": "LayoutElement", "id": ids(), "fields": {"_preferredHeight": 64}}
    row_rect = rect(ids, size=(336, 64))
    # The upper lane runs from 20 above the row's bottom to 6 below its top: its middle is 7 above the row's.
    box_image = image(ids, "UI/HUD/icon_goal_open")
    box = node(ids, "Box", [rect(ids, (0, 0.5), (0, 0.5), (28, 7), (36, 36)), box_image])
    # From 54 in from the left to 100 in from the right, clear of the box and the count.
    label_node = label(ids, "Text", "goal/zofs hatched total", (-23, 7), (-154, -26), 22)
    label_node["components"][0]["fields"].update({"_anchorMin": [0, 0], "_anchorMax": [1, 1]})
    label_node["components"][1]["fields"].update({"_alignment": 3, "_horizontalOverflow": 0})
    # The 88 at the right of the upper lane, 8 in from the row's edge: room for "100/100".
    count, count_text = text(ids, "Count", "0/1", (-8, 7), (88, -26), 18, alignment=5, wrap=True)
    count["components"][0]["fields"].update({"_anchorMin": [1, 0], "_anchorMax": [1, 1], "_pivot": [1, 0.5]})
    strike = image(ids, "UI/Modals/bar_progress_fill", (0.36, 0.78, 0.42, 0.9))
    # Stretched to the row's width: the bar's own shape would leave a short dash in the middle.
    strike["fields"].update({"_type": 3, "_fillMethod": 0, "_fillOrigin": 0, "_fillAmount": 0, "_preserveAspect": False})
    strike_node = node(ids, "Strike", [rect(ids, (0, 0), (1, 0), (0, 10), (-20, 8)), strike])
    component = {"type": "UIGoalListRow", "id": ids(), "fields": {
        "_goalTextLocalizer": {"ref": label_node["components"][2]["id"]}, "_goalCountText": {"ref": count_text["id"]},
        "_barImage": {"ref": strike["id"]}, "_boxImage": {"ref": box_image["id"]}, "_rectTransform": {"ref": row_rect["id"]},
        "_canvasGroup": {"ref": group["id"]}, "_layoutElement": {"ref": element["id"]}}}
    row = node(ids, "RowTemplate", [row_rect, group, element, component], [box, label_node, count, strike_node])
    row["active"] = False
    return row, component


def goal_list(ids):
    """Under the left column's header: the scrolled rows and the completion badge over them."""
    content_rect = rect(ids, (0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1))
    row, row_component = goal_row(ids)
    content = node(ids, "Content", [content_rect,
                                    {"type": "VerticalLayoutGroup", "id": ids(), "fields": {
                                        "_spacing": 6, "_childAlignment": 1, "_childControlWidth": True,
                                        "_childControlHeight": True, "_childForceExpandWidth": True,
                                        "_childForceExpandHeight": False}},
                                    {"type": "ContentSizeFitter", "id": ids(), "fields": {"_verticalFit": 2}}], [row])
    scroll_group = {"type": "CanvasGroup", "id": ids()}
    scroll = {"type": "ScrollRect", "id": ids(), "fields": {"_content": {"ref": content_rect["id"]}, "_horizontal": False,
                                                           "_vertical": True, "_movementType": 2}}
    scroll_node = node(ids, "Scroll", [full(ids), scroll_group, {"type": "RectMask2D", "id": ids()}, scroll], [content])
    badge_image = image(ids, "UI/HUD/icon_goal_done")
    badge_icon = node(ids, "Icon", [rect(ids, position=(0, 40), size=(160, 160)), badge_image])
    badge_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False}}
    complete = node(ids, "Complete", [full(ids), badge_group],
                    [badge_icon, label(ids, "Label", "hud/checklist complete", (0, -80), (320, 80), 30)])
    group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0}}
    component = {"type": "UIGoalList", "id": ids(), "fields": {
        "_canvasGroup": {"ref": group["id"]}, "_listCanvasGroup": {"ref": scroll_group["id"]},
        "_rowTemplate": {"ref": row_component["id"]}, "_scrollRect": {"ref": scroll["id"]},
        "_completeCanvasGroup": {"ref": badge_group["id"]}, "_completeImage": {"ref": badge_image["id"]}}}
    list_rect = {"type": "RectTransform", "id": ids(), "fields": {
        "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_pivot": [0.5, 0.5],
        "_anchoredPosition": [0, -36], "_sizeDelta": [-24, -96]}}
    return node(ids, "GoalList", [list_rect, group, component], [scroll_node, complete])


def template():
    ids = Ids()
    refs = {}
    root_id = ids()
    root_rect = full(ids)
    canvas = {"type": "Canvas", "id": ids(), "fields": {"_renderMode": 0, "_sortingOrder": 100}}
    scaler = {"type": "CanvasScaler", "id": ids(), "fields": {"_uiScaleMode": 1, "_referenceResolution": REFERENCE,
                                                             "_matchWidthOrHeight": 1}}
    raycaster = {"type": "GraphicRaycaster", "id": ids()}
    gameplay_group = {"type": "CanvasGroup", "id": ids()}
    gameplay = node(ids, "Gameplay", [full(ids), gameplay_group],
                    [left_panel(ids, refs), top_panel(ids, refs), misc_buttons(ids, refs), buttons_panel(ids, refs),
                     device_carousel(ids), items_panel(ids)])
    safe = node(ids, "SafeArea", [full(ids), {"type": "SafeFullScreenRect", "id": ids()}],
                [gameplay, background_camera_panel(ids), stars_panel(ids)])
    finger = node(ids, "DebugFinger", [rect(ids, size=(64, 64)), image(ids, "UI/HUD/icon_plus"),
                                       {"type": "UIDebugFinger", "id": ids()}])
    children = [safe, fader(ids, refs), finger]
    manager = {"type": "UIManager", "id": ids(), "fields": {
        "_canvas": {"ref": canvas["id"]}, "_gameplayPanel": {"ref": gameplay_group["id"]},
        "_fader": {"ref": refs["fader"]["id"]}, "_topPanel": {"ref": refs["top"]["id"]},
        "_phoneButton": {"ref": refs["phone"]["id"]}, "_cameraButton": {"ref": refs["camera"]["id"]},
        "_avatarButton": {"ref": refs["avatar"]["id"]}, "_leftPanel": {"ref": refs["left"]["id"]},
        "_buttonsPanel": {"ref": refs["buttons"]["id"]}, "_miscBottomButtons": {"ref": refs["misc"]["id"]}}}
    return {"name": "HUD", "id": root_id, "layer": LAYER_UI,
            "components": [root_rect, canvas, scaler, raycaster, manager], "children": children}


def make(output, data_dir):
    output.write_json("UI/HUD/HUD.template.json", template())
