/*
 * Keeps one texture per font in step with its atlas. TextureFor creates it on first use, then
 * compares the content version of the last upload with the atlas's own. When they differ, the
 * whole atlas is turned into RGBA rows from the bottom and uploaded; otherwise the texture is
 * returned as it is.
 */
#include "engine/ui/text/FontTextures.h"

#include "engine/core/RunLocal.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/text/Font.h"

#include <map>
#include <memory>

namespace engine::ui {

namespace {

struct Entry {
    std::unique_ptr<Texture2D> texture;
    // Atlas versions start above 0, so a new entry is filled on its first request.
    std::uint64_t contentVersion = 0;
};

std::map<const Font*, Entry>& Entries()
{
    static RunLocal<std::map<const Font*, Entry>> entries;
    return *entries;
}

} // namespace

Texture2D* FontTextures::TextureFor(Font& font)
{
    Entry& entry = Entries()[&font];
    const FontAtlas& atlas = font.atlas();
    if (!entry.texture) {
        entry.texture = std::make_unique<Texture2D>(atlas.width(), atlas.height());
        entry.texture->SetName("Font Atlas " + font.path());
        // Point sampling keeps a bitmap font's pixels sharp.
        entry.texture->SetFilterMode(font.IsBitmap() ? FilterMode::Point : FilterMode::Bilinear);
        entry.texture->SetWrapMode(TextureWrapMode::Clamp);
    }
    if (entry.contentVersion != atlas.contentVersion()) {
        entry.contentVersion = atlas.contentVersion();
        int width = atlas.width();
        int height = atlas.height();
        // The atlas may have grown since the last upload.
        if (entry.texture->width() != width || entry.texture->height() != height)
            entry.texture->Reinitialize(width, height);
        // The atlas keeps rows from the top; textures from the bottom.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        const auto& pixels = atlas.pixels();
        int channels = atlas.channels();
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* from = &pixels[static_cast<std::size_t>(row) * width * channels];
            // With a height of 512, row 0 goes to row 511.
            std::uint8_t* to = &rgba[static_cast<std::size_t>(height - 1 - row) * width * 4];
            if (channels == 4) {
                std::copy(from, from + static_cast<std::ptrdiff_t>(width) * 4, to);
                continue;
            }
            for (int column = 0; column < width; ++column) {
                to[column * 4 + 0] = 255;
                to[column * 4 + 1] = 255;
                to[column * 4 + 2] = 255;
                // The last channel holds the coverage, which becomes the alpha of a white pixel.
                to[column * 4 + 3] = from[column * channels + channels - 1];
            }
        }
        entry.texture->SetPixelData(rgba);
        entry.texture->Apply(false);
    }
    return entry.texture.get();
}

} // namespace engine::ui
