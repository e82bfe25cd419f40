/*
 * Serves variables from memory and keeps each one as a file in a folder. The constructor reads the
 * folder once; after that GetString and SetString touch only the map, and SetString also notes the
 * name as changed. Push writes the noted names to disk, so a value that was set but not pushed is
 * lost when the process ends.
 */
#include "engine/platform/LocalCloudSave.h"

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"

#include <fstream>
#include <iterator>

namespace engine {

LocalCloudSave::LocalCloudSave(std::filesystem::path folder)
    : _folder(std::move(folder))
{
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        std::string name = entry.path().filename().string();
        // A ".tmp" file can be what an interrupted durable write left behind, so it is not taken
        // for a variable.
        if (!entry.is_regular_file() || !IsValidName(name) || name.ends_with(".tmp"))
            continue;
        std::ifstream stream(entry.path(), std::ios::binary);
        _values.emplace(name, std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
    }
}

// Names become paths under the folder, so separators are refused, and the ban on a leading dot
// rules out "..": "save_1.dat" passes, "a/b" and "../x" do not.
bool LocalCloudSave::IsValidName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name.front() == '.')
        return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!allowed)
            return false;
    }
    return true;
}

std::string LocalCloudSave::GetString(std::string_view name) const
{
    auto found = _values.find(name);
    return found == _values.end() ? std::string() : found->second;
}

void LocalCloudSave::SetString(std::string_view name, std::string_view value)
{
    if (!IsValidName(name)) {
        Log::Error("[CloudSave] Refusing the variable name \"" + std::string(name) + "\"");
        return;
    }
    // The save's copy is large and set on every save: its old text's room is reused.
    if (auto found = _values.find(name); found != _values.end())
        found->second.assign(value);
    else
        _values.emplace(std::string(name), std::string(value));
    // Noted even when the value is the same as before, so the next Push writes it again.
    _changed.emplace(name);
}

CloudPushResult LocalCloudSave::Push()
{
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // A name leaves the set only after its file is written. If the second of three writes fails,
    // the first is done and the other two stay for the next Push.
    for (auto it = _changed.begin(); it != _changed.end();) {
        std::string failure = WriteFileDurably(_folder / *it, _values[*it], 0600);
        if (!failure.empty())
            return CloudPushResult::Failure(failure);
        it = _changed.erase(it);
    }
    return CloudPushResult::Success();
}

} // namespace engine
