#pragma once

#include "engine/platform/MemoryPreferences.h"

#include <filesystem>
#include <memory>
#include <set>

struct sqlite3;

namespace engine {

// Preferences in one SQLite file. Every value is held in memory; Save() writes the changes made
// since the last Save() in one transaction, so a crash leaves the old or the new values, never a mix.
class SqlitePreferences final : public MemoryPreferences {
public:
    // Opens or creates the file. A file SQLite cannot read is renamed aside (".unreadable-<time>")
    // with a logged error and a new one is started; null only when no file can be created at all.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file);
    ~SqlitePreferences() override;

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    const std::filesystem::path& File() const { return _file; }

private:
    SqlitePreferences(sqlite3* database, std::filesystem::path file);
    bool LoadAll();

    sqlite3* _database;
    std::filesystem::path _file;
    std::set<std::string, std::less<>> _dirty;
    bool _clearAll = false;
};

} // namespace engine
