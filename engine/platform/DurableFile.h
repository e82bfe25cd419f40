#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How the temporary file of a durable write is named. Shared: one name beside the file (".tmp"), which
// the next write takes over when one was cut short; for a file that one process writes. OfThisWrite: a
// name of this write's own (the process and a count), for a file that several processes write, so that
// no writer unlinks or renames another's bytes.
enum class TemporaryName { Shared, OfThisWrite };

// Replaces a file's contents so that a crash leaves the old or the new bytes: writes a temporary file
// beside it (created with `mode`), syncs it, renames it over the file and syncs the folder.
// Empty on success, else what failed.
std::string WriteFileDurably(
    const std::filesystem::path& file, std::string_view bytes, unsigned mode, TemporaryName name = TemporaryName::Shared);

// Removes the temporary files that writes of their own name (OfThisWrite) left beside `file` when
// their process ended mid-write. A live process's are its own to finish. Call it holding whatever
// lock the writers of the file take, so that no new writer starts under an ended one's number.
void RemoveTemporariesOfEndedWriters(const std::filesystem::path& file);

// The whole of a file, or nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

} // namespace engine
