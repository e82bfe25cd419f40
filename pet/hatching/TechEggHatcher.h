#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The tech egg: the presses hatch Robot_Box, shaking (target 2) hatches Planet.
class TechEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Tech; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Robot_Box, CreatureID::Planet }; }

protected:
    void OnInit() override;
};
