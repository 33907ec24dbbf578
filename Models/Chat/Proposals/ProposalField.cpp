/*
 * Reads loosely typed JSON values into optional texts, numbers, flags and lists, with absence as
 * the sole sign of refusal. Each reader checks the kind first, then cleans or parses what it
 * found. text() and cleanedLines() drop blank content, while lines() keeps it, so the latter two
 * can be chained when both splitting and cleaning are wanted. The readers share no state.
 */
#include "Models/Chat/Proposals/ProposalField.h"

#include "Models/Chat/CrmEntityId.h"
#include "Support/TextRules.h"

#include <cmath>

namespace talvo::models::ProposalField {

namespace {

// A missing key reads as null, which every reader treats as absent.
const QString* proposalFieldString(const Value& value) { return value ? value->stringPayload() : nullptr; }

// Shared by number() and trimmedNumber(), so both treat commas and non-finite results alike.
std::optional<double> proposalFieldNumberOfText(QString text)
{
    // "12,5" becomes "12.5" and reads as 12.5. "1.234,5" becomes "1.234.5", which is not one
    // number, so it gives nothing. A lone comma is always the decimal point: "1,234" is 1.234.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto parsed = CodableJSON::string(text).doubleValue();
    if (!parsed || !std::isfinite(*parsed))
        return std::nullopt;
    return parsed;
}

// Tab is named apart because Unicode classes it as a control character, not a space separator.
// Line feeds are outside both tests and so stay in the text.
bool proposalFieldIsWhiteSpace(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

} // namespace

std::optional<QString> filled(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> text(const Value& value)
{
    const QString* string = proposalFieldString(value);
    if (!string)
        return std::nullopt;
    return filled(*string);
}

std::optional<double> number(const Value& value)
{
    if (!value)
        return std::nullopt;
    if (value->kind() == CodableJSON::Kind::number) {
        const auto x = value->doubleValue();
        return x && std::isfinite(*x) ? x : std::nullopt;
    }
    if (const QString* string = value->stringPayload())
        return proposalFieldNumberOfText(*string);
    return std::nullopt;
}

std::optional<double> trimmedNumber(const Value& value)
{
    const QString* string = proposalFieldString(value);
    if (!string)
        return number(value);
    qsizetype begin = 0;
    qsizetype end = string->size();
    while (begin < end && proposalFieldIsWhiteSpace(string->at(begin)))
        ++begin;
    // The bound on begin matters for an all-blank string: with three spaces both indices end at 3
    // and the slice has length 0.
    while (end > begin && proposalFieldIsWhiteSpace(string->at(end - 1)))
        --end;
    return proposalFieldNumberOfText(string->sliced(begin, end - begin));
}

std::optional<bool> flag(const Value& value)
{
    if (!value)
        return std::nullopt;
    if (value->kind() == CodableJSON::Kind::boolean)
        return value->boolValue();
    if (value->kind() == CodableJSON::Kind::number) {
        const double x = *value->doubleValue();
        if (x == 0.0)
            return false;
        if (x == 1.0)
            return true;
    }
    // Other numbers, such as 2 or 0.5, are not taken as true.
    return std::nullopt;
}

QStringList textList(const Value& value)
{
    QStringList out;
    if (!value || value->kind() != CodableJSON::Kind::array)
        return out;
    for (const CodableJSON& element : value->arrayValue())
        if (auto item = text(element))
            out.append(*item);
    return out;
}

QStringList lines(const Value& value)
{
    QStringList out;
    if (!value)
        return out;
    if (value->kind() == CodableJSON::Kind::array) {
        for (const CodableJSON& element : value->arrayValue())
            if (const QString* string = element.stringPayload())
                out.append(*string);
        return out;
    }
    const QString* string = value->stringPayload();
    if (!string)
        return out;
    // start marks the first character after the last break. For "a\nb" the break at index 1 gives
    // "a" and moves start to 2.
    qsizetype start = 0;
    for (qsizetype i = 0; i < string->size(); ++i) {
        if (isLineBreak(string->at(i))) {
            out.append(string->sliced(start, i - start));
            start = i + 1;
        }
    }
    // The remainder is added even when empty, so an empty string yields one empty piece.
    out.append(string->sliced(start));
    return out;
}

QStringList cleanedLines(const QStringList& texts)
{
    QStringList out;
    for (const QString& line : texts) {
        QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            out.append(std::move(trimmed));
    }
    return out;
}

std::optional<QString> entityId(const Value& value)
{
    auto id = text(value);
    // The trimmed text is what gets checked and returned, so blanks around an identifier do not
    // reject it.
    if (!id || !CrmEntityId::isValid(*id))
        return std::nullopt;
    return id;
}

} // namespace talvo::models::ProposalField
