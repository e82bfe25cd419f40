#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Protected storage for secrets such as an account's access token; never the save. Secrets are never
// logged.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret stored under the name; nothing when there is none or it cannot be read.
    virtual std::optional<std::string> Read(std::string_view name) = 0;
    // False (with a logged error) when the secret could not be stored.
    [[nodiscard]] virtual bool Store(std::string_view name, std::string_view secret) = 0;
    virtual bool Remove(std::string_view name) = 0;

    // The current run's store (PlatformServices). Unless replaced: the desktop keyring (Secret
    // Service) when one answers on the session bus, else a file in the data folder that only the user
    // can read.
    static CredentialStore& Default();
};

} // namespace engine
