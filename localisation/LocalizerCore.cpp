/*
 * Checks at start-up that the term table is there, then picks the system language if no user data
 * exists. Without a table it logs an error and leaves the language alone.
 */
#include "localisation/LocalizerCore.h"

#include "engine/core/Log.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "localisation/LocalizerUserData.h"

namespace Brackle::Localisation {

void LocalizerCore::Initialize()
{
    if (!LocalizerData::IsInitialized()) {
        engine::Log::Error("[Localizer] No Localizer data found! Open the Localizer window and follow the "
                           "instructions to initialize the Localizer data object.");
        return;
    }
    if (!LocalizerUserData::DoesDataExist())
        Localizer::TrySetLanguageToSystemLanguage();
}

} // namespace Brackle::Localisation
