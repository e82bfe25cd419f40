"""The in-game phone: the hand and phone model, the phone's template placed in the main scene, and the
templates of its screens under Phone/Screens/ (the home screen and the header bar every app adds).

The phone stands far below the scene on a layer of its own, seen only by its own camera, which draws
into a picture that an overlay canvas shows above the HUD (sorting order 100) and below the modal
windows (300) and the text messages (500), so that the fader dims the scene and not the phone. Its display is a
world-space canvas hit-tested through that camera. Texts are term keys (assets/Localisation/terms.csv,
section "Phone")."""

import math

from artlib import gltf
from artlib.mesh import box, cylinder, tilted_x
from makers.templateparts import Ids, rect

LAYER_PHONE = 30
LAYER_UI = 5
# Between the HUD's canvas (100) and the modal windows' (300).
VIEW_ORDER = 200
FONT = "Fonts/DejaVuSans-Bold"
INK = (0.23, 0.2, 0.25, 1)
WHITE = (1, 1, 1, 1)
# The text of a greyed control: dark enough to read on the grey button (4.5 to 1 and more), where
# white would barely show.
GREYED = (0.27, 0.25, 0.3, 1)
DISPLAY = [720, 1440]
PANEL_HEIGHT = 150
MODEL = "Phone/Models/PhoneHand"

# The text message each app's help button plays (TextMessageID.Phone_*), by the app's term
# "phone/apps/<app>"; an app without one shows no help button.
HELP_MESSAGES = {"creatures": 2001, "eggs": 2002, "devices": 2003, "room": 2004, "avatar": 2005, "items": 2006,
                 "gifts": 2007, "rewards": 2008, "social": 2009, "camera": 2010, "help": 2011, "notifications": 2012,
                 "code": 2013, "settings": 2014, "history": 2015}
# Pixels a wheel notch scrolls the phone's lists (the scroll view's own step, 1, barely moves them).
WHEEL_STEP = 60

# Phone button sounds.
SOUND_NONE, SOUND_DEFAULT, SOUND_CONFIRM, SOUND_CANCEL, SOUND_BACK = -1, 0, 10, 11, 20


def full(ids, inset=(0, 0, 0, 0)):
    """Stretched over the parent, `inset` (left, bottom, right, top) in from its edges."""
    left, bottom, right, top = inset
    return rect(ids, (0, 0), (1, 1), ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(bottom + top)))


def image(ids, sprite=None, color=WHITE, raycast=False, sliced=False, filled=False):
    fields = {"_color": list(color), "_raycastTarget": raycast}
    if sprite:
        fields["_sprite"] = sprite
        fields["_preserveAspect"] = not sliced and not filled
        if sliced:
            fields["_type"] = 1
    if filled:
        fields.update({"_type": 3, "_fillMethod": 0, "_fillOrigin": 0, "_fillAmount": 1})
    return {"type": "Image", "id": ids(), "fields": fields}


def node(ids, name, components, children=(), active=True):
    entry = {"name": name, "id": ids(), "layer": LAYER_PHONE, "components": components, "children": list(children)}
    if not active:
        entry["active"] = False
    return entry


def text(ids, value="", size=36, color=INK, alignment=4, wrap=False):
    """A text on one line, or wrapped to its box's width (for terms that run long in some languages)."""
    return {"type": "Text", "id": ids(), "fields": {"_text": value, "_font": FONT, "_fontSize": size, "_alignment": alignment,
                                                   "_horizontalOverflow": 0 if wrap else 1, "_verticalOverflow": 1,
                                                   "_color": list(color), "_raycastTarget": False}}


def label(ids, name, key, position, size, font_size, color=INK, anchor=(0.5, 0.5), alignment=4, wrap=False):
    """A text whose value is the term `key`."""
    return node(ids, name, [rect(ids, anchor, anchor, position, size), text(ids, "", font_size, color, alignment, wrap),
                            {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": key}}}])


def value_text(ids, name, position, size, font_size, color=INK, anchor=(0.5, 0.5), alignment=4):
    """A text the code fills. Returns (node, text component)."""
    component = text(ids, "", font_size, color, alignment)
    return node(ids, name, [rect(ids, anchor, anchor, position, size), component]), component


def button(ids, name, sprite, position, size, kind="BasicPhoneButton", anchor=(0.5, 0.5), press=SOUND_DEFAULT,
           release=SOUND_NONE, children=(), sliced=False, color=WHITE):
    """A phone button: it shrinks while pressed and carries its sounds. Returns (node, button component)."""
    component = {"type": kind, "id": ids()}
    sounds = {"type": "PhoneButtonSoundEffects", "id": ids(), "fields": {"_soundOnPress": press, "_soundOnRelease": release}}
    entry = node(ids, name, [rect(ids, anchor, anchor, position, size), {"type": "CanvasGroup", "id": ids()},
                             image(ids, sprite, color, raycast=True, sliced=sliced), component, sounds], children)
    return entry, component


def badge(ids, name, position):
    """A number badge at an icon's corner. Returns (node, badge component)."""
    component = {"type": "PhoneHomeScreenIconNumber", "id": ids()}
    number, _ = value_text(ids, "Number", (0, 0), (64, 48), 28, WHITE)
    entry = node(ids, name, [rect(ids, position=position, size=(56, 56)), {"type": "CanvasGroup", "id": ids()},
                             image(ids, "UI/HUD/badge_number", sliced=True), component], [number])
    return entry, component


def ref(component):
    return {"ref": component["id"]}


# The home screen's app tiles in reading order: object name, field, icon, term, badge field.
APPS = [
    ("Button_Zofs", "_buttonZofs", "app_creatures", "phone/apps/creatures", "_newZofCount"),
    ("Button_Eggs", "_buttonEggs", "app_eggs", "phone/apps/eggs", "_newEggCount"),
    ("Button_Devices", "_buttonDevices", "app_devices", "phone/apps/devices", "_newDeviceCount"),
    ("Button_Room", "_buttonRoom", "app_room", "phone/apps/room", "_newBackgroundCount"),
    ("Button_Avatar", "_buttonPlayerAvatarButton", "app_avatar", "phone/apps/avatar", None),
    ("Button_Camera", "_buttonCamera", "app_camera", "phone/apps/camera", "_sharePhotoForRewardsCount"),
    ("Button_Photos", "_buttonPhotos", "app_photos", "phone/apps/photos", None),
    ("Button_Social", "_buttonSocial", "app_social", "phone/apps/social", "_socialRewardsCount"),
    ("Button_Items", "_buttonItems", "app_items", "phone/apps/items", None),
    ("Button_Gifts", "_buttonGifts", "app_gifts", "phone/apps/gifts", "_giftCount"),
    ("Button_Rewards", "_buttonRewards", "app_rewards", "phone/apps/rewards", "_goalRewardCount"),
    ("Button_Friends", "_buttonFriends", "app_friends", "phone/apps/friends", None),
    ("Button_Code", "_buttonCode", "app_code", "phone/apps/code", None),
    ("Button_Notifications", "_buttonNotifications", "app_notifications", "phone/apps/notifications", "_newMessageCount"),
    ("Button_Settings", "_buttonSettings", "app_settings", "phone/apps/settings", None),
    ("Button_Help", "_buttonHelp", "app_help", "phone/apps/help", "_newHelpTipsCount"),
]
COLUMNS = 4
TILE = 128
CELL = (164, 196)


def app_grid(ids, fields):
    tiles = []
    rows = math.ceil(len(APPS) / COLUMNS)
    for index, (name, field, icon, term, badge_field) in enumerate(APPS):
        column, row = index % COLUMNS, index // COLUMNS
        x = (column - (COLUMNS - 1) / 2) * CELL[0]
        y = ((rows - 1) / 2 - row) * CELL[1] + 20
        children = [label(ids, "Label", term, (0, -TILE / 2 - 22), (CELL[0], 36), 21)]
        if badge_field:
            badge_node, badge_component = badge(ids, "Badge", (TILE / 2 - 10, TILE / 2 - 10))
            children.append(badge_node)
            fields[badge_field] = ref(badge_component)
        tile, component = button(ids, name, "UI/Phone/" + icon, (x, y), (TILE, TILE), "PhoneHomeScreenAppButton",
                                 children=children)
        fields[field] = ref(component)
        tiles.append(tile)
    return node(ids, "Apps", [rect(ids, (0.5, 0.5), (0.5, 0.5), (0, -40), (COLUMNS * CELL[0], rows * CELL[1]))], tiles)


def profile(ids, fields):
    avatar, avatar_button = button(ids, "Button_AvatarImage", "UI/Phone/app_avatar", (90, -90), (120, 120),
                                   "PhoneHomeScreenAppButton", anchor=(0, 1))
    fields["_buttonPlayerAvatarImage"] = ref(avatar_button)
    name, name_text = value_text(ids, "PlayerName", (170, -62), (380, 56), 40, anchor=(0, 1), alignment=3)
    name["components"][0]["fields"]["_pivot"] = [0, 0.5]
    edit, edit_button = button(ids, "Button_EditName", "UI/HUD/icon_plus", (-70, -62), (72, 72), anchor=(1, 1))
    level_label = label(ids, "LevelLabel", "phone/home/level", (170, -122), (140, 40), 28, anchor=(0, 1), alignment=3)
    level_label["components"][0]["fields"]["_pivot"] = [0, 0.5]
    level, level_text = value_text(ids, "Level", (320, -122), (60, 40), 30, anchor=(0, 1))
    slash, _ = value_text(ids, "Of", (365, -122), (30, 40), 30, anchor=(0, 1))
    slash["components"][1]["fields"]["_text"] = "/"
    level_max, level_max_text = value_text(ids, "LevelMax", (410, -122), (60, 40), 30, anchor=(0, 1))
    bar_fill = image(ids, "UI/Modals/bar_experience_fill", filled=True)
    bar = node(ids, "ExperienceBar", [rect(ids, (0, 1), (0, 1), (350, -170), (360, 28)),
                                      image(ids, "UI/Modals/bar_experience_frame", sliced=True)],
               [node(ids, "Fill", [full(ids, (4, 4, 4, 4)), bar_fill])])
    experience, experience_text = value_text(ids, "Experience", (580, -170), (70, 36), 22, anchor=(0, 1), alignment=5)
    experience_max, experience_max_text = value_text(ids, "ExperienceMax", (665, -170), (60, 36), 22, anchor=(0, 1), alignment=3)
    of_experience, _ = value_text(ids, "OfExperience", (625, -170), (20, 36), 22, anchor=(0, 1))
    of_experience["components"][1]["fields"]["_text"] = "/"
    fields.update({"_buttonEditName": ref(edit_button), "_playerNameText": ref(name_text), "_experienceBar": ref(bar_fill),
                   "_levelTextCurrent": ref(level_text), "_levelTextMax": ref(level_max_text),
                   "_experienceTextCurrent": ref(experience_text), "_experienceTextMax": ref(experience_max_text)})
    card = node(ids, "Card", [full(ids, (16, 0, 16, 0)), image(ids, "UI/Panels/panel_card", sliced=True)])
    card["components"][0] = rect(ids, (0, 1), (1, 1), (0, -110), (-32, 200))
    return node(ids, "Profile", [rect(ids, (0, 1), (1, 1), (0, 0), (0, 220), (0.5, 1))],
                [card, avatar, name, edit, level_label, level, slash, level_max, bar, experience, of_experience, experience_max])


def name_modal(ids, fields):
    field_text = text(ids, "", 36, INK, 3)
    placeholder = text(ids, "", 36, (0.23, 0.2, 0.25, 0.4), 3)
    placeholder_node = node(ids, "Placeholder", [full(ids, (20, 0, 20, 0)), placeholder,
                                                  {"type": "Localizer", "id": ids(),
                                                   "fields": {"_text": {"_enabled": True, "_key": "phone/name/placeholder"}}}])
    input_field = {"type": "InputField", "id": ids(), "fields": {"_textComponent": ref(field_text),
                                                                 "_placeholder": ref(placeholder), "_characterLimit": 24}}
    field_node = node(ids, "NameField", [rect(ids, position=(0, 10), size=(480, 80)),
                                         image(ids, "UI/Panels/panel_card", raycast=True, sliced=True), input_field],
                      [placeholder_node, node(ids, "Text", [full(ids, (20, 0, 20, 0)), field_text])])
    confirm, confirm_button = button(ids, "Button_Confirm", "UI/Buttons/button_green", (120, -120), (200, 80),
                                     press=SOUND_CONFIRM, sliced=True,
                                     children=[label(ids, "Label", "phone/name/confirm", (0, 0), (200, 60), 32, WHITE)])
    cancel, cancel_button = button(ids, "Button_Cancel", "UI/Buttons/button_red", (-120, -120), (200, 80),
                                   press=SOUND_CANCEL, sliced=True,
                                   children=[label(ids, "Label", "phone/name/cancel", (0, 0), (200, 60), 32, WHITE)])
    window_rect = rect(ids, position=(0, 80), size=(600, 400))
    window = node(ids, "Window", [window_rect, image(ids, "UI/Panels/panel_window", raycast=True, sliced=True)],
                  [label(ids, "Title", "phone/name/title", (0, 130), (520, 60), 40), field_node, confirm, cancel])
    background = {"type": "CanvasGroup", "id": ids()}
    dim = node(ids, "Background", [full(ids), background, image(ids, "UI/Panels/panel_modal_dim", (1, 1, 1, 0.6), raycast=True,
                                                            sliced=True)])
    group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False}}
    modal = {"type": "PhoneHomeScreenNameModal", "id": ids(), "fields": {
        "_windowPanel": ref(window_rect), "_inputField": ref(input_field), "_confirmButton": ref(confirm_button),
        "_cancelButton": ref(cancel_button), "_background": ref(background)}}
    fields["_nameChangeModal"] = ref(modal)
    return node(ids, "NameModal", [full(ids), group, modal], [dim, window])


def home_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_usesHeaderBar": False}
    close, close_button = button(ids, "Button_Return", "UI/Phone/app_close", (0, 150), (112, 112), "PhoneHomeScreenAppButton",
                                 anchor=(0.5, 0), press=SOUND_BACK,
                                 children=[label(ids, "Label", "phone/home/close", (0, -74), (200, 36), 26)])
    fields["_buttonReturn"] = ref(close_button)
    children = [profile(ids, fields), app_grid(ids, fields), close, name_modal(ids, fields)]
    screen = {"type": "PhoneHomeScreen", "id": ids(), "fields": fields}
    return {"name": "HomeScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": children}


def header_bar():
    ids = Ids()
    root_id = ids()
    title = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": ""}}}
    title_node = node(ids, "Title", [rect(ids, size=(440, 70)), text(ids, "", 40), title])
    back, back_button = button(ids, "Button_Back", "UI/HUD/icon_back", (70, 0), (88, 88), "PhoneScreenBackButton",
                               anchor=(0, 0.5), press=SOUND_BACK)
    help_entry, help_button = button(ids, "Button_Help", "UI/HUD/hud_help", (0, 0), (88, 88), "PhoneScreenHelpButton")
    help_container = node(ids, "Help", [rect(ids, (1, 0.5), (1, 0.5), (-70, 0), (88, 88))], [help_entry])
    bar = {"type": "PhoneScreenHeaderBar", "id": ids(), "fields": {
        "_titleLocalizer": ref(title), "_backButton": ref(back_button), "_helpButton": ref(help_button),
        "_helpButtonContainer": {"ref": help_container["id"]}}}
    return {"name": "PhoneScreenHeaderBar", "id": root_id, "layer": LAYER_PHONE,
            "components": [rect(ids, (0, 1), (1, 1), (0, 0), (0, 120), (0.5, 1)),
                           image(ids, "UI/Panels/panel_header", raycast=True, sliced=True), bar],
            "children": [title_node, back, help_container]}


def player_panel(ids):
    star_rect = rect(ids, (0, 0.5), (0, 0.5), (70, 0), (84, 84))
    star_image = image(ids, "UI/HUD/icon_star")
    star = node(ids, "Star", [star_rect, star_image])
    balance_rect = rect(ids, (0, 0.5), (0, 0.5), (180, 0), (130, 70))
    balance = text(ids, "000", 48, WHITE)
    balance_node = node(ids, "Stars", [balance_rect, balance])

    def progress(name, icon, x):
        icon_node = node(ids, name + "Icon", [rect(ids, (0, 0.5), (0, 0.5), (x, 0), (64, 64)), image(ids, icon)])
        fraction, fraction_text = value_text(ids, name + "Full", (x + 90, 16), (120, 40), 30, WHITE, anchor=(0, 0.5))
        percent, percent_text = value_text(ids, name + "Percent", (x + 90, -22), (120, 34), 24, (1, 0.85, 0.55, 1),
                                           anchor=(0, 0.5))
        return [icon_node, fraction, percent], fraction_text, percent_text

    eggs_nodes, eggs_full, eggs_percent = progress("Eggs", "UI/HUD/icon_egg", 300)
    zofs_nodes, zofs_full, zofs_percent = progress("Zofs", "UI/Phone/app_creatures", 520)
    # Shown for a while over the counts when a purchase needs more stars than the player has.
    notice = node(ids, "PurchaseFailNotice", [rect(ids, (0, 0.5), (0, 0.5), (480, 0), (440, 104)),
                                              image(ids, color=(0.86, 0.22, 0.26, 1))],
                  [node(ids, "Message", [full(ids, (12, 6, 12, 6)), text(ids, "", 34, WHITE, wrap=True),
                                         {"type": "Localizer", "id": ids(),
                                          "fields": {"_text": {"_enabled": True, "_key": "phone/purchase/not enough stars"}}}])],
                  active=False)
    panel = {"type": "PhonePlayerPanel", "id": ids(), "fields": {
        "_currencyIcon": ref(star_image), "_currencyIconTransform": ref(star_rect), "_currencyTextTransform": ref(balance_rect),
        "_currencyText": ref(balance), "_eggsTextFull": ref(eggs_full), "_eggsTextPercent": ref(eggs_percent),
        "_zofsTextFull": ref(zofs_full), "_zofsTextPercent": ref(zofs_percent), "_purchaseFailNotice": {"ref": notice["id"]}}}
    return node(ids, "PlayerPanel", [rect(ids, (0, 1), (1, 1), (0, 0), (0, PANEL_HEIGHT), (0.5, 1)),
                                     image(ids, color=(0.23, 0.2, 0.25, 1)), panel],
                [star, balance_node] + eggs_nodes + zofs_nodes + [notice])


def region(ids, name, position, size):
    return node(ids, name, [{"type": "CameraRegion", "id": ids(), "fields": {"_size": list(size)}}]) | {"position": list(position)}


def phone_template():
    ids = Ids()
    root_id = ids()
    camera = {"type": "Camera", "id": ids(), "fields": {
        "_orthographic": False, "_fieldOfView": 30, "_nearClipPlane": 0.05, "_farClipPlane": 60, "_clearFlags": 2,
        "_backgroundColor": [0, 0, 0, 0], "_depth": 100, "_cullingMask": 1 << LAYER_PHONE}}
    camera_node = node(ids, "PhoneCamera", [camera]) | {"position": [0, 0, -4]}
    far = region(ids, "RegionFar", (0, -0.9, 0.3), (5, 5))
    near = region(ids, "RegionNear", (0, -0.03, 0), (1.05, 1.8))
    near_tablet = region(ids, "RegionNearTablet", (0, -0.03, 0), (1.6, 1.9))

    # The display: a world-space canvas on the phone's face, 0.72 x 1.44 units.
    screens_group = {"type": "CanvasGroup", "id": ids()}
    screens_rect = full(ids, (0, 0, 0, PANEL_HEIGHT))
    manager = {"type": "PhoneScreenManager", "id": ids(), "fields": {"_mainCanvasGroup": ref(screens_group),
                                                                     "_mainRectTransform": ref(screens_rect)}}
    screens = node(ids, "Screens", [screens_rect, screens_group, {"type": "RectMask2D", "id": ids()}])
    return_region, return_button = button(ids, "ReturnRegion", None, (0, 0), (20000, 20000), press=SOUND_NONE,
                                          color=(0, 0, 0, 0))
    root_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_interactable": False, "_blocksRaycasts": False}}
    display = node(ids, "Display", [rect(ids, size=DISPLAY), {"type": "Canvas", "id": ids(),
                                                              "fields": {"_renderMode": 2, "_worldCamera": ref(camera)}},
                                    {"type": "PhoneGraphicRaycaster", "id": ids(), "fields": {"_sortOrderPriority": VIEW_ORDER}}, root_group, manager],
                   [return_region, screens, player_panel(ids)]) | {"position": [0, 0, -0.046], "scale": [0.001, 0.001, 0.001]}

    body_renderer = {"type": "MeshRenderer", "id": ids(), "fields": {"_materials": ["Phone/mat_phone_body"]}}
    body = node(ids, "PhoneBody", [{"type": "MeshFilter", "id": ids(), "fields": {"_mesh": MODEL + "#phone_body"}},
                                   body_renderer], [display])
    hand_renderer = {"type": "MeshRenderer", "id": ids(), "fields": {"_materials": ["Phone/mat_hand"]}}
    hand = node(ids, "Hand", [{"type": "MeshFilter", "id": ids(), "fields": {"_mesh": MODEL + "#hand"}}, hand_renderer])
    arm = node(ids, "Arm", [], [hand, body])
    view_image = {"type": "RawImage", "id": ids(), "fields": {"_raycastTarget": False}}
    view = {"name": "PhoneView", "id": ids(), "layer": LAYER_UI, "components": [
        full(ids), {"type": "Canvas", "id": ids(), "fields": {"_renderMode": 0, "_sortingOrder": VIEW_ORDER}}], "children": [
        {"name": "Picture", "id": ids(), "layer": LAYER_UI, "components": [full(ids), view_image], "children": []}]}
    phone = {"type": "Phone", "id": ids(), "fields": {
        "_screenManager": ref(manager), "_rootPanel": ref(root_group), "_buttonReturnRegion": ref(return_button),
        "_faderColor": [0.06, 0.04, 0.12, 0.72], "_camera": ref(camera), "_cameraRegionFar": ref(far["components"][0]),
        "_cameraRegionNear": ref(near["components"][0]), "_cameraRegionNearTablet": ref(near_tablet["components"][0]),
        "_handRenderer": ref(hand_renderer), "_rotationRoot": {"ref": arm["id"]}, "_phoneRoot": {"ref": body["id"]},
        "_isLandscape": False, "_viewImage": ref(view_image)}}
    return {"name": "Phone", "id": root_id, "layer": LAYER_PHONE, "position": [0, -1000, 0], "components": [phone],
            "children": [camera_node, far, near, near_tablet, arm, view]}


def phone_model():
    """The phone body facing -Z (its display side) and the hand holding it from behind."""
    body = tilted_x(box(0, -0.045, 0, 0.8, 0.09, 1.6, r=0.1), -90)
    palm = tilted_x(box(0.02, -0.19, -0.1, 0.7, 0.12, 0.9, r=0.12), -90)
    hand = palm
    for i, y in enumerate((0.42, 0.22, 0.02, -0.18)):
        hand.extend(cylinder(-0.43, y, 0.06, 0.055 - 0.003 * i, 0.1, axis="x"))
        hand.extend(cylinder(-0.45, y - 0.02, 0.0, 0.05 - 0.003 * i, 0.1, axis="z"))
    hand.extend(cylinder(0.43, -0.25, 0.05, 0.065, 0.12, axis="x"))
    hand.extend(cylinder(0.45, -0.2, 0.0, 0.06, 0.1, axis="z"))
    hand.extend(cylinder(0.05, -2.0, 0.2, 0.16, 1.6))
    root = gltf.Node("PhoneHand", children=[gltf.Node("phone_body", mesh=body, material="body"),
                                            gltf.Node("hand", mesh=hand, material="hand")])
    return gltf.encode(root, {"body": (0.23, 0.2, 0.25, 1.0), "hand": (0.96, 0.78, 0.64, 1.0)})


def make(output, data_dir):
    output.write_bytes(MODEL + ".gltf", phone_model().encode("ascii"))
    output.write_json("Phone/mat_phone_body.material.json", {"shader": "Lit", "properties": {"_Color": [0.23, 0.2, 0.25, 1]}})
    output.write_json("Phone/mat_hand.material.json", {"shader": "Unlit/Color", "properties": {"_Color": [0.96, 0.78, 0.64, 1]}})
    output.write_json("Phone/Phone.template.json", phone_template())
    output.write_json("Phone/Screens/HomeScreen.template.json", home_screen())
    output.write_json("Phone/Screens/PhoneScreenHeaderBar.template.json", header_bar())
