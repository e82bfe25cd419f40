#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Packaged resources by path ("Core/GameCore", "localizer_data"), read from the assets folder.
// A path is relative to the root, uses '/', has no extension and may never leave the root;
// a missing resource is an absent result and a logged warning.
class Resources {
public:
    // The current run's assets folder; defaults to the one the build was configured with
    // ($ZOFZOF_ASSETS overrides).
    static const std::filesystem::path& Root();
    // Replaces the current run's assets folder (the run's builder, tests); assets already cached
    // stay, so it comes before the first load.
    static void UseRoot(const std::filesystem::path& root);

    // The file of a resource: the first of root/path + extension that exists, for each extension
    // in order. Rejects absolute paths and paths with "..".
    static std::optional<std::filesystem::path> Locate(std::string_view path, std::initializer_list<std::string_view> extensions);
    static std::optional<std::filesystem::path> Locate(std::string_view path, const std::vector<std::string>& extensions);

    // A text resource (.txt, .json, .csv, .bytes, tried in that order).
    static std::optional<std::string> LoadText(std::string_view path);
    // The raw bytes of a resource with one of the given extensions.
    static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view path, std::initializer_list<std::string_view> extensions);

    // The whole of a located file as text, or nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    // True when a path is safe to resolve under the root.
    static bool IsSafePath(std::string_view path);
};

} // namespace engine
