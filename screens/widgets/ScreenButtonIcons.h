#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// An animated hint of which device buttons to press: its animation state machine has one state per
// AnimationState member, named after it. The hint plays only while it is enabled and shown; each
// setter plays the state again.
class ScreenButtonIcons : public AbstractBehaviour {
public:
    enum class AnimationState : int {
        Left = 0,
        Right = 1,
        Center = 2,
        HoldLeft = 3,
        HoldCenter = 4,
        HoldRight = 5,
        HoldSides = 6,
        BothSides = 7,
        AlternateSides = 8,
        Cycle = 9,
        CycleReverse = 10,
        PingPong = 11,
    };

    AnimationState State() const { return _state; }
    void SetState(AnimationState state);
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    // The hint's own object.
    bool Visible() const;
    void SetVisible(bool visible);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    void Apply();

    AnimationState _state = AnimationState::Left;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Animator> _animator;
    float _speed = 1;
};

constexpr auto EnumEntries(ScreenButtonIcons::AnimationState)
{
    using enum ScreenButtonIcons::AnimationState;
    return std::to_array<EnumEntry<ScreenButtonIcons::AnimationState>>({
        { Left, "Left" },
        { Right, "Right" },
        { Center, "Center" },
        { HoldLeft, "HoldLeft" },
        { HoldCenter, "HoldCenter" },
        { HoldRight, "HoldRight" },
        { HoldSides, "HoldSides" },
        { BothSides, "BothSides" },
        { AlternateSides, "AlternateSides" },
        { Cycle, "Cycle" },
        { CycleReverse, "CycleReverse" },
        { PingPong, "PingPong" },
    });
}
