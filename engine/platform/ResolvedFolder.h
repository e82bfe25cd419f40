#pragma once

#include <filesystem>

namespace engine {

// The folder the kernel opens for `folder`: absolute, symlinks and ".." followed as the kernel follows
// them, no trailing slash. The part that does not exist yet is normalised as written. Every spelling of
// one folder (relative or not, with a trailing slash, through a symlink) gives the same path.
std::filesystem::path ResolvedFolder(const std::filesystem::path& folder);

} // namespace engine
