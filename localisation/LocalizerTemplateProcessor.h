#pragma once

#include "localisation/LocalizerProcessor.h"

namespace Brackle::Localisation {

// A processor kind kept for authored data: its one handler is for the scene object itself, which is
// never among the object's components, so enabling it only runs the key checks.
class LocalizerTemplateProcessor final : public LocalizerProcessor {
public:
    LocalizerTemplateProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Template; }

protected:
    std::string_view Name() const override { return "LocalizerTemplateProcessor"; }
};

} // namespace Brackle::Localisation
