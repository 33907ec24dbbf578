#include "Platform/Calendar/EdsSourceRegistry.h"

#include "Platform/Calendar/ICalendarFile.h"
#include "Support/Log.h"

#include <QRegularExpression>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcCalendarService, "Calendar")

namespace {

constexpr const char* registryBusName = "org.gnome.evolution.dataserver.Sources5";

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
    close();
}

void EdsSourceRegistry::close()
{
    if (cancellable_) {
        g_cancellable_cancel(cancellable_);
        g_clear_object(&cancellable_);
    }
    if (registry_) {
        g_signal_handlers_disconnect_by_data(registry_, this);
        g_clear_object(&registry_);
    }
}

void EdsSourceRegistry::appeared()
{
    if (registry_ || cancellable_)
        return;
    qCInfo(lcCalendarService) << "Servizio dei calendari del desktop disponibile";
    cancellable_ = g_cancellable_new();
    calls_.started();
    eds::e_source_registry_new(
        cancellable_,
        [](GObject*, GAsyncResult* result, gpointer data) {
            auto* self = static_cast<EdsSourceRegistry*>(data);
            self->calls_.answered();
            GError* error = nullptr;
            ESourceRegistry* registry = eds::e_source_registry_new_finish(result, &error);
            if (!registry) {
                if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
                    qCWarning(lcCalendarService)
                        << "Servizio dei calendari non raggiungibile:" << fromUtf8(error->message);
                    g_clear_object(&self->cancellable_);
                    self->events_.failed();
                }
                g_error_free(error);
                return;
            }
            self->opened(registry);
        },
        this);
}

void EdsSourceRegistry::vanished()
{
    if (registry_)
        qCWarning(lcCalendarService) << "Servizio dei calendari del desktop non più disponibile";
    events_.vanished();
}

void EdsSourceRegistry::opened(ESourceRegistry* registry)
{
    registry_ = registry;
    auto changed = +[](ESourceRegistry*, ESource*, gpointer data) {
        static_cast<EdsSourceRegistry*>(data)->events_.sourcesChanged();
    };
    for (const char* name : {"source-added", "source-removed", "source-enabled", "source-disabled", "source-changed"})
        g_signal_connect(registry_, name, G_CALLBACK(changed), this);
    g_signal_connect(registry_, "credentials-required",
                     G_CALLBACK(+[](ESourceRegistry*, ESource* source, ESourceCredentialsReason reason, const gchar*,
                                    GTlsCertificateFlags, const GError* error, gpointer data) {
                         static_cast<EdsSourceRegistry*>(data)->events_.credentialsRequired(source, reason, error);
                     }),
                     this);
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
