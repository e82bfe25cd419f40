/*
 * Keeps sampling settings on the CPU and sends them to GL in one step. The setters just raise
 * _samplerDirty when a value really changes, so they work without a graphics context.
 * ApplySamplerState later writes the state to whatever texture is bound to GL_TEXTURE_2D, so the
 * caller must bind this one first.
 */
#include "engine/render/Texture.h"

#include "engine/render/GlBackend.h"

namespace engine {

Texture::~Texture() { DeleteGpuTexture(); }

void Texture::SetFilterMode(FilterMode mode)
{
    if (mode != _filterMode)
        _samplerDirty = true;
    _filterMode = mode;
}

void Texture::SetMagnifiesNearest(bool nearest)
{
    if (nearest != _magnifiesNearest)
        _samplerDirty = true;
    _magnifiesNearest = nearest;
}

void Texture::SetWrapMode(TextureWrapMode mode)
{
    if (mode != _wrapMode)
        _samplerDirty = true;
    _wrapMode = mode;
}

void Texture::ApplySamplerState()
{
    if (!_samplerDirty)
        return;
    _samplerDirty = false;
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    switch (_filterMode) {
    case FilterMode::Point:
        // Mipmap filters exist for minifying alone; GL rejects them as a magnifying filter.
        minFilter = _useMipMap ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
        break;
    case FilterMode::Bilinear: minFilter = _useMipMap ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR; break;
    case FilterMode::Trilinear: minFilter = _useMipMap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; break;
    }
    if (_magnifiesNearest)
        magFilter = GL_NEAREST;
    GLint wrap = GL_REPEAT;
    if (_wrapMode == TextureWrapMode::Clamp)
        wrap = GL_CLAMP_TO_EDGE;
    else if (_wrapMode == TextureWrapMode::Mirror)
        wrap = GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::DeleteGpuTexture()
{
    // A GL name from an earlier context may number another texture now, so it is dropped without a
    // delete call.
    gl::Name name { _glTexture, _glGeneration };
    if (name.IsLive())
        glDeleteTextures(1, &name.name);
    _glTexture = 0;
    _glGeneration = 0;
    _samplerDirty = true;
}

} // namespace engine
