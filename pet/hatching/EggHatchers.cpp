/*
 * Maps an egg to a new hatcher holding its rules. The caller owns the result and must call Init on
 * it before Update does anything. An egg without a usable hatcher is logged, and then gives either
 * null or the plain hatcher, depending on whether it names an egg at all.
 */
#include "pet/hatching/EggHatchers.h"

#include "engine/core/Log.h"
#include "foundation/color/MoreColors.h"
#include "foundation/utils/StringExtensions.h"
#include "pet/hatching/CafeEggHatcher.h"
#include "pet/hatching/CandyEggHatcher.h"
#include "pet/hatching/CoconutEggHatcher.h"
#include "pet/hatching/CoolEggHatcher.h"
#include "pet/hatching/FireEggHatcher.h"
#include "pet/hatching/GhostEggHatcher.h"
#include "pet/hatching/OfficeEggHatcher.h"
#include "pet/hatching/PicnicEggHatcher.h"
#include "pet/hatching/PlainEggHatcher.h"
#include "pet/hatching/PoopEggHatcher.h"
#include "pet/hatching/PoshEggHatcher.h"
#include "pet/hatching/PresentEggHatcher.h"
#include "pet/hatching/SnowEggHatcher.h"
#include "pet/hatching/SpottedEggHatcher.h"
#include "pet/hatching/TechEggHatcher.h"
#include "pet/hatching/WaterEggHatcher.h"
#include "pet/hatching/ZenEggHatcher.h"

// Each call builds a fresh hatcher, so no progress is shared between two requests for the same
// egg. A new hatcher class needs its own case here, or its egg falls through to the default.
std::unique_ptr<AbstractEggHatcher> EggHatchers::GetHatcher(EggID egg)
{
    switch (egg) {
    // These two stand for no egg, so there is nothing to hatch: callers must be ready for null.
    case EggID::None:
    case EggID::Unknown:
        engine::Log::Error(StringExtensions::Colored("[HomeEggScreen]", MoreColors::OrangeRed) + " EggID." + EnumName(egg) + " is invalid");
        return nullptr;
    case EggID::Plain: return std::make_unique<PlainEggHatcher>();
    case EggID::Spotted: return std::make_unique<SpottedEggHatcher>();
    case EggID::Cool: return std::make_unique<CoolEggHatcher>();
    case EggID::Present: return std::make_unique<PresentEggHatcher>();
    case EggID::Poop: return std::make_unique<PoopEggHatcher>();
    case EggID::Ghost: return std::make_unique<GhostEggHatcher>();
    case EggID::Posh: return std::make_unique<PoshEggHatcher>();
    case EggID::Cafe: return std::make_unique<CafeEggHatcher>();
    case EggID::Candy: return std::make_unique<CandyEggHatcher>();
    case EggID::Coconut: return std::make_unique<CoconutEggHatcher>();
    case EggID::Fire: return std::make_unique<FireEggHatcher>();
    case EggID::Office: return std::make_unique<OfficeEggHatcher>();
    case EggID::Picnic: return std::make_unique<PicnicEggHatcher>();
    case EggID::Snow: return std::make_unique<SnowEggHatcher>();
    case EggID::Tech: return std::make_unique<TechEggHatcher>();
    case EggID::Water: return std::make_unique<WaterEggHatcher>();
    case EggID::Zen: return std::make_unique<ZenEggHatcher>();
    // An egg with no case still gets a working hatcher, but by the plain egg's rules and with its
    // species, so the error in the log is the sign that a case is needed.
    default:
        engine::Log::Error(StringExtensions::Colored("[HomeEggScreen]", MoreColors::Gold) + " EggID."
            + StringExtensions::Colored(EnumName(egg), StringColor::white) + " has not yet been configured");
        return std::make_unique<PlainEggHatcher>();
    }
}
