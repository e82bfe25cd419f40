#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/events/RaycastResult.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Routes pointers to the UI and to colliders: it asks every raycaster what lies under a pointer, takes
// the top hit, and sends enter and exit, down, up, click and the drag events to the objects that handle
// them. The input layer (or a test) feeds it through the Pointer*, Scroll, TextTyped and Key calls; each
// is handled at once. Touches (ids 0 and up) exist from their down to their up; the mouse
// (MOUSE_POINTER_ID) also hovers, and its hover is refreshed at the start of every frame. A click goes
// to what the press hit when the release is over it, or when the pointer is let go where it was pressed
// and what it pressed still takes touches with nothing else come over it.
class EventSystem final : public EngineSystem {
public:
    static constexpr int MOUSE_POINTER_ID = -1;
    // Presses closer together than this (unscaled seconds) on the same object count as one multi-click.
    static constexpr double MULTI_CLICK_SECONDS = 0.3;

    static constexpr SystemSlot Slot = SystemSlot::UiEvents;
    // The running engine's event system (installed with the run's systems).
    static EventSystem& Instance();
    static EventSystem* Find();

    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    // The pointer is gone without a release (a lost touch, the mouse leaving the window): it ends its
    // drag and leaves what it was over, with no click.
    void PointerCancel(int pointerId);
    void Scroll(glm::vec2 position, glm::vec2 delta);
    // Typed text and editing keys go to the selected object.
    void TextTyped(std::string_view utf8);
    void Key(EditKey key);
    void Compose(std::string_view utf8, int cursor);

    // How far (pixels) a pointer moves from its press before a drag starts.
    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels < 0 ? 0 : pixels; }

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the previous object (its deselect handlers run) and selects this one.
    void SetSelectedGameObject(GameObject* object);
    // True while the selected object takes typed text (an input field is being edited).
    bool WantsTextInput() const;

    // Whether the pointer is over a UI or collider object (the mouse when no id is given).
    bool IsPointerOverGameObject(int pointerId = MOUSE_POINTER_ID) const;
    // Every hit under a position, ordered top first, across all raycasters.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // The state of a pointer being tracked, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    void AddRaycaster(BaseRaycaster& raycaster);
    void RemoveRaycaster(BaseRaycaster& raycaster);

    void BeginFrame() override;

    // Where this frame's pointers come from: called at the end of every BeginFrame with this system,
    // so that presses, moves and releases are routed on the screen of their frame. The run wires it
    // to the input system's touches; empty, only explicit Pointer* calls reach the handlers.
    using PointerSource = std::function<void(EventSystem&)>;
    void SetPointerSource(PointerSource source) { _pointerSource = std::move(source); }
    // Where this frame's text entry comes from: called right after the pointer source, so that a
    // field pressed this frame already takes what was typed with it.
    void SetTextSource(PointerSource source) { _textSource = std::move(source); }

private:
    PointerEventData& Data(int pointerId, glm::vec2 position, bool& created);
    void UpdatePosition(PointerEventData& data, glm::vec2 position);
    void Raycast(PointerEventData& data);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);
    void Drag(PointerEventData& data);
    // Whether the pointer has gone the drag threshold's length from its press.
    bool IsPastDragThreshold(const PointerEventData& data) const;
    // Whether a release within the drag threshold of its press, not dragged, counts for the click
    // handler it pressed wherever that has moved: it still takes touches at the point pressed, where
    // that lies now, under an enabled raycaster, and what the release finds on top is not drawn above
    // it over that point.
    bool IsReleasedInPlaceOnThePress(const PointerEventData& data) const;
    // Whether `hit` draws above `other`, ties broken by the order of their raycasters.
    bool IsDrawnAbove(const RaycastResult& hit, const RaycastResult& other) const;
    // Whether a tap at this screen point would reach the object of `hit` through the same raycaster.
    bool IsHitAt(const RaycastResult& hit, glm::vec2 screenPoint) const;
    void EnterAndExit(PointerEventData& data, GameObject* target);
    void DeselectIfSelectionChanged(GameObject* over);

    std::map<int, std::unique_ptr<PointerEventData>> _pointers;
    std::vector<Ref<BaseRaycaster>> _raycasters;
    Ref<GameObject> _selected;
    int _pixelDragThreshold = 10;
    PointerSource _pointerSource;
    PointerSource _textSource;
};

} // namespace engine::ui
