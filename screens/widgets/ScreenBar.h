#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// A fill bar on a device screen: the inner image's fill shows the value, the frame image around it
// shows or hides the bar.
class ScreenBar : public AbstractBehaviour {
public:
    // Declared for flashing bars; no operation flashes yet.
    enum class FlashCompareOperation : int { GreaterThan = 0, LessThan = 1 };
    enum class FlashMode : int { None = 0, Inner = 1, InnerAndAllWhenEmpty = 2, All = 3 };

    // The fill fraction; the image keeps it within 0..1. 0 without a fill image.
    float Value() const;
    void SetValue(float value);
    // Whether the frame image's object is on.
    bool Visible() const;
    void SetVisible(bool visible);
    // Moves the value linearly to `newValue` over 0.2 s of the bar's time layer; the caller may wait
    // on the handle.
    engine::RoutineHandle TweenToValue(float newValue);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Image> _inner;
    engine::Ref<engine::ui::Image> _outer;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

constexpr auto EnumEntries(ScreenBar::FlashCompareOperation)
{
    using enum ScreenBar::FlashCompareOperation;
    return std::to_array<EnumEntry<ScreenBar::FlashCompareOperation>>({ { GreaterThan, "GreaterThan" }, { LessThan, "LessThan" } });
}

constexpr auto EnumEntries(ScreenBar::FlashMode)
{
    using enum ScreenBar::FlashMode;
    return std::to_array<EnumEntry<ScreenBar::FlashMode>>(
        { { None, "None" }, { Inner, "Inner" }, { InnerAndAllWhenEmpty, "InnerAndAllWhenEmpty" }, { All, "All" } });
}
