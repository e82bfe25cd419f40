/*
 * Picks up a single egg and reports it. OnCreated either hides the object or gets its sound ready,
 * OnPointerClick filters the taps, and PickUp carries the pickup through. The order in PickUp
 * matters: the collider goes off before the wait so that a second tap does not start it again, and
 * the object is switched off last.
 */
#include "world/props/SimpleBackgroundSceneEgg.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "world/props/BackgroundEggGrant.h"

void SimpleBackgroundSceneEgg::OnCreated()
{
    AbstractBehaviour::OnCreated();
    BackgroundEggGrant::MakeInteractable(gameObject());
    if (!_collider)
        _collider = engine::Ref(GetComponent<engine::Collider>());
    const bool real = _eggID != EggID::None && _eggID != EggID::Unknown;
    if (!real || BackgroundEggGrant::IsUnlocked(_eggID)) {
        gameObject().SetActive(false);
        return;
    }
    if (!_audioSource)
        _audioSource = engine::Ref(GetComponent<engine::audio::AudioSource>());
    // As a last resort a source is added, so the unchecked uses of _audioSource below have one to
    // work on.
    if (!_audioSource)
        _audioSource = engine::Ref(&gameObject().AddComponent<engine::audio::AudioSource>());
    _audioSource->SetLoop(false);
    _audioSource->SetPlayOnAwake(false);
    _audioSource->SetClip(_audioClip);
}

void SimpleBackgroundSceneEgg::OnPointerClick(engine::ui::PointerEventData&)
{
    if (!BackgroundEggGrant::IsViewingBackground())
        return;
    if (engine::Collider* collider = _collider.Get(); collider && !collider->enabled())
        return;
    StartRoutine(PickUp());
}

engine::Routine SimpleBackgroundSceneEgg::PickUp()
{
    if (engine::audio::AudioSource* source = _audioSource.Get())
        source->Play();
    if (engine::Collider* collider = _collider.Get())
        collider->SetEnabled(false);
    if (engine::GameObject* egg = _egg.Get())
        egg->SetActive(false);
    // Granted before the wait, so the egg counts as found even if the HUD message is never
    // reached; the receipt is kept for that message.
    const ItemReceipt receipt = BackgroundEggGrant::Grant(_eggID);
    co_await WaitForSeconds(HUD_DELAY);
    BackgroundEggGrant::ShowInHUD(receipt);
    gameObject().SetActive(false);
}

void SimpleBackgroundSceneEgg::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_eggID", _eggID);
    visitor.Field("_egg", _egg);
    visitor.Field("_audioClip", _audioClip);
    visitor.Field("_audioSource", _audioSource);
    visitor.Field("_collider", _collider);
}
