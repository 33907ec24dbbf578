/*
 * Writes a contact as vCard text and derives a file name for it. `build` collects the lines in
 * order, passing each value through `escape` and each web address through `normalizedURL` first,
 * then joins them. `fileName` works on the name alone, and no state is kept between calls.
 */
#include "Models/Cards/ContactShareVCard.h"

#include <QStringList>

namespace talvo::models::ContactShareVCard {

QString escape(const QString& value)
{
    QString escaped = value;
    // Backslashes must be doubled first. Done later, this step would also double the ones added
    // below, and "a;b" would end as "a\\;b" instead of "a\;b".
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u';', QStringLiteral("\\;"));
    escaped.replace(u',', QStringLiteral("\\,"));
    // A bare CR ends a line for vCard readers as much as LF does.
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    // Runs after the CR LF pair is replaced, so that a pair gives one "\n" and not two.
    escaped.replace(u'\r', QStringLiteral("\\n"));
    escaped.replace(u'\n', QStringLiteral("\\n"));
    return escaped;
}

std::optional<QString> normalizedURL(const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    const QString trimmed = value->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (trimmed.contains(QStringLiteral("://")))
        return trimmed;
    return QStringLiteral("https://") + trimmed;
}

QString build(const QString& name, const std::optional<QString>& role, const std::optional<QString>& company,
              const std::optional<QString>& email, const std::optional<QString>& phone,
              const std::optional<QString>& linkedinUrl, const std::optional<QString>& websiteUrl)
{
    QStringList lines{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0")};
    const QString trimmedName = name.trimmed();
    if (!trimmedName.isEmpty()) {
        const QStringList pieces = trimmedName.split(u' ', Qt::SkipEmptyParts);
        // The last word is taken as the family name and the rest as given names: "Anna Maria
        // Rossi" gives "N:Rossi;Anna Maria;;;". A single word becomes the family name, with the
        // given name empty.
        const QString family = pieces.size() >= 2 ? pieces.last() : trimmedName;
        const QString given = pieces.size() >= 2 ? pieces.mid(0, pieces.size() - 1).join(u' ') : QString();
        // The separators are added after escaping, so only a semicolon inside a name gets a
        // backslash. The last three leave additional names, prefixes and suffixes empty.
        lines.append(QStringLiteral("N:") + escape(family) + u';' + escape(given) + QStringLiteral(";;;"));
        lines.append(QStringLiteral("FN:") + escape(trimmedName));
    }
    // Absent and blank values write no line at all. The prefix stays unescaped because its
    // semicolons separate vCard parameters.
    const auto appendTrimmed = [&lines](const char* prefix, const std::optional<QString>& value) {
        if (!value)
            return;
        const QString trimmed = value->trimmed();
        if (!trimmed.isEmpty())
            lines.append(QString::fromLatin1(prefix) + escape(trimmed));
    };
    appendTrimmed("ORG:", company);
    appendTrimmed("TITLE:", role);
    appendTrimmed("EMAIL;TYPE=INTERNET:", email);
    appendTrimmed("TEL;TYPE=CELL:", phone);
    if (auto website = normalizedURL(websiteUrl))
        lines.append(QStringLiteral("URL:") + escape(*website));
    if (auto linkedin = normalizedURL(linkedinUrl))
        lines.append(QStringLiteral("URL;TYPE=LinkedIn:") + escape(*linkedin));
    lines.append(QStringLiteral("END:VCARD"));
    return lines.join(QStringLiteral("\r\n"));
}

QString fileName(const QString& name)
{
    QString cleaned;
    for (QChar c : name) {
        if (QStringView(u"/\\:?%*|\"<>").contains(c))
            continue;
        // Line breaks and other control or format characters cannot stand in a
        // file name handed to other programs (NUL cannot stand in one at all).
        const QChar::Category category = c.category();
        // The test sees one UTF-16 unit at a time. Halves of a surrogate pair have a category of
        // their own and pass, so an emoji outside the basic plane is not broken.
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            continue;
        cleaned += c;
    }
    // Trimmed after the removals, which can expose a space at either end: "/ Anna" becomes "Anna".
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty())
        cleaned = QStringLiteral("Contatto");
    return cleaned + QStringLiteral(".vcf");
}

} // namespace talvo::models::ContactShareVCard
