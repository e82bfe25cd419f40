/*
 * Scrolls an endless row by moving one container, while _index alone says what is selected.
 * SetupList collects the derived class's entries and later copies the row to both sides; Next and
 * SetIndex change the index, and OnFrame eases the container towards it. On a wrap the container
 * first jumps to the matching place beside the row, so the slide goes on in the same direction.
 */
#include "screens/widgets/ScreenListCarousel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/time/TimeManager.h"

#include <algorithm>

namespace {

constexpr float SLIDE_SPEED = 10;

} // namespace

// The entries are collected before the copies exist, so the copies' entries stay out of the list.
// Call it once: each call adds two more copies.
void ScreenListCarousel::SetupList()
{
    CollectEntries();
    _grid = engine::Ref<engine::ui::GridLayoutGroup>(gameObject().GetComponentInChildren<engine::ui::GridLayoutGroup>(true));
    FrameDelayedCallback(1, [this] { MakeDuplicates(); });
}

void ScreenListCarousel::MakeDuplicates()
{
    engine::ui::RectTransform* row = _listTransform.Get();
    if (!row)
        return;
    engine::Transform* parent = row->transform().parent();
    const float width = row->rect().width;
    for (float x : { -width, width }) {
        engine::GameObject& copy = engine::Instantiate(row->gameObject(), parent, true);
        const glm::vec3 place = copy.transform().localPosition();
        copy.transform().SetLocalPosition({ x, 0, place.z });
        // Behind the row itself.
        copy.transform().SetAsFirstSibling();
    }
}

void ScreenListCarousel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    engine::ui::RectTransform* container = _listsContainer.Get();
    if (!container)
        return;
    // The share of the remaining distance covered this frame: 0.2 for a delta of 0.02 s. The cap
    // at 1 keeps a long frame from overshooting.
    const float blend = std::min(TimeManager::Delta.GetDelta(TimeManager::Layer::Default, false) * SLIDE_SPEED, 1.f);
    const float x = container->anchoredPosition().x;
    container->SetAnchoredPosition({ x + (GetListX(_index) - x) * blend, 0 });
}

float ScreenListCarousel::GetListX(int index) const
{
    const engine::ui::GridLayoutGroup* grid = _grid.Get();
    return grid ? -(grid->cellSize().x * static_cast<float>(index)) : 0.f;
}

void ScreenListCarousel::SetContainerX(float x)
{
    if (engine::ui::RectTransform* container = _listsContainer.Get())
        container->SetAnchoredPosition({ x, container->anchoredPosition().y });
}

void ScreenListCarousel::SetIndex(int newIndex, bool smoothTransition)
{
    _index = newIndex;
    if (!smoothTransition)
        SetContainerX(GetListX(newIndex));
}

// Moves by one step; a wrap lands on the far end whatever the size of `direction`. With 3 entries
// and cells 40 wide, a step left from Back selects index 3, puts the container at -160 and lets
// OnFrame slide it to -120.
void ScreenListCarousel::Next(int direction)
{
    AudioManager::PlaySFX("ui_next");
    const int count = EntryCount();
    _index += direction;
    if (_index < 0) {
        _index = count;
        SetContainerX(GetListX(count + 1));
    } else if (_index > count) {
        _index = 0;
        SetContainerX(GetListX(-1));
    }
}

void ScreenListCarousel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_listsContainer", _listsContainer);
    visitor.Field("_listTransform", _listTransform);
    visitor.Field("_index", _index);
}
