#pragma once

#include "localisation/LocalizerAuthoredValues.h"
#include "localisation/LocalizerProcessor.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

namespace Brackle::Localisation {

// Sets the texture of the object's raw image from its term, a texture resource path.
// A language without a usable value (none, a path outside the packaged resources, a resource that
// does not load) shows the asset the component was authored with.
class LocalizerTextureProcessor final : public LocalizerProcessor {
public:
    LocalizerTextureProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Texture; }

protected:
    std::string_view Name() const override { return "LocalizerTextureProcessor"; }

private:
    LocalizerAuthoredValues<engine::Ref<engine::Texture>> _authored;
};

} // namespace Brackle::Localisation
