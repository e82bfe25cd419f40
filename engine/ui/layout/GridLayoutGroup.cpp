/*
 * Computes a grid's size from its child count, then places the children cell by cell. The input
 * methods report a width from a column count and a height from a row count; the set methods share
 * SetCellsAlongAxis, which sizes the children on the horizontal pass and positions them on the
 * vertical one. The horizontal steps must come first, since the flexible row count depends on the
 * final width.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

namespace {

int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }

} // namespace

// Like the other setters here, this calls SetDirty even when the value is unchanged.
void GridLayoutGroup::SetCellSize(glm::vec2 size)
{
    _cellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing)
{
    _spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner)
{
    _startCorner = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(StartAxis axis)
{
    _startAxis = axis;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint)
{
    _constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count)
{
    _constraintCount = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns;
    int preferredColumns;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounds up to the columns needed: 7 children in 3 rows give 3. The 0.001 keeps float
        // error from pushing an exact quotient such as 6 / 3 up to 3.
        minColumns = preferredColumns = CeilToInt(static_cast<float>(count) / _constraintCount - 0.001f);
    } else {
        // The preferred grid is near square: 7 children give ceil(2.65) = 3 columns.
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    float horizontal = static_cast<float>(padding().horizontal());
    // Each column brings one spacing and the last one is taken off again: 3 columns of 100 with
    // spacing 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(horizontal + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
        horizontal + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(count) / _constraintCount - 0.001f);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // Counts the columns that fit; one spacing is added because the last column has none after
        // it. Width 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3, and the
        // 0.001 guards that exact fit against rounding down.
        float width = rectTransform().rect().width;
        int cellCountX = std::max(
            1, FloorToInt((width - static_cast<float>(padding().horizontal()) + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x)));
        minRows = CeilToInt(static_cast<float>(count) / cellCountX);
    }
    float space = static_cast<float>(padding().vertical()) + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayoutGroup::SetLayoutVertical()
{
    SetCellsAlongAxis(1);
    RememberLayoutState();
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes in the horizontal pass; both positions in the vertical pass, when the size is known.
        for (RectTransform* child : children) {
            child->SetDrivenByLayout(true);
            child->SetAnchors({ 0, 1 }, { 0, 1 });
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    glm::vec2 size = rectTransform().rect().size();
    int cellCountX = 1;
    int cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        if (count > cellCountX)
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (count > cellCountY)
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less would divide by zero or never fill the row, so the count is
        // unbounded here and cut down by the clamps below.
        cellCountX = _cellSize.x + _spacing.x <= 0
            ? INT_MAX
            : std::max(1, FloorToInt((size.x - padding().horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x)));
        cellCountY = _cellSize.y + _spacing.y <= 0
            ? INT_MAX
            : std::max(1, FloorToInt((size.y - padding().vertical() + _spacing.y + 0.001f) / (_cellSize.y + _spacing.y)));
    }
    // The enum value encodes the corner: the remainder by 2 is 1 on the right, the quotient is 1
    // at the bottom. LowerLeft = 2 gives 0 and 1.
    int cornerX = static_cast<int>(_startCorner) % 2;
    int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis;
    int actualX;
    int actualY;
    int safeCount = std::max(1, count);
    // Only cells in use count towards the block that gets aligned: room for 3 columns and 5 rows
    // with 4 children gives 3 by 2. safeCount keeps the clamp range valid for an empty group.
    if (_startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, safeCount);
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilToInt(static_cast<float>(count) / cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, safeCount);
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilToInt(static_cast<float>(count) / cellsPerMainAxis)));
    }
    glm::vec2 required { actualX * _cellSize.x + (actualX - 1) * _spacing.x, actualY * _cellSize.y + (actualY - 1) * _spacing.y };
    glm::vec2 start { GetStartOffset(0, required.x), GetStartOffset(1, required.y) };
    for (int i = 0; i < count; ++i) {
        int x;
        int y;
        if (_startAxis == StartAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the cells in use, not those that would fit: with 3 columns in use, column
        // 0 becomes 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
    }
}

void GridLayoutGroup::Fields(FieldVisitor& visitor)
{
    LayoutGroup::Fields(visitor);
    visitor.Field("_cellSize", _cellSize);
    visitor.Field("_spacing", _spacing);
    visitor.Field("_startCorner", _startCorner);
    visitor.Field("_startAxis", _startAxis);
    visitor.Field("_constraint", _constraint);
    visitor.Field("_constraintCount", _constraintCount);
    // A loaded value has not gone through SetConstraintCount, and 0 would be a divisor in
    // SetCellsAlongAxis.
    if (visitor.IsReading())
        _constraintCount = std::max(1, _constraintCount);
}

} // namespace engine::ui
