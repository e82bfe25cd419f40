#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

namespace Vantry::Gdpr::Localization {

// A font for the popup's labels in some languages.
struct FontOverride {
    // One or more language codes separated by commas; spaces are ignored.
    std::string LanguageCode;
    // The font's resource path.
    std::string Font;

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("LanguageCode", LanguageCode);
        visitor.Field("Font", Font);
    }
};

} // namespace Vantry::Gdpr::Localization
