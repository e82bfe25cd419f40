/*
 * Shows the chosen option in a caption and opens a list of options when clicked. Show builds two
 * objects under the root canvas: a transparent blocker that fills it and, sorted one above, a copy
 * of the template with one item per option. A click on an item sets the value and then hides the
 * list, while a click on the blocker just hides it; Hide destroys both objects. RefreshShownValue
 * copies the option at _value to the caption text and image.
 */
#include "engine/ui/widgets/Dropdown.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

namespace engine::ui {

namespace {

// Draws over everything else of its canvas and catches the clicks beside the list.
constexpr int LIST_SORTING_ORDER = 30000;

// The path of `descendant` below `root`, as Transform::Find takes it; empty when it is not below.
std::string PathBelow(const Transform& root, const Transform& descendant)
{
    // Built from the bottom up by putting each parent's name in front, as in
    // "Viewport/Content/Item". The loop ends at `root` before the parent test, so `root` may
    // itself have no parent; it also gives an empty path when both are the same.
    std::string path;
    for (const Transform* at = &descendant; at && at != &root; at = at->parent()) {
        if (!at->parent())
            return {};
        path = path.empty() ? at->gameObject().Name() : at->gameObject().Name() + "/" + path;
    }
    return path;
}

// The lower-left and upper-right corners of `rect` in the local space of `space`.
std::pair<glm::vec2, glm::vec2> CornersIn(const RectTransform& rect, const Transform& space)
{
    const auto corners = rect.GetWorldCorners();
    const glm::vec2 a(space.InverseTransformPoint(corners[0]));
    const glm::vec2 b(space.InverseTransformPoint(corners[2]));
    // Sorted per axis, because a rectangle turned or mirrored relative to `space` can have its
    // corners swapped.
    return { glm::min(a, b), glm::max(a, b) };
}

// Puts the list over the template's place, in the root canvas's space (the template's anchors name its
// parent, not the root), and keeps it inside the root canvas: a list that would leave it at the bottom
// (or the top) opens on the other side of the dropdown, and what still sticks out is pushed back in.
void PlaceList(RectTransform& list, std::pair<glm::vec2, glm::vec2> place, const RectTransform& dropdown, const RectTransform& root)
{
    // All the corners compared below are in the root's local space.
    const auto [dropdownLow, dropdownHigh] = CornersIn(dropdown, root.transform());
    const Rect bounds = root.rect();
    const glm::vec2 boundsLow(bounds.x, bounds.y);
    const glm::vec2 boundsHigh(bounds.x + bounds.width, bounds.y + bounds.height);
    auto [low, high] = place;
    const glm::vec2 size = high - low;
    if (low.y < boundsLow.y) {
        // Mirrors the list to above the dropdown and keeps the gap. With the dropdown from 10 to
        // 40, the canvas bottom at 0 and the list from -92 to 8, the gap is 2 and the list moves
        // to 42 up to 142.
        low.y = dropdownHigh.y + (dropdownLow.y - high.y);
        high.y = low.y + size.y;
    } else if (high.y > boundsHigh.y) {
        // The same mirroring downwards. It reads low.y, so it has to come before the next line
        // overwrites that.
        high.y = dropdownLow.y - (low.y - dropdownHigh.y);
        low.y = high.y - size.y;
    }
    for (int axis = 0; axis < 2; ++axis) {
        // std::clamp requires its lower bound not to exceed its upper one, which a list larger
        // than the canvas would break; such a list starts at the low edge instead.
        if (size[axis] >= boundsHigh[axis] - boundsLow[axis])
            low[axis] = boundsLow[axis];
        else
            low[axis] = std::clamp(low[axis], boundsLow[axis], boundsHigh[axis] - size[axis]);
    }
    // The size was measured along the root's axes, so the copy must have no rotation or scale of
    // its own for it to hold.
    list.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    list.transform().SetLocalScale({ 1, 1, 1 });
    // With both anchors on the root's lower-left corner, the size delta is the size itself and the
    // anchored position is the pivot's offset from that corner.
    list.SetAnchors({ 0, 0 }, { 0, 0 });
    list.SetSizeDelta(size);
    // For a low y of 42, a height of 100, a pivot of 0.5 and a canvas bottom of 0, this gives 42 +
    // 50 - 0 = 92.
    list.SetAnchoredPosition(low + list.pivot() * size - boundsLow);
}

// Closes its dropdown's list when clicked.
class DropdownBlocker final : public Component, public PointerClickHandler {
public:
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData&) override
    {
        if (Dropdown* dropdown = owner.Get())
            dropdown->Hide();
    }
};

// Picks its option when its toggle is clicked.
class DropdownItem final : public Component, public PointerClickHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData&) override
    {
        if (Dropdown* dropdown = owner.Get()) {
            // The value goes first, since Hide destroys the list that holds this item. Picking the
            // option already chosen raises no event but still closes the list.
            dropdown->SetValue(index);
            dropdown->Hide();
        }
    }
};

} // namespace

Text* Dropdown::captionText() const { return _captionText.Get(); }
void Dropdown::SetCaptionText(Text* text)
{
    _captionText = Ref<Text>(text);
    RefreshShownValue();
}
Image* Dropdown::captionImage() const { return _captionImage.Get(); }
void Dropdown::SetCaptionImage(Image* image)
{
    _captionImage = Ref<Image>(image);
    RefreshShownValue();
}
RectTransform* Dropdown::templateRect() const { return _template.Get(); }
// Used from the next Show on; a list that is already open stays as it was built.
void Dropdown::SetTemplate(RectTransform* rect) { _template = Ref<RectTransform>(rect); }
Text* Dropdown::itemText() const { return _itemText.Get(); }
void Dropdown::SetItemText(Text* text) { _itemText = Ref<Text>(text); }
GameObject* Dropdown::list() const { return _list.Get(); }

void Dropdown::SetOptions(std::vector<OptionData> options)
{
    _options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const auto& text : texts)
        _options.push_back({ text, {}, TextDirection::LeftToRight });
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    _options.clear();
    // Written directly because Set does nothing without options. Listeners of onValueChanged are
    // not told.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify)
{
    if (_options.empty())
        return;
    // With three options, 7 becomes 2 and -1 becomes 0. The comparison comes after the clamp, so
    // asking for 7 while 2 is chosen changes nothing and raises nothing.
    value = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (value == _value)
        return;
    _value = value;
    // The caption is updated before the event, so listeners find it showing the new option.
    RefreshShownValue();
    if (notify)
        onValueChanged.Raise(_value);
}

void Dropdown::RefreshShownValue()
{
    // An index outside the options, as after ClearOptions or with a shorter list set, gives an
    // empty caption and no image instead of reading past the end.
    const OptionData* shown = _value >= 0 && _value < static_cast<int>(_options.size()) ? &_options[_value] : nullptr;
    if (Text* caption = _captionText.Get()) {
        caption->SetDirection(shown ? shown->direction : TextDirection::LeftToRight);
        caption->SetText(shown ? shown->text : std::string {});
    }
    if (Image* image = _captionImage.Get()) {
        image->SetSprite(shown ? shown->image.Get() : nullptr);
        // An option without a sprite turns the caption image off, and a later one with a sprite
        // turns it on again.
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Start()
{
    // The template is just a source for copies and stays hidden; Show activates the copy it makes.
    if (RectTransform* list = _template.Get())
        list->gameObject().SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        Show();
}

void Dropdown::Show()
{
    // Tested here as well as in OnPointerClick because Show can be called directly; an open list
    // must not get a second one on top.
    if (IsExpanded() || !IsInteractable())
        return;
    RectTransform* templateRect = _template.Get();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
    // This check and the toggle check below run before anything is created, so a failed Show
    // leaves no blocker behind.
    if (!templateRect || !canvas) {
        Log::Error("[Dropdown] '" + gameObject().Name() + "' has no template or no canvas; the list cannot open");
        return;
    }
    Canvas& root = canvas->rootCanvas();
    Toggle* itemToggle = templateRect->gameObject().GetComponentInChildren<Toggle>(true);
    if (!itemToggle) {
        Log::Error("[Dropdown] The template of '" + gameObject().Name() + "' holds no item toggle");
        return;
    }
    // The copies are separate objects, so the item and its label are remembered as paths and
    // looked up again in each copy. A label directly under the toggle has its own name as its
    // path.
    std::string itemPath = PathBelow(templateRect->transform(), itemToggle->transform());
    Text* label = _itemText.Get();
    std::string labelPath = label ? PathBelow(itemToggle->transform(), label->transform()) : std::string {};

    // The blocker covers the canvas under the list and closes it.
    GameObject& blocker = GameObject::Create("Blocker", root.transform());
    auto& blockerRect = blocker.AddComponent<RectTransform>();
    blockerRect.SetAnchors({ 0, 0 }, { 1, 1 });
    // With the anchors on opposite corners, a zero size delta makes the blocker exactly as large
    // as the root canvas.
    blockerRect.SetSizeDelta({ 0, 0 });
    auto& blockerCanvas = blocker.AddComponent<Canvas>();
    blockerCanvas.SetOverrideSorting(true);
    // One below the list, so that clicks on the list reach it and clicks elsewhere land on the
    // blocker.
    blockerCanvas.SetSortingOrder(LIST_SORTING_ORDER - 1);
    blocker.AddComponent<GraphicRaycaster>();
    auto& blockerImage = blocker.AddComponent<Image>();
    // Alpha 0 keeps it invisible; the image is there to be hit by the pointer.
    blockerImage.SetColor({ 0, 0, 0, 0 });
    blocker.AddComponent<DropdownBlocker>().owner = Ref<Dropdown>(*this);
    _blocker = Ref<GameObject>(blocker);

    // The list: a copy of the template in the template's place, drawn over the blocker.
    templateRect->ForceUpdateRectTransforms();
    // Read after the update above, so that the corners are current, and in the root's space, which
    // PlaceList works in.
    const auto place = CornersIn(*templateRect, root.transform());
    GameObject& listObject = Instantiate(templateRect->gameObject(), &root.transform(), true);
    listObject.SetName("Dropdown List");
    listObject.SetActive(true);
    // The template may bring its own canvas, which is then reused; the raycaster below is treated
    // the same way.
    auto* listCanvas = listObject.GetComponent<Canvas>();
    if (!listCanvas)
        listCanvas = &listObject.AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(LIST_SORTING_ORDER);
    if (!listObject.GetComponent<GraphicRaycaster>())
        listObject.AddComponent<GraphicRaycaster>();
    // Stored before the items are made, so Hide can remove the list even if the return below
    // leaves it unfilled.
    _list = Ref<GameObject>(listObject);
    auto* listRect = listObject.GetComponent<RectTransform>();
    auto* dropdownRect = gameObject().GetComponent<RectTransform>();
    auto* rootRect = root.gameObject().GetComponent<RectTransform>();
    if (listRect && dropdownRect && rootRect)
        PlaceList(*listRect, place, *dropdownRect, *rootRect);

    Transform* itemTransform = itemPath.empty() ? &listObject.transform() : listObject.transform().Find(itemPath);
    if (!itemTransform || !itemTransform->parent())
        return;
    GameObject& itemTemplate = itemTransform->gameObject();
    Transform& itemParent = *itemTransform->parent();
    // Without a layout group to place them, items stack downwards from the template item.
    bool laidOut = itemParent.gameObject().GetComponent<LayoutGroup>() != nullptr;
    auto* itemRect = itemTemplate.GetComponent<RectTransform>();
    for (int i = 0; i < static_cast<int>(_options.size()); ++i) {
        GameObject& item = Instantiate(itemTemplate, &itemParent, false);
        // With the template item at y = -10 and 20 high, item 3 is placed at -10 - 60 = -70.
        if (auto* placed = item.GetComponent<RectTransform>(); placed && itemRect && !laidOut)
            placed->SetAnchoredPosition(itemRect->anchoredPosition() - glm::vec2(0, itemRect->rect().height * static_cast<float>(i)));
        item.SetName("Item " + std::to_string(i) + ": " + _options[i].text);
        item.SetActive(true);
        // Marks the current option without notifying the toggle's listeners, as opening the list
        // is not a choice.
        if (auto* toggle = item.GetComponent<Toggle>())
            toggle->SetIsOnWithoutNotify(i == _value);
        // Without a label path, the items keep the text copied from the template.
        if (!labelPath.empty())
            if (Transform* found = item.transform().Find(labelPath))
                if (auto* text = found->gameObject().GetComponent<Text>()) {
                    text->SetDirection(_options[i].direction);
                    text->SetText(_options[i].text);
                }
        // Sits on the same object as the toggle, so a click on the toggle reaches it too.
        auto& picker = item.AddComponent<DropdownItem>();
        picker.owner = Ref<Dropdown>(*this);
        picker.index = i;
    }
    // Turned off once the copies exist, or it would show as an extra item among them.
    itemTemplate.SetActive(false);
}

void Dropdown::Hide()
{
    if (GameObject* list = _list.Get())
        Destroy(*list);
    if (GameObject* blocker = _blocker.Get())
        Destroy(*blocker);
    // Emptied so that a second Hide, from OnDestroy after OnDisable say, finds nothing to destroy.
    _list = {};
    _blocker = {};
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The list and blocker hang under the root canvas, not under the dropdown, so they would stay
    // on screen if the dropdown went away without this.
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Fields(FieldVisitor& visitor)
{
    Selectable::Fields(visitor);
    std::size_t count = visitor.BeginArray("_options", _options.size());
    // When reading, the vector takes the stored count first, so that the loop has elements to
    // fill.
    if (visitor.IsReading())
        _options.resize(count);
    // Bounded by both numbers, so a count larger than the vector cannot index past its end.
    for (std::size_t i = 0; i < count && i < _options.size(); ++i) {
        if (visitor.BeginObject({})) {
            visitor.Field("text", _options[i].text);
            VisitAsset(visitor, "image", _options[i].image);
            visitor.EndObject();
        }
    }
    visitor.EndArray();
    // Read straight into the member, without clamping or event; Start later brings the caption in
    // line.
    visitor.Field("_value", _value);
    visitor.Field("_captionText", _captionText);
    visitor.Field("_captionImage", _captionImage);
    visitor.Field("_template", _template);
    visitor.Field("_itemText", _itemText);
}

} // namespace engine::ui
