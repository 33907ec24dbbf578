#pragma once

// Finds where a passage quoted in a free text occurs in a meeting transcript:
// the quoted passages are taken from between quotation marks, and each is
// looked for in the segments' texts, tolerating differences of case, accents,
// punctuation and spacing, and a quote that runs on past what the segment
// holds. Pure functions; lengths count user-perceived characters.

#include "Models/Transcripts/Transcript.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models::TranscriptQuoteLocator {

// Words of letters and digits, folded to lower case without diacritics, one
// space apart; empty when the text holds no letter or number.
QString normalize(const QString& text);

// The quoted passages worth locating, trimmed, in scanning order: “…” first,
// then «…», then "…"; a passage needs 3 words or 12 characters, and one that
// normalizes like an earlier one is left out.
QStringList quotes(const QString& text);

// Index of the first segment whose text holds the quote. The quote is tried
// on its first 24 words, then shortened from its end a word at a time down to
// 3 words; a quote of 1 or 2 words is tried once, only when longer than 7 characters.
std::optional<qsizetype> segmentIndex(const QString& quote, const QList<TranscriptSegment>& segments);

struct LocatedQuote {
    QString quote; // as extracted: trimmed, not normalized
    qsizetype segmentIndex = 0;
    friend bool operator==(const LocatedQuote&, const LocatedQuote&) = default;
};

// The first passage of the text that is found in the segments.
std::optional<LocatedQuote> firstLocatedQuote(const QString& text, const QList<TranscriptSegment>& segments);

} // namespace talvo::models::TranscriptQuoteLocator
