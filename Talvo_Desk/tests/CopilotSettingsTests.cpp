// The coach tab and the window's refresh over a real copilot coordinator,
// whose status comes from the fake CRM service's coach routes: the effective
// choice, the frequency order, the status line and the gate note; then what
// runs when the settings window opens.

#include "CoachNetworkFixture.h"
#include "MeetingDocumentTestSupport.h"
#include "SettingsDoubles.h"

#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/InCall/CopilotLabels.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Settings/CopilotSettingsModel.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"
#include "TestSupport/Coroutines.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace talvo::desk::copilot_settings_tests {
namespace {

using document_tests::DocumentLocale;
using talvo::testing::FakeReply;
using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;
using testing::ScriptedSettingsEnvironment;
using testing::ScriptedTemplateList;

// No meeting runs while the settings are open.
class IdleSessionForSettings final : public CopilotSession {
public:
    CopilotSessionState state() const override { return CopilotSessionState::idle; }
    std::optional<Date> startedAt() const override { return std::nullopt; }
    const QList<meeting::CapturedSegment>& segments() const override { return none_; }
    const QList<Date>& segmentArrivals() const override { return arrivals_; }
    std::optional<meeting::CapturedSegment> counterpartVolatile() const override { return std::nullopt; }
    bool isLiveTranscribing() const override { return false; }
    std::optional<QString> linkedDealID() const override { return std::nullopt; }
    std::optional<capture::DetectedMeeting> sourceMeeting() const override { return std::nullopt; }
    std::optional<QString> templateKey() const override { return std::nullopt; }
    bool templateChosenByHand() const override { return false; }
    void setTemplateKey(const QString&) override {}
    void linkDeal(const std::optional<QString>&, const std::optional<QString>&) override {}
    void setOnTranscriptChanged(std::function<void()>) override {}

private:
    QList<meeting::CapturedSegment> none_;
    QList<Date> arrivals_;
};

class CopilotSettingsTest : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        locale = std::make_unique<DocumentLocale>(QLocale::Italian);
        net = std::make_unique<testing::CoachNetwork>();
        service = std::make_unique<coach::CopilotService>(net->transport());
        CopilotCoordinator::Dependencies deps;
        deps.service = service.get();
        deps.session = &session;
        deps.clock = &net->clock;
        deps.isSignedIn = [] { return true; };
        deps.currentSubject = [] { return std::optional<QString>(QStringLiteral("sub-1")); };
        deps.currentEmail = [] { return std::optional<QString>(QStringLiteral("io@talvo.it")); };
        deps.liveTranscriptionAvailable = [this] { return environment.speechHere; };
        coordinator = std::make_unique<CopilotCoordinator>(deps);
        model = std::make_unique<CopilotSettingsModel>(*coordinator, [this] { return environment.speechHere; });
    }
    void TearDown() override
    {
        model.reset();
        coordinator.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        service.reset();
        net.reset();
        locale.reset();
        SettingsFolderTest::TearDown();
    }

    void answerStatus(const char* json)
    {
        net->coach.script("/api/copilot/status", FakeReply::json(200, json));
        runToCompletion(coordinator->refreshAvailability());
    }

    std::unique_ptr<DocumentLocale> locale;
    ScriptedSettingsEnvironment environment;
    std::unique_ptr<testing::CoachNetwork> net;
    std::unique_ptr<coach::CopilotService> service;
    IdleSessionForSettings session;
    std::unique_ptr<CopilotCoordinator> coordinator;
    std::unique_ptr<CopilotSettingsModel> model;
};

TEST_F(CopilotSettingsTest, TheEffectiveChoiceIsTheAccountsElseTheTeamsElseOff)
{
    EXPECT_FALSE(model->switchOn());
    EXPECT_FALSE(model->effectiveChoice()) << "the other controls wait for a choice";
    EXPECT_EQ(model->defaultText(), text("mac.settings.copilot.default.unknown"));

    answerStatus(R"({"salesMethodEnabled":true,"available":true})");
    EXPECT_TRUE(model->switchOn()) << "the team's default, nothing stored";
    EXPECT_EQ(model->defaultText(), text("mac.settings.copilot.default.on"));
    EXPECT_FALSE(settings->value(QStringLiteral("copilotEnabled.sub-1")));

    model->setEnabled(false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotEnabled.sub-1")), false) << "stored for this account only";
    EXPECT_FALSE(model->switchOn());

    // Without live transcription the switch reads off and cannot change anything.
    model->setEnabled(true);
    ASSERT_TRUE(model->switchOn());
    environment.speechHere = false;
    EXPECT_FALSE(model->switchOn());
    EXPECT_TRUE(model->effectiveChoice()) << "the choice itself still holds";
    model->setEnabled(false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotEnabled.sub-1")), true);
    EXPECT_EQ(model->statusLine(), QString()) << "the missing speech model has its own note";
}

TEST_F(CopilotSettingsTest, FrequenciesInTheirOrderAndTheChoiceStored)
{
    QStringList order;
    for (const QVariant& choice : CopilotSettingsModel::frequencyChoices())
        order.append(choice.toMap().value(QStringLiteral("value")).toString());
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("everyTwoMinutes"), QStringLiteral("everyPause"),
                           QStringLiteral("onRequestOnly")}));
    EXPECT_EQ(model->frequency(), QStringLiteral("everyTwoMinutes"));
    model->chooseFrequency(QStringLiteral("onRequestOnly"));
    EXPECT_EQ(settings->stringValue(QStringLiteral("copilotFrequency")), QStringLiteral("onRequestOnly"));
    EXPECT_EQ(model->frequency(), QStringLiteral("onRequestOnly"));

    model->setProposeDeal(false);
    model->setMenuBarSignal(false);
    model->setStartupSilence(false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotProposeDealFromCalendar")), false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotMenuBarSignal")), false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotStartupSilence")), false);
}

TEST_F(CopilotSettingsTest, TheStatusLineAndTheGateNote)
{
    answerStatus(R"({"salesMethodEnabled":true,"available":false,"reason":"ai_consent_missing",)"
                 R"("message":"Chiedi all'amministratore","gateMode":"enforce"})");
    EXPECT_EQ(model->statusLine(), copilotUnavailableMessage(coach::CopilotUnavailableReason::aiConsentMissing));
    EXPECT_EQ(model->statusHelp(), QStringLiteral("Chiedi all'amministratore"));
    EXPECT_FALSE(model->showsGateOff());

    model->setEnabled(false);
    EXPECT_EQ(model->statusLine(), QString()) << "a coach turned off has no reason to give";

    answerStatus(R"({"salesMethodEnabled":false,"available":true,"gateMode":"off"})");
    EXPECT_TRUE(model->showsGateOff()) << "shown even with the coach off";
}

TEST_F(CopilotSettingsTest, OpeningTheWindowRefreshesTemplatesThenTheSummary)
{
    auto preferences = std::make_unique<LiveTranscriptPreferences>(*settings);
    ScriptedTemplateList templates;
    environment.templateList = &templates;
    environment.loginService.current = platform::LoginItemStatus::enabled;
    environment.summaryReason = QStringLiteral("nessun modello");

    environment.speechHere = false;
    SettingsWindowModel window(environment, *preferences, *coordinator);
    runToCompletion(window.refresh());
    EXPECT_TRUE(window.general()->launchAtLogin());
    EXPECT_EQ(templates.refreshes, 1);
    EXPECT_EQ(window.transcription()->liveSummaryUnavailableReason(), text("mac.session.liveUnsupported"));
    EXPECT_FALSE(environment.calls.contains(QStringLiteral("summaryAvailability")))
        << "without speech the summarizer is not asked";

    environment.speechHere = true;
    runToCompletion(window.refresh());
    EXPECT_EQ(window.transcription()->liveSummaryUnavailableReason(), QStringLiteral("nessun modello"));
    environment.summaryReason.reset();
    runToCompletion(window.refresh());
    EXPECT_EQ(window.transcription()->liveSummaryUnavailableReason(), std::nullopt);

    window.openOnboarding();
    EXPECT_TRUE(environment.calls.contains(QStringLiteral("openOnboarding")));
}

} // namespace
} // namespace talvo::desk::copilot_settings_tests
