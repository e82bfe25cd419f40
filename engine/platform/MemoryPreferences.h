#pragma once

#include "engine/platform/Preferences.h"

#include <map>
#include <variant>

namespace engine {

// Preferences kept in memory only: the store of tests, and the fallback when no file can be opened.
class MemoryPreferences : public Preferences {
public:
    using Value = std::variant<std::string, int, float>;

    bool HasKey(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    using Preferences::GetFloat;
    using Preferences::GetInt;
    using Preferences::GetString;

    std::string Problem() const override { return _problem; }
    const std::map<std::string, Value, std::less<>>& Values() const { return _values; }
    // A store kept in memory because no file could be opened says so through Problem().
    void SetProblem(std::string problem) { _problem = std::move(problem); }

    // How many times Save() has been called; tests check that a record was flushed.
    int SaveCount() const { return _saveCount; }

protected:
    std::map<std::string, Value, std::less<>> _values;
    int _saveCount = 0;
    std::string _problem;
};

} // namespace engine
