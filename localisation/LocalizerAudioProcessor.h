#pragma once

#include "localisation/LocalizerAuthoredValues.h"
#include "localisation/LocalizerProcessor.h"

namespace Brackle::Localisation {

// Sets the clip of the object's audio source from its term, a sound resource path; it does not play it.
// A language without a usable value (none, a path outside the packaged resources, a resource that
// does not load) shows the asset the component was authored with.
class LocalizerAudioProcessor final : public LocalizerProcessor {
public:
    LocalizerAudioProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Audio; }

protected:
    std::string_view Name() const override { return "LocalizerAudioProcessor"; }

private:
    LocalizerAuthoredValues<std::string> _authored; // clip resource paths
};

} // namespace Brackle::Localisation
