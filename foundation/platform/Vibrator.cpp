#include "foundation/platform/Vibrator.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"

namespace {

bool& EnabledFlag()
{
    static engine::RunLocal<bool> enabled { true };
    return *enabled;
}

} // namespace

bool Vibrator::IsEnabled()
{
    return EnabledFlag();
}

void Vibrator::SetIsEnabled(bool enabled)
{
    EnabledFlag() = enabled;
    engine::Log::Info(std::string("Vibrator Enabled: ") + (enabled ? "True" : "False"));
}
