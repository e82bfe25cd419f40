/*
 * Turns pointer, wheel and text input into handler calls on game objects. Each pointer id has a
 * record of its own that keeps the current hit, the press, the drag and the hovered objects from
 * one call to the next. A move updates the position, raycasts, shifts the hover and then drags, in
 * that order, since each step reads what an earlier one stored. Text and keys go to the selected
 * object instead of what lies under a pointer. BeginFrame refreshes the mouse's hover before it
 * runs the input sources.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/ExecuteEvents.h"

#include <algorithm>

namespace engine::ui {

namespace {

bool IsTouch(int pointerId) { return pointerId != EventSystem::MOUSE_POINTER_ID; }

// The nearest object that holds both, or null when either is missing or they share no ancestor.
// Each object counts as its own ancestor, so a parent and its child give the parent. The walk goes
// upwards from the first object, so the first match is the deepest one.
GameObject* CommonRoot(GameObject* a, GameObject* b)
{
    if (!a || !b)
        return nullptr;
    for (Transform* x = &a->transform(); x; x = x->parent())
        for (Transform* y = &b->transform(); y; y = y->parent())
            if (x == y)
                return &x->gameObject();
    return nullptr;
}

// Whether one of the two holds the other (or they are one object).
bool IsInLineOf(const GameObject& object, const GameObject& other)
{
    return object.transform().IsChildOf(other.transform()) || other.transform().IsChildOf(object.transform());
}

// Which of two hits draws on top: below zero `a`, above zero `b`, zero when only the order in which
// they were found tells them apart.
int CompareDrawOrder(const RaycastResult& a, const RaycastResult& b)
{
    auto above = [](bool aFirst) { return aFirst ? -1 : 1; };
    BaseRaycaster* moduleA = a.module.Get();
    BaseRaycaster* moduleB = b.module.Get();
    // Cameras and priorities are weighed only between two different raycasters that both still
    // exist; hits of one raycaster go straight to the sorting order.
    if (moduleA != moduleB && moduleA && moduleB) {
        Camera* cameraA = moduleA->eventCamera();
        Camera* cameraB = moduleB->eventCamera();
        // Cameras drawn later are on top.
        if (cameraA && cameraB && cameraA->depth() != cameraB->depth())
            return above(cameraA->depth() > cameraB->depth());
        if (moduleA->sortOrderPriority() != moduleB->sortOrderPriority())
            return above(moduleA->sortOrderPriority() > moduleB->sortOrderPriority());
        if (moduleA->renderOrderPriority() != moduleB->renderOrderPriority())
            return above(moduleA->renderOrderPriority() > moduleB->renderOrderPriority());
    }
    if (a.sortingOrder != b.sortingOrder)
        return above(a.sortingOrder > b.sortingOrder);
    // Depths are compared only within one raycaster. Hits of two raycasters with depths 5 and 2 go
    // on to the distance, where the smaller one is on top.
    if (a.depth != b.depth && moduleA == moduleB)
        return above(a.depth > b.depth);
    if (a.distance != b.distance)
        return above(a.distance < b.distance);
    return 0;
}

} // namespace

EventSystem& EventSystem::Instance() { return Runtime::Current().System<EventSystem>(); }

EventSystem* EventSystem::Find() { return Runtime::Exists() ? Runtime::Current().GetSystem<EventSystem>() : nullptr; }

void EventSystem::AddRaycaster(BaseRaycaster& raycaster)
{
    Ref<BaseRaycaster> reference(raycaster);
    // A raycaster that is already listed keeps its place, which matters because the list order
    // breaks ties in RaycastAll and IsDrawnAbove.
    if (std::find(_raycasters.begin(), _raycasters.end(), reference) == _raycasters.end())
        _raycasters.push_back(reference);
}

void EventSystem::RemoveRaycaster(BaseRaycaster& raycaster)
{
    Ref<BaseRaycaster> reference(raycaster);
    std::erase(_raycasters, reference);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    results.clear();
    int index = 0;
    for (const auto& reference : _raycasters) {
        BaseRaycaster* raycaster = reference.Get();
        if (!raycaster || !raycaster->isActiveAndEnabled())
            continue;
        std::size_t first = results.size();
        raycaster->Raycast(eventData, results);
        // The index runs on across the raycasters: if the first finds three hits (0 to 2), the
        // second starts at 3. Hits that tie in draw order therefore keep the raycasters' order
        // and, within one raycaster, the order it found them in.
        for (std::size_t i = first; i < results.size(); ++i)
            results[i].index = index++;
    }
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        const int order = CompareDrawOrder(a, b);
        return order != 0 ? order < 0 : a.index < b.index;
    });
}

// Gives the pointer's record, making it on first use. A new record starts at the given position,
// so the UpdatePosition that follows yields a delta of zero and no jump.
PointerEventData& EventSystem::Data(int pointerId, glm::vec2 position, bool& created)
{
    auto found = _pointers.find(pointerId);
    created = found == _pointers.end();
    if (created) {
        auto data = std::make_unique<PointerEventData>();
        data->pointerId = pointerId;
        data->position = position;
        found = _pointers.emplace(pointerId, std::move(data)).first;
    }
    return *found->second;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const
{
    auto found = _pointers.find(pointerId);
    return found == _pointers.end() ? nullptr : found->second.get();
}

void EventSystem::UpdatePosition(PointerEventData& data, glm::vec2 position)
{
    // The delta has to be taken before the position is overwritten: going from (10, 5) to (14, 5)
    // gives (4, 0).
    data.delta = position - data.position;
    data.position = position;
    data.Reset();
}

void EventSystem::Raycast(PointerEventData& data)
{
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // Without a hit an empty result replaces the last one, so the pointer does not go on referring
    // to an object it has left.
    data.pointerCurrentRaycast = results.empty() ? RaycastResult {} : results.front();
}

// Moves the hover from the object last entered to `target`. Exits run from the old object upwards
// and enters from the new one upwards, both stopping below their nearest common ancestor. Going
// from one button to its sibling on the same panel thus calls exit on the first and enter on the
// second, and the panel hears nothing.
void EventSystem::EnterAndExit(PointerEventData& data, GameObject* target)
{
    auto exit = [&](GameObject* object) {
        ExecuteEvents::Execute<PointerExitHandler>(object, [&](PointerExitHandler& handler) { handler.OnPointerExit(data); });
    };
    // This also covers a last entered object that no longer exists: whatever is still in the
    // hovered list gets its exit, and the target's whole chain is entered afresh below. The list
    // is emptied before the handlers run, so that they cannot change it under the loop.
    if (!target || !data.pointerEnter) {
        auto hovered = std::exchange(data.hovered, {});
        for (const auto& object : hovered)
            exit(object.Get());
        if (!target) {
            data.pointerEnter = {};
            return;
        }
    }
    GameObject* previous = data.pointerEnter.Get();
    if (previous == target)
        return;
    GameObject* common = CommonRoot(previous, target);
    if (previous) {
        for (Transform* at = &previous->transform(); at; at = at->parent()) {
            if (common && &common->transform() == at)
                break;
            exit(&at->gameObject());
            std::erase(data.hovered, Ref<GameObject>(at->gameObject()));
        }
    }
    data.pointerEnter = Ref<GameObject>(target);
    for (Transform* at = &target->transform(); at; at = at->parent()) {
        if (common && &at->gameObject() == common)
            break;
        ExecuteEvents::Execute<PointerEnterHandler>(&at->gameObject(), [&](PointerEnterHandler& handler) { handler.OnPointerEnter(data); });
        data.hovered.emplace_back(at->gameObject());
    }
}

// Clears the selection when the select handler found for `over` is not the selected object. It
// does not select the new one; that takes a call to SetSelectedGameObject.
void EventSystem::DeselectIfSelectionChanged(GameObject* over)
{
    GameObject* selectable = ExecuteEvents::GetEventHandler<SelectHandler>(over);
    if (selectable != _selected.Get())
        SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    GameObject* previous = _selected.Get();
    if (previous == object)
        return;
    // Stored before the handlers run, so that a handler that selects the same object again returns
    // at once instead of recursing.
    _selected = Ref<GameObject>(object);
    if (previous)
        ExecuteEvents::Execute<DeselectHandler>(previous, [](DeselectHandler& handler) { handler.OnDeselect(); });
    // OnDeselect may have selected something else in the meantime; `object` is then no longer
    // selected and must not be told that it is.
    if (object && _selected.Get() == object)
        ExecuteEvents::Execute<SelectHandler>(object, [](SelectHandler& handler) { handler.OnSelect(); });
}

bool EventSystem::WantsTextInput() const
{
    GameObject* selected = _selected.Get();
    // A text handler found on another object does not count, since TextTyped, Key and Compose send
    // to the selected object.
    return selected && ExecuteEvents::GetEventHandler<TextInputHandler>(selected) == selected;
}

void EventSystem::Press(PointerEventData& data)
{
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = { 0, 0 };
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    // Kept apart from the current raycast, which later moves overwrite;
    // IsReleasedInPlaceOnThePress needs the hit as it was at the press.
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    DeselectIfSelectionChanged(over);
    if (data.pointerEnter.Get() != over)
        EnterAndExit(data, over);

    GameObject* pressed
        = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(over, [&](PointerDownHandler& handler) { handler.OnPointerDown(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    // An object that takes clicks but not pointer downs still counts as pressed, so its repeated
    // clicks are counted too.
    if (!pressed)
        pressed = clickHandler;

    double now = Time::RealTimeSinceStart();
    // Presses on one object, each less than MULTI_CLICK_SECONDS after the one before, count 1, 2,
    // 3; a later press or one on another object starts again at 1. The time runs from press to
    // press, not from the release.
    if (pressed && pressed == data.lastPress.Get()) {
        data.clickCount = now - data.clickTime < MULTI_CLICK_SECONDS ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.lastPress = Ref<GameObject>(pressed);
    data.rawPointerPress = Ref<GameObject>(over);
    data.pointerClick = Ref<GameObject>(clickHandler);
    // This may be another object than the pressed one, such as a scrolling list around a button;
    // Drag then ends the press once dragging starts.
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<DragHandler>(over));
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

// Ends the press in the order up, click, end of drag. A cancelled release still sends OnPointerUp
// and, during a drag, OnEndDrag; it leaves out only the click.
void EventSystem::Release(PointerEventData& data, bool cancelled)
{
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute<PointerUpHandler>(data.pointerPress.Get(), [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    // A pointer let go where it was pressed clicks what it pressed, though that has moved or shrunk
    // from under it since (a swaying view, a button pressed in): the player aimed at what was drawn.
    if (clickHandler != data.pointerClick.Get() && IsReleasedInPlaceOnThePress(data))
        clickHandler = data.pointerClick.Get();
    if (!cancelled && data.eligibleForClick && clickHandler && data.pointerClick.Get() == clickHandler)
        ExecuteEvents::Execute<PointerClickHandler>(clickHandler, [&](PointerClickHandler& handler) { handler.OnPointerClick(data); });
    // PointerDown takes a leftover pointerPress, pointerDrag or eligibleForClick for a lost
    // release, so all three are cleared by the end of this method.
    data.eligibleForClick = false;
    data.pointerPress = {};
    data.rawPointerPress = {};
    data.pointerClick = {};
    if (data.dragging)
        ExecuteEvents::Execute<EndDragHandler>(data.pointerDrag.Get(), [&](EndDragHandler& handler) { handler.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = {};
}

bool EventSystem::IsPastDragThreshold(const PointerEventData& data) const
{
    const glm::vec2 moved = data.position - data.pressPosition;
    const float threshold = static_cast<float>(_pixelDragThreshold);
    // Squares are compared, which spares the root. With a threshold of 10, a move of (6, 8) gives
    // 100 and is past it, while (6, 7) gives 85 and is not.
    return glm::dot(moved, moved) >= threshold * threshold;
}

bool EventSystem::IsReleasedInPlaceOnThePress(const PointerEventData& data) const
{
    GameObject* pressed = data.pointerClick.Get();
    if (!pressed || !pressed->activeInHierarchy() || data.dragging || IsPastDragThreshold(data))
        return false;
    // A copy, because StillTakesTouches updates its rank and screen position to the present; the
    // stored press hit stays as it was.
    RaycastResult now = data.pointerPressRaycast;
    BaseRaycaster* raycaster = now.module.Get();
    if (!raycaster || !raycaster->isActiveAndEnabled() || std::find(_raycasters.begin(), _raycasters.end(), now.module) == _raycasters.end()
        || !raycaster->StillTakesTouches(now))
        return false;
    // The view may have swayed or shrunk the pressed object from under the pointer: what the release
    // finds on top there covers it only when drawn above it, neither holding it nor held by it, and
    // lying over the point pressed where that is drawn now. A neighbour that swayed under the pointer
    // lies beside it.
    const RaycastResult& top = data.pointerCurrentRaycast;
    GameObject* found = top.gameObject.Get();
    if (!found || !top.module.Get() || IsInLineOf(*found, *pressed))
        return true;
    // Only a hit that is both above the pressed object and over the pressed point takes the click
    // away. IsHitAt raycasts through the whole list, so the cheaper test goes first.
    return !IsDrawnAbove(top, now) || !IsHitAt(top, now.screenPosition);
}

bool EventSystem::IsDrawnAbove(const RaycastResult& hit, const RaycastResult& other) const
{
    const int order = CompareDrawOrder(hit, other);
    if (order != 0)
        return order < 0;
    // Hits of two raycasters that tie are ranked in the raycasters' order.
    if (hit.module == other.module)
        return false;
    // Finds whichever of the two raycasters is listed first; `hit` is on top when that one is its
    // own.
    auto first = std::find_if(
        _raycasters.begin(), _raycasters.end(), [&](const Ref<BaseRaycaster>& at) { return at == hit.module || at == other.module; });
    return first != _raycasters.end() && *first == hit.module;
}

// Whether the same raycaster finds the same object at `screenPoint`, at any rank, so a covered
// object counts too. A separate probe leaves the real pointers' records untouched.
bool EventSystem::IsHitAt(const RaycastResult& hit, glm::vec2 screenPoint) const
{
    PointerEventData probe;
    probe.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(probe, results);
    return std::any_of(results.begin(), results.end(),
        [&](const RaycastResult& at) { return at.gameObject == hit.gameObject && at.module == hit.module; });
}

void EventSystem::Drag(PointerEventData& data)
{
    GameObject* drag = data.pointerDrag.Get();
    if (!data.IsPointerMoving() || !drag)
        return;
    if (!data.dragging) {
        // Press sets useDragThreshold; where it has been cleared since, the first movement starts
        // the drag. OnBeginDrag sees `dragging` still false, and OnDrag follows within the same
        // call.
        if (!data.useDragThreshold || IsPastDragThreshold(data)) {
            ExecuteEvents::Execute<BeginDragHandler>(drag, [&](BeginDragHandler& handler) { handler.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging)
        return;
    // A drag taken by another object than the pressed one ends that press: no click follows.
    if (data.pointerPress.Get() != drag) {
        ExecuteEvents::Execute<PointerUpHandler>(data.pointerPress.Get(), [&](PointerUpHandler& handler) { handler.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = {};
        data.rawPointerPress = {};
    }
    // Read again instead of using `drag`, since the handlers called above may have changed it.
    ExecuteEvents::Execute<DragHandler>(data.pointerDrag.Get(), [&](DragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position)
{
    bool created = false;
    PointerEventData& data = Data(pointerId, position, created);
    UpdatePosition(data, position);
    if (data.pointerPress || data.pointerDrag || data.eligibleForClick) {
        // A second down without an up (a lost release): finish the first press first.
        Release(data, true);
    }
    Raycast(data);
    Press(data);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position)
{
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) {
        // A touch that never went down does not exist; the mouse starts hovering.
        if (IsTouch(pointerId))
            return;
        bool created = false;
        Data(pointerId, position, created);
        found = _pointers.find(pointerId);
    }
    PointerEventData& data = *found->second;
    UpdatePosition(data, position);
    Raycast(data);
    EnterAndExit(data, data.pointerCurrentRaycast.gameObject.Get());
    Drag(data);
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position)
{
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end())
        return;
    PointerEventData& data = *found->second;
    // A release at a new place is first played as a move, so hover and drag catch up before the
    // press ends.
    if (position != data.position) {
        UpdatePosition(data, position);
        Raycast(data);
        EnterAndExit(data, data.pointerCurrentRaycast.gameObject.Get());
        Drag(data);
    }
    // Needed even at an unchanged position: the UI may have moved since the last raycast, or the
    // handlers above may have changed it, and Release looks for the click's object in this hit.
    Raycast(data);
    Release(data, false);
    if (IsTouch(pointerId)) {
        // A lifted finger leaves what it was over.
        EnterAndExit(data, nullptr);
        // This destroys the record `data` refers to, so nothing may use it afterwards. The last
        // press goes with it, so the click count of a touch starts at 1 on each new down.
        _pointers.erase(pointerId);
    }
}

// Ends the pointer without a click. Unlike PointerUp it removes the mouse's record as well; the
// next mouse event makes a new one.
void EventSystem::PointerCancel(int pointerId)
{
    auto found = _pointers.find(pointerId);
    if (found == _pointers.end())
        return;
    PointerEventData& data = *found->second;
    Release(data, true);
    EnterAndExit(data, nullptr);
    _pointers.erase(found);
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 delta)
{
    bool created = false;
    PointerEventData& data = Data(MOUSE_POINTER_ID, position, created);
    UpdatePosition(data, position);
    // The record holds the scroll only while the handlers run, so later mouse events do not carry
    // it.
    data.scrollDelta = delta;
    Raycast(data);
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(
        data.pointerCurrentRaycast.gameObject.Get(), [&](ScrollHandler& handler) { handler.OnScroll(data); });
    data.scrollDelta = { 0, 0 };
}

void EventSystem::TextTyped(std::string_view utf8)
{
    if (utf8.empty())
        return;
    ExecuteEvents::Execute<TextInputHandler>(_selected.Get(), [&](TextInputHandler& handler) { handler.OnTextInput(utf8); });
}

void EventSystem::Key(EditKey key)
{
    ExecuteEvents::Execute<TextInputHandler>(_selected.Get(), [&](TextInputHandler& handler) { handler.OnEditKey(key); });
}

// An empty text is passed on here, unlike in TextTyped.
void EventSystem::Compose(std::string_view utf8, int cursor)
{
    ExecuteEvents::Execute<TextInputHandler>(_selected.Get(), [&](TextInputHandler& handler) { handler.OnComposition(utf8, cursor); });
}

// Reads the hover as last stored, without a new raycast. An unknown id gives false, as does a
// touch once it has been lifted.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter;
}

void EventSystem::BeginFrame()
{
    std::erase_if(_raycasters, [](const Ref<BaseRaycaster>& raycaster) { return !raycaster; });
    // The UI may have moved under a resting mouse.
    auto mouse = _pointers.find(MOUSE_POINTER_ID);
    if (mouse != _pointers.end()) {
        PointerEventData& data = *mouse->second;
        // The last move's delta would otherwise still stand in a frame in which the mouse rests.
        data.delta = { 0, 0 };
        Raycast(data);
        EnterAndExit(data, data.pointerCurrentRaycast.gameObject.Get());
    }
    // The sources run last, so that the events they send start from a hover that matches where the
    // UI lies now.
    if (_pointerSource)
        _pointerSource(*this);
    if (_textSource)
        _textSource(*this);
}

} // namespace engine::ui
