#pragma once

#include "engine/render/Forward.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// A texture whose pixels live on the CPU (always readable) and are uploaded by Apply().
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, bool mipChain = false);
    ~Texture2D() override;

    // A texture loaded from assets/<path>.png, cached for the run; null (logged) when missing or not a PNG.
    static Texture2D* Load(std::string_view path);
    // Shared 4x4 plain textures for defaults and clears.
    static Texture2D& White();
    static Texture2D& Black();

    // Pixels in the engine's order (bottom row first). Changes reach the GPU on Apply().
    const Image& image() const { return _image; }
    Color32 GetPixel(int x, int y) const { return _image.GetPixel(x, y); }
    // Bilinear sample at normalised coordinates (0,0 bottom-left), clamped.
    glm::vec4 GetPixelBilinear(float u, float v) const;
    const std::vector<Color32>& GetPixels32() const { return _image.pixels(); }
    void SetPixel(int x, int y, Color32 color);
    // Replaces every pixel; false (nothing changed) when the count does not match the size.
    bool SetPixels32(std::span<const Color32> pixels);
    // Same with raw RGBA bytes, four per pixel.
    bool SetPixelData(std::span<const std::uint8_t> rgba);
    void Fill(Color32 color);
    // Changes the size; the contents become transparent black.
    void Reinitialize(int width, int height);

    // Uploads pending pixel changes (at once when a context is open, else on first use).
    void Apply(bool updateMipmaps = true);

    // Replaces size and contents with a decoded PNG; false when the bytes are not a PNG.
    bool LoadImage(std::span<const std::uint8_t> png);
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Copies a render texture's current contents into the CPU pixels (size follows the source).
    // Apply() afterwards to sample the copy.
    void ReadPixels(const RenderTexture& source);

    std::uint32_t PrepareForSampling() override;

private:
    void Upload();

    Image _image;
    bool _pixelsDirty = true;
    bool _storageDirty = true;
};

} // namespace engine
