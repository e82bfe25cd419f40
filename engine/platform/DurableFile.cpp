/*
 * Replaces files so that a crash leaves the old content or the new, never a mix, and reads files
 * whole. A write goes to a temporary file beside the target, is synced, renamed over it, and the
 * folder is synced last. Errors come back as text, empty on success. Temporaries left by ended
 * processes can be swept up separately.
 */
#include "engine/platform/DurableFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Reads errno, so it is called before any close or unlink that could change it.
std::string Failure(const char* step, const std::filesystem::path& file)
{
    return std::string(step) + " " + file.string() + ": " + std::strerror(errno);
}

std::filesystem::path TemporaryFile(const std::filesystem::path& file, TemporaryName name)
{
    std::filesystem::path temporary = file;
    if (name == TemporaryName::OfThisWrite) {
        static std::atomic<unsigned> writes { 0 };
        // The first such write of process 412 to "save.json" uses "save.json.412-1.tmp". The
        // counter is atomic, so threads get different names.
        temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    }
    temporary += ".tmp";
    return temporary;
}

} // namespace

std::string WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, unsigned mode, TemporaryName name)
{
    const std::filesystem::path temporary = TemporaryFile(file, name);
    // What a write cut short left under this name (for a name of this write's own, an ended process
    // that had this one's number).
    ::unlink(temporary.c_str());
    // O_EXCL refuses a name that exists again since the unlink, even a symbolic link, instead of
    // writing through it.
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (descriptor < 0)
        return Failure("could not create", temporary);
    // The creation mode is narrowed by the umask; set it exactly.
    ::fchmod(descriptor, static_cast<mode_t>(mode));

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // May take fewer bytes than offered; the loop goes on from where it stopped.
        ssize_t written = ::write(descriptor, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            std::string error = Failure("could not write", temporary);
            ::close(descriptor);
            ::unlink(temporary.c_str());
            return error;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Must precede the rename, or a power cut could leave the target's name on a file whose bytes
    // never reached the disk.
    if (::fsync(descriptor) != 0) {
        std::string error = Failure("could not sync", temporary);
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return error;
    }
    ::close(descriptor);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string error = Failure("could not replace", file);
        ::unlink(temporary.c_str());
        return error;
    }
    // The new name is kept across a power cut only once the folder is synced.
    const std::filesystem::path folderPath = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on an error means the new content is already in place, only not surely kept across
    // a power cut.
    if (folder < 0)
        return Failure("could not open the folder", folderPath);
    if (::fsync(folder) != 0) {
        std::string error = Failure("could not sync the folder", folderPath);
        ::close(folder);
        return error;
    }
    ::close(folder);
    return {};
}

void RemoveTemporariesOfEndedWriters(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + ".";
    const std::string suffix = ".tmp";
    std::error_code error;
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // Incremented by hand: a folder that cannot be read to its end leaves the rest, never throws.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The length test keeps prefix and suffix from sharing a dot: "save.json.tmp" starts and
        // ends right, but has nothing in between.
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        // "<pid>-<count>", as TemporaryFile names them.
        const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        const std::size_t dash = middle.find('-');
        auto digits = [](std::string_view text) {
            // Nine digits at most fit a 32-bit number, so the conversion below cannot overflow.
            return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (dash == std::string::npos || !digits(std::string_view(middle).substr(0, dash))
            || !digits(std::string_view(middle).substr(dash + 1)))
            continue;
        const pid_t writer = static_cast<pid_t>(std::stol(middle.substr(0, dash)));
        // Signal 0 only asks whether the process exists. Any error but ESRCH, such as a lack of
        // permission, means it may still be writing, so its file stays.
        if (writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH)
            ::unlink(entry->path().c_str());
    }
}

// An empty file gives an empty string; nothing is returned only when the file cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

} // namespace engine
