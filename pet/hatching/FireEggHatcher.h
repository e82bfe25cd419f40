#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The fire egg: the presses hatch Fireball, shaking (target 3) hatches Volcano.
class FireEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Fire; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Fireball, CreatureID::Volcano }; }

protected:
    void OnInit() override;
};
