#pragma once

#include "localisation/LocalizerAuthoredValues.h"
#include "localisation/LocalizerProcessor.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

namespace Brackle::Localisation {

// Sets the shared mesh of the object's mesh filter from its term, a mesh resource path.
// A language without a usable value (none, a path outside the packaged resources, a resource that
// does not load) shows the asset the component was authored with.
class LocalizerMeshProcessor final : public LocalizerProcessor {
public:
    LocalizerMeshProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Mesh; }

protected:
    std::string_view Name() const override { return "LocalizerMeshProcessor"; }

private:
    LocalizerAuthoredValues<engine::Ref<engine::Mesh>> _authored;
};

} // namespace Brackle::Localisation
