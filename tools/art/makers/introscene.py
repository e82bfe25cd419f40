"""The player-intro scene: Scenes/scene_playerIntro.scene.json.

An orthographic camera films the avatar (the AvatarSystem with the avatar template, right of the
middle) over a plain backdrop; one overlay canvas (reference 1920 x 1080, matched on height) holds the
blurred backdrop, the name-and-avatar form on the left (the name field and one row per slot in
ROWS, then the submit button); the dialogue box has a canvas of its own, above it. The SetupScene controller runs the
intro; the music plays from its own source. Texts are term keys (section "Player intro" of
assets/Localisation/terms.csv, the rows' titles avatar/group/<slot>, the items' names)."""
from makers.hudtemplates import FONT, LAYER_UI, Ids, full, image, node, rect

REFERENCE = [1920, 1080]
TEXT_FONT = "Fonts/DejaVuSans"
INK = [0.23, 0.2, 0.25, 1]
INVALID = [0.86, 0.2, 0.2, 1]
# The slot rows of the form, top to bottom (AvatarSlot values and their names).
ROWS = [(1000, "Hair"), (1001, "HairColor"), (3001, "SkinColor"), (2000, "FaceEyes"), (5000, "EyeColor"),
        (2004, "FaceMouth"), (4000, "Shirt"), (4500, "Accessory")]
ROW_HEIGHT = 78
AVATAR_POSITION = [1.55, -0.1, 0]
NAME_CHARACTERS = 24


def text(ids, value, size, color=INK, alignment=4, font=FONT, rich=True, wrap=False):
    fields = {"_text": value, "_font": font, "_fontSize": size, "_alignment": alignment, "_horizontalOverflow": 0 if wrap else 1,
              "_verticalOverflow": 1, "_color": list(color), "_raycastTarget": False}
    if not rich:
        fields["_richText"] = False
    return {"type": "Text", "id": ids(), "fields": fields}


def localizer(ids, key):
    return {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": key}}}


def label(ids, name, key, position, size, font_size, color=INK, anchor=(0.5, 0.5), alignment=4):
    return node(ids, name, [rect(ids, anchor, anchor, position, size), text(ids, "", font_size, color, alignment),
                            localizer(ids, key)])


def arrow(ids, name, x, flip):
    """An arrow button; the picture points down, so it is turned to point left or right."""
    icon_rect = rect(ids, size=(56, 56))
    icon = {"name": "Icon", "id": ids(), "layer": LAYER_UI, "rotation": [0, 0, -90 if flip else 90],
            "components": [icon_rect, image(ids, "UI/HUD/icon_arrow", INK)]}
    button = {"type": "SetupSceneFormGroupButton", "id": ids(), "fields": {"_iconTransform": {"ref": icon_rect["id"]}}}
    root = node(ids, name, [rect(ids, position=(x, 0), size=(72, 72)), image(ids, "UI/Buttons/button_white", raycast=True,
                                                                            sliced=True), button], [icon])
    return root, button


def row(ids, index, slot, slot_name):
    y = -190 - index * ROW_HEIGHT
    title_localizer = localizer(ids, "avatar/group/" + slot_name.lower())
    # On two lines where a language's row title runs long, clear of the chooser's left arrow.
    title = node(ids, "Title", [rect(ids, (0, 0.5), (0, 0.5), (130, 0), (220, 66), (0.5, 0.5)),
                                text(ids, "", 26, alignment=3, wrap=True), title_localizer])
    left, left_button = arrow(ids, "ButtonLeft", -60, True)
    right, right_button = arrow(ids, "ButtonRight", 300, False)
    name_rect = rect(ids, size=(300, 60))
    item_name = {"type": "SetupSceneFormGroupName", "id": ids()}
    name_template = {"name": "ItemName", "id": ids(), "layer": LAYER_UI, "active": False,
                     "components": [name_rect, {"type": "CanvasGroup", "id": ids()}, item_name],
                     "children": [node(ids, "Text", [full(ids), text(ids, "", 28, font=TEXT_FONT), localizer(ids, "")])]}
    names = node(ids, "Names", [rect(ids, position=(120, 0), size=(300, 64)), {"type": "RectMask2D", "id": ids()}],
                 [name_template])
    group = {"type": "SetupSceneFormGroup", "id": ids(), "fields": {
        "_avatarSlot": slot, "_itemNameTemplate": {"ref": item_name["id"]},
        "_groupNameLocalizer": {"ref": title_localizer["id"]},
        "_buttonLeft": {"ref": left_button["id"]}, "_buttonRight": {"ref": right_button["id"]}}}
    # Its right arrow ends as far inside the row as the title starts, within the form's frame.
    chooser = node(ids, "Chooser", [rect(ids, (1, 0.5), (1, 0.5), (-356, 0), (0, 0))], [left, names, right])
    return node(ids, "Row_" + slot_name, [rect(ids, (0, 1), (1, 1), (0, y), (-60, ROW_HEIGHT - 8), (0.5, 0.5)), group],
                [title, chooser])


def name_field(ids):
    # The name stands on the field's face: in from its rounded ends, a little above its lower lip.
    shown = text(ids, "", 30, font=TEXT_FONT, alignment=3, rich=False)
    shown_node = node(ids, "Text", [rect(ids, (0, 0), (1, 1), (0, 4), (-120, -16)), shown])
    hint = text(ids, "", 30, [0.55, 0.52, 0.58, 1], 3, TEXT_FONT)
    hint_node = node(ids, "Placeholder", [rect(ids, (0, 0), (1, 1), (0, 4), (-120, -16)), hint,
                                          localizer(ids, "intro/form/name placeholder")])
    background = image(ids, "UI/Buttons/button_white", raycast=True, sliced=True)
    field = {"type": "InputField", "id": ids(), "fields": {
        "_characterLimit": NAME_CHARACTERS, "_textComponent": {"ref": shown["id"]}, "_placeholder": {"ref": hint["id"]},
        "_targetGraphic": {"ref": background["id"]}}}
    return node(ids, "NameField", [rect(ids, (0, 1), (1, 1), (0, -104), (-60, 72)), background, field],
                [shown_node, hint_node]), field


def form(ids):
    name_label = text(ids, "", 30, alignment=3)
    label_node = node(ids, "NameLabel", [rect(ids, (0, 1), (1, 1), (0, -44), (-60, 40)), name_label,
                                         localizer(ids, "intro/form/name")])
    field, field_component = name_field(ids)
    rows = [row(ids, i, slot, name) for i, (slot, name) in enumerate(ROWS)]
    submit_label = label(ids, "Label", "intro/form/done", (0, 0), (280, 60), 34, (1, 1, 1, 1))
    submit_button = {"type": "Button", "id": ids()}
    submit_image = image(ids, "UI/Buttons/button_green", raycast=True, sliced=True)
    submit_button["fields"] = {"_targetGraphic": {"ref": submit_image["id"]}}
    button_root_rect = rect(ids, size=(300, 84))
    button_root = node(ids, "ButtonRoot", [button_root_rect, submit_image, submit_button], [submit_label])
    button_panel_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0}}
    button_panel = node(ids, "ButtonPanel", [rect(ids, (0.5, 0), (0.5, 0), (0, 70), (300, 84)), button_panel_group],
                        [button_root])
    root_rect = rect(ids, (0.5, 0.5), (0.5, 0.5), (-400, 0), (760, 940))
    group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0}}
    component = {"type": "SetupSceneForm", "id": ids(), "fields": {
        "_canvasGroup": {"ref": group["id"]}, "_rootTransform": {"ref": root_rect["id"]},
        "_nameField": {"ref": field_component["id"]}, "_nameLabel": {"ref": name_label["id"]},
        "_fieldColor": INK, "_invalidFieldColor": INVALID, "_buttonPanel": {"ref": button_panel_group["id"]},
        "_buttonRoot": {"ref": button_root_rect["id"]}, "_buttonSubmit": {"ref": submit_button["id"]}}}
    panel = node(ids, "Panel", [full(ids), image(ids, "UI/Panels/panel_card", sliced=True)])
    return node(ids, "Form", [root_rect, group, component], [panel, label_node, field] + rows + [button_panel]), component


def dialogue(ids):
    """The dialogue box on a canvas of its own, laid out as the main scene's message box (reference
    640 x 360, matched half on width and half on height), above the form's canvas."""
    group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False}}
    shown = text(ids, "", 18, [0.13, 0.13, 0.16, 1], 0, TEXT_FONT)
    shown["fields"]["_horizontalOverflow"] = 0
    hider = {"type": "UITextCharacterHider", "id": ids(), "fields": {"_count": 0}}
    line = node(ids, "DialogueText", [rect(ids, (0, 0), (1, 1), (0, 3), (-64, -36)), shown, hider,
                                      {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": False, "_key": ""}}}])
    wait_rect = rect(ids, (1, 0), (1, 0), (-26, 22), (20, 20))
    wait = node(ids, "WaitIcon", [wait_rect, image(ids, "UI/HUD/icon_arrow", [0.13, 0.13, 0.16, 1])])
    bubble_rect = rect(ids, (0, 0), (1, 0), (64, 10), (-148, 116), (0.5, 0))
    bubble = node(ids, "SpeechBubble", [bubble_rect, image(ids, "UI/Panels/panel_speech", raycast=True, sliced=True)],
                  [line, wait])
    character = node(ids, "Character", [rect(ids, (0, 0), (0, 0), (8, 4), (124, 124), (0, 0)),
                                        image(ids, "Creatures/img_creature_scientistzof_art")])
    thumbnail_rect = rect(ids, (1, 0), (1, 0), (-70, 186), (96, 96))
    thumbnail = node(ids, "ThumbnailFrame", [thumbnail_rect, image(ids, "UI/Panels/panel_card", sliced=True)])
    gui = {"type": "DialogueSceneGUI", "id": ids(), "fields": {
        "skipOnInput": True, "waitForInput": True, "dialogueTextPanel": {"ref": bubble_rect["id"]},
        "dialogueText": {"ref": shown["id"]}, "waitIcon": {"ref": wait_rect["id"]},
        "_thumbnailPanel": {"ref": thumbnail_rect["id"]},
        "_subtitleDelays": {"characterDelay": 0.025, "sentenceDelay": 0.5, "commaDelay": 0.3}}}
    panel = {"name": "DialogueCanvas", "id": ids(), "layer": LAYER_UI, "components": [
        full(ids), {"type": "Canvas", "id": ids(), "fields": {"_renderMode": 0, "_sortingOrder": 20}},
        {"type": "CanvasScaler", "id": ids(), "fields": {"_uiScaleMode": 1, "_referenceResolution": [640, 360],
                                                        "_screenMatchMode": 0, "_matchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster", "id": ids()}, group, {"type": "DialogueThumbnailReference", "id": ids()}, gui],
             "children": [character, bubble, thumbnail]}
    return panel, group


def canvas(ids):
    backdrop_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0}}
    backdrop = node(ids, "BackgroundBlurred", [full(ids), image(ids, color=(0.96, 0.94, 0.98, 0.3)), backdrop_group])
    form_node, form_component = form(ids)
    dialogue_node, dialogue_group = dialogue(ids)
    root = {"name": "IntroCanvas", "id": ids(), "layer": LAYER_UI, "components": [
        full(ids), {"type": "Canvas", "id": ids(), "fields": {"_renderMode": 0, "_sortingOrder": 10}},
        {"type": "CanvasScaler", "id": ids(), "fields": {"_uiScaleMode": 1, "_referenceResolution": REFERENCE,
                                                        "_matchWidthOrHeight": 1}},
        {"type": "GraphicRaycaster", "id": ids()}], "children": [backdrop, form_node]}
    return root, dialogue_node, backdrop_group, form_component, dialogue_group


def scene():
    ids = Ids()
    camera = {"name": "Main Camera", "id": ids(), "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "id": ids(), "fields": {"_orthographic": True, "_orthographicSize": 2.1, "_clearFlags": 2,
                                                   "_backgroundColor": [0.62, 0.8, 0.93, 1], "_depth": -1}},
        {"type": "PlayerAvatarCamera", "id": ids()}]}
    avatar = {"name": "AvatarSystem", "id": ids(), "position": AVATAR_POSITION,
              "components": [{"type": "AvatarSystem", "id": ids()}],
              "children": [{"name": "PlayerAvatar", "id": ids(), "template": "Avatar/PlayerAvatar"}]}
    root, dialogue_canvas, backdrop_group, form_component, dialogue_group = canvas(ids)
    music = {"type": "AudioSource", "id": ids(), "fields": {"_clip": "Audio/Music/bgm_title", "_volume": 1, "_loop": True,
                                                           "_playOnAwake": True}}
    controller = {"name": "SetupScene", "id": ids(), "components": [music, {"type": "SetupScene", "id": ids(), "fields": {
        "_backgroundBlurred": {"ref": backdrop_group["id"]}, "_dialoguePanel": {"ref": dialogue_group["id"]},
        "_dialogueStart": "group/intro/start", "_dialogueEnd": "group/intro/end",
        "_form": {"ref": form_component["id"]}, "_musicSource": {"ref": music["id"]}}}]}
    # The first screen waits for a tap: a pulsing line at the bottom says so (made last, so the ids
    # before it keep their numbers).
    prompt_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_blocksRaycasts": False}}
    prompt = label(ids, "TapPrompt", "intro/tap to begin", (0, 90), (1200, 80), 44, INK, anchor=(0.5, 0))
    prompt["components"].append(prompt_group)
    root["children"].append(prompt)
    controller["components"][1]["fields"]["_tapPrompt"] = {"ref": prompt_group["id"]}
    return {"objects": [camera, avatar, root, dialogue_canvas, controller]}


def make(output, data_dir):
    output.write_json("Scenes/scene_playerIntro.scene.json", scene())
