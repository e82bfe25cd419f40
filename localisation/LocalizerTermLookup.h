#pragma once

#include "foundation/utils/TermLookup.h"
#include "localisation/Localizer.h"

// The localiser behind the term lookups of the subsystems below localisation.
class LocalizerTermLookup final : public TermLookup {
public:
    std::string GetTerm(std::string_view key) const override { return Localizer::GetTerm(key); }
};
