/*
 * Describes a rectangle of a texture and works out its box in world units, its texture coordinates
 * and its nine-slice border. Load splits the path at the first '#': with one, the frame is looked
 * up in a sprite sheet, which owns it; without one, a sprite for the whole picture is built
 * through the run's asset cache. That second way asks the picture's sheet for the scale and its
 * sidecar for the border, and does without either when they are absent.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/math/FitSides.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace engine {

namespace {

// The nine-slice border of a whole picture from its sidecar <path>.json; zero without one. A sidecar
// may describe something else (a font's glyphs): only its "border" is read.
glm::vec4 SidecarBorder(std::string_view resource)
{
    const std::optional<std::filesystem::path> file = Resources::Locate(resource, { ".json" });
    if (!file)
        return glm::vec4(0);
    const std::optional<std::string> text = Resources::ReadFile(*file);
    // Parsing with exceptions off turns malformed text into a discarded value, which is not an
    // object, so a broken sidecar gives a zero border just as an unreadable one does.
    const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!root.is_object() || !root.contains("border"))
        return glm::vec4(0);
    const nlohmann::json& border = root["border"];
    const bool fourNumbers = border.is_array() && border.size() == 4
        && std::all_of(border.begin(), border.end(), [](const nlohmann::json& side) { return side.is_number(); });
    if (!fourNumbers) {
        Log::Error("[Render] The border in '" + std::string(resource)
            + ".json' is not four numbers (left, bottom, right, top); the picture is drawn without one");
        return glm::vec4(0);
    }
    return { border[0].get<float>(), border[1].get<float>(), border[2].get<float>(), border[3].get<float>() };
}

} // namespace

// A pixelsPerUnit of zero or less becomes 100, because size() divides by it.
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
        sprite->SetBorder(SidecarBorder(resource));
        sprite->SetName(std::string(resource));
        sprite->SetResourcePath(std::string(resource));
        return sprite;
    });
}

Bounds Sprite::bounds() const
{
    glm::vec2 extent = size();
    // Puts the pivot at the origin: a rect of 200 by 100 pixels at 100 pixels per unit is 2 by 1
    // units, and with the pivot (0.5, 0) its box runs from (-1, 0) to (1, 1).
    glm::vec2 low = -_pivot * extent;
    return Bounds::MinMax(glm::vec3(low, 0), glm::vec3(low + extent, 0));
}

void Sprite::SetBorder(const glm::vec4& border)
{
    // Left and right share the rect's width, bottom and top its height, so each pair is fitted
    // together and the results are then put back in left, bottom, right, top order.
    const glm::vec2 horizontal = FitSides(border.x, border.z, _rect.z);
    const glm::vec2 vertical = FitSides(border.y, border.w, _rect.w);
    _border = { horizontal.x, vertical.x, horizontal.y, vertical.y };
}

glm::vec4 Sprite::uvRect() const
{
    Texture2D* texture = _texture.Get();
    // Without a texture there is no size to divide by, so the full range is returned.
    if (!texture)
        return { 0, 0, 1, 1 };
    float width = static_cast<float>(texture->width());
    float height = static_cast<float>(texture->height());
    // A 64 by 32 rect at (64, 0) in a 256 by 128 texture gives (0.25, 0, 0.5, 0.25).
    return { _rect.x / width, _rect.y / height, (_rect.x + _rect.z) / width, (_rect.y + _rect.w) / height };
}

} // namespace engine
