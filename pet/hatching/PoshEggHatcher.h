#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The posh egg: the presses hatch Candle, noise into the microphone (target 1.5) hatches Posh.
class PoshEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Posh; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Candle, CreatureID::Posh }; }

protected:
    void OnInit() override;
};
