/*
 * Chooses a sprite for sprite renderers and UI images from the processor's term. Starting sprites
 * are recorded per component when the processor starts, before the first replacement, and both
 * component types share the one record.
 */
#include "localisation/LocalizerSpriteProcessor.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/widgets/Image.h"

namespace Brackle::Localisation {

namespace {

engine::Sprite* LoadSprite(const std::string& path) { return engine::Sprite::Load(path); }

} // namespace

LocalizerSpriteProcessor::LocalizerSpriteProcessor()
{
    AddInitMethod<engine::SpriteRenderer>([this](Localizer&, engine::SpriteRenderer& renderer) {
        _authored.Remember(renderer, engine::Ref<engine::Sprite>(renderer.sprite()));
    });
    AddInitMethod<engine::ui::Image>(
        [this](Localizer&, engine::ui::Image& image) { _authored.Remember(image, engine::Ref<engine::Sprite>(image.sprite())); });
    AddProcessorMethod<engine::SpriteRenderer>([this](Localizer&, engine::SpriteRenderer& renderer) {
        const auto* authored = _authored.Find(renderer);
        // The setter runs on every execution, even when GetResource hands back the sprite already
        // shown, as it does for a key no term has.
        renderer.SetSprite(GetResource(renderer.sprite(), authored ? authored->Get() : nullptr, LoadSprite));
    });
    AddProcessorMethod<engine::ui::Image>([this](Localizer&, engine::ui::Image& image) {
        const auto* authored = _authored.Find(image);
        image.SetSprite(GetResource(image.sprite(), authored ? authored->Get() : nullptr, LoadSprite));
    });
}

} // namespace Brackle::Localisation
