#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/render/SpriteSheet.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(Texture2D* texture, const glm::vec4& rect, const glm::vec2& pivot, float pixelsPerUnit)
    : _name(texture ? texture->Name() : std::string("Sprite"))
    , _texture(texture)
    , _rect(rect)
    , _pivot(pivot)
    , _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100)
{
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const glm::vec4& rect, const glm::vec2& pivot, float pixelsPerUnit)
{
    return std::make_unique<Sprite>(texture, rect, pivot, pixelsPerUnit);
}

Sprite* Sprite::Load(std::string_view path)
{
    auto hash = path.find('#');
    if (hash != std::string_view::npos) {
        SpriteSheet* sheet = SpriteSheet::Load(path.substr(0, hash));
        Sprite* frame = sheet ? sheet->Find(path.substr(hash + 1)) : nullptr;
        if (sheet && !frame)
            Log::Error("[Render] Sprite sheet '" + std::string(path.substr(0, hash)) + "' has no frame '"
                + std::string(path.substr(hash + 1)) + "'");
        return frame;
    }
    return RunContext::Current().Assets().Get<Sprite>(path, [](std::string_view resource) -> std::unique_ptr<Sprite> {
        Texture2D* texture = Texture2D::Load(resource);
        if (!texture)
            return nullptr;
        float pixelsPerUnit = 100;
        if (SpriteSheet* sheet = SpriteSheet::Load(resource))
            pixelsPerUnit = sheet->pixelsPerUnit();
        auto sprite = Create(texture, { 0, 0, texture->width(), texture->height() }, { 0.5f, 0.5f }, pixelsPerUnit);
        sprite->SetName(std::string(resource));
        sprite->SetResourcePath(std::string(resource));
        return sprite;
    });
}

Bounds Sprite::bounds() const
{
    glm::vec2 extent = size();
    glm::vec2 low = -_pivot * extent;
    return Bounds::MinMax(glm::vec3(low, 0), glm::vec3(low + extent, 0));
}

glm::vec4 Sprite::uvRect() const
{
    Texture2D* texture = _texture.Get();
    if (!texture)
        return { 0, 0, 1, 1 };
    float width = static_cast<float>(texture->width());
    float height = static_cast<float>(texture->height());
    return { _rect.x / width, _rect.y / height, (_rect.x + _rect.z) / width, (_rect.y + _rect.w) / height };
}

} // namespace engine
