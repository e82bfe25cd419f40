/*
 * Manages the GL side of a texture that can be drawn into: colour texture, framebuffer and
 * optional depth buffer. GL objects are made lazily, by Create() on the first bind or sampling,
 * and changing size, depth or mip use releases them so that the next use rebuilds them. Binding,
 * reading and sampling first settle work pending in RenderTextureAtlas. After drawing,
 * MarkRendered() must run for the smaller mip levels to match the picture. Temporary textures come
 * from a shared pool and go back to it for reuse.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderTextureAtlas.h"
#include "engine/resources/Resources.h"

#include "engine/render/JsonValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr int MAX_MIP_LEVELS = 4;

// The texture is held by pointer so that references given out by GetTemporary() stay valid when
// the vector grows and moves its entries.
struct TemporaryEntry {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
};

std::vector<TemporaryEntry>& TemporaryPool()
{
    // Allocated once and not deleted, so no texture destructor runs from here at process exit,
    // when it would still call into the atlas and GL.
    static auto* pool = new std::vector<TemporaryEntry>();
    return *pool;
}

} // namespace

// Makes no GL call, so a texture can be constructed before a context exists. Sizes below 1 become
// 1.
RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : _depthBits(depthBits)
    , _format(format)
{
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() { Release(); }

RenderTexture* RenderTexture::Load(std::string_view path)
{
    return RunContext::Current().Assets().Get<RenderTexture>(path, [](std::string_view resource) -> std::unique_ptr<RenderTexture> {
        auto text = Resources::LoadBytes(resource, { ".rendertexture.json" });
        if (!text)
            return nullptr;
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object either, so the check below catches both cases.
        auto json = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
        if (!json.is_object()) {
            Log::Error("[Render] Render texture '" + std::string(resource) + "' is not a JSON object");
            return nullptr;
        }
        // Sizes are held to 1..8192 and default to 256: a width of 0 becomes 1 and 10000 becomes
        // 8192.
        auto texture = std::make_unique<RenderTexture>(std::clamp(json_values::Read(json, "width", 256), 1, 8192),
            std::clamp(json_values::Read(json, "height", 256), 1, 8192), json_values::Read(json, "depth", 24));
        // Clamped before the cast so that a number in the file can't produce an enum value outside
        // 0..2; 5 becomes 2.
        texture->SetFilterMode(static_cast<FilterMode>(std::clamp(json_values::Read(json, "filterMode", 1), 0, 2)));
        texture->SetWrapMode(static_cast<TextureWrapMode>(std::clamp(json_values::Read(json, "wrapMode", 1), 0, 2)));
        texture->SetUseMipMap(json_values::Read(json, "useMipMap", false));
        texture->SetName(std::string(resource));
        texture->_resourcePath = std::string(resource);
        return texture;
    });
}

// Reuses a free entry only on an exact match of size and depth, otherwise adds one. A reused
// texture still holds the pixels of its last use, so the caller must clear it or draw over all of
// it.
RenderTexture& RenderTexture::GetTemporary(int width, int height, int depthBits)
{
    auto& pool = TemporaryPool();
    // Clamped before the search because stored sizes are clamped too; a 0x0 request would
    // otherwise not match a pooled 1x1 texture.
    width = std::max(width, 1);
    height = std::max(height, 1);
    for (auto& entry : pool) {
        if (!entry.inUse && entry.texture->width() == width && entry.texture->height() == height && entry.texture->depth() == depthBits) {
            entry.inUse = true;
            entry.texture->SetFilterMode(FilterMode::Bilinear);
            entry.texture->SetWrapMode(TextureWrapMode::Clamp);
            return *entry.texture;
        }
    }
    pool.push_back({ std::make_unique<RenderTexture>(width, height, depthBits), true });
    pool.back().texture->SetName("TempBuffer");
    return *pool.back().texture;
}

// Marks the entry free but keeps its GL objects for the next request. A texture that isn't from
// the pool changes nothing.
void RenderTexture::ReleaseTemporary(RenderTexture& texture)
{
    for (auto& entry : TemporaryPool())
        if (entry.texture.get() == &texture)
            entry.inUse = false;
}

void RenderTexture::SetSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _width && height == _height)
        return;
    // Storage made by glTexStorage2D can't be resized, so the old objects go, along with their
    // picture. The early return above keeps both when the size is unchanged.
    Release();
    _width = width;
    _height = height;
}

void RenderTexture::SetDepth(int depthBits)
{
    if (depthBits == _depthBits)
        return;
    Release();
    _depthBits = depthBits;
}

void RenderTexture::SetUseMipMap(bool useMipMap)
{
    if (useMipMap == _useMipMap)
        return;
    // The number of levels is fixed when the storage is allocated, so switching mips needs a new
    // texture.
    Release();
    _useMipMap = useMipMap;
}

bool RenderTexture::IsCreated() const { return gl::Name { _glTexture, _glGeneration }.IsLive(); }

bool RenderTexture::Create()
{
    if (IsCreated())
        return true;
    if (!gl::HasContext())
        return false;
    // This may run in the middle of a pass (first sampling), so leave the bound target as it was.
    GLint previousFramebuffer = 0;
    GLboolean previousDepthMask = GL_TRUE;
    GLfloat previousClear[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &previousDepthMask);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previousClear);
    // The old names are zeroed, not deleted: IsCreated() was false, so they don't stand for live
    // objects of this context.
    _glTexture = 0;
    _glFramebuffer = 0;
    _glDepth = 0;
    _glGeneration = gl::ContextGeneration();
    _samplerDirty = true;

    glGenTextures(1, &_glTexture);
    glBindTexture(GL_TEXTURE_2D, _glTexture);
    // Render textures are redrawn often and every level is rebuilt after each draw; a short chain
    // (down to an eighth of the size) covers how small they are seen and keeps that cheap.
    const int levels = mipLevelCount();
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, _width, _height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    ApplySamplerState();

    glGenFramebuffers(1, &_glFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _glFramebuffer);
    // Drawing goes to level 0; the smaller levels are filled by MarkRendered().
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _glTexture, 0);
    if (_depthBits > 0) {
        glGenRenderbuffers(1, &_glDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _glDepth);
        // Above 16 bits the buffer also carries stencil, so format and attachment point must be
        // chosen by the same test: 24 gives depth with stencil, 16 gives depth alone, and 0 skips
        // this block.
        glRenderbufferStorage(GL_RENDERBUFFER, _depthBits > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, _width, _height);
        glFramebufferRenderbuffer(
            GL_FRAMEBUFFER, _depthBits > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _glDepth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[Render] Render texture '" + _name + "' framebuffer is incomplete");
        // Rebinds the caller's framebuffer before Release(), since deleting a bound framebuffer
        // resets the binding to 0.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
        Release();
        return false;
    }
    // New storage has undefined contents, so it starts as transparent black. glClear obeys the
    // depth mask and the scissor box, hence the two state changes before it.
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Wait for that clear here: on the software rasteriser a render texture whose first clear is still
    // queued when a later pass starts makes every later draw that samples it end the pass it is in.
    glFinish();
    glDepthMask(previousDepthMask);
    glClearColor(previousClear[0], previousClear[1], previousClear[2], previousClear[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    gl::CheckErrors("RenderTexture::Create");
    return true;
}

// Counts the base level plus halvings, up to MAX_MIP_LEVELS. For 256x64 the size goes 256, 128, 64
// and stops at 4 levels; for 3x1 it stops at 2, the most GL allows for that size.
int RenderTexture::mipLevelCount() const
{
    int levels = 1;
    if (_useMipMap)
        for (int size = std::max(_width, _height); size > 1 && levels < MAX_MIP_LEVELS; size /= 2)
            ++levels;
    return levels;
}

void RenderTexture::Release()
{
    RenderTextureAtlas::Forget(*this);
    // IsCreated() tests the colour texture, so the framebuffer and depth buffer are deleted before
    // DeleteGpuTexture() gives that up. Names that are no longer live are just zeroed.
    if (IsCreated()) {
        if (_glFramebuffer)
            glDeleteFramebuffers(1, &_glFramebuffer);
        if (_glDepth)
            glDeleteRenderbuffers(1, &_glDepth);
    }
    _glFramebuffer = 0;
    _glDepth = 0;
    DeleteGpuTexture();
}

bool RenderTexture::BindAsTarget()
{
    // A picture drawn through a shared page must be in place before anything draws over it.
    RenderTextureAtlas::ResolveFor(*this);
    if (!Create())
        return false;
    gl::BindFramebuffer(_glFramebuffer, _width, _height);
    return true;
}

// Call after drawing into the texture; without it the smaller levels keep showing the previous
// picture. Does nothing when mips or their automatic rebuild are off.
void RenderTexture::MarkRendered()
{
    if (_useMipMap && _autoGenerateMips && IsCreated()) {
        glBindTexture(GL_TEXTURE_2D, _glTexture);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

// Returns an empty image if the texture was not created, rather than creating it. GL reads from
// the bottom up, so the first row in the image is the bottom one.
Image RenderTexture::ReadPixels() const
{
    RenderTextureAtlas::ResolveFor(*this);
    if (!IsCreated())
        return {};
    Image image(_width, _height);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _glFramebuffer);
    // RGBA rows are a multiple of 4 bytes (3 pixels take 12), so this alignment adds no padding
    // between rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

// Leaves this texture bound as the target, with colour and depth writes on and the scissor test
// off.
void RenderTexture::Clear(const glm::vec4& color)
{
    if (!BindAsTarget())
        return;
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    MarkRendered();
}

// Returns 0 if the texture can't be created. One that was not drawn yet is created here and
// samples as transparent black. The texture stays bound on return.
std::uint32_t RenderTexture::PrepareForSampling()
{
    RenderTextureAtlas::ResolveFor(*this);
    if (!Create())
        return 0;
    glBindTexture(GL_TEXTURE_2D, _glTexture);
    // Filter or wrap mode may have changed since creation, so the sampler state is applied again
    // here.
    ApplySamplerState();
    return _glTexture;
}

} // namespace engine
