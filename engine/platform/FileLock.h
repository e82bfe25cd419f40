#pragma once

#include <filesystem>

namespace engine {

// An advisory lock (flock) on a file of its own beside the file it guards, held while this object
// lives, so that the processes that read, change and write the guarded file take turns. Waits for a
// holder in another process, or on another handle in this one, to let go.
class FileLock {
public:
    // Locks `lockFile`, created (0600) if need be. When it cannot be opened or locked (a folder the
    // program may not write in), nothing is held and the failure is logged: the caller goes on as a
    // lone writer would.
    explicit FileLock(const std::filesystem::path& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return _descriptor >= 0; }

private:
    int _descriptor = -1;
};

} // namespace engine
