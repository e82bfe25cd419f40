/*
 * Forwards requests for the default store to the current platform services.
 */
#include "engine/platform/CredentialStore.h"

#include "engine/platform/PlatformServices.h"

namespace engine {

CredentialStore& CredentialStore::Default() { return PlatformServices::Current().Credentials(); }

} // namespace engine
