/*
 * Scrolls a raw image by shifting its texture rectangle late in each frame. The image is looked up
 * once at creation, and the speed follows the component's time layer through LocalDeltaTime.
 */
#include "foundation/sequencing/RawImageUVPanner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/widgets/RawImage.h"

void RawImageUVPanner::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("unitsPerSecond", unitsPerSecond);
}

void RawImageUVPanner::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _rawImage = engine::Ref(gameObject().GetComponent<engine::ui::RawImage>());
    if (!_rawImage)
        engine::Log::Error("[RawImageUVPanner] " + gameObject().Name() + " has no RawImage", this);
}

void RawImageUVPanner::OnLateFrame()
{
    AbstractBehaviour::OnLateFrame();
    engine::ui::RawImage* image = _rawImage.Get();
    // Without an image nothing moves; the error was already logged once at creation.
    if (!image)
        return;
    engine::ui::Rect rect = image->uvRect();
    const float delta = LocalDeltaTime();
    // Scaling by the frame time keeps the speed independent of the frame rate: 0.5 units per
    // second over a 0.02 s frame moves 0.01.
    rect.x += unitsPerSecond.x * delta;
    rect.y += unitsPerSecond.y * delta;
    image->SetUvRect(rect);
}
