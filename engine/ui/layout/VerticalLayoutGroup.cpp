/*
 * Forwards each layout step to the shared row-or-column code, gathering the children before the
 * first calculation and remembering the state after the last placement.
 */
#include "engine/ui/layout/VerticalLayoutGroup.h"

namespace engine::ui {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalculateAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }

void VerticalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, true);
    RememberLayoutState();
}

} // namespace engine::ui
