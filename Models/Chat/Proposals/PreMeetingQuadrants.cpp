/*
 * Builds the meeting sheet from lists, from a JSON value or from three typed texts, and writes it
 * back as JSON or Markdown. Each of these builders passes its lists through
 * ProposalField::cleanedLines and its closing text through a ProposalField reader, so the writers
 * print the members without checking them again. The members are public, so code that sets them
 * directly has to keep to the same rule.
 */
#include "Models/Chat/Proposals/PreMeetingQuadrants.h"

#include "Models/Chat/Proposals/ProposalField.h"

namespace talvo::models {

namespace {

// Wraps the typed text as a JSON string so that it is split by the same reader as a list in
// fromJson. Absent text goes in as an empty string.
QStringList preMeetingLinesOf(const std::optional<QString>& text)
{
    return ProposalField::cleanedLines(ProposalField::lines(CodableJSON::string(text.value_or(QString()))));
}

CodableJSON preMeetingArray(const QStringList& texts)
{
    CodableJSON::Array array;
    for (const QString& text : texts)
        array.append(CodableJSON::string(text));
    return CodableJSON::array(std::move(array));
}

// Joined without a closing line break, so the caller adds the gap; an empty list gives an empty
// string.
QString preMeetingBullets(const QStringList& items)
{
    QStringList bullets;
    for (const QString& item : items)
        bullets.append(QStringLiteral("- ") + item);
    return bullets.join(QLatin1Char('\n'));
}

} // namespace

// Inside the parentheses each name means the parameter, not the member of the same name, so the
// raw lists are what gets cleaned.
PreMeetingQuadrants::PreMeetingQuadrants(const QStringList& whatIKnow, const QStringList& whatToDiscover,
                                         const QStringList& objectives, const std::optional<QString>& wowMoment)
    : whatIKnow(ProposalField::cleanedLines(whatIKnow))
    , whatToDiscover(ProposalField::cleanedLines(whatToDiscover))
    , objectives(ProposalField::cleanedLines(objectives))
    , wowMoment(ProposalField::filled(wowMoment))
{
}

PreMeetingQuadrants PreMeetingQuadrants::fromJson(const std::optional<CodableJSON>& json)
{
    // Two fallbacks are needed: one for an absent value, one for a value that is present but not
    // an object. Either way the reads below find no keys and the sheet comes out empty.
    const CodableJSON::Object object =
        json ? json->objectValue().value_or(CodableJSON::Object()) : CodableJSON::Object();
    PreMeetingQuadrants quadrants;
    quadrants.whatIKnow = ProposalField::cleanedLines(ProposalField::lines(object, QStringLiteral("whatIKnow")));
    quadrants.whatToDiscover =
        ProposalField::cleanedLines(ProposalField::lines(object, QStringLiteral("whatToDiscover")));
    quadrants.objectives = ProposalField::cleanedLines(ProposalField::lines(object, QStringLiteral("objectives")));
    quadrants.wowMoment = ProposalField::text(object, QStringLiteral("wowMoment"));
    return quadrants;
}

PreMeetingQuadrants PreMeetingQuadrants::fromTexts(const std::optional<QString>& whatIKnowText,
                                                   const std::optional<QString>& whatToDiscoverText,
                                                   const std::optional<QString>& objectivesText,
                                                   const std::optional<QString>& wowMoment)
{
    PreMeetingQuadrants quadrants;
    quadrants.whatIKnow = preMeetingLinesOf(whatIKnowText);
    quadrants.whatToDiscover = preMeetingLinesOf(whatToDiscoverText);
    quadrants.objectives = preMeetingLinesOf(objectivesText);
    // The closing text is not split into lines; it stays one text, line breaks included.
    quadrants.wowMoment = ProposalField::filled(wowMoment);
    return quadrants;
}

bool PreMeetingQuadrants::isEmpty() const
{
    // Testing wowMoment for presence is enough because the builders turn a blank one into an
    // absent one; a blank text assigned directly would count as content.
    return whatIKnow.isEmpty() && whatToDiscover.isEmpty() && objectives.isEmpty() && !wowMoment;
}

// The three lists are written even when empty, as empty arrays.
CodableJSON::Object PreMeetingQuadrants::jsonObject() const
{
    CodableJSON::Object object{{QStringLiteral("whatIKnow"), preMeetingArray(whatIKnow)},
                               {QStringLiteral("whatToDiscover"), preMeetingArray(whatToDiscover)},
                               {QStringLiteral("objectives"), preMeetingArray(objectives)}};
    if (wowMoment)
        object.insert(QStringLiteral("wowMoment"), CodableJSON::string(*wowMoment));
    return object;
}

QString PreMeetingQuadrants::markdown(const std::optional<QString>& title) const
{
    // A missing or blank title falls back to "Meeting", so the heading does not end in a bare
    // dash.
    QString out = QStringLiteral("## Foglio 4 Quadranti - ")
        + ProposalField::filled(title).value_or(QStringLiteral("Meeting")) + QStringLiteral("\n\n");
    out += QStringLiteral("### Cosa so già\n") + preMeetingBullets(whatIKnow) + QStringLiteral("\n\n");
    out += QStringLiteral("### Cosa voglio scoprire\n") + preMeetingBullets(whatToDiscover) + QStringLiteral("\n\n");
    out += QStringLiteral("### Cosa voglio ottenere\n") + preMeetingBullets(objectives) + QStringLiteral("\n\n");
    // The three headings above stay even over an empty list, but this one is dropped with its
    // text. It comes last and adds no gap after itself.
    if (wowMoment)
        out += QStringLiteral("### Come stupire\n") + *wowMoment;
    return out;
}

} // namespace talvo::models
