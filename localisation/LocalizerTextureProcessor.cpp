/*
 * Remembers the texture each raw image was authored with, then on every run sets the texture that
 * GetResource picks from the current one, the authored one and a loader for 2D textures.
 */
#include "localisation/LocalizerTextureProcessor.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/widgets/RawImage.h"

namespace Brackle::Localisation {

LocalizerTextureProcessor::LocalizerTextureProcessor()
{
    AddInitMethod<engine::ui::RawImage>(
        [this](Localizer&, engine::ui::RawImage& image) { _authored.Remember(image, engine::Ref<engine::Texture>(image.texture())); });
    AddProcessorMethod<engine::ui::RawImage>([this](Localizer&, engine::ui::RawImage& image) {
        // An image that was not remembered has no entry, and null is passed as its fallback.
        const auto* authored = _authored.Find(image);
        image.SetTexture(GetResource<engine::Texture>(image.texture(), authored ? authored->Get() : nullptr,
            [](const std::string& path) -> engine::Texture* { return engine::Texture2D::Load(path); }));
    });
}

} // namespace Brackle::Localisation
