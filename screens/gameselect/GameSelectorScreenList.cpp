/*
 * Keeps a selected index and slides a strip of icons so that the selected cell comes into place.
 * Next and SetIndex change the index, while OnFrame moves the strip a share of the remaining way
 * each frame. Copies of the row on both sides let Next jump the strip by a row's width at a wrap
 * without a visible break.
 */
#include "screens/gameselect/GameSelectorScreenList.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "foundation/audio/AudioManager.h"
#include "screens/gameselect/GameSelectorScreenListIcon.h"

#include <algorithm>

void GameSelectorScreenList::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // Cleared first so that a repeated call cannot list icons twice. Children without the icon
    // component are passed over, so they take up a cell but no index.
    _list.clear();
    if (engine::ui::RectTransform* row = _listTransform.Get())
        for (const auto& child : row->transform().Children())
            if (auto* icon = child->GetComponent<GameSelectorScreenListIcon>())
                _list.emplace_back(icon);
}

void GameSelectorScreenList::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    PlaceRowCopies();
}

void GameSelectorScreenList::PlaceRowCopies()
{
    engine::ui::RectTransform* row = _listTransform.Get();
    engine::ui::RectTransform* strip = _listsContainer.Get();
    if (!row || !strip)
        return;
    // Counts every child, not just the icons. The wrap in Next() jumps by icon count plus one
    // cells, so the two agree when the row holds exactly one cell besides its icons.
    const float rowWidth = CellWidth() * static_cast<float>(row->transform().Children().size());
    for (const float side : { -1.f, 1.f }) {
        engine::GameObject& copy = engine::Instantiate(row->gameObject(), &strip->transform(), false);
        copy.SetName(WithoutClone(copy.Name()) + (side < 0 ? " (left)" : " (right)"));
        if (auto* rect = copy.GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition(row->anchoredPosition() + glm::vec2(side * rowWidth, 0));
        // Behind the authored row.
        copy.transform().SetAsFirstSibling();
    }
}

float GameSelectorScreenList::CellWidth() const
{
    const engine::ui::GridLayoutGroup* grid = _grid.Get();
    return grid ? grid->cellSize().x + grid->spacing().x : 0.f;
}

GameSelectorScreenListIcon* GameSelectorScreenList::Current() const
{
    // Index 0 is Back, so icon 1 sits at position 0 of the vector. The upper bound also keeps an
    // index set through SetIndex(), which checks nothing, from reading past the end.
    if (_index < 1 || _index > IconCount())
        return nullptr;
    return _list[static_cast<std::size_t>(_index - 1)].Get();
}

// Negative because the strip moves against the selection: with cells 100 wide, index 2 gives -200.
// Indices outside the row are allowed, and Next() depends on that.
float GameSelectorScreenList::GetListX(int index) const { return -(CellWidth() * static_cast<float>(index)); }

float GameSelectorScreenList::StripX() const
{
    const engine::ui::RectTransform* strip = _listsContainer.Get();
    return strip ? strip->anchoredPosition().x : 0.f;
}

void GameSelectorScreenList::SetStripX(float x)
{
    if (engine::ui::RectTransform* strip = _listsContainer.Get())
        strip->SetAnchoredPosition({ x, strip->anchoredPosition().y });
}

// With three icons and cells 100 wide, stepping right from 3 selects 0 and puts the strip at +100,
// on the left copy's last cell, from where it glides to 0. Stepping left from 0 selects 3 and
// starts at -400, gliding to -300.
void GameSelectorScreenList::Next(int direction)
{
    AudioManager::PlaySFX("ui_next");
    _index += direction;
    const int count = IconCount();
    if (_index < 0) {
        _index = count;
        SetStripX(GetListX(count + 1));
    } else if (_index > count) {
        _index = 0;
        SetStripX(GetListX(-1));
    }
}

void GameSelectorScreenList::SetIndex(int newIndex)
{
    _index = newIndex;
    SetStripX(GetListX(newIndex));
}

void GameSelectorScreenList::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // A long frame must not carry the strip past its cell.
    const float step = std::clamp(static_cast<float>(TimeManager::Delta) * 10.f, 0.f, 1.f);
    const float x = StripX();
    SetStripX(x + (GetListX(_index) - x) * step);
}

void GameSelectorScreenList::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_listsContainer", _listsContainer);
    visitor.Field("_listTransform", _listTransform);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_grid", _grid);
}
