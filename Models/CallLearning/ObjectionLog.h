#pragma once

// The objections a buyer raised in calls, each with the seller's reply, as the
// service logs them (by hand or from a transcript); the body that logs one;
// and the service's proposals for objection types that keep coming back.

#include "Models/CallLearning/CallLearningVocabulary.h"
#include "Models/Common/LenientFields.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// Read leniently: only an entry without an id is refused; a type the client
// does not know is `other`.
struct ObjectionLogEntry {
    QString id;
    ObjectionType type = ObjectionType::other;
    std::optional<QString> text;         // the buyer's words
    std::optional<QString> responseUsed; // the seller's reply
    std::optional<Date> occurredAt;
    std::optional<QString> dealId;
    std::optional<QString> transcriptId;
    std::optional<QString> callKey; // the call it was raised in, when the service names it
    QString source = QStringLiteral("manual");

    void afterDecode() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", lenient::nonBlankText | Field::decodeOnly);
        v(r.type, "type", Field::lenient | Field::decodeOnly);
        v(r.text, "text", lenient::nonBlankText | Field::decodeOnly);
        v(r.responseUsed, "responseUsed", lenient::nonBlankText | Field::decodeOnly);
        v(r.occurredAt, "occurredAt", lenient::epochMillis | Field::decodeOnly);
        v(r.dealId, "dealId", lenient::nonBlankText | Field::decodeOnly);
        v(r.transcriptId, "transcriptId", lenient::nonBlankText | Field::decodeOnly);
        v(r.callKey, "callKey", lenient::nonBlankText | Field::decodeOnly);
        v(r.source, "source", lenient::nonBlankText | Field::decodeOnly);
    }
    friend bool operator==(const ObjectionLogEntry&, const ObjectionLogEntry&) = default;
};

// An object whose "items" keeps the entries that can be read; anything but an
// object fails.
struct ObjectionLogList {
    QList<ObjectionLogEntry> items;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | Field::decodeOnly | ListCoding::lossy);
    }
};

struct ObjectionLogCreateBody {
    ObjectionType type = ObjectionType::other;
    std::optional<QString> text;
    QString responseUsed;
    std::optional<Date> occurredAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type", Field::encodeOnly);
        v(r.text, "text", Field::encodeOnly);
        v(r.responseUsed, "responseUsed", Field::encodeOnly);
        v(r.occurredAt, "occurredAt", Field::encodeOnly | DateCoding::millisFractional);
    }
    friend bool operator==(const ObjectionLogCreateBody&, const ObjectionLogCreateBody&) = default;
};

// Refused without a path or without one of the seven types: unlike a log
// entry, a proposal does not guess `other`.
struct ObjectionProposal {
    QString path; // its identity in lists
    ObjectionType type = ObjectionType::other;
    qint64 occurrences = 0;
    QStringList dealIds; // nulls and empty texts left out; any other element empties the list
    // The ids as read, only between reading and afterDecode.
    QList<std::optional<QString>> dealIdsAsRead;

    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path", lenient::nonBlankText | Field::decodeOnly);
        v(r.type, "type", Field::lenient | Field::noFallback | Field::decodeOnly);
        v(r.occurrences, "occurrences", lenient::count | Field::decodeOnly);
        v(r.dealIdsAsRead, "dealIds",
          Field::lenient | Field::emptyIsAbsent | Field::decodeOnly | ListCoding::wholeOrEmpty);
    }
    friend bool operator==(const ObjectionProposal&, const ObjectionProposal&) = default;
};

struct ObjectionProposalList {
    QList<ObjectionProposal> items;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | Field::decodeOnly | ListCoding::lossy);
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectionLogEntry)
TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectionLogList)
TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectionLogCreateBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectionProposal)
TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectionProposalList)
