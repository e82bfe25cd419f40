#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The snow egg: the presses hatch Snowball, shaking (target 2) hatches Snowman.
class SnowEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Snow; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Snowball, CreatureID::Snowman }; }

protected:
    void OnInit() override;
};
