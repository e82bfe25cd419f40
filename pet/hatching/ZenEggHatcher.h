#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The zen egg: the presses hatch Bamboo, or by a one-in-five chance Panda.
class ZenEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Zen; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Bamboo, CreatureID::Panda }; }

protected:
    void OnInit() override;
};
