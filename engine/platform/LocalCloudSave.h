#pragma once

#include "engine/platform/CloudSave.h"

#include <filesystem>
#include <map>
#include <set>

namespace engine {

// The offline stand-in for a cloud-save service: each variable is a file of its own folder. The
// folder is read when the service is made; Push writes the changed variables durably (a new file
// synced, then renamed over the old one), so a crash leaves the old or the new value.
class LocalCloudSave final : public CloudSave {
public:
    explicit LocalCloudSave(std::filesystem::path folder);

    std::string GetString(std::string_view name) const override;
    void SetString(std::string_view name, std::string_view value) override;
    [[nodiscard]] CloudPushResult Push() override;

    // Variable names are file names: letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsValidName(std::string_view name);
    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::map<std::string, std::string, std::less<>> _values;
    std::set<std::string, std::less<>> _changed;
};

} // namespace engine
