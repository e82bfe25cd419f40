#include "engine/platform/CloudSave.h"

#include "engine/platform/LocalCloudSave.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

std::unique_ptr<CloudSave>& Slot()
{
    static std::unique_ptr<CloudSave> service;
    return service;
}

} // namespace

CloudSave& CloudSave::Service()
{
    auto& service = Slot();
    if (!service)
        service = std::make_unique<LocalCloudSave>(Platform::DataFolder() / "cloud");
    return *service;
}

void CloudSave::SetService(std::unique_ptr<CloudSave> service) { Slot() = std::move(service); }

} // namespace engine
