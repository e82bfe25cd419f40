/*
 * Fetches the cloud-save service from the current PlatformServices at each call.
 */
#include "engine/platform/CloudSave.h"

#include "engine/platform/PlatformServices.h"

namespace engine {

CloudSave& CloudSave::Service() { return PlatformServices::Current().Cloud(); }

} // namespace engine
