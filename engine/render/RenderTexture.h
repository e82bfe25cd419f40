#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

// A texture cameras and blits draw into: a colour buffer with an optional depth buffer.
// GPU storage is made on first use (Create() forces it); sizes are at least 1 x 1.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    // An authored render texture, assets/<path>.rendertexture.json
    // ({"width": 256, "height": 256, "depth": 24, "filterMode": 1, "wrapMode": 1, "useMipMap": false}),
    // cached for the run; null (logged) when missing or malformed.
    static RenderTexture* Load(std::string_view path);

    // A pooled render texture for one pass; give it back with ReleaseTemporary.
    static RenderTexture& GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(RenderTexture& texture);

    int depth() const { return _depthBits; }
    RenderTextureFormat format() const { return _format; }
    // Size and buffers may change only while released; a created texture is released first.
    void SetSize(int width, int height);
    void SetDepth(int depthBits);
    // Mip levels go down to an eighth of the size (four levels), rebuilt after each draw when
    // autoGenerateMips is on.
    void SetUseMipMap(bool useMipMap);
    bool autoGenerateMips() const { return _autoGenerateMips; }
    void SetAutoGenerateMips(bool generate) { _autoGenerateMips = generate; }

    // Makes the GPU buffers now (cleared to transparent black); false without a graphics context.
    bool Create();
    void Release();
    bool IsCreated() const;

    // The current contents, bottom row first; empty without a graphics context.
    Image ReadPixels() const;
    // Fills the colour buffer (and clears depth).
    void Clear(const glm::vec4& color);

    std::uint32_t PrepareForSampling() override;

    // For the backend: binds this texture's framebuffer for drawing (creating it when needed).
    bool BindAsTarget();
    // For the backend: the framebuffer name (0 while not created).
    std::uint32_t framebufferName() const { return IsCreated() ? _glFramebuffer : 0; }
    // For the backend: called after drawing into it (rebuilds mip levels when asked to).
    void MarkRendered();
    // The number of mip levels its storage has (1 without mipmaps).
    int mipLevelCount() const;

private:
    int _depthBits;
    RenderTextureFormat _format;
    bool _autoGenerateMips = true;
    std::uint32_t _glFramebuffer = 0;
    std::uint32_t _glDepth = 0;

    friend class RenderTextureAtlas;
};

} // namespace engine
