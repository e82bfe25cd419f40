#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The cafe egg: the presses hatch Cup, shaking (target 2) hatches Umbrella.
class CafeEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Cafe; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Cup, CreatureID::Umbrella }; }

protected:
    void OnInit() override;
};
