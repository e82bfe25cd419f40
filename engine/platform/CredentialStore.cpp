#include "engine/platform/CredentialStore.h"

#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SecretServiceCredentialStore.h"

namespace engine {

namespace {

std::unique_ptr<CredentialStore>& Slot()
{
    static std::unique_ptr<CredentialStore> store;
    return store;
}

} // namespace

CredentialStore& CredentialStore::Default()
{
    auto& store = Slot();
    if (!store) {
        if (SecretServiceCredentialStore::IsAvailable())
            store = std::make_unique<SecretServiceCredentialStore>();
        else
            store = std::make_unique<FileCredentialStore>(Platform::DataFolder() / "credentials.json");
    }
    return *store;
}

void CredentialStore::SetDefault(std::unique_ptr<CredentialStore> store) { Slot() = std::move(store); }

} // namespace engine
