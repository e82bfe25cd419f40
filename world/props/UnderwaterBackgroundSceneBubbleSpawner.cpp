/*
 * Keeps a hidden template and copies it under this object whenever the bubble timer runs out. A
 * second timer decides which copy is asked to carry the egg; the bubble itself drops the egg if it
 * is already unlocked.
 */
#include "world/props/UnderwaterBackgroundSceneBubbleSpawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "foundation/audio/AudioManager.h"
#include "world/props/BackgroundEggGrant.h"
#include "world/props/UnderwaterBackgroundSceneBubble.h"

namespace {

float GameTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

} // namespace

void UnderwaterBackgroundSceneBubbleSpawner::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (UnderwaterBackgroundSceneBubble* bubble = _bubbleTemplate.Get())
        bubble->gameObject().SetActive(false);
    _nextEggTime = GameTime() + FIRST_EGG_DELAY;
}

void UnderwaterBackgroundSceneBubbleSpawner::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // The timer starts at 0, so the first bubble comes almost at once.
    if (GameTime() > _nextBubbleTime)
        CreateBubble();
}

void UnderwaterBackgroundSceneBubbleSpawner::CreateBubble()
{
    if (BackgroundEggGrant::IsViewingBackground())
        AudioManager::PlaySFX("bg_underwater_bubble_formed");
    engine::Random& random = engine::Services::Rng();
    // Set before the template check, so a missing template is tried again after seconds, not on
    // the next frame.
    _nextBubbleTime = GameTime() + random.Range(3.f, 6.f);
    UnderwaterBackgroundSceneBubble* bubbleTemplate = _bubbleTemplate.Get();
    if (!bubbleTemplate)
        return;
    // The template is active only while it is copied, so that the copy starts out active.
    bubbleTemplate->gameObject().SetActive(true);
    engine::GameObject& copy = engine::Instantiate(bubbleTemplate->gameObject(), &transform());
    bubbleTemplate->gameObject().SetActive(false);
    const float speed = random.Range(8.f, 10.f);
    const float size = random.Range(7.f, 11.f);
    // The egg waits for the next bubble after its time: one formed at 52 s carries it, and the
    // next must come after 112 s, whether or not the first was tapped.
    const bool carriesEgg = GameTime() > _nextEggTime;
    if (carriesEgg)
        _nextEggTime = GameTime() + EGG_INTERVAL;
    if (UnderwaterBackgroundSceneBubble* bubble = copy.GetComponent<UnderwaterBackgroundSceneBubble>())
        bubble->Setup(speed, size, carriesEgg);
}

void UnderwaterBackgroundSceneBubbleSpawner::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_bubbleTemplate", _bubbleTemplate);
}
