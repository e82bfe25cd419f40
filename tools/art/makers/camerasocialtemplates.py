"""The phone's camera and social apps. The camera app's screen (Phone/Screens/CameraScreen): the viewfinder, the
view arrows, the zoom slider and buttons, the shutter, the share-reward hint, and the hidden captured-photo panel
copied once per photo (the screen hides its controls while a copy shows, so that only its dim lies under it). The social app's screen (Phone/Screens/SocialScreen): the greeting, one follow panel per
maker's account, the share-reward hint with the camera shortcut, and the account-link panel with its four pages.
Built with the phone's template helpers; texts are term keys (section "Phone")."""

from makers.phonetemplates import (HELP_MESSAGES, Ids, INK, LAYER_PHONE, SOUND_BACK, SOUND_CONFIRM, WHITE, button, full, image,
                                   label, node, rect, ref, text, value_text)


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

    # The panel's lines stand on the dim, in white (the page's ink would barely show there).
    rewards = node(ids, "ShareForRewards", [rect(ids, position=(0, -120), size=(640, 220))],
                   [label(ids, "Title", "phone/camera/share_for_reward", (0, 90), (640, 70), 32, WHITE, wrap=True),
                    choice("Button_Gift", "_buttonGift", "UI/Buttons/button_green", "phone/camera/share_gift", -150),
                    choice("Button_Stars", "_buttonStars", "UI/Buttons/button_green", "phone/camera/share_stars", 150)])
    nothing = node(ids, "ShareForNothing", [rect(ids, position=(0, -120), size=(640, 220))],
                   [label(ids, "Title", "phone/camera/share_later", (0, 90), (640, 70), 28, WHITE, wrap=True),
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
    return_title = label(ids, "Title", "phone/camera/share_return", (0, 90), (640, 50), 28, WHITE)
    # Shown in place of the return hint when the shared photo could not be kept in the pictures folder; a pale red
    # that stands out on the dim.
    not_kept = label(ids, "PhotoNotKept", "phone/camera/share_not_saved", (0, 88), (640, 64), 24, (1, 0.78, 0.74, 1), wrap=True)
    not_kept["active"] = False
    complete = node(ids, "ShareComplete", [rect(ids, position=(0, -120), size=(640, 220))], [return_title, done, not_kept])
    back, back_button = button(ids, "Button_Back", "UI/Buttons/button_red", (0, -340), (240, 90), press=SOUND_BACK, sliced=True,
                               children=[label(ids, "Label", "phone/camera/close", (0, -4), (220, 60), 30, WHITE)])
    flash = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_blocksRaycasts": False}}
    flash_node = node(ids, "Flash", [full(ids), flash, image(ids, None, WHITE)])
    fields.update({"_flashFader": ref(flash), "_backButton": ref(back_button),
                   "_shareForRewardsPanel": {"ref": rewards["id"]}, "_shareForNothingPanel": {"ref": nothing["id"]},
                   "_shareCompletePanel": {"ref": complete["id"]}, "_photoNotKeptText": {"ref": not_kept["id"]},
                   "_shareReturnText": {"ref": return_title["id"]}})
    panel = {"type": "PhoneCameraScreenCapturedPanel", "id": ids(), "fields": fields}
    entry = node(ids, "CapturedPanel", [full(ids), group, panel], [dim, photo, rewards, nothing, complete, back, flash_node],
                 active=False)
    return entry, panel


def camera_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_titleLocKey": "phone/apps/camera", "_helpMessage": HELP_MESSAGES["camera"], "_socialHandle": "@zofzofgame",
              "_storeLink": "https://zofzof.example/get"}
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
                     [label(ids, "Label", "phone/camera/reward_available", (0, 0), (640, 70), 28, INK, wrap=True)])
    unavailable = node(ids, "RewardUnavailable", [rect(ids, position=(0, -500), size=(640, 60))],
                       [label(ids, "Label", "phone/camera/reward_unavailable", (0, 0), (640, 70), 24, INK, wrap=True)])
    # Its one message, shown by the screen when a capture fails; a term of its own, so that it reads in the
    # language's direction.
    status = label(ids, "Status", "phone/camera/capture_failed", (0, -80), (420, 60), 26, (0.8, 0.1, 0.1, 1), wrap=True)
    status_text = status["components"][1]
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




# The makers' accounts offered in the social app: object name, account number (data/vocabulary/TwitterUser.h), handle.
FOLLOWED = [("Follow_ZofZof", 1500, "@zofzofgame"), ("Follow_Brackle", 1000, "@brackle"), ("Follow_Quillo", 1001, "@quillo")]
FOLLOW_STARS = 10


def follow_panel(ids, name, user, handle, y):
    # The star and its number stand left of the follow button, the number ending 14 short of it.
    stars, stars_text = value_text(ids, "Stars", (150, 0), (50, 50), 32, alignment=3)
    follow, follow_button = button(ids, "Button_Follow", "UI/Buttons/button_green", (0, 0), (200, 76), press=SOUND_CONFIRM,
                                   sliced=True, children=[label(ids, "Label", "phone/social/follow", (0, -4), (190, 50), 28, WHITE)])
    not_following = node(ids, "NotFollowing", [rect(ids, position=(170, 0), size=(300, 90))],
                         [follow, node(ids, "Star", [rect(ids, position=(-194, 0), size=(48, 48)), image(ids, "UI/HUD/icon_star")]),
                          stars])
    not_following["children"][2]["components"][0]["fields"]["_anchoredPosition"] = [-139, 0]
    waiting = node(ids, "WaitingForFollowResult", [rect(ids, position=(170, 0), size=(300, 90))],
                   [label(ids, "Label", "phone/social/following_wait", (0, 0), (300, 60), 26)])
    following = node(ids, "Following", [rect(ids, position=(170, 0), size=(300, 90))],
                     [node(ids, "Check", [rect(ids, position=(-100, 0), size=(56, 56)), image(ids, "UI/HUD/icon_check")]),
                      label(ids, "Label", "phone/social/following", (40, 0), (220, 60), 28)])
    handle_label, _ = value_text(ids, "Handle", (-150, 0), (320, 60), 32, alignment=3)
    handle_label["components"][1]["fields"]["_text"] = handle
    panel = {"type": "PhoneSocialScreenFollowPanel", "id": ids(), "fields": {
        "_twitterUser": user, "_stars": FOLLOW_STARS, "_starsText": ref(stars_text), "_followButton": ref(follow_button),
        "_panelFollowing": {"ref": following["id"]}, "_panelWaitingForFollowResult": {"ref": waiting["id"]},
        "_panelNotFollowing": {"ref": not_following["id"]}}}
    return node(ids, name, [rect(ids, position=(0, y), size=(660, 110)), image(ids, "UI/Panels/panel_card", sliced=True), panel],
                [handle_label, not_following, waiting, following])


def link_panel(ids):
    # The buttons' words stand on their faces: in from the rounded ends, a little above the lips.
    def page(name, title_key, children, active=False):
        return node(ids, name, [full(ids)], [label(ids, "Title", title_key, (0, 300), (600, 120), 32, wrap=True)] + children, active=active)

    begin, begin_button = button(ids, "Button_Begin", "UI/Buttons/button_green", (0, 0), (320, 100), press=SOUND_CONFIRM, sliced=True,
                                 children=[label(ids, "Label", "phone/social/link_begin", (0, 4), (280, 60), 30, WHITE)])
    field_text = text(ids, "", 40, INK, 4)
    placeholder = text(ids, "", 32, (0.23, 0.2, 0.25, 0.4), 4)
    placeholder_node = node(ids, "Placeholder", [full(ids, (20, 0, 20, 0)), placeholder,
                                                  {"type": "Localizer", "id": ids(),
                                                   "fields": {"_text": {"_enabled": True, "_key": "phone/social/pin_placeholder"}}}])
    input_field = {"type": "InputField", "id": ids(), "fields": {"_textComponent": ref(field_text), "_placeholder": ref(placeholder),
                                                                 "_characterLimit": 12}}
    field_node = node(ids, "PinField", [rect(ids, position=(0, 100), size=(420, 90)),
                                        image(ids, "UI/Panels/panel_card", raycast=True, sliced=True), input_field],
                      [placeholder_node, node(ids, "Text", [full(ids, (20, 0, 20, 0)), field_text])])
    submit, submit_button = button(ids, "Button_SubmitPin", "UI/Buttons/button_green", (0, -30), (320, 100), press=SOUND_CONFIRM,
                                   sliced=True, children=[label(ids, "Label", "phone/social/pin_submit", (0, 4), (280, 60), 30, WHITE)])
    refresh, refresh_button = button(ids, "Button_RefreshPin", "UI/Buttons/button_red", (0, -160), (320, 90), sliced=True,
                                     children=[label(ids, "Label", "phone/social/pin_refresh", (0, 4), (280, 60), 26, WHITE)])
    error = label(ids, "Error", "phone/social/link_failed", (0, 200), (620, 60), 26, (0.8, 0.1, 0.1, 1))
    error["active"] = False
    pin_text_node, pin_text = value_text(ids, "Pin", (0, 100), (420, 80), 44)
    success_text_node, success_text = value_text(ids, "Account", (0, 120), (560, 80), 44)
    close, close_button = button(ids, "Button_SuccessClose", "UI/Buttons/button_green", (0, -60), (320, 100), press=SOUND_CONFIRM,
                                 sliced=True, children=[label(ids, "Label", "phone/social/link_close", (0, 4), (280, 60), 30, WHITE)])
    begin_page = page("Begin", "phone/social/link_intro", [begin], active=True)
    pin_page = page("Pin", "phone/social/pin_intro", [field_node, submit, refresh, error])
    linking_page = page("Linking", "phone/social/linking", [pin_text_node])
    success_page = page("Success", "phone/social/link_success", [success_text_node, close])
    group = {"type": "CanvasGroup", "id": ids()}
    panel = {"type": "PhoneSocialScreenTwitterLinkPanel", "id": ids(), "fields": {
        "_canvasGroup": ref(group), "_panelBegin": {"ref": begin_page["id"]}, "_buttonBegin": ref(begin_button),
        "_panelPin": {"ref": pin_page["id"]}, "_pinTextField": ref(input_field), "_buttonSubmitPin": ref(submit_button),
        "_buttonRefreshPin": ref(refresh_button), "_pinErrorText": {"ref": error["id"]}, "_panelLinking": {"ref": linking_page["id"]},
        "_linkingPinText": ref(pin_text), "_panelSuccess": {"ref": success_page["id"]}, "_buttonSuccessClose": ref(close_button),
        "_successText": ref(success_text)}}
    entry = node(ids, "LinkAccountPanel", [full(ids, (0, 0, 0, 120)), group, image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True),
                                           panel], [begin_page, pin_page, linking_page, success_page])
    return entry, panel


def social_screen():
    ids = Ids()
    root_id = ids()
    greeting = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": "phone/social/greeting"}}}
    greeting_node = node(ids, "Greeting", [rect(ids, position=(0, 500), size=(640, 70)), text(ids, "", 40), greeting])
    follows = [follow_panel(ids, name, user, handle, 330 - 130 * i) for i, (name, user, handle) in enumerate(FOLLOWED)]
    camera, camera_button = button(ids, "Button_Camera", "UI/Phone/app_camera", (0, -260), (128, 128), press=SOUND_CONFIRM)
    available = node(ids, "ShareRewardAvailable", [rect(ids, position=(0, -150), size=(640, 60))],
                     [label(ids, "Label", "phone/camera/reward_available", (0, 0), (640, 70), 28, wrap=True)])
    unavailable = node(ids, "ShareRewardNotAvailable", [rect(ids, position=(0, -150), size=(640, 60))],
                       [label(ids, "Label", "phone/camera/reward_unavailable", (0, 0), (640, 70), 26, wrap=True)])
    link_node, link = link_panel(ids)
    fields = {"_titleLocKey": "phone/apps/social", "_helpMessage": HELP_MESSAGES["social"], "_linkAccountPanel": ref(link),
              "_greetingsLocalizer": ref(greeting), "_cameraScreenButton": ref(camera_button),
              "_shareRewardAvailablePanel": {"ref": available["id"]}, "_shareRewardNotAvailablePanel": {"ref": unavailable["id"]}}
    screen = {"type": "PhoneSocialScreen", "id": ids(), "fields": fields}
    return {"name": "SocialScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": [greeting_node] + follows + [available, unavailable, camera, link_node]}


def make(output, data_dir):
    output.write_json("Phone/Screens/CameraScreen.template.json", camera_screen())
    output.write_json("Phone/Screens/SocialScreen.template.json", social_screen())
