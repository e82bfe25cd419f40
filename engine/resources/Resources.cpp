/*
 * Turns resource paths without extension into files under the current run's assets folder and
 * reads them whole. Both Locate overloads share LocateIn, which checks the path and then tries the
 * extensions in order; LoadText and LoadBytes locate first and read afterwards. Lookups take the
 * folder from RootSlot each time, so UseRoot takes effect from the next one.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#ifndef ZOFZOF_DEFAULT_ASSETS_DIR
#define ZOFZOF_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {

std::filesystem::path DefaultRoot()
{
    // A variable that is set but empty counts as unset.
    if (const char* overridden = std::getenv("ZOFZOF_ASSETS"); overridden && *overridden)
        return std::filesystem::path(overridden);
    return std::filesystem::path(ZOFZOF_DEFAULT_ASSETS_DIR);
}

std::filesystem::path& RootSlot()
{
    // Wrapping the path in a struct lets its member initializer call DefaultRoot(), so a new value
    // starts there rather than as an empty path.
    struct Root {
        std::filesystem::path folder = DefaultRoot();
    };
    static RunLocal<Root> root;
    return root->folder;
}

template<typename Extensions> std::optional<std::filesystem::path> LocateIn(std::string_view path, const Extensions& extensions)
{
    if (!Resources::IsSafePath(path)) {
        Log::Warning("[Resources] Refusing resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::error_code error;
    for (const auto& extension : extensions) {
        // The extension is appended as text, so a dot in the name survives: "v1.2" with ".json"
        // gives "v1.2.json".
        std::filesystem::path candidate = RootSlot() / (std::string(path) + std::string(extension));
        // With an error code the test does not throw; a file that cannot be examined counts as
        // absent and the next extension is tried.
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    // Stream buffer iterators copy bytes without skipping whitespace. An empty file gives an empty
    // vector, not an absent result.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

} // namespace

const std::filesystem::path& Resources::Root() { return RootSlot(); }
void Resources::UseRoot(const std::filesystem::path& root) { RootSlot() = root; }

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file)
{
    auto bytes = ReadBytes(file);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Resources::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\')
        return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Compares whole segments, so "a..b" passes and "a/.." does not. For "Core/GameCore" (13
    // characters) start goes 0, 5, 14, and 14 ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    return LocateIn(path, extensions);
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, const std::vector<std::string>& extensions)
{
    return LocateIn(path, extensions);
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    auto file = Locate(path, { ".txt", ".json", ".csv", ".bytes" });
    if (file) {
        // A file that is found but cannot be read ends in the same warning as a missing one; the
        // remaining extensions are not tried.
        if (auto text = ReadFile(*file))
            return text;
    }
    Log::Warning("[Resources] Text resource not found: " + std::string(path));
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    auto file = Locate(path, extensions);
    if (file) {
        if (auto bytes = ReadBytes(*file))
            return bytes;
    }
    Log::Warning("[Resources] Resource not found: " + std::string(path));
    return std::nullopt;
}

} // namespace engine
