#pragma once

#include "engine/anim/ISpriteTarget.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/layout/LayoutElementSource.h"

#include <cstdint>
#include <optional>

namespace engine::ui {

// A sprite (or a plain colour without one) drawn in the rectangle. Simple images stretch the sprite
// over the rectangle; sliced images keep the sprite's border (its corners and edges) at the sprite's
// own size, shrunk alike only where the rectangle is smaller than the border, and stretch the
// middle; on a canvas drawn in screen pixels the slices' edges lie on whole pixels. Filled images
// show only the part given by the fill amount (0..1), cut horizontally, vertically or as a pie from
// the fill origin. Tiled images, and sliced ones of a sprite without a border, draw as simple ones.
// Clips swap its sprite as they do a sprite renderer's.
class Image : public Graphic, public LayoutElementSource, public ISpriteTarget {
public:
    enum class Type : std::int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins by method: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90 BottomLeft 0,
    // TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0,
    // Right 1, Top 2, Left 3.

    Image() = default;

    Sprite* sprite() const;
    void SetSprite(Sprite* sprite);
    void SetAnimatedSprite(std::string_view sheet, std::string_view frame) override;
    Type type() const { return _type; }
    void SetType(Type type);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return _fillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);

    // Sprite pixels per canvas unit (the sprite's pixels per unit over the canvas's reference).
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    Texture* mainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float flexibleWidth() const override { return -1; }
    float flexibleHeight() const override { return -1; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    bool MeshIsStale() const override;

private:
    Rect DrawingRect() const;
    void AddFilled(VertexHelper& mesh, const Rect& rect, glm::vec4 uv) const;
    void AddSliced(VertexHelper& mesh, const Rect& rect, const Sprite& sprite);

    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    int _fillOrigin = 0;
    // Where the last sliced mesh was laid on the pixel grid: the transform's version and its scale and
    // offset on the screen (x, y scale; x, y offset). Empty when the mesh was not snapped.
    std::uint64_t _snappedVersion = 0;
    std::optional<glm::vec4> _snappedPlacement;
};

} // namespace engine::ui
