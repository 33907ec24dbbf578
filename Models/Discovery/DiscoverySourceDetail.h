#pragma once

// The source a discovery suggestion was drawn from (an e-mail, as a rule),
// shown with its evidence highlighted. The service's answer is read loosely:
// each field under several names, inside a "source" object or at the top,
// and the evidence as offsets or only as a quote to look for in the body.
// Read only; it fails only when the answer is not an object.

#include "Support/Coding/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct DiscoverySourceDetail {
    // Indices into a QString, whole characters only; `end` is exclusive.
    struct TextRange {
        qsizetype start = 0;
        qsizetype end = 0;
        friend bool operator==(const TextRange&, const TextRange&) = default;
    };

    QString kind = QStringLiteral("email");
    std::optional<QString> title;
    std::optional<QString> from;
    // The direct recipients, then the copy recipients.
    QStringList to;
    std::optional<Date> occurredAt;
    QString body;
    // UTF-16 offsets into `body`.
    std::optional<qint64> evidenceStart;
    std::optional<qint64> evidenceEnd;
    std::optional<QString> evidenceQuote;

    // Where the evidence stands in `body`: from the offsets, else from the
    // first quote (the record's own, then the caller's) found in the body
    // regardless of case and accents.
    std::optional<TextRange> evidenceRange(const std::optional<QString>& fallbackQuote) const;

    // UTF-16 offsets clamped to `text` and widened to whole characters;
    // nothing when the clamped range is empty or reversed.
    static std::optional<TextRange> characterRange(qint64 utf16Start, qint64 utf16End, const QString& text);

    friend bool operator==(const DiscoverySourceDetail&, const DiscoverySourceDetail&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoverySourceDetail)
