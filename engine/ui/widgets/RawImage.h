#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/Rect.h"

namespace engine::ui {

// A texture (a picture or a render texture) drawn over the rectangle through a UV rectangle, which
// may reach outside 0..1 to repeat the texture.
class RawImage : public Graphic {
public:
    RawImage() = default;

    Texture* texture() const { return _texture.Get(); }
    void SetTexture(Texture* texture);
    // (x, y, width, height) in texture coordinates; (0, 0, 1, 1) shows the whole texture once.
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(const Rect& rect);
    // Sizes the rectangle to the texture's pixel size.
    void SetNativeSize();

    Texture* mainTexture() const override { return _texture.Get(); }
    void Fields(FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    Ref<Texture> _texture;
    Rect _uvRect { 0, 0, 1, 1 };
};

} // namespace engine::ui
