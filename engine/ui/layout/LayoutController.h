#pragma once

namespace engine::ui {

// A component that sets rectangles during a layout pass: top down, all horizontal work before any
// vertical work. A self controller sets its own rectangle and runs before the other controllers of its
// object; a group sets its children's.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool ControlsSelf() const { return false; }
    virtual bool ControlsChildren() const { return false; }
};

} // namespace engine::ui
