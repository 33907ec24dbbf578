// The export form of a meeting: Markdown goldens in both languages, the
// fallbacks of a shown translation, file names, clock texts and the plain
// transcript.

#include "MeetingDocumentTestSupport.h"

#include "BackendRouting/BackendPair.h"
#include "Talvo_Desk/Common/Export/MeetingDocument.h"

#include <limits>

#include <gtest/gtest.h>

namespace talvo::desk::document_tests {
namespace {

const routing::BackendPair& pair() { return routing::BackendPair::production(); }

QString productionLink()
{
    return pair().originString(routing::BackendKind::newBackend) + QStringLiteral("/transcripts/t-42");
}

TEST(MeetingDocumentMarkdown, GoldenInItalianAndEnglish)
{
    struct Case {
        const char* name;
        QLocale::Language language;
        std::optional<meeting::StoredTranslation> translation;
        QString expected;
    };
    const QString link = productionLink();
    const Case cases[] = {
        {"italiano, senza traduzione", QLocale::Italian, std::nullopt,
         QStringLiteral("# Q3: review/plan\n"
                        "\n"
                        "martedì 4 marzo 2025 alle ore 14:05 · durata 1:02:05\n"
                        "[Apri nel CRM](%1)\n"
                        "\n"
                        "## Riepilogo\n"
                        "\n"
                        "Il cliente vuole l'offerta entro venerdì.\n"
                        "\n"
                        "## Bisogni\n"
                        "\n"
                        "Budget approvato.\nSecondo trimestre.\n"
                        "- Licenze per 20 persone\n"
                        "- Formazione\n"
                        "\n"
                        "## Rischi\n"
                        "\n"
                        "_Non discusso_\n"
                        "\n"
                        "## Concorrenza\n"
                        "\n"
                        "_Non discusso_\n"
                        "\n"
                        "## Prossimi passi\n"
                        "\n"
                        "- Inviare l'offerta\n"
                        "- Fissare la demo\n"
                        "\n"
                        "## Lavoro interno\n"
                        "\n"
                        "- **Sviluppo** \u2014 Esportazione CSV (entro 2025-03-10)\n"
                        "- **Decisione** \u2014 Prezzo bloccato\n"
                        "- **Decision** \u2014 Tema (entro )\n"
                        "\n"
                        "## I tuoi appunti\n"
                        "\n"
                        "- `00:05` Chiedere del budget\n"
                        "- `1:01:05` Ricontattare\n"
                        "\n"
                        "## Trascrizione\n"
                        "\n"
                        "**Tu**: Buongiorno a tutti.\n"
                        "**\u2014**: Salve.\n"
                        "**Giulia Neri**: Passiamo ai numeri.\n"
                        "**Tu**: Certo.\n")
             .arg(link)},
        {"English, with the shown translation", QLocale::English, englishTranslation(),
         QStringLiteral("# Q3 review\n"
                        "\n"
                        "Tuesday, March 4, 2025 at 2:05\u202fPM · duration 1:02:05\n"
                        "[Apri nel CRM](%1)\n"
                        "_Notes translated into English by the CRM_\n"
                        "\n"
                        "## Summary\n"
                        "\n"
                        "The client wants the offer by Friday.\n"
                        "\n"
                        "## Bisogni\n"
                        "\n"
                        "Budget approvato.\nSecondo trimestre.\n"
                        "- Licenze per 20 persone\n"
                        "- Formazione\n"
                        "\n"
                        "## Rischi\n"
                        "\n"
                        "_Not discussed_\n"
                        "\n"
                        "## Concorrenza\n"
                        "\n"
                        "_Not discussed_\n"
                        "\n"
                        "## Next steps\n"
                        "\n"
                        "- Send the offer\n"
                        "\n"
                        "## Internal work\n"
                        "\n"
                        "- **Development** \u2014 Esportazione CSV (due 2025-03-10)\n"
                        "- **Decision** \u2014 Prezzo bloccato\n"
                        "- **Decision** \u2014 Tema (due )\n"
                        "\n"
                        "## Your notes\n"
                        "\n"
                        "- `00:05` Chiedere del budget\n"
                        "- `1:01:05` Ricontattare\n"
                        "\n"
                        "## Transcript\n"
                        "\n"
                        "**You**: Buongiorno a tutti.\n"
                        "**\u2014**: Salve.\n"
                        "**Giulia Neri**: Passiamo ai numeri.\n"
                        "**You**: Certo.\n")
             .arg(link)},
    };
    for (const Case& c : cases) {
        const DocumentLocale locale(c.language);
        const MeetingDocument document(*fullMeeting(), c.translation, pair());
        EXPECT_EQ(document.markdown(), c.expected) << c.name;
    }
}

TEST(MeetingDocumentMarkdown, ATitleAloneGivesFourLines)
{
    const DocumentLocale locale(QLocale::Italian);
    const MeetingDocument document(*bareMeeting(), std::nullopt, pair());
    EXPECT_FALSE(document.crmURL);
    const QString markdown = document.markdown();
    EXPECT_EQ(markdown, QStringLiteral("# Solo titolo\n\nmartedì 4 marzo 2025 alle ore 14:05 · durata 00:00\n"));
    EXPECT_EQ(markdown.split(QLatin1Char('\n')).size(), 4);
}

TEST(MeetingDocumentMarkdown, AShownTranslationFallsBackWhereItIsEmpty)
{
    const DocumentLocale locale(QLocale::Italian);
    struct Case {
        const char* name;
        meeting::StoredTranslation translation;
        QString heading;
        QString summaryLine;
        QString firstStep;
        QString note;
    };
    const Date at = Date::fromSecondsSince1970(documentStartSeconds);
    const Case cases[] = {
        {"blank title, empty summary, no next steps",
         {QStringLiteral("es"), QStringLiteral(" \n\t "), QString(), {}, at, std::nullopt},
         QStringLiteral("# Q3: review/plan"),
         QStringLiteral("Il cliente vuole l'offerta entro venerdì."),
         QStringLiteral("- Inviare l'offerta"),
         QStringLiteral("_Note tradotte in Spagnolo dal CRM_")},
        {"no title and no summary at all, a language the app does not list",
         {QStringLiteral("nl"), std::nullopt, std::nullopt, {}, at, std::nullopt},
         QStringLiteral("# Q3: review/plan"),
         QStringLiteral("Il cliente vuole l'offerta entro venerdì."),
         QStringLiteral("- Inviare l'offerta"),
         QStringLiteral("_Note tradotte in NL dal CRM_")},
        {"everything translated",
         {QStringLiteral("fr"),
          QStringLiteral("Revue"),
          QStringLiteral("Résumé."),
          {QStringLiteral("Envoyer")},
          at,
          std::nullopt},
         QStringLiteral("# Revue"),
         QStringLiteral("Résumé."),
         QStringLiteral("- Envoyer"),
         QStringLiteral("_Note tradotte in Francese dal CRM_")},
    };
    for (const Case& c : cases) {
        const MeetingDocument document(*fullMeeting(), c.translation, pair());
        const QStringList lines = document.markdown().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), c.heading) << c.name;
        EXPECT_TRUE(lines.contains(c.summaryLine)) << c.name;
        EXPECT_TRUE(lines.contains(c.firstStep)) << c.name;
        EXPECT_EQ(lines.value(4), c.note) << c.name;
        // The translation never reaches the sections, notes or transcript.
        EXPECT_TRUE(lines.contains(QStringLiteral("## Bisogni"))) << c.name;
        EXPECT_TRUE(lines.contains(QStringLiteral("**Tu**: Certo."))) << c.name;
    }
}

TEST(MeetingDocumentMarkdown, ATranscriptKeptAsTextLosesItsNotesSection)
{
    const DocumentLocale locale(QLocale::Italian);
    struct Case {
        const char* name;
        QString rawText;
        QStringList lines;
    };
    const Case cases[] = {
        {"text before the notes",
         QStringLiteral("  Io: Salve.\nGiulia: Buongiorno.\n\n--- Appunti presi durante la "
                        "riunione ---\n- budget\n"),
         {QStringLiteral("Io: Salve.\nGiulia: Buongiorno.")}},
        {"only the notes section", QStringLiteral("--- Appunti presi durante la riunione ---\n- budget"), {}},
        {"blank", QStringLiteral(" \n \n"), {}},
    };
    for (const Case& c : cases) {
        auto meeting = bareMeeting();
        meeting->setRawText(c.rawText);
        const MeetingDocument document(*meeting, std::nullopt, pair());
        EXPECT_EQ(document.markdownTranscriptLines(), c.lines) << c.name;
        EXPECT_EQ(document.markdown().contains(QStringLiteral("## Trascrizione")), !c.lines.isEmpty()) << c.name;
    }
}

TEST(MeetingDocumentFileName, DateAndCleanedDisplayTitle)
{
    const DocumentLocale locale(QLocale::Italian);
    struct Case {
        QString title;
        std::optional<QString> translatedTitle;
        double startSeconds;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Q3: review/plan"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 Q3- review-plan")},
        {QStringLiteral("  \n"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 Riunione senza titolo")},
        {QStringLiteral("/:"), std::nullopt, documentStartSeconds, QStringLiteral("2025-03-04 --")},
        {QStringLiteral("Revisione"), QStringLiteral(" Review a/b "), documentStartSeconds,
         QStringLiteral("2025-03-04 Review a-b")},
        // 23:30 UTC is already the next day in Rome.
        {QStringLiteral("Tarda"), std::nullopt, 1741131000, QStringLiteral("2025-03-05 Tarda")},
        // What a USB stick or a Windows share refuses.
        {QStringLiteral("Offerta <Rossi>? \"Fase 2\" | a*b\\c"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 Offerta -Rossi-- -Fase 2- - a-b-c")},
        {QStringLiteral("Riga uno\nRiga due\tfine\r"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 Riga uno Riga due fine")},
        // 255 bytes with ".pdf": the title keeps 240, and never half a character.
        {QString(200, u'à'), std::nullopt, documentStartSeconds, QStringLiteral("2025-03-04 ") + QString(120, u'à')},
        {QString(239, u'a') + QStringLiteral("\U0001F44D\U0001F3FD fine"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 ") + QString(239, u'a')},
    };
    for (const Case& c : cases) {
        auto meeting = bareMeeting(c.title);
        meeting->setStartedAt(Date::fromSecondsSince1970(c.startSeconds));
        std::optional<meeting::StoredTranslation> translation;
        if (c.translatedTitle)
            translation = meeting::StoredTranslation{QStringLiteral("en"), c.translatedTitle, std::nullopt, {}, {}, {}};
        const QString name = MeetingDocument(*meeting, translation, pair()).suggestedFileName();
        EXPECT_EQ(name, c.expected) << c.title.toStdString();
        EXPECT_LE((name + QStringLiteral(".pdf")).toUtf8().size(), 255) << c.title.toStdString();
    }
}

TEST(MeetingDocumentClock, MinutesUnderAnHourThenHours)
{
    struct Case {
        double seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00:00"},      {75, "01:15"},       {3599.9, "59:59"}, {3600, "1:00:00"},
        {3725, "1:02:05"}, {36000, "10:00:00"}, {-5, "00:00"},     {std::numeric_limits<double>::quiet_NaN(), "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetingDocument::clock(c.seconds), QString::fromLatin1(c.expected)) << c.seconds;
}

TEST(MeetingDocumentPlainTranscript, OneBracketedLinePerSegment)
{
    const DocumentLocale locale(QLocale::Italian);
    const QList<meeting::TranscriptSegment> segments{
        {3599.5, 3600, QStringLiteral("Io"), QStringLiteral("Quasi un'ora.")},
        {3600, 3601, QStringLiteral("Giulia"), QStringLiteral("Un'ora.")},
        {-3, 1, std::nullopt, QStringLiteral("Prima dell'inizio.")},
    };
    EXPECT_EQ(
        MeetingDocument::plainTranscript(segments),
        QStringLiteral("[59:59] Tu: Quasi un'ora.\n[1:00:00] Giulia: Un'ora.\n[00:00] \u2014: Prima dell'inizio."));
    EXPECT_EQ(MeetingDocument::plainTranscript({}), QString());
}

TEST(MeetingDocumentLink, OnlyForAMeetingOnABackendOfThePair)
{
    struct Case {
        const char* name;
        std::optional<QString> remoteID;
        std::optional<QString> origin;
        std::optional<QString> expected;
    };
    const QString legacy = pair().originString(routing::BackendKind::legacy);
    const QString newer = pair().originString(routing::BackendKind::newBackend);
    const Case cases[] = {
        {"never delivered", std::nullopt, std::nullopt, std::nullopt},
        {"empty identifier", QString(), newer, std::nullopt},
        {"on the new backend", QStringLiteral("t-1"), newer, newer + QStringLiteral("/transcripts/t-1")},
        {"delivered before origins were kept", QStringLiteral("t-1"), std::nullopt,
         legacy + QStringLiteral("/transcripts/t-1")},
        {"an origin of no backend of the pair", QStringLiteral("t-1"), QStringLiteral("https://crm.example.com"),
         std::nullopt},
        {"an identifier with a slash stays one segment", QStringLiteral("a/b"), newer,
         newer + QStringLiteral("/transcripts/a%2Fb")},
    };
    for (const Case& c : cases) {
        auto meeting = bareMeeting();
        meeting->setRemoteTranscriptID(c.remoteID);
        meeting->setRemoteOrigin(c.origin);
        const std::optional<QUrl> link = MeetingDocument(*meeting, std::nullopt, pair()).crmURL;
        if (c.expected) {
            ASSERT_TRUE(link) << c.name;
            EXPECT_EQ(link->toString(QUrl::FullyEncoded), *c.expected) << c.name;
        } else {
            EXPECT_FALSE(link) << c.name;
        }
    }
}

} // namespace
} // namespace talvo::desk::document_tests
