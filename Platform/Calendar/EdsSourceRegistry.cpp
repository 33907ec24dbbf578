#include "Platform/Calendar/EdsSourceRegistry.h"

#include "Platform/Calendar/ICalendarFile.h"
#include "Support/Log.h"

#include <QRegularExpression>

#include <algorithm>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcCalendarService, "Calendar")

namespace {

constexpr const char* registryBusName = "org.gnome.evolution.dataserver.Sources5";
// The longest wait before the registry is asked again.
constexpr int longestRetryS = 60;

using eds::fromUtf8;
using eds::GRef;

// "#rrggbb", or nothing for what is not a colour.
QString normalizedColor(const char* text)
{
    const QString color = fromUtf8(text);
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return pattern.match(color).hasMatch() ? color.toLower() : QString();
}

// The address the user is invited with in a calendar of an account.
QString ownAddressOf(ESource* source)
{
    if (eds::e_source_has_extension(source, E_SOURCE_EXTENSION_WEBDAV_BACKEND)) {
        const QString address = fromUtf8(eds::e_source_webdav_get_email_address(
            eds::cast<ESourceWebdav>(eds::e_source_get_extension(source, E_SOURCE_EXTENSION_WEBDAV_BACKEND))));
        if (address.contains(u'@'))
            return address;
    }
    if (eds::e_source_has_extension(source, E_SOURCE_EXTENSION_AUTHENTICATION)) {
        const QString user = fromUtf8(eds::e_source_authentication_get_user(
            eds::cast<ESourceAuthentication>(eds::e_source_get_extension(source, E_SOURCE_EXTENSION_AUTHENTICATION))));
        if (user.contains(u'@'))
            return user;
    }
    return {};
}

} // namespace

EdsSourceRegistry::EdsSourceRegistry(Events events, eds::CallsInFlight& calls)
    : events_(std::move(events)), calls_(calls)
{
}

EdsSourceRegistry::~EdsSourceRegistry() { stop(); }

void EdsSourceRegistry::follow()
{
    context_ = g_main_context_ref_thread_default();
    // Asked to start when it is not running, as the desktop's calendar does.
    watch_ = g_bus_watch_name(
        G_BUS_TYPE_SESSION, registryBusName, G_BUS_NAME_WATCHER_FLAGS_AUTO_START,
        [](GDBusConnection*, const gchar*, const gchar*, gpointer data) {
            static_cast<EdsSourceRegistry*>(data)->appeared();
        },
        [](GDBusConnection*, const gchar*, gpointer data) { static_cast<EdsSourceRegistry*>(data)->vanished(); }, this,
        nullptr);
}

void EdsSourceRegistry::stop()
{
    if (watch_)
        g_bus_unwatch_name(watch_), watch_ = 0;
    held_ = false;
    if (retry_)
        g_source_destroy(retry_), g_source_unref(retry_), retry_ = nullptr;
    if (cancellable_) {
        g_cancellable_cancel(cancellable_);
        g_clear_object(&cancellable_);
    }
    if (registry_) {
        g_signal_handlers_disconnect_by_data(registry_, this);
        g_clear_object(&registry_);
    }
    if (context_)
        g_main_context_unref(context_), context_ = nullptr;
}

void EdsSourceRegistry::appeared()
{
    held_ = true;
    qCInfo(lcCalendarService) << "Servizio dei calendari del desktop disponibile";
    // The registry's client follows the service through its restarts: the
    // sources it holds are bound to the new process's as they come back, and
    // a source added or removed meanwhile is said as any other.
    if (registry_)
        events_.opened();
    else
        open();
}

void EdsSourceRegistry::vanished()
{
    held_ = false;
    if (registry_)
        qCWarning(lcCalendarService) << "Servizio dei calendari del desktop non più disponibile";
    events_.vanished();
}

// The library's registry client is one per process. One let go of is
// finished on this thread's context, which runs what is due meanwhile (the
// service's name back at once among it), and a client asked for then is the
// one being finished, holding no source and never told of one again. So the
// client is made once and kept: it follows the service's restarts itself.
// Nor is an opening under way cancelled when the service goes: an opening
// asked for meanwhile would be handed the same answer, the cancellation.
void EdsSourceRegistry::open()
{
    if (registry_ || cancellable_)
        return;
    cancellable_ = g_cancellable_new();
    calls_.started();
    eds::e_source_registry_new(
        cancellable_,
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto* self = static_cast<EdsSourceRegistry*>(data);
            self->calls_.answered();
            GError* error = nullptr;
            ESourceRegistry* registry = eds::e_source_registry_new_finish(result, &error);
            if (registry) {
                self->opened(registry);
                return;
            }
            // Cancelled only when the store stops.
            if (self->cancellable_)
                self->failed(fromUtf8(error->message));
            g_error_free(error);
        },
        this);
}

void EdsSourceRegistry::failed(const QString& why)
{
    g_clear_object(&cancellable_);
    // While its name is held (the answer came from the process that went,
    // or the one there answered nothing of use) the service is asked again,
    // later each time; without it, when it is back.
    if (held_) {
        qCWarning(lcCalendarService).noquote() << "Servizio dei calendari non raggiungibile:" << why
                                               << QStringLiteral("(riprovo tra %1 s)").arg(retryDelayS_);
        retry_ = g_timeout_source_new_seconds(guint(retryDelayS_));
        g_source_set_callback(
            retry_,
            [](gpointer data) -> gboolean {
                auto* self = static_cast<EdsSourceRegistry*>(data);
                g_source_unref(self->retry_);
                self->retry_ = nullptr;
                if (self->held_)
                    self->open();
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
        g_source_attach(retry_, context_);
        retryDelayS_ = std::min(retryDelayS_ * 2, longestRetryS);
    } else {
        qCWarning(lcCalendarService).noquote() << "Servizio dei calendari non raggiungibile:" << why;
    }
    events_.failed();
}

void EdsSourceRegistry::opened(ESourceRegistry* registry)
{
    registry_ = registry;
    retryDelayS_ = 1;
    auto changed = +[](ESourceRegistry*, ESource*, gpointer data) {
        auto* self = static_cast<EdsSourceRegistry*>(data);
        if (self->isOpen())
            self->events_.sourcesChanged();
    };
    for (const char* name : {"source-added", "source-removed", "source-enabled", "source-disabled", "source-changed"})
        g_signal_connect(registry_, name, G_CALLBACK(changed), this);
    g_signal_connect(registry_, "credentials-required",
                     G_CALLBACK(+[](ESourceRegistry*, ESource* source, ESourceCredentialsReason reason, const gchar*,
                                    GTlsCertificateFlags, const GError* error, gpointer data) {
                         static_cast<EdsSourceRegistry*>(data)->events_.credentialsRequired(source, reason, error);
                     }),
                     this);
    // Gone again while it was asked: told when it is back.
    if (held_)
        events_.opened();
}

// The account a source belongs to: its collection's (or its parent's)
// name and the address it signs in with.
EdsSourceRegistry::Listed EdsSourceRegistry::describe(ESource* source) const
{
    Listed described;
    described.uid = fromUtf8(eds::e_source_get_uid(source));
    described.title = fromUtf8(eds::e_source_get_display_name(source));
    if (eds::e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
        described.color = normalizedColor(eds::e_source_selectable_get_color(
            eds::cast<ESourceSelectable>(eds::e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR))));
    QString name;
    QString address;
    GRef<ESource> collection(eds::e_source_registry_find_extension(registry_, source, E_SOURCE_EXTENSION_COLLECTION));
    if (collection) {
        name = fromUtf8(eds::e_source_get_display_name(collection.get()));
        address = fromUtf8(eds::e_source_collection_get_identity(eds::cast<ESourceCollection>(
            eds::e_source_get_extension(collection.get(), E_SOURCE_EXTENSION_COLLECTION))));
    } else if (const char* parent = eds::e_source_get_parent(source); parent && *parent) {
        if (GRef<ESource> owner(eds::e_source_registry_ref_source(registry_, parent)); owner)
            name = fromUtf8(eds::e_source_get_display_name(owner.get()));
    }
    if (!address.contains(u'@'))
        address = ownAddressOf(source);
    if (!address.contains(u'@'))
        address.clear();
    described.account = name.isEmpty() ? address
        : address.isEmpty() || name.contains(address, Qt::CaseInsensitive)
        ? name
        : QStringLiteral("%1 (%2)").arg(name, address);
    return described;
}

// The user's addresses: the desktop's mail identities and the address
// each calendar account signs in with.
void EdsSourceRegistry::collectOwnAddresses()
{
    ownAddresses_.clear();
    GList* identities = eds::e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_MAIL_IDENTITY);
    for (GList* item = identities; item; item = item->next) {
        const QString address = fromUtf8(eds::e_source_mail_identity_get_address(eds::cast<ESourceMailIdentity>(
            eds::e_source_get_extension(eds::cast<ESource>(item->data), E_SOURCE_EXTENSION_MAIL_IDENTITY))));
        if (const auto normalized = ICalendarFile::normalizedAddress(address))
            ownAddresses_.insert(*normalized);
    }
    g_list_free_full(identities, g_object_unref);
    GList* collections = eds::e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_COLLECTION);
    for (GList* item = collections; item; item = item->next) {
        const QString identity = fromUtf8(eds::e_source_collection_get_identity(eds::cast<ESourceCollection>(
            eds::e_source_get_extension(eds::cast<ESource>(item->data), E_SOURCE_EXTENSION_COLLECTION))));
        if (const auto normalized = ICalendarFile::normalizedAddress(identity))
            ownAddresses_.insert(*normalized);
    }
    g_list_free_full(collections, g_object_unref);
}

std::vector<EdsSourceRegistry::Listed> EdsSourceRegistry::enabledCalendars()
{
    std::vector<Listed> listed;
    if (!registry_)
        return listed;
    collectOwnAddresses();
    GList* all = eds::e_source_registry_list_sources(registry_, E_SOURCE_EXTENSION_CALENDAR);
    for (GList* item = all; item; item = item->next) {
        ESource* source = eds::cast<ESource>(item->data);
        // A calendar the desktop turned off is not one the user sees.
        if (!eds::e_source_registry_check_enabled(registry_, source))
            continue;
        Listed described = describe(source);
        if (described.uid.isEmpty())
            continue;
        if (const auto normalized = ICalendarFile::normalizedAddress(ownAddressOf(source)))
            ownAddresses_.insert(*normalized);
        described.source.reset(eds::cast<ESource>(g_object_ref(source)));
        listed.push_back(std::move(described));
    }
    g_list_free_full(all, g_object_unref);
    return listed;
}

} // namespace talvo::platform
