/*
 * Builds the permission rows of the settings window and sends a row's request to the platform.
 * refresh reads the statuses into statuses_ and signals; rows then joins them with titles, icons
 * and button texts. A row's kind goes out as text and comes back to request in the same form.
 * Speech is the exception throughout: it stands for an installed model, so it has no button and
 * cannot be requested.
 */
#include "Talvo_Desk/Settings/PermissionsSettingsModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Settings/SettingsEnvironment.h"

#include <QPointer>
#include <QVariantMap>

namespace talvo::desk {

namespace {

using platform::PermissionKind;
using platform::PermissionStatus;

} // namespace

// Covers system audio as well, although listedKinds leaves that kind out.
QString PermissionsSettingsModel::symbol(PermissionKind kind)
{
    switch (kind) {
    case PermissionKind::microphone:
        return QStringLiteral("mic.fill");
    case PermissionKind::systemAudio:
        return QStringLiteral("speaker.wave.2.fill");
    case PermissionKind::speech:
        return QStringLiteral("text.viewfinder");
    case PermissionKind::calendar:
        return QStringLiteral("calendar");
    }
    return {};
}

const QList<PermissionKind>& PermissionsSettingsModel::listedKinds()
{
    // Sets both the order of the rows and which statuses refresh asks for. Built on the first call
    // and kept, so the returned reference stays valid.
    static const QList<PermissionKind> kinds{PermissionKind::microphone, PermissionKind::speech,
                                             PermissionKind::calendar};
    return kinds;
}

// No status is read here: until the first refresh the rows show each kind as not granted.
PermissionsSettingsModel::PermissionsSettingsModel(SettingsEnvironment& environment, std::function<void()> afterRequest,
                                                   QObject* parent)
    : QObject(parent), environment_(environment), afterRequest_(std::move(afterRequest))
{
}

void PermissionsSettingsModel::refresh()
{
    statuses_ = environment_.permissions().statuses(listedKinds());
    Q_EMIT statusesChanged();
}

QString PermissionsSettingsModel::buttonText(std::optional<PermissionStatus> status)
{
    // An unknown status compares unequal to needsSettings and so gets the "allow" text.
    return status == PermissionStatus::needsSettings ? text("mac.permission.openSettings")
                                                     : text("mac.permission.allow");
}

QVariantList PermissionsSettingsModel::rows() const
{
    QVariantList rows;
    for (const PermissionKind kind : listedKinds()) {
        const auto found = statuses_.constFind(kind);
        const std::optional<PermissionStatus> status =
            found == statuses_.constEnd() ? std::nullopt : std::optional(*found);
        const bool granted = status == PermissionStatus::granted;
        // On Linux speech recognition is only its model: installed or not, nothing to allow.
        const bool isModel = kind == PermissionKind::speech;
        // The macro only marks the key for the translation tools and leaves the string as it is;
        // the lookup happens in the text call below.
        const char* statusKey = isModel
            ? (granted ? QT_TRID_NOOP("mac.speechModel.status.installed")
                       : QT_TRID_NOOP("mac.speechModel.status.missing"))
            : (granted ? QT_TRID_NOOP("mac.permission.granted") : QT_TRID_NOOP("mac.permission.notGranted"));
        const QString statusText = text(statusKey);
        // Examples: a microphone not granted has a button and no model offer; a missing speech
        // model has an empty button and offers the model only if the environment has an offer; a
        // granted kind has neither.
        rows.append(QVariantMap{{QStringLiteral("kind"), platform::permissionRawValue(kind)},
                                {QStringLiteral("title"), platform::permissionTitle(kind)},
                                {QStringLiteral("detail"), environment_.permissions().detail(kind)},
                                {QStringLiteral("icon"), symbol(kind)},
                                {QStringLiteral("granted"), granted},
                                {QStringLiteral("status"), statusText},
                                {QStringLiteral("button"), granted || isModel ? QString() : buttonText(status)},
                                {QStringLiteral("offersModel"), isModel && !granted && speechModel()}});
    }
    return rows;
}

SpeechModelOfferModel* PermissionsSettingsModel::speechModel() const { return environment_.speechModel(); }

void PermissionsSettingsModel::request(const QString& kind)
{
    const auto parsed = platform::permissionKind(kind);
    // Unknown text is dropped, and speech has nothing to ask the system for.
    if (!parsed || *parsed == PermissionKind::speech)
        return;
    // The model may be destroyed while the user is still answering, so the guarded pointer is
    // tested again after the await. It is a parameter, not a capture, because the coroutine's
    // frame keeps parameters alive.
    [](QPointer<PermissionsSettingsModel> self, PermissionKind kind) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto asking = self->environment_.permissions().request(kind);
        co_await asking;
        // Runs whatever the answer was, if a callback was given. The statuses are not read again
        // here, so the rows change only with a later refresh.
        if (self && self->afterRequest_)
            self->afterRequest_();
    }(QPointer<PermissionsSettingsModel>(this), *parsed);
}

void PermissionsSettingsModel::openOnboarding() { environment_.openOnboarding(); }

} // namespace talvo::desk

#include "moc_PermissionsSettingsModel.cpp"
