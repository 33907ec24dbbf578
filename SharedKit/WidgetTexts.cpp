/*
 * Supplies the widgets' words in Italian or English. Fixed texts and known stage labels are pairs
 * that go through italianOrEnglish, which leaves the choice to usesEnglish; a stage key outside
 * the table is turned into a label from its own letters, whatever the locale. The WidgetCopy
 * members are generated from the row list in the header, so a new text of an existing shape needs
 * only a row there.
 */
#include "SharedKit/WidgetTexts.h"

#include "Support/Texts.h"

#include <QHash>

namespace talvo::sharedkit {

bool usesEnglish(const std::optional<QString>& locale)
{
    return locale.value_or(QStringLiteral("it-IT")).toLower().startsWith(u"en");
}

QString italianOrEnglish(const std::optional<QString>& locale, const char* italian, const char* english)
{
    // The literals hold characters beyond ASCII, as in "lì", so they must be read as UTF-8.
    return QString::fromUtf8(usesEnglish(locale) ? english : italian);
}

const QStringList& CrmWidgetKind::snapshotKinds()
{
    static const QStringList kinds{QString::fromLatin1(pipeline),       QString::fromLatin1(briefing),
                                   QString::fromLatin1(mosseGiorno),    QString::fromLatin1(momentumRings),
                                   QString::fromLatin1(momentumStreak), QString::fromLatin1(momentumShield)};
    return kinds;
}

namespace {

// Both pointers refer to string literals, which live as long as the program, so nothing here owns
// memory.
struct StageLabel {
    const char* italian;
    const char* english;
};

const QHash<QString, StageLabel>& stageLabels()
{
    static const QHash<QString, StageLabel> table{
        {QStringLiteral("lead"), {"Lead", "Lead"}},
        {QStringLiteral("qualified"), {"Qualificato", "Qualified"}},
        {QStringLiteral("proposal_sent"), {"Proposta", "Proposal"}},
        {QStringLiteral("negotiation"), {"Negoziazione", "Negotiation"}},
        {QStringLiteral("signed"), {"Firmato", "Signed"}},
        {QStringLiteral("delivered"), {"Consegnato", "Delivered"}},
        {QStringLiteral("closed_won"), {"Vinto", "Won"}},
        {QStringLiteral("closed_lost"), {"Perso", "Lost"}},
        {QStringLiteral("potential_interest"), {"Potential Interest", "Potential Interest"}},
        {QStringLiteral("demo_booked"), {"Demo Booked", "Demo Booked"}},
        {QStringLiteral("opportunity"), {"Opportunity", "Opportunity"}},
        {QStringLiteral("qualify_to_buy"), {"Qualify to Buy", "Qualify to Buy"}},
    };
    return table;
}

// The piece with its first character (a whole code point) upper-cased.
QString capitalised(const QString& piece)
{
    // A character outside the basic plane takes two QChars; upper-casing the first half alone
    // would leave it unchanged. The rest of the piece keeps its case.
    const qsizetype firstLength = piece.size() > 1 && piece.at(0).isHighSurrogate() ? 2 : 1;
    return piece.left(firstLength).toUpper() + piece.mid(firstLength);
}

// The overloads let one macro body serve all shapes: the number of arguments picks the one that is
// called.
QString fill(const QString& pattern) { return pattern; }
QString fill(const QString& pattern, qint64 n) { return substituteArguments(pattern, {QString::number(n)}); }
QString fill(const QString& pattern, qint64 n, qint64 m)
{
    return substituteArguments(pattern, {QString::number(n), QString::number(m)});
}

} // namespace

QString DealStageLabels::label(const QString& stage, const std::optional<QString>& locale)
{
    const auto it = stageLabels().constFind(stage);
    if (it != stageLabels().cend())
        return italianOrEnglish(locale, it->italian, it->english);
    // Skipping empty parts means capitalised gets at least one character; a key that is empty or
    // only underscores gives an empty label.
    QStringList pieces = stage.split(u'_', Qt::SkipEmptyParts);
    for (QString& piece : pieces)
        piece = capitalised(piece);
    return pieces.join(u' ');
}

const QSet<QString>& DealStageLabels::closedStages()
{
    static const QSet<QString> stages{QStringLiteral("closed_won"), QStringLiteral("closed_lost")};
    return stages;
}

#define TALVO_WIDGET_COPY_ARGUMENTS_text
// The leading comma belongs to the argument list, so a "text" row, which expands to nothing, still
// leaves a valid call: fill(pattern) against fill(pattern, n).
#define TALVO_WIDGET_COPY_ARGUMENTS_count , n
#define TALVO_WIDGET_COPY_ARGUMENTS_progress , n, m
#define TALVO_WIDGET_COPY_DEFINE(shape, name, italian, english)                                                        \
    QString WidgetCopy::name(TALVO_WIDGET_COPY_PARAMETERS_##shape const std::optional<QString>& locale)                \
    {                                                                                                                  \
        return fill(italianOrEnglish(locale, italian, english) TALVO_WIDGET_COPY_ARGUMENTS_##shape);                   \
    }
TALVO_WIDGET_COPY(TALVO_WIDGET_COPY_DEFINE)
#undef TALVO_WIDGET_COPY_DEFINE

} // namespace talvo::sharedkit
