#include "Models/Common/TextFolding.h"

#include <algorithm>

namespace talvo::models {

namespace {

// The decomposed text without its non-spacing marks.
QString decomposedWithoutMarks(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t scalar = decomposed[i].unicode();
        qsizetype units = 1;
        if (decomposed[i].isHighSurrogate() && i + 1 < decomposed.size() && decomposed[i + 1].isLowSurrogate()) {
            scalar = QChar::surrogateToUcs4(decomposed[i], decomposed[i + 1]);
            units = 2;
        }
        if (QChar::category(scalar) != QChar::Mark_NonSpacing)
            stripped.append(QStringView(decomposed).mid(i, units));
        i += units - 1;
    }
    return stripped;
}

bool isPlainAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QString withoutDiacritics(const QString& text)
{
    return decomposedWithoutMarks(text).normalized(QString::NormalizationForm_C);
}

QString foldedCaseAndAccents(const QString& text)
{
    return decomposedWithoutMarks(text).toCaseFolded().normalized(QString::NormalizationForm_C);
}

QByteArray foldedForSearch(const QString& text)
{
    // Most of a transcript is plain ASCII: lower case is all its folding.
    if (isPlainAscii(text)) {
        if (text.isEmpty())
            return text.toLower().toLatin1();
        // Lower case byte by byte: one allocation, where QString's own
        // lower case and conversion make two.
        QByteArray folded(text.size(), Qt::Uninitialized);
        char* out = folded.data();
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            *out++ = char(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
        }
        return folded;
    }
    // The rest is folded run by run: each run of other characters with the
    // ASCII letter before it, which its accents may follow. No folding
    // joins anything across an ASCII character, so the runs fold as the
    // whole text would, at a fraction of the cost.
    QByteArray folded;
    folded.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const bool plain = text[i].unicode() < 0x80;
        if (plain && (i + 1 == size || text[i + 1].unicode() < 0x80)) {
            folded.append(char(text[i].toLower().unicode()));
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && text[end].unicode() >= 0x80)
            ++end;
        folded.append(foldedCaseAndAccents(text.mid(i, end - i)).toUtf8());
        i = end;
    }
    return folded;
}

} // namespace talvo::models
