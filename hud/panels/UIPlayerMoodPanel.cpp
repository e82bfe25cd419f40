/*
 * Reduces the focused creature to one mood number each frame and swaps icons when that number
 * changes. MoodOf makes the number and IconOf maps it to an object; ShowMood switches the icons,
 * stores the mood and zeroes the influence that OnFrame eases back to 1.
 */
#include "hud/panels/UIPlayerMoodPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/math/MathUtils.h"
#include "hud/panels/HudFocus.h"
#include "pet/CreatureDataContainer.h"

#include <string>

// The order of the tests is the precedence: a failed creature shows as dead even if it also sleeps
// or is sick, and sleep hides sickness.
int UIPlayerMoodPanel::MoodOf(const CreatureDataContainer* creature)
{
    if (!creature)
        return MOOD_BLANK;
    if (creature->HasHatched()) {
        if (creature->HasFailed())
            return MOOD_DEAD;
        if (creature->IsSleeping())
            return MOOD_SLEEP;
        if (creature->IsSick())
            return MOOD_SICK;
        // The cast relies on happiness values matching the mood constants 1, 0 and -1. Another
        // value that matches no mood constant ends in IconOf's default branch.
        return static_cast<int>(creature->Happiness());
    }
    const EggID egg = creature->EggID();
    return egg == EggID::None || egg == EggID::Unknown ? MOOD_BLANK : MOOD_EGG;
}

void UIPlayerMoodPanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const int mood = MoodOf(HudFocus::FocusedCreature());
    // The mood starts as MOOD_UNSET, so the first frame brings up an icon even for a blank slot.
    if (mood != _mood)
        ShowMood(mood);
    if (_value < 1) {
        _value = MathUtils::FrameLerp(_value, POP_TIME, true);
        if (_container)
            _container->transform().SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::ElasticOut, 0, 1, _value)));
    }
}

void UIPlayerMoodPanel::ShowMood(int mood)
{
    // Switching off the whole set first means the previous icon need not be known.
    for (const engine::Ref<engine::GameObject>* icon :
        { &_iconHappy, &_iconNeutral, &_iconSad, &_iconDead, &_iconSleeping, &_iconSick, &_iconBlank, &_iconEgg })
        if (*icon)
            (*icon)->SetActive(false);
    engine::GameObject* icon = IconOf(mood);
    if (icon)
        icon->SetActive(true);
    _value = 0;
    // Stored even when no icon was found, so a missing icon or an unknown mood is not tried and
    // logged again every frame.
    _mood = mood;
}

engine::GameObject* UIPlayerMoodPanel::IconOf(int mood) const
{
    switch (mood) {
    case MOOD_HAPPY: return _iconHappy.Get();
    case MOOD_NEUTRAL: return _iconNeutral.Get();
    case MOOD_SAD: return _iconSad.Get();
    case MOOD_DEAD: return _iconDead.Get();
    case MOOD_SLEEP: return _iconSleeping.Get();
    case MOOD_SICK: return _iconSick.Get();
    case MOOD_BLANK: return _iconBlank.Get();
    case MOOD_EGG: return _iconEgg.Get();
    default: engine::Log::Error("Mood " + std::to_string(mood) + " has not been configured"); return _iconHappy.Get();
    }
}

void UIPlayerMoodPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_container", _container);
    visitor.Field("_iconHappy", _iconHappy);
    visitor.Field("_iconNeutral", _iconNeutral);
    visitor.Field("_iconSad", _iconSad);
    visitor.Field("_iconDead", _iconDead);
    visitor.Field("_iconSleeping", _iconSleeping);
    visitor.Field("_iconSick", _iconSick);
    visitor.Field("_iconBlank", _iconBlank);
    visitor.Field("_iconEgg", _iconEgg);
}
