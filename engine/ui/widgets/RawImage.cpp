/*
 * Draws one textured quad over the element's rectangle. The setters skip values that are already
 * set and otherwise mark only what changed: a new texture dirties the material, a new UV rectangle
 * the vertices. Reading fields turns a string key back into a texture, either a live object looked
 * up by its id or a picture loaded by path.
 */
#include "engine/ui/widgets/RawImage.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/AssetField.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/RectTransform.h"

#include <charconv>

namespace engine::ui {

namespace {

// A texture made at run time, written as "#<index>:<generation>"; null once it is gone.
Texture* LiveTexture(std::string_view key)
{
    auto colon = key.find(':');
    if (colon == std::string_view::npos)
        return nullptr;
    ObjectId id;
    // The + 1 steps over the leading '#', which the caller has already checked.
    auto first = std::from_chars(key.data() + 1, key.data() + colon, id.index);
    auto second = std::from_chars(key.data() + colon + 1, key.data() + key.size(), id.generation);
    if (first.ec != std::errc() || second.ec != std::errc())
        return nullptr;
    // The cast also gives null when the id resolves to an object that is not a texture.
    return dynamic_cast<Texture*>(Object::Resolve(id));
}

} // namespace

void RawImage::SetTexture(Texture* texture)
{
    if (_texture.Get() == texture)
        return;
    _texture = Ref<Texture>(texture);
    SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& rect)
{
    if (_uvRect == rect)
        return;
    _uvRect = rect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize()
{
    Texture* current = _texture.Get();
    if (!current)
        return;
    RectTransform& element = rectTransform();
    // With both anchors equal the parent's size no longer counts, so the size delta is the size
    // itself. A 256x128 texture shown through a UV rectangle 0.5 wide and 1 high gives 128x128.
    element.SetAnchorMax(element.anchorMin());
    element.SetSizeDelta({ current->width() * _uvRect.width, current->height() * _uvRect.height });
}

void RawImage::OnPopulateMesh(VertexHelper& mesh)
{
    Rect rect = rectTransform().rect();
    mesh.AddQuad(rect.min(), rect.max(), color(), _uvRect.min(), _uvRect.max());
}

void RawImage::Fields(FieldVisitor& visitor)
{
    Graphic::Fields(visitor);
    // Authored textures are pictures by path; a texture made at run time is kept by its live id.
    std::string before = asset_field::KeyOf<Texture>(_texture.Get());
    std::string key = before;
    visitor.Visit("_texture", key);
    // An unchanged key keeps the current reference, so nothing is looked up or loaded again.
    if (visitor.IsReading() && key != before) {
        if (key.empty())
            _texture = {};
        else if (key.front() == '#')
            _texture = Ref<Texture>(LiveTexture(key));
        else
            _texture = Ref<Texture>(Texture2D::Load(key));
    }
    glm::vec4 uv { _uvRect.x, _uvRect.y, _uvRect.width, _uvRect.height };
    visitor.Field("_uvRect", uv);
    if (visitor.IsReading()) {
        _uvRect = Rect(uv.x, uv.y, uv.z, uv.w);
        SetVerticesDirty();
    }
}

} // namespace engine::ui
