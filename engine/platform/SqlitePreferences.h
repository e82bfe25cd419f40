#pragma once

#include "engine/platform/MemoryPreferences.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// Preferences in one SQLite file. Every value is held in memory; Save() writes the changes made
// since the last Save() in one transaction, so a crash leaves the old or the new values, never a mix.
class SqlitePreferences final : public MemoryPreferences {
public:
    // Opens or creates the file. Only a file SQLite reports corrupt or not a database is renamed aside
    // (".unreadable-<time>", with its companions) with a logged error, and a new one started. A disk
    // that is full or failing keeps the file where it is: the open is retried, then the values are
    // read as they are and the first Save() that can open the file for writing writes; when nothing
    // can be read the store holds nothing and never writes over the file (Problem() says why). Null
    // only when no file can be created at all.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file);
    // The files Open() set aside beside `file`, newest first.
    static std::vector<std::filesystem::path> SetAside(const std::filesystem::path& file);
    // The values of a set-aside file, read without changing it (as many as can be read); null when
    // nothing can be read.
    static std::unique_ptr<MemoryPreferences> ReadSetAside(const std::filesystem::path& file);
    ~SqlitePreferences() override;

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;
    std::string Problem() const override;

    const std::filesystem::path& File() const { return _file; }

private:
    SqlitePreferences(sqlite3* database, std::filesystem::path file);
    // SQLITE_DONE, or the SQLite error that stopped the reading.
    int LoadAll();
    bool Reopen();

    sqlite3* _database;
    std::filesystem::path _file;
    std::set<std::string, std::less<>> _dirty;
    bool _clearAll = false;
    // Read without a connection that can write: the next Save() opens one first.
    bool _readOnly = false;
    // Nothing could be read: the file is never written over from this store.
    bool _unread = false;
    std::string _openProblem;
    std::string _saveProblem;
};

} // namespace engine
