#pragma once

#include "localisation/LocalizerAuthoredValues.h"
#include "localisation/LocalizerProcessor.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

namespace Brackle::Localisation {

// Sets the shared material of the object's mesh renderer and the material of its UI image and raw image
// from its term, a material resource path.
// A language without a usable value (none, a path outside the packaged resources, a resource that
// does not load) shows the asset the component was authored with.
class LocalizerMaterialProcessor final : public LocalizerProcessor {
public:
    LocalizerMaterialProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Material; }

protected:
    std::string_view Name() const override { return "LocalizerMaterialProcessor"; }

private:
    LocalizerAuthoredValues<engine::Ref<engine::Material>> _authored;
};

} // namespace Brackle::Localisation
