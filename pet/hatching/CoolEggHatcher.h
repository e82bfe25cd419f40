#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The cool egg: the presses hatch CoolZof, shaking (target 2) hatches ScientistZof.
class CoolEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Cool; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::CoolZof, CreatureID::ScientistZof }; }

protected:
    void OnInit() override;
};
