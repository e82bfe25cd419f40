#include "foundation/extensions/SpriteExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace {

// Truncated toward zero into 0..limit; a value that is not a number counts as 0.
int WholePixels(float value, int limit)
{
    if (!(value > 0.f))
        return 0;
    return value < static_cast<float>(limit) ? static_cast<int>(value) : limit;
}

} // namespace

std::map<std::string, std::unique_ptr<engine::Texture2D>, std::less<>>& SpriteExtensions::cachedTextures()
{
    // The run's: the textures go with the run's other assets.
    static engine::RunLocal<std::map<std::string, std::unique_ptr<engine::Texture2D>, std::less<>>> textures;
    return *textures;
}

std::unique_ptr<engine::Texture2D> SpriteExtensions::ToTexture2D(const engine::Sprite& sprite, engine::FilterMode filter)
{
    const engine::Texture2D* source = sprite.texture();
    if (!source) {
        engine::Log::Error("[SpriteExtensions] Sprite '" + sprite.Name() + "' has no texture to copy");
        return nullptr;
    }
    const glm::vec4& rect = sprite.rect();
    const int left = WholePixels(rect.x, source->width());
    const int bottom = WholePixels(rect.y, source->height());
    // A rectangle never holds more pixels than its texture has.
    const int width = WholePixels(rect.z, source->width());
    const int height = WholePixels(rect.w, source->height());
    auto texture = std::make_unique<engine::Texture2D>(width, height);
    texture->SetName(sprite.Name());
    // The texture is at least one pixel each way; pixels past the source's edge repeat the edge.
    std::vector<engine::Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()));
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            pixels.push_back(source->GetPixel(left + x, bottom + y));
    texture->SetPixels32(pixels);
    texture->SetFilterMode(filter);
    texture->Apply();
    return texture;
}

engine::Texture2D* SpriteExtensions::ToCachedTexture2D(const engine::Sprite& sprite, std::string_view cacheName, engine::FilterMode filter)
{
    auto& cache = cachedTextures();
    auto found = cache.find(cacheName);
    if (found != cache.end() && found->second)
        return found->second.get();
    std::unique_ptr<engine::Texture2D> texture = ToTexture2D(sprite, filter);
    if (!texture)
        return nullptr;
    engine::Texture2D* made = texture.get();
    cache[std::string(cacheName)] = std::move(texture);
    return made;
}

void SpriteExtensions::ClearCache() { cachedTextures().clear(); }
