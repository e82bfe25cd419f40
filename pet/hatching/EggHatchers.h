#pragma once

#include "data/vocabulary/EggID.h"
#include "pet/hatching/AbstractEggHatcher.h"

#include <memory>

// Makes the hatcher of an egg (the egg catalogue lives below the devices, so its hatcher lookup lives
// here).
class EggHatchers {
public:
    // A new hatcher for the egg. None and Unknown log an error and answer null; an egg without a
    // hatcher of its own (or a number that is no egg) logs an error and answers a plain hatcher.
    static std::unique_ptr<AbstractEggHatcher> GetHatcher(EggID egg);
};
