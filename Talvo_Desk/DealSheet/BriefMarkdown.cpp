/*
 * Splits a brief into trimmed, classified lines and turns inline Markdown into styled or rich
 * text. parse() cuts at line breaks, drops blank pieces and passes the rest to Line::classify,
 * which relies on that trimming to find the marker at the first character. Inline syntax stays in
 * the line's text until inlineText() or linkedRichText() is called on it.
 */
#include "Talvo_Desk/DealSheet/BriefMarkdown.h"

#include "Support/TextRules.h"

#include <QUrl>

namespace talvo::desk {

QString BriefMarkdown::trimmedSpacesAndTabs(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text.at(from) == QLatin1Char(' ') || text.at(from) == QLatin1Char('\t')))
        ++from;
    while (to > from && (text.at(to - 1) == QLatin1Char(' ') || text.at(to - 1) == QLatin1Char('\t')))
        --to;
    return text.mid(from, to - from);
}

BriefMarkdown::Line BriefMarkdown::Line::classify(const QString& line)
{
    if (line.startsWith(QLatin1Char('#'))) {
        qsizetype hashes = 0;
        // Any run of hashes counts and no space is needed: "## Next" gives "Next", and "#Next"
        // gives the same. The level isn't kept.
        while (hashes < line.size() && line.at(hashes) == QLatin1Char('#'))
            ++hashes;
        return {Kind::heading, trimmedSpacesAndTabs(line.mid(hashes))};
    }
    // Each marker is two UTF-16 units, which is why mid(2) below fits all three. A lone "-" has
    // lost its trailing space to trimming, so it stays a paragraph.
    for (const QString& marker : {QStringLiteral("- "), QStringLiteral("* "), QStringLiteral("\u2022 ")})
        if (line.startsWith(marker))
            return {Kind::bullet, trimmedSpacesAndTabs(line.mid(2))};
    return {Kind::paragraph, line};
}

QString BriefMarkdown::Line::identity() const
{
    switch (kind) {
    case Kind::heading:
        return QStringLiteral("h:") + text;
    case Kind::bullet:
        return QStringLiteral("b:") + text;
    case Kind::paragraph:
        break;
    }
    return QStringLiteral("p:") + text;
}

QList<BriefMarkdown::Line> BriefMarkdown::parse(const QString& markdown)
{
    QList<Line> lines;
    qsizetype start = 0;
    // Reads start by reference, so it must run before start moves past the break.
    const auto take = [&](qsizetype end) {
        const QString piece = trimmedSpacesAndTabs(markdown.mid(start, end - start));
        // Between CR and LF lies an empty piece, dropped here, so the pair acts as one break.
        if (!piece.isEmpty())
            lines.append(Line::classify(piece));
    };
    for (qsizetype i = 0; i < markdown.size(); ++i) {
        if (!isLineBreak(markdown.at(i)))
            continue;
        take(i);
        start = i + 1;
    }
    // The last line may have no break after it.
    take(markdown.size());
    return lines;
}

models::StyledText BriefMarkdown::inlineText(const QString& text) { return models::OggiSafeMarkdown::inlineText(text); }

QString BriefMarkdown::linkedRichText(const QString& text)
{
    return models::OggiSafeMarkdown::inlineRichText(text, [](const QString& target) { return isWebLink(target); });
}

bool BriefMarkdown::isWebLink(const QString& target)
{
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace talvo::desk
