/*
 * Keeps each preference in a map as a string, an int or a float, whichever was set last. The typed
 * getters share one lookup that converts nothing, while the setters replace the value whatever
 * type it had. Save writes nothing and only counts its calls.
 */
#include "engine/platform/MemoryPreferences.h"

namespace engine {

namespace {

// A value of another type reads like a missing key: after SetInt("x", 3), GetFloat("x") is empty
// although HasKey("x") is true.
template<typename T> std::optional<T> Read(const std::map<std::string, MemoryPreferences::Value, std::less<>>& values, std::string_view key)
{
    auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second))
        return *value;
    return std::nullopt;
}

} // namespace

bool MemoryPreferences::HasKey(std::string_view key) const { return _values.contains(key); }
std::optional<std::string> MemoryPreferences::GetString(std::string_view key) const { return Read<std::string>(_values, key); }
std::optional<int> MemoryPreferences::GetInt(std::string_view key) const { return Read<int>(_values, key); }
std::optional<float> MemoryPreferences::GetFloat(std::string_view key) const { return Read<float>(_values, key); }

void MemoryPreferences::SetString(std::string_view key, std::string_view value)
{
    // The save is large and set on every save: its old text's room is reused.
    if (auto found = _values.find(key); found != _values.end()) {
        // Only a value that already holds text has room to reuse; an int or float is replaced by a
        // new string, which changes the key's type.
        if (auto* text = std::get_if<std::string>(&found->second))
            text->assign(value);
        else
            found->second = std::string(value);
        return;
    }
    _values.emplace(std::string(key), std::string(value));
}
void MemoryPreferences::SetInt(std::string_view key, int value) { _values.insert_or_assign(std::string(key), value); }
void MemoryPreferences::SetFloat(std::string_view key, float value) { _values.insert_or_assign(std::string(key), value); }

void MemoryPreferences::DeleteKey(std::string_view key)
{
    // Found first because the map can look up a string_view without building a string for it.
    auto found = _values.find(key);
    if (found != _values.end())
        _values.erase(found);
}

void MemoryPreferences::DeleteAll() { _values.clear(); }

bool MemoryPreferences::Save()
{
    ++_saveCount;
    return true;
}

} // namespace engine
