/*
 * Turns a sprite, or a plain colour, into the vertices of one UI rectangle. The setters return
 * early when nothing changes and otherwise only mark the element dirty. OnPopulateMesh does the
 * drawing: it takes the rectangle from DrawingRect, then hands over to AddFilled or AddSliced, or
 * adds a single quad. AddSliced may lay its edges on the screen's pixel grid and records where it
 * did so; MeshIsStale later compares that record with the transform to tell whether the mesh must
 * be rebuilt. Pies are made by cutting the rectangle with ClipHalfPlane, one convex wedge at a
 * time.
 */
#include "engine/ui/widgets/Image.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/FitSides.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace engine::ui {

namespace {

// A convex polygon of few corners: a rectangle cut by at most two lines has at most six.
struct Polygon {
    static constexpr std::size_t CAPACITY = 8;
    std::array<glm::vec2, CAPACITY> points;
    std::size_t count = 0;

    Polygon() = default;
    Polygon(std::initializer_list<glm::vec2> corners)
    {
        for (glm::vec2 corner : corners)
            push_back(corner);
    }
    void push_back(glm::vec2 point)
    {
        // A corner beyond the capacity is dropped rather than written past the array. A cut that
        // removes a corner removes at least one and adds two, so a rectangle grows from 4 to 5 to
        // 6 corners over two cuts.
        if (count < CAPACITY)
            points[count++] = point;
    }
    std::size_t size() const { return count; }
    glm::vec2 operator[](std::size_t i) const { return points[i]; }
    const glm::vec2* begin() const { return points.data(); }
    const glm::vec2* end() const { return points.data() + count; }
};

// Keeps the part of a convex polygon on the side of the line through `origin` along `direction`
// where cross(direction, p - origin) has `sign`.
Polygon ClipHalfPlane(const Polygon& polygon, glm::vec2 origin, glm::vec2 direction, float sign)
{
    Polygon result;
    // Each corner's side, worked out once for the two edges it ends.
    std::array<float, Polygon::CAPACITY> sides;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 p = polygon[i];
        const float dx = p.x - origin.x;
        const float dy = p.y - origin.y;
        sides[i] = sign * (direction.x * dy - direction.y * dx);
    }
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const std::size_t next = i + 1 == polygon.size() ? 0 : i + 1;
        glm::vec2 a = polygon[i];
        glm::vec2 b = polygon[next];
        float sa = sides[i];
        float sb = sides[next];
        // A corner right on the line counts as kept, so a shape that only touches the line at a
        // corner may repeat a point, which adds a triangle without area.
        if (sa >= 0)
            result.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            // The sides differ here, so the divisor is never zero. With sa = 3 and sb = -1, t is
            // 0.75: the line crosses three quarters of the way from a to b.
            float t = sa / (sa - sb);
            result.push_back(a + (b - a) * t);
        }
    }
    return result;
}

glm::vec2 Direction(float radians) { return { std::cos(radians), std::sin(radians) }; }

} // namespace

Sprite* Image::sprite() const { return _sprite.Get(); }

void Image::SetSprite(Sprite* sprite)
{
    if (_sprite.Get() == sprite)
        return;
    _sprite = Ref<Sprite>(sprite);
    // A new sprite can change the preferred size as well as the mesh, so everything is marked
    // dirty, while the setters below touch only the vertices.
    SetAllDirty();
}

void Image::SetAnimatedSprite(std::string_view sheet, std::string_view frame)
{
    std::string path(sheet);
    // A frame is addressed as "sheet#frame"; without a frame the sheet's path is loaded as it
    // stands. SetSprite ignores a repeat of the sprite already shown, so setting the same frame
    // again costs no rebuild.
    if (!frame.empty())
        path += "#" + std::string(frame);
    SetSprite(Sprite::Load(path));
}

void Image::SetType(Type type)
{
    if (_type == type)
        return;
    _type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value)
{
    if (_preserveAspect == value)
        return;
    _preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    if (_fillMethod == method)
        return;
    _fillMethod = method;
    // Origin numbers mean different sides for each method, so the old one can't carry over.
    // Callers that want another origin must set it after the method.
    _fillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    // NaN would pass through clamp and never compare equal to the stored amount, so anything that
    // isn't finite, infinity included, becomes 0.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (_fillAmount == amount)
        return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise)
{
    if (_fillClockwise == clockwise)
        return;
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin)
{
    if (_fillOrigin == origin)
        return;
    // Stored unchecked; AddFilled clamps it to 0..3 for pies and takes any value but 1 as the left
    // or bottom for straight fills.
    _fillOrigin = origin;
    SetVerticesDirty();
}

float Image::pixelsPerUnit() const
{
    float spritePixels = _sprite ? _sprite->pixelsPerUnit() : 100;
    Canvas* owner = canvas();
    float reference = owner ? owner->referencePixelsPerUnit() : 100;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2. The result is always
    // above zero, falling back to 1, because callers divide by it.
    return reference > 0 && spritePixels > 0 ? spritePixels / reference : 1;
}

void Image::SetNativeSize()
{
    Sprite* current = _sprite.Get();
    if (!current)
        return;
    glm::vec2 size = glm::vec2(current->rect().z, current->rect().w) / pixelsPerUnit();
    RectTransform& element = rectTransform();
    // The anchors are brought together first, so that the size delta alone gives the size instead
    // of being added to a stretch between them.
    element.SetAnchorMax(element.anchorMin());
    element.SetSizeDelta(size);
    SetAllDirty();
}

Texture* Image::mainTexture() const
{
    Sprite* current = _sprite.Get();
    return current ? current->texture() : nullptr;
}

float Image::preferredWidth() const
{
    Sprite* current = _sprite.Get();
    // A sprite 64 pixels wide at 2 pixels per unit asks for 32 units; without a sprite the image
    // asks for none.
    return current ? current->rect().z / pixelsPerUnit() : 0;
}

float Image::preferredHeight() const
{
    Sprite* current = _sprite.Get();
    return current ? current->rect().w / pixelsPerUnit() : 0;
}

Rect Image::DrawingRect() const
{
    const RectTransform& element = rectTransform();
    Rect rect = element.rect();
    Sprite* current = _sprite.Get();
    // The ratios below divide by both heights, so empty sizes keep the plain rectangle.
    if (!_preserveAspect || !current || current->rect().w <= 0 || rect.height <= 0 || rect.width <= 0)
        return rect;
    float spriteRatio = current->rect().z / current->rect().w;
    float rectRatio = rect.width / rect.height;
    glm::vec2 pivot = element.pivot();
    // The tighter side keeps its length and the other shrinks, with the spare room shared out by
    // the pivot. A square sprite in a 200 by 100 rectangle becomes 100 wide; with pivot 0.5 it
    // moves in by 50, with pivot 0 it stays at the left.
    if (spriteRatio > rectRatio) {
        float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

void Image::OnPopulateMesh(VertexHelper& mesh)
{
    Rect rect = DrawingRect();
    Sprite* current = _sprite.Get();
    glm::vec4 uv = current ? current->uvRect() : glm::vec4(0, 0, 1, 1);
    // Forgotten before each rebuild, so that a mesh which isn't snapped this time is not reported
    // stale for an old placement.
    _snappedPlacement.reset();
    if (_type == Type::Filled) {
        AddFilled(mesh, rect, uv);
        return;
    }
    // AddSliced reads the texture's size without a check of its own, so a sprite that has no
    // texture must go to the plain quad below.
    if (_type == Type::Sliced && current && current->border() != glm::vec4(0) && current->texture()) {
        AddSliced(mesh, rect, *current);
        return;
    }
    mesh.AddQuad(rect.min(), rect.max(), color(), { uv.x, uv.y }, { uv.z, uv.w });
}

bool Image::MeshIsStale() const
{
    if (!_snappedPlacement)
        return false;
    // Moved on the screen by a fraction of a pixel, the slices would leave the pixel grid.
    const Transform& placed = transform();
    // The version is a cheap first test. If it has moved, the scale and offset decide, so a change
    // that leaves those four numbers alone does not cause a rebuild.
    if (placed.Version() == _snappedVersion)
        return false;
    const glm::mat4& toScreen = placed.localToWorldMatrix();
    return glm::vec4(toScreen[0][0], toScreen[1][1], toScreen[3][0], toScreen[3][1]) != *_snappedPlacement;
}

void Image::AddSliced(VertexHelper& mesh, const Rect& rect, const Sprite& sprite)
{
    // The border in the rectangle's units, as the sprite's pixels map to the canvas's.
    const float perUnit = pixelsPerUnit();
    const glm::vec4 border = sprite.border() / perUnit;
    const glm::vec2 horizontal = FitSides(border.x, border.z, rect.width);
    const glm::vec2 vertical = FitSides(border.y, border.w, rect.height);
    std::array<float, 4> xs { rect.xMin(), rect.xMin() + horizontal.x, rect.xMax() - horizontal.y, rect.xMax() };
    std::array<float, 4> ys { rect.yMin(), rect.yMin() + vertical.x, rect.yMax() - vertical.y, rect.yMax() };

    // Drawn in screen pixels, flat and unturned, the outer edges go to the nearest pixel edge and each
    // border is a whole number of pixels wide, so its texels are not smeared across pixels.
    Canvas* owner = canvas();
    Canvas* root = owner ? &owner->rootCanvas() : nullptr;
    const bool inPixels = root
        && (root->renderMode() == RenderMode::ScreenSpaceOverlay
            || (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->EventCamera()));
    const glm::mat4& toScreen = transform().localToWorldMatrix();
    const float scaleX = toScreen[0][0];
    const float scaleY = toScreen[1][1];
    // Turned elements have no edges along the pixel grid, and a scale near zero can't be divided
    // by, so both keep their unsnapped edges.
    if (inPixels && toScreen[0][1] == 0 && toScreen[1][0] == 0 && std::abs(scaleX) > 1e-6f && std::abs(scaleY) > 1e-6f) {
        auto snap = [](std::array<float, 4>& edges, float scale, float offset) {
            // Goes to screen pixels, rounds and comes back. At scale 1.25 and offset 0.3, local 10
            // lies at 12.8, rounds to 13 and returns as 10.16.
            auto toGrid = [&](float local) { return (std::round(local * scale + offset) - offset) / scale; };
            const float pixel = 1 / std::abs(scale);
            // Border widths are measured before the outer edges move. At scale 1.25 a border of 10
            // units is 12.5 pixels, rounds to 13 and becomes 10.4 units. The absolute scale keeps
            // widths positive on mirrored elements.
            const float low = std::round((edges[1] - edges[0]) / pixel) * pixel;
            const float high = std::round((edges[3] - edges[2]) / pixel) * pixel;
            edges[0] = toGrid(edges[0]);
            edges[3] = toGrid(edges[3]);
            // Rounding up could push the borders over each other in a small rectangle, so the
            // inner edges are held in order: never past the far edge, never crossing.
            edges[1] = std::min(edges[0] + low, edges[3]);
            edges[2] = std::max(edges[3] - high, edges[1]);
        };
        snap(xs, scaleX, toScreen[3][0]);
        snap(ys, scaleY, toScreen[3][1]);
        _snappedVersion = transform().Version();
        _snappedPlacement = glm::vec4(scaleX, scaleY, toScreen[3][0], toScreen[3][1]);
    }

    const Texture2D& texture = *sprite.texture();
    const glm::vec4& area = sprite.rect();
    const glm::vec4& pixels = sprite.border();
    const auto width = static_cast<float>(texture.width());
    const auto height = static_cast<float>(texture.height());
    // Texture coordinates use the sprite's full border even when the drawn border was shrunk or
    // rounded, so the corners are squeezed but still show all their texels.
    const std::array<float, 4> us { area.x / width, (area.x + pixels.x) / width, (area.x + area.z - pixels.z) / width,
        (area.x + area.z) / width };
    const std::array<float, 4> vs { area.y / height, (area.y + pixels.y) / height, (area.y + area.w - pixels.w) / height,
        (area.y + area.w) / height };
    const glm::vec4 tint = color();
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            if (xs[column + 1] > xs[column] && ys[row + 1] > ys[row])
                mesh.AddQuad({ xs[column], ys[row] }, { xs[column + 1], ys[row + 1] }, tint, { us[column], vs[row] },
                    { us[column + 1], vs[row + 1] });
}

void Image::AddFilled(VertexHelper& mesh, const Rect& rect, glm::vec4 uv) const
{
    float amount = _fillAmount;
    // Also guards addPolygon, which divides by the rectangle's size.
    if (amount <= 0.001f || rect.width <= 0 || rect.height <= 0)
        return;
    glm::vec4 tint = color();
    auto addPolygon = [&](const Polygon& polygon) {
        if (polygon.size() < 3)
            return;
        int start = mesh.currentVertCount();
        for (glm::vec2 point : polygon) {
            // The position within the whole rectangle picks the texel, so a partial fill cuts the
            // sprite instead of squeezing it into the part shown.
            glm::vec2 t = (point - rect.min()) / rect.size();
            mesh.AddVert({ point, 0 }, tint, { uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y });
        }
        // A fan from the first corner, which covers the shape only because it is convex: 5 corners
        // give 3 triangles.
        for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
            mesh.AddTriangle(start, start + i, start + i + 1);
    };
    Polygon whole { rect.min(), { rect.xMin(), rect.yMax() }, rect.max(), { rect.xMax(), rect.yMin() } };

    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Rect part = rect;
        bool fromEnd = _fillOrigin == 1;
        if (_fillMethod == FillMethod::Horizontal) {
            part.width = rect.width * amount;
            if (fromEnd)
                part.x = rect.xMax() - part.width;
        } else {
            part.height = rect.height * amount;
            if (fromEnd)
                part.y = rect.yMax() - part.height;
        }
        addPolygon({ part.min(), { part.xMin(), part.yMax() }, part.max(), { part.xMax(), part.yMin() } });
        return;
    }

    // A pie: the centre, the angle the sweep starts at and its full range, in degrees (0 along +x,
    // counter-clockwise positive).
    glm::vec2 centre = rect.center();
    float start = 0;
    float range = 360;
    int origin = _fillOrigin;
    if (_fillMethod == FillMethod::Radial90) {
        static constexpr glm::vec2 corners[] = { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } };
        glm::vec2 corner = corners[std::clamp(origin, 0, 3)];
        centre = rect.min() + corner * rect.size();
        // Clockwise sweeps start on the edge that a clockwise turn leaves first.
        static constexpr float clockwiseStart[] = { 90, 0, 270, 180 };
        start = clockwiseStart[std::clamp(origin, 0, 3)];
        range = 90;
        // The opposite sweep covers the same quarter from its other edge: at the bottom left,
        // clockwise runs from 90 down to 0, counter-clockwise from 0 up to 90.
        if (!_fillClockwise)
            start -= 90;
    } else if (_fillMethod == FillMethod::Radial180) {
        static constexpr glm::vec2 edges[] = { { 0.5f, 0 }, { 0, 0.5f }, { 0.5f, 1 }, { 1, 0.5f } };
        centre = rect.min() + edges[std::clamp(origin, 0, 3)] * rect.size();
        static constexpr float clockwiseStart[] = { 180, 90, 0, 270 };
        start = clockwiseStart[std::clamp(origin, 0, 3)];
        range = 180;
        if (!_fillClockwise)
            start -= 180;
    } else {
        // A full turn starts at the same ray in both directions, so no shift is needed here.
        static constexpr float originAngles[] = { 270, 0, 90, 180 };
        start = originAngles[std::clamp(origin, 0, 3)];
    }
    // The swept wedge, counter-clockwise from `from`: a clockwise fill ends at the start angle, a
    // counter-clockwise one begins there (the start of a partial pie's other edge, set above).
    float sweep = range * amount;
    float from = _fillClockwise ? start - sweep : start;
    // Wedges of at most 90 degrees are convex, so each is the rectangle cut by two half-planes.
    int pieces = std::max(1, static_cast<int>(std::ceil(sweep / 90.0f - 1e-4f)));
    float step = sweep / static_cast<float>(pieces);
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < pieces; ++i) {
        float a = (from + step * i) * toRadians;
        float b = (from + step * (i + 1)) * toRadians;
        // The first cut keeps what lies counter-clockwise of ray a, the second what lies clockwise
        // of ray b.
        Polygon piece = ClipHalfPlane(whole, centre, Direction(a), 1);
        piece = ClipHalfPlane(piece, centre, Direction(b), -1);
        addPolygon(piece);
    }
}

void Image::Fields(FieldVisitor& visitor)
{
    Graphic::Fields(visitor);
    VisitAsset(visitor, "_sprite", _sprite);
    visitor.Field("_type", _type);
    visitor.Field("_preserveAspect", _preserveAspect);
    visitor.Field("_fillMethod", _fillMethod);
    visitor.Field("_fillAmount", _fillAmount);
    visitor.Field("_fillClockwise", _fillClockwise);
    visitor.Field("_fillOrigin", _fillOrigin);
    // Reading writes straight to the member, past SetFillAmount, so its range is enforced again
    // here.
    if (visitor.IsReading())
        _fillAmount = std::isfinite(_fillAmount) ? std::clamp(_fillAmount, 0.0f, 1.0f) : 0.0f;
}

} // namespace engine::ui
