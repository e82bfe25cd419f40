#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// The focused creature's state as one icon: its mood, or dead, asleep, sick, an egg, or blank for a
// slot with no egg (or no device at all). Each change pops the new icon in.
class UIPlayerMoodPanel : public AbstractBehaviour {
public:
    static constexpr int MOOD_HAPPY = 1;
    static constexpr int MOOD_NEUTRAL = 0;
    static constexpr int MOOD_SAD = -1;
    static constexpr int MOOD_UNSET = -10000;
    static constexpr int MOOD_DEAD = 100;
    static constexpr int MOOD_SLEEP = 200;
    static constexpr int MOOD_SICK = 300;
    static constexpr int MOOD_BLANK = 400;
    static constexpr int MOOD_EGG = 500;
    static constexpr float POP_TIME = 1.1f;

    // The mood the creature shows (MOOD_BLANK for none).
    static int MoodOf(const CreatureDataContainer* creature);

    int Mood() const { return _mood; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    void ShowMood(int mood);
    engine::GameObject* IconOf(int mood) const;

    engine::Ref<engine::ui::RectTransform> _container;
    engine::Ref<engine::GameObject> _iconHappy;
    engine::Ref<engine::GameObject> _iconNeutral;
    engine::Ref<engine::GameObject> _iconSad;
    engine::Ref<engine::GameObject> _iconDead;
    engine::Ref<engine::GameObject> _iconSleeping;
    engine::Ref<engine::GameObject> _iconSick;
    engine::Ref<engine::GameObject> _iconBlank;
    engine::Ref<engine::GameObject> _iconEgg;
    float _value = 0;
    int _mood = MOOD_UNSET;
};
