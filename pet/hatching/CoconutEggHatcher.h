#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The coconut egg: the presses hatch SandCastle, shaking (target 3) hatches Crab.
class CoconutEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Coconut; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::SandCastle, CreatureID::Crab }; }

protected:
    void OnInit() override;
};
