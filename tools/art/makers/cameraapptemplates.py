"""The phone's camera app: its screen template (Phone/Screens/CameraScreen) with the view arrows, the zoom
slider and buttons, the shutter, the share-reward hint, and the hidden captured-photo panel copied once per
photo. Built with the phone's template helpers; texts are term keys (section "Phone")."""

from makers.phonetemplates import (Ids, INK, LAYER_PHONE, SOUND_BACK, SOUND_CONFIRM, WHITE, button, full, image, label,
                                   node, rect, ref, value_text)


def captured_panel(ids):
    fields = {}
    group = {"type": "CanvasGroup", "id": ids()}
    fields["_canvasGroup"] = ref(group)
    dim = node(ids, "Dim", [full(ids), image(ids, "UI/Panels/panel_modal_dim", (1, 1, 1, 0.7), raycast=True, sliced=True)])
    photo_image = {"type": "RawImage", "id": ids(), "fields": {"_raycastTarget": False}}
    photo_group = {"type": "CanvasGroup", "id": ids()}
    photo_picture = node(ids, "Picture", [full(ids, (16, 16, 16, 16)), photo_group, photo_image])
    photo_rect = rect(ids, position=(0, 260), size=(640, 376))
    photo = node(ids, "Photo", [photo_rect, image(ids, None, WHITE)], [photo_picture])
    fields.update({"_photoPanel": ref(photo_rect), "_photoRawImage": ref(photo_image), "_photoCanvasGroup": ref(photo_group)})

    def choice(name, field, sprite, key, x, icon=None):
        children = [label(ids, "Label", key, (0, -6), (260, 60), 30, WHITE)]
        entry, component = button(ids, name, sprite, (x, 0), (280, 110), press=SOUND_CONFIRM, sliced=True, children=children)
        fields[field] = ref(component)
        return entry

    rewards = node(ids, "ShareForRewards", [rect(ids, position=(0, -120), size=(640, 220))],
                   [label(ids, "Title", "phone/camera/share_for_reward", (0, 90), (640, 50), 32),
                    choice("Button_Gift", "_buttonGift", "UI/Buttons/button_green", "phone/camera/share_gift", -150),
                    choice("Button_Stars", "_buttonStars", "UI/Buttons/button_green", "phone/camera/share_stars", 150)])
    nothing = node(ids, "ShareForNothing", [rect(ids, position=(0, -120), size=(640, 220))],
                   [label(ids, "Title", "phone/camera/share_later", (0, 90), (640, 50), 28),
                    choice("Button_Share", "_buttonShare", "UI/Buttons/button_green", "phone/camera/share", 0)])
    icons = []
    for name, field, sprite in (("Checkmark", "_buttonShareCompleteCheckmarkIcon", "UI/HUD/icon_check"),
                                ("Star", "_buttonShareCompleteStarIcon", "UI/HUD/icon_star"),
                                ("Gift", "_buttonShareCompleteGiftIcon", "UI/HUD/icon_gift")):
        icon = node(ids, name, [rect(ids, position=(-100, 0), size=(72, 72)), image(ids, sprite)])
        fields[field] = {"ref": icon["id"]}
        icons.append(icon)
    done, done_button = button(ids, "Button_ShareComplete", "UI/Buttons/button_green", (0, 0), (340, 110), press=SOUND_CONFIRM,
                               sliced=True, children=icons + [label(ids, "Label", "phone/camera/share_done", (40, -6), (220, 60), 30,
                                                                    WHITE)])
    fields["_buttonShareComplete"] = ref(done_button)
    complete = node(ids, "ShareComplete", [rect(ids, position=(0, -120), size=(640, 220))],
                    [label(ids, "Title", "phone/camera/share_return", (0, 90), (640, 50), 28), done])
    back, back_button = button(ids, "Button_Back", "UI/Buttons/button_red", (0, -340), (240, 90), press=SOUND_BACK, sliced=True,
                               children=[label(ids, "Label", "phone/camera/close", (0, -4), (220, 60), 30, WHITE)])
    flash = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_blocksRaycasts": False}}
    flash_node = node(ids, "Flash", [full(ids), flash, image(ids, None, WHITE)])
    fields.update({"_flashFader": ref(flash), "_backButton": ref(back_button),
                   "_shareForRewardsPanel": {"ref": rewards["id"]}, "_shareForNothingPanel": {"ref": nothing["id"]},
                   "_shareCompletePanel": {"ref": complete["id"]}})
    panel = {"type": "PhoneCameraScreenCapturedPanel", "id": ids(), "fields": fields}
    entry = node(ids, "CapturedPanel", [full(ids), group, panel], [dim, photo, rewards, nothing, complete, back, flash_node],
                 active=False)
    return entry, panel


def camera_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_titleLocKey": "phone/apps/camera", "_socialHandle": "@zofzofgame", "_storeLink": "https://zofzof.example/get"}
    # The world camera's view shows through the middle of the display.
    viewfinder = {"type": "RawImage", "id": ids(), "fields": {"_raycastTarget": False}}
    view = node(ids, "View", [rect(ids, (0, 0.5), (1, 0.5), (0, 200), (-40, 380)), viewfinder])
    previous, previous_button = button(ids, "Button_ViewPrevious", "UI/HUD/icon_arrow", (-250, -80), (96, 96),
                                       "PhoneCameraScreenViewArrowButton")
    following, next_button = button(ids, "Button_ViewNext", "UI/HUD/icon_arrow", (250, -80), (96, 96),
                                    "PhoneCameraScreenViewArrowButton")
    # The arrow picture points down: turned to point left and right.
    previous["rotation"] = [0, 0, -90]
    following["rotation"] = [0, 0, 90]
    handle = node(ids, "Handle", [rect(ids, (1, 0.5), (1, 0.5), (0, 0), (48, 48)), image(ids, "UI/HUD/icon_star")])
    handle_area = node(ids, "HandleArea", [full(ids, (24, 0, 24, 0))], [handle])
    fill = node(ids, "Fill", [full(ids), image(ids, None, (0.55, 0.8, 0.95, 1))])
    fill_area = node(ids, "FillArea", [full(ids, (24, 12, 24, 12))], [fill])
    slider = {"type": "Slider", "id": ids(), "fields": {"_minValue": 0, "_maxValue": 1, "_value": 1,
                                                       "_fillRect": {"ref": fill["components"][0]["id"]},
                                                       "_handleRect": {"ref": handle["components"][0]["id"]}}}
    slider_node = node(ids, "ZoomSlider", [rect(ids, position=(0, -200), size=(380, 48)),
                                           image(ids, None, (0.85, 0.85, 0.9, 1), raycast=True), slider], [fill_area, handle_area])
    zoom_out, zoom_out_button = button(ids, "Button_ZoomOut", "UI/Buttons/button_red", (-250, -200), (80, 80), sliced=True,
                                       children=[value_text(ids, "Minus", (0, 0), (80, 80), 48, WHITE)[0]])
    zoom_out["children"][0]["components"][1]["fields"]["_text"] = "-"
    zoom_in, zoom_in_button = button(ids, "Button_ZoomIn", "UI/HUD/icon_plus", (250, -200), (80, 80))
    shutter, shutter_button = button(ids, "Button_Capture", "UI/HUD/hud_camera", (0, -360), (150, 150),
                                     "PhoneCameraScreenCaptureButton", press=SOUND_CONFIRM)
    available = node(ids, "RewardAvailable", [rect(ids, position=(0, -500), size=(640, 60))],
                     [label(ids, "Label", "phone/camera/reward_available", (0, 0), (640, 60), 28, INK)])
    unavailable = node(ids, "RewardUnavailable", [rect(ids, position=(0, -500), size=(640, 60))],
                       [label(ids, "Label", "phone/camera/reward_unavailable", (0, 0), (640, 60), 24, INK)])
    status, status_text = value_text(ids, "Status", (0, -80), (420, 60), 26, (0.8, 0.1, 0.1, 1))
    panel_node, panel = captured_panel(ids)
    fields.update({"_captureButton": ref(shutter_button), "_viewButtonNext": ref(next_button),
                   "_viewButtonPrevious": ref(previous_button), "_zoomSlider": ref(slider), "_zoomButtonIn": ref(zoom_in_button),
                   "_zoomButtonOut": ref(zoom_out_button), "_panelRewardAvailable": {"ref": available["id"]},
                   "_panelRewardUnavailable": {"ref": unavailable["id"]}, "_capturePanelTemplate": ref(panel),
                   "_statusText": ref(status_text), "_viewfinder": ref(viewfinder)})
    screen = {"type": "PhoneCameraScreen", "id": ids(), "fields": fields}
    return {"name": "CameraScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": [view, previous, following, slider_node, zoom_out, zoom_in, shutter, available, unavailable, status,
                         panel_node]}


def make(output, data_dir):
    output.write_json("Phone/Screens/CameraScreen.template.json", camera_screen())
