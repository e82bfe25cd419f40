/*
 * Holds one on/off flag for the whole process, on at first; it is not saved here.
 */
#include "services/Vibrator.h"

#include "engine/core/Log.h"

namespace {

bool& EnabledFlag()
{
    static bool enabled = true;
    return enabled;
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
