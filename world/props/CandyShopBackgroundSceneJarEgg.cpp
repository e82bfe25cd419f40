/*
 * Swings a set of lids from closed to open after one tap. OnCreated finds each lid by name and
 * stores its two rotations, a tap sets _activated, and OnFrame then advances _value, from which
 * SetLids poses the lids. Nothing here grants an egg; the candy egg is only asked about, to decide
 * whether the lids start open.
 */
#include "world/props/CandyShopBackgroundSceneJarEgg.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "foundation/math/MathUtils.h"
#include "foundation/tween/Easing.h"
#include "world/props/BackgroundEggGrant.h"

engine::Transform* CandyShopBackgroundSceneJarEgg::Piece::Transform() const
{
    engine::GameObject* lid = _lid.Get();
    return lid ? &lid->transform() : nullptr;
}

// Must run while the lid still stands closed, since its current local rotation is taken as the
// closed pose.
void CandyShopBackgroundSceneJarEgg::Piece::Bind(engine::Transform& lid)
{
    _lid = engine::Ref(&lid.gameObject());
    RotationClosed = lid.localRotation();
    RotationOpen = engine::Transform::EulerToQuaternion(_eulerAnglesOpen);
}

void CandyShopBackgroundSceneJarEgg::Piece::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_lidModelName", _lidModelName);
    visitor.Field("_eulerAnglesOpen", _eulerAnglesOpen);
}

void CandyShopBackgroundSceneJarEgg::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_audio)
        _audio = engine::Ref(GetComponent<engine::audio::AudioSource>());
    if (!_collider)
        _collider = engine::Ref(GetComponent<engine::Collider>());
    // Pieces whose lid is missing are logged and left out, so one wrong name does not keep the
    // other lids from opening.
    std::vector<Piece> found;
    for (Piece& piece : _pieces) {
        engine::GameObject* lid = engine::GameObject::Find(piece.LidModelName());
        if (!lid) {
            engine::Log::Error("LID '" + piece.LidModelName() + "' NOT FOUND! ", this);
            continue;
        }
        piece.Bind(lid->transform());
        found.push_back(piece);
    }
    _pieces = std::move(found);
    // With _value at 1 a single SetLids gives the fully open pose, and _finished then keeps
    // OnFrame from touching lids or collider.
    if (BackgroundEggGrant::IsUnlocked(EggID::Candy)) {
        _value = 1;
        _activated = true;
        if (engine::Collider* collider = _collider.Get())
            collider->SetEnabled(false);
        SetLids();
        _finished = true;
    }
}

void CandyShopBackgroundSceneJarEgg::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_finished)
        return;
    _value = MathUtils::FrameLerp(_value, OPEN_TIME, _activated);
    // Rewritten from _activated on each of these frames, so a change made to the collider
    // elsewhere does not last.
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(!_activated);
    SetLids();
}

void CandyShopBackgroundSceneJarEgg::SetLids()
{
    // Each pose is worked out from the two stored rotations, not from the current one, so nothing
    // adds up over frames; ElasticOut swings past the open angle before it settles.
    for (const Piece& piece : _pieces)
        if (engine::Transform* lid = piece.Transform())
            lid->SetLocalRotation(Easing::QuaternionEase(Easing::Type::ElasticOut, piece.RotationClosed, piece.RotationOpen, _value));
}

void CandyShopBackgroundSceneJarEgg::OnPointerClick(engine::ui::PointerEventData&)
{
    if (!BackgroundEggGrant::IsViewingBackground() || _activated)
        return;
    _activated = true;
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    if (engine::audio::AudioSource* source = _audio.Get())
        source->Play();
}

void CandyShopBackgroundSceneJarEgg::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_pieces", _pieces);
    visitor.Field("_collider", _collider);
    visitor.Field("_audio", _audio);
}
