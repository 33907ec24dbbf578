// The coach tab and the window's refresh over a real copilot coordinator,
// whose status comes from the fake CRM service's coach routes: the effective
// choice, the frequency order, the status line and the gate note; then what
// runs when the settings window opens.

#include "MeetingDocumentTestSupport.h"
#include "SettingsCoachFixture.h"
#include "SettingsDoubles.h"

#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Settings/CopilotSettingsModel.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

namespace talvo::desk::copilot_settings_tests {
namespace {

using document_tests::DocumentLocale;
using talvo::testing::FakeReply;
using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;
using testing::ScriptedSettingsEnvironment;
using testing::ScriptedTemplateList;

// Builds a settings model over a coordinator whose status replies are scripted, with both sharing
// one settings object and one speech flag. The tests feed in a status, act through the model, and
// check the result both in what the model shows and in the raw settings store. The last test sets
// the model aside and builds a whole window model over the same coordinator and environment.
class CopilotSettingsTest : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the settings it provides are dereferenced just below.
        SettingsFolderTest::SetUp();
        // Installed before the models and removed after them, so the texts they produce and those
        // the tests look up come under the same locale.
        locale = std::make_unique<DocumentLocale>(QLocale::Italian);
        // The lambda reads the flag at each call instead of copying it, so a test can switch
        // speech off later and the coordinator sees the change. The model gets its own lambda over
        // the same flag.
        coach = std::make_unique<testing::SettingsCoach>(*appSettings, [this] { return environment.speechHere; });
        // A borrowed pointer: the coach owns the coordinator, so this one is valid only until the
        // coach is reset.
        coordinator = coach->coordinator.get();
        model = std::make_unique<CopilotSettingsModel>(*coordinator, *appSettings,
                                                       [this] { return environment.speechHere; });
    }
    void TearDown() override
    {
        // Taken down in reverse order of creation, since the model refers to the coordinator that
        // the coach owns.
        model.reset();
        coach.reset();
        locale.reset();
        SettingsFolderTest::TearDown();
    }

    // Scripts the reply before asking for it, then runs the refresh to its end, so the new status
    // is in place when this returns.
    void answerStatus(const char* json)
    {
        coach->net.coach.script("/api/copilot/status", FakeReply::json(200, json));
        runToCompletion(coordinator->refreshAvailability());
    }

    std::unique_ptr<DocumentLocale> locale;
    // Declared before the coach and the model, whose lambdas read it, so it is destroyed after
    // them.
    ScriptedSettingsEnvironment environment;
    std::unique_ptr<testing::SettingsCoach> coach;
    CopilotCoordinator* coordinator = nullptr;
    std::unique_ptr<CopilotSettingsModel> model;
};

TEST_F(CopilotSettingsTest, TheEffectiveChoiceIsTheAccountsElseTheTeamsElseOff)
{
    // No status has been fetched and nothing is stored, so neither the account nor the team gives
    // a choice.
    EXPECT_FALSE(model->switchOn());
    EXPECT_FALSE(model->effectiveChoice()) << "the other controls wait for a choice";
    EXPECT_EQ(model->defaultText(), text("mac.settings.copilot.default.unknown"));

    answerStatus(R"({"salesMethodEnabled":true,"available":true})");
    EXPECT_TRUE(model->switchOn()) << "the team's default, nothing stored";
    EXPECT_EQ(model->defaultText(), text("mac.settings.copilot.default.on"));
    // Following the team's default must not write it down, otherwise a later change by the team
    // would no longer reach this account.
    EXPECT_FALSE(settings->value(QStringLiteral("copilotEnabled.sub-1")));

    // The team's default is still on, so the switch going off below shows that the account's
    // choice wins.
    model->setEnabled(false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotEnabled.sub-1")), false) << "stored for this account only";
    EXPECT_FALSE(model->switchOn());

    // Without live transcription the switch reads off and cannot change anything.
    model->setEnabled(true);
    // Stops the test if the switch is not on, because the next check has to show that losing
    // speech alone turns it off.
    ASSERT_TRUE(model->switchOn());
    environment.speechHere = false;
    EXPECT_FALSE(model->switchOn());
    // The switch and the choice are separate readings: with speech gone the first is off while the
    // second stays true.
    EXPECT_TRUE(model->effectiveChoice()) << "the choice itself still holds";
    // Ignored while speech is missing, so the true stored before stays in place.
    model->setEnabled(false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotEnabled.sub-1")), true);
    EXPECT_EQ(model->statusLine(), QString()) << "the missing speech model has its own note";
}

TEST_F(CopilotSettingsTest, FrequenciesInTheirOrderAndTheChoiceStored)
{
    QStringList order;
    for (const QVariant& choice : CopilotSettingsModel::frequencyChoices())
        order.append(choice.toMap().value(QStringLiteral("value")).toString());
    // Compares the whole list, so an added, missing or moved choice fails the test.
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("everyTwoMinutes"), QStringLiteral("everyPause"),
                           QStringLiteral("onRequestOnly")}));
    // Nothing has been stored yet, so this is the default frequency.
    EXPECT_EQ(model->frequency(), QStringLiteral("everyTwoMinutes"));
    model->chooseFrequency(QStringLiteral("onRequestOnly"));
    EXPECT_EQ(settings->stringValue(QStringLiteral("copilotFrequency")), QStringLiteral("onRequestOnly"));
    EXPECT_EQ(model->frequency(), QStringLiteral("onRequestOnly"));

    // The plain switches are the settings' own.
    model->settings()->setCopilotProposeDealFromCalendar(false);
    model->settings()->setCopilotMenuBarSignal(false);
    // This switch goes through the model itself, while the two above go through its settings
    // object; all three must end in the same store.
    model->setStartupSilence(false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotProposeDealFromCalendar")), false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotMenuBarSignal")), false);
    EXPECT_EQ(settings->boolValue(QStringLiteral("copilotStartupSilence")), false);
}

TEST_F(CopilotSettingsTest, TheStatusLineAndTheGateNote)
{
    answerStatus(R"({"salesMethodEnabled":true,"available":false,"reason":"ai_consent_missing",)"
                 R"("message":"Chiedi all'amministratore","gateMode":"enforce"})");
    // The reason code selects a text of the app's own for the status line, while the service's
    // message goes to the help text.
    EXPECT_EQ(model->statusLine(), copilotUnavailableMessage(coach::CopilotUnavailableReason::aiConsentMissing));
    EXPECT_EQ(model->statusHelp(), QStringLiteral("Chiedi all'amministratore"));
    EXPECT_FALSE(model->showsGateOff());

    // The last status still says unavailable, so it is the account's choice alone that empties the
    // line.
    model->setEnabled(false);
    EXPECT_EQ(model->statusLine(), QString()) << "a coach turned off has no reason to give";

    // The account's choice is still off from the step above and the team's is now off too, which
    // leaves the gate mode as the only cause of the note.
    answerStatus(R"({"salesMethodEnabled":false,"available":true,"gateMode":"off"})");
    EXPECT_TRUE(model->showsGateOff()) << "shown even with the coach off";
}

TEST_F(CopilotSettingsTest, OpeningTheWindowRefreshesTemplatesThenTheSummary)
{
    auto preferences = std::make_unique<LiveTranscriptPreferences>(*settings);
    ScriptedTemplateList templates;
    environment.templateList = &templates;
    // Set before the first refresh, so that the launch switch can show that this refresh ran.
    environment.loginService.current = platform::LoginItemStatus::enabled;
    // Present from the start, so the first refresh with a signed-in user has two possible reasons
    // to show and must pick the missing speech.
    environment.summaryReason = QStringLiteral("nessun modello");

    environment.speechHere = false;
    SettingsWindowModel window(environment, *appSettings, *preferences, *coordinator);
    // Signed out the service has no list to give: asking would only fail.
    runToCompletion(window.refresh());
    EXPECT_EQ(templates.refreshes, 0) << "no request while signed out";
    EXPECT_TRUE(window.general()->launchAtLogin()) << "the rest of the window's refresh still runs";
    auth::AuthUser user;
    user.subject = QStringLiteral("sub-1");
    environment.signInAs(user);
    runToCompletion(window.refresh());
    // The count was 0 after the signed-out refresh, so this request comes from the second one.
    EXPECT_EQ(templates.refreshes, 1);
    EXPECT_EQ(window.transcription()->liveSummaryUnavailableReason(), text("mac.session.liveUnsupported"));
    // The list of calls covers both refreshes so far, so neither of them may have asked.
    EXPECT_FALSE(environment.calls.contains(QStringLiteral("summaryAvailability")))
        << "without speech the summarizer is not asked";

    environment.speechHere = true;
    // The reason is checked after a new refresh, once the flag has changed.
    runToCompletion(window.refresh());
    EXPECT_EQ(window.transcription()->liveSummaryUnavailableReason(), QStringLiteral("nessun modello"));
    environment.summaryReason.reset();
    runToCompletion(window.refresh());
    // A refresh that finds no reason must clear the earlier one, not leave it showing.
    EXPECT_EQ(window.transcription()->liveSummaryUnavailableReason(), std::nullopt);

    window.openOnboarding();
    EXPECT_TRUE(environment.calls.contains(QStringLiteral("openOnboarding")));
}

} // namespace
} // namespace talvo::desk::copilot_settings_tests
