#pragma once

// The onboarding a new user goes through once, in its own window: sign in
// (welcome; where the installation can never sign in, only what it lacks),
// the permissions, and the note template of the meetings. The view
// model holds the flow (the step, the direction of the last move, the
// welcome page skipped once when the user is already signed in), what each
// page shows and every button's action; the QML lays it out. Finishing
// stores the chosen template as the default and as the next meeting's,
// marks the onboarding done and opens the library; closing the window by
// any means marks it done too. Main thread only.

#include "Platform/Permissions/PermissionCatalog.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/Onboarding/OnboardingQuestion.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class OnboardingEnvironment;

class OnboardingViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the onboarding window")
    // 0 welcome, 1 permissions, 2 template.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    // +1 after a move forward, -1 after a move back.
    Q_PROPERTY(double direction READ direction NOTIFY stepChanged)
    Q_PROPERTY(QString stepCounterText READ stepCounterText NOTIFY stepChanged)
    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY stepChanged)
    Q_PROPERTY(QString title READ title NOTIFY stepChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stepChanged)

    Q_PROPERTY(bool showsBack READ showsBack NOTIFY stepChanged)
    Q_PROPERTY(bool showsLater READ showsLater NOTIFY flowChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY flowChanged)
    // "checkmark" on the last step, "arrow.right" before.
    Q_PROPERTY(QString primaryIcon READ primaryIcon NOTIFY stepChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY flowChanged)

    // "unknown", "signedOut" or "signedIn".
    Q_PROPERTY(QString signInPhase READ signInPhase NOTIFY flowChanged)
    Q_PROPERTY(QString signedInText READ signedInText NOTIFY flowChanged)
    Q_PROPERTY(QString signInError READ signInError NOTIFY flowChanged)
    Q_PROPERTY(QString configurationError READ configurationError NOTIFY flowChanged)
    // Signed out where no sign-in can ever happen: why, and that recording
    // works; the welcome page then offers no sign-in and goes on.
    Q_PROPERTY(QString signInUnavailableText READ signInUnavailableText NOTIFY flowChanged)

    // {kind, title, detail, symbol, status, control, buttonText}; control is
    // "granted", "atFirstUse", "progress" or "button".
    Q_PROPERTY(QVariantList permissionCards READ permissionCards NOTIFY permissionsChanged)
    Q_PROPERTY(bool showsScreenCaptureNotice READ showsScreenCaptureNotice CONSTANT)
    Q_PROPERTY(QString screenCaptureNotice READ screenCaptureNotice CONSTANT)
    // Speech recognition's model, after the permissions; null: not offered.
    Q_PROPERTY(talvo::desk::SpeechModelOfferModel* speechModel READ speechModel CONSTANT)

    // {key, title, detail, selected}; the first row, key "", is no template.
    Q_PROPERTY(QVariantList templateRows READ templateRows NOTIFY templatesChanged)
    Q_PROPERTY(QString templateKey READ templateKeyText NOTIFY templatesChanged)
    // Where the app is found afterwards: the tray, or the library window without one.
    Q_PROPERTY(QString whereHint READ whereHint CONSTANT)
    Q_PROPERTY(bool pointsToTray READ pointsToTray CONSTANT)
    // A question asked over the page (the calendar's consent), in the window's look.
    Q_PROPERTY(talvo::desk::OnboardingQuestion* question READ question CONSTANT)

public:
    enum class Step { welcome = 0, permissions = 1, templates = 2 };

    // The kinds the permissions page shows, in order.
    static const QList<platform::PermissionKind>& shownPermissions();

    explicit OnboardingViewModel(OnboardingEnvironment& environment, QObject* parent = nullptr);
    ~OnboardingViewModel() override;

    // A new window: the first page, the stored default template.
    Q_INVOKABLE void reset();
    // The window appeared: restores the sign-in, moves past the welcome page
    // once when signed in, reloads the templates. Done when the returned task is.
    QCoro::Task<> appeared();
    Q_INVOKABLE void startAppearance();
    Q_INVOKABLE void advance();
    Q_INVOKABLE void back();
    Q_INVOKABLE void later();
    Q_INVOKABLE void chooseTemplate(const QString& key);
    Q_INVOKABLE void requestPermission(const QString& kind);
    // Reads the shown permissions again: on the page's appearance, after a
    // request and whenever the app becomes active again on that page.
    Q_INVOKABLE void refreshPermissions();
    // The app is in front again (back from another program's settings, or the
    // window's first activation): the permissions page reads its cards again.
    // Elsewhere nothing shows them and reaching the page reads them afresh;
    // reading the microphone means talking to the sound server.
    void becameActive();
    // The window closed, by finishing or otherwise.
    Q_INVOKABLE void windowClosed();

    Step currentStep() const { return step_; }
    int step() const { return static_cast<int>(step_); }
    static int stepCount() { return 3; }
    double direction() const { return direction_; }
    QString stepCounterText() const;
    QString eyebrow() const;
    QString title() const;
    QString subtitle() const;
    bool showsBack() const { return step_ != Step::welcome; }
    bool showsLater() const;
    QString primaryTitle() const;
    QString primaryIcon() const;
    bool isBusy() const;
    QString signInPhase() const;
    QString signedInText() const;
    QString signInError() const;
    QString configurationError() const;
    // Whether this installation can sign in at all.
    bool canSignIn() const;
    QString signInUnavailableText() const;
    QVariantList permissionCards() const;
    const platform::PermissionCatalog::Statuses& statuses() const { return statuses_; }
    bool isRequesting(platform::PermissionKind kind) const { return requesting_.contains(kind); }
    bool showsScreenCaptureNotice() const;
    QString screenCaptureNotice() const;
    SpeechModelOfferModel* speechModel() const;
    QVariantList templateRows() const;
    const std::optional<QString>& templateKey() const { return templateKey_; }
    QString templateKeyText() const { return templateKey_.value_or(QString()); }
    bool pointsToTray() const;
    QString whereHint() const;
    OnboardingQuestion* question() const { return question_; }

    // The primary button's sign-in, awaited by tests.
    QCoro::Task<> signInAndContinue();
    QCoro::Task<> request(platform::PermissionKind kind);

Q_SIGNALS:
    void stepChanged();
    // The flow moved to a page, forward or back: the page's entrance. A showing
    // that starts afresh on the welcome changes the step without moving.
    void pageReached();
    void flowChanged();
    void permissionsChanged();
    void templatesChanged();

private:
    void go(Step target);
    void finish();
    bool isSignedIn() const;

    OnboardingEnvironment& environment_;
    Step step_ = Step::welcome;
    double direction_ = 1.0;
    bool didSkipSignedInStep_ = false;
    std::optional<QString> templateKey_;
    platform::PermissionCatalog::Statuses statuses_;
    QList<platform::PermissionKind> requesting_;
    // Each window's appearance task; a newer one or the view model's end stops the older.
    int appearance_ = 0;
    OnboardingQuestion* question_; // a child
};

} // namespace talvo::desk
