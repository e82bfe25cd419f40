#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The office egg: the presses hatch Paper or Pencil, by an even chance.
class OfficeEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Office; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Paper, CreatureID::Pencil }; }

protected:
    void OnInit() override;
};
