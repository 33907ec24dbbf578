#include "Models/Common/TextFolding.h"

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

} // namespace

QString withoutDiacritics(const QString& text)
{
    return decomposedWithoutMarks(text).normalized(QString::NormalizationForm_C);
}

QString foldedCaseAndAccents(const QString& text)
{
    return decomposedWithoutMarks(text).toCaseFolded().normalized(QString::NormalizationForm_C);
}

} // namespace talvo::models
