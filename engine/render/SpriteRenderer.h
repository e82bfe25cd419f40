#pragma once

#include "engine/anim/ISpriteTarget.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

// Draws a sprite as a quad in the object's XY plane, tinted by `color`, mirrored by the flips.
// Without a material of its own it uses the shared "Sprites/Default" material.
class SpriteRenderer : public Renderer, public ISpriteTarget {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    Sprite* sprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite);
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color);
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip);
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip);
    // Animation clips swap the picture through this: the sheet's frame, or the whole sheet.
    void SetAnimatedSprite(std::string_view sheet, std::string_view frame) override;

    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& draws) override;

    // The material sprites draw with when they have none of their own.
    static Material& DefaultMaterial();

    void Fields(FieldVisitor& visitor) override;

private:
    void RebuildQuad();

    Ref<Sprite> _sprite;
    glm::vec4 _color { 1 };
    bool _flipX = false;
    bool _flipY = false;
    std::unique_ptr<Mesh> _quad;
    const Sprite* _builtFor = nullptr;
    bool _quadDirty = true;
};

} // namespace engine
