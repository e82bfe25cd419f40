#include "data/catalogues/SkinTexture.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/render/PngCodec.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <string>

namespace {

// The run's asset cache keeps one of these per path; a miss keeps a null texture.
struct CachedSkin {
    std::shared_ptr<const SkinTexture> texture;
};

} // namespace

SkinTexture::SkinTexture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width)
    , _height(height)
    , _rgba(std::move(rgba))
{
}

std::shared_ptr<const SkinTexture> SkinTexture::Decode(const std::vector<unsigned char>& png)
{
    // Skins are small; a huge header is a broken or hostile file.
    constexpr int MAX_SIDE = 4096;
    auto image = engine::PngCodec::Decode(png, MAX_SIDE);
    if (!image)
        return nullptr;
    // The codec keeps the rows bottom-up, as the cells are counted.
    std::vector<std::uint8_t> rgba(image->bytes(), image->bytes() + image->pixels().size() * 4);
    return std::make_shared<SkinTexture>(image->width(), image->height(), std::move(rgba));
}

std::shared_ptr<const SkinTexture> SkinTexture::Load(std::string_view resourcePath)
{
    auto* cached = engine::RunContext::Current().Assets().Get<CachedSkin>(resourcePath, [](std::string_view path) {
        auto entry = std::make_unique<CachedSkin>();
        if (auto bytes = engine::Resources::LoadBytes(path, { ".png" })) {
            entry->texture = Decode(*bytes);
            if (!entry->texture)
                engine::Log::Warning("[SkinTexture] \"" + std::string(path) + "\" is not a readable PNG");
        }
        return entry;
    });
    return cached->texture;
}

glm::vec4 SkinTexture::GetPixel(int x, int y) const
{
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* pixel = &_rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4];
    return glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}
