/*
 * Opens one lid, found by name in the scene, after a tap. OnCreated has to find it and store its
 * closed and open rotations first, since both OnFrame and OnPointerClick give up while
 * _lidTransform is empty. A tap sets _activated, and OnFrame turns that into a new _value and a
 * new lid pose.
 */
#include "world/props/PicnicBackgroundSceneBasketCollider.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "foundation/math/MathUtils.h"
#include "foundation/tween/Easing.h"
#include "world/props/BackgroundEggGrant.h"

void PicnicBackgroundSceneBasketCollider::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_audio)
        _audio = engine::Ref(GetComponent<engine::audio::AudioSource>());
    if (!_collider)
        _collider = engine::Ref(GetComponent<engine::Collider>());
    engine::GameObject* lid = engine::GameObject::Find(_lidModelName);
    // Returning before _lidTransform is set also makes the tap handler ignore clicks, whether or
    // not a disabled component still receives them.
    if (!lid) {
        engine::Log::Error("LID '" + _lidModelName + "' NOT FOUND! ", this);
        SetEnabled(false);
        return;
    }
    _lidTransform = engine::Ref(lid);
    // Read before the lid is turned below; afterwards the closed pose would be lost.
    _closedRotation = lid->transform().localRotation();
    _openRotation = engine::Transform::EulerToQuaternion(_rotationOpen);
    if (BackgroundEggGrant::IsUnlocked(EggID::Picnic)) {
        _value = 1;
        _activated = true;
        if (engine::Collider* collider = _collider.Get())
            collider->SetEnabled(false);
        // Posed here directly and not left to OnFrame, since the object is switched off right
        // after.
        lid->transform().SetLocalRotation(Easing::QuaternionEase(Easing::Type::ElasticOut, _closedRotation, _openRotation, 1));
        // The lid belongs to the basket's model, not to this object: it stays, open.
        gameObject().SetActive(false);
    }
}

void PicnicBackgroundSceneBasketCollider::OnFrame()
{
    AbstractBehaviour::OnFrame();
    engine::GameObject* lid = _lidTransform.Get();
    if (!lid)
        return;
    _value = MathUtils::FrameLerp(_value, OPEN_TIME, _activated);
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(!_activated);
    // ElasticOut carries the lid past _openRotation before it settles there.
    lid->transform().SetLocalRotation(Easing::QuaternionEase(Easing::Type::ElasticOut, _closedRotation, _openRotation, _value));
}

void PicnicBackgroundSceneBasketCollider::OnPointerClick(engine::ui::PointerEventData&)
{
    if (!_lidTransform || !BackgroundEggGrant::IsViewingBackground() || _activated)
        return;
    // Nothing in this class clears the flag again, so the lid opens once and later taps are
    // ignored.
    _activated = true;
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    if (engine::audio::AudioSource* source = _audio.Get())
        source->Play();
}

void PicnicBackgroundSceneBasketCollider::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_lidModelName", _lidModelName);
    visitor.Field("_rotationOpen", _rotationOpen);
    visitor.Field("_collider", _collider);
    visitor.Field("_audio", _audio);
}
