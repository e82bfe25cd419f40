/*
 * Plays a list of sprites in a UI image. The base class chooses the index and this class only
 * swaps the picture.
 */
#include "foundation/sequencing/UIImageSequencer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/widgets/Image.h"

void UIImageSequencer::Fields(engine::FieldVisitor& visitor)
{
    AbstractSequencer::Fields(visitor);
    engine::VisitAssetList(visitor, "sprites", sprites);
}

void UIImageSequencer::OnCreated()
{
    AbstractSequencer::OnCreated();
    _image = engine::Ref(gameObject().GetComponent<engine::ui::Image>());
    // A missing image is reported once; the sequence still advances but shows nothing.
    if (!_image)
        engine::Log::Error("[UIImageSequencer] " + gameObject().Name() + " has no Image", this);
}

void UIImageSequencer::OnFrameSet()
{
    // The index fits because SetFrame has just clamped it to the size of this same list and
    // refuses an empty one.
    if (engine::ui::Image* image = _image.Get())
        image->SetSprite(sprites[static_cast<std::size_t>(CurrentFrameIndex())].Get());
}
