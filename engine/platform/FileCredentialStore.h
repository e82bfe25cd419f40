#pragma once

#include "engine/platform/CredentialStore.h"

#include <filesystem>
#include <map>

namespace engine {

// Secrets in one JSON file that only the user may read or write (mode 0600), for desktops without a
// keyring. A file found with wider permissions is narrowed to 0600 before it is read.
class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path file);

    std::optional<std::string> Read(std::string_view name) override;
    [[nodiscard]] bool Store(std::string_view name, std::string_view secret) override;
    bool Remove(std::string_view name) override;

    const std::filesystem::path& File() const { return _file; }

private:
    std::map<std::string, std::string, std::less<>> Load() const;
    bool Write(const std::map<std::string, std::string, std::less<>>& secrets) const;

    std::filesystem::path _file;
};

} // namespace engine
