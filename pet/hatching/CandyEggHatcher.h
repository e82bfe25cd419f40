#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The candy egg: the presses hatch Lollipop, shaking (target 2) hatches IceCream.
class CandyEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Candy; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Lollipop, CreatureID::IceCream }; }

protected:
    void OnInit() override;
};
