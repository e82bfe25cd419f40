#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's contents so that a crash leaves the old or the new bytes: writes a temporary file
// beside it (created with `mode`), syncs it, renames it over the file and syncs the folder.
// Empty on success, else what failed.
std::string WriteFileDurably(const std::filesystem::path& file, std::string_view bytes, unsigned mode);

// The whole of a file, or nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

} // namespace engine
