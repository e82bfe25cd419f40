#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The water egg: the presses hatch Fish_Angler at night and Fish_Jelly by day.
class WaterEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Water; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Fish_Jelly, CreatureID::Fish_Angler }; }

    // From 23:00:00 to 04:00:00, both ends included.
    static bool IsNight(TimeSpan timeOfDay);

protected:
    void OnInit() override;
};
