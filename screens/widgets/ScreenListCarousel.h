#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// What the food and care carousels share: a row of entries behind a Back entry at index 0 (entries
// at 1..n), which slides sideways so that the selected entry stands at the centre. Two copies of the
// row at either end make it look endless.
class ScreenListCarousel : public AbstractBehaviour {
public:
    // One step left (-1) or right (+1); past either end the row wraps round through Back.
    void Next(int direction);
    // Selects an index; without `smoothTransition` the row jumps there at once.
    void SetIndex(int newIndex, bool smoothTransition);
    // The row's x that centres entry `index`: minus one grid cell width per step.
    float GetListX(int index) const;
    bool BackIsSelected() const { return _index == 0; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // The number of entries, Back not counted.
    virtual int EntryCount() const = 0;
    // Takes the entries among the descendants.
    virtual void CollectEntries() = 0;

    // Finds the entries and the grid; a frame later makes the two copies of the row.
    void SetupList();
    // Slides the row towards the selected entry.
    void OnFrame() override;

    int _index = 0;

private:
    void MakeDuplicates();
    void SetContainerX(float x);

    engine::Ref<engine::ui::RectTransform> _listsContainer;
    engine::Ref<engine::ui::RectTransform> _listTransform;
    engine::Ref<engine::ui::GridLayoutGroup> _grid;
};
