/*
 * Reads the text of a vCard into a contact draft. The text is unfolded into logical lines, and
 * each is split at its first colon into a name with parameters and a value. Values stay escaped
 * until their components are separated, since unescaping earlier would make an escaped ";" look
 * like a separator. Single properties keep the first line that fills them, while e-mails and
 * phones gather in lists without duplicates. The draft is put together at the end, where blank
 * values become absent.
 */
#include "Models/Contacts/VCardReading.h"

#include "Support/TextRules.h"

#include <QStringList>

namespace talvo::models::VCardParser {

namespace {

constexpr QChar kByteOrderMark(0xFEFF);

// Folded lines joined again; blank pieces dropped without ending a fold.
QStringList vcardUnfoldedLines(const QString& text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalized.remove(kByteOrderMark);

    QStringList lines;
    for (const QString& piece : normalized.split(QLatin1Char('\n'))) {
        // A leading space or tab marks a fold, and only that one character is removed: "NOTE:Hel"
        // followed by " lo" becomes "NOTE:Hello". With no line before it, such a piece starts a
        // line of its own.
        const bool continuation =
            !piece.isEmpty() && (piece.front() == QLatin1Char(' ') || piece.front() == QLatin1Char('\t'));
        if (continuation && !lines.isEmpty()) {
            lines.last().append(piece.mid(1));
            continue;
        }
        const QString line = trimmedOfSpacesAndTabs(piece);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

QString vcardUnescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\')) {
            out.append(c);
            continue;
        }
        // The character after a backslash is consumed with it, so an escaped backslash cannot
        // begin another escape. A lone backslash at the end is dropped.
        if (++i >= value.size())
            break;
        const QChar next = value[i];
        // "n" and "N" stand for a line break, and any other character for itself: "a\,b" becomes
        // "a,b".
        out.append(next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next);
    }
    return out.trimmed();
}

// Components at unescaped ";"; escapes are kept for unescaping later.
QStringList vcardComponents(const QString& value)
{
    QStringList components;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // An escaped pair is copied whole, so "A\;B;C" splits into "A\;B" and "C".
        if (c == QLatin1Char('\\')) {
            current.append(c);
            if (i + 1 < value.size())
                current.append(value[++i]);
        } else if (c == QLatin1Char(';')) {
            components.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // Added even when empty, so the result has at least one component and callers may take the
    // first.
    components.append(current);
    return components;
}

std::optional<QString> vcardStructuredName(const QString& value)
{
    const QStringList components = vcardComponents(value);
    const auto part = [&components](qsizetype i) {
        return i < components.size() ? vcardUnescaped(components[i]).trimmed() : QString();
    };
    QStringList names;
    // The value lists the family name first, then the given and middle names; "Lee;Ann;May" is put
    // together as "Ann May Lee". Later components, such as titles, are ignored, and missing ones
    // count as empty.
    for (const QString& name : {part(1), part(2), part(0)}) {
        if (!name.isEmpty())
            names.append(name);
    }
    if (names.isEmpty())
        return std::nullopt;
    return names.join(QLatin1Char(' '));
}

// Accepts both "TYPE=work" and the bare "WORK" and returns the first telling type in lower case.
// Parameters with another name before the "=" are passed over.
std::optional<QString> vcardTypeLabel(const QStringList& parameters)
{
    for (const QString& parameter : parameters) {
        const qsizetype equals = parameter.indexOf(QLatin1Char('='));
        QStringList pieces;
        if (equals < 0) {
            pieces.append(parameter);
        } else {
            for (const QString& piece : {parameter.left(equals), parameter.mid(equals + 1)}) {
                if (!piece.isEmpty())
                    pieces.append(piece);
            }
        }
        QString types;
        if (pieces.size() == 1)
            types = pieces[0];
        else if (pieces.size() == 2 && pieces[0].toUpper() == QLatin1String("TYPE"))
            types = pieces[1];
        else
            continue;
        for (QString type : types.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Quotes may enclose the whole list: "work,voice" in quotes splits into pieces with a
            // quote on one side only, so each end is stripped on its own.
            while (!type.isEmpty() && (type.front() == QLatin1Char(' ') || type.front() == QLatin1Char('"')))
                type.remove(0, 1);
            while (!type.isEmpty() && (type.back() == QLatin1Char(' ') || type.back() == QLatin1Char('"')))
                type.chop(1);
            type = type.toLower();
            // These words do not tell one channel from another, so the search goes on:
            // "TYPE=pref,WORK" gives "work".
            if (!type.isEmpty() && type != QLatin1String("pref") && type != QLatin1String("internet")
                && type != QLatin1String("voice"))
                return type;
        }
    }
    return std::nullopt;
}

void vcardAddChannel(QList<ContactChannel>& channels, const QString& value, const QStringList& parameters)
{
    const QString unescaped = vcardUnescaped(value);
    if (unescaped.isEmpty())
        return;
    // Values are compared without regard to case; the first spelling and its label stay.
    const QString folded = unescaped.toLower();
    for (const ContactChannel& channel : channels) {
        if (channel.value.toLower() == folded)
            return;
    }
    channels.append(ContactChannel{unescaped, vcardTypeLabel(parameters), std::nullopt});
}

std::optional<QString> vcardNonEmpty(const std::optional<QString>& value)
{
    // Blank text becomes absent, which lets the caller fall back to another source.
    if (!value)
        return std::nullopt;
    const QString text = value->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QList<ContactChannel>> vcardChannelList(QList<ContactChannel> channels)
{
    // A single channel gets no list, as the draft's plain e-mail or phone field already holds it.
    if (channels.size() < 2)
        return std::nullopt;
    for (qsizetype i = 0; i < channels.size(); ++i)
        channels[i].primary = i == 0;
    return channels;
}

} // namespace

bool isVCard(const QString& text)
{
    QString head = text.trimmed();
    // The mark is not white space to trimmed(), so it would otherwise stand before BEGIN and hide
    // it.
    head.remove(kByteOrderMark);
    return head.toUpper().startsWith(QLatin1String("BEGIN:VCARD"));
}

std::optional<ContactCardDraft> parse(const QString& text)
{
    if (!isVCard(text))
        return std::nullopt;

    std::optional<QString> formattedName;
    std::optional<QString> structuredName;
    std::optional<QString> organisation;
    std::optional<QString> role;
    std::optional<QString> website;
    std::optional<QString> notes;
    QList<ContactChannel> emails;
    QList<ContactChannel> phones;

    for (const QString& line : vcardUnfoldedLines(text)) {
        // Only the first colon separates, so a web address in the value keeps its own.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString value = line.mid(colon + 1).trimmed();
        QStringList head = line.left(colon).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (head.isEmpty() || value.isEmpty())
            continue;
        QString name = head.takeFirst();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // Drops a group prefix: "item1.TEL;TYPE=cell" leaves the name "TEL" and the parameter
        // "TYPE=cell".
        if (dot >= 0)
            name = name.mid(dot + 1);
        name = name.toUpper().trimmed();
        const QStringList& parameters = head;

        if (name == QLatin1String("FN")) {
            if (!formattedName)
                formattedName = vcardUnescaped(value);
        } else if (name == QLatin1String("N")) {
            if (!structuredName)
                structuredName = vcardStructuredName(value);
        } else if (name == QLatin1String("ORG")) {
            if (!organisation)
                organisation = vcardUnescaped(vcardComponents(value).first());
        } else if (name == QLatin1String("TITLE") || name == QLatin1String("ROLE")) {
            // Both names share one field, so whichever line comes first wins.
            if (!role)
                role = vcardUnescaped(value);
        } else if (name == QLatin1String("EMAIL")) {
            vcardAddChannel(emails, value, parameters);
        } else if (name == QLatin1String("TEL")) {
            vcardAddChannel(phones, value, parameters);
        } else if (name == QLatin1String("URL")) {
            if (!website)
                website = vcardUnescaped(value);
        } else if (name == QLatin1String("NOTE")) {
            if (!notes)
                notes = vcardUnescaped(value);
        }
    }

    ContactCardDraft draft;
    draft.company = organisation.value_or(QString()).trimmed();
    draft.contactName = vcardNonEmpty(formattedName);
    // The structured name steps in when the formatted one is missing or blank.
    if (!draft.contactName)
        draft.contactName = vcardNonEmpty(structuredName);
    if (!emails.isEmpty())
        draft.email = emails.first().value;
    if (!phones.isEmpty())
        draft.phone = phones.first().value;
    draft.emails = vcardChannelList(emails);
    draft.phones = vcardChannelList(phones);
    draft.role = vcardNonEmpty(role);
    draft.website = vcardNonEmpty(website);
    draft.notes = vcardNonEmpty(notes);

    // A role or notes alone do not make a contact.
    if (draft.company.isEmpty() && !draft.contactName && !draft.email && !draft.phone && !draft.website)
        return std::nullopt;
    return draft;
}

} // namespace talvo::models::VCardParser
