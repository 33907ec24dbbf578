// The trash's confirmations and notices as pure values: whether to ask,
// whether a busy meeting blocks, how strongly to warn, and the texts.

#include "MeetingLibrary/DeletionPolicy.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Library/DeletionPrompt.h"

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

using library::DeletionCandidate;
using library::MeetingBusyReason;
using Kind = DeletionPrompt::Kind;
using OutcomeKind = DeletionPrompt::Outcome::Kind;

// Builds a candidate without risks: delivered, not held only locally, not busy, 90 seconds long. A
// row names what departs from that, and one without its own title and length reads "Riunione" and
// "1:30".
DeletionCandidate promptCandidate(const char* id, bool delivered = true, bool onlyLocal = false,
                                  std::optional<MeetingBusyReason> busy = std::nullopt, const char* title = "Riunione",
                                  double seconds = 90)
{
    return {QString::fromLatin1(id), QString::fromUtf8(title), seconds, delivered, onlyLocal, busy};
}

// Joins two paragraphs with a blank line, as the longer messages do between the risks and the
// closing text.
QString paragraphsOf(const QString& a, const QString& b) { return a + QStringLiteral("\n\n") + b; }

TEST(DeletionPrompt, AsksWarnsOrRefusesByTheCandidates)
{
    // One row of the table. The title, message and confirm text are looked up with the same keys
    // as the prompt's, so the test checks which text is chosen and not its wording.
    struct Case {
        const char* name;
        Kind kind;
        QList<DeletionCandidate> candidates;
        // An empty list yields nothing, even for the last purge step. One busy candidate is enough
        // to block the action, ahead of every question of risk: the purge with an undelivered, a
        // delivering and a recording meeting is blocked and gives the reason of the delivering
        // one, which stands first among the busy.
        OutcomeKind outcome;
        // A single meeting is named with its title and, for the trash, its length; several are
        // given as a number. The title is trimmed, and one of blanks becomes the untitled text.
        // The length is rounded to whole seconds, so 59.5 reads 1:00; 3600 reads 1:00:00, and a
        // negative one is shown as 0:00.
        QString title;
        // A blocked outcome keeps its reason here. For one meeting going to the trash, the risk
        // text replaces the plain message, while a purge puts the risk before it. With several
        // meetings the risks are counted separately: of three, where a has both risks, b is
        // undelivered and c is only local, each count is 2. The two counts are separated by a line
        // break, the closing text by a blank line.
        QString message;
        QString confirm;
        // True when at least one candidate is undelivered or has audio that exists only locally.
        // The second purge confirmation is strong without any risk, being the last question before
        // the meetings are gone.
        bool strong;
    };
    // The texts are looked up while this table is built, so the language must not change between
    // here and the loop.
    const Case cases[] = {
        {"no meetings, any kind", Kind::purgeFinal, {}, OutcomeKind::nothing, {}, {}, {}, false},
        {"one delivered and backed up",
         Kind::trash,
         {promptCandidate("a", true, false, {}, "  Demo  ", 59.5)},
         OutcomeKind::ask,
         text("mac.trash.confirm.title %@ %@", "Demo", "1:00"),
         text("mac.trash.confirm.message"),
         text("mac.trash.moveToTrash"),
         false},
        {"one of blanks, an hour long",
         Kind::trash,
         {promptCandidate("a", true, false, {}, " \n ", 3600)},
         OutcomeKind::ask,
         text("mac.trash.confirm.title %@ %@", text("mac.trash.untitled"), "1:00:00"),
         text("mac.trash.confirm.message"),
         text("mac.trash.moveToTrash"),
         false},
        {"negative length",
         Kind::trash,
         {promptCandidate("a", true, false, {}, "X", -5)},
         OutcomeKind::ask,
         text("mac.trash.confirm.title %@ %@", "X", "0:00"),
         text("mac.trash.confirm.message"),
         text("mac.trash.moveToTrash"),
         false},
        {"one never delivered, local audio",
         Kind::trash,
         {promptCandidate("a", false, true)},
         OutcomeKind::ask,
         text("mac.trash.confirm.title %@ %@", "Riunione", "1:30"),
         text("mac.trash.confirm.strong.both"),
         text("mac.trash.moveToTrash"),
         true},
        {"one with local audio only",
         Kind::trash,
         {promptCandidate("a", true, true)},
         OutcomeKind::ask,
         text("mac.trash.confirm.title %@ %@", "Riunione", "1:30"),
         text("mac.trash.confirm.strong.onlyLocal"),
         text("mac.trash.moveToTrash"),
         true},
        {"two, one undelivered",
         Kind::trash,
         {promptCandidate("a", false), promptCandidate("b")},
         OutcomeKind::ask,
         text("mac.trash.confirm.titleMany %lld", 2),
         paragraphsOf(text("mac.trash.confirm.many.notDelivered %lld", 1), text("mac.trash.confirm.many.strongTail")),
         text("mac.trash.moveToTrash"),
         true},
        {"three, both risks",
         Kind::trash,
         {promptCandidate("a", false, true), promptCandidate("b", false), promptCandidate("c", true, true)},
         OutcomeKind::ask,
         text("mac.trash.confirm.titleMany %lld", 3),
         paragraphsOf(text("mac.trash.confirm.many.notDelivered %lld", 2) + u'\n'
                          + text("mac.trash.confirm.many.onlyLocal %lld", 2),
                      text("mac.trash.confirm.many.strongTail")),
         text("mac.trash.moveToTrash"),
         true},
        {"two safe ones",
         Kind::trash,
         {promptCandidate("a"), promptCandidate("b")},
         OutcomeKind::ask,
         text("mac.trash.confirm.titleMany %lld", 2),
         text("mac.trash.confirm.messageMany"),
         text("mac.trash.moveToTrash"),
         false},
        {"purge, safe",
         Kind::purge,
         {promptCandidate("a", true, false, {}, "Demo")},
         OutcomeKind::ask,
         text("mac.trash.purge.title %@", "Demo"),
         text("mac.trash.purge.message"),
         text("mac.trash.purge.confirm"),
         false},
        {"purge, undelivered",
         Kind::purge,
         {promptCandidate("a", false, false, {}, "Demo")},
         OutcomeKind::ask,
         text("mac.trash.purge.title %@", "Demo"),
         paragraphsOf(text("mac.trash.purge.strong.notDelivered"), text("mac.trash.purge.message")),
         text("mac.trash.purge.confirm"),
         true},
        {"purge several, local only",
         Kind::purge,
         {promptCandidate("a", true, true), promptCandidate("b")},
         OutcomeKind::ask,
         text("mac.trash.purge.titleMany %lld", 2),
         paragraphsOf(text("mac.trash.confirm.many.onlyLocal %lld", 1), text("mac.trash.purge.message")),
         text("mac.trash.purge.confirm"),
         true},
        {"second purge confirmation is strong even when safe",
         Kind::purgeFinal,
         {promptCandidate("a")},
         OutcomeKind::ask,
         text("mac.trash.purge.second.title"),
         text("mac.trash.purge.second.message"),
         text("mac.trash.purge.second.confirm"),
         true},
        {"busy comes first, even for the second purge",
         Kind::purgeFinal,
         {promptCandidate("a", false), promptCandidate("b", true, false, MeetingBusyReason::delivering),
          promptCandidate("c", true, false, MeetingBusyReason::recording)},
         OutcomeKind::blocked,
         {},
         text("mac.trash.busy.delivering"),
         {},
         false},
        {"busy trash",
         Kind::trash,
         {promptCandidate("a", true, false, MeetingBusyReason::finishedPanelOpen)},
         OutcomeKind::blocked,
         {},
         text("mac.trash.busy.finishedPanel"),
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pure call: the outcome depends on the kind and the candidates, apart from the new id
        // of a prompt, which the next test covers.
        const DeletionPrompt::Outcome outcome = DeletionPrompt::make(c.kind, c.candidates);
        // Asserted because the branches below read the part of the outcome that belongs to this
        // kind.
        ASSERT_EQ(outcome.kind, c.outcome);
        if (c.outcome == OutcomeKind::blocked) {
            EXPECT_EQ(outcome.blockedText, c.message);
            // A blocked action carries a reason but no prompt, so there is nothing a user could
            // confirm.
            EXPECT_FALSE(outcome.prompt);
            continue;
        }
        if (c.outcome == OutcomeKind::nothing)
            continue;
        // Must hold before the optional is dereferenced on the next line.
        ASSERT_TRUE(outcome.prompt);
        const DeletionPrompt& prompt = *outcome.prompt;
        EXPECT_EQ(prompt.kind, c.kind);
        EXPECT_EQ(prompt.title, c.title);
        EXPECT_EQ(prompt.message, c.message);
        EXPECT_EQ(prompt.confirmTitle, c.confirm);
        EXPECT_EQ(prompt.isStrong, c.strong);
        // The prompt carries the ids of all its candidates in the order given, so that confirming
        // it acts on the meetings that were asked about.
        QStringList ids;
        for (const DeletionCandidate& candidate : c.candidates)
            ids.append(candidate.id);
        EXPECT_EQ(prompt.meetingIDs, ids);
    }
}

TEST(DeletionPrompt, EveryPromptIsANewOneAndOutcomesCompareByIt)
{
    const auto first = DeletionPrompt::make(Kind::trash, {promptCandidate("a")});
    const auto second = DeletionPrompt::make(Kind::trash, {promptCandidate("a")});
    ASSERT_TRUE(first.prompt && second.prompt);
    // Two questions with the same content still have different ids, so asking again counts as a
    // new prompt.
    EXPECT_NE(first.prompt->id, second.prompt->id);
    // Equality takes in the prompt and with it the id: equal texts are not enough, while an
    // outcome equals itself.
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == first);
    // Outcomes with nothing to ask have no prompt and so no id. They compare equal even when they
    // come from different kinds.
    EXPECT_TRUE(DeletionPrompt::make(Kind::trash, {}) == DeletionPrompt::make(Kind::purge, {}));
}

TEST(TrashNotice, SaysWhatBlockedOrFailedAndNothingWhenDone)
{
    // A finished action gives no notice at all, not an empty one.
    EXPECT_FALSE(TrashNotice::of(TrashActionResult::done()));
    const auto blocked = TrashNotice::of(TrashActionResult::blocked(MeetingBusyReason::localTranscription));
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->title, text("mac.trash.blocked.title"));
    // The reason for the block is worded with the same family of texts that a blocked prompt uses.
    EXPECT_EQ(blocked->message, text("mac.trash.busy.localTranscription"));
    const auto failed = TrashNotice::of(TrashActionResult::failed(QStringLiteral("disco pieno")));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->title, text("mac.trash.failed.title"));
    // The cause of the failure is passed on word for word as the message, and the title is left to
    // say that the action failed.
    EXPECT_EQ(failed->message, QStringLiteral("disco pieno")) << "the title is not said again";
    // As with prompts, each notice has an id of its own: the same failure reported twice makes two
    // notices.
    EXPECT_NE(failed->id, TrashNotice::failure(QStringLiteral("disco pieno")).id);
}

TEST(LibraryNavigation, TellsObserversOnlyOfRealChanges)
{
    LibraryNavigation navigation;
    // Counts the signals for the selection, and the next counter those for the account. Both are
    // checked after each step, so a change to one must not announce the other.
    int selection = 0;
    int account = 0;
    QObject::connect(&navigation, &LibraryNavigation::selectedMeetingIDChanged, [&] { ++selection; });
    QObject::connect(&navigation, &LibraryNavigation::isAccountPresentedChanged, [&] { ++account; });
    struct Step {
        const char* name;
        // Run later in the loop and not while the table is built; it captures the one navigation
        // object by reference.
        std::function<void()> act;
        // The number of signals expected from this step alone, as the counters are reset before
        // it.
        int selectionSignals;
        int accountSignals;
    };
    // The steps act on one object in this order, and each relies on the state left by those
    // before. Setting m-1 signals once; setting it again from another string or through the
    // property is silent because ids are compared by value. Clearing signals once, and the empty
    // text set afterwards through the property means no selection, which is already the state.
    // Moving a row changes the expected counts.
    const Step steps[] = {
        {"clearing nothing", [&] { navigation.clearSelection(); }, 0, 0},
        {"absent again", [&] { navigation.setSelectedMeetingID(std::nullopt); }, 0, 0},
        {"a meeting", [&] { navigation.setSelectedMeetingID(QStringLiteral("m-1")); }, 1, 0},
        {"the same id, another string", [&] { navigation.setSelectedMeetingID(QString::fromLatin1("m-1")); }, 0, 0},
        {"the same through QML", [&] { navigation.setProperty("selectedMeetingID", QStringLiteral("m-1")); }, 0, 0},
        {"another meeting", [&] { navigation.setSelectedMeetingID(QStringLiteral("m-2")); }, 1, 0},
        {"cleared", [&] { navigation.clearSelection(); }, 1, 0},
        {"QML's empty text is none", [&] { navigation.setProperty("selectedMeetingID", QString()); }, 0, 0},
        {"account shown", [&] { navigation.setAccountPresented(true); }, 0, 1},
        {"account shown again", [&] { navigation.setAccountPresented(true); }, 0, 0},
        {"account hidden", [&] { navigation.setAccountPresented(false); }, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Reset before each step, so that a signal too many is reported under the step that caused
        // it.
        selection = 0;
        account = 0;
        step.act();
        EXPECT_EQ(selection, step.selectionSignals);
        EXPECT_EQ(account, step.accountSignals);
    }
    // A meeting that no longer exists stays selected until someone clears it.
    navigation.setSelectedMeetingID(QStringLiteral("gone"));
    // The navigation does not look the id up: it keeps what it was given, and whoever removes a
    // meeting has to clear the selection.
    EXPECT_EQ(navigation.selectedMeetingID(), QStringLiteral("gone"));
}

} // namespace
} // namespace talvo::desk
