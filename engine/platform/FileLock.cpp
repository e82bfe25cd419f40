/*
 * Takes an exclusive flock in the constructor and drops it in the destructor by closing the
 * descriptor. The member descriptor is set only once the lock is held. After either failure it
 * stays -1, so Held() is false and the destructor closes nothing.
 */
#include "engine/platform/FileLock.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FileLock::FileLock(const std::filesystem::path& lockFile)
{
    // O_CLOEXEC keeps a program started through exec from inheriting the descriptor, which would
    // hold the lock beyond this object's life.
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        Log::Warning("[Platform] Could not open the lock file " + lockFile.string() + ": " + std::strerror(errno));
        return;
    }
    int locked = 0;
    // A signal can interrupt the wait with EINTR; only then is it tried again.
    while ((locked = ::flock(descriptor, LOCK_EX)) != 0 && errno == EINTR) { }
    if (locked != 0) {
        Log::Warning("[Platform] Could not lock " + lockFile.string() + ": " + std::strerror(errno));
        ::close(descriptor);
        return;
    }
    _descriptor = descriptor;
}

FileLock::~FileLock()
{
    // Closing the only descriptor of the open file lets the lock go.
    if (_descriptor >= 0)
        ::close(_descriptor);
}

} // namespace engine
