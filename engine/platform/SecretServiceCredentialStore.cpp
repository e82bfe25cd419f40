/*
 * Keeps named secrets in the desktop keyring through blocking libsecret calls. An item is found by
 * the schema and its "name" attribute together, so reading, storing and removing must pass the
 * same pair to reach the same item. Failures are logged under the item's name and come back as
 * nullopt or false.
 */
#include "engine/platform/SecretServiceCredentialStore.h"

#include "engine/core/Log.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace engine {

namespace {

const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "org.zofzof.Credential",
        SECRET_SCHEMA_NONE,
        { { "name", SECRET_SCHEMA_ATTRIBUTE_STRING }, { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING } },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// Takes ownership of the error: the text is copied before the error is freed, so the caller must
// not touch it again. Null is accepted, since Store can come here without an error set.
std::string Message(GError* error)
{
    std::string text = error && error->message ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    return text;
}

} // namespace

bool SecretServiceCredentialStore::IsAvailable()
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return false;
    GError* error = nullptr;
    // A name that is not found gives null without an error, so a missing probe item still counts
    // as an answering service.
    gchar* probe = secret_password_lookup_sync(Schema(), nullptr, &error, "name", "zofzof.probe", nullptr);
    if (probe)
        secret_password_free(probe);
    if (error) {
        g_error_free(error);
        return false;
    }
    return true;
}

std::optional<std::string> SecretServiceCredentialStore::Read(std::string_view name)
{
    std::string key(name);
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "name", key.c_str(), nullptr);
    if (error) {
        Log::Error("[CredentialStore] Could not read \"" + key + "\" from the keyring: " + Message(error));
        return std::nullopt;
    }
    if (!secret)
        return std::nullopt;
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

bool SecretServiceCredentialStore::Store(std::string_view name, std::string_view secret)
{
    std::string key(name);
    // libsecret takes C strings, and a string_view need not end in a null.
    std::string value(secret);
    std::string label = "Zof Zof: " + key;
    GError* error = nullptr;
    gboolean stored = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error, "name", key.c_str(), nullptr);
    if (!stored || error) {
        Log::Error("[CredentialStore] Could not store \"" + key + "\" in the keyring: " + Message(error));
        return false;
    }
    return true;
}

bool SecretServiceCredentialStore::Remove(std::string_view name)
{
    std::string key(name);
    GError* error = nullptr;
    // The result is not used: it is also false when nothing matched, and removing a missing name
    // counts as success here.
    secret_password_clear_sync(Schema(), nullptr, &error, "name", key.c_str(), nullptr);
    if (error) {
        Log::Error("[CredentialStore] Could not remove \"" + key + "\" from the keyring: " + Message(error));
        return false;
    }
    return true;
}

} // namespace engine
