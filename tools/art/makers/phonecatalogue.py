"""The phone's catalogue apps' templates under Phone/Screens/: the eggs app (the list of every egg, the
footer of the egg under the cursor with its pips, and its three hints bought with stars) and the
creatures app (every species, the footer of the one under the cursor) and the creature history (one row
per finished creature).
Texts are term keys (assets/Localisation/terms.csv, section "Phone")."""

from makers.phonetemplates import (HELP_MESSAGES, INK, LAYER_PHONE, SOUND_CONFIRM, WHEEL_STEP, WHITE, Ids, button, full, image,
                                   label, node, rect, ref, value_text)

# One page of the snapping list: the list shows one egg in the middle and its neighbours beside it.
PAGE = 240
LIST_HEIGHT = 280
GOLD = (0.93, 0.76, 0.40, 1)


def scroll_list(ids, fields, item_type, item_name, loading_sprite):
    """A horizontal snapping list of one-page items. Returns the list's node."""
    container = rect(ids, size=(PAGE - 40, PAGE - 40))
    loading = image(ids, loading_sprite, (1, 1, 1, 0.5))
    item = {"type": item_type, "id": ids(), "fields": {"_loadingImage": ref(loading), "_container": ref(container)}}
    template = node(ids, item_name, [rect(ids, size=(PAGE, LIST_HEIGHT)),
                                     {"type": "LayoutElement", "id": ids(), "fields": {"_preferredWidth": PAGE}}, item],
                    [node(ids, "Loading", [rect(ids, size=(64, 64)), loading]), node(ids, "Container", [container])])
    fields["_" + item_name[0].lower() + item_name[1:]] = ref(item)
    content = rect(ids, (0.5, 0), (0.5, 1), (0, 0), (PAGE, 0), (0, 0.5))
    layout = {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {
        "_childAlignment": 4, "_childControlWidth": False, "_childControlHeight": False,
        "_childForceExpandWidth": False, "_childForceExpandHeight": False}}
    content_node = node(ids, "Content", [content, layout, {"type": "ContentSizeFitter", "id": ids(),
                                                           "fields": {"_horizontalFit": 2}}], [template])
    viewport = rect(ids, (0.5, 0), (0.5, 1), (0, 0), (PAGE, 0))
    viewport_node = node(ids, "Viewport", [viewport], [content_node])
    scroll = {"type": "ScrollRect", "id": ids(), "fields": {"_content": ref(content), "_viewport": ref(viewport),
                                                           "_horizontal": True, "_vertical": False, "_movementType": 1,
                                                           "_scrollSensitivity": WHEEL_STEP}}
    snapper = {"type": "ScrollRectSnapper", "id": ids()}
    fields["_snapper"] = ref(snapper)
    return node(ids, "List", [rect(ids, (0, 1), (1, 1), (0, -130 - LIST_HEIGHT / 2), (0, LIST_HEIGHT)),
                              image(ids, None, (0, 0, 0, 0), raycast=True), scroll, snapper], [viewport_node])


def hint_row(ids, index, y):
    # The price starts 8 right of the star's edge, so the star never covers its first digit, and ends 14
    # short of the buy button, so that its last digit does not run into it.
    price, price_text = value_text(ids, "Price", (28, 0), (76, 60), 34, INK, alignment=3)
    star = node(ids, "Star", [rect(ids, position=(-48, 0), size=(60, 60)), image(ids, "UI/HUD/icon_star")])
    buy, buy_button = button(ids, "Button_Buy", "UI/Buttons/button_green", (180, 0), (200, 80), press=SOUND_CONFIRM,
                             sliced=True, children=[label(ids, "Label", "phone/eggs/hint buy", (0, 0), (200, 60), 30, WHITE)])
    disabled = node(ids, "Button_BuyDisabled", [rect(ids, position=(180, 0), size=(200, 80)),
                                                image(ids, "UI/Buttons/button_grey", sliced=True)],
                    [node(ids, "Lock", [rect(ids, size=(48, 48)), image(ids, "UI/HUD/icon_lock")])])
    buy_group = {"type": "CanvasGroup", "id": ids()}
    buy_panel = node(ids, "BuyPanel", [full(ids), buy_group],
                     [label(ids, "Title", "phone/eggs/hint " + str(index + 1), (-200, 0), (200, 60), 32), star, price, buy,
                      disabled])
    hint_text = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": ""}}}
    hint_label = node(ids, "Text", [full(ids, (24, 8, 24, 8)), {"type": "Text", "id": ids(), "fields": {
        "_text": "", "_font": "Fonts/DejaVuSans-Bold", "_fontSize": 26, "_alignment": 4, "_horizontalOverflow": 0,
        "_verticalOverflow": 1, "_color": list(INK), "_raycastTarget": False}}, hint_text])
    hint_group = {"type": "CanvasGroup", "id": ids(), "fields": {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False}}
    hint_panel = node(ids, "HintPanel", [full(ids), hint_group], [hint_label])
    hint = {"type": "PhoneEggScreenHint", "id": ids(), "fields": {
        "_buyPanel": ref(buy_group), "_priceText": ref(price_text), "_buyButton": ref(buy_button),
        "_buyButtonDisabled": {"ref": disabled["id"]}, "_hintPanel": ref(hint_group), "_hintTextLocalizer": ref(hint_text),
        "_hintIndex": index}}
    return node(ids, "Hint" + str(index + 1), [rect(ids, (0.5, 1), (0.5, 1), (0, y), (660, 120)),
                                              image(ids, "UI/Panels/panel_card", sliced=True), hint],
                [buy_panel, hint_panel]), hint


def eggs_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_titleLocKey": "phone/apps/eggs", "_helpMessage": HELP_MESSAGES["eggs"]}
    children = [scroll_list(ids, fields, "PhoneEggsScreenEgg", "EggTemplate", "UI/Phone/phone_page_dot")]
    cursor = node(ids, "Cursor", [rect(ids, (0.5, 1), (0.5, 1), (0, -130 - LIST_HEIGHT + 10), (48, 24)),
                                  image(ids, "UI/Phone/phone_cursor", INK)])
    children.append(cursor)

    title = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": ""}}}
    title_node = node(ids, "Title", [rect(ids, (0.5, 1), (0.5, 1), (0, -450), (660, 56)),
                                     {"type": "Text", "id": ids(), "fields": {
                                         "_text": "", "_font": "Fonts/DejaVuSans-Bold", "_fontSize": 40, "_alignment": 4,
                                         "_horizontalOverflow": 1, "_verticalOverflow": 1, "_color": list(INK),
                                         "_raycastTarget": False}}, title])
    description = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": ""}}}
    description_node = node(ids, "Description", [rect(ids, (0.5, 1), (0.5, 1), (0, -520), (640, 80)),
                                                 {"type": "Text", "id": ids(), "fields": {
                                                     "_text": "", "_font": "Fonts/DejaVuSans-Bold", "_fontSize": 26,
                                                     "_alignment": 4, "_horizontalOverflow": 0, "_verticalOverflow": 1,
                                                     "_color": [0.23, 0.2, 0.25, 0.8], "_raycastTarget": False}},
                                                 description])
    fields.update({"_titleLocalizer": ref(title), "_descriptionLocalizer": ref(description)})
    children += [title_node, description_node]

    preview = image(ids, None)
    preview_node = node(ids, "Preview", [rect(ids, position=(-190, 0), size=(200, 200)), preview])
    count_label = label(ids, "HatchedLabel", "phone/eggs/hatched", (120, 60), (340, 44), 28)
    count, count_text = value_text(ids, "HatchCount", (120, 16), (200, 48), 40)
    pip = image(ids, "UI/HUD/icon_egg", GOLD)
    pip_template = node(ids, "PipTemplate", [rect(ids, size=(48, 48)), pip,
                                             {"type": "UIGraphicBoil", "id": ids(), "fields": {"framesPerSecond": 6, "distance": 2}},
                                             {"type": "Shadow", "id": ids(), "fields": {"_effectDistance": [3, -3]}}],
                        active=False)
    pips = rect(ids, position=(120, -50), size=(340, 56))
    pips_node = node(ids, "CreaturesFound", [pips, {"type": "HorizontalLayoutGroup", "id": ids(), "fields": {
        "_spacing": 8, "_childAlignment": 4, "_childControlWidth": False, "_childControlHeight": False,
        "_childForceExpandWidth": False, "_childForceExpandHeight": False}}])
    fields.update({"_previewImage": ref(preview), "_hatchCountText": ref(count_text), "_creaturesFoundPanel": ref(pips),
                   "_creatureFoundTemplate": ref(pip)})
    unlocked_group = {"type": "CanvasGroup", "id": ids()}
    unlocked = node(ids, "UnlockedPanel", [rect(ids, (0.5, 1), (0.5, 1), (0, -680), (660, 220)), unlocked_group],
                    [preview_node, count_label, count, pips_node, pip_template])
    locked_group = {"type": "CanvasGroup", "id": ids()}
    locked = node(ids, "LockedPanel", [rect(ids, (0.5, 1), (0.5, 1), (0, -680), (660, 220)), locked_group],
                  [node(ids, "Lock", [rect(ids, position=(0, 30), size=(96, 96)), image(ids, "UI/HUD/icon_lock")]),
                   label(ids, "Label", "phone/eggs/locked", (0, -60), (620, 48), 28)])
    fields.update({"_lockedPanel": ref(locked_group), "_unlockedPanel": ref(unlocked_group)})
    children += [unlocked, locked]

    hints = []
    for index in range(3):
        row, hint = hint_row(ids, index, -860 - 136 * index)
        children.append(row)
        hints.append(ref(hint))
    fields["_hints"] = hints
    screen = {"type": "PhoneEggsScreen", "id": ids(), "fields": fields}
    return {"name": "EggsScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": children}




def history_row(ids):
    photo = {"type": "RawImage", "id": ids(), "fields": {"_raycastTarget": False}}
    photo_node = node(ids, "Photo", [rect(ids, (0, 0.5), (0, 0.5), (90, 0), (140, 140)), photo])
    # The texts start right of the photo (which ends 160 in from the row's left edge).
    index, index_text = value_text(ids, "Index", (-60, 40), (140, 44), 30, alignment=3)
    fav_off, fav_off_button = button(ids, "Button_FavouriteOff", "UI/Modals/rate_star_empty", (250, 40), (64, 64))
    fav_on, fav_on_button = button(ids, "Button_FavouriteOn", "UI/Modals/rate_star_full", (250, 40), (64, 64))
    delete, delete_button = button(ids, "Button_Delete", "UI/Buttons/button_red", (250, -40), (64, 64), sliced=True,
                                   children=[label(ids, "Label", "phone/history/delete", (0, 0), (64, 40), 30, WHITE)])
    age, age_text = value_text(ids, "Age", (-40, 0), (260, 40), 28, alignment=3)
    love, love_text = value_text(ids, "Love", (-60, -40), (220, 40), 28, alignment=3)
    generation, generation_text = value_text(ids, "Generation", (120, -40), (100, 40), 28, alignment=3)
    traded_group = {"type": "CanvasGroup", "id": ids()}
    traded = node(ids, "PanelTraded", [rect(ids, position=(40, 0), size=(360, 100)), traded_group], [age, love, generation])
    cause = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": ""}}}
    cause_node = node(ids, "Cause", [rect(ids, position=(0, -20), size=(340, 44)),
                                     {"type": "Text", "id": ids(), "fields": {
                                         "_text": "", "_font": "Fonts/DejaVuSans-Bold", "_fontSize": 28, "_alignment": 3,
                                         "_horizontalOverflow": 1, "_verticalOverflow": 1, "_color": list(INK),
                                         "_raycastTarget": False}}, cause])
    failed_group = {"type": "CanvasGroup", "id": ids()}
    failed = node(ids, "PanelFailed", [rect(ids, position=(40, 0), size=(360, 100)), failed_group], [cause_node])
    viewing_group = {"type": "CanvasGroup", "id": ids()}
    viewing = node(ids, "PanelViewing", [full(ids), viewing_group], [photo_node, index, fav_off, fav_on, delete, traded, failed])
    # The words stand on the buttons' faces, in from the rounded ends and a little above the lips.
    yes, yes_button = button(ids, "Button_DeleteYes", "UI/Buttons/button_green", (120, 0), (180, 80), sliced=True,
                             press=SOUND_CONFIRM, children=[label(ids, "Label", "phone/history/delete yes", (0, 4), (160, 52), 26, WHITE)])
    no, no_button = button(ids, "Button_DeleteNo", "UI/Buttons/button_red", (-120, 0), (180, 80), sliced=True,
                           children=[label(ids, "Label", "phone/history/delete no", (0, 4), (160, 52), 26, WHITE)])
    deleting_group = {"type": "CanvasGroup", "id": ids()}
    deleting = node(ids, "PanelDeleting", [full(ids), deleting_group],
                    [label(ids, "Question", "phone/history/delete question", (0, 50), (600, 44), 28), yes, no])
    row = {"type": "CreatureHistoryScreenRow", "id": ids(), "fields": {
        "_panelViewing": ref(viewing_group), "_photoImage": ref(photo), "_indexText": ref(index_text),
        "_favouriteButtonOff": ref(fav_off_button), "_favouriteButtonOn": ref(fav_on_button),
        "_panelStateTraded": ref(traded_group), "_ageText": ref(age_text), "_loveText": ref(love_text),
        "_generationText": ref(generation_text), "_panelStateFailed": ref(failed_group), "_causeOfDeathLocalizer": ref(cause),
        "_panelDeleting": ref(deleting_group), "_deleteButton": ref(delete_button), "_deleteButtonYes": ref(yes_button),
        "_deleteButtonNo": ref(no_button)}}
    entry = node(ids, "RowTemplate", [rect(ids, size=(660, 170)), {"type": "LayoutElement", "id": ids(),
                                                                   "fields": {"_preferredHeight": 170}},
                                      image(ids, "UI/Panels/panel_card", sliced=True), row], [viewing, deleting])
    return entry, row


def history_screen():
    ids = Ids()
    root_id = ids()
    row_node, row = history_row(ids)
    content = rect(ids, (0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1))
    layout = {"type": "VerticalLayoutGroup", "id": ids(), "fields": {
        "_spacing": 12, "_childAlignment": 1, "_childControlWidth": False, "_childControlHeight": False,
        "_childForceExpandWidth": False, "_childForceExpandHeight": False}}
    content_node = node(ids, "Content", [content, layout, {"type": "ContentSizeFitter", "id": ids(),
                                                           "fields": {"_verticalFit": 2}}], [row_node])
    scroll = {"type": "ScrollRect", "id": ids(), "fields": {"_content": ref(content), "_horizontal": False, "_vertical": True,
                                                           "_movementType": 2, "_scrollSensitivity": WHEEL_STEP}}
    scroll_node = node(ids, "Scroll", [full(ids, (0, 0, 0, 130)), image(ids, None, (0, 0, 0, 0), raycast=True),
                                       {"type": "RectMask2D", "id": ids()}, scroll], [content_node])
    # Shown in place of the rows while the history holds none.
    empty = label(ids, "Empty", "phone/history/empty", (0, -420), (600, 200), 34, anchor=(0.5, 1), wrap=True)
    screen = {"type": "CreatureHistoryScreen", "id": ids(), "fields": {
        "_titleLocKey": "phone/apps/history", "_helpMessage": HELP_MESSAGES["history"], "_rowTemplate": ref(row),
        "_emptyMessage": {"ref": empty["id"]}}}
    return {"name": "CreatureHistoryScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": [scroll_node, empty]}


def localized_text(ids, name, position, size, font_size, color=INK, wrap=False):
    """A text whose term the code sets. Returns (node, localizer)."""
    localizer = {"type": "Localizer", "id": ids(), "fields": {"_text": {"_enabled": True, "_key": ""}}}
    entry = node(ids, name, [rect(ids, (0.5, 1), (0.5, 1), position, size),
                             {"type": "Text", "id": ids(), "fields": {
                                 "_text": "", "_font": "Fonts/DejaVuSans-Bold", "_fontSize": font_size, "_alignment": 4,
                                 "_horizontalOverflow": 0 if wrap else 1, "_verticalOverflow": 1, "_color": list(color),
                                 "_raycastTarget": False}}, localizer])
    return entry, localizer


def creatures_screen():
    ids = Ids()
    root_id = ids()
    fields = {"_titleLocKey": "phone/apps/creatures", "_helpMessage": HELP_MESSAGES["creatures"]}
    children = [scroll_list(ids, fields, "PhoneCreaturesScreenCreature", "ZofTemplate", "UI/Phone/phone_page_dot")]
    title, title_localizer = localized_text(ids, "Title", (0, -450), (660, 56), 40)
    description, description_localizer = localized_text(ids, "Description", (0, -520), (640, 80), 26,
                                                        (0.23, 0.2, 0.25, 0.8), wrap=True)
    fields.update({"_titleLocalizer": ref(title_localizer), "_descriptionLocalizer": ref(description_localizer)})
    children += [title, description]
    stars = []
    star_nodes = []
    for index in range(3):
        star = image(ids, "UI/HUD/icon_star", GOLD)
        star_nodes.append(node(ids, "Star" + str(index + 1), [rect(ids, position=(120 + (index - 1) * 64, 70), size=(56, 56)), star,
                                                             {"type": "UIGraphicBoil", "id": ids(),
                                                              "fields": {"framesPerSecond": 6, "distance": 2}},
                                                             {"type": "Shadow", "id": ids(), "fields": {"_effectDistance": [3, -3]}}]))
        stars.append(ref(star))
    fields["_difficultyStars"] = stars
    hatched_label = label(ids, "HatchedLabel", "phone/creatures/hatched", (60, 10), (200, 40), 26)
    hatched, hatched_text = value_text(ids, "HatchCount", (60, -30), (200, 44), 36)
    traded_label = label(ids, "TradedLabel", "phone/creatures/traded", (230, 10), (200, 40), 26)
    traded, traded_text = value_text(ids, "TradedCount", (230, -30), (200, 44), 36)
    preview = image(ids, None)
    scale = rect(ids, position=(-190, 0), size=(200, 200))
    preview_node = node(ids, "PreviewScale", [scale], [node(ids, "Preview", [full(ids), preview])])
    fields.update({"_hatchCountText": ref(hatched_text), "_tradedCountText": ref(traded_text), "_previewImage": ref(preview),
                   "_previewImageScaleContainer": ref(scale)})
    history_unlocked, history_unlocked_button = button(
        ids, "Button_History", "UI/Buttons/button_blue", (120, -90), (300, 72), sliced=True,
        children=[label(ids, "Label", "phone/apps/history", (0, 0), (300, 56), 30, WHITE)])
    unlocked_rect = rect(ids, (0.5, 1), (0.5, 1), (0, -700), (660, 260))
    unlocked = node(ids, "UnlockedPanel", [unlocked_rect],
                    [preview_node, hatched_label, hatched, traded_label, traded, history_unlocked] + star_nodes)
    history_locked, history_locked_button = button(
        ids, "Button_History", "UI/Buttons/button_blue", (0, -90), (300, 72), sliced=True,
        children=[label(ids, "Label", "phone/apps/history", (0, 0), (300, 56), 30, WHITE)])
    locked_rect = rect(ids, (0.5, 1), (0.5, 1), (0, -700), (660, 260))
    locked = node(ids, "LockedPanel", [locked_rect],
                  [node(ids, "Lock", [rect(ids, position=(0, 50), size=(96, 96)), image(ids, "UI/HUD/icon_lock")]),
                   label(ids, "Label", "phone/creatures/locked", (0, -20), (620, 48), 28), history_locked])
    fields.update({"_lockedPanel": ref(locked_rect), "_unlockedPanel": ref(unlocked_rect),
                   "_historyButtonLocked": ref(history_locked_button), "_historyButtonUnlocked": ref(history_unlocked_button)})
    children += [unlocked, locked]
    screen = {"type": "PhoneCreaturesScreen", "id": ids(), "fields": fields}
    return {"name": "CreaturesScreen", "id": root_id, "layer": LAYER_PHONE,
            "components": [full(ids), {"type": "CanvasGroup", "id": ids()},
                           image(ids, None, (0.95, 0.94, 0.99, 1), raycast=True), screen],
            "children": children}


def make(output, data_dir):
    output.write_json("Phone/Screens/EggsScreen.template.json", eggs_screen())
    output.write_json("Phone/Screens/CreatureHistoryScreen.template.json", history_screen())
    output.write_json("Phone/Screens/CreaturesScreen.template.json", creatures_screen())
