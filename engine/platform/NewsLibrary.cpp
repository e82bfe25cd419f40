#include "engine/platform/NewsLibrary.h"

#include "engine/core/RunLocal.h"

namespace engine {

namespace {

std::unique_ptr<NewsLibrary>& Slot()
{
    static RunLocal<std::unique_ptr<NewsLibrary>> library;
    return *library;
}

} // namespace

NewsLibrary& NewsLibrary::Current()
{
    std::unique_ptr<NewsLibrary>& library = Slot();
    if (!library)
        library = std::make_unique<NullNewsLibrary>();
    return *library;
}

void NewsLibrary::Use(std::unique_ptr<NewsLibrary> library) { Slot() = std::move(library); }

} // namespace engine
