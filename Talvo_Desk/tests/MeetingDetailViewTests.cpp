// The meeting detail view loaded offscreen over meetings of a real store, in
// Italian and English, light and dark (saved as screenshots for a person to
// look at), and used as a user would: the back button, Escape (not while a
// text field is being edited), Ctrl+Return, the open-in-CRM button, and the
// view in the library window's detail column.

#include "MeetingDetailFixture.h"
#include "MenuChecks.h"

#include "DesignKit/Appearance.h"
#include "DesignKit/ViewAppearance.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/ViewHarness.h"
#include "ViewPages.h"

#include <QDBusConnection>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace talvo::desk::detail_tests {
namespace {

using namespace std::chrono_literals;
using library::CaptureState;
namespace tt = ::talvo::testing;

// The root declares `model` as required, so the page loads only when the caller's property map
// supplies it. The 20-pixel top margin keeps the detail view below `page.field`, which is 20 high,
// so neither covers the other and keyboard focus can move between them.
const QByteArray detailPage = R"(import QtQuick
import DesignKit
import TalvoDesk

Rectangle {
    id: page

    required property MeetingDetailViewModel model

    width: 820
    height: 760
    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    // A field of another view, to type in.
    TextInput {
        objectName: "page.field"
        width: 100
        height: 20
    }
    MeetingDetailView {
        objectName: "page.detail"
        anchors.fill: parent
        anchors.topMargin: 20
        model: page.model
    }
}
)";

// Both view models are required properties, so a caller has to hand over the library's and the
// detail's together. `LibraryView` gets the two side by side and decides by the navigation's
// selection whether its detail column shows the stage or the meeting.
const QByteArray detailLibraryPage = R"(import QtQuick
import DesignKit
import TalvoDesk

Rectangle {
    id: page

    required property LibraryViewModel viewModel
    required property MeetingDetailViewModel detail

    width: 1180
    height: 760
    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    LibraryView {
        anchors.fill: parent
        viewModel: page.viewModel
        detail: page.detail
    }
}
)";

// Fixture for the tests below. A test stores a meeting, builds the models over it, then loads one
// of the two pages into a harness of its own. The harness is a local of the test body while the
// models and the appearance belong to the fixture, so the view goes first and never outlives the
// raw pointers it was given.
class MeetingDetailViewTest : public MeetingDetailTest {
protected:
    void SetUp() override
    {
        // The base sets up first, because the reset below has to drop the locale it leaves behind.
        // From then on a test must create its own `DocumentLocale` before it loads a view.
        MeetingDetailTest::SetUp();
        // Each variant sets its own language.
        locale.reset();
    }

    // Loads the detail alone. `detail` must already exist, since its raw pointer is read here; the
    // tests see to that by calling `show` first. A failed load comes back as false, so callers
    // wrap the call in `ASSERT_TRUE` and stop before looking for items that are not there.
    bool showDetail(tt::ViewHarness& view, bool dark)
    {
        // Scheme, views and clock are all in place before the page loads, because its bindings
        // read the palette as soon as they are created. Pinning also keeps the result independent
        // of the scheme of the desktop the test runs on.
        appearance.pinScheme(dark ? designkit::Appearance::Scheme::Dark : designkit::Appearance::Scheme::Light);
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        return view.loadData(detailPage, {{QStringLiteral("model"), QVariant::fromValue(detail.get())}});
    }

    // The library window with its detail column, in the light scheme.
    bool showLibraryWithDetail(tt::ViewHarness& view)
    {
        appearance.pinScheme(designkit::Appearance::Scheme::Light);
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        // Both pointers are taken at this moment, so `makeModel` and `makeDetail` have to run
        // before this call, and neither object may be replaced while the view is alive.
        return view.loadData(detailLibraryPage,
                             {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())},
                              {QStringLiteral("detail"), QVariant::fromValue(detail.get())}});
    }

    // A meeting whose delivery failed, with audio and every kind of header line.
    StoredMeetingPtr failedMeeting()
    {
        // Each setter below feeds something the failed-delivery test looks for: the recovered
        // capture its capsule, the missing system audio the only-microphone notice, the delivery
        // error its own notice. Removing one makes that check fail.
        auto meeting = addMeeting(QStringLiteral("failed"), QStringLiteral("Revisione offerta con Rossi e Bianchi"),
                                  library_tests::libraryDaysAgo(1));
        addTrack(meeting);
        // 3725 seconds is 62 minutes and 5 seconds. The header is expected to read 62:05, with the
        // minutes running past 60 instead of turning into an hour.
        meeting->setDurationSeconds(3725);
        meeting->setTemplateKey(QStringLiteral("discovery"));
        using Attendee = meeting::MeetingAttendee;
        meeting->setAttendees(
            {Attendee(QStringLiteral("Anna Rossi"), std::nullopt, false, std::nullopt, Attendee::Source::calendar),
             Attendee(QStringLiteral("Luca Bianchi"), std::nullopt, false, std::nullopt, Attendee::Source::calendar)});
        meeting->setDeliveryState(DeliveryState::failed);
        meeting->setCaptureState(CaptureState::recovered);
        meeting->setSystemAudioMissing(true);
        meeting->setDeliveryError(QStringLiteral("Il CRM non ha risposto in tempo."));
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // A delivered meeting of the selected backend, its transcript in the CRM.
    StoredMeetingPtr deliveredMeeting()
    {
        // No template key is set here, and the delivered test relies on that: it expects the
        // general finished title where a template's name would stand.
        auto meeting = addMeeting(QStringLiteral("delivered"), QStringLiteral("Demo prodotto"),
                                  library_tests::libraryDaysAgo(0, 4));
        meeting->setDeliveryState(DeliveryState::delivered);
        // The transcript ID and the origin together make the address the CRM button opens:
        // `detailNewOrigin` followed by `/transcripts/tr-42`. Changing either one here changes the
        // URL expected in the delivered test.
        meeting->setRemoteTranscriptID(QStringLiteral("tr-42"));
        meeting->setRemoteOrigin(detailNewOrigin);
        // With a deal linked, the link button is expected to carry the linked-deal label.
        meeting->setLinkedDealID(QStringLiteral("deal-7"));
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // Building a `QDBusConnection` from a name only attaches to a connection already open under it
    // and opens none itself. The callback answers whether the desktop has a compositor; true is
    // the case with transparency, and the menu test builds a second appearance that answers false.
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

// One stored meeting is shown four times, once for each language and scheme. The trace name tells
// which pass failed, and the same pattern names the screenshot, such as `detail-failed-it-dark`.
TEST_F(MeetingDetailViewTest, AFailedDeliveryInEveryLanguageAndScheme)
{
    // Made once, outside the loop: the passes only read it, so nothing carries over from one
    // variant to the next except the navigation and the detail model, which are reset below.
    const auto meeting = failedMeeting();
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("detail-failed").toStdString());
        // Declared before the harness, so it is destroyed after it. The other way round, the texts
        // and the time zone would change back under a view that is still alive.
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        // The detail model of the pass before is dropped and the selection cleared before the
        // meeting is shown again, so the model starts anew under this variant's language.
        detail.reset();
        navigation.clearSelection();
        show(meeting);
        tt::ViewHarness view(QSize(820, 760));
        ASSERT_TRUE(showDetail(view, variant.dark));
        // Lets the opening animations end on the attached clock, so the screenshot and the checks
        // see the view at rest.
        view.advance(400ms);
        EXPECT_FALSE(view.saveScreenshot(variant.name("detail-failed")).isEmpty());

        EXPECT_EQ(view.textOf(QStringLiteral("detail.title")), meeting->title());
        EXPECT_EQ(view.textOf(QStringLiteral("detail.duration")), QStringLiteral("62:05"));
        // The same word is expected in the English passes too: the template's name does not follow
        // the interface's language, unlike the labels compared through `text`.
        EXPECT_EQ(view.textOf(QStringLiteral("detail.template")), QStringLiteral("Scoperta"));
        EXPECT_TRUE(view.shown(QStringLiteral("detail.recoveredCapsule")));
        // The meeting has no remote transcript, so there is nothing to open; the send button is
        // there instead, worded as a retry because the last delivery failed.
        EXPECT_FALSE(view.shown(QStringLiteral("detail.openInCrm")));
        EXPECT_TRUE(view.shown(QStringLiteral("detail.send")));
        EXPECT_EQ(view.textOf(QStringLiteral("detail.send")), text("mac.finished.retrySend"));
        EXPECT_TRUE(view.shown(QStringLiteral("detail.transcribe")));
        // The notices in order, the hint last; no AI notes for an undelivered meeting.
        EXPECT_TRUE(view.shown(QStringLiteral("detail.notices")));
        EXPECT_TRUE(view.shown(QStringLiteral("detail.notice.onlyMic")));
        EXPECT_TRUE(view.shown(QStringLiteral("detail.notice.deliveryError")));
        EXPECT_TRUE(view.shown(QStringLiteral("detail.notice.failureHint")));
        EXPECT_FALSE(view.shown(QStringLiteral("detail.aiNotes")));
        EXPECT_FALSE(view.shown(QStringLiteral("detail.transcriptOnWeb")));
        // The buttons of the row and the header keep their whole label.
        for (const char* name : {"detail.send", "detail.transcribe", "detail.link", "detail.back"}) {
            QQuickItem* button = view.require(QString::fromLatin1(name));
            ASSERT_TRUE(button) << name;
            // A button narrower than its implicit width would cut its label. Half a pixel is
            // allowed for rounding: an implicit width of 84.3 drawn at 84 passes, drawn at 83 it
            // fails.
            EXPECT_GE(button->width(), button->implicitWidth() - 0.5) << name;
        }
        view.checkNoWarnings();
    }
}

// Follows a local transcription from the click to the notice that reports it. The fake holds the
// work until the test releases it, so the view passes through the running state before the result
// arrives.
TEST_F(MeetingDetailViewTest, ATranscriptionOnThisComputerSaysItTranscribed)
{
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("detail-transcribed").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        // The store is kept through the loop, so each pass needs an ID of its own. With
        // `variant.name("t")` the Italian dark pass gets `local-t-it-dark`.
        const auto meeting = addMeeting(QStringLiteral("local-") + variant.name("t"),
                                        QStringLiteral("Chiamata con Verdi"), library_tests::libraryDaysAgo(1));
        addTrack(meeting);
        meeting->setDurationSeconds(640);
        store->save(QStringLiteral("test"));
        // The hold must be in place before the button is clicked, otherwise the transcription
        // could end before the view has shown it running.
        fake.holdTranscription.emplace();
        // Stands in for the transcriber's result: it writes the segments and the raw text into the
        // meeting and saves.
        fake.transcribedInto = [this](const StoredMeetingPtr& m) {
            m->setSegments(
                {{0.0, 3.0, QStringLiteral("Io"), QStringLiteral("Buongiorno, parliamo dell'offerta.")},
                 {3.0, 7.5, QStringLiteral("Interlocutore"), QStringLiteral("Volentieri, ho letto tutto.")}});
            m->setRawText(QStringLiteral("Io: Buongiorno, parliamo dell'offerta.\nInterlocutore: Volentieri."));
            store->save(QStringLiteral("local-transcription"));
        };
        detail.reset();
        show(meeting);
        tt::ViewHarness view(QSize(820, 760));
        ASSERT_TRUE(showDetail(view, variant.dark));
        view.advance(400ms);
        ASSERT_TRUE(view.shown(QStringLiteral("detail.transcribe")));

        // The click starts the work, 300 ms pass with it still held, and only then is it marked
        // finished. The last, longer wait covers both the result reaching the view and the
        // notice's entrance.
        view.click(view.require(QStringLiteral("detail.transcribe")));
        view.advance(300ms);
        fake.holdTranscription->markFinished();
        view.advance(1000ms);

        ASSERT_TRUE(view.shown(QStringLiteral("detail.notice.feedback")));
        QQuickItem* notice = view.require(QStringLiteral("detail.notice.feedback"));
        QQuickItem* notices = view.require(QStringLiteral("detail.notices"));
        // Exact values, because the entrance must be over by now. A notice that counts as shown
        // but stayed half faded, scaled down or collapsed would be caught by these and the height
        // check.
        EXPECT_EQ(notice->opacity(), 1.0);
        EXPECT_EQ(notices->opacity(), 1.0);
        EXPECT_EQ(notice->scale(), 1.0);
        EXPECT_GT(notice->height(), 20.0);
        // What the band says, in the interface's language.
        ASSERT_TRUE(view.shown(QStringLiteral("detail.notice.feedback.callout.text")));
        EXPECT_EQ(view.textOf(QStringLiteral("detail.notice.feedback.callout.text")),
                  textIn(variant.language, "mac.detail.transcribedLocally"));
        // Guards the comparison above: if the text were missing and its key came back instead,
        // both sides could be the same bare key and still match.
        EXPECT_NE(textIn(variant.language, "mac.detail.transcribedLocally"),
                  QStringLiteral("mac.detail.transcribedLocally"));
        EXPECT_GT(view.require(QStringLiteral("detail.notice.feedback.callout.text"))->height(), 10.0);
        EXPECT_FALSE(view.saveScreenshot(variant.name("detail-transcribed")).isEmpty());
        // Dropped only once the transcription has ended; the next pass puts a new hold in place.
        fake.holdTranscription.reset();
        view.checkNoWarnings();
    }
}

// Shows the same delivered meeting in each variant, opens it in the CRM and leaves by the back
// button. That last click clears the selection, so the next pass needs no `clearSelection` of its
// own.
TEST_F(MeetingDetailViewTest, ADeliveredMeetingOpensInTheCrmAndTheBackButtonGoesHome)
{
    const auto meeting = deliveredMeeting();
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("detail-delivered").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        detail.reset();
        show(meeting);
        tt::ViewHarness view(QSize(820, 760));
        ASSERT_TRUE(showDetail(view, variant.dark));
        view.advance(400ms);
        EXPECT_FALSE(view.saveScreenshot(variant.name("detail-delivered")).isEmpty());

        // A delivered meeting has nothing left to send and nothing to warn about, so both the
        // button and the whole notices block are absent.
        EXPECT_FALSE(view.shown(QStringLiteral("detail.send")));
        EXPECT_FALSE(view.shown(QStringLiteral("detail.notices")));
        EXPECT_TRUE(view.shown(QStringLiteral("detail.transcriptOnWeb")));
        EXPECT_EQ(view.textOf(QStringLiteral("detail.link")), text("mac.detail.linkedDeal"));
        EXPECT_EQ(view.textOf(QStringLiteral("detail.template")), text("mac.finished.title"));
        // The fake keeps every opened address through the loop. Without clearing it, the second
        // pass would find two entries where exactly one is expected.
        fake.opened.clear();
        view.click(view.require(QStringLiteral("detail.openInCrm")));
        EXPECT_EQ(fake.opened, QList<QUrl>{QUrl(detailNewOrigin + QStringLiteral("/transcripts/tr-42"))});
        view.click(view.require(QStringLiteral("detail.back")));
        EXPECT_FALSE(navigation.selectedMeetingID().has_value());
        view.checkNoWarnings();
    }
}

// Runs through who owns each key in turn: the composer, a text field outside the detail, then
// nobody. The order matters, since the Escape that is finally obeyed clears the selection the
// earlier checks compare against.
TEST_F(MeetingDetailViewTest, EscapeAndCtrlReturnRespectTheFieldBeingEdited)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    const auto meeting =
        addMeeting(QStringLiteral("keys"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    show(meeting);
    tt::ViewHarness view(QSize(820, 760));
    ASSERT_TRUE(showDetail(view, false));
    view.advance(100ms);

    // Ctrl+Return sends, but not while the chat composer has the keyboard.
    detail->setComposerFocused(true);
    // The composer's focus is set on the model, with no real composer clicked, so this tests the
    // rule itself. Ctrl+Return must not deliver and Escape must not leave the meeting.
    view.pressKey(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(fake.calls.filter(QStringLiteral("deliver")).isEmpty());
    view.pressKey(Qt::Key_Escape);
    EXPECT_EQ(navigation.selectedMeetingID(), meeting->id());
    detail->setComposerFocused(false);
    view.pressKey(Qt::Key_Return, Qt::ControlModifier);
    view.advance(16ms);
    // Exactly one delivery, although Ctrl+Return was pressed twice: the press made while the
    // composer had focus was dropped, not put off until later.
    EXPECT_EQ(fake.calls.filter(QStringLiteral("deliver")), QStringList{QStringLiteral("deliver keys")});

    // Escape in a text field stays; elsewhere it goes back to the list.
    QQuickItem* field = view.require(QStringLiteral("page.field"));
    ASSERT_TRUE(field);
    field->forceActiveFocus();
    view.pressKey(Qt::Key_Escape);
    EXPECT_EQ(navigation.selectedMeetingID(), meeting->id());
    // Focus is taken from the field and given to the page's root, so the next Escape reaches no
    // text input and falls to the detail.
    field->setFocus(false);
    view.root()->forceActiveFocus();
    view.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(navigation.selectedMeetingID().has_value());

    // Alt+Left goes back too, as in a desktop's browsers and file managers.
    show(meeting);
    // Escape has just cleared the selection, so the meeting is shown again and the view gets a
    // moment to follow before the shortcut is tried.
    view.advance(16ms);
    view.pressKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_FALSE(navigation.selectedMeetingID().has_value());
    view.checkNoWarnings();
}

// While the capture state is recording, the usual header and scroll area stay hidden. The test
// then ends the recording on the same meeting object and expects the header to appear without the
// page being loaded again.
TEST_F(MeetingDetailViewTest, AMeetingBeingRecordedShowsOnlyItsCaptureDetail)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    const auto meeting =
        addMeeting(QStringLiteral("live"), QStringLiteral("In corso"), library_tests::libraryDaysAgo(0));
    // Set before the meeting is shown, so the view opens directly on the recording state.
    meeting->setCaptureState(CaptureState::recording);
    show(meeting);
    tt::ViewHarness view(QSize(820, 760));
    ASSERT_TRUE(showDetail(view, false));
    view.advance(100ms);
    EXPECT_FALSE(view.shown(QStringLiteral("detail.scroll")));
    EXPECT_FALSE(view.shown(QStringLiteral("detail.header")));
    // Escape does not leave a meeting that is being recorded: the selection has to be the same
    // afterwards.
    view.pressKey(Qt::Key_Escape);
    EXPECT_EQ(navigation.selectedMeetingID(), meeting->id());
    meeting->setCaptureState(CaptureState::completed);
    view.advance(100ms);
    EXPECT_TRUE(view.shown(QStringLiteral("detail.header")));
    view.checkNoWarnings();
}

// Drives the column through the navigation alone: nothing selected shows the stage, a selection
// puts the meeting in its place, and the back button restores the stage.
TEST_F(MeetingDetailViewTest, TheLibraryWindowShowsTheSelectedMeetingInItsDetailColumn)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    const auto meeting = deliveredMeeting();
    makeModel();
    makeDetail();
    tt::ViewHarness view(QSize(1180, 760));
    ASSERT_TRUE(showLibraryWithDetail(view));
    view.advance(300ms);
    // The page was loaded with no selection, so the detail must not show yet even though its model
    // already exists.
    EXPECT_FALSE(view.shown(QStringLiteral("library.detail.meeting")));
    navigation.setSelectedMeetingID(meeting->id());
    view.advance(300ms);
    EXPECT_TRUE(view.shown(QStringLiteral("library.detail.meeting")));
    EXPECT_FALSE(view.shown(QStringLiteral("library.stage.title")));
    EXPECT_EQ(view.textOf(QStringLiteral("detail.title")), QStringLiteral("Demo prodotto"));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("library-detail")).isEmpty());
    view.click(view.require(QStringLiteral("detail.back")));
    view.advance(300ms);
    EXPECT_FALSE(view.shown(QStringLiteral("library.detail.meeting")));
    EXPECT_TRUE(view.shown(QStringLiteral("library.stage.title")));
    view.checkNoWarnings();
}

// While a meeting is shown, its detail takes Escape back to the list; a row
// being renamed beside it keeps Escape for itself, which drops the draft,
// as it does with no meeting shown.
TEST_F(MeetingDetailViewTest, EscapeInARowBeingRenamedBesideTheShownMeetingDropsTheDraft)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    const auto meeting = deliveredMeeting();
    makeModel();
    makeDetail();
    tt::ViewHarness view(QSize(1180, 760));
    ASSERT_TRUE(showLibraryWithDetail(view));
    view.advance(300ms);
    navigation.setSelectedMeetingID(meeting->id());
    view.advance(300ms);
    ASSERT_TRUE(view.shown(QStringLiteral("library.detail.meeting")));

    // F2 starts the rename on the selected row, which is why the meeting had to be selected and
    // shown first.
    view.pressKey(Qt::Key_F2);
    ASSERT_EQ(model->renamingID(), meeting->id());
    view.typeText(QStringLiteral("xyz"));
    view.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(model->renamingID()) << "Escape is the rename field's";
    EXPECT_EQ(navigation.selectedMeetingID(), meeting->id()) << "and the meeting stays shown";
    // Read back from the store, not from the row, to prove that the typed letters were never
    // saved.
    EXPECT_EQ(store->mainContext().fetch(meeting->id())->title(), QStringLiteral("Demo prodotto"));

    // With no field being edited, Escape is the detail's again.
    view.pressKey(Qt::Key_Escape);
    view.advance(300ms);
    EXPECT_FALSE(navigation.selectedMeetingID());
    view.checkNoWarnings();
}

// A meeting chosen in the list comes into the detail column as the stage
// before it goes: both fade, and with motion the one coming grows from a
// little smaller while the one going shrinks; with reduced motion they only
// fade. Back to the list, the stage comes back the same way.
TEST_F(MeetingDetailViewTest, TheDetailColumnsStagesComeAndGoWithTheStageTransition)
{
    const auto meeting = deliveredMeeting();
    makeModel();
    makeDetail();
    // One pass of the test: a language and scheme, with or without motion.
    struct Run {
        view_pages::ViewVariant variant;
        bool reduceMotion;
    };
    QList<Run> runs;
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants)
        runs.append({variant, false});
    // A fifth run, Italian and light, with reduced motion. One variant is enough here, as only the
    // scale checks differ.
    runs.append({view_pages::viewVariants[0], true});
    for (const Run& run : runs) {
        SCOPED_TRACE(run.variant.name(run.reduceMotion ? "stages-still" : "stages").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(run.variant.language);
        // Each run must open on the stage. A selection left over would start the window on the
        // meeting and there would be no change to watch.
        navigation.clearSelection();
        tt::ViewHarness view(QSize(1180, 760));
        appearance.pinScheme(run.variant.dark ? designkit::Appearance::Scheme::Dark
                                              : designkit::Appearance::Scheme::Light);
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        ASSERT_TRUE(view.loadData(detailLibraryPage,
                                  {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())},
                                   {QStringLiteral("detail"), QVariant::fromValue(detail.get())}}));
        // Set on the loaded root, because the view's appearance hangs on an item and there is none
        // before loading; it still comes ahead of the first transition.
        designkit::ViewAppearance::of(view.root())->setReduceMotion(run.reduceMotion);
        view.advance(300ms);
        QQuickItem* titled = view.require(QStringLiteral("library.detail.titleLayer"));
        QQuickItem* detailLayer = view.require(QStringLiteral("library.detail.meeting"));
        ASSERT_TRUE(titled && detailLayer);
        EXPECT_EQ(titled->opacity(), 1) << "the window opens on its stage at once";
        EXPECT_FALSE(detailLayer->isVisible());

        // The two stages in the middle of the change, each on its way.
        const auto expectHalfway = [&](QQuickItem* coming, QQuickItem* going) {
            // Strict bounds on both opacities: a layer at exactly 0 or 1 has not started or has
            // already finished, so a change that jumps instead of fading fails here.
            EXPECT_TRUE(coming->isVisible() && going->isVisible()) << "both drawn while they cross";
            EXPECT_GT(coming->opacity(), 0);
            EXPECT_LT(coming->opacity(), 1);
            EXPECT_GT(going->opacity(), 0);
            EXPECT_LT(going->opacity(), 1);
            if (run.reduceMotion) {
                EXPECT_EQ(coming->scale(), 1);
                EXPECT_EQ(going->scale(), 1);
            } else {
                // The coming layer starts only slightly smaller, so midway it lies between 0.98
                // and 1. With reduced motion both scales must be exactly 1 for the whole change.
                EXPECT_GT(coming->scale(), 0.98);
                EXPECT_LT(coming->scale(), 1);
                EXPECT_LT(going->scale(), 1);
            }
        };
        navigation.setSelectedMeetingID(meeting->id());
        // 80 ms lands inside the transition, and the 300 ms further on lands past its end. If the
        // transition's length changes, these two waits have to be looked at again.
        view.advance(80ms);
        expectHalfway(detailLayer, titled);
        if (!run.reduceMotion) {
            EXPECT_FALSE(view.saveScreenshot(run.variant.name("library-stage-changing")).isEmpty());
        }
        view.advance(300ms);
        EXPECT_EQ(detailLayer->opacity(), 1);
        EXPECT_EQ(detailLayer->scale(), 1);
        EXPECT_FALSE(titled->isVisible()) << "the stage that went is gone";
        EXPECT_TRUE(view.shown(QStringLiteral("detail.title")));

        // Back to the list: the stage comes back the same way (the detail
        // goes with its meeting, its layer fading out behind).
        navigation.clearSelection();
        view.advance(80ms);
        expectHalfway(titled, detailLayer);
        // The title goes at once with its meeting, while the layer that held it is still visible
        // and fading.
        EXPECT_FALSE(view.shown(QStringLiteral("detail.title")));
        view.advance(300ms);
        EXPECT_FALSE(detailLayer->isVisible());
        EXPECT_EQ(titled->opacity(), 1);
        view.checkNoWarnings();
    }
}

// The library window's menus (a row's context menu, the detail's share and
// translation arrows) open inside the window and close again, on a desktop
// with a compositor and on one without.
TEST_F(MeetingDetailViewTest, TheLibraryWindowsMenusOpenInsideItWithAndWithoutACompositor)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    const auto meeting = deliveredMeeting();
    meeting->setAiSummary(QStringLiteral("Demo piaciuta, offerta entro venerdì."));
    store->save(QStringLiteral("test"));
    makeModel();
    makeDetail();
    // Selected before any window is loaded, so both passes open with the meeting's detail, and its
    // menu buttons, already in place.
    navigation.setSelectedMeetingID(meeting->id());
    // Its callback answers false, the case without a compositor, which turns on
    // `reduceTransparency`; the trace below takes its wording from that.
    designkit::Appearance solid{QDBusConnection(QString()), [] { return false; }};
    for (designkit::Appearance* desktop : {&appearance, &solid}) {
        SCOPED_TRACE(desktop->reduceTransparency() ? "without a compositor" : "with a compositor");
        tt::ViewHarness view(QSize(1180, 760));
        // Two separate appearances are in use, so the scheme has to be pinned on each one in its
        // own pass.
        desktop->pinScheme(designkit::Appearance::Scheme::Light);
        installDeskViews(view.engine(), *desktop);
        view.attachClock(clock);
        ASSERT_TRUE(view.loadData(detailLibraryPage,
                                  {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())},
                                   {QStringLiteral("detail"), QVariant::fromValue(detail.get())}}));
        view.advance(300ms);
        ASSERT_TRUE(view.shown(QStringLiteral("library.detail.meeting")));
        // Each entry names the item that opens a menu and then the menu expected; the first two
        // also name an entry inside it. The last one gives just the pair and leaves the rest at
        // its defaults.
        view_pages::expectMenusOpenInside(
            view,
            {{QStringLiteral("row.0.body"), QStringLiteral("library.rowMenu"), true,
              QStringLiteral("library.rowMenu.rename")},
             {QStringLiteral("shareMenu.button.arrow"), QStringLiteral("shareMenu.entries"), false,
              QStringLiteral("shareMenu.entries.exportPdf")},
             {QStringLiteral("translationMenu.button.arrow"), QStringLiteral("translationMenu.entries")}});
    }
}

// Escape has two possible owners here, the search field and the shown meeting. The field with text
// in it wins: one press empties the search and leaves the selection alone.
TEST_F(MeetingDetailViewTest, WhileAMeetingIsShownEscapeInTheSearchClearsItAndTheListComesBack)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    const auto meeting = deliveredMeeting();
    makeModel();
    makeDetail();
    tt::ViewHarness view(QSize(1180, 760));
    appearance.pinScheme(designkit::Appearance::Scheme::Dark);
    installDeskViews(view.engine(), appearance);
    view.attachClock(clock);
    ASSERT_TRUE(view.loadData(detailLibraryPage,
                              {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())},
                               {QStringLiteral("detail"), QVariant::fromValue(detail.get())}}));
    navigation.setSelectedMeetingID(meeting->id());
    view.advance(300ms);
    ASSERT_TRUE(view.shown(QStringLiteral("library.detail.meeting")));

    // A search that finds nothing, the shown meeting's detail beside it.
    view.pressKey(Qt::Key_F, Qt::ControlModifier);
    // The only stored meeting is titled Demo prodotto, so this text matches nothing and the
    // empty-search message takes the list's place.
    view.typeText(QStringLiteral("zzz"));
    view.advance(208ms);
    EXPECT_TRUE(view.shown(QStringLiteral("sidebar.emptySearch")));

    // Escape is the field's while it has something to clear.
    view.pressKey(Qt::Key_Escape);
    view.advance(50ms);
    EXPECT_TRUE(model->searchText().isEmpty());
    EXPECT_TRUE(view.shown(QStringLiteral("sidebar.list")));
    EXPECT_FALSE(view.shown(QStringLiteral("sidebar.emptySearch")));
    EXPECT_EQ(navigation.selectedMeetingID(), meeting->id()) << "the meeting stays shown";
    // The field's own text is checked besides the model's, since clearing one without the other
    // would leave old letters in the box over an unfiltered list.
    EXPECT_EQ(view.require(QStringLiteral("sidebar.search.field"))->property("text").toString(), QString());
    view.checkNoWarnings();
}

} // namespace
} // namespace talvo::desk::detail_tests
