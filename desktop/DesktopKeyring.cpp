/*
 * Reads, writes and deletes string secrets through libsecret's blocking password calls. An
 * operation first checks that the environment names a session bus, then makes its call with the
 * shared schema and the key as the one attribute, and last hands the GError to a helper that logs
 * and frees it. Nothing is cached here, so a read asks the service again.
 */
#include "desktop/DesktopKeyring.h"

#include <libsecret/secret.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace {

constexpr const char* kKeyAttribute = "key";

// Items are found again by the schema's name together with the key attribute, so changing either
// leaves earlier secrets unfound.
const SecretSchema* schema() {
    static const SecretSchema kSchema = {
        "org.vaxel.Client.Protected",
        SECRET_SCHEMA_NONE,
        {{kKeyAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &kSchema;
}

// Without a session bus GLib would try to start one of its own, which needs a display and can hang.
bool reachable(const char* operation) {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
    engine::logInfo("protected storage: no session bus for ", operation);
    return false;
}

// Logs the failure (its message names no secret) and frees it.
bool failed(GError* error, const char* operation) {
    if (!error) return false;
    engine::logWarning("protected storage: ", operation, " failed: ", error->message);
    g_error_free(error);
    return true;
}

}  // namespace

std::optional<std::string> DesktopKeyring::read(const std::string& key) {
    if (!reachable("read")) return std::nullopt;
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, kKeyAttribute, key.c_str(), nullptr);
    // A missing key gives null without an error, so both are tested; failed() goes first because
    // it also frees the error.
    if (failed(error, "read") || !secret) return std::nullopt;
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

bool DesktopKeyring::store(const std::string& key, const std::string& value) {
    if (!reachable("store")) return false;
    GError* error = nullptr;
    const std::string label = "Vaxel: " + key;
    // Storing under a key already in use replaces its secret.
    const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       value.c_str(), nullptr, &error, kKeyAttribute, key.c_str(),
                                                       nullptr);
    return !failed(error, "store") && stored;
}

bool DesktopKeyring::remove(const std::string& key) {
    if (!reachable("remove")) return false;
    GError* error = nullptr;
    const gboolean removed = secret_password_clear_sync(schema(), nullptr, &error, kKeyAttribute, key.c_str(), nullptr);
    // Clearing a key that holds nothing sets no error but returns false, and so does this.
    return !failed(error, "remove") && removed;
}
