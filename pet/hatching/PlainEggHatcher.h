#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The plain egg: the presses hatch Default, shaking (target 2) hatches Scrambled; in the minutes
// around midnight either way hatches Shadow.
class PlainEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Plain; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Default, CreatureID::Shadow, CreatureID::Scrambled }; }

    // Shadow from 00:00:00 up to 00:03:00 (excluded) and from 23:58:00 to the end of the day.
    static bool IsShadowTime(TimeSpan timeOfDay);

protected:
    void OnInit() override;

private:
    void HatchUnlessShadowTime(CreatureID species);
};
