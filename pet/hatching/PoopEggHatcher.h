#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The poop egg: the presses hatch Poop, shaking (target 2) hatches Fly.
class PoopEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Poop; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Poop, CreatureID::Fly }; }

protected:
    void OnInit() override;
};
