#include "engine/platform/SqlitePreferences.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>

namespace engine {

namespace {

enum class StoredType { String = 0, Int = 1, Float = 2 };

sqlite3* OpenDatabase(const std::filesystem::path& file)
{
    sqlite3* database = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_close(database);
        return nullptr;
    }
    sqlite3_busy_timeout(database, 2000);
    return database;
}

bool Execute(sqlite3* database, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error(std::string("[Preferences] ") + (error ? error : "unknown SQLite error"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool Prepare(sqlite3* database)
{
    // Write-ahead logging keeps a commit to one sync while staying atomic across a crash.
    return Execute(database, "PRAGMA journal_mode=WAL;") && Execute(database, "PRAGMA synchronous=FULL;")
        && Execute(database, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
}

} // namespace

SqlitePreferences::SqlitePreferences(sqlite3* database, std::filesystem::path file)
    : _database(database)
    , _file(std::move(file))
{
}

SqlitePreferences::~SqlitePreferences() { sqlite3_close(_database); }

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);

    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* database = OpenDatabase(file);
        if (database && Prepare(database)) {
            std::unique_ptr<SqlitePreferences> preferences(new SqlitePreferences(database, file));
            if (preferences->LoadAll())
                return preferences;
            database = nullptr; // closed by the destructor
        } else if (database) {
            sqlite3_close(database);
        }
        if (attempt == 0 && std::filesystem::exists(file, error)) {
            // Keep what the player had: move the unreadable file aside instead of deleting it.
            auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::system_clock::now().time_since_epoch()).count();
            auto aside = file;
            aside += ".unreadable-" + std::to_string(stamp);
            std::filesystem::rename(file, aside, error);
            for (const char* suffix : { "-journal", "-wal", "-shm" }) {
                auto companion = file;
                companion += suffix;
                if (std::filesystem::exists(companion, error)) {
                    auto companionAside = aside;
                    companionAside += suffix;
                    std::filesystem::rename(companion, companionAside, error);
                }
            }
            Log::Error("[Preferences] Could not read " + file.string() + "; kept it as " + aside.string()
                + " and started a new store");
        }
    }
    Log::Error("[Preferences] Could not create " + file.string());
    return nullptr;
}

bool SqlitePreferences::LoadAll()
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_database, "SELECT key, type, value FROM preferences", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    int result;
    int skipped = 0;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        // The key column accepts anything SQLite stores; a row without a key cannot be reached, so
        // it is left alone in the file instead of stopping the launch.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!keyText) {
            ++skipped;
            continue;
        }
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        switch (static_cast<StoredType>(sqlite3_column_int(statement, 1))) {
        case StoredType::Int:
            _values.insert_or_assign(key, sqlite3_column_int(statement, 2));
            break;
        case StoredType::Float:
            _values.insert_or_assign(key, static_cast<float>(sqlite3_column_double(statement, 2)));
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            int length = sqlite3_column_bytes(statement, 2);
            _values.insert_or_assign(key, std::string(text ? text : "", static_cast<std::size_t>(length)));
            break;
        }
        }
    }
    sqlite3_finalize(statement);
    if (skipped > 0)
        Log::Warning("[Preferences] Skipped " + std::to_string(skipped) + " entries without a key in " + _file.string());
    return result == SQLITE_DONE;
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value)
{
    MemoryPreferences::SetString(key, value);
    _dirty.emplace(key);
}

void SqlitePreferences::SetInt(std::string_view key, int value)
{
    MemoryPreferences::SetInt(key, value);
    _dirty.emplace(key);
}

void SqlitePreferences::SetFloat(std::string_view key, float value)
{
    MemoryPreferences::SetFloat(key, value);
    _dirty.emplace(key);
}

void SqlitePreferences::DeleteKey(std::string_view key)
{
    MemoryPreferences::DeleteKey(key);
    _dirty.emplace(key);
}

void SqlitePreferences::DeleteAll()
{
    MemoryPreferences::DeleteAll();
    _dirty.clear();
    _clearAll = true;
}

bool SqlitePreferences::Save()
{
    ++_saveCount;
    if (_dirty.empty() && !_clearAll)
        return true;
    if (!Execute(_database, "BEGIN IMMEDIATE"))
        return false;

    bool ok = true;
    if (_clearAll)
        ok = Execute(_database, "DELETE FROM preferences");

    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    ok = ok && sqlite3_prepare_v2(_database, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?, ?, ?)", -1, &upsert, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(_database, "DELETE FROM preferences WHERE key = ?", -1, &remove, nullptr) == SQLITE_OK;

    for (auto it = _dirty.begin(); ok && it != _dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = _values.find(key);
        sqlite3_stmt* statement = found == _values.end() ? remove : upsert;
        sqlite3_reset(statement);
        // Key and value stay put until the step below is done, so SQLite need not copy them.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != _values.end()) {
            const Value& value = found->second;
            if (const auto* text = std::get_if<std::string>(&value)) {
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::String));
                sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            } else if (const auto* number = std::get_if<int>(&value)) {
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Int));
                sqlite3_bind_int(statement, 3, *number);
            } else {
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Float));
                sqlite3_bind_double(statement, 3, std::get<float>(value));
            }
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);

    if (ok && Execute(_database, "COMMIT")) {
        _dirty.clear();
        _clearAll = false;
        return true;
    }
    Execute(_database, "ROLLBACK");
    Log::Error("[Preferences] Could not save to " + _file.string() + ": " + sqlite3_errmsg(_database));
    return false;
}

} // namespace engine
