/*
 * Keeps named secrets as one JSON object on disk and holds none of them between calls. Read loads
 * the whole file and picks one entry; Store and Remove load it, change the map and write all of it
 * back as a durable replacement. Load gives an empty map when the file is missing or holds no JSON
 * object, so Read then finds nothing.
 */
#include "engine/platform/FileCredentialStore.h"

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace engine {

FileCredentialStore::FileCredentialStore(std::filesystem::path file)
    : _file(std::move(file))
{
}

std::map<std::string, std::string, std::less<>> FileCredentialStore::Load() const
{
    std::map<std::string, std::string, std::less<>> secrets;
    struct stat status {};
    if (::stat(_file.c_str(), &status) != 0)
        return secrets;
    // The mask covers the group and other bits: 0640 & 077 is 040, so that file is narrowed, while
    // 0600 gives 0 and is left alone.
    if ((status.st_mode & 077) != 0) {
        Log::Warning("[CredentialStore] " + _file.string() + " was readable by others; narrowed it to the user");
        ::chmod(_file.c_str(), 0600);
    }
    std::ifstream stream(_file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // With exceptions turned off, malformed or empty text parses to a discarded value, which is
    // not an object and so ends in the error below.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log::Error("[CredentialStore] " + _file.string() + " is not readable; its secrets are ignored");
        return secrets;
    }
    for (const auto& [name, value] : json.items()) {
        // get<std::string> would throw on a value of another type, so such entries are skipped.
        if (value.is_string())
            secrets.emplace(name, value.get<std::string>());
    }
    return secrets;
}

bool FileCredentialStore::Write(const std::map<std::string, std::string, std::less<>>& secrets) const
{
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [name, value] : secrets)
        json[name] = value;
    // An error here is not reported: without the folder the write below fails and says so.
    std::error_code ignored;
    std::filesystem::create_directories(_file.parent_path(), ignored);
    std::string failure = WriteFileDurably(_file, json.dump(), 0600);
    if (!failure.empty()) {
        Log::Error("[CredentialStore] " + failure);
        return false;
    }
    return true;
}

std::optional<std::string> FileCredentialStore::Read(std::string_view name)
{
    auto secrets = Load();
    auto found = secrets.find(name);
    if (found == secrets.end())
        return std::nullopt;
    return found->second;
}

bool FileCredentialStore::Store(std::string_view name, std::string_view secret)
{
    auto secrets = Load();
    secrets.insert_or_assign(std::string(name), std::string(secret));
    return Write(secrets);
}

bool FileCredentialStore::Remove(std::string_view name)
{
    auto secrets = Load();
    // Removing an absent name counts as success and spares rewriting the file.
    if (secrets.erase(std::string(name)) == 0)
        return true;
    return Write(secrets);
}

} // namespace engine
