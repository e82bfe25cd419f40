#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The present egg: the presses hatch RibbonZof, shaking (target 4) hatches Present.
class PresentEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Present; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::RibbonZof, CreatureID::Present }; }

protected:
    void OnInit() override;
};
