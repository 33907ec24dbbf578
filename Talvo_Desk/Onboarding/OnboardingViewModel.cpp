/*
 * Drives a flow of three pages (welcome, permissions, template) by keeping the current step and
 * emitting the change signals the QML properties hang on. Buttons and a successful sign-in move
 * through go(), while reset() sets the step itself. The sign-in state is read live from the
 * environment's store, whereas permission statuses are a cached copy that refreshPermissions()
 * renews. Slow work runs in coroutines that hold a QPointer to the view model and test it before
 * touching members after a wait, since the object may be gone by then. The counter appearance_
 * tells a waiting appeared() that a newer showing or a close has overtaken it.
 */
#include "Talvo_Desk/Onboarding/OnboardingViewModel.h"

#include "Talvo_Desk/Settings/PermissionsSettingsModel.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Sources/CaptureInterfaces.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/Common/SignInAvailability.h"
#include "Talvo_Desk/Onboarding/OnboardingEnvironment.h"

#include <QVariantMap>

namespace talvo::desk {

namespace {

using platform::PermissionKind;
using platform::PermissionStatus;

// Holds translation ids, not translated text. The pointers refer to string literals, which live as
// long as the program, so nothing here owns memory.
struct OnboardingPageTexts {
    const char* eyebrow;
    const char* title;
    const char* subtitle;
};

// Indexed by step(), so the rows must stay in the order of Step and number as many as stepCount()
// returns: step 1 reads the second row, the permissions. QT_TRID_NOOP only marks an id for the
// translation tools; qtTrId() in the getters looks the text up when it is read.
constexpr OnboardingPageTexts onboardingPages[] = {
    {QT_TRID_NOOP("mac.onboarding.progress.welcome"), QT_TRID_NOOP("mac.onboarding.welcome.title"),
     QT_TRID_NOOP("mac.onboarding.welcome.subtitle")},
    {QT_TRID_NOOP("mac.onboarding.progress.permissions"), QT_TRID_NOOP("mac.onboarding.permissions.title"),
     QT_TRID_NOOP("mac.onboarding.permissions.subtitle")},
    {QT_TRID_NOOP("mac.onboarding.progress.template"), QT_TRID_NOOP("mac.onboarding.template.title"),
     QT_TRID_NOOP("mac.onboarding.template.subtitle")},
};

// The names end up in the "status" entry of the permission cards, so changing one changes what the
// QML receives. The switch has no default, which lets a compiler warn when a new status is not
// handled; a value outside the enum reads as requestable.
QString onboardingStatusName(PermissionStatus status)
{
    switch (status) {
    case PermissionStatus::granted:
        return QStringLiteral("granted");
    case PermissionStatus::requestable:
        return QStringLiteral("requestable");
    case PermissionStatus::needsSettings:
        return QStringLiteral("needsSettings");
    case PermissionStatus::atFirstUse:
        return QStringLiteral("atFirstUse");
    }
    return QStringLiteral("requestable");
}

} // namespace

// The list is built on the first call and shared afterwards. Its order is the order of the cards,
// and refreshPermissions() reads exactly these kinds.
const QList<PermissionKind>& OnboardingViewModel::shownPermissions()
{
    static const QList<PermissionKind> kinds{PermissionKind::microphone, PermissionKind::systemAudio,
                                             PermissionKind::calendar};
    return kinds;
}

OnboardingViewModel::OnboardingViewModel(OnboardingEnvironment& environment, QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , templateKey_(environment.defaultNoteTemplate())
    , question_(new OnboardingQuestion(this))
{
    // The store's signals are forwarded as they are, because the getters ask the store again and
    // keep no copy. With this object as receiver, Qt drops the connections when it is destroyed.
    auth::DesktopAuthStore& auth = environment_.auth();
    connect(&auth, &auth::DesktopAuthStore::stateChanged, this, &OnboardingViewModel::flowChanged);
    connect(&auth, &auth::DesktopAuthStore::isBusyChanged, this, &OnboardingViewModel::flowChanged);
    connect(&auth, &auth::DesktopAuthStore::lastErrorChanged, this, &OnboardingViewModel::flowChanged);
    connect(&environment_, &OnboardingEnvironment::configurationErrorChanged, this, &OnboardingViewModel::flowChanged);
    connect(&environment_.templates(), &NoteTemplateList::templatesChanged, this,
            &OnboardingViewModel::templatesChanged);
}

OnboardingViewModel::~OnboardingViewModel() = default;

void OnboardingViewModel::reset()
{
    // An appeared() still waiting for the session holds the old number, so it can no longer move
    // the page that has just been reset.
    ++appearance_;
    step_ = Step::welcome;
    direction_ = 1.0;
    didSkipSignedInStep_ = false;
    templateKey_ = environment_.defaultNoteTemplate();
    statuses_.clear();
    requesting_.clear();
    emit stepChanged();
    emit flowChanged();
    emit permissionsChanged();
    emit templatesChanged();
}

// Takes a number of its own, waits for the session to be restored, then goes on only if that
// number is still the current one. When the user is signed out it ends there and the welcome page
// stays.
QCoro::Task<> OnboardingViewModel::appeared()
{
    const int appearance = ++appearance_;
    QPointer<OnboardingViewModel> self(this);
    QPointer<auth::DesktopAuthStore> auth(&environment_.auth());
    auto restoring = auth->restoreSession();
    co_await restoring;
    // Everything may have changed during the wait: the view model or the store destroyed, the
    // window closed or shown again. The view model is tested first because the later conditions
    // read its members.
    if (!self || !auth || self->appearance_ != appearance || !auth->isSignedIn())
        co_return;
    // Skips the welcome page at most once between two resets, and not when the user has already
    // moved on. Without the flag, a user who went back to the welcome page would be pushed forward
    // by the next appearance.
    if (!self->didSkipSignedInStep_ && self->step_ == Step::welcome) {
        self->didSkipSignedInStep_ = true;
        self->go(Step::permissions);
    }
    auto refreshing = self->environment_.templates().refresh();
    co_await refreshing;
}

void OnboardingViewModel::startAppearance()
{
    // The lambda captures nothing and takes the pointer as a parameter, because parameters are
    // copied into the coroutine's frame. A capture would live in the temporary lambda, which is
    // gone once this statement ends while the coroutine may still be waiting.
    [](QPointer<OnboardingViewModel> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto appearing = self->appeared();
        co_await appearing;
    }(QPointer<OnboardingViewModel>(this));
}

bool OnboardingViewModel::isSignedIn() const { return environment_.auth().isSignedIn(); }

// The single place where a button or a sign-in changes the page. The sign of the direction comes
// from comparing step numbers: from templates (2) to permissions (1) gives -1, from welcome (0) to
// permissions (1) gives +1. Going to the current page also gives +1.
void OnboardingViewModel::go(Step target)
{
    direction_ = static_cast<int>(target) < static_cast<int>(step_) ? -1.0 : 1.0;
    const bool changed = target != step_;
    step_ = target;
    // The step is already stored, so listeners to permissionsChanged see the new page. Reaching
    // permissions while already there keeps the statuses and the requests in progress.
    if (target == Step::permissions && changed) {
        // A page that comes back starts afresh, filled again at once.
        statuses_.clear();
        requesting_.clear();
        refreshPermissions();
    }
    // flowChanged is needed besides stepChanged because showsLater and primaryTitle depend on the
    // step but are announced through flowChanged.
    emit stepChanged();
    emit pageReached();
    emit flowChanged();
}

// Does nothing while the store is busy, so a second click cannot start another sign-in. The
// welcome page goes straight on when the user is signed in or can never sign in here; otherwise
// the move waits for signInAndContinue().
void OnboardingViewModel::advance()
{
    if (isBusy())
        return;
    switch (step_) {
    case Step::welcome:
        if (isSignedIn() || !canSignIn()) {
            go(Step::permissions);
        } else {
            [](QPointer<OnboardingViewModel> self) -> QCoro::Task<> {
                if (!self)
                    co_return;
                auto signingIn = self->signInAndContinue();
                co_await signingIn;
            }(QPointer<OnboardingViewModel>(this));
        }
        return;
    case Step::permissions:
        go(Step::templates);
        return;
    case Step::templates:
        finish();
        return;
    }
}

// The templates are refreshed before the move, so the page changes only after that wait as well.
// Both pointers are tested after the sign-in, and the view model once more after the refresh.
QCoro::Task<> OnboardingViewModel::signInAndContinue()
{
    QPointer<OnboardingViewModel> self(this);
    QPointer<auth::DesktopAuthStore> auth(&environment_.auth());
    auto signingIn = auth->signIn();
    co_await signingIn;
    // A failed or cancelled sign-in stays on the welcome page, which shows the error.
    if (!self || !auth || !auth->isSignedIn())
        co_return;
    auto refreshing = self->environment_.templates().refresh();
    co_await refreshing;
    if (self)
        self->go(Step::permissions);
}

// Relies on the consecutive numbers of Step: from templates, 2 - 1 gives permissions. The guard
// keeps the welcome page from yielding -1, which would index outside the page texts.
void OnboardingViewModel::back()
{
    if (step_ != Step::welcome)
        go(static_cast<Step>(static_cast<int>(step_) - 1));
}

void OnboardingViewModel::later()
{
    if (showsLater())
        go(Step::permissions);
}

// An unset templateKey_ is passed on too and stands for no template. Closing comes last, after the
// choice is stored and the library opened.
void OnboardingViewModel::finish()
{
    environment_.setDefaultNoteTemplate(templateKey_);
    environment_.setPendingTemplateKey(templateKey_);
    environment_.markOnboardingCompleted();
    environment_.openLibrary();
    environment_.closeOnboarding();
}

// Raising the counter stops an appeared() that is still waiting from moving the page of a closed
// window.
void OnboardingViewModel::windowClosed()
{
    ++appearance_;
    environment_.markOnboardingCompleted();
}

void OnboardingViewModel::chooseTemplate(const QString& key)
{
    // The row for no template carries an empty key, which becomes nullopt here. Choosing the
    // selected row again emits nothing.
    std::optional<QString> chosen = key.isEmpty() ? std::nullopt : std::optional(key);
    if (chosen == templateKey_)
        return;
    templateKey_ = std::move(chosen);
    emit templatesChanged();
}

// Emits only when a status differs from the cached ones, so repeated activations do not rebuild
// the cards. After go() has cleared the cache, any non-empty reading counts as a change.
void OnboardingViewModel::refreshPermissions()
{
    platform::PermissionCatalog::Statuses read = environment_.permissions().statuses(shownPermissions());
    if (read == statuses_)
        return;
    statuses_ = std::move(read);
    emit permissionsChanged();
}

void OnboardingViewModel::becameActive()
{
    if (step_ == Step::permissions)
        refreshPermissions();
}

// A name that is no known kind is ignored, and so is a kind whose request is still running, so two
// clicks on one card make one request. Different kinds may be requested side by side.
void OnboardingViewModel::requestPermission(const QString& kind)
{
    const std::optional<PermissionKind> parsed = platform::permissionKind(kind);
    if (!parsed || requesting_.contains(*parsed))
        return;
    [](QPointer<OnboardingViewModel> self, PermissionKind which) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto requesting = self->request(which);
        co_await requesting;
    }(QPointer<OnboardingViewModel>(this), *parsed);
}

// The kind stays in requesting_ for the length of the wait, which turns its card's button into a
// progress mark.
QCoro::Task<> OnboardingViewModel::request(PermissionKind kind)
{
    QPointer<OnboardingViewModel> self(this);
    requesting_.append(kind);
    emit permissionsChanged();
    auto asking = environment_.permissions().request(kind);
    co_await asking;
    if (!self)
        co_return;
    // The signal is emitted here as well as in refreshPermissions(), which stays silent when the
    // status is unchanged. After a refusal that leaves the status as it was, the card would
    // otherwise keep showing progress. Removing a kind that go() or reset() has already cleared
    // does no harm.
    self->requesting_.removeAll(kind);
    emit self->permissionsChanged();
    self->refreshPermissions();
}

QString OnboardingViewModel::stepCounterText() const
{
    // Steps count from 0 and the text from 1, so the permissions page passes 2 and 3.
    return text("mac.onboarding.stepCounter %lld %lld", step() + 1, stepCount());
}

QString OnboardingViewModel::eyebrow() const { return qtTrId(onboardingPages[step()].eyebrow); }

QString OnboardingViewModel::title() const { return qtTrId(onboardingPages[step()].title); }

QString OnboardingViewModel::subtitle() const { return qtTrId(onboardingPages[step()].subtitle); }

bool OnboardingViewModel::showsLater() const { return step_ == Step::welcome && !isSignedIn() && canSignIn(); }

QString OnboardingViewModel::primaryTitle() const
{
    switch (step_) {
    case Step::welcome:
        // The same condition as in advance(), so that the label matches what the button does;
        // change the two together.
        return isSignedIn() || !canSignIn() ? text("mac.onboarding.next") : text("mac.common.signIn");
    case Step::permissions:
        return text("mac.onboarding.next");
    case Step::templates:
        return text("mac.onboarding.start");
    }
    return {};
}

QString OnboardingViewModel::primaryIcon() const
{
    return step_ == Step::templates ? QStringLiteral("checkmark") : QStringLiteral("arrow.right");
}

bool OnboardingViewModel::isBusy() const { return environment_.auth().isBusy(); }

QString OnboardingViewModel::signInPhase() const
{
    switch (environment_.auth().state().kind) {
    case auth::AuthState::Kind::unknown:
        return QStringLiteral("unknown");
    case auth::AuthState::Kind::signedOut:
        return QStringLiteral("signedOut");
    case auth::AuthState::Kind::signedIn:
        return QStringLiteral("signedIn");
    }
    return QStringLiteral("unknown");
}

QString OnboardingViewModel::signedInText() const
{
    const std::optional<auth::AuthUser>& user = environment_.auth().state().user;
    if (!user)
        return {};
    // Takes the first that is present and not empty: the name, then the email, then the subject. A
    // user with an empty name and an email is shown by the email.
    const QString who = user->name && !user->name->isEmpty() ? *user->name
        : user->email && !user->email->isEmpty()             ? *user->email
                                                             : user->subject;
    return text("mac.onboarding.welcome.signedInAs %@", who);
}

QString OnboardingViewModel::signInError() const { return environment_.auth().lastError().value_or(QString()); }

QString OnboardingViewModel::configurationError() const
{
    const std::optional<QString> error = environment_.configurationError();
    return error ? text("mac.menubar.configMissing %@", *error) : QString();
}

bool OnboardingViewModel::canSignIn() const { return !environment_.auth().signInRefusal().has_value(); }

QString OnboardingViewModel::signInUnavailableText() const
{
    if (isSignedIn())
        return {};
    const std::optional<auth::AuthError> refusal = environment_.auth().signInRefusal();
    return signInUnavailableNote(refusal ? std::optional<QString>(refusal->description()) : std::nullopt,
                                 environment_.configurationError().has_value());
}

// Builds the cards afresh from the cached statuses and the running requests, without reading any
// permission itself.
QVariantList OnboardingViewModel::permissionCards() const
{
    QVariantList cards;
    const platform::PermissionCatalog& catalog = environment_.permissions();
    for (const PermissionKind kind : shownPermissions()) {
        // Before the first read every card offers its request.
        const PermissionStatus status = statuses_.value(kind, PermissionStatus::requestable);
        QString control;
        QString button;
        // The order of the tests matters: a kind already granted shows as granted even while its
        // request is still running, whereas one that needs the settings shows progress until the
        // request ends. Only the last branch sets a button text.
        if (status == PermissionStatus::granted) {
            control = QStringLiteral("granted");
        } else if (status == PermissionStatus::atFirstUse) {
            control = QStringLiteral("atFirstUse");
        } else if (requesting_.contains(kind)) {
            control = QStringLiteral("progress");
        } else {
            control = QStringLiteral("button");
            button = status == PermissionStatus::needsSettings ? text("mac.permission.openSettings")
                                                               : text("mac.permission.allow");
        }
        cards.append(QVariantMap{
            {QStringLiteral("kind"), platform::permissionRawValue(kind)},
            {QStringLiteral("title"), platform::permissionTitle(kind)},
            {QStringLiteral("detail"), catalog.detail(kind)},
            {QStringLiteral("symbol"), PermissionsSettingsModel::symbol(kind)},
            {QStringLiteral("status"), onboardingStatusName(status)},
            {QStringLiteral("control"), control},
            {QStringLiteral("buttonText"), button},
        });
    }
    return cards;
}

bool OnboardingViewModel::showsScreenCaptureNotice() const { return environment_.systemAudioThroughScreenCapture(); }

QString OnboardingViewModel::screenCaptureNotice() const
{
    return showsScreenCaptureNotice() ? capture::explanation(capture::SystemAudioSource::screenCapture) : QString();
}

SpeechModelOfferModel* OnboardingViewModel::speechModel() const { return environment_.speechModel(); }

QVariantList OnboardingViewModel::templateRows() const
{
    QVariantList rows;
    // Always present, so the list is never empty, and selected exactly when no key is set. In the
    // rows below, an unset key compares unequal to every option's key, so none of them is selected
    // then.
    rows.append(QVariantMap{{QStringLiteral("key"), QString()},
                            {QStringLiteral("title"), text("mac.template.none")},
                            {QStringLiteral("detail"), text("mac.settings.templateHint")},
                            {QStringLiteral("selected"), !templateKey_.has_value()}});
    for (const NoteTemplateOption& option : environment_.templates().templates()) {
        rows.append(QVariantMap{{QStringLiteral("key"), option.key},
                                {QStringLiteral("title"), option.name},
                                {QStringLiteral("detail"), option.description},
                                {QStringLiteral("selected"), templateKey_ == option.key}});
    }
    return rows;
}

bool OnboardingViewModel::pointsToTray() const { return environment_.hasTray(); }

QString OnboardingViewModel::whereHint() const
{
    return pointsToTray() ? text("mac.onboarding.template.menuBarHint") : text("mac.onboarding.template.libraryHint");
}

} // namespace talvo::desk

#include "moc_OnboardingViewModel.cpp"
