#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What a push to the cloud-save service came to.
struct CloudPushResult {
    bool succeeded = true;
    std::string error;

    static CloudPushResult Success() { return {}; }
    static CloudPushResult Failure(std::string error) { return { false, std::move(error) }; }
};

// A cloud-save service of named string variables. Setting a variable changes only the local value;
// Push sends the variables to the service and may fail, leaving them to be pushed again.
class CloudSave {
public:
    virtual ~CloudSave() = default;

    // The variable's current value; "" when there is none.
    virtual std::string GetString(std::string_view name) const = 0;
    virtual void SetString(std::string_view name, std::string_view value) = 0;
    [[nodiscard]] virtual CloudPushResult Push() = 0;

    // The current run's service (PlatformServices): unless replaced, a LocalCloudSave in the data
    // folder's "cloud" folder, so the game runs offline.
    static CloudSave& Service();
};

} // namespace engine
