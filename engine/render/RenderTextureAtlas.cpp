/*
 * Small render textures are drawn into tiles of a shared page, and Resolve copies the finished
 * tiles into the textures' own storage. Begin finds or makes a page that matches the texture's
 * size, depth class and level count, binds it and records the texture in a slot; the slot stays
 * taken until Resolve has copied it or Forget drops it. The page list is shared by all the
 * methods, and its slots hold plain pointers, so Forget has to run before a recorded texture goes
 * away. GL names on a page are valid only for the context generation that made them, which is
 * checked before they are used or deleted.
 */
#include "engine/render/RenderTextureAtlas.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {

// A page holds COLUMNS x ROWS tiles of one size. Tile corners are multiples of the tile size, so on
// every mip level a tile covers exactly the texels its own texture's level would: box-filtered
// levels never mix neighbouring tiles. Each level of a page is a texture of its own: a level is made
// from the one above it by a filtered half-size copy (what a mipmap rebuild does), and reading one
// texture while drawing another lets the rasteriser queue the steps instead of waiting on each.
constexpr int COLUMNS = 4;
constexpr int ROWS = 4;

// Begin matches a texture against the first four fields; the GL names below them exist only while
// Live() holds.
struct Page {
    int tileWidth = 0;
    int tileHeight = 0;
    int depthBits = 0;
    int levels = 1;
    std::vector<GLuint> textures; // one per level, level 0 first
    std::vector<GLuint> framebuffers;
    GLuint depth = 0;
    // The context generation that made the names above; 0 means the page has none.
    std::uint64_t generation = 0;
    // Not owned. Null marks a free slot, anything else is a texture whose picture still waits for
    // Resolve.
    std::vector<const RenderTexture*> tiles = std::vector<const RenderTexture*>(COLUMNS * ROWS, nullptr);
    // Set for the whole page as soon as one tile's texture wants its levels rebuilt; Resolve
    // clears it.
    bool rebuildMips = false;

    // Slots run along a row first: with 64 x 64 tiles, slot 6 is column 2, row 1, so its corner is
    // (128, 64). On level 1 the same corner is (64, 32).
    glm::ivec2 Origin(std::size_t slot) const
    {
        return { static_cast<int>(slot % COLUMNS) * tileWidth, static_cast<int>(slot / COLUMNS) * tileHeight };
    }
    bool Live() const { return generation != 0 && generation == gl::ContextGeneration(); }
};

// The list is allocated once and not deleted, so no destructor runs at exit. Pages are held by
// pointer so that their addresses hold when the vector grows.
std::vector<std::unique_ptr<Page>>& Pages()
{
    static auto* pages = new std::vector<std::unique_ptr<Page>>();
    return *pages;
}

// The generation that `available` was worked out for; a new context makes Available() ask again.
std::uint64_t checkedGeneration = 0;
bool available = false;

// Groups depths by the buffer format they need: 0 gives none, 1 to 16 give 16, and anything above
// gives 24. Textures asking for 24 and 32 bits can therefore share a page.
int DepthClass(int depthBits) { return depthBits <= 0 ? 0 : depthBits > 16 ? 24 : 16; }

void DeletePage(Page& page)
{
    // After a context change the old numbers may name other objects, so they are only forgotten,
    // not deleted.
    if (page.Live()) {
        glDeleteFramebuffers(static_cast<GLsizei>(page.framebuffers.size()), page.framebuffers.data());
        glDeleteTextures(static_cast<GLsizei>(page.textures.size()), page.textures.data());
        if (page.depth)
            glDeleteRenderbuffers(1, &page.depth);
    }
    page.textures.clear();
    page.framebuffers.clear();
    page.depth = 0;
    page.generation = 0;
}

// Makes one texture and framebuffer per level, plus a depth buffer for level 0 only, since the
// lower levels are filled by colour blits. On failure the page stays listed without GL names, and
// the next Begin that picks it tries again.
bool CreatePage(Page& page)
{
    // Set before any name is made: DeletePage deletes names only from a live page, so the failure
    // path below depends on it.
    page.generation = gl::ContextGeneration();
    const int width = page.tileWidth * COLUMNS;
    const int height = page.tileHeight * ROWS;
    page.textures.assign(static_cast<std::size_t>(page.levels), 0);
    page.framebuffers.assign(static_cast<std::size_t>(page.levels), 0);
    glGenTextures(page.levels, page.textures.data());
    glGenFramebuffers(page.levels, page.framebuffers.data());
    bool complete = true;
    for (int level = 0; level < page.levels; ++level) {
        glBindTexture(GL_TEXTURE_2D, page.textures[static_cast<std::size_t>(level)]);
        // Each texture has a single level of its own, sized as that level of the page: 64 x 64
        // tiles give 256 x 256, then 128 x 128, and so on.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, std::max(width >> level, 1), std::max(height >> level, 1));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, page.framebuffers[static_cast<std::size_t>(level)]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.textures[static_cast<std::size_t>(level)], 0);
        // The same depth format as the textures' own buffers, so depth can be copied across too.
        if (level == 0 && page.depthBits > 0) {
            glGenRenderbuffers(1, &page.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, page.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, page.depthBits > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, width, height);
            glFramebufferRenderbuffer(
                GL_FRAMEBUFFER, page.depthBits > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, page.depth);
        }
        // One incomplete level rejects the whole page, because Resolve reads and draws them all.
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        Log::Error("[Render] Render texture page framebuffer is incomplete");
        DeletePage(page);
        return false;
    }
    gl::CheckErrors("RenderTextureAtlas page");
    return true;
}

bool HasWaitingTile(const Page& page)
{
    return std::any_of(page.tiles.begin(), page.tiles.end(), [](const RenderTexture* texture) { return texture != nullptr; });
}

// A switch for comparisons, so it belongs to the run that flips it.
RunLocal<bool> enabled { true };

} // namespace

bool RenderTextureAtlas::Available()
{
    if (!gl::HasContext() || !*enabled)
        return false;
    // The version and extension queries run once per context generation; the enabled switch above
    // is read on each call, so flipping it takes effect at once.
    if (checkedGeneration != gl::ContextGeneration()) {
        checkedGeneration = gl::ContextGeneration();
        available = epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_EXT_copy_image") || epoxy_has_gl_extension("GL_OES_copy_image");
    }
    return available;
}

void RenderTextureAtlas::SetEnabled(bool on)
{
    // Tiles already drawn must reach their textures before cameras start drawing into those
    // textures directly.
    if (!on)
        Resolve();
    *enabled = on;
}

bool RenderTextureAtlas::Accepts(const RenderTexture& texture)
{
    // A power of two shares no bits with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
    // The lower bound keeps out 0, which would pass the bit test.
    auto powerOfTwo = [](int size) { return size >= 1 && size <= MAX_TILE_SIZE && (size & (size - 1)) == 0; };
    return powerOfTwo(texture.width()) && powerOfTwo(texture.height());
}

// Create() comes first because Resolve copies into the texture's own storage. On success the
// page's level 0 framebuffer is left bound, and the caller must keep its drawing inside the tile.
bool RenderTextureAtlas::Begin(RenderTexture& texture, glm::ivec2& tileOrigin)
{
    if (!Available() || !Accepts(texture) || !texture.Create())
        return false;
    auto& pages = Pages();
    // Drawn again before the copy: the tile it has is redrawn (whoever draws clears it whole).
    for (auto& page : pages)
        for (std::size_t slot = 0; slot < page->tiles.size(); ++slot)
            if (page->tiles[slot] == &texture) {
                gl::BindFramebuffer(page->framebuffers.front(), page->tileWidth * COLUMNS, page->tileHeight * ROWS);
                tileOrigin = page->Origin(slot);
                return true;
            }

    const int depthBits = DepthClass(texture.depth());
    // Prefers a matching page with a free slot, but remembers a full one. If only full pages
    // match, Resolve empties them and the remembered one is reused, so a second page of the same
    // kind is not added.
    Page* chosen = nullptr;
    for (auto& page : pages)
        if (page->tileWidth == texture.width() && page->tileHeight == texture.height() && page->depthBits == depthBits
            && page->levels == texture.mipLevelCount()) {
            chosen = page.get();
            if (std::find(page->tiles.begin(), page->tiles.end(), nullptr) != page->tiles.end())
                break;
        }
    if (chosen && std::find(chosen->tiles.begin(), chosen->tiles.end(), nullptr) == chosen->tiles.end())
        Resolve();
    if (!chosen) {
        pages.push_back(std::make_unique<Page>());
        chosen = pages.back().get();
        chosen->tileWidth = texture.width();
        chosen->tileHeight = texture.height();
        chosen->depthBits = depthBits;
        chosen->levels = texture.mipLevelCount();
    }
    // Covers both a page just added and one whose names belonged to an earlier context.
    if (!chosen->Live() && !CreatePage(*chosen))
        return false;
    const auto slot = static_cast<std::size_t>(std::find(chosen->tiles.begin(), chosen->tiles.end(), nullptr) - chosen->tiles.begin());
    chosen->tiles[slot] = &texture;
    chosen->rebuildMips = chosen->rebuildMips || (texture.useMipMap() && texture.autoGenerateMips());
    gl::BindFramebuffer(chosen->framebuffers.front(), chosen->tileWidth * COLUMNS, chosen->tileHeight * ROWS);
    tileOrigin = chosen->Origin(slot);
    return true;
}

// Works on every live page with a waiting tile, in three steps: rebuild the page's levels, copy
// each tile out, free its slot. It does not look at the enabled switch, which lets
// SetEnabled(false) flush what is pending.
void RenderTextureAtlas::Resolve()
{
    if (!gl::HasContext())
        return;
    bool any = false;
    for (const auto& page : Pages())
        any = any || (page->Live() && HasWaitingTile(*page));
    if (!any)
        return;
    // This may run in the middle of a pass (first sampling), so leave the bound targets as they were.
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor box also clips framebuffer blits, so a camera's box left on would cut the level
    // rebuild short.
    glDisable(GL_SCISSOR_TEST);
    for (auto& page : Pages()) {
        if (!page->Live() || !HasWaitingTile(*page))
            continue;
        if (page->rebuildMips) {
            const int width = page->tileWidth * COLUMNS;
            const int height = page->tileHeight * ROWS;
            // Levels must go in rising order, as each reads the one just written. With exact
            // halving, linear filtering averages 2 x 2 texels into one.
            for (int level = 1; level < page->levels; ++level) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, page->framebuffers[static_cast<std::size_t>(level - 1)]);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, page->framebuffers[static_cast<std::size_t>(level)]);
                glBlitFramebuffer(0, 0, std::max(width >> (level - 1), 1), std::max(height >> (level - 1), 1), 0, 0,
                    std::max(width >> level, 1), std::max(height >> level, 1), GL_COLOR_BUFFER_BIT, GL_LINEAR);
            }
        }
        for (std::size_t slot = 0; slot < page->tiles.size(); ++slot) {
            const RenderTexture* texture = page->tiles[slot];
            if (!texture)
                continue;
            page->tiles[slot] = nullptr;
            const glm::ivec2 origin = page->Origin(slot);
            // Levels a texture rebuilds after each draw come from the page; the others keep what they had.
            const int levels = texture->useMipMap() && texture->autoGenerateMips() ? page->levels : 1;
            for (int level = 0; level < levels; ++level)
                glCopyImageSubData(page->textures[static_cast<std::size_t>(level)], GL_TEXTURE_2D, 0, origin.x >> level, origin.y >> level,
                    0, texture->_glTexture, GL_TEXTURE_2D, level, 0, 0, 0, std::max(texture->width() >> level, 1),
                    std::max(texture->height() >> level, 1), 1);
            // Depth is copied for level 0 only, and only when both sides have a buffer.
            if (page->depth && texture->_glDepth)
                glCopyImageSubData(page->depth, GL_RENDERBUFFER, 0, origin.x, origin.y, 0, texture->_glDepth, GL_RENDERBUFFER, 0, 0, 0, 0,
                    texture->width(), texture->height(), 1);
        }
        page->rebuildMips = false;
    }
    // The two bindings are restored separately because they may have differed on entry.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    gl::CheckErrors("RenderTextureAtlas::Resolve");
}

// One waiting tile flushes all pages, not just its own, so later calls for other textures drawn in
// the same batch find nothing to do.
void RenderTextureAtlas::ResolveFor(const RenderTexture& texture)
{
    for (const auto& page : Pages())
        if (std::find(page->tiles.begin(), page->tiles.end(), &texture) != page->tiles.end()) {
            Resolve();
            return;
        }
}

void RenderTextureAtlas::Forget(const RenderTexture& texture)
{
    // Only addresses are compared, and the texture is not read. The cast gives both values the
    // same type, which std::replace needs to deduce its template argument.
    for (auto& page : Pages())
        std::replace(page->tiles.begin(), page->tiles.end(), &texture, static_cast<const RenderTexture*>(nullptr));
}

// Waiting tiles are dropped without being copied, so call Resolve first if their pictures matter.
// The names can be deleted only while their context is still open.
void RenderTextureAtlas::Reset()
{
    for (auto& page : Pages())
        DeletePage(*page);
    Pages().clear();
}

} // namespace engine
