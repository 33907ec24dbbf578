/*
 * Gives the coach tab its texts and switches, read from the copilot coordinator at the moment a
 * binding asks, so this model keeps no copy that could go stale. User choices go straight to the
 * coordinator's setters, and its signals, folded into the single changed signal, make the bindings
 * read again. The coachAvailableHere callback gates both the shown switch and setEnabled.
 */
#include "Talvo_Desk/Settings/CopilotSettingsModel.h"

#include "CallCoach/CopilotFrequency.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"

#include <QPointer>
#include <QVariantMap>

namespace talvo::desk {

namespace {

using coach::CopilotUnavailableReason;

} // namespace

CopilotSettingsModel::CopilotSettingsModel(CopilotCoordinator& coordinator, AppSettings& settings,
                                           std::function<bool()> coachAvailableHere, SpeechModelOfferModel* speechModel,
                                           QObject* parent)
    : QObject(parent)
    , coordinator_(coordinator)
    , settings_(settings)
    , coachAvailableHere_(std::move(coachAvailableHere))
    , speechModel_(speechModel)
{
    // The braced list compiles only while all these signals have one and the same pointer type, so
    // a signal with other parameters needs its own connect.
    for (const auto signal :
         {&CopilotCoordinator::stateChanged, &CopilotCoordinator::availabilityChanged,
          &CopilotCoordinator::frequencyChanged, &CopilotCoordinator::startupSilenceChanged,
          &CopilotCoordinator::enabledChoiceChanged, &CopilotCoordinator::statusFailureReasonChanged,
          &CopilotCoordinator::runBlockedReasonChanged})
        connect(&coordinator_, signal, this, &CopilotSettingsModel::changed);
    // The availability callback has no signal of its own: a new answer from it reaches the
    // bindings only when one of the connected signals fires.
    if (speechModel_)
        connect(speechModel_, &SpeechModelOfferModel::changed, this, &CopilotSettingsModel::changed);
}

QString CopilotSettingsModel::liveCapsuleText() const
{
    if (coachAvailableHere())
        return text("mac.settings.copilot.live.ok");
    return speechModel_ && speechModel_->damaged() ? text("mac.live.noLive.chip.modelDamaged")
                                                   : text("mac.settings.copilot.live.missing");
}

bool CopilotSettingsModel::effectiveChoice() const
{
    // Tests whether a choice exists, not its value: a stored false wins over a service default of
    // true. With neither a choice nor an availability the answer is off.
    if (const auto& choice = coordinator_.enabledChoice())
        return *choice;
    if (const auto& availability = coordinator_.availability())
        return availability->salesMethodEnabled;
    return false;
}

void CopilotSettingsModel::setEnabled(bool on)
{
    // The switch shows off here whatever was chosen, so a flip must not overwrite the account's
    // stored choice.
    if (!coachAvailableHere())
        return;
    coordinator_.setEnabled(on);
}

QString CopilotSettingsModel::defaultText() const
{
    const auto& availability = coordinator_.availability();
    if (!availability)
        return text("mac.settings.copilot.default.unknown");
    return availability->salesMethodEnabled ? text("mac.settings.copilot.default.on")
                                            : text("mac.settings.copilot.default.off");
}

QString CopilotSettingsModel::statusLine() const
{
    const auto reason = coordinator_.unavailableReason();
    // A user who switched the coach off is not told why it cannot run. The excluded reason does
    // not end the method: it falls through to the rate limit check below.
    if (effectiveChoice() && reason && *reason != CopilotUnavailableReason::needsMacOS26)
        return copilotUnavailableMessage(*reason);
    const auto phase = coordinator_.state().phase();
    if (phase.kind == coach::CopilotState::Phase::Kind::pausedByError
        && phase.error.kind == coach::CopilotServiceError::Kind::rateLimited)
        return text("mac.copilot.line.rateLimited");
    return {};
}

QString CopilotSettingsModel::statusHelp() const
{
    const auto& availability = coordinator_.availability();
    return availability && availability->message ? *availability->message : QString();
}

bool CopilotSettingsModel::showsGateOff() const
{
    const auto& availability = coordinator_.availability();
    return availability && availability->gateMode == coach::CopilotGateMode::off;
}

QVariantList CopilotSettingsModel::frequencyChoices()
{
    QVariantList choices;
    // Each name does three jobs: it is the value handed back to chooseFrequency, and it builds
    // both text keys, such as "mac.settings.copilot.freq.everyPause" and the same with ".detail".
    // Renaming one breaks the texts and the choice together.
    for (const char* name : {"everyTwoMinutes", "everyPause", "onRequestOnly"}) {
        const QByteArray title = QByteArray("mac.settings.copilot.freq.") + name;
        const QByteArray detail = title + ".detail";
        choices.append(QVariantMap{{QStringLiteral("value"), QString::fromLatin1(name)},
                                   {QStringLiteral("title"), text(title.constData())},
                                   {QStringLiteral("detail"), text(detail.constData())}});
    }
    return choices;
}

QString CopilotSettingsModel::frequency() const { return coach::caseName(coordinator_.frequency()); }

void CopilotSettingsModel::chooseFrequency(const QString& caseName)
{
    // A name that matches no frequency is ignored and the current one stays.
    if (const auto frequency = coach::copilotFrequencyFromCaseName(caseName))
        coordinator_.setFrequency(*frequency);
}

bool CopilotSettingsModel::startupSilence() const { return coordinator_.startupSilence(); }

void CopilotSettingsModel::setStartupSilence(bool on) { coordinator_.setStartupSilence(on); }

void CopilotSettingsModel::refresh()
{
    // The pointer is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures would die with this temporary lambda. The returned task is dropped and
    // the work runs on; nothing after the await touches the model, so it may be gone by then.
    [](QPointer<CopilotCoordinator> coordinator) -> QCoro::Task<> {
        if (!coordinator)
            co_return;
        auto refreshing = coordinator->refreshAvailability();
        co_await refreshing;
    }(QPointer<CopilotCoordinator>(&coordinator_));
}

} // namespace talvo::desk

#include "moc_CopilotSettingsModel.cpp"
