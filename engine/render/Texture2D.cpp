/*
 * Holds a picture in CPU memory and mirrors it to the GPU on demand. Edits go to _image and raise
 * _pixelsDirty; a possible size change also raises _storageDirty. Upload consumes both flags,
 * reached through Apply or, when no context was open then, through PrepareForSampling at the first
 * draw. Load fills a texture from a PNG and takes its filter mode from the nearest folder settings
 * file.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/render/GlBackend.h"
#include "engine/render/JsonValues.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace engine {

namespace {

// A folder's "texture_settings.json" says how the pictures in it and below it are sampled; the
// nearest folder that has one decides. Pixel art says {"filterMode": 0} (point) there.
constexpr std::string_view TEXTURE_SETTINGS = "texture_settings";

// Cuts the last path part off on each pass, so "ui/icons/star" tries "ui/icons/texture_settings",
// then "ui/texture_settings", then "texture_settings". No value means the caller leaves the
// default filter alone.
std::optional<FilterMode> FolderFilterMode(std::string_view resource)
{
    std::string_view folder = resource;
    while (true) {
        const std::size_t slash = folder.rfind('/');
        folder = slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash);
        const std::string settings
            = folder.empty() ? std::string(TEXTURE_SETTINGS) : std::string(folder) + "/" + std::string(TEXTURE_SETTINGS);
        if (auto file = Resources::Locate(settings, { ".json" })) {
            const std::optional<std::string> text = Resources::ReadFile(*file);
            // With exceptions off, bad JSON gives a discarded value that is not an object; like an
            // unreadable file it ends up as mode -1 and is reported below.
            const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
            const int mode = json.is_object() ? json_values::Read(json, "filterMode", -1) : -1;
            if (mode < static_cast<int>(FilterMode::Point) || mode > static_cast<int>(FilterMode::Trilinear)) {
                Log::Error("[Render] Texture settings '" + settings
                    + "' need a \"filterMode\" of 0 (point), 1 (bilinear) or 2 (trilinear); '" + std::string(resource)
                    + "' keeps bilinear");
                // A faulty file still ends the search: settings in parent folders are not
                // consulted.
                return std::nullopt;
            }
            return static_cast<FilterMode>(mode);
        }
        // An empty folder means the root was just tried, so there is nowhere further up to go.
        if (folder.empty())
            return std::nullopt;
    }
}

} // namespace

// Sizes below 1 are raised to 1, and _width and _height are read back from the image so that they
// agree with its pixel count.
Texture2D::Texture2D(int width, int height, bool mipChain)
    : _image(std::max(width, 1), std::max(height, 1))
{
    _width = _image.width();
    _height = _image.height();
    _useMipMap = mipChain;
}

Texture2D::~Texture2D() = default;

Texture2D* Texture2D::Load(std::string_view path)
{
    return RunContext::Current().Assets().Get<Texture2D>(path, [](std::string_view resource) -> std::unique_ptr<Texture2D> {
        auto bytes = Resources::LoadBytes(resource, { ".png" });
        if (!bytes)
            return nullptr;
        // The 1x1 size is a placeholder; LoadImage replaces it with the size of the PNG.
        auto texture = std::make_unique<Texture2D>(1, 1);
        if (!texture->LoadImage(*bytes)) {
            Log::Error("[Render] Texture '" + std::string(resource) + "' is not a readable PNG");
            return nullptr;
        }
        texture->SetName(std::string(resource));
        texture->_resourcePath = std::string(resource);
        if (const std::optional<FilterMode> mode = FolderFilterMode(resource))
            texture->SetFilterMode(*mode);
        return texture;
    });
}

Texture2D& Texture2D::White()
{
    // Made on first use and never deleted, so no destructor makes GL calls at process exit. If the
    // graphics context is replaced meanwhile, PrepareForSampling uploads the pixels again.
    static auto* white = [] {
        auto* texture = new Texture2D(4, 4);
        texture->SetName("White");
        texture->Fill({ 255, 255, 255, 255 });
        return texture;
    }();
    return *white;
}

Texture2D& Texture2D::Black()
{
    static auto* black = [] {
        auto* texture = new Texture2D(4, 4);
        texture->SetName("Black");
        texture->Fill({ 0, 0, 0, 255 });
        return texture;
    }();
    return *black;
}

glm::vec4 Texture2D::GetPixelBilinear(float u, float v) const
{
    // Texel centres lie at half steps, hence the - 0.5. With a width of 4, u = 0.5 gives x = 1.5,
    // so x0 = 1 and fx = 0.5: an even mix of texels 1 and 2. At u = 0, x0 is -1, and at u = 1, x0
    // + 1 equals the width, so GetPixel is asked for texels one step outside the picture.
    float x = glm::clamp(u, 0.0f, 1.0f) * static_cast<float>(_width) - 0.5f;
    float y = glm::clamp(v, 0.0f, 1.0f) * static_cast<float>(_height) - 0.5f;
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    glm::vec4 bottom = glm::mix(_image.GetPixel(x0, y0).ToColor(), _image.GetPixel(x0 + 1, y0).ToColor(), fx);
    glm::vec4 top = glm::mix(_image.GetPixel(x0, y0 + 1).ToColor(), _image.GetPixel(x0 + 1, y0 + 1).ToColor(), fx);
    return glm::mix(bottom, top, fy);
}

void Texture2D::SetPixel(int x, int y, Color32 color)
{
    _image.SetPixel(x, y, color);
    _pixelsDirty = true;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels)
{
    if (pixels.size() != _image.pixels().size())
        return false;
    std::memcpy(_image.pixels().data(), pixels.data(), pixels.size_bytes());
    _pixelsDirty = true;
    return true;
}

bool Texture2D::SetPixelData(std::span<const std::uint8_t> rgba)
{
    // Four bytes make one pixel, so a 4x4 texture takes exactly 64 bytes.
    if (rgba.size() != _image.pixels().size() * 4)
        return false;
    std::memcpy(_image.bytes(), rgba.data(), rgba.size());
    _pixelsDirty = true;
    return true;
}

void Texture2D::Fill(Color32 color)
{
    std::fill(_image.pixels().begin(), _image.pixels().end(), color);
    _pixelsDirty = true;
}

void Texture2D::Reinitialize(int width, int height)
{
    _image = Image(std::max(width, 1), std::max(height, 1));
    _width = _image.width();
    _height = _image.height();
    _pixelsDirty = true;
    // glTexSubImage2D cannot resize a texture, so the next upload has to allocate storage anew.
    _storageDirty = true;
}

void Texture2D::Apply(bool updateMipmaps)
{
    // Marked even if nothing was edited, so that without a context the upload still happens in
    // PrepareForSampling.
    _pixelsDirty = true;
    (void)updateMipmaps; // mip levels are always rebuilt with the upload
    if (gl::HasContext())
        Upload();
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> png)
{
    // Decoded into a separate image first: on failure the old pixels and size stay as they were.
    auto decoded = PngCodec::Decode(png);
    if (!decoded)
        return false;
    _image = std::move(*decoded);
    _width = _image.width();
    _height = _image.height();
    _pixelsDirty = true;
    _storageDirty = true;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return PngCodec::Encode(_image); }

void Texture2D::ReadPixels(const RenderTexture& source)
{
    Image pixels = source.ReadPixels();
    if (pixels.empty())
        return;
    // Compared before _width and _height are overwritten. A copy of the same size keeps the GPU
    // storage and is later written into it in place.
    if (pixels.width() != _width || pixels.height() != _height)
        _storageDirty = true;
    _image = std::move(pixels);
    _width = _image.width();
    _height = _image.height();
    _pixelsDirty = true;
}

// A lost GPU texture is rebuilt from the CPU pixels even when they are unchanged. When nothing is
// pending the name is returned without being bound, so callers must not count on the binding.
std::uint32_t Texture2D::PrepareForSampling()
{
    if (!gl::HasContext())
        return 0;
    if (_pixelsDirty || !gl::Name { _glTexture, _glGeneration }.IsLive()) {
        Upload();
    } else if (_samplerDirty) {
        // A filter or wrap change after the upload reaches the GPU texture too.
        glBindTexture(GL_TEXTURE_2D, _glTexture);
        ApplySamplerState();
    }
    return _glTexture;
}

// Needs an open context, and leaves this texture bound to GL_TEXTURE_2D.
void Texture2D::Upload()
{
    if (!gl::Name { _glTexture, _glGeneration }.IsLive()) {
        _glTexture = 0;
        glGenTextures(1, &_glTexture);
        _glGeneration = gl::ContextGeneration();
        // A fresh name has neither storage nor sampler state, so both must be sent whatever was
        // sent to the previous one.
        _storageDirty = true;
        _samplerDirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, _glTexture);
    // Rows are width * 4 bytes long, so they meet this alignment at any width without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows are stored bottom-up, which is what GL expects for texture coordinate v = 0 at the bottom.
    if (_storageDirty) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _image.bytes());
        _storageDirty = false;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _image.bytes());
    }
    // Must follow the level 0 upload it is built from. Without the smaller levels, a mipmap
    // minifying filter would leave the texture incomplete.
    if (_useMipMap)
        glGenerateMipmap(GL_TEXTURE_2D);
    ApplySamplerState();
    _pixelsDirty = false;
}

} // namespace engine
