#pragma once

#include "engine/core/Object.h"
#include "engine/render/TextureSettings.h"

#include <cstdint>
#include <string>

namespace engine {

// Base of every sampled picture: its size and sampling state. GPU storage is made lazily, the first
// time the texture is drawn or updated with a graphics context open, so textures can be created and
// filled in runs without rendering.
class Texture : public Object {
public:
    ~Texture() override;

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    int width() const { return _width; }
    int height() const { return _height; }

    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode);
    // Drawn larger than its size, each texel stays a hard-edged block (nearest) whatever the filter
    // mode, which then only smooths the picture drawn smaller.
    bool magnifiesNearest() const { return _magnifiesNearest; }
    void SetMagnifiesNearest(bool nearest);
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode);
    bool useMipMap() const { return _useMipMap; }

    // The resource path this texture was loaded from, or empty for one made at run time.
    const std::string& resourcePath() const { return _resourcePath; }

    // For the backend: the GPU texture name, ready to sample (uploads pending data); 0 without a context.
    virtual std::uint32_t PrepareForSampling() = 0;

protected:
    Texture() = default;

    // Applies filter and wrap state to the bound GPU texture when they changed.
    void ApplySamplerState();
    void DeleteGpuTexture();

    std::string _name;
    std::string _resourcePath;
    int _width = 0;
    int _height = 0;
    FilterMode _filterMode = FilterMode::Bilinear;
    bool _magnifiesNearest = false;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    bool _useMipMap = false;
    bool _samplerDirty = true;
    std::uint32_t _glTexture = 0;
    std::uint64_t _glGeneration = 0;

    friend class TextureCache;
};

} // namespace engine
