#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Texture2D.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A rectangle of a texture drawn as a quad: `rect` in texture pixels from the bottom-left, `pivot`
// normalised from the rect's bottom-left, `pixelsPerUnit` texture pixels per world unit.
class Sprite final : public Object {
public:
    Sprite(Texture2D* texture, const glm::vec4& rect, const glm::vec2& pivot, float pixelsPerUnit);
    static std::unique_ptr<Sprite> Create(
        Texture2D* texture, const glm::vec4& rect, const glm::vec2& pivot = { 0.5f, 0.5f }, float pixelsPerUnit = 100);

    // "Path" is the whole picture assets/Path.png; "Path#frame" a frame of its sprite sheet
    // (Path.sheet.json). A whole picture with a sheet takes the sheet's pixels per unit, and the border
    // of its sidecar Path.json ({"border": [left, bottom, right, top]}) when it has one. Cached for the
    // run; null (logged) when missing.
    static Sprite* Load(std::string_view path);

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& resourcePath() const { return _resourcePath; }
    void SetResourcePath(std::string path) { _resourcePath = std::move(path); }

    Texture2D* texture() const { return _texture.Get(); }
    const glm::vec4& rect() const { return _rect; }
    const glm::vec2& pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units, and the local box around the pivot.
    glm::vec2 size() const { return glm::vec2(_rect.z, _rect.w) / _pixelsPerUnit; }
    Bounds bounds() const;
    // Texture coordinates of the rect: (u min, v min, u max, v max).
    glm::vec4 uvRect() const;
    // The nine-slice border in texture pixels (left, bottom, right, top): the edges a sliced image keeps
    // at their size while it stretches the middle. Zero for a picture without one.
    const glm::vec4& border() const { return _border; }
    // Kept inside the rect: negative sides become 0, and each pair at most the rect's width or height.
    void SetBorder(const glm::vec4& border);

private:
    std::string _name;
    std::string _resourcePath;
    Ref<Texture2D> _texture;
    glm::vec4 _rect;
    glm::vec2 _pivot;
    float _pixelsPerUnit;
    glm::vec4 _border { 0 };
};

} // namespace engine
