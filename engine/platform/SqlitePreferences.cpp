/*
 * Keeps preferences in memory and saves them to one SQLite table. Open loads the rows into the
 * in-memory map; the setters change that map and note the key in _dirty; Save writes the noted
 * keys in one transaction and forgets them once the commit has succeeded. When the file does not
 * open normally, Open ends with a new store after moving a corrupt file aside, with a read-only
 * store, or with an unread one that refuses to save. A read-only store tries to become writable
 * when Save has changes to write.
 */
#include "engine/platform/SqlitePreferences.h"

#include "engine/core/Log.h"
#include "engine/platform/SqliteFileSystem.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace engine {

namespace {

// These numbers are written to the type column, so changing one makes existing files read back
// wrongly. A number not listed here is loaded as a string.
enum class StoredType { String = 0, Int = 1, Float = 2 };

// How a connection reads the file. Shared is the normal one. Exclusive holds the file for this
// program alone and keeps the write-ahead log's index in memory, so it needs no shared-memory file
// written first. Immutable only reads the main file and writes nothing at all.
enum class Mode { Shared, Exclusive, Immutable };

// The last attempt is the exclusive one, so 3 means two shared tries and then one exclusive, with
// two pauses between them.
constexpr int OPEN_ATTEMPTS = 3;
constexpr auto RETRY_PAUSE = std::chrono::milliseconds(100);
constexpr std::array<std::string_view, 3> COMPANIONS = { "-journal", "-wal", "-shm" };

// The outcome of opening: with a database, the receiver owns the connection and must close it;
// without one, code and message say why.
struct Opened {
    sqlite3* database = nullptr;
    int code = SQLITE_OK;
    std::string message;
};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsCorrupt(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Escapes the characters that would end the path or start an escape within a URI: "/a/b#1" becomes
// "file:/a/b%231?immutable=1". The parameter tells SQLite that the file does not change, so it
// takes no locks and looks at no log.
std::string ImmutableUri(const std::filesystem::path& file)
{
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02x}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri + "?immutable=1";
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

// Reads the code and message before closing, because they belong to the connection. SQLite usually
// hands out a connection even when opening fails, and that one must be closed too; the code
// argument counts only when there is none.
Opened Failed(sqlite3* database, int code)
{
    Opened failed;
    failed.code = database ? sqlite3_extended_errcode(database) : code;
    failed.message = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    sqlite3_close(database);
    return failed;
}

// Gives a connection ready for LoadAll, or a failure whose connection is already closed. Opening
// alone proves little, as SQLite reads the file only when a statement needs it; in the writable
// modes the statements below find most trouble, in the immutable mode LoadAll does.
Opened OpenDatabase(const std::filesystem::path& file, Mode mode)
{
    sqlite3* database = nullptr;
    const int result = mode == Mode::Immutable
        ? sqlite3_open_v2(ImmutableUri(file).c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, SqliteFileSystem())
        : sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SqliteFileSystem());
    if (result != SQLITE_OK)
        return Failed(database, result);
    sqlite3_extended_result_codes(database, 1);
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(database, 2000);
    if (mode == Mode::Immutable)
        return Opened { database, SQLITE_OK, {} };
    // Write-ahead logging keeps a commit to one sync while staying atomic across a crash. Held
    // exclusively, the file keeps the journal mode it has: setting one writes.
    const bool prepared
        = (mode == Mode::Exclusive ? Execute(database, "PRAGMA locking_mode=EXCLUSIVE;") : Execute(database, "PRAGMA journal_mode=WAL;"))
        && Execute(database, "PRAGMA synchronous=FULL;")
        && Execute(database, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
    // The chain stops at the first statement that fails, so the connection still holds that
    // statement's error for Failed to read.
    if (!prepared)
        return Failed(database, SQLITE_ERROR);
    return Opened { database, SQLITE_OK, {} };
}

// Keeps what the player had: moves the unreadable file (and its companions) aside instead of
// deleting it, under a name no earlier one has.
std::filesystem::path MoveAside(const std::filesystem::path& file)
{
    std::error_code error;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path aside = file;
    aside += ".unreadable-" + std::to_string(stamp);
    // The stamp counts whole seconds, so a second file within one second needs a number: after
    // "x.unreadable-1000" comes "x.unreadable-1000-2". SetAside looks for the same ".unreadable-"
    // part, so the two must change together.
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = file;
        aside += ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, error);
    // The companions take the new name plus their own suffix, so SQLite still finds them beside
    // the moved file, and no old log is left beside the new store.
    for (std::string_view suffix : COMPANIONS) {
        auto companion = file;
        companion += suffix;
        if (std::filesystem::exists(companion, error)) {
            auto companionAside = aside;
            companionAside += suffix;
            std::filesystem::rename(companion, companionAside, error);
        }
    }
    return aside;
}

// A missing log sets the error and counts as having no content.
bool HasLogContent(const std::filesystem::path& file)
{
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code error;
    const auto size = std::filesystem::file_size(log, error);
    return !error && size > 0;
}

} // namespace

// Takes ownership of the connection. It may be null, for a store that could not read its file.
SqlitePreferences::SqlitePreferences(sqlite3* database, std::filesystem::path file)
    : _database(database)
    , _file(std::move(file))
{
}

SqlitePreferences::~SqlitePreferences()
{
    if (!_database)
        return;
    // The write-ahead log is folded into the file at close; when that fails the log keeps the
    // changes and the next open reads them from it.
    if (!_readOnly) {
        // Skipped for a read-only store, as a checkpoint writes to the main file. Truncating
        // leaves the log empty, which HasLogContent then reports as no content.
        const int result = sqlite3_wal_checkpoint_v2(_database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (result != SQLITE_OK)
            Log::Warning("[Preferences] The checkpoint at close of " + _file.string() + " failed (" + sqlite3_errmsg(_database)
                + "); its changes stay in the write-ahead log");
    }
    // sqlite3_close refuses while a statement is still open; sqlite3_close_v2 then lets SQLite
    // release the connection once the last one is finalized.
    if (sqlite3_close(_database) != SQLITE_OK) {
        Log::Error("[Preferences] Could not close " + _file.string() + ": " + sqlite3_errmsg(_database));
        sqlite3_close_v2(_database);
    }
}

// Returns null only when no store could be created. A file that exists but cannot be opened or
// read, without being corrupt, still gives a store, whose Problem() tells what went wrong.
// Corruption ends the attempts early, since trying again would not mend it.
std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);

    std::string problem;
    bool corrupt = false;
    for (int attempt = 0; attempt < OPEN_ATTEMPTS && !corrupt; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(RETRY_PAUSE);
        // The last attempt needs no shared-memory file, which a full disk may not take.
        Opened opened = OpenDatabase(file, attempt + 1 < OPEN_ATTEMPTS ? Mode::Shared : Mode::Exclusive);
        int code = opened.code;
        if (opened.database) {
            // From here the store owns the connection and closes it when it goes out of scope, so
            // the message below has to be taken inside this block.
            std::unique_ptr<SqlitePreferences> preferences(new SqlitePreferences(opened.database, file));
            code = preferences->LoadAll();
            if (code == SQLITE_DONE) {
                if (attempt > 0)
                    Log::Warning("[Preferences] Opened " + file.string() + " at attempt " + std::to_string(attempt + 1));
                return preferences;
            }
            opened.message = sqlite3_errmsg(opened.database);
        }
        corrupt = IsCorrupt(code);
        problem = opened.message;
        Log::Warning("[Preferences] Could not open " + file.string() + ": " + problem);
    }

    if (corrupt) {
        if (std::filesystem::exists(file, error)) {
            const std::filesystem::path aside = MoveAside(file);
            Log::Error("[Preferences] Could not read " + file.string() + "; kept it as " + aside.string() + " and started a new store");
        }
        // With the old file moved away this creates an empty one. If the move failed, the same
        // file is met again.
        Opened opened = OpenDatabase(file, Mode::Shared);
        if (opened.database) {
            std::unique_ptr<SqlitePreferences> preferences(new SqlitePreferences(opened.database, file));
            if (preferences->LoadAll() == SQLITE_DONE)
                return preferences;
        }
        Log::Error("[Preferences] Could not create " + file.string());
        return nullptr;
    }

    // Nothing exists that could be kept or read, so there is no store to fall back to.
    if (!std::filesystem::exists(file, error)) {
        Log::Error("[Preferences] Could not create " + file.string() + ": " + problem);
        return nullptr;
    }
    // A disk that is full or failing: the file stays as it is. Its values are read without writing
    // anything, unless a write-ahead log holds changes only a writing connection reads.
    if (!HasLogContent(file)) {
        Opened opened = OpenDatabase(file, Mode::Immutable);
        if (opened.database) {
            std::unique_ptr<SqlitePreferences> preferences(new SqlitePreferences(opened.database, file));
            // Set before loading, so that the destructor skips the checkpoint even when the load
            // fails.
            preferences->_readOnly = true;
            if (preferences->LoadAll() == SQLITE_DONE) {
                preferences->_openProblem = "the save file cannot be written (" + problem + ")";
                Log::Error("[Preferences] " + file.string() + " could be read but not opened for writing (" + problem
                    + "); every save tries again");
                return preferences;
            }
        }
    }
    // A store without a connection: values can be set and read in memory, but _unread makes each
    // Save fail before it reaches the null database.
    std::unique_ptr<SqlitePreferences> preferences(new SqlitePreferences(nullptr, file));
    preferences->_unread = true;
    preferences->_openProblem = "the save could not be read (" + problem + ")";
    Log::Error("[Preferences] Could not read " + file.string() + " (" + problem
        + "); it is kept as it is and nothing is written to it until the game starts again");
    return preferences;
}

// Swaps the immutable connection for a writable one. The old one is closed only after the new one
// has opened, so a failure leaves the store as it was, apart from _saveProblem. The rows are not
// loaded again: memory already holds the values, and Save writes just the noted changes over the
// file.
bool SqlitePreferences::Reopen()
{
    for (Mode mode : { Mode::Shared, Mode::Exclusive }) {
        Opened opened = OpenDatabase(_file, mode);
        if (!opened.database) {
            _saveProblem = opened.message;
            continue;
        }
        sqlite3_close(_database);
        _database = opened.database;
        _readOnly = false;
        _openProblem.clear();
        Log::Info("[Preferences] " + _file.string() + " is open for writing again");
        return true;
    }
    return false;
}

// Lists the files MoveAside kept for this store, newest first by their last write, which a rename
// does not change. Equal times are ordered by path, the greater first, so "-1000-2" comes before
// "-1000". A folder that cannot be read gives an empty list.
std::vector<std::filesystem::path> SqlitePreferences::SetAside(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + ".unreadable-";
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(file.parent_path(), error); !error && it != std::filesystem::directory_iterator();
        it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(error))
            continue;
        // A companion such as "x.unreadable-1000-wal" has the prefix too, but is no store by
        // itself.
        const bool companion
            = std::any_of(COMPANIONS.begin(), COMPANIONS.end(), [&](std::string_view suffix) { return name.ends_with(suffix); });
        if (!companion)
            found.emplace_back(it->last_write_time(error), it->path());
    }
    std::sort(found.begin(), found.end(),
        [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second > b.second; });
    std::vector<std::filesystem::path> files;
    for (auto& entry : found)
        files.push_back(std::move(entry.second));
    return files;
}

// Copies what a set-aside file holds into a store with no file behind it. The first try can also
// read a write-ahead log moved along with the file; the immutable one sees the main file alone.
// Null means that no value was found, whether the file is damaged or just empty.
std::unique_ptr<MemoryPreferences> SqlitePreferences::ReadSetAside(const std::filesystem::path& file)
{
    std::unique_ptr<SqlitePreferences> read;
    for (Mode mode : { Mode::Shared, Mode::Immutable }) {
        // OpenDatabase is not used for the first try, because its shared mode sets the journal
        // mode and creates the table, which would change the file.
        sqlite3* database = nullptr;
        if (mode == Mode::Immutable) {
            database = OpenDatabase(file, mode).database;
        } else if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, SqliteFileSystem()) != SQLITE_OK) {
            // Read only: a file kept aside is never changed.
            sqlite3_close(database);
            database = nullptr;
        }
        if (!database)
            continue;
        read.reset(new SqlitePreferences(database, file));
        // Keeps the destructor from checkpointing the set-aside file.
        read->_readOnly = true;
        // A damaged file gives what can be read of it.
        read->LoadAll();
        if (!read->_values.empty())
            break;
    }
    if (!read || read->_values.empty())
        return nullptr;
    auto values = std::make_unique<MemoryPreferences>();
    for (const auto& [key, value] : read->_values) {
        if (const auto* text = std::get_if<std::string>(&value))
            values->SetString(key, *text);
        else if (const auto* number = std::get_if<int>(&value))
            values->SetInt(key, *number);
        else
            values->SetFloat(key, std::get<float>(value));
    }
    return values;
}

// Returns SQLITE_DONE when the whole table was read, otherwise the extended error code. Rows read
// before an error stay in _values, which ReadSetAside relies on. Values go straight into the map,
// not through the setters, so that loading does not mark them as changes to save.
int SqlitePreferences::LoadAll()
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_database, "SELECT key, type, value FROM preferences", -1, &statement, nullptr) != SQLITE_OK)
        return sqlite3_extended_errcode(_database);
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
        // The length comes from SQLite, so a key with a null character inside is kept whole. It is
        // asked for after the text, because fetching the text may convert the value and change its
        // size.
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        switch (static_cast<StoredType>(sqlite3_column_int(statement, 1))) {
        case StoredType::Int: _values.insert_or_assign(key, sqlite3_column_int(statement, 2)); break;
        // SQLite stores a double; a finite float widened to one by Save narrows back to the same
        // value.
        case StoredType::Float: _values.insert_or_assign(key, static_cast<float>(sqlite3_column_double(statement, 2))); break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            int length = sqlite3_column_bytes(statement, 2);
            _values.insert_or_assign(key, std::string(text ? text : "", static_cast<std::size_t>(length)));
            break;
        }
        }
    }
    if (result != SQLITE_DONE)
        result = sqlite3_extended_errcode(_database);
    sqlite3_finalize(statement);
    if (skipped > 0)
        Log::Warning("[Preferences] Skipped " + std::to_string(skipped) + " entries without a key in " + _file.string());
    return result;
}

// Like the other setters, changes memory only. Save looks the value up when it runs, so a key
// changed several times is written with its last value.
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
    // The key is noted although its value is gone: Save finds it missing from _values and deletes
    // its row.
    _dirty.emplace(key);
}

void SqlitePreferences::DeleteAll()
{
    MemoryPreferences::DeleteAll();
    // Clearing the table covers the changes noted so far. Keys set afterwards are noted anew and
    // written after the clearing: DeleteAll followed by SetInt("a", 1) leaves just the row "a".
    _dirty.clear();
    _clearAll = true;
}

// Writes the noted changes all together or not at all. A failed save leaves _dirty and _clearAll
// as they were, so the next call tries the same changes again.
bool SqlitePreferences::Save()
{
    // Counts the calls, including those that fail or have nothing to write.
    ++_saveCount;
    if (_unread) {
        // What the game holds is not the player's save: writing it would replace the save.
        _saveProblem = _openProblem;
        return false;
    }
    // Comes before the reopening, so a read-only store without changes reports success and leaves
    // the file alone.
    if (_dirty.empty() && !_clearAll)
        return true;
    if (_readOnly && !Reopen()) {
        Log::Error("[Preferences] Could not save to " + _file.string() + ": it cannot be opened for writing (" + _saveProblem + ")");
        return false;
    }
    // Takes the write lock at once, so a busy file is found here and not halfway through the
    // changes.
    if (!Execute(_database, "BEGIN IMMEDIATE")) {
        _saveProblem = sqlite3_errmsg(_database);
        Log::Error("[Preferences] Could not save to " + _file.string() + ": " + _saveProblem);
        return false;
    }

    bool ok = true;
    if (_clearAll)
        ok = Execute(_database, "DELETE FROM preferences");

    // Both start as null, because a failed step above skips their preparation and finalizing null
    // does nothing.
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    ok = ok
        && sqlite3_prepare_v2(_database, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?, ?, ?)", -1, &upsert, nullptr)
            == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(_database, "DELETE FROM preferences WHERE key = ?", -1, &remove, nullptr) == SQLITE_OK;

    for (auto it = _dirty.begin(); ok && it != _dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = _values.find(key);
        // A noted key without a value was deleted. The key is parameter 1 in both statements, so
        // the one bind below serves either.
        sqlite3_stmt* statement = found == _values.end() ? remove : upsert;
        // A statement that has been stepped must be reset before it takes new values.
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
    // The cause is read before anything else runs on the connection: a ROLLBACK has its own message.
    std::string cause = ok ? std::string() : sqlite3_errmsg(_database);
    // Finalized whether the save worked or not: a statement left open would make sqlite3_close
    // refuse in the destructor.
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);

    if (ok) {
        if (sqlite3_exec(_database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            // The changes are forgotten only now that the commit has succeeded.
            _dirty.clear();
            _clearAll = false;
            _saveProblem.clear();
            return true;
        }
        cause = sqlite3_errmsg(_database);
    }
    // A failed COMMIT may have rolled the transaction back already.
    if (!sqlite3_get_autocommit(_database) && sqlite3_exec(_database, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::Warning("[Preferences] The rollback after the failed save failed too: " + std::string(sqlite3_errmsg(_database)));
    _saveProblem = cause;
    Log::Error("[Preferences] Could not save to " + _file.string() + ": " + cause);
    return false;
}

// A failed save comes before the problem met at opening, as it is the later news. Empty when
// neither is set.
std::string SqlitePreferences::Problem() const
{
    if (!_saveProblem.empty())
        return _saveProblem;
    return _openProblem;
}

} // namespace engine
