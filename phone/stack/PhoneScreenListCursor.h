#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

// The rotating cursor of the phone's lists: it follows its target and turns clockwise at `_speed`
// turns per second, in steps that keep time with the picture's hand-drawn jitter.
class PhoneScreenListCursor : public AbstractBehaviour {
public:
    // Followed from the next frame on; null stops following.
    void SetFocus(engine::ui::RectTransform* target);
    float Rotation() const { return _rotation; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnLateFrame() override;

private:
    void OnJitter();

    engine::Ref<engine::ui::RectTransform> _childImage;
    float _speed = 0.5f;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::RectTransform> _target;
    float _rotation = 0;
    float _lastJitterTime = 0;
    engine::Ref<UIGraphicBoil> _jitterer;
};
