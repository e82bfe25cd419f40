/*
 * Polls the HTTP client, then the URL opener, at each frame's start.
 */
#include "engine/platform/HttpPump.h"

#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

void HttpPump::BeginFrame()
{
    Platform::Http().Poll();
    UrlOpener::Current().Poll();
}

} // namespace engine
