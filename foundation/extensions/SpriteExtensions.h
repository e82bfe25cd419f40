#pragma once

#include "engine/render/Forward.h"
#include "engine/render/TextureSettings.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// Pictures cut out of sprites.
class SpriteExtensions {
public:
    // A new picture of the sprite's rectangle (its size truncated to whole pixels) holding those pixels
    // of the sprite's texture, with the given filter, uploaded. Null (logged) for a sprite without a
    // texture.
    static std::unique_ptr<engine::Texture2D> ToTexture2D(
        const engine::Sprite& sprite, engine::FilterMode filter = engine::FilterMode::Bilinear);
    // The picture kept under `cacheName`; made from the sprite with ToTexture2D the first time. A later
    // call with the same name returns the first picture, whatever sprite it passes.
    static engine::Texture2D* ToCachedTexture2D(
        const engine::Sprite& sprite, std::string_view cacheName, engine::FilterMode filter = engine::FilterMode::Bilinear);
    // Lets go of every cached picture (the end of a run).
    static void ClearCache();

private:
    static std::map<std::string, std::unique_ptr<engine::Texture2D>, std::less<>>& cachedTextures();
};
