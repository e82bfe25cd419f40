"""The HUD's canvas: UI/HUD/HUD.template.json, placed over the main scene.

One overlay canvas scaled with the window (reference 1920 x 1080, matched on height, so the HUD keeps its
proportions at any window height) holding, inside a rectangle kept below the screen's notch: the
gameplay panel with the top bar (phone, camera and avatar buttons), the goal-list column, the on-screen
device buttons and the row of sliding help, reviver and gift buttons; the background camera panel; the
full-screen fader and the Shift-key pointer marker. Authored positions are the shown ones; the HUD
manager computes the hidden ones. Texts are term keys (assets/Localisation/terms.csv, section "HUD")."""

REFERENCE = [1920, 1080]
LAYER_UI = 5
FONT = "Fonts/DejaVuSans-Bold"

# UIColor values.
BACKGROUND_LIGHT, BACKGROUND_DARK, BUTTON_LIGHT, BUTTON_DARK, ICON = 0, 1, 100, 101, 200


class Ids:
    """Local ids for one file, handed out in order."""

    def __init__(self):
        self.next = 1

    def __call__(self):
        value = self.next
        self.next += 1
        return value


def rect(ids, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), position=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "id": ids(), "fields": {
        "_anchorMin": list(anchor_min), "_anchorMax": list(anchor_max), "_pivot": list(pivot),
        "_anchoredPosition": list(position), "_sizeDelta": list(size)}}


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


def label(ids, name, key, position, size, font_size, color=(0.23, 0.2, 0.25, 1)):
    """A text whose value is the term `key`."""
    return node(ids, name, [
        rect(ids, position=position, size=size),
        {"type": "Text", "id": ids(), "fields": {"_text": "", "_font": FONT, "_fontSize": font_size, "_alignment": 4,
                                                 "_horizontalOverflow": 1, "_verticalOverflow": 1,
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
    return node(ids, "TopPanel", [bar_rect], [background, avatar, camera, phone])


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
    return node(ids, "LeftPanel", [panel_rect], [background, header])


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
                    [left_panel(ids, refs), top_panel(ids, refs), misc_buttons(ids, refs), buttons_panel(ids, refs)])
    safe = node(ids, "SafeArea", [full(ids), {"type": "SafeFullScreenRect", "id": ids()}],
                [gameplay, background_camera_panel(ids)])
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
