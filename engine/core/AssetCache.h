#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The run's loaded assets of every kind (templates, models, textures, materials, fonts, clips,
// animation assets...) by kind and resource path: one copy per path, and a miss is remembered as
// null so it is read and reported once. The run context owns the one cache; ending the run (or
// Clear) destroys the assets, the latest loaded first, so an asset goes before those it was built from.
class AssetCache {
public:
    AssetCache() = default;
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;
    ~AssetCache() { Clear(); }

    // The asset of kind T at `path`, loaded by `load(path)` (a std::unique_ptr<T>, null for a miss) the
    // first time. A load may load other assets; one that ends up loading its own path keeps the first copy.
    template<typename T, typename Load> T* Get(std::string_view path, Load&& load)
    {
        auto& entries = _kinds[typeid(T)];
        if (auto found = entries.find(path); found != entries.end())
            return static_cast<T*>(found->second->asset);
        std::unique_ptr<T> asset = load(path);
        if (auto found = entries.find(path); found != entries.end())
            return static_cast<T*>(found->second->asset);
        auto holder = std::make_unique<Holder<T>>(std::move(asset));
        T* result = holder->typed.get();
        entries.emplace(std::string(path), holder.get());
        _loadOrder.push_back(std::move(holder));
        return result;
    }

    // Caches `asset` at `path` in place of what was there (a miss, or an asset that is destroyed).
    template<typename T> T* Put(std::string_view path, std::unique_ptr<T> asset)
    {
        auto& entries = _kinds[typeid(T)];
        if (auto found = entries.find(path); found != entries.end()) {
            Entry* old = found->second;
            entries.erase(found);
            std::erase_if(_loadOrder, [old](const std::unique_ptr<Entry>& entry) { return entry.get() == old; });
        }
        auto holder = std::make_unique<Holder<T>>(std::move(asset));
        T* result = holder->typed.get();
        entries.emplace(std::string(path), holder.get());
        _loadOrder.push_back(std::move(holder));
        return result;
    }

    // Forgets the asset of kind T at `path` (it is destroyed; the next Get loads it again). Nothing may
    // still point to it.
    template<typename T> void Forget(std::string_view path)
    {
        auto kind = _kinds.find(typeid(T));
        if (kind == _kinds.end())
            return;
        auto found = kind->second.find(path);
        if (found == kind->second.end())
            return;
        Entry* old = found->second;
        kind->second.erase(found);
        std::erase_if(_loadOrder, [old](const std::unique_ptr<Entry>& entry) { return entry.get() == old; });
    }

    // The asset of kind T already cached at `path`; null when it is not cached or was a miss.
    template<typename T> T* Find(std::string_view path) const
    {
        auto kind = _kinds.find(typeid(T));
        if (kind == _kinds.end())
            return nullptr;
        auto found = kind->second.find(path);
        return found == kind->second.end() ? nullptr : static_cast<T*>(found->second->asset);
    }

    // Whether `path` was asked for as a T (loaded or missed).
    template<typename T> bool Contains(std::string_view path) const
    {
        auto kind = _kinds.find(typeid(T));
        return kind != _kinds.end() && kind->second.find(path) != kind->second.end();
    }

    // Every asset of kind T, in load order, misses left out.
    template<typename T> std::vector<T*> All() const
    {
        std::vector<T*> assets;
        for (const auto& holder : _loadOrder)
            if (holder->kind == typeid(T) && holder->asset)
                assets.push_back(static_cast<T*>(holder->asset));
        return assets;
    }

    // Forgets and destroys every asset, the latest loaded first. Assets loaded by a destructor meanwhile
    // go too.
    void Clear()
    {
        while (!_loadOrder.empty()) {
            auto order = std::move(_loadOrder);
            _loadOrder.clear();
            _kinds.clear();
            while (!order.empty())
                order.pop_back();
        }
        _kinds.clear();
    }

    std::size_t Count() const { return _loadOrder.size(); }

private:
    struct Entry {
        explicit Entry(std::type_index kindOf, void* pointer)
            : kind(kindOf)
            , asset(pointer)
        {
        }
        virtual ~Entry() = default;
        std::type_index kind;
        void* asset;
    };
    template<typename T> struct Holder final : Entry {
        explicit Holder(std::unique_ptr<T> owned)
            : Entry(typeid(T), owned.get())
            , typed(std::move(owned))
        {
        }
        std::unique_ptr<T> typed;
    };

    std::unordered_map<std::type_index, std::map<std::string, Entry*, std::less<>>> _kinds;
    std::vector<std::unique_ptr<Entry>> _loadOrder;
};

} // namespace engine
