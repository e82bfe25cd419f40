#include "engine/platform/DurableFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Failure(const char* step, const std::filesystem::path& file)
{
    return std::string(step) + " " + file.string() + ": " + std::strerror(errno);
}

std::filesystem::path TemporaryFile(const std::filesystem::path& file, TemporaryName name)
{
    std::filesystem::path temporary = file;
    if (name == TemporaryName::OfThisWrite) {
        static std::atomic<unsigned> writes { 0 };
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
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (descriptor < 0)
        return Failure("could not create", temporary);
    // The creation mode is narrowed by the umask; set it exactly.
    ::fchmod(descriptor, static_cast<mode_t>(mode));

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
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

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

} // namespace engine
