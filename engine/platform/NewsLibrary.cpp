/*
 * Keeps the run's news library in RunBackend, with a factory for NullNewsLibrary as the default
 * and Use to replace it.
 */
#include "engine/platform/NewsLibrary.h"

#include "engine/core/RunBackend.h"

namespace engine {

NewsLibrary& NewsLibrary::Current()
{
    return RunBackend<NewsLibrary>::Current([] { return std::make_unique<NullNewsLibrary>(); });
}

void NewsLibrary::Use(std::unique_ptr<NewsLibrary> library) { RunBackend<NewsLibrary>::Use(std::move(library)); }

} // namespace engine
