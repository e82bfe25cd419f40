#include "engine/platform/ResolvedFolder.h"

namespace engine {

std::filesystem::path ResolvedFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error)
        return folder.lexically_normal();
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    // A folder that cannot be looked into (no permission) keeps the lexical form: nothing better is known.
    if (error)
        resolved = absolute.lexically_normal();
    if (!resolved.has_filename() && resolved.has_relative_path())
        resolved = resolved.parent_path();
    return resolved;
}

} // namespace engine
