#include "data/catalogues/SkinTexture.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <png.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

std::map<std::string, std::shared_ptr<const SkinTexture>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const SkinTexture>, std::less<>> cache;
    return cache;
}

} // namespace

SkinTexture::SkinTexture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width)
    , _height(height)
    , _rgba(std::move(rgba))
{
}

std::shared_ptr<const SkinTexture> SkinTexture::Decode(const std::vector<unsigned char>& png)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return nullptr;
    image.format = PNG_FORMAT_RGBA;
    // Skins are small; a huge header is a broken or hostile file.
    if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096) {
        png_image_free(&image);
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // A negative stride stores the rows bottom-up.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), -stride, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return std::make_shared<SkinTexture>(static_cast<int>(image.width), static_cast<int>(image.height), std::move(rgba));
}

std::shared_ptr<const SkinTexture> SkinTexture::Load(std::string_view resourcePath)
{
    auto& cache = Cache();
    if (auto found = cache.find(resourcePath); found != cache.end())
        return found->second;
    std::shared_ptr<const SkinTexture> texture;
    if (auto bytes = engine::Resources::LoadBytes(resourcePath, { ".png" })) {
        texture = Decode(*bytes);
        if (!texture)
            engine::Log::Warning("[SkinTexture] \"" + std::string(resourcePath) + "\" is not a readable PNG");
    }
    cache.emplace(std::string(resourcePath), texture);
    return texture;
}

void SkinTexture::ClearCache() { Cache().clear(); }

glm::vec4 SkinTexture::GetPixel(int x, int y) const
{
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* pixel = &_rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4];
    return glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}
