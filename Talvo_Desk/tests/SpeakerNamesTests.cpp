// The two sides of a meeting as the user reads them: one name per side in
// the interface's language, in the live views, the detail and both exports,
// while the stored transcript keeps the labels it was made with.

#include "MeetingDocumentTestSupport.h"

#include "Talvo_Desk/Common/Export/MeetingDocument.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"
#include "Talvo_Desk/tests/LiveTranscriptDoubles.h"

#include <gtest/gtest.h>

namespace talvo::desk::document_tests {
namespace {

// What the user should read in one language for their own side, for one other speaker and for
// several.
struct SideNames {
    QLocale::Language language;
    QString you;
    QString counterpart;
    QString counterparts;
};

const SideNames sideNames[] = {
    {QLocale::Italian, QStringLiteral("Tu"), QStringLiteral("Interlocutore"), QStringLiteral("Interlocutori")},
    {QLocale::English, QStringLiteral("You"), QStringLiteral("Other party"), QStringLiteral("Other parties")},
};

TEST(SpeakerNames, EachSideReadsOneWayInTheInterfacesLanguageWhereverTheTranscriptIsShown)
{
    // One turn for each kind of label: the user, one other speaker, several, a person's name, and
    // none. The labels stay Italian in both rounds, so in English "Interlocutore" has to read
    // "Other party".
    const QList<meeting::TranscriptSegment> stored{
        {0, 2, QStringLiteral("Io"), QStringLiteral("Buongiorno.")},
        {3, 5, QStringLiteral("Interlocutore"), QStringLiteral("Salve.")},
        {6, 8, QStringLiteral("Interlocutori"), QStringLiteral("Ci siamo.")},
        {9, 11, QStringLiteral("Giulia Neri"), QStringLiteral("Partiamo.")},
        {12, 14, std::nullopt, QStringLiteral("Bene.")},
    };
    auto meeting = bareMeeting(QStringLiteral("Chiamata"));
    meeting->setSegments(stored);
    // One meeting serves both rounds, so a label rewritten in the Italian round would show up in
    // the English one.
    for (const SideNames& side : sideNames) {
        const DocumentLocale locale(side.language);
        SCOPED_TRACE(side.you.toStdString());
        // Matched to the stored turns by position. A person's name stays as it is, and a turn
        // without a speaker reads as a dash.
        const QStringList names{side.you, side.counterpart, side.counterparts, QStringLiteral("Giulia Neri"),
                                QStringLiteral("\u2014")};
        const MeetingDocument document(*meeting, std::nullopt, routing::BackendPair::production());

        QStringList markdown;
        QStringList plain;
        QStringList pdf;
        // In Italian the first turn gives "**Tu**: Buongiorno." with two trailing spaces for
        // Markdown, and "Tu: Buongiorno." for the PDF; the plain text puts the start time in
        // front.
        for (qsizetype i = 0; i < stored.size(); ++i) {
            // Each turn ends in a hard line break.
            markdown.append(QStringLiteral("**%1**: %2  ").arg(names[i], stored[i].text));
            plain.append(
                QStringLiteral("[%1] %2: %3").arg(MeetingDocument::clock(stored[i].start), names[i], stored[i].text));
            pdf.append(names[i] + QStringLiteral(": ") + stored[i].text);
        }
        EXPECT_EQ(document.markdownTranscriptLines(), markdown);
        EXPECT_EQ(MeetingDocument::plainTranscript(stored), plain.join(QLatin1Char('\n')));
        QStringList printed;
        for (const MeetingExporter::Paragraph& paragraph : MeetingExporter::paragraphs(document))
            printed.append(paragraph.text);
        // Compares everything after the transcript heading, so the transcript must come last.
        // Without the heading indexOf gives -1 and the comparison starts at the first paragraph.
        EXPECT_EQ(printed.mid(printed.indexOf(qtTrId("mac.common.transcript")) + 1), pdf);

        TranscriptTurnsModel detail;
        // The model is told which name is the user's own, and row 0 is then expected to be marked
        // as own.
        detail.setTurns(stored, meeting->ownSpeakerName());
        for (int row = 0; row < detail.rowCount(); ++row)
            EXPECT_EQ(detail.index(row).data(TranscriptTurnsModel::SpeakerRole).toString(), names[row]) << row;
        EXPECT_TRUE(detail.index(0).data(TranscriptTurnsModel::IsOwnRole).toBool());

        EXPECT_EQ(live::speakerLabel(testing::ownTurn(QStringLiteral("a"), 0, QStringLiteral("Buongiorno."))),
                  side.you);
        // Only turns 1 to 3: turn 0 is the user's, checked above, and turn 4 has no speaker to
        // dereference.
        for (qsizetype i = 1; i <= 3; ++i)
            EXPECT_EQ(
                live::speakerLabel(testing::otherTurn(QStringLiteral("b"), 3, stored[i].text, {}, *stored[i].speaker)),
                names[i]);

        EXPECT_EQ(meeting->segments(), stored) << "the record keeps its labels";
    }
}

} // namespace
} // namespace talvo::desk::document_tests
