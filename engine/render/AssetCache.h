#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Assets loaded by resource path, kept for the whole run (one copy per path, misses remembered too).
// The store is never destroyed at exit, so assets outlive every static that might still name them.
template<typename T>
class AssetCache {
public:
    using Loader = std::function<std::unique_ptr<T>(std::string_view path)>;

    static T* Get(std::string_view path, const Loader& load)
    {
        auto& entries = Entries();
        auto found = entries.find(path);
        if (found != entries.end())
            return found->second.get();
        auto asset = load(path);
        T* result = asset.get();
        entries.emplace(std::string(path), std::move(asset));
        return result;
    }
    // Forgets every cached asset (tests that change assets on disk).
    static void Clear() { Entries().clear(); }

private:
    static std::map<std::string, std::unique_ptr<T>, std::less<>>& Entries()
    {
        static auto* entries = new std::map<std::string, std::unique_ptr<T>, std::less<>>();
        return *entries;
    }
};

} // namespace engine
