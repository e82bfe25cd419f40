#pragma once

#include "engine/platform/CredentialStore.h"

namespace engine {

// Secrets in the desktop keyring through libsecret, one item per name under the game's schema.
class SecretServiceCredentialStore final : public CredentialStore {
public:
    // Whether a Secret Service answers on the session bus (never starts one without a session bus).
    static bool IsAvailable();

    std::optional<std::string> Read(std::string_view name) override;
    [[nodiscard]] bool Store(std::string_view name, std::string_view secret) override;
    bool Remove(std::string_view name) override;
};

} // namespace engine
