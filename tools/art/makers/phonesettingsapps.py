"""The phone's settings, code and help apps and the four apps that only show their layout (friends,
notifications, photos, progress): their templates under Phone/Screens/. They build on the phone's own
pieces (makers/phonetemplates.py). Texts are term keys (assets/Localisation/terms.csv, section
"Phone")."""

from makers.phonetemplates import (FONT, HELP_MESSAGES, INK, LAYER_PHONE, SOUND_BACK, SOUND_CANCEL, SOUND_CONFIRM, SOUND_DEFAULT,
                                   WHITE, Ids, button, full, image, label, node, rect, ref, text, value_text)

HEADER = 120
ROW = 60
# A section's title stands in the gap between the row above and its own first row, its letters (an
# Arabic title's marks and tails too) clear of both by some 15.
SECTION = 58
ROW_WIDTH = 640
GREEN = (0.36, 0.72, 0.38, 1)
PALE = (0.95, 0.94, 0.99, 1)
# A row that cannot be used now is greyed, its words still readable (4.5 to 1) under two covers.
COVER = (0.5, 0.5, 0.54, 0.2)

# The help app's pages; https only (the opener refuses anything else).
HELP_LINKS = [
    ("Link_Support", "phone/help/support", "https://www.orrimark.example/support/zofzof"),
    ("Link_Privacy", "phone/help/privacy", "https://www.orrimark.example/privacy-policy"),
    ("Link_Terms", "phone/help/terms", "https://www.orrimark.example/terms-of-use"),
]


def screen_root(ids, name, components, children):
    return {"name": name, "id": ids(), "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()}, image(ids, None, PALE, raycast=True)] + components,
            "children": children}


def at_top(ids, y, height, width=ROW_WIDTH):
    """A rectangle centred across the screen, its middle `y` below the top edge."""
    return rect(ids, (0.5, 1), (0.5, 1), (0, -y), (width, height))


def switch_box(ids, position):
    """The box with the check mark that shows a switch. Returns (node, check image)."""
    check = image(ids, "UI/HUD/icon_check", GREEN)
    entry = node(ids, "Switch", [rect(ids, (1, 0.5), (1, 0.5), position, (60, 60)),
                                 image(ids, "UI/Buttons/button_white", sliced=True)],
                 [node(ids, "Check", [full(ids, (6, 6, 6, 6)), check])])
    return entry, check


def switch_row(ids, name, y, children, extra=()):
    """A card across the screen that is a switch as a whole. Returns (node, toggle component)."""
    box, check = switch_box(ids, (-40, 0))
    card = image(ids, "UI/Panels/panel_card", raycast=True, sliced=True)
    component = {"type": "Toggle", "id": ids(), "fields": {"_isOn": True, "_graphic": ref(check), "_targetGraphic": ref(card)}}
    return node(ids, name, [at_top(ids, y, ROW), card, component] + list(extra), children + [box]), component


def toggle_row(ids, name, key, y):
    """A labelled switch across the screen. Returns (node, toggle component)."""
    title = label(ids, "Label", key, (24, 0), (ROW_WIDTH - 140, ROW - 8), 30, anchor=(0, 0.5), alignment=3)
    title["components"][0]["fields"]["_pivot"] = [0, 0.5]
    return switch_row(ids, name, y, [title])


def section_title(ids, name, key, y):
    """The title of the section whose rows start SECTION below `y`; the row above ends 4 over `y`."""
    middle = y + (SECTION - 4) / 2
    return label(ids, name, key, (0, -middle), (ROW_WIDTH, SECTION - 8), 26, (0.45, 0.4, 0.55, 1), anchor=(0.5, 1), alignment=3)


def dropdown(ids, name, position, size, options=(), anchor=(0.5, 0.5), item_height=56, font_size=30):
    """A dropdown with its caption and an item template. Returns (node, dropdown component)."""
    caption = text(ids, "", font_size, INK, 4)
    item_label = text(ids, "", font_size, INK, 4)
    item_check = image(ids, "UI/HUD/icon_check", GREEN)
    item_box = image(ids, None, (1, 1, 1, 0.01), raycast=True)
    item_toggle = {"type": "Toggle", "id": ids(), "fields": {"_graphic": ref(item_check), "_targetGraphic": ref(item_box)}}
    count = max(len(options), 3)
    item = node(ids, "Item", [rect(ids, (0, 1), (1, 1), (0, -item_height / 2), (0, item_height)), item_box, item_toggle],
                [node(ids, "ItemCheck", [rect(ids, (0, 0.5), (0, 0.5), (30, 0), (36, 36)), item_check]),
                 node(ids, "ItemLabel", [full(ids, (56, 0, 8, 0)), item_label])])
    template_rect = rect(ids, (0, 0), (1, 0), (0, -count * item_height / 2), (0, count * item_height))
    template = node(ids, "Template", [template_rect, image(ids, "UI/Panels/panel_card", raycast=True, sliced=True)], [item],
                    active=False)
    box = image(ids, "UI/Buttons/button_white", raycast=True, sliced=True)
    component = {"type": "Dropdown", "id": ids(), "fields": {
        "_options": [{"text": option} for option in options], "_captionText": ref(caption), "_template": ref(template_rect),
        "_itemText": ref(item_label), "_targetGraphic": ref(box)}}
    arrow = node(ids, "Arrow", [rect(ids, (1, 0.5), (1, 0.5), (-28, 0), (28, 28)), image(ids, "UI/HUD/icon_arrow", INK)])
    # The keys work the open list (arrows, Return, Escape) as well as the pointer.
    keys = {"type": "PhoneDropdownKeys", "id": ids()}
    entry = node(ids, name, [rect(ids, anchor, anchor, position, size), box, component, keys],
                 [node(ids, "Caption", [full(ids, (8, 0, 44, 0)), caption]), arrow, template])
    return entry, component


def input_field(ids, name, position, size, limit, font_size=44, content_type=2, placeholder_key=None):
    """A one-line text field. Returns (node, input field component)."""
    field_text = text(ids, "", font_size, INK, 4)
    children = []
    fields = {"_textComponent": ref(field_text), "_characterLimit": limit, "_contentType": content_type}
    if placeholder_key:
        hint = text(ids, "", font_size, (0.23, 0.2, 0.25, 0.4), 4)
        children.append(node(ids, "Placeholder", [full(ids, (16, 0, 16, 0)), hint,
                                                  {"type": "Localizer", "id": ids(),
                                                   "fields": {"_text": {"_enabled": True, "_key": placeholder_key}}}]))
        fields["_placeholder"] = ref(hint)
    component = {"type": "InputField", "id": ids(), "fields": fields}
    children.append(node(ids, "Text", [full(ids, (16, 0, 16, 0)), field_text]))
    entry = node(ids, name, [rect(ids, position=position, size=size), image(ids, "UI/Panels/panel_card", raycast=True, sliced=True),
                             component], children)
    return entry, component


def time_picker(ids):
    """The reminders' time window over the settings screen. Returns (node, picker component)."""
    hour, hour_field = input_field(ids, "Hour", (-190, 20), (130, 96), 2)
    colon, _ = value_text(ids, "Colon", (-105, 20), (40, 96), 48)
    colon["components"][1]["fields"]["_text"] = ":"
    minute, minute_field = input_field(ids, "Minute", (-20, 20), (130, 96), 2)
    am_pm, am_pm_dropdown = dropdown(ids, "AmPm", (170, 20), (170, 96), ["AM", "PM"], item_height=60, font_size=36)
    confirm, confirm_button = button(ids, "Button_Confirm", "UI/Buttons/button_green", (120, -120), (200, 80), press=SOUND_CONFIRM,
                                     sliced=True, children=[label(ids, "Label", "phone/settings/time confirm", (0, 0), (200, 60), 32,
                                                                  WHITE)])
    cancel, cancel_button = button(ids, "Button_Cancel", "UI/Buttons/button_red", (-120, -120), (200, 80), press=SOUND_CANCEL,
                                   sliced=True, children=[label(ids, "Label", "phone/settings/time cancel", (0, 0), (200, 60), 32,
                                                                WHITE)])
    window_rect = rect(ids, position=(0, 0), size=(620, 400))
    window = node(ids, "Window", [window_rect, image(ids, "UI/Panels/panel_window", raycast=True, sliced=True)],
                  [label(ids, "Title", "phone/settings/time title", (0, 140), (560, 60), 38), hour, colon, minute, am_pm, confirm,
                   cancel])
    background = {"type": "CanvasGroup", "id": ids()}
    dim = node(ids, "Background", [full(ids), background, image(ids, "UI/Panels/panel_modal_dim", (1, 1, 1, 0.6), raycast=True,
                                                            sliced=True)])
    group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False}}
    picker = {"type": "PhoneSettingsScreenTimePicker", "id": ids(), "fields": {
        "_windowPanel": ref(window_rect), "_confirmButton": ref(confirm_button), "_cancelButton": ref(cancel_button),
        "_background": ref(background), "_inputHour": ref(hour_field), "_inputMinute": ref(minute_field),
        "_dropdownAmPm": ref(am_pm_dropdown)}}
    return node(ids, "TimePicker", [full(ids), group, picker], [dim, window]), picker


def reminder_row(ids, index, y):
    """One daily reminder: its switch and its time. Returns (node, row component)."""
    time_text = text(ids, "", 34, INK, 4)
    time_box = image(ids, "UI/Buttons/button_white", raycast=True, sliced=True)
    time_button = {"type": "Button", "id": ids(), "fields": {"_targetGraphic": ref(time_box)}}
    time = node(ids, "Time", [rect(ids, (0, 0.5), (0, 0.5), (330, 0), (220, 56)), time_box, time_button],
                [node(ids, "Text", [full(ids), time_text])])
    # The label ends 14 short of the time button, so that mirrored to the right its last letter keeps its
    # room from it.
    title = label(ids, "Label", "phone/settings/reminder %d" % (index + 1), (24, 0), (182, ROW - 8), 28, anchor=(0, 0.5),
                  alignment=3)
    title["components"][0]["fields"]["_pivot"] = [0, 0.5]
    cover = node(ids, "Disabled", [rect(ids, (0, 0.5), (0, 0.5), (330, 0), (224, 60)), image(ids, "UI/Panels/panel_card", COVER,
                                                                                          raycast=False, sliced=True)])
    row = {"type": "PhoneSettingsScreenRemindersRow", "id": ids(), "fields": {
        "_timeButton": ref(time_button), "_timeText": ref(time_text), "_disabledPanel": {"ref": cover["id"]}, "_index": index}}
    entry, toggle_component = switch_row(ids, "Reminder%d" % (index + 1), y, [title, time, cover], [row])
    row["fields"]["_toggle"] = ref(toggle_component)
    return entry, row


def settings_screen():
    ids = Ids()
    children = []
    components = []
    y = HEADER + 12

    def title(name, key):
        nonlocal y
        children.append(section_title(ids, name, key, y))
        y += SECTION

    def row(name, key):
        nonlocal y
        entry, component = toggle_row(ids, name, key, y + ROW / 2)
        children.append(entry)
        y += ROW + 4
        return ref(component)

    title("AudioTitle", "phone/settings/audio")
    audio = {"type": "PhoneSettingsScreenAudio", "id": ids(), "fields": {
        "_music": row("Music", "phone/settings/music"), "_sfx": row("Sfx", "phone/settings/sfx"),
        "_device": row("DeviceSounds", "phone/settings/device sounds")}}
    vibration = {"type": "PhoneSettingsScreenVibration", "id": ids(), "fields": {
        "_vibration": row("Vibration", "phone/settings/vibration")}}
    title("DeviceTitle", "phone/settings/device")
    device = {"type": "PhoneSettingsScreenDevice", "id": ids(), "fields": {
        "_dropShadow": row("DropShadow", "phone/settings/drop shadow"), "_motionBlur": row("MotionBlur", "phone/settings/motion blur")}}
    title("InterfaceTitle", "phone/settings/interface")
    interface = {"type": "PhoneSettingsScreenUI", "id": ids(), "fields": {
        "_showHelpButton": row("HelpButtons", "phone/settings/help buttons"),
        "_showDeviceButtons": row("DeviceButtons", "phone/settings/device buttons"), "_jitter": row("Jitter", "phone/settings/jitter")}}

    # The language list: the localiser fills it with each language's own name and sets the language.
    languages, languages_dropdown = dropdown(ids, "Languages", (-40, 0), (250, 56), anchor=(1, 0.5))
    languages["components"][0]["fields"]["_pivot"] = [1, 0.5]
    languages["components"].insert(3, {"type": "Localizer", "id": ids(), "fields": {
        "_text": {"_enabled": False}, "_list": {"_enabled": True, "_listMode": 10, "_setLanguageOnSelect": True}}})
    language_title = label(ids, "Label", "phone/settings/language", (24, 0), (300, ROW - 8), 30, anchor=(0, 0.5), alignment=3)
    language_title["components"][0]["fields"]["_pivot"] = [0, 0.5]
    children.append(node(ids, "Language", [at_top(ids, y + ROW / 2, ROW), image(ids, "UI/Panels/panel_card", sliced=True)],
                         [language_title, languages]))
    y += ROW + 4

    title("RemindersTitle", "phone/settings/reminders")
    master, master_component = toggle_row(ids, "RemindersEnabled", "phone/settings/reminders on", y + ROW / 2)
    children.append(master)
    y += ROW + 4
    rows = []
    row_nodes = []
    row_top = y
    for index in range(3):
        entry, component = reminder_row(ids, index, y + ROW / 2 - row_top)
        row_nodes.append(entry)
        rows.append(ref(component))
        y += ROW + 4
    rows_holder = node(ids, "ReminderRows", [rect(ids, (0, 1), (1, 1), (0, -row_top), (0, y - row_top), (0.5, 1))], row_nodes)
    cover = node(ids, "RemindersOff", [full(ids), image(ids, "UI/Panels/panel_card", COVER, raycast=True, sliced=True)])
    rows_holder["children"].append(cover)
    children.append(rows_holder)

    picker, picker_component = time_picker(ids)
    children.append(picker)
    reminders = {"type": "PhoneSettingsScreenReminders", "id": ids(), "fields": {
        "_remindersEnabled": ref(master_component), "_disabledPanel": {"ref": cover["id"]}, "_timePicker": ref(picker_component),
        "_rows": rows}}
    screen = {"type": "PhoneSettingsScreen", "id": ids(), "fields": {"_titleLocKey": "phone/apps/settings",
                                                                  "_helpMessage": HELP_MESSAGES["settings"]}}
    components += [screen, audio, vibration, device, interface, reminders]
    return screen_root(ids, "SettingsScreen", components, children)


def wrapped(entry):
    """A label whose text wraps inside its rectangle."""
    entry["components"][1]["fields"]["_horizontalOverflow"] = 0
    return entry


def message_panel(ids, name, key, icon=None, color=INK, active=False, extra=()):
    children = [wrapped(label(ids, "Message", key, (0, -50), (540, 200), 34, color))]
    if icon:
        children.append(node(ids, "Icon", [rect(ids, position=(0, 110), size=(120, 120)), image(ids, icon)]))
    return node(ids, name, [rect(ids, position=(0, 100), size=(640, 420)), image(ids, "UI/Panels/panel_window", sliced=True)],
                children + list(extra), active=active)


def code_screen():
    ids = Ids()
    field, field_component = input_field(ids, "CodeField", (0, 40), (520, 96), 32, font_size=40, content_type=0,
                                          placeholder_key="phone/code/placeholder")
    submit, submit_button = button(ids, "Button_Submit", "UI/Buttons/button_green", (0, -110), (300, 96), press=SOUND_CONFIRM,
                                   sliced=True, children=[label(ids, "Label", "phone/code/submit", (0, 0), (280, 70), 36, WHITE)])
    input_panel = node(ids, "InputPanel", [rect(ids, position=(0, 100), size=(640, 420)),
                                           image(ids, "UI/Panels/panel_window", sliced=True)],
                       [wrapped(label(ids, "Prompt", "phone/code/prompt", (0, 150), (560, 80), 32)), field, submit])
    waiting = message_panel(ids, "WaitingPanel", "phone/code/waiting", "UI/HUD/icon_wait")
    success = message_panel(ids, "SuccessPanel", "phone/code/success", "UI/HUD/icon_goal_done")
    generic = message_panel(ids, "ErrorGenericPanel", "phone/code/error generic", "UI/HUD/icon_close")
    expired = message_panel(ids, "ErrorExpiredPanel", "phone/code/error expired", "UI/HUD/icon_close")
    redeemed = message_panel(ids, "ErrorRedeemedPanel", "phone/code/error redeemed", "UI/HUD/icon_close")
    unreachable = message_panel(ids, "ErrorUnreachablePanel", "phone/code/error unreachable", "UI/HUD/icon_close")
    # Under every result, back to the code field.
    ok, ok_button = button(ids, "Button_Ok", "UI/Buttons/button_green", (0, -230), (300, 96), press=SOUND_CONFIRM, sliced=True,
                           children=[label(ids, "Label", "phone/code/ok", (0, 0), (280, 70), 36, WHITE)])
    ok["active"] = False
    screen = {"type": "PhoneCodeScreen", "id": ids(), "fields": {
        "_titleLocKey": "phone/apps/code", "_helpMessage": HELP_MESSAGES["code"], "_inputPanel": {"ref": input_panel["id"]},
        "_inputField": ref(field_component), "_buttonInputCodeSubmit": ref(submit_button), "_waitingPanel": {"ref": waiting["id"]},
        "_successPanel": {"ref": success["id"]}, "_errorPanelGeneric": {"ref": generic["id"]},
        "_errorPanelExpired": {"ref": expired["id"]}, "_errorPanelAlreadyRedeemed": {"ref": redeemed["id"]},
        "_errorPanelUnreachable": {"ref": unreachable["id"]}, "_buttonResultOk": ref(ok_button)}}
    return screen_root(ids, "CodeScreen", [screen], [input_panel, waiting, success, generic, expired, redeemed, unreachable, ok])


def help_screen():
    ids = Ids()
    children = [wrapped(label(ids, "Intro", "phone/help/intro", (0, -(HEADER + 90)), (600, 140), 32, anchor=(0.5, 1)))]
    y = HEADER + 230
    for name, key, url in HELP_LINKS:
        entry, component = button(ids, name, "UI/Buttons/button_blue", (0, -y), (520, 96), "PhoneHelpScreenLinkButton",
                                  anchor=(0.5, 1), sliced=True,
                                  children=[label(ids, "Label", key, (0, 0), (500, 70), 34, WHITE)])
        component["fields"] = {"_url": url}
        children.append(entry)
        y += 124
    more, more_button = button(ids, "Button_MoreGames", "UI/Buttons/button_yellow", (0, -(y + 30)), (520, 96), anchor=(0.5, 1),
                               sliced=True, children=[label(ids, "Label", "phone/help/more games", (0, 0), (500, 70), 34, INK)])
    children.append(more)
    screen = {"type": "PhoneHelpScreen", "id": ids(), "fields": {
        "_titleLocKey": "phone/apps/help", "_helpMessage": HELP_MESSAGES["help"], "_orrimarkMoreGamesButton": ref(more_button)}}
    return screen_root(ids, "HelpScreen", [screen], children)


def plain_screen(app, icon, title_key, message_key, help_message=None):
    """An app without behaviour of its own: its icon and a line of text under the header bar."""
    ids = Ids()
    children = [node(ids, "Icon", [rect(ids, (0.5, 1), (0.5, 1), (0, -(HEADER + 200)), (220, 220)), image(ids, icon)]),
                wrapped(label(ids, "Message", message_key, (0, -(HEADER + 420)), (600, 160), 34, anchor=(0.5, 1)))]
    screen = {"type": "Phone%sScreen" % app, "id": ids(), "fields": {"_titleLocKey": title_key}}
    if help_message is not None:
        screen["fields"]["_helpMessage"] = help_message
    return screen_root(ids, "%sScreen" % app, [screen], children)


def make(output, data_dir):
    output.write_json("Phone/Screens/SettingsScreen.template.json", settings_screen())
    output.write_json("Phone/Screens/CodeScreen.template.json", code_screen())
    output.write_json("Phone/Screens/HelpScreen.template.json", help_screen())
    for app, icon in (("Friends", "app_friends"), ("Notifications", "app_notifications"), ("Photos", "app_photos"),
                      ("Progress", "app_progress")):
        lower = app.lower()
        output.write_json("Phone/Screens/%sScreen.template.json" % app,
                          plain_screen(app, "UI/Phone/" + icon, "phone/apps/" + lower, "phone/%s/message" % lower,
                                       HELP_MESSAGES.get(lower)))
