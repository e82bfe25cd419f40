#pragma once

#include <string_view>

namespace engine {

// Implemented by a component that shows a sprite (a sprite renderer, a UI image) so that clips can
// swap its picture without the animation code knowing the renderer.
class ISpriteTarget {
public:
    virtual ~ISpriteTarget() = default;

    // Shows the frame `frame` of the sprite resource `sheet` (an empty frame: the whole picture).
    virtual void SetAnimatedSprite(std::string_view sheet, std::string_view frame) = 0;
};

} // namespace engine
