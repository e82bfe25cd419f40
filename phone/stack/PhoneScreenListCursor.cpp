/*
 * Keeps a list cursor on its target and turns its picture. The position is copied to this object
 * late in each frame, while the rotation goes to the child image and changes only when the child's
 * UIGraphicBoil raises its jitter event. OnCreated joins that event and OnDestroyed leaves it.
 */
#include "phone/stack/PhoneScreenListCursor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/sequencing/UIGraphicBoil.h"

#include <glm/gtc/quaternion.hpp>

void PhoneScreenListCursor::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _rectTransform = engine::Ref<engine::ui::RectTransform>(gameObject().GetComponent<engine::ui::RectTransform>());
    _lastJitterTime = static_cast<float>(engine::Time::TimeSinceStart());
    if (engine::ui::RectTransform* child = _childImage.Get()) {
        // A boil already on the picture is reused; one is added only when there is none.
        UIGraphicBoil* boil = child->gameObject().GetComponent<UIGraphicBoil>();
        if (!boil)
            boil = &child->gameObject().AddComponent<UIGraphicBoil>();
        _jitterer = engine::Ref<UIGraphicBoil>(boil);
        boil->OnJitterEvent.Join({ this, &PhoneScreenListCursor::OnJitter });
    }
}

void PhoneScreenListCursor::OnDestroyed()
{
    // The boil sits on another object, so the handler is taken off before this cursor goes away.
    if (UIGraphicBoil* boil = _jitterer.Get())
        boil->OnJitterEvent.Leave({ this, &PhoneScreenListCursor::OnJitter });
    AbstractBehaviour::OnDestroyed();
}

void PhoneScreenListCursor::SetFocus(engine::ui::RectTransform* target) { _target = engine::Ref<engine::ui::RectTransform>(target); }

void PhoneScreenListCursor::OnJitter()
{
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    // Scaled by the time since the last jitter, so the speed does not depend on how often jitters
    // come: at 0.5 turns per second, 0.1 s adds 0.1 * 0.5 * -360 = -18 degrees, and negative is
    // clockwise.
    _rotation += (now - _lastJitterTime) * _speed * -360.0f;
    if (engine::ui::RectTransform* child = _childImage.Get())
        child->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, _rotation))));
    _lastJitterTime = now;
}

void PhoneScreenListCursor::OnLateFrame()
{
    AbstractBehaviour::OnLateFrame();
    // Done in the late frame, so it picks up moves the target made during the frame's normal
    // update.
    if (engine::ui::RectTransform* target = _target.Get())
        gameObject().transform().SetPosition(target->transform().position());
}

void PhoneScreenListCursor::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_childImage", _childImage);
    visitor.Field("_speed", _speed);
}
