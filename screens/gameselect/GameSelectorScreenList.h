#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <vector>

class GameSelectorScreenListIcon;

// A family's looping row of game icons: index 0 selects Back, 1 to N the icons. The strip glides
// towards the selected cell; at the wrap it jumps onto a copy of the row beside it, so the move still
// reads as one step.
class GameSelectorScreenList : public AbstractBehaviour {
public:
    // The selected icon, or null while Back (or an index outside 1..N) is selected.
    GameSelectorScreenListIcon* Current() const;
    bool BackIsSelected() const { return _index == 0; }
    int Index() const { return _index; }
    int IconCount() const { return static_cast<int>(_list.size()); }
    // One step left (-1) or right (+1), wrapping between Back and the last icon.
    void Next(int direction);
    // Selects the index and places the strip there at once.
    void SetIndex(int newIndex);
    // The strip's x that centres the cell at `index`.
    float GetListX(int index) const;
    float StripX() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float CellWidth() const;
    void SetStripX(float x);
    void PlaceRowCopies();

    engine::Ref<engine::ui::RectTransform> _listsContainer;
    engine::Ref<engine::ui::RectTransform> _listTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::GridLayoutGroup> _grid;
    std::vector<engine::Ref<GameSelectorScreenListIcon>> _list;
    int _index = 0;
};
