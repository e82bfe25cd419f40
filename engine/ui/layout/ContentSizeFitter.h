#pragma once

#include "engine/core/Component.h"
#include "engine/ui/layout/LayoutController.h"

#include <cstdint>

namespace engine::ui {

// Sizes its own rectangle to the minimum or preferred size of its object's layout sources (a text, a
// layout group), keeping the anchors.
class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode : std::int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;

    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ControlsSelf() const override { return true; }

    void SetDirty();
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitAlongAxis(int axis);

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace engine::ui
