#pragma once

namespace engine {

// The name of the SQLite file system the stores open their files with (for sqlite3_open_v2). It is
// SQLite's own, except for a file whose path is too long for SQLite (about 500 bytes, its journal's
// name included): that file is reached through a descriptor of its folder ("/proc/self/fd/N/NAME"),
// which SQLite keeps as given, where it would resolve a symlink back to the long path. The folder's
// descriptor stays open for the rest of the program. Registered on first use.
const char* SqliteFileSystem();

} // namespace engine
