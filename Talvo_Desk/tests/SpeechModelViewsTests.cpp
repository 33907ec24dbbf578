// Every place that offers the speech model, loaded offscreen as the app
// shows it, in Italian and English, light and dark, over the real setup and
// a loopback HTTPS stand-in of the vendor's site: before (the offer with its
// size, a folder, a file), during (the download's bar, its bytes and a
// cancel) and after (the model in, and the note that live transcription
// starts with the next recording); and where the model is managed, its files
// and what to do when it breaks. Each screenshot is saved for a person to look at; every text
// reads on what is drawn under it, and no QML warning is raised.

#include "MeetingDocumentTestSupport.h"
#include "SettingsCoachFixture.h"
#include "SettingsDoubles.h"
#include "SpeechModelFixture.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Platform/Speech/SpeechModelGuard.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptSettingsModel.h"
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"
#include "Talvo_Desk/Settings/CopilotSettingsModel.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/TestClock.h"
#include "TestSupport/ViewHarness.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace talvo::desk::speech_model_views {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using document_tests::DocumentLocale;
using platform::PermissionKind;
using platform::PermissionStatus;
using testing::ScriptedSettingsEnvironment;
using testing::SpeechModelRig;
using testing::SpeechModelSite;
using view_pages::modelPage;
using view_pages::ViewVariant;
using view_pages::viewVariants;

// A place that offers the model: how it is shown, where its offer is, and
// what the app does there once the model is in.
struct Place {
    const char* name;
    QSize size;
    // Loads the place's view over the offer; false when it did not load.
    std::function<bool(tt::ViewHarness&, SpeechModelOfferModel&, bool dark)> show;
    // The object name the place gives its offer.
    QString offer;
    // What the app does once the model is in (the availability read again).
    std::function<void()> modelArrived = [] {};
    // Whose texts must read on what is drawn under them: the offer's unless named.
    QString readable = {};
    // Another page of the same window that offers the model too, shown and
    // saved in each state beside the first: its name, how it is shown, what of it must read.
    const char* otherName = nullptr;
    std::function<void(tt::ViewHarness&)> showOther = {};
    QString otherOffer = {};
    std::function<void(tt::ViewHarness&)> showFirst = {};
};

class SpeechModelViewsTest : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        preferences = std::make_unique<LiveTranscriptPreferences>(*settings);
        QList<tt::ArchiveEntry> entries = testing::speechModelShape(QStringLiteral("cmusphinx-it-5.2/"));
        entries.append({QStringLiteral("cmusphinx-it-5.2/it.lm.DMP"), QByteArray(600000, 'm')});
        ASSERT_TRUE(tt::writeArchive(path(QStringLiteral("it-IT.tar")), entries, tt::ArchiveForm::tar));
    }
    void TearDown() override
    {
        coach.reset();
        preferences.reset();
        SettingsFolderTest::TearDown();
    }

    bool showPage(tt::ViewHarness& view, const QByteArray& page, QObject* model, bool dark)
    {
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        return view.loadData(page,
                             {{QStringLiteral("model"), QVariant::fromValue(model)}, {QStringLiteral("dark"), dark}});
    }

    // Lets the event loop and the view's clock move.
    static void settleView(tt::ViewHarness& view)
    {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            view.advance(32ms);
        }
    }

    // Before, during and after, each state checked and saved.
    void walkThrough(const Place& place, const ViewVariant& variant)
    {
        SpeechModelSite site;
        site.offer(path(QStringLiteral("it-IT.tar")));
        // The first download sends a quarter and then waits past the test; the second goes through.
        site.server.route("GET", QString::fromLatin1(SpeechModelSite::archivePath))
            .reply(tt::FakeReply::bytes(200, site.archive, "application/x-tar")
                       .sentInChunks(site.archive.size() / 4, std::chrono::seconds(300)))
            .reply(tt::FakeReply::bytes(200, site.archive, "application/x-tar"));
        SpeechModelRig rig(path(QStringLiteral("speech-models-%1").arg(++runs)), site.catalogue(), appSettings.get(),
                           &clock, [](const platform::SpeechModelFiles&) {});
        SpeechModelOfferModel offer(
            *rig.setup, [] { return std::nullopt; }, [] { return std::nullopt; });
        tt::ViewHarness view(place.size);
        ASSERT_TRUE(place.show(view, offer, variant.dark));
        // The view's appearance reads the catalogue.
        ASSERT_TRUE(rig.settle());
        settleView(view);
        const QString o = place.offer;
        const auto save = [&](const char* pageName, const QString& readable, const char* state) {
            settleView(view);
            const QString name = variant.name((QByteArray(pageName) + '-' + state).constData());
            EXPECT_FALSE(view.saveScreenshot(name).isEmpty());
            // The offer's texts read on what the place draws under them (the place's own are its tests' to check).
            QQuickItem* offerItem = view.require(readable);
            ASSERT_TRUE(offerItem);
            EXPECT_EQ(view_pages::lowContrastTexts(offerItem, view.grab()), QStringList()) << name.toStdString();
        };
        const auto check = [&](const char* state) {
            save(place.name, place.readable.isEmpty() ? o : place.readable, state);
            if (!place.otherName)
                return;
            place.showOther(view);
            save(place.otherName, place.otherOffer, state);
            place.showFirst(view);
        };

        // Before: the offer, with its size, and the folder.
        ASSERT_TRUE(view.shown(o + QStringLiteral(".install"))) << "offered";
        EXPECT_EQ(view.find(o + QStringLiteral(".install"))->property("text").toString(), offer.installText());
        EXPECT_TRUE(view.shown(o + QStringLiteral(".chooseFolder")));
        EXPECT_TRUE(view.shown(o + QStringLiteral(".installFromFile")));
        EXPECT_FALSE(view.shown(o + QStringLiteral(".progress")));
        check("before");

        // During: the bar, the bytes and the cancel.
        view.click(view.require(o + QStringLiteral(".install")));
        // The download's thread counts the bytes as they come, in as many reads
        // as the quarter takes, and posts each change to the view: the view
        // shows the count once the last post is in (the check below says what
        // it shows if it never does).
        ASSERT_TRUE(tt::waitUntil([&] { return rig.setup->receivedBytes() >= site.archive.size() / 4; }));
        const bool caughtUp =
            tt::waitUntil([&] { return view.textOf(o + QStringLiteral(".progressText")) == offer.progressText(); });
        settleView(view);
        EXPECT_TRUE(view.shown(o + QStringLiteral(".progress")));
        EXPECT_EQ(view.textOf(o + QStringLiteral(".progressText")), offer.progressText()) << "caught up: " << caughtUp;
        EXPECT_GT(view.find(o + QStringLiteral(".barFill"))->width(), 0);
        EXPECT_FALSE(view.shown(o + QStringLiteral(".install"))) << "one download at a time";
        ASSERT_TRUE(view.shown(o + QStringLiteral(".cancel")));
        check("during");

        // A cancel, then the install again, through to the end.
        view.click(view.require(o + QStringLiteral(".cancel")));
        ASSERT_TRUE(rig.settle());
        settleView(view);
        ASSERT_TRUE(view.shown(o + QStringLiteral(".install"))) << "offered again after the cancel";
        view.click(view.require(o + QStringLiteral(".install")));
        ASSERT_TRUE(rig.settle());
        ASSERT_TRUE(offer.installed()) << offer.failureText().toStdString();
        place.modelArrived();
        settleView(view);
        EXPECT_FALSE(view.shown(o + QStringLiteral(".install")));
        EXPECT_FALSE(view.shown(o + QStringLiteral(".progress")));
        // Where the model is managed: its files, and the ways to replace or remove it.
        const bool manages = view.shown(o + QStringLiteral(".files"));
        EXPECT_EQ(view.shown(o + QStringLiteral(".installFromFile")), manages);
        if (manages) {
            EXPECT_EQ(view.textOf(o + QStringLiteral(".files")), offer.filesText());
            EXPECT_EQ(view.find(o + QStringLiteral(".installFromFile"))->property("text").toString(),
                      text("mac.speechModel.replaceFromFile"));
            EXPECT_TRUE(view.shown(o + QStringLiteral(".forget"))) << "where the files show, the way to remove them";
        }
        if (view.shown(o + QStringLiteral(".note"))) {
            EXPECT_EQ(view.textOf(o + QStringLiteral(".note")), text("mac.speechModel.note.installed"));
        }
        check("after");
        if (manages) {
            // Removing the app's own copy asks first; cancelled, the model stays.
            view.click(view.require(o + QStringLiteral(".forget")));
            settleView(view);
            ASSERT_TRUE(view.shown(o + QStringLiteral(".forgetConfirm.remove")));
            EXPECT_EQ(view.find(o + QStringLiteral(".forgetConfirm.remove"))->property("text").toString(),
                      text("mac.speechModel.removeConfirm.remove"));
            EXPECT_FALSE(view.saveScreenshot(variant.name((QByteArray(place.name) + "-remove").constData())).isEmpty());
            view.click(view.require(o + QStringLiteral(".forgetConfirm.cancel")));
            settleView(view);
            EXPECT_FALSE(view.shown(o + QStringLiteral(".forgetConfirm.remove")));
            EXPECT_FALSE(offer.confirmingForget());
            EXPECT_TRUE(offer.installed());
        }
        view.checkNoWarnings();
    }

    tt::TestClock clock;
    std::unique_ptr<LiveTranscriptPreferences> preferences;
    std::unique_ptr<testing::SettingsCoach> coach;
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    int runs = 0;
};

TEST_F(SpeechModelViewsTest, EachPlaceOffersTheModelBeforeDuringAndAfter)
{
    // The notes panel's card, where a recording meets the missing model.
    std::unique_ptr<NoLiveTranscriptCardModel> card;
    const Place cardPlace{"speech-card", QSize(400, 700),
                          [&](tt::ViewHarness& view, SpeechModelOfferModel& offer, bool dark) {
                              card = std::make_unique<NoLiveTranscriptCardModel>([] {}, [] {}, &offer);
                              card->setReason(LiveUnavailableReason::modelUnavailable, true);
                              return showPage(
                                  view,
                                  modelPage("NoLiveTranscriptCardModel",
                                            "    NoLiveTranscriptCard { x: 12; y: 12; width: page.width - 24;"
                                            " model: page.model }",
                                            QSize(400, 700)),
                                  card.get(), dark);
                          },
                          QStringLiteral("noLive.speechModel")};

    // The live transcript's settings.
    std::unique_ptr<LiveTranscriptSettingsModel> live;
    const Place livePlace{
        "speech-live-settings", QSize(620, 520),
        [&](tt::ViewHarness& view, SpeechModelOfferModel& offer, bool dark) {
            live = std::make_unique<LiveTranscriptSettingsModel>(*preferences, false, &offer);
            return showPage(view,
                            modelPage("LiveTranscriptSettingsModel",
                                      "    LiveTranscriptSettingsSections { x: 20; y: 16; width: page.width - 40;"
                                      " model: page.model }",
                                      QSize(620, 520)),
                            live.get(), dark);
        },
        QStringLiteral("settings.live.speechModel"), [&] { live->setLiveTranscriptionAvailable(true); }};

    // The settings window: its coach tab, and its permissions tab beside it.
    ScriptedSettingsEnvironment environment;
    coach = std::make_unique<testing::SettingsCoach>(*appSettings, [&] { return environment.speechHere; });
    std::unique_ptr<SettingsWindowModel> window;
    const auto tab = [](const char* name) {
        return [name](tt::ViewHarness& view) {
            view.click(view.require(QStringLiteral("settings.tab.") + QLatin1String(name)));
        };
    };
    const Place settingsPlace{
        "speech-settings-copilot",
        QSize(640, 540),
        [&](tt::ViewHarness& view, SpeechModelOfferModel& offer, bool dark) {
            environment.offer = &offer;
            environment.speechHere = false;
            environment.permissionSource.current.insert(PermissionKind::speech, PermissionStatus::requestable);
            window =
                std::make_unique<SettingsWindowModel>(environment, *appSettings, *preferences, *coach->coordinator);
            if (!showPage(view,
                          modelPage("SettingsWindowModel",
                                    "    SettingsView { anchors.fill: parent; viewModel: page.model }",
                                    QSize(640, 540)),
                          window.get(), dark))
                return false;
            settleView(view);
            tab("copilot")(view);
            return true;
        },
        QStringLiteral("settings.copilot.speechModel"),
        [&] {
            environment.permissionSource.current.insert(PermissionKind::speech, PermissionStatus::granted);
            environment.setSpeechHere(true);
        },
        {},
        "speech-settings-permissions",
        tab("permissions"),
        QStringLiteral("settings.permission.speech"),
        tab("copilot")};

    // The onboarding's permissions page, on its own colours (dark in either scheme, as the window is).
    const Place onboardingPlace{
        "speech-onboarding",
        QSize(560, 300),
        [&](tt::ViewHarness& view, SpeechModelOfferModel& offer, bool dark) {
            return showPage(view,
                            "import QtQuick\nimport DesignKit\nimport TalvoDesk\n"
                            "Rectangle {\n"
                            "    id: page\n"
                            "    required property bool dark\n"
                            "    required property SpeechModelOfferModel model\n"
                            "    width: 560; height: 300\n"
                            "    color: Qt.rgba(0.075, 0.085, 0.16, 1)\n"
                            "    ViewAppearance.scheme: Appearance.Dark\n"
                            "    ViewAppearance.foreground: DS.heroForeground\n"
                            "    Rectangle { x: 12; y: 12; width: 536; height: 276; radius: CornerRadius.xxl;"
                            " color: Qt.rgba(0, 0, 0, 0.25); border.color: Qt.rgba(1, 1, 1, 0.18)\n"
                            "        OnboardingSpeechModelCard { x: 12; y: 12; width: 512; offer: page.model } }\n"
                            "}\n",
                            &offer, dark);
        },
        QStringLiteral("onboarding.speechModel"),
        [] {},
        QStringLiteral("onboarding.speechModelCard")};

    const Place places[] = {cardPlace, livePlace, settingsPlace, onboardingPlace};
    for (const Place& place : places) {
        for (const ViewVariant& variant : viewVariants) {
            SCOPED_TRACE(variant.name(place.name).toStdString());
            const DocumentLocale locale(variant.language);
            walkThrough(place, variant);
            if (HasFatalFailure())
                return;
            window.reset();
            environment.offer = nullptr;
        }
    }
}

// Without an offer (no catalogue, or one that lists nothing for the
// locale) the one action left is a folder of the user's own; a failure
// says why.
TEST_F(SpeechModelViewsTest, WithoutAnOfferTheFolderAndWhyAFolderFailed)
{
    SpeechModelSite site;
    site.serveCatalogue(R"({"models": []})");
    writeFile(QStringLiteral("not-a-model/README"), "nothing");
    SpeechModelRig rig(path(QStringLiteral("speech-models")), site.catalogue(), appSettings.get(), &clock,
                       [](const platform::SpeechModelFiles&) {});
    SpeechModelOfferModel offer(*rig.setup, [this] { return std::optional(path(QStringLiteral("not-a-model"))); });
    NoLiveTranscriptCardModel card([] {}, [] {}, &offer);
    card.setReason(LiveUnavailableReason::modelUnavailable, false);
    const QByteArray page = modelPage(
        "NoLiveTranscriptCardModel",
        "    NoLiveTranscriptCard { x: 12; y: 12; width: page.width - 24; model: page.model }", QSize(400, 700));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("speech-card-folder").toStdString());
        const DocumentLocale locale(variant.language);
        tt::ViewHarness view(QSize(400, 700));
        ASSERT_TRUE(showPage(view, page, &card, variant.dark));
        ASSERT_TRUE(rig.settle());
        settleView(view);
        EXPECT_FALSE(view.shown(QStringLiteral("noLive.speechModel.install")));
        EXPECT_TRUE(view.textOf(QStringLiteral("noLive.speechModel.detail")).contains(QStringLiteral("it-IT")))
            << "says the list offers nothing for the locale";
        view.click(view.require(QStringLiteral("noLive.speechModel.chooseFolder")));
        ASSERT_TRUE(rig.settle());
        settleView(view);
        EXPECT_TRUE(view.shown(QStringLiteral("noLive.speechModel.failure")));
        EXPECT_EQ(view.textOf(QStringLiteral("noLive.speechModel.failure")), offer.failureText());
        EXPECT_FALSE(view.saveScreenshot(variant.name("speech-card-folder")).isEmpty());
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        view.checkNoWarnings();
    }
}

// Where the model is managed, with a model in place: its three files, a
// warning when it does not look Italian, the ways to change or forget it;
// then the same model broken after its check, found so when a recording
// loaded it: not usable, why, and the ways out.
TEST_F(SpeechModelViewsTest, TheModelInPlaceShowsItsFilesAWarningAndTheWayOutWhenItBreaks)
{
    const QByteArray page =
        modelPage("LiveTranscriptSettingsModel",
                  "    LiveTranscriptSettingsSections { x: 20; y: 16; width: page.width - 40; model: page.model }",
                  QSize(620, 420));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("speech-live-settings-foreign").toStdString());
        const DocumentLocale locale(variant.language);
        appSettings->setSpeechModelFolder(QStringLiteral("it-IT"), std::nullopt);
        const QString mine = QStringLiteral("mine-%1").arg(++runs);
        writeFile(mine + QStringLiteral("/cmusphinx-en-us-5.2/model_parameters/en-us.cd_cont_2000/mdef"), "mdef");
        writeFile(mine + QStringLiteral("/cmusphinx-en-us-5.2/etc/en-us.lm.bin"), "lm");
        writeFile(mine + QStringLiteral("/cmusphinx-en-us-5.2/etc/en-us.dic"),
                  "the DH AH\nand AH N D\nyou Y UW\nthat DH AE T\nwith W IH DH\nhave HH AE V\n");
        bool refuse = false;
        auto guard = std::make_shared<platform::SpeechModelGuard>(
            path(mine + QStringLiteral("-checks")), [&](const platform::SpeechModelFiles& files) {
                if (refuse)
                    throw platform::SpeechModelError(platform::SpeechModelError::Kind::unknownPhones,
                                                     QStringList{files.dictionary, QStringLiteral("\u00e8")});
            });
        SpeechModelRig rig(path(QStringLiteral("speech-models-%1").arg(runs)), QUrl(), appSettings.get(), &clock, {},
                           guard);
        SpeechModelOfferModel offer(
            *rig.setup, [&] { return std::optional(path(mine)); }, [] { return std::nullopt; });
        LiveTranscriptSettingsModel live(*preferences, true, &offer);
        offer.chooseFolder();
        ASSERT_TRUE(rig.settle());
        ASSERT_TRUE(offer.installed()) << offer.failureText().toStdString();
        rig.setup->checkAtStart();
        ASSERT_TRUE(rig.settle());

        tt::ViewHarness view(QSize(620, 420));
        ASSERT_TRUE(showPage(view, page, &live, variant.dark));
        settleView(view);
        const QString o = QStringLiteral("settings.live.speechModel");
        EXPECT_EQ(view.textOf(o + QStringLiteral(".files")), offer.filesText());
        EXPECT_TRUE(offer.filesText().contains(QStringLiteral("en-us.cd_cont_2000")));
        EXPECT_TRUE(view.shown(o + QStringLiteral(".warning")));
        EXPECT_EQ(view.textOf(o + QStringLiteral(".warning")), text("mac.speechModel.warning.notItalian"));
        EXPECT_TRUE(view.shown(o + QStringLiteral(".changeFolder")));
        ASSERT_TRUE(view.shown(o + QStringLiteral(".forget")));
        EXPECT_EQ(view.find(o + QStringLiteral(".forget"))->property("text").toString(),
                  text("mac.speechModel.forgetFolder"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("speech-live-settings-foreign")).isEmpty());
        EXPECT_EQ(view_pages::lowContrastTexts(view.require(o), view.grab()), QStringList());

        // Its dictionary replaced after the check: the next recording's decoder is refused it.
        writeFile(mine + QStringLiteral("/cmusphinx-en-us-5.2/etc/en-us.dic"), "broken " + mine.toUtf8() + '\n');
        refuse = true;
        EXPECT_THROW(rig.models->prepareForLoading(*platform::resolveSpeechModel(path(mine))),
                     platform::SpeechModelError);
        ASSERT_TRUE(tt::waitUntil([&] { return !offer.installed(); }));
        live.setLiveTranscriptionAvailable(false);
        settleView(view);
        // Damaged, not missing: which file and how to mend it, and the note above says so too.
        EXPECT_EQ(offer.statusText(), text("mac.speechModel.status.damaged"));
        EXPECT_TRUE(view.shown(QStringLiteral("settings.live.unavailable")));
        EXPECT_EQ(live.unavailableNote(), text("mac.settings.live.modelDamaged"));
        // Where no meeting is sent, nothing transcribes it at the end either.
        live.setSendsMeetings(false);
        EXPECT_EQ(live.unavailableNote(), text("mac.settings.live.modelDamaged.localOnly"));
        live.setSendsMeetings(true);
        EXPECT_TRUE(view.shown(o + QStringLiteral(".failure")));
        EXPECT_TRUE(offer.failureText().contains(QStringLiteral("en-us.dic"))) << offer.failureText().toStdString();
        EXPECT_TRUE(offer.failureText().endsWith(text("mac.speechModel.mend.chosen")))
            << offer.failureText().toStdString();
        EXPECT_TRUE(view.shown(o + QStringLiteral(".chooseFolder")));
        EXPECT_TRUE(view.shown(o + QStringLiteral(".forget")));
        EXPECT_FALSE(view.shown(o + QStringLiteral(".files")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("speech-live-settings-broken")).isEmpty());
        EXPECT_EQ(view_pages::lowContrastTexts(view.require(o), view.grab()), QStringList());
        view.checkNoWarnings();

        // The coach's tab says so too.
        coach = std::make_unique<testing::SettingsCoach>(*appSettings, [] { return false; });
        const CopilotSettingsModel copilot(
            *coach->coordinator, *appSettings, [] { return false; }, &offer);
        EXPECT_EQ(copilot.liveCapsuleText(), text("mac.live.noLive.chip.modelDamaged"));

        // Where a recording meets it: the notes panel's card calls it damaged, not missing.
        NoLiveTranscriptCardModel card([] {}, [] {}, &offer);
        card.setReason(LiveUnavailableReason::modelUnavailable, true);
        EXPECT_EQ(card.chipText(), text("mac.live.noLive.chip.modelDamaged"));
        EXPECT_EQ(card.detailText(), text("mac.live.noLive.detail.modelDamaged"));
        tt::ViewHarness cardView(QSize(400, 760));
        ASSERT_TRUE(showPage(cardView,
                             modelPage("NoLiveTranscriptCardModel",
                                       "    NoLiveTranscriptCard { x: 12; y: 12; width: page.width - 24;"
                                       " model: page.model }",
                                       QSize(400, 760)),
                             &card, variant.dark));
        settleView(cardView);
        EXPECT_EQ(cardView.textOf(QStringLiteral("noLive.chipText")), text("mac.live.noLive.chip.modelDamaged"));
        EXPECT_EQ(cardView.textOf(QStringLiteral("noLive.speechModel.failure")), offer.failureText());
        EXPECT_FALSE(cardView.saveScreenshot(variant.name("speech-card-damaged")).isEmpty());
        EXPECT_EQ(view_pages::lowContrastTexts(cardView.window()->contentItem(), cardView.grab()), QStringList());
        cardView.checkNoWarnings();
        // Mended, the card says what holds again.
        writeFile(mine + QStringLiteral("/cmusphinx-en-us-5.2/etc/en-us.dic"),
                  "the DH AH\nand AH N D\nyou Y UW\nthat DH AE T\nwith W IH DH\nhave HH AE V\n");
        EXPECT_TRUE(tt::waitUntil([&] { return card.chipText() == text("mac.live.noLive.chip.model"); }))
            << card.chipText().toStdString();
    }
}

} // namespace
} // namespace talvo::desk::speech_model_views
