#include "engine/platform/SqliteFileSystem.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* NAME = "zofzof-long-paths";
// What SQLite appends to a database's path for its companions, at the longest ("-journal"): the path
// and it must fit SQLite's limit, or the database does not open.
constexpr std::size_t LONGEST_COMPANION_SUFFIX = 8;

sqlite3_vfs* defaultFileSystem = nullptr;
sqlite3_vfs longPathFileSystem;

std::mutex foldersMutex;
std::map<std::string, int> folderDescriptors;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A descriptor of `folder`, kept open for the rest of the program: a connection may reach its files
// through it at any time, and a closed number could come back naming another file. -1 when the folder
// cannot be opened.
int FolderDescriptor(const std::string& folder)
{
    const std::lock_guard lock(foldersMutex);
    struct stat named {};
    if (::stat(folder.c_str(), &named) != 0)
        return -1;
    auto found = folderDescriptors.find(folder);
    struct stat held {};
    // A folder made again under the same name is another folder.
    if (found != folderDescriptors.end() && ::fstat(found->second, &held) == 0 && SameFile(held, named))
        return found->second;
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
        folderDescriptors[folder] = descriptor;
    return descriptor;
}

int FullPathname(sqlite3_vfs*, const char* path, int size, char* out)
{
    const int result = defaultFileSystem->xFullPathname(defaultFileSystem, path, size, out);
    // SQLITE_OK_SYMLINK is a success too.
    if ((result & 0xff) == SQLITE_OK
        && std::strlen(out) + LONGEST_COMPANION_SUFFIX <= static_cast<std::size_t>(defaultFileSystem->mxPathname))
        return result;
    const std::filesystem::path file(path);
    if (!file.is_absolute() || !file.has_filename())
        return result;
    const int folder = FolderDescriptor(file.parent_path().string());
    if (folder < 0)
        return result;
    const int written = std::snprintf(out, static_cast<std::size_t>(size), "/proc/self/fd/%d/%s", folder, file.filename().c_str());
    if (written < 0
        || static_cast<std::size_t>(written) + LONGEST_COMPANION_SUFFIX > static_cast<std::size_t>(defaultFileSystem->mxPathname))
        return SQLITE_CANTOPEN;
    return SQLITE_OK;
}

} // namespace

const char* SqliteFileSystem()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        defaultFileSystem = sqlite3_vfs_find(nullptr);
        // A copy of SQLite's own with one method replaced, as SQLite makes its own variants: the
        // others work on the copy as on the original.
        longPathFileSystem = *defaultFileSystem;
        longPathFileSystem.zName = NAME;
        longPathFileSystem.pNext = nullptr;
        longPathFileSystem.xFullPathname = FullPathname;
        sqlite3_vfs_register(&longPathFileSystem, 0);
    });
    return NAME;
}

} // namespace engine
