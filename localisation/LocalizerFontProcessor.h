#pragma once

#include "localisation/LocalizerAuthoredValues.h"
#include "localisation/LocalizerProcessor.h"

namespace Brackle::Localisation {

// Sets the font of the object's UI text and 3D text mesh from its term, a font resource path.
// A language without a usable value (none, a path outside the packaged resources, a resource that
// does not load) shows the asset the component was authored with.
class LocalizerFontProcessor final : public LocalizerProcessor {
public:
    LocalizerFontProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Font; }

protected:
    std::string_view Name() const override { return "LocalizerFontProcessor"; }

private:
    LocalizerAuthoredValues<std::string> _authored; // font resource paths
};

} // namespace Brackle::Localisation
