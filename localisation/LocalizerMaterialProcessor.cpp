/*
 * Chooses a material for mesh renderers, images and raw images from the processor's term. The init
 * handlers record each component's starting material in _authored before anything is replaced, and
 * the later handlers offer that record to GetResource as the fallback.
 */
#include "localisation/LocalizerMaterialProcessor.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"

namespace Brackle::Localisation {

namespace {

engine::Material* LoadMaterial(const std::string& path) { return engine::Material::Load(path); }

} // namespace

LocalizerMaterialProcessor::LocalizerMaterialProcessor()
{
    AddInitMethod<engine::MeshRenderer>([this](Localizer&, engine::MeshRenderer& renderer) {
        _authored.Remember(renderer, engine::Ref<engine::Material>(renderer.sharedMaterial()));
    });
    AddProcessorMethod<engine::MeshRenderer>([this](Localizer&, engine::MeshRenderer& renderer) {
        // A component without a record passes null, and GetResource then falls back to the
        // material it has now.
        const auto* authored = _authored.Find(renderer);
        renderer.SetSharedMaterial(GetResource(renderer.sharedMaterial(), authored ? authored->Get() : nullptr, LoadMaterial));
    });
    // One handler serves both graphic types, but it is registered for each below: handlers are
    // found by exact type, so one registered for Graphic would not match an Image.
    auto rememberGraphic = [this](Localizer&, engine::ui::Graphic& graphic) {
        _authored.Remember(graphic, engine::Ref<engine::Material>(graphic.material()));
    };
    auto processGraphic = [this](Localizer&, engine::ui::Graphic& graphic) {
        const auto* authored = _authored.Find(graphic);
        graphic.SetMaterial(GetResource(graphic.material(), authored ? authored->Get() : nullptr, LoadMaterial));
    };
    AddInitMethod<engine::ui::Image>(rememberGraphic);
    AddInitMethod<engine::ui::RawImage>(rememberGraphic);
    AddProcessorMethod<engine::ui::Image>(processGraphic);
    AddProcessorMethod<engine::ui::RawImage>(processGraphic);
}

} // namespace Brackle::Localisation
