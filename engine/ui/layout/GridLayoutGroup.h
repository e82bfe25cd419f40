/*
 * Declares the settings of a uniform grid and the four layout steps that turn them into cells;
 * each setting has a setter that marks the layout dirty.
 */
#pragma once

#include "engine/ui/layout/LayoutGroup.h"

#include <cstdint>

namespace engine::ui {

// Places children in cells of one size, filling rows (or columns) from a start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    // The values are used in arithmetic: odd ones are on the right, 2 and above at the bottom, so
    // they must not be renumbered.
    enum class Corner : std::int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis : std::int32_t { Horizontal = 0, Vertical = 1 };
    // Flexible derives the counts from the room available; the other two fix one count and derive
    // the other from the number of children.
    enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;

    glm::vec2 cellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing);
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner);
    StartAxis startAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis);
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void Fields(FieldVisitor& visitor) override;

private:
    void SetCellsAlongAxis(int axis);

    glm::vec2 _cellSize { 100, 100 };
    glm::vec2 _spacing { 0, 0 };
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    // Ignored while the constraint is Flexible.
    int _constraintCount = 2;
};

} // namespace engine::ui
