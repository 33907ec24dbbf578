#pragma once

// The permissions tab of the settings window: the microphone, speech
// recognition and the calendar, each granted or not with the button that
// asks for it (or opens the settings that can change it); speech
// recognition, which needs no permission here but its model, says whether
// the model is installed and offers the model itself; the system audio,
// which needs nothing asked ahead, as a note; and the way back to the
// onboarding. The statuses are read when the window opens and again after
// every request, never on their own. Main thread only.

#include "Platform/Permissions/PermissionCatalog.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>

namespace talvo::desk {

class SettingsEnvironment;
class SpeechModelOfferModel;

class PermissionsSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY statusesChanged)
    // The speech row's offer of the model; null: the row has no action.
    Q_PROPERTY(talvo::desk::SpeechModelOfferModel* speechModel READ speechModel CONSTANT)
    Q_MOC_INCLUDE("Talvo_Desk/Common/SpeechModelOfferModel.h")

public:
    // The kinds the tab lists, in order.
    static const QList<platform::PermissionKind>& listedKinds();
    // The symbol that stands for a kind, here and in the onboarding.
    static QString symbol(platform::PermissionKind kind);

    // `afterRequest` runs once a request has been answered (the window reads
    // every status again). The environment must outlive the model.
    PermissionsSettingsModel(SettingsEnvironment& environment, std::function<void()> afterRequest,
                             QObject* parent = nullptr);

    const platform::PermissionCatalog::Statuses& statuses() const { return statuses_; }
    // Reads the listed kinds' statuses again.
    void refresh();
    // [{kind, title, detail, icon, granted, status, button, offersModel}]: "" as the button of a
    // granted kind, and of speech, whose row offers the model instead.
    QVariantList rows() const;
    SpeechModelOfferModel* speechModel() const;
    // The button of a kind without `granted`: the settings for a refusal, else a request.
    static QString buttonText(std::optional<platform::PermissionStatus> status);

    // Starts the request and returns at once.
    Q_INVOKABLE void request(const QString& kind);
    Q_INVOKABLE void openOnboarding();

Q_SIGNALS:
    void statusesChanged();

private:
    SettingsEnvironment& environment_;
    std::function<void()> afterRequest_;
    platform::PermissionCatalog::Statuses statuses_;
};

} // namespace talvo::desk
