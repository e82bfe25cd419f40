/*
 * Holds secrets in a map that lasts as long as the object, so nothing reaches the disk. Store
 * replaces an existing secret, and Read tells an absent name (nullopt) from an empty secret.
 */
#pragma once

#include "engine/platform/CredentialStore.h"

#include <map>

namespace engine {

// Secrets in memory, for tests.
class MemoryCredentialStore final : public CredentialStore {
public:
    std::optional<std::string> Read(std::string_view name) override
    {
        auto found = _secrets.find(name);
        if (found == _secrets.end())
            return std::nullopt;
        return found->second;
    }
    [[nodiscard]] bool Store(std::string_view name, std::string_view secret) override
    {
        _secrets.insert_or_assign(std::string(name), std::string(secret));
        return true;
    }
    // True for an absent name too, as in the file-backed store.
    bool Remove(std::string_view name) override
    {
        _secrets.erase(std::string(name));
        return true;
    }

private:
    std::map<std::string, std::string, std::less<>> _secrets;
};

} // namespace engine
