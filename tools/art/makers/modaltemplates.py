"""The modal windows' canvas: UI/Modals/Modals.template.json, placed over the HUD in the main scene.

One overlay canvas (reference 1920 x 1080, matched on height, drawn above the HUD and below the message
box) holding the four modal panels, each with its hidden window template: the reward doubler, the
experience window with its level-up overlay, the gift-received and gift-opened windows and the
rate-the-game window. Texts are term keys (assets/Localisation/terms.csv, section "Modals"). The gift
windows show the 3D gift box (Items/Models/gift.gltf, made here too) through a camera of their own."""

import math

from artlib import gltf
from artlib import mesh as M
from makers.hudtemplates import Ids, full, image, label, node, rect

REFERENCE = [1920, 1080]
LAYER_UI = 5
SORTING_ORDER = 300
DIM = (0.1, 0.086, 0.157, 0.72)
INK = (0.23, 0.2, 0.25, 1)
WHITE = (1, 1, 1, 1)
# The text of a grey button, dark enough to read on it (4.5 to 1 and more).
GREYED = (0.27, 0.25, 0.3, 1)
GIFT_MODEL = "Items/Models/gift"
GIFT_CONTROLLER = "Items/Models/gift"


def ref(component):
    return {"ref": component["id"]}


def group(ids, alpha=1, interactable=True, blocks=True):
    return {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": alpha, "_interactable": interactable,
                                                           "_blocksRaycasts": blocks}}


def text_button(ids, name, sprite, key, position, size=(340, 110)):
    """A UIButton whose face is a nine-slice button picture with a term label. Returns (node, button)."""
    face_rect = rect(ids, size=size)
    face = node(ids, "Face", [face_rect, image(ids, "UI/Buttons/" + sprite, sliced=True)],
                [label(ids, "Label", key, (0, 6), (size[0] - 20, size[1] - 20), 40,
                       GREYED if sprite == "button_grey" else WHITE)])
    button = {"type": "UIButton", "id": ids(), "fields": {"_buttonTransform": ref(face_rect)}}
    touch = node(ids, "Touch", [full(ids), {"type": "UIRaycastRect", "id": ids()}])
    root = node(ids, name, [rect(ids, position=position, size=size), group(ids), button], [touch, face])
    return root, button


def backdrop(ids):
    """The full-screen backdrop that catches touches: (node, image, canvas group)."""
    img = image(ids, "UI/Panels/panel_modal_dim", color=DIM, raycast=True, sliced=True)
    grp = group(ids)
    return node(ids, "Background", [full(ids), img, grp]), img, grp


def window_root(ids, name, components, children, active=False):
    root = node(ids, name, [full(ids), group(ids, interactable=False)] + components, children)
    root["active"] = active
    return root


def text_node(ids, name, value, position, size, font_size, color=INK):
    component = {"type": "Text", "id": ids(), "fields": {
        "_text": value, "_font": "Fonts/DejaVuSans-Bold", "_fontSize": font_size, "_alignment": 4,
        "_horizontalOverflow": 1, "_verticalOverflow": 1, "_color": list(color), "_raycastTarget": False}}
    return node(ids, name, [rect(ids, position=position, size=size), component]), component


# -- the doubler ---------------------------------------------------------------------------------

def doubler(ids):
    back, back_image, back_group = backdrop(ids)
    body_rect = rect(ids, size=(1000, 680))
    body_group = group(ids)
    contexts = {}
    labels = []
    for field, key in (("_contextTextNone", "modals/doubler/none"),
                       ("_contextTextPixelsEarned", "modals/doubler/pixels earned"),
                       ("_contextTextSleepSpeed", "modals/doubler/sleep speed"),
                       ("_contextTextCreatureTradeIn", "modals/doubler/creature trade in"),
                       ("_contextTextIdleLove", "modals/doubler/idle love")):
        item = label(ids, "Context_" + field[12:], key, (0, 200), (900, 140), 52, wrap=True)
        contexts[field] = item
        labels.append(item)
    title = label(ids, "Title", "modals/doubler/title", (0, 280), (900, 60), 36, (0.55, 0.45, 0.6, 1))

    count, count_text = text_node(ids, "Count", "x0", (60, 0), (160, 80), 56)
    item_button_node, item_button = text_button(ids, "UseItemButton", "button_green", "modals/doubler/use item",
                                                (0, -120), (360, 110))
    enabled = node(ids, "ItemEnabled", [rect(ids, position=(-230, -20), size=(420, 360))], [
        node(ids, "Icon", [rect(ids, position=(-60, 60), size=(150, 150)), image(ids, "Items/img_item_double")]),
        count, item_button_node])
    disabled = node(ids, "ItemDisabled", [rect(ids, position=(-230, -20), size=(420, 360))], [
        node(ids, "Icon", [rect(ids, position=(0, 60), size=(150, 150)),
                           image(ids, "Items/img_item_double", color=(1, 1, 1, 0.35))]),
        label(ids, "Label", "modals/doubler/no items", (0, -90), (400, 80), 32, (0.55, 0.5, 0.6, 1))])
    # The window shows one of the two at a time, owned or not; the template holds the first.
    disabled["active"] = False

    watch_node, watch_button = text_button(ids, "WatchButton", "button_blue", "modals/doubler/watch", (230, 40))
    watch_disabled = node(ids, "WatchButtonDisabled", [rect(ids, position=(230, 40), size=(340, 110))], [
        node(ids, "Face", [rect(ids, size=(340, 110)), image(ids, "UI/Buttons/button_grey", sliced=True)],
             [label(ids, "Label", "modals/doubler/watch", (0, 6), (320, 90), 40, GREYED)])])
    decline_node, decline_button = text_button(ids, "DeclineButton", "button_red", "modals/doubler/decline",
                                               (230, -120))

    burst_rect = rect(ids, size=(760, 760))
    icon_x_rect = rect(ids, position=(-130, 0), size=(260, 200))
    icon_2_rect = rect(ids, position=(150, 0), size=(240, 240))
    success_group = group(ids, alpha=0, interactable=False, blocks=False)
    success = node(ids, "Success", [full(ids), success_group], [
        node(ids, "Rays", [burst_rect, image(ids, "UI/Modals/doubler_rays", color=(1, 1, 1, 0.85))]),
        node(ids, "IconX", [icon_x_rect], [text_node(ids, "Text", "x2", (0, 0), (260, 200), 150, (1, 0.55, 0.2, 1))[0]]),
        node(ids, "Icon2", [icon_2_rect, image(ids, "UI/HUD/icon_star")]),
    ])
    body = node(ids, "Body", [body_rect, body_group], [
        node(ids, "Panel", [full(ids), image(ids, "UI/Panels/panel_window", sliced=True)]),
        title] + labels + [enabled, disabled, watch_node, watch_disabled, decline_node])

    fields = {"_mainPanel": ref(body_rect), "_mainCanvasGroup": ref(body_group), "_background": ref(back_image),
              "_backgroundCanvasGroup": ref(back_group), "_watchButton": ref(watch_button),
              "_watchButtonDisabled": {"ref": watch_disabled["id"]}, "_declineButton": ref(decline_button),
              "_doublerItemButton": ref(item_button), "_doublerItemCount": ref(count_text),
              "_doublerItemEnabledPanel": {"ref": enabled["id"]}, "_doublerItemDisabledPanel": {"ref": disabled["id"]},
              "_successPanel": ref(success_group), "_successBurst": ref(burst_rect),
              "_successIconX": ref(icon_x_rect), "_successIcon2": ref(icon_2_rect), "_timeLayer": 1}
    for field, item in contexts.items():
        fields[field] = {"ref": item["id"]}
    modal = {"type": "UIDoublerModal", "id": ids(), "fields": fields}
    # The success overlay stands beside the body, which shrinks away while the burst plays.
    template = window_root(ids, "DoublerModal", [modal], [back, body, success])
    return node(ids, "DoublerPanel", [full(ids), {"type": "UIDoublerPanel", "id": ids(),
                                                  "fields": {"_modalTemplate": ref(modal)}}], [template])


# -- the experience window -----------------------------------------------------------------------

def audio(ids, clip, loop=False):
    return {"type": "AudioSource", "id": ids(), "fields": {"_clip": clip, "_loop": loop, "_playOnAwake": False,
                                                          "_volume": 1}}


def level_up(ids):
    back_group = group(ids, alpha=0, interactable=False, blocks=False)
    ray_a = rect(ids, size=(1400, 1400))
    ray_b = rect(ids, size=(1000, 1000))
    level_group = group(ids, interactable=False, blocks=False)
    header_group = group(ids, interactable=False, blocks=False)
    level_text = text_node(ids, "Level", "2", (0, 0), (400, 240), 180, WHITE)
    rewards_rect = rect(ids, position=(0, -330), size=(1200, 180))
    ding = audio(ids, "Audio/Device/game_end_celebrate")
    panel = {"type": "UIExperienceModalLevelUpPanel", "id": ids(), "fields": {
        "_rotatingBackgrounds": [ref(ray_a), ref(ray_b)], "_levelPanel": ref(level_group),
        "_headerPanel": ref(header_group), "_background": ref(back_group), "_levelText": ref(level_text[1]),
        "_rewardsPanel": ref(rewards_rect), "_sfxDing": ref(ding), "_timeLayer": 1}}
    layout = {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {"_spacing": 24, "_childAlignment": 4,
                                                                      "_childControlWidth": False,
                                                                      "_childControlHeight": False}}
    root = node(ids, "LevelUp", [full(ids), panel, ding], [
        node(ids, "Background", [full(ids), back_group, image(ids, "UI/Panels/panel_modal_dim", color=DIM, sliced=True)],
             [node(ids, "RaysA", [ray_a, image(ids, "UI/Modals/doubler_rays", color=(1, 1, 1, 0.5))]),
              node(ids, "RaysB", [ray_b, image(ids, "UI/Modals/doubler_rays", color=(1, 1, 1, 0.7))])]),
        node(ids, "Header", [rect(ids, position=(0, 300), size=(820, 300)), header_group], [
            node(ids, "Banner", [full(ids), image(ids, "UI/Modals/level_up_banner")]),
            label(ids, "Label", "modals/experience/level up", (0, 10), (700, 120), 64, WHITE)]),
        node(ids, "LevelPanel", [rect(ids, position=(0, 20), size=(400, 240)), level_group], [level_text[0]]),
        node(ids, "Rewards", [rewards_rect, layout]),
        label(ids, "Tap", "modals/experience/tap", (0, -480), (900, 60), 32, WHITE),
    ])
    root["active"] = False
    return root, panel


def experience(ids):
    back, back_image, _ = backdrop(ids)
    avatar_rect = rect(ids, position=(-560, 40), size=(300, 300))
    modal_rect = rect(ids, position=(160, 40), size=(1000, 420))
    experience_rect = rect(ids, position=(0, -80), size=(900, 200))
    level_text = text_node(ids, "Level", "1", (400, 140), (160, 90), 72, (0.23, 0.55, 1, 1))
    bar_target = {"type": "Image", "id": ids(), "fields": {"_sprite": "UI/Modals/bar_experience_fill",
                                                           "_color": [1, 1, 1, 0.45], "_type": 3,
                                                           "_fillMethod": 0, "_fillAmount": 0,
                                                           "_raycastTarget": False}}
    bar_current = {"type": "Image", "id": ids(), "fields": {"_sprite": "UI/Modals/bar_experience_fill",
                                                            "_color": [1, 1, 1, 1], "_type": 3, "_fillMethod": 0,
                                                            "_fillAmount": 0, "_raycastTarget": False}}
    current = text_node(ids, "Current", "0", (-120, -75), (200, 60), 44)
    slash = text_node(ids, "Slash", "/", (0, -75), (40, 60), 44)
    target = text_node(ids, "Target", "0", (120, -75), (200, 60), 44)
    gained = text_node(ids, "Gained", "0", (330, -75), (200, 60), 44, (0.36, 0.78, 0.42, 1))
    show = audio(ids, "Audio/HUD/icon_show")
    tone = audio(ids, "Audio/HUD/item_row_show", loop=True)
    level_up_node, level_up_panel = level_up(ids)
    modal = {"type": "UIExperienceModal", "id": ids(), "fields": {
        "_modalPanel": ref(modal_rect), "_avatarPanel": ref(avatar_rect), "_experiencePanel": ref(experience_rect),
        "_background": ref(back_image), "_barCurrent": ref(bar_current), "_barTarget": ref(bar_target),
        "_levelText": ref(level_text[1]), "_experienceCurrentText": ref(current[1]),
        "_experienceTargetText": ref(target[1]), "_experienceGainedText": ref(gained[1]),
        "_barValueSfx": ref(tone), "_showSfx": ref(show), "_levelUpPanel": ref(level_up_panel), "_timeLayer": 1}}
    avatar = node(ids, "Avatar", [avatar_rect], [
        node(ids, "Ring", [full(ids), image(ids, "UI/Modals/avatar_ring")]),
        node(ids, "Badge", [rect(ids, position=(0, 0), size=(200, 200)), image(ids, "UI/HUD/icon_level")]),
    ])
    central = node(ids, "Modal", [modal_rect], [
        node(ids, "Panel", [full(ids), image(ids, "UI/Panels/panel_window", sliced=True)]),
        label(ids, "Title", "modals/experience/title", (-60, 140), (700, 80), 52),
        label(ids, "LevelLabel", "modals/experience/level", (250, 140), (200, 80), 40, (0.55, 0.5, 0.6, 1)),
        level_text[0],
        node(ids, "Experience", [experience_rect], [
            node(ids, "Frame", [rect(ids, position=(0, 20), size=(820, 70)),
                                image(ids, "UI/Modals/bar_experience_frame", sliced=True)]),
            node(ids, "Target", [rect(ids, position=(0, 20), size=(800, 52)), bar_target]),
            node(ids, "Current", [rect(ids, position=(0, 20), size=(800, 52)), bar_current]),
            node(ids, "Icon", [rect(ids, position=(-470, 20), size=(90, 90)), image(ids, "UI/HUD/icon_experience")]),
            current[0], slash[0], target[0], gained[0]]),
    ])
    template = window_root(ids, "ExperienceModal", [modal, show, tone], [back, avatar, central, level_up_node])
    return node(ids, "ExperiencePanel", [full(ids), {"type": "UIExperiencePanel", "id": ids(),
                                                     "fields": {"_modalTemplate": ref(modal)}}], [template])


# -- the gift windows ----------------------------------------------------------------------------

GIFT_SKIN_PARTS = ["box", "lid"]


def gift_stage(ids, image_component):
    """The stage filmed into the window: a camera and the gift model (moved off the canvas at run time)."""
    camera = {"type": "Camera", "id": ids(), "fields": {
        "_fieldOfView": 30, "_nearClipPlane": 0.1, "_farClipPlane": 20, "_clearFlags": 2,
        "_backgroundColor": [0, 0, 0, 0], "_cullingMask": -1, "_depth": -10}}
    node_ids = {"gift/lid": ids(), "gift/box": ids()}
    animator = {"type": "Animator", "id": ids(), "fields": {"_controller": GIFT_CONTROLLER}}
    model = {"type": "ItemModelGift", "id": ids(), "fields": {
        "_deviceSkinRenderers": [{"ref": node_ids["gift/box"]}, {"ref": node_ids["gift/lid"]}]}}
    gift = {"name": "Gift", "id": ids(), "model": GIFT_MODEL, "nodeIds": node_ids,
            "components": [animator, model], "children": []}
    camera_node = {"name": "Camera", "id": ids(), "position": [0, 2.4, -5.0], "rotation": [22, 0, 0],
                   "components": [camera], "children": []}
    view = {"type": "GiftModelView", "id": ids(), "fields": {"_camera": ref(camera), "_model": ref(model),
                                                             "_image": ref(image_component)}}
    return {"name": "GiftStage", "id": ids(), "components": [view], "children": [camera_node, gift]}, view, model


def gift_view(ids, position, size):
    raw = {"type": "RawImage", "id": ids(), "fields": {"_color": [1, 1, 1, 1], "_raycastTarget": False}}
    container = rect(ids, position=position, size=size)
    return node(ids, "Gift", [container, raw]), container, raw


def gift_received(ids):
    back_group = group(ids)
    back = node(ids, "Background", [full(ids), image(ids, "UI/Panels/panel_modal_dim", color=DIM, raycast=True,
                                                          sliced=True), back_group])
    caption = label(ids, "Caption", "modals/gift/received", (0, 380), (1200, 120), 72, WHITE)
    caption_text = caption["components"][1]
    view, container, raw = gift_view(ids, (0, 40), (620, 620))
    stage, stage_view, model = gift_stage(ids, raw)
    row_rect = rect(ids, (0.5, 0), (0.5, 0), (0, 0), (900, 300), (0.5, 0))
    row_group = group(ids, alpha=0, interactable=False, blocks=False)
    now_node, now_button = text_button(ids, "OpenNowButton", "button_green", "modals/gift/open now", (-220, 150), (400, 120))
    later_node, later_button = text_button(ids, "OpenLaterButton", "button_blue", "modals/gift/open later", (220, 150), (400, 120))
    modal = {"type": "UIGiftPanelModalReceived", "id": ids(), "fields": {
        "_receivedText": ref(caption_text), "_giftContainer": ref(container), "_giftItemModel": ref(model),
        "_background": ref(back_group), "_buttonRect": ref(row_rect), "_buttonCanvasGroup": ref(row_group),
        "_buttonOpenNow": ref(now_button), "_buttonOpenLater": ref(later_button), "_giftStage": ref(stage_view),
        "_timeLayer": 1}}
    buttons = node(ids, "Buttons", [row_rect, row_group], [now_node, later_node])
    return window_root(ids, "GiftReceivedModal", [modal], [back, caption, view, buttons, stage]), modal


def gift_opened(ids):
    back_group = group(ids)
    back = node(ids, "Background", [full(ids), image(ids, "UI/Panels/panel_modal_dim", color=DIM, raycast=True,
                                                          sliced=True), back_group])
    view, container, raw = gift_view(ids, (0, 120), (560, 560))
    stage, stage_view, model = gift_stage(ids, raw)
    rewards_rect = rect(ids, position=(0, -300), size=(1400, 200))
    layout = {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {"_spacing": 24, "_childAlignment": 4,
                                                                      "_childControlWidth": False,
                                                                      "_childControlHeight": False}}
    flash_group = group(ids, alpha=1, interactable=False, blocks=False)
    flash = node(ids, "Flash", [full(ids), image(ids, color=WHITE), flash_group])
    modal = {"type": "UIGiftPanelModalOpened", "id": ids(), "fields": {
        "_flash": ref(flash_group), "_rewardsPanel": ref(rewards_rect), "_giftContainer": ref(container),
        "_giftItemModel": ref(model), "_background": ref(back_group), "_giftStage": ref(stage_view), "_timeLayer": 1}}
    children = [back, label(ids, "Caption", "modals/gift/opened", (0, 430), (1200, 100), 64, WHITE), view,
                node(ids, "Rewards", [rewards_rect, layout]),
                label(ids, "Tap", "modals/gift/tap", (0, -470), (900, 60), 32, WHITE), stage, flash]
    return window_root(ids, "GiftOpenedModal", [modal], children), modal


def gifts(ids):
    received, received_modal = gift_received(ids)
    opened, opened_modal = gift_opened(ids)
    panel = {"type": "UIGiftPanel", "id": ids(), "fields": {"_receivedModalTemplate": ref(received_modal),
                                                            "_openedModalTemplate": ref(opened_modal)}}
    return node(ids, "GiftPanel", [full(ids), panel], [received, opened])


# -- the rate window -----------------------------------------------------------------------------

def rate(ids):
    back, back_image, back_group = backdrop(ids)
    body_rect = rect(ids, size=(1000, 600))
    stars = [node(ids, "Star%d" % i, [rect(ids, position=(-240 + 120 * i, 60), size=(110, 110)),
                                      image(ids, "UI/Modals/rate_star_full")]) for i in range(5)]
    now_node, now_button = text_button(ids, "RateNowButton", "button_green", "modals/rate/rate now", (-220, -170), (400, 120))
    decline_node, decline_button = text_button(ids, "DeclineButton", "button_grey", "modals/rate/decline", (220, -170), (400, 120))
    body = node(ids, "Body", [body_rect], [
        node(ids, "Panel", [full(ids), image(ids, "UI/Panels/panel_window", sliced=True)]),
        label(ids, "Question", "modals/rate/question", (0, 210), (900, 140), 52, wrap=True)] + stars + [now_node, decline_node])
    modal = {"type": "UIRateGameModal", "id": ids(), "fields": {
        "_mainPanel": ref(body_rect), "_background": ref(back_image), "_backgroundCanvasGroup": ref(back_group),
        "_rateNowButton": ref(now_button), "_declineButton": ref(decline_button), "_timeLayer": 1}}
    template = window_root(ids, "RateGameModal", [modal], [back, body])
    return node(ids, "RateGamePanel", [full(ids), {"type": "UIRateGamePanel", "id": ids(),
                                                   "fields": {"_modalTemplate": ref(modal)}}], [template])


def template():
    ids = Ids()
    root_id = ids()
    canvas = {"type": "Canvas", "id": ids(), "fields": {"_renderMode": 0, "_sortingOrder": SORTING_ORDER}}
    scaler = {"type": "CanvasScaler", "id": ids(), "fields": {"_uiScaleMode": 1, "_referenceResolution": REFERENCE,
                                                             "_matchWidthOrHeight": 1}}
    raycaster = {"type": "GraphicRaycaster", "id": ids()}
    children = [experience(ids), doubler(ids), gifts(ids), rate(ids)]
    return {"name": "Modals", "id": root_id, "layer": LAYER_UI,
            "components": [full(ids), canvas, scaler, raycaster], "children": children}


# -- the gift model ------------------------------------------------------------------------------

def gift_model():
    """Root "gift" > "box" (wrapping, skinned), "lid" (skinned, hinged at its back edge) with its ribbon
    and bow, and the box's ribbon. One unit across; it stands on y = 0, its front towards -Z."""
    box = M.box(0, 0, 0, 1.0, 0.84, 1.0, 0.05)
    ribbon = M.Mesh()
    ribbon.extend(M.box(0, -0.01, 0, 0.18, 0.86, 1.02, 0.01))
    ribbon.extend(M.box(0, -0.01, 0, 1.02, 0.86, 0.18, 0.01))
    # The lid's node stands at its hinge (back top edge): its parts are placed relative to it.
    hinge = (0, 0.84, 0.55)
    lid = M.box(0, 0, -0.55, 1.1, 0.2, 1.1, 0.05)
    lid_ribbon = M.Mesh()
    lid_ribbon.extend(M.box(0, -0.01, -0.55, 0.2, 0.22, 1.12, 0.01))
    lid_ribbon.extend(M.box(0, -0.01, -0.55, 1.12, 0.22, 0.2, 0.01))
    bow = M.Mesh()
    bow.extend(M.tilted_x(M.ellipsoid(0, 0.3, -0.72, 0.1, 0.16, 0.2, seg=12, rings=8), 20, pivot=(0, 0.3, -0.55)))
    bow.extend(M.tilted_x(M.ellipsoid(0, 0.3, -0.38, 0.1, 0.16, 0.2, seg=12, rings=8), -20, pivot=(0, 0.3, -0.55)))
    bow.extend(M.ellipsoid(0, 0.27, -0.55, 0.11, 0.11, 0.11, seg=12, rings=8))
    lid_node = gltf.Node("lid", mesh=lid.planar_uvs(), material="skin", translation=list(hinge),
                         children=[gltf.Node("lid_ribbon", mesh=lid_ribbon, material="ribbon"),
                                   gltf.Node("bow", mesh=bow, material="ribbon")])
    root = gltf.Node("gift", children=[gltf.Node("box", mesh=box.planar_uvs(), material="skin"),
                                       gltf.Node("box_ribbon", mesh=ribbon, material="ribbon"), lid_node])
    return gltf.encode(root, {"skin": (1.0, 0.37, 0.66, 1.0), "ribbon": (1.0, 0.86, 0.3, 1.0)})


def gift_clips():
    """The controller's two states: "idle" (the shut box) and "open" (OnUse: the lid lifts and swings
    back, the box hops, and the event EmitConfetti marks the burst)."""
    idle = {"name": "idle", "loop": True, "length": 1.0, "frameRate": 30, "curves": [
        {"path": "gift/lid", "property": "localEulerAngles.x", "keys": [[0.0, 0.0], [1.0, 0.0]]}]}
    swing = [[0.0, 0.0], [0.25, -12.0], [0.45, 95.0], [0.6, 120.0], [0.8, 110.0], [1.2, 112.0]]
    lift = [[0.0, 0.84], [0.3, 1.0], [0.6, 1.25], [1.2, 1.2]]
    hop = [[0.0, 1.0], [0.2, 0.85], [0.4, 1.12], [0.6, 0.97], [0.8, 1.0], [1.2, 1.0]]
    opened = {"name": "open", "loop": False, "length": 1.2, "frameRate": 30, "curves": [
        {"path": "gift/lid", "property": "localEulerAngles.x", "interpolation": "smooth", "keys": swing},
        {"path": "gift/lid", "property": "localPosition.y", "interpolation": "smooth", "keys": lift},
        {"path": "", "property": "localScale.y", "interpolation": "smooth", "keys": hop},
    ], "events": [{"time": 0.45, "function": "EmitConfetti", "string": ""}]}
    controller = {"parameters": [{"name": "OnUse", "type": "trigger"}], "layers": [{
        "name": "Base Layer", "weight": 1, "defaultState": "idle", "states": [
            {"name": "idle", "clip": "Items/Models/Clips/gift_idle",
             "transitions": [{"to": "open", "conditions": [{"parameter": "OnUse", "mode": "if"}]}]},
            {"name": "open", "clip": "Items/Models/Clips/gift_open", "transitions": []}]}]}
    return idle, opened, controller


def make(output, data_dir):
    output.write_json("UI/Modals/Modals.template.json", template())
    output.write_bytes("Items/Models/gift.gltf", gift_model().encode("ascii"))
    idle, opened, controller = gift_clips()
    output.write_json("Items/Models/Clips/gift_idle.clip.json", idle)
    output.write_json("Items/Models/Clips/gift_open.clip.json", opened)
    output.write_json("Items/Models/gift.controller.json", controller)
