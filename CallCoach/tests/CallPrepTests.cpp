/*
 * Checks how call stages, profiles, briefs and objectives are read from JSON and written back, how
 * objectives are merged and their outcomes tracked, and when speaker attribution changes mode. The
 * decoding tests pass JSON text to decode or decodeFailure and compare the resulting value, or the
 * error's kind, path and message; encoded pins the exact output text. The objective tests call
 * CallObjectivesPolicy on plain lists, then drive one CallObjectiveProgress through sync and
 * apply, where each call builds on the state left by the one before. The attribution test does the
 * same with a table of steps, so its rows can't be reordered.
 */
#include "CallCoach/CallPrep/CallObjectives.h"
#include "CallCoach/CallPrep/CallStages.h"
#include "CallCoach/CallPrep/SpeakerAttribution.h"

#include "CoachTesting.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;

namespace {

// The texts go through fromUtf8 because one of them is "Perché?"; fromLatin1 would turn the two
// bytes of its é into two characters, and the accent-blind comparison in the merge test would no
// longer match.
CallObjective objective(const char* id, const char* text, CallObjectiveOrigin origin = CallObjectiveOrigin::stage)
{
    return {QString::fromUtf8(id), QString::fromUtf8(text), std::nullopt, origin};
}

// The key doubles as the label, which is also what decoding does when the label is absent, so
// these values compare equal to decoded stages that carry only a key.
CallStageOpenRef stage(const char* key, qint64 sortOrder)
{
    return {QString::fromLatin1(key), QString::fromLatin1(key), sortOrder};
}
} // namespace

// ---------------------------------------------------------------- stages

TEST(CallStages, StageReferencesNeedAKey)
{
    // The key is trimmed first and then stands in for the absent label, so both members read
    // "discovery" without the padding.
    const auto padded = decode<CallStageRef>(R"({"key":"  discovery  "})");
    EXPECT_EQ(padded, (CallStageRef{"discovery", "discovery"}));
    // A blank label and one that is not a string both fall back to the key; only a label with real
    // text is used, trimmed.
    EXPECT_EQ(decode<CallStageRef>(R"({"key":"k","label":"   "})").label, QStringLiteral("k"));
    EXPECT_EQ(decode<CallStageRef>(R"({"key":"k","label":4})").label, QStringLiteral("k"));
    EXPECT_EQ(decode<CallStageRef>(R"({"key":"k","label":" Scoperta "})").label, QStringLiteral("Scoperta"));

    // A key that is blank after trimming fails with the type's own message, while a key of the
    // wrong JSON type keeps the general wrongType kind.
    const DecodeError blank = decodeFailure<CallStageRef>(R"({"key":"   "})");
    EXPECT_EQ(blank.kind(), DecodeError::Kind::custom);
    EXPECT_EQ(blank.path(), QStringLiteral("key"));
    EXPECT_EQ(blank.message(), QStringLiteral("Fase senza chiave"));
    EXPECT_EQ(decodeFailure<CallStageRef>(R"({"key":5})").kind(), DecodeError::Kind::wrongType);

    // 2.0 counts as the whole number 2.
    EXPECT_EQ(decode<CallStageOpenRef>(R"({"key":"a","sortOrder":2.0})").sortOrder, 2);
    // A fraction, a number beyond the range of qint64 (about 9.2e18) and a number inside a string
    // all read as 0 instead of failing the stage.
    for (const char* json :
         {R"({"key":"a","sortOrder":2.5})", R"({"key":"a","sortOrder":1e30})", R"({"key":"a","sortOrder":"3"})"})
        EXPECT_EQ(decode<CallStageOpenRef>(json).sortOrder, 0) << json;
    EXPECT_EQ(decodeFailure<CallStageOpenRef>(R"({"key":""})").message(), QStringLiteral("Fase senza chiave"));
}

TEST(CallStages, ResolutionReadsLeniently)
{
    // Only current and chosen are well formed here; the other members each carry something odd,
    // and none of it may fail the whole answer.
    const auto resolution = decode<CallStageResolution>(
        R"({"pipeline":" Vendite ","current":{"key":"qualify"},"chosen":{"key":"demo","sortOrder":3},)"
        R"("next":{"key":" "},"open":[{"label":"x"},7,{"key":"demo","sortOrder":3},{"key":"close"},)"
        R"({"key":"demo","label":"again"}],"source":"crm","confident":"yes","reason":4})");
    // The pipeline name keeps its padding, unlike keys and labels.
    EXPECT_EQ(resolution.pipeline, QStringLiteral(" Vendite "));
    // The blank key that fails a stage on its own only makes the optional next stage absent.
    EXPECT_FALSE(resolution.next);
    // Of the five entries, the one without a key and the bare 7 are dropped, the second "demo"
    // loses to the first, and "close" gets sortOrder 0.
    EXPECT_EQ(resolution.open, (QList<CallStageOpenRef>{stage("demo", 3), stage("close", 0)}));
    EXPECT_EQ(resolution.source, CallStageSource::unknown);
    // "yes" is no boolean, so confident keeps its default of true; the next check shows that a
    // real false is honoured.
    EXPECT_TRUE(resolution.confident);
    EXPECT_EQ(resolution.reason, QString());

    EXPECT_FALSE(
        decode<CallStageResolution>(R"({"current":{"key":"a"},"chosen":{"key":"b"},"confident":false})").confident);
    EXPECT_EQ(decode<CallStageResolution>(R"({"current":{"key":"a"},"chosen":{"key":"b"},"source":"calendar"})").source,
              CallStageSource::calendar);
    // For the two required stages a bad key does fail the answer, and the path leads through the
    // parent: "chosen.key". When the whole member is absent the path stops at "current".
    EXPECT_EQ(decodeFailure<CallStageResolution>(R"({"current":{"key":"a"},"chosen":{"key":" "}})").path(),
              QStringLiteral("chosen.key"));
    EXPECT_EQ(decodeFailure<CallStageResolution>(R"({"chosen":{"key":"a"}})").path(), QStringLiteral("current"));
}

TEST(CallStages, SelectableStagesAndTheNextStage)
{
    CallStageResolution resolution;
    // The chosen stage b is already among the open ones in the first case, so the list is returned
    // as it is, although its sort orders run 5, 2, 1.
    resolution.current = {"a", "A"};
    resolution.chosen = stage("b", 2);
    resolution.open = {stage("c", 5), stage("b", 2), stage("a", 1)};
    EXPECT_EQ(resolution.selectableStages(), resolution.open); // the server's order stands

    // Now b is not in the open list, so it is added and the result is ordered by sortOrder: 1, 2,
    // 2, 5. On the tie at 2, b comes before z.
    resolution.open = {stage("z", 2), stage("c", 5), stage("a", 1)};
    EXPECT_EQ(resolution.selectableStages(),
              (QList<CallStageOpenRef>{stage("a", 1), stage("b", 2), stage("z", 2), stage("c", 5)}));
    // With nothing open, the chosen stage is still offered, so the list is not empty.
    resolution.open.clear();
    EXPECT_EQ(resolution.selectableStages(), QList<CallStageOpenRef>{stage("b", 2)});

    EXPECT_FALSE(resolution.suggestedNextStage());
    // The next stage has the key of the current one, so there is nothing to suggest. The label
    // differs on purpose: the comparison must go by key alone.
    resolution.next = CallStageRef{"a", "Other label"};
    EXPECT_FALSE(resolution.suggestedNextStage());
    resolution.next = CallStageRef{"n", "N"};
    EXPECT_EQ(resolution.suggestedNextStage(), (CallStageRef{"n", "N"}));
}

TEST(CallStages, CallProfileNormalisesItsTexts)
{
    // The \n sequences sit in a raw string, so they reach the decoder as JSON escapes, not as line
    // breaks.
    const auto profile = decode<CallProfileView>(
        R"({"focus":["  Budget ","Budget","",3,"Tempi"],"approach":"\n  Prima   riga \n\n\n\nSeconda",)"
        R"("noteTemplateKey":"   ","customized":"yes"})");
    // Entries are trimmed before they are compared, so "  Budget " and "Budget" count as one; the
    // empty text and the number 3 are dropped without losing the rest.
    EXPECT_EQ(profile.focus, (QStringList{QStringLiteral("Budget"), QStringLiteral("Tempi")}));
    // Runs of spaces collapse inside a line, but the four line breaks between the two lines
    // survive; only those at the outer edge are trimmed.
    EXPECT_EQ(profile.approach, QStringLiteral("Prima riga\n\n\n\nSeconda"));
    EXPECT_FALSE(profile.noteTemplateKey);
    EXPECT_FALSE(profile.customized);
    // The blank template key was read as absent, so it is left out of the output instead of being
    // written as empty text or null.
    EXPECT_EQ(encoded(profile),
              QStringLiteral(R"({"focus":["Budget","Tempi"],"approach":"Prima riga\n\n\n\nSeconda",)"
                             R"("customized":false})"));
    EXPECT_EQ(profile.approachHeadline(), QStringLiteral("Prima riga"));

    // 601 letters are one too many and become 599 plus the ellipsis; exactly 600, in the next
    // check, pass uncut.
    EXPECT_EQ(decode<CallProfileView>(R"({"approach":")" + QByteArray(601, 'a') + R"("})").approach,
              QString(599, u'a') + ellipsis);
    EXPECT_EQ(decode<CallProfileView>(R"({"approach":")" + QByteArray(600, 'a') + R"("})").approach,
              QString(600, u'a'));

    // Setting the field directly skips the clean-up done by decoding, so approachHeadline itself
    // has to pass over the blank first line and trim the tabs around the second.
    CallProfileView tabs;
    tabs.approach = QStringLiteral(" \t\n\t Apri con una domanda\t\nPoi");
    EXPECT_EQ(tabs.approachHeadline(), QStringLiteral("Apri con una domanda"));
    EXPECT_EQ(CallProfileView{}.approachHeadline(), QString());
}

TEST(CallStages, BriefWithoutADateIsStale)
{
    const auto brief = decode<CopilotBrief>(R"({"markdown":"  # Brief\n","generatedAt":1700000000000})");
    EXPECT_EQ(brief.markdown, QStringLiteral("# Brief"));
    // ASSERT stops the test here when the date is absent, because the lines below dereference it.
    ASSERT_TRUE(brief.generatedAt);
    // The number counts milliseconds: 1700000000000 is 1700000000 seconds after the epoch.
    EXPECT_EQ(brief.generatedAt->iso8601(), QStringLiteral("2023-11-14T22:13:20Z"));
    EXPECT_EQ(encoded(brief), QStringLiteral(R"({"markdown":"# Brief","generatedAt":1700000000000})"));
    const Date at = *brief.generatedAt;
    // A brief is fresh for 21600 seconds, six hours. The limit itself already counts as stale, and
    // staleAt names that same instant.
    EXPECT_FALSE(brief.isStale(at.addingSeconds(21599)));
    EXPECT_TRUE(brief.isStale(at.addingSeconds(21600)));
    EXPECT_EQ(brief.staleAt(), at.addingSeconds(21600));

    // No date, or one that is no finite number of milliseconds: kept absent, the same
    // answer decodes to equal briefs, and the brief is stale.
    for (const char* json :
         {R"({"markdown":"x"})", R"({"markdown":"x","generatedAt":null})", R"({"markdown":"x","generatedAt":1e400})",
          R"({"markdown":"x","generatedAt":"2023-11-14T22:13:20Z"})"}) {
        const auto undated = decode<CopilotBrief>(json);
        EXPECT_FALSE(undated.generatedAt) << json;
        // Filling in the current time for an absent date could make two decodes of one answer
        // differ, which this comparison would catch.
        EXPECT_EQ(undated, decode<CopilotBrief>(json)) << json;
        EXPECT_TRUE(undated.isStale(at)) << json;
        EXPECT_EQ(encoded(undated), QStringLiteral(R"({"markdown":"x"})")) << json;
    }
    // Markdown holding only whitespace and markdown that is absent give the same message.
    const DecodeError empty = decodeFailure<CopilotBrief>(R"({"markdown":" \n\t "})");
    EXPECT_EQ(empty.path(), QStringLiteral("markdown"));
    EXPECT_EQ(empty.message(), QStringLiteral("Brief vuoto"));
    EXPECT_EQ(decodeFailure<CopilotBrief>(R"({"generatedAt":1})").message(), QStringLiteral("Brief vuoto"));
}

// ---------------------------------------------------------------- objectives

TEST(CallObjectives, ObjectivesAndOutcomesAsRead)
{
    // An objective that arrives without an id, or with a blank one, gets a made-up one of this
    // form.
    static const QRegularExpression madeID(QStringLiteral("^call-[0-9a-f]{8}$"));
    const auto withoutID = decode<CallObjective>(R"({"text":"  Capire   il budget "})");
    EXPECT_TRUE(madeID.match(withoutID.id).hasMatch()) << withoutID.id.toStdString();
    EXPECT_EQ(withoutID.text, QStringLiteral("Capire il budget"));
    EXPECT_EQ(withoutID.origin, CallObjectiveOrigin::stage);
    EXPECT_TRUE(madeID.match(decode<CallObjective>(R"({"id":"  ","text":"x"})").id).hasMatch());
    // Each decode makes a fresh id, so two readings of the same text without an id don't compare
    // equal.
    EXPECT_NE(decode<CallObjective>(R"({"text":"x"})").id, decode<CallObjective>(R"({"text":"x"})").id);

    struct OriginCase {
        const char* json;
        CallObjectiveOrigin origin;
    };
    // An unknown text, including "STAGE" in the wrong case, reads as call, whereas a value that is
    // no text reads as stage, just like an absent origin.
    const OriginCase origins[] = {
        {R"({"text":"x","origin":"stage"})", CallObjectiveOrigin::stage},
        {R"({"text":"x","origin":"STAGE"})", CallObjectiveOrigin::call},
        {R"({"text":"x","origin":"seller"})", CallObjectiveOrigin::call},
        {R"({"text":"x","origin":3})", CallObjectiveOrigin::stage},
    };
    for (const OriginCase& c : origins)
        EXPECT_EQ(decode<CallObjective>(c.json).origin, c.origin) << c.json;

    const auto keyed = decode<CallObjective>(R"({"id":" o1 ","text":"x","methodKey":"  "})");
    EXPECT_EQ(keyed.id, QStringLiteral("o1"));
    EXPECT_FALSE(keyed.methodKey);
    EXPECT_EQ(encoded(keyed), QStringLiteral(R"({"id":"o1","text":"x","origin":"stage"})"));

    // The whitespace between the two halves collapses to one space, giving 70 + 1 + 70 = 141
    // characters, one above the limit of 140.
    const QString long141 = QString(70, u'a') + QStringLiteral("  \n ") + QString(70, u'b');
    // The line break is escaped because JSON forbids a raw one inside a string. The result keeps
    // 70 + 1 + 68 = 139 characters and adds the ellipsis, so the length is measured after
    // collapsing.
    EXPECT_EQ(decode<CallObjective>(QByteArray(R"({"text":")") + long141.toUtf8().replace("\n", "\\n") + R"("})").text,
              QString(70, u'a') + u' ' + QString(68, u'b') + ellipsis);
    EXPECT_EQ(CallObjective::make("o", QString(140, u'a'), std::nullopt, CallObjectiveOrigin::call).text.size(), 140);

    const DecodeError noText = decodeFailure<CallObjective>(R"({"id":"o","text":" \n "})");
    EXPECT_EQ(noText.path(), QStringLiteral("text"));
    EXPECT_EQ(noText.message(), QStringLiteral("Obiettivo senza testo"));

    // An unknown status and an absent one both read as unclear, so a garbled answer can't mark an
    // objective as met.
    EXPECT_EQ(decode<CallObjectiveOutcome>(R"({"id":"o","status":"done"})").status, CallObjectiveStatus::unclear);
    EXPECT_EQ(decode<CallObjectiveOutcome>(R"({"id":"o"})").status, CallObjectiveStatus::unclear);
    EXPECT_EQ(decode<CallObjectiveOutcome>(R"({"id":"o","status":"met"})").status, CallObjectiveStatus::met);
    EXPECT_EQ(decodeFailure<CallObjectiveOutcome>(R"({"status":"met"})").kind(), DecodeError::Kind::missing);
    const DecodeError blankID = decodeFailure<CallObjectiveOutcome>(R"({"id":"  "})");
    EXPECT_EQ(blankID.path(), QStringLiteral("id"));
    EXPECT_EQ(blankID.message(), QStringLiteral("Esito senza id"));
    // An input's id is optional, so null is accepted, but a number is an error and does not count
    // as absent.
    EXPECT_EQ(decodeFailure<CallObjectiveInput>(R"({"id":3,"text":"x"})").path(), QStringLiteral("id"));
    EXPECT_FALSE(decode<CallObjectiveInput>(R"({"id":null,"text":"x"})").id);
}

TEST(CallObjectives, PolicyKeepsFiveWithoutRepeats)
{
    QList<CallObjective> four = {objective("s1", "Uno"), objective("s2", "Due"), objective("s3", "Tre"),
                                 objective("s4", "Quattro")};
    // Four objectives leave room for one more; the limit is five.
    EXPECT_TRUE(CallObjectivesPolicy::canAddObjective(four));
    const QList<CallObjective> current = {
        objective("old", "Vecchio"), objective("c1", "Perché?", CallObjectiveOrigin::call),
        objective("c2", "Cinque", CallObjectiveOrigin::call), objective("c3", "Sei", CallObjectiveOrigin::call)};
    QList<CallObjective> server = four;
    // This text now equals "Perché?" once case, accent and punctuation are ignored, so the
    // seller's c1 counts as a repeat of s1.
    server[0].text = QStringLiteral("perche");
    const auto merged = CallObjectivesPolicy::merge(server, current, {});
    // The four server objectives come first. Of the current ones, "old" has origin stage and is
    // not carried over, c1 repeats a text, c2 takes the fifth place and c3 finds no room.
    EXPECT_EQ(merged, (QList<CallObjective>{server[0], server[1], server[2], server[3], current[2]}));
    EXPECT_FALSE(CallObjectivesPolicy::canAddObjective(merged));

    // Removing s2 frees a place, so c2 and c3 both fit beside s1, s3 and s4.
    const auto removed = CallObjectivesPolicy::merge(server, current, {QStringLiteral("s2")});
    EXPECT_FALSE(removed.contains(server[1]));
    EXPECT_EQ(removed.size(), 5);
    // An id seen once stays seen, even on an objective skipped for its text.
    const auto sameID =
        CallObjectivesPolicy::merge({objective("x", "A"), objective("y", "a!"), objective("y", "B")}, {}, {});
    // "a!" matches the text "A" and is skipped, yet its id y is remembered, so the later y with
    // the new text "B" is skipped too.
    EXPECT_EQ(sameID, QList<CallObjective>{objective("x", "A")});

    // An added objective has its spaces collapsed, gets origin call and has no method key.
    QList<CallObjective> list = CallObjectivesPolicy::adding(QStringLiteral("Parlare  del prezzo"), {});
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].text, QStringLiteral("Parlare del prezzo"));
    EXPECT_EQ(list[0].origin, CallObjectiveOrigin::call);
    EXPECT_FALSE(list[0].methodKey);
    // A repeat, a blank text and a full list each return the list unchanged; the caller gets no
    // error and has to compare lists or ask canAddObjective first.
    EXPECT_EQ(CallObjectivesPolicy::adding(QStringLiteral("PARLARE DEL PREZZO!"), list), list);
    EXPECT_EQ(CallObjectivesPolicy::adding(QStringLiteral("   "), list), list);
    QList<CallObjective> five = four;
    five.append(objective("s5", "Cinque"));
    EXPECT_EQ(CallObjectivesPolicy::adding(QStringLiteral("Nuovo"), five), five);

    // Both entries with the id go, not just the first.
    EXPECT_EQ(CallObjectivesPolicy::removing(QStringLiteral("d"),
                                             {objective("d", "A"), objective("e", "B"), objective("d", "C")}),
              QList<CallObjective>{objective("e", "B")});
}

TEST(CallObjectives, ProgressKeepsOutcomesOfObjectivesStillInForce)
{
    const CallObjectiveInput one{QStringLiteral("o1"), QStringLiteral("Uno")};
    const CallObjectiveInput two{QStringLiteral("o2"), QStringLiteral("Due")};
    const QString scope = QStringLiteral("deal-1|demo");
    CallObjectiveProgress progress;
    // sync records the objectives and scope in force; apply then takes the statuses together with
    // the objectives and scope their request was made with, so late answers can be told apart.
    progress.sync({one, two}, scope);
    progress.apply({{"o1", CallObjectiveStatus::open, "forse"}, {"o2", CallObjectiveStatus::unclear, ""}}, {one, two},
                   scope);
    // The unclear status for o2 is stored even though its evidence is empty.
    EXPECT_EQ(progress.outcomes.size(), 2);

    // A status for another scope changes nothing.
    CallObjectiveProgress before = progress;
    progress.apply({{"o1", CallObjectiveStatus::met, "detto"}}, {one, two}, QStringLiteral("deal-2|demo"));
    EXPECT_EQ(progress, before);
    // Met with evidence replaces the earlier outcome and moves to the end.
    progress.apply({{"o1", CallObjectiveStatus::met, "detto"}}, {one, two}, scope);
    EXPECT_EQ(progress.outcomes.last(), (CallObjectiveOutcome{"o1", CallObjectiveStatus::met, "detto"}));
    // o1 was stored first, so o2 leading the list shows that o1 was taken out and appended, not
    // updated in place.
    EXPECT_EQ(progress.outcomes.first().id, QStringLiteral("o2"));
    // A later status without evidence does not overwrite it; met without evidence and without an outcome is ignored.
    progress.apply({{"o1", CallObjectiveStatus::open, ""}}, {one, two}, scope);
    EXPECT_EQ(progress.outcome(QStringLiteral("o1"))->status, CallObjectiveStatus::met);
    // A status for an objective edited after the request left is ignored.
    const CallObjectiveInput edited{QStringLiteral("o2"), QStringLiteral("Due, rivisto")};
    // The scope is unchanged, so only the objective whose text changed loses its outcome; o1 keeps
    // its own.
    progress.sync({one, edited}, scope);
    EXPECT_FALSE(progress.outcome(QStringLiteral("o2")));
    EXPECT_TRUE(progress.outcome(QStringLiteral("o1")));
    // The list passed here still has o2 as "Due", while sync has since recorded "Due, rivisto".
    // Matching by id alone would credit the new wording with an answer about the old one.
    progress.apply({{"o2", CallObjectiveStatus::open, "x"}}, {one, two}, scope);
    EXPECT_FALSE(progress.outcome(QStringLiteral("o2")));
    EXPECT_FALSE(progress.outcome(QStringLiteral("none")));

    // A new scope empties the outcomes even with the same objectives.
    progress.sync({one, edited}, QStringLiteral("deal-1|close"));
    EXPECT_TRUE(progress.outcomes.isEmpty());
    EXPECT_EQ(progress.scope, QStringLiteral("deal-1|close"));
}

TEST(CallObjectives, ProgressTakesOnlyTheFirstFiveStatuses)
{
    QList<CallObjectiveInput> six;
    QList<CallObjectiveOutcome> statuses;
    for (int i = 1; i <= 6; ++i) {
        six.append({QStringLiteral("o%1").arg(i), QStringLiteral("T%1").arg(i)});
        statuses.append({QStringLiteral("o%1").arg(i), CallObjectiveStatus::open, QStringLiteral("e")});
    }
    CallObjectiveProgress progress;
    // An absent scope equals another absent scope, so outcomes are tracked without one.
    progress.sync(six, std::nullopt);
    progress.apply(statuses, six, std::nullopt);
    EXPECT_EQ(progress.outcomes.size(), 5);
    EXPECT_FALSE(progress.outcome(QStringLiteral("o6")));
    // An objective without an id matches no status.
    CallObjectiveProgress anonymous;
    anonymous.sync({{std::nullopt, QStringLiteral("x")}}, std::nullopt);
    // The status has an empty id and the objective has none. Reading an absent id as empty text
    // would make the two match.
    anonymous.apply({{QString(), CallObjectiveStatus::open, "e"}}, {{std::nullopt, QStringLiteral("x")}}, std::nullopt);
    EXPECT_TRUE(anonymous.outcomes.isEmpty());
}

// ---------------------------------------------------------------- speaker attribution

TEST(SpeakerAttribution, SwitchesOnTheSystemShareWithHysteresis)
{
    using Mode = CopilotSpeakerAttribution::Mode;
    struct Step {
        qint64 microphone;
        qint64 system;
        bool changed;
        Mode mode;
    };
    // Below a total of 1500 nothing changes, whatever the share. From there, a system share under
    // 5 percent gives singleTrack (74 of 1500, but not 75) and one above 15 percent gives split
    // (240 of 1500, but not 225); in between the mode stays. The row 840/160 has a share of 16
    // percent but a total of only 1000, so it changes nothing. The last row checks that a negative
    // count does no harm to the decision.
    const Step steps[] = {
        {1499, 0, false, Mode::split},         {1425, 75, false, Mode::split},
        {1426, 74, true, Mode::singleTrack},   {900, 100, false, Mode::singleTrack},
        {1275, 225, false, Mode::singleTrack}, {1800, 200, false, Mode::singleTrack},
        {840, 160, false, Mode::singleTrack},  {1260, 240, true, Mode::split},
        {1500, 0, true, Mode::singleTrack},    {-5, 2000, true, Mode::split},
    };
    // One object runs through all steps, so each expected mode depends on the rows above it.
    CopilotSpeakerAttribution attribution;
    for (const Step& s : steps) {
        EXPECT_EQ(attribution.update(s.microphone, s.system), s.changed) << s.microphone << '/' << s.system;
        EXPECT_EQ(attribution.mode, s.mode) << s.microphone << '/' << s.system;
        // In singleTrack the microphone's speech can't be credited to the seller alone, so the
        // given label is replaced by the one for all participants.
        EXPECT_EQ(attribution.microphoneLabel(QStringLiteral("Io")),
                  s.mode == Mode::singleTrack ? QStringLiteral("Partecipanti") : QStringLiteral("Io"));
    }
}
