#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A key/value store of strings, ints and floats. Sets change memory at once and reach the disk only
// on Save(), which writes every change made since the last Save() in one atomic step.
// A key holds one type; reading it as another type answers the default.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes the pending changes durably; false (and a logged error) when the disk refused them,
    // in which case they stay pending for the next Save().
    virtual bool Save() = 0;
    // Why the store cannot keep the game's changes right now (the last Save() failed, or the file
    // could not be opened or read), for the player to be told; empty while saving works.
    virtual std::string Problem() const { return {}; }

    std::string GetString(std::string_view key, std::string_view fallback) const { return GetString(key).value_or(std::string(fallback)); }
    int GetInt(std::string_view key, int fallback) const { return GetInt(key).value_or(fallback); }
    float GetFloat(std::string_view key, float fallback) const { return GetFloat(key).value_or(fallback); }
};

} // namespace engine
