/*
 * Shows desktop notifications through libnotify, which is initialised at the first Show. A
 * notification the desktop turns down is logged and reported as false.
 */
#include "engine/platform/DesktopNotifier.h"

#include "engine/core/Log.h"

#include <libnotify/notify.h>

namespace engine {

namespace {

bool Initialise()
{
    // Runs once per process; a failed start is remembered and not tried again.
    static const bool initialised = notify_init("Zof Zof");
    return initialised;
}

} // namespace

bool LibnotifyNotifier::Show(const std::string& title, const std::string& message)
{
    if (!Initialise())
        return false;
    // Servers may read the body as markup; the texts are shown as written.
    gchar* body = g_markup_escape_text(message.c_str(), -1);
    NotifyNotification* notification = notify_notification_new(title.c_str(), body, nullptr);
    g_free(body);
    notify_notification_set_app_name(notification, "Zof Zof");
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    if (!shown) {
        Log::Info(std::string("[Notifications] The desktop showed no notification: ") + (error ? error->message : "no reason given"));
        g_clear_error(&error);
    }
    // Gives up only this side's reference; a notification on the desktop stays there.
    g_object_unref(notification);
    return shown;
}

} // namespace engine
