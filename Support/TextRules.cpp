/*
 * Trims and tests short strings and turns errno values into text, with no state of its own.
 */
#include "Support/TextRules.h"

#include <cstring>

namespace talvo {

namespace {
// The tab is tested by itself because Unicode classes it as a control character, not a space
// separator.
bool isSpaceOrTab(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }
} // namespace

QString trimmedOfSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isBlank(QStringView text) { return text.trimmed().isEmpty(); }

QString systemErrorText(int errorNumber) { return QString::fromLocal8Bit(std::strerror(errorNumber)); }

} // namespace talvo
