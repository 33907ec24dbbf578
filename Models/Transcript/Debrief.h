#pragma once

// The debrief that the CRM service makes of a call: objections found in the
// transcript and the discovery questions the call resolved or left open. It
// travels inside a transcript's AI extraction, and its reading never fails, so
// a malformed debrief cannot spoil the extraction around it.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// Only these texts: an objection of any other type is left out of the debrief.
enum class ObjectionType { price, timing, authority, competitor, trust, noNeed, other };

inline const EnumTable<ObjectionType>& enumTable(ObjectionType)
{
    static const auto table = EnumTable<ObjectionType>::strict({{ObjectionType::price, "price"},
                                                                {ObjectionType::timing, "timing"},
                                                                {ObjectionType::authority, "authority"},
                                                                {ObjectionType::competitor, "competitor"},
                                                                {ObjectionType::trust, "trust"},
                                                                {ObjectionType::noNeed, "noNeed"},
                                                                {ObjectionType::other, "other"}});
    return table;
}

// What a debrief recorded.
struct DebriefLearning {
    std::optional<QString> callKey; // blank text reads as absent; kept untrimmed
    qint64 objectionsRecorded = 0;
    QStringList discoveryResolvedIds;
    QStringList discoveryStillOpenIds;

    bool hasDiscoveryUpdates() const { return !discoveryResolvedIds.isEmpty() || !discoveryStillOpenIds.isEmpty(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.callKey, "callKey", Field::lenient | Field::blankIsAbsent);
        v(r.objectionsRecorded, "objectionsRecorded", Field::lenient | Field::nonNegative | IntegerCoding::truncated);
        v(r.discoveryResolvedIds, "discoveryResolvedIds", Field::lenient | Field::emptyIsAbsent | ListCoding::lossy);
        v(r.discoveryStillOpenIds, "discoveryStillOpenIds", Field::lenient | Field::emptyIsAbsent | ListCoding::lossy);
    }
    friend bool operator==(const DebriefLearning&, const DebriefLearning&) = default;
};

// One objection found in the transcript. Without a known type it fails to decode.
struct DebriefObjection {
    ObjectionType type = ObjectionType::other;
    std::optional<QString> quote;        // the buyer's words
    std::optional<QString> responseUsed; // the seller's reply

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.quote, "quote", Field::lenient | Field::blankIsAbsent);
        v(r.responseUsed, "response_used", Field::lenient | Field::blankIsAbsent);
    }
    friend bool operator==(const DebriefObjection&, const DebriefObjection&) = default;
};

struct TranscriptDebriefExtras {
    std::optional<DebriefLearning> learning;
    QList<DebriefObjection> objections;
    // When the service produced the debrief: its text, or the digits of the number it sent.
    std::optional<QString> generatedAt;

    // Anything but an object is an empty debrief.
    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.learning, "learning", Field::lenient);
        v(r.objections, "objections", Field::lenient | ListCoding::lossy);
        v(r.generatedAt, "generatedAt", Field::lenient | Field::textOrNumber);
    }
    friend bool operator==(const TranscriptDebriefExtras&, const TranscriptDebriefExtras&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DebriefLearning)
TALVO_DECLARE_JSON_CODEC(talvo::models::DebriefObjection)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptDebriefExtras)
