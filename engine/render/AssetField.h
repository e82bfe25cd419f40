#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Serialised references to render assets (materials, textures, meshes, sprites). In files they are
// resource paths ("Materials/mat_screen"); an asset made at run time has no path and is written as
// "#<index>:<generation>", its live id, so copies of live objects keep pointing at it.
namespace asset_field {

template<typename T> std::string KeyOf(const T* asset)
{
    if (!asset)
        return {};
    if (!asset->resourcePath().empty())
        return asset->resourcePath();
    ObjectId id = asset->Id();
    return "#" + std::to_string(id.index) + ":" + std::to_string(id.generation);
}

template<typename T> T* Resolve(std::string_view key)
{
    if (key.empty())
        return nullptr;
    if (key.front() == '#') {
        auto colon = key.find(':');
        if (colon == std::string_view::npos)
            return nullptr;
        ObjectId id;
        std::from_chars(key.data() + 1, key.data() + colon, id.index);
        std::from_chars(key.data() + colon + 1, key.data() + key.size(), id.generation);
        return dynamic_cast<T*>(Object::Resolve(id));
    }
    return T::Load(key);
}

} // namespace asset_field

template<typename T> void VisitAsset(FieldVisitor& visitor, std::string_view name, Ref<T>& asset)
{
    const std::string before = asset_field::KeyOf<T>(asset.Get());
    std::string key = before;
    visitor.Visit(name, key);
    // A reader leaves an absent field untouched, so an unchanged key keeps the current asset.
    if (visitor.IsReading() && key != before)
        asset = Ref<T>(asset_field::Resolve<T>(key));
}

template<typename T> void VisitAssetList(FieldVisitor& visitor, std::string_view name, std::vector<Ref<T>>& assets)
{
    std::size_t count = visitor.BeginArray(name, assets.size());
    if (visitor.IsReading())
        assets.resize(count);
    for (std::size_t i = 0; i < count && i < assets.size(); ++i)
        VisitAsset(visitor, {}, assets[i]);
    visitor.EndArray();
}

} // namespace engine
