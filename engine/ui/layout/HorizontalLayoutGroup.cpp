/*
 * Runs the shared row-or-column code with isVertical false, so axis 0 is the main axis;
 * RememberLayoutState follows the vertical pass, once both axes are placed.
 */
#include "engine/ui/layout/HorizontalLayoutGroup.h"

namespace engine::ui {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalculateAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }

void HorizontalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, false);
    RememberLayoutState();
}

} // namespace engine::ui
