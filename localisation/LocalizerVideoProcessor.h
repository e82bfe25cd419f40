#pragma once

#include "localisation/LocalizerProcessor.h"

namespace Brackle::Localisation {

// Would set the clip of the object's video player from its term. The engine has no video player
// component yet, so it handles no component: enabled, it checks its key and changes nothing.
class LocalizerVideoProcessor final : public LocalizerProcessor {
public:
    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Video; }

protected:
    std::string_view Name() const override { return "LocalizerVideoProcessor"; }
};

} // namespace Brackle::Localisation
