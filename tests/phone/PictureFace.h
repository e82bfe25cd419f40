#pragma once

// Whether a text on a button stands on the button's face as the player sees it: its letters inside
// the picture's outline with room to spare, clear of its rounded ends and of its lower lip, wherever
// the picture's mesh puts its pixels.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/VertexHelper.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/widgets/Image.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The face of a sprite: the opaque pixels joined to its middle whose colour is nearer the middle's
// than the outline's (the first opaque pixel of the middle row, from the left). A picture without an
// outline of its own colour is face wherever it is opaque; one with a clear middle has no face.
class SpriteFace {
public:
    explicit SpriteFace(const engine::Sprite& sprite)
        : _texture(sprite.texture())
    {
        if (!_texture)
            return;
        const glm::vec4 rect = sprite.rect();
        _left = static_cast<int>(rect.x);
        _bottom = static_cast<int>(rect.y);
        _width = static_cast<int>(rect.z);
        _height = static_cast<int>(rect.w);
        if (_width <= 0 || _height <= 0)
            return;
        const int middleX = _width / 2, middleY = _height / 2;
        const engine::Color32 middle = Pixel(middleX, middleY);
        if (!Opaque(middle))
            return;
        engine::Color32 outline = middle;
        for (int x = 0; x < _width; ++x)
            if (Opaque(Pixel(x, middleY))) {
                outline = Pixel(x, middleY);
                break;
            }
        _face.assign(static_cast<std::size_t>(_width * _height), false);
        std::vector<int> open { middleY * _width + middleX };
        _face[static_cast<std::size_t>(open.front())] = true;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            const int x = at % _width, y = at / _width;
            for (const glm::ivec2 step : { glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1) }) {
                const int nx = x + step.x, ny = y + step.y;
                if (nx < 0 || ny < 0 || nx >= _width || ny >= _height || _face[static_cast<std::size_t>(ny * _width + nx)])
                    continue;
                const engine::Color32 pixel = Pixel(nx, ny);
                if (!Opaque(pixel) || Distance(pixel, middle) > Distance(pixel, outline))
                    continue;
                _face[static_cast<std::size_t>(ny * _width + nx)] = true;
                open.push_back(ny * _width + nx);
            }
        }
    }

    bool Empty() const { return _face.empty(); }

    // The sprite's pixel at texture coordinates `uv` when it is of the face; with `inside`, only when its
    // neighbours are too (not a pixel of the face's edge, blended with the outline).
    std::optional<engine::Color32> FaceColorAt(glm::vec2 uv, bool inside = false) const
    {
        if (_face.empty())
            return std::nullopt;
        const int x = static_cast<int>(std::floor(uv.x * static_cast<float>(_texture->width()))) - _left;
        const int y = static_cast<int>(std::floor(uv.y * static_cast<float>(_texture->height()))) - _bottom;
        const int reach = inside ? 1 : 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (!IsFace(x + dx, y + dy))
                    return std::nullopt;
        return Pixel(x, y);
    }

private:
    bool IsFace(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < _width && y < _height && _face[static_cast<std::size_t>(y * _width + x)];
    }
    engine::Color32 Pixel(int x, int y) const { return _texture->GetPixel(_left + x, _bottom + y); }
    static bool Opaque(engine::Color32 pixel) { return pixel.a >= 128; }
    static int Distance(engine::Color32 a, engine::Color32 b)
    {
        const int r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
        return r * r + g * g + bl * bl;
    }

    const engine::Texture2D* _texture = nullptr;
    int _left = 0, _bottom = 0, _width = 0, _height = 0;
    std::vector<bool> _face;
};

// The middle of a box on the screen.
inline glm::vec3 WorldMiddle(const engine::ui::RectTransform& box)
{
    const auto corners = box.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// The sliced picture drawn under `text`: the last picture drawn before it (the hierarchy's order)
// whose box holds the middle of the text's box, when that is a sliced one; null when it is a plain
// one or there is none. A shown text stands on the pictures shown now. A hidden one (laid out as it
// will be shown) stands on its ancestors and on what is hidden together with it, inside the nearest
// hidden object of its own: the pictures shown now may belong to another state of the screen.
inline engine::ui::Image* PictureUnder(const engine::ui::Text& text)
{
    engine::Transform* top = text.transform().parent();
    if (!top)
        return nullptr;
    while (top->parent())
        top = top->parent();
    const engine::Transform* hiddenWith = nullptr;
    for (const engine::Transform* at = &text.transform(); at && !hiddenWith; at = at->parent())
        if (!at->gameObject().activeSelf())
            hiddenWith = at;
    auto isAncestor = [&](const engine::Transform& of) {
        for (const engine::Transform* at = text.transform().parent(); at; at = at->parent())
            if (at == &of)
                return true;
        return false;
    };
    auto showsWithText = [&](const engine::Transform& picture) {
        if (!hiddenWith)
            return picture.gameObject().activeInHierarchy();
        if (isAncestor(picture))
            return true;
        for (const engine::Transform* at = &picture; at; at = at->parent()) {
            if (at == hiddenWith)
                return true;
            if (!at->gameObject().activeSelf())
                return false;
        }
        return false;
    };
    const glm::vec3 middle = WorldMiddle(text.rectTransform());
    engine::ui::Image* under = nullptr;
    bool reached = false;
    auto visit = [&](auto&& self, engine::Transform& at) -> void {
        if (&at == &text.transform()) {
            reached = true;
            return;
        }
        // A clear picture (a touch catcher) covers nothing.
        if (auto* image = at.gameObject().GetComponent<engine::ui::Image>();
            image && image->enabled() && image->color().a >= 0.5f && showsWithText(at)) {
            const glm::vec3 local = at.InverseTransformPoint(middle);
            if (image->rectTransform().rect().Contains({ local.x, local.y }))
                under = image->sprite() && image->type() == engine::ui::Image::Type::Sliced ? image : nullptr;
        }
        for (int i = 0; i < at.childCount() && !reached; ++i)
            self(self, at.GetChild(i));
    };
    visit(visit, *top);
    return reached ? under : nullptr;
}

// The texture coordinates the mesh of `picture` draws at `local` (its own space); none outside it.
inline std::optional<glm::vec2> DrawnUvAt(const engine::ui::Image& picture, glm::vec2 local)
{
    const engine::ui::VertexHelper& mesh = picture.Mesh();
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const engine::ui::UIVertex& a = vertices[indices[i]];
        const engine::ui::UIVertex& b = vertices[indices[i + 1]];
        const engine::ui::UIVertex& c = vertices[indices[i + 2]];
        const glm::vec2 ab = glm::vec2(b.position) - glm::vec2(a.position), ac = glm::vec2(c.position) - glm::vec2(a.position);
        const glm::vec2 ap = local - glm::vec2(a.position);
        const float area = ab.x * ac.y - ab.y * ac.x;
        if (std::abs(area) < 1e-6f)
            continue;
        const float u = (ap.x * ac.y - ap.y * ac.x) / area, v = (ab.x * ap.y - ab.y * ap.x) / area;
        constexpr float edge = -1e-4f;
        if (u >= edge && v >= edge && u + v <= 1 - edge)
            return a.uv0 + (b.uv0 - a.uv0) * u + (c.uv0 - a.uv0) * v;
    }
    return std::nullopt;
}

// The points around the letters of `text` at its current string, in world space: the corners and the
// middles of the edges of each letter's quad, grown by `margin` on every side.
inline std::vector<glm::vec3> LetterOutlinePoints(const engine::ui::Text& text, float margin = 0)
{
    engine::ui::TextGenerator layout;
    layout.Populate(text.text(), text.GetGenerationSettings(text.rectTransform().rect().size()));
    std::vector<glm::vec3> points;
    const auto& vertices = layout.vertices();
    for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
        // Top left, top right, bottom right, bottom left.
        const glm::vec3 topLeft = vertices[quad].position, bottomRight = vertices[quad + 2].position;
        if (vertices[quad].color.a <= 0 || topLeft.x >= bottomRight.x || topLeft.y <= bottomRight.y)
            continue;
        const float left = topLeft.x - margin, right = bottomRight.x + margin, top = topLeft.y + margin, bottom = bottomRight.y - margin;
        const float middleX = (left + right) / 2, middleY = (top + bottom) / 2;
        for (const glm::vec2 point : { glm::vec2(left, top), glm::vec2(middleX, top), glm::vec2(right, top), glm::vec2(right, middleY),
                 glm::vec2(right, bottom), glm::vec2(middleX, bottom), glm::vec2(left, bottom), glm::vec2(left, middleY) })
            points.push_back(text.transform().TransformPoint({ point, 0 }));
    }
    return points;
}

// The room a text keeps between its letters and the edge of the face under it, a quarter of its size:
// letters that touch a button's outline read as crammed into it.
inline float FaceMargin(const engine::ui::Text& text) { return static_cast<float>(text.fontSize()) / 4; }

// Whether `picture` is one of the buttons' pictures (a face with rounded ends over a lower lip), which
// a text stands on; the panels' pictures frame what stands inside them.
inline bool IsButtonPicture(const engine::ui::Image& picture)
{
    return picture.sprite() && picture.sprite()->resourcePath().starts_with("UI/Buttons/");
}

// Why the letters of `text` leave the face of the button picture under it or crowd its edge; empty
// when they stay on it with room to spare (or it stands on no button).
inline std::string TextOffFace(const engine::ui::Text& text)
{
    engine::ui::Image* picture = PictureUnder(text);
    if (!picture || !IsButtonPicture(*picture))
        return {};
    const SpriteFace face(*picture->sprite());
    if (face.Empty())
        return {};
    picture->Rebuild();
    for (const glm::vec3& point : LetterOutlinePoints(text, FaceMargin(text))) {
        const glm::vec3 local = picture->transform().InverseTransformPoint(point);
        const std::optional<glm::vec2> uv = DrawnUvAt(*picture, { local.x, local.y });
        if (!uv || !face.FaceColorAt(*uv))
            return "'" + text.text() + "' (" + text.gameObject().Name() + ") runs off or crowds the edge of the face of "
                + picture->sprite()->resourcePath() + " (" + picture->gameObject().Name() + ") at (" + std::to_string(local.x) + ", "
                + std::to_string(local.y) + ")";
    }
    return {};
}

// The relative luminance of an sRGB colour (channels 0..1), as contrast ratios weigh it.
inline float RelativeLuminance(glm::vec3 color)
{
    auto linear = [](float channel) { return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// The contrast ratio of two colours: 1 for none, 21 for black on white.
inline float ContrastRatio(glm::vec3 a, glm::vec3 b)
{
    const float lighter = std::max(RelativeLuminance(a), RelativeLuminance(b));
    const float darker = std::min(RelativeLuminance(a), RelativeLuminance(b));
    return (lighter + 0.05f) / (darker + 0.05f);
}

// The see-through pictures shown over `text` (the cover of a row that cannot be used now): those drawn
// after it (the hierarchy's order) whose box holds the middle of the text's box and whose colour lets
// what is under them show through (an opaque panel fading in is no cover); in drawing order. None for
// a hidden text.
inline std::vector<engine::ui::Image*> CoversOver(const engine::ui::Text& text)
{
    std::vector<engine::ui::Image*> covers;
    if (!text.gameObject().activeInHierarchy())
        return covers;
    engine::Transform* top = &text.transform();
    while (top->parent())
        top = top->parent();
    const glm::vec3 middle = WorldMiddle(text.rectTransform());
    bool reached = false;
    auto visit = [&](auto&& self, engine::Transform& at) -> void {
        if (&at == &text.transform())
            reached = true;
        else if (auto* image = at.gameObject().GetComponent<engine::ui::Image>();
            reached && image && image->enabled() && at.gameObject().activeInHierarchy()) {
            const float alpha = image->color().a;
            const glm::vec3 local = at.InverseTransformPoint(middle);
            if (alpha > 0 && alpha < 1 && engine::ui::CanvasGroup::EffectiveAlpha(at.gameObject()) > 0
                && image->rectTransform().rect().Contains({ local.x, local.y }))
                covers.push_back(image);
        }
        for (int i = 0; i < at.childCount(); ++i)
            self(self, at.GetChild(i));
    };
    visit(visit, *top);
    return covers;
}

// `color` as the player sees it through `covers` at the world point `point`: each cover's pixel there,
// tinted, blended over it as far as the cover (with its canvas groups) is opaque.
inline glm::vec3 SeenThrough(glm::vec3 color, const std::vector<engine::ui::Image*>& covers, glm::vec3 point)
{
    for (engine::ui::Image* cover : covers) {
        glm::vec4 paint = cover->color();
        paint.a *= engine::ui::CanvasGroup::EffectiveAlpha(cover->gameObject());
        const glm::vec3 local = cover->transform().InverseTransformPoint(point);
        if (const engine::Sprite* sprite = cover->sprite(); sprite && sprite->texture()) {
            cover->Rebuild();
            const std::optional<glm::vec2> uv = DrawnUvAt(*cover, { local.x, local.y });
            if (!uv)
                continue;
            const engine::Texture2D& texture = *sprite->texture();
            const int x = std::clamp(static_cast<int>(std::floor(uv->x * static_cast<float>(texture.width()))), 0, texture.width() - 1);
            const int y = std::clamp(static_cast<int>(std::floor(uv->y * static_cast<float>(texture.height()))), 0, texture.height() - 1);
            paint *= texture.GetPixel(x, y).ToColor();
        } else if (!cover->rectTransform().rect().Contains({ local.x, local.y })) {
            continue;
        }
        color = glm::mix(color, glm::vec3(paint), paint.a);
    }
    return color;
}

// The lowest contrast of the colour of `text` (over the face, as far as it is see-through) against
// the face of the picture under it (a button's or a panel's), both seen through the covers over the
// text (CoversOver), among the face's pixels under the text's box (the edge's blend with the outline
// left out); none when it stands on no face.
inline std::optional<float> LeastContrastOnFace(const engine::ui::Text& text)
{
    engine::ui::Image* picture = PictureUnder(text);
    if (!picture)
        return std::nullopt;
    const SpriteFace face(*picture->sprite());
    picture->Rebuild();
    const std::vector<engine::ui::Image*> covers = CoversOver(text);
    const engine::ui::Rect box = text.rectTransform().rect();
    const glm::vec4 ink = text.color();
    const glm::vec3 tint = picture->color();
    std::optional<float> least;
    constexpr int steps = 24;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            const glm::vec2 at = box.min() + box.size() * glm::vec2(i, j) / static_cast<float>(steps);
            const glm::vec3 point = text.transform().TransformPoint({ at, 0 });
            const glm::vec3 local = picture->transform().InverseTransformPoint(point);
            const std::optional<glm::vec2> uv = DrawnUvAt(*picture, { local.x, local.y });
            const std::optional<engine::Color32> pixel = uv ? face.FaceColorAt(*uv, true) : std::nullopt;
            if (!pixel)
                continue;
            const glm::vec3 fill = glm::vec3(pixel->ToColor()) * tint;
            const glm::vec3 letters = SeenThrough(glm::mix(fill, glm::vec3(ink), ink.a), covers, point);
            const float ratio = ContrastRatio(letters, SeenThrough(fill, covers, point));
            least = least ? std::min(*least, ratio) : ratio;
        }
    return least;
}
