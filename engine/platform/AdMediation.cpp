#include "engine/platform/AdMediation.h"

#include "engine/core/RunLocal.h"

namespace engine {

namespace {

std::unique_ptr<AdMediation>& Slot()
{
    static RunLocal<std::unique_ptr<AdMediation>> mediation;
    return *mediation;
}

} // namespace

AdMediation& AdMediation::Current()
{
    std::unique_ptr<AdMediation>& mediation = Slot();
    if (!mediation)
        mediation = std::make_unique<NullAdMediation>();
    return *mediation;
}

void AdMediation::Use(std::unique_ptr<AdMediation> mediation) { Slot() = std::move(mediation); }

} // namespace engine
