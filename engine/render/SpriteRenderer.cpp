/*
 * Turns a sprite into one textured quad and hands it over as a draw item. The setters only record
 * a change and mark the quad dirty; CollectDraws rebuilds the mesh the next time it runs, so
 * several changes in between cost one rebuild. The object's transform goes into the draw item and
 * not into the vertices, so moving the object leaves the mesh as it is.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/AssetField.h"

namespace engine {

SpriteRenderer::SpriteRenderer()
    : _quad(std::make_unique<Mesh>("Sprite Quad"))
{
}

SpriteRenderer::~SpriteRenderer() = default;

Material& SpriteRenderer::DefaultMaterial()
{
    static auto* material = [] {
        auto* shared = new Material("Sprites/Default");
        shared->SetName("Sprites-Default");
        return shared;
    }();
    return *material;
}

void SpriteRenderer::SetSprite(Sprite* sprite)
{
    _sprite = Ref<Sprite>(sprite);
    _quadDirty = true;
}

void SpriteRenderer::SetColor(const glm::vec4& color)
{
    // The tint is stored in the vertex colours, so a new colour needs a rebuild, while setting the
    // same one again costs nothing.
    if (color != _color)
        _quadDirty = true;
    _color = color;
}

void SpriteRenderer::SetFlipX(bool flip)
{
    if (flip != _flipX)
        _quadDirty = true;
    _flipX = flip;
}

void SpriteRenderer::SetFlipY(bool flip)
{
    if (flip != _flipY)
        _quadDirty = true;
    _flipY = flip;
}

Bounds SpriteRenderer::bounds() const
{
    Sprite* sprite = _sprite.Get();
    if (!sprite)
        return Bounds(transform().position(), glm::vec3(0));
    return sprite->bounds().Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::RebuildQuad()
{
    Sprite* sprite = _sprite.Get();
    _builtFor = sprite;
    _quadDirty = false;
    if (!sprite) {
        _quad->Clear();
        return;
    }
    Bounds local = sprite->bounds();
    glm::vec3 low = local.min();
    glm::vec3 high = local.max();
    // Flips mirror the picture about the pivot.
    if (_flipX) {
        // The pivot is the origin here, so changing signs is enough: with the pivot on the left
        // edge, x from 0 to 2 becomes 0 to -2. The texture coordinates stay with their corners.
        low.x = -low.x;
        high.x = -high.x;
    }
    if (_flipY) {
        low.y = -low.y;
        high.y = -high.y;
    }
    glm::vec4 uv = sprite->uvRect();
    _quad->Clear();
    _quad->SetVertices({ { low.x, low.y, 0 }, { high.x, low.y, 0 }, { high.x, high.y, 0 }, { low.x, high.y, 0 } });
    _quad->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    _quad->SetColors(std::vector<glm::vec4>(4, _color));
    _quad->SetUVs(0, { { uv.x, uv.y }, { uv.z, uv.y }, { uv.z, uv.w }, { uv.x, uv.w } });
    // Sprites are seen from both sides, so the winding does not matter for the sprite shader.
    _quad->SetTriangles({ 0, 3, 2, 0, 2, 1 });
}

void SpriteRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& draws)
{
    Sprite* sprite = _sprite.Get();
    if (!sprite)
        return;
    // The second test catches a reference that resolves to another sprite although no setter ran;
    // _builtFor is only compared, not read through.
    if (_quadDirty || sprite != _builtFor)
        RebuildQuad();
    DrawItem item;
    item.mesh = _quad.get();
    item.material = sharedMaterial() ? sharedMaterial() : &DefaultMaterial();
    item.objectToWorld = transform().localToWorldMatrix();
    item.sortingOrder = sortingOrder();
    // The texture travels with the draw, so sprites with different pictures can share one
    // material.
    item.mainTexture = sprite->texture();
    draws.push_back(item);
}

void SpriteRenderer::SetAnimatedSprite(std::string_view sheet, std::string_view frame)
{
    std::string path(sheet);
    if (!frame.empty())
        path += "#" + std::string(frame);
    SetSprite(Sprite::Load(path));
}

void SpriteRenderer::Fields(FieldVisitor& visitor)
{
    Renderer::Fields(visitor);
    VisitAsset(visitor, "_sprite", _sprite);
    visitor.Field("_color", _color);
    visitor.Field("_flipX", _flipX);
    visitor.Field("_flipY", _flipY);
    // Reading fills the fields without going through the setters, so the quad has to be marked
    // here.
    if (visitor.IsReading())
        _quadDirty = true;
}

} // namespace engine
