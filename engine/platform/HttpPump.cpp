#include "engine/platform/HttpPump.h"

#include "engine/platform/Platform.h"

namespace engine {

void HttpPump::BeginFrame() { Platform::Http().Poll(); }

} // namespace engine
