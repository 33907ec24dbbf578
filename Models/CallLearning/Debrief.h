#pragma once

// The debrief of a call and the objection expected in the next one. The
// service's debrief (objections found in the transcript, discovery questions
// the call resolved or left open) travels inside a transcript's AI
// extraction, and its reading never fails, so a malformed debrief cannot spoil
// the extraction around it. The seller's own debrief goes back as a body. The
// likely objection rides in the pre-meeting brief.

#include "Models/CallLearning/CallLearningVocabulary.h"
#include "Models/CallLearning/DiscoveryQuestion.h"
#include "Models/Common/LenientFields.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// What a debrief recorded.
struct DebriefLearning {
    std::optional<QString> callKey;
    qint64 objectionsRecorded = 0;
    QStringList discoveryResolvedIds;  // ids of the deal's discovery questions
    QStringList discoveryStillOpenIds; // ids of the deal's discovery questions

    bool hasDiscoveryUpdates() const { return !discoveryResolvedIds.isEmpty() || !discoveryStillOpenIds.isEmpty(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.callKey, "callKey", lenient::nonBlankText);
        v(r.objectionsRecorded, "objectionsRecorded", lenient::count);
        v(r.discoveryResolvedIds, "discoveryResolvedIds", lenient::nonEmptyTexts);
        v(r.discoveryStillOpenIds, "discoveryStillOpenIds", lenient::nonEmptyTexts);
    }
    friend bool operator==(const DebriefLearning&, const DebriefLearning&) = default;
};

// One objection found in the transcript. Without one of the seven types it is
// refused (and left out of the debrief).
struct DebriefObjection {
    ObjectionType type = ObjectionType::other;
    std::optional<QString> quote;        // the buyer's words
    std::optional<QString> responseUsed; // the seller's reply

    void afterDecode(const DecodedKeys& keys) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type", Field::lenient | Field::noFallback);
        v(r.quote, "quote", lenient::nonBlankText);
        v(r.responseUsed, "response_used", lenient::nonBlankText);
    }
    friend bool operator==(const DebriefObjection&, const DebriefObjection&) = default;
};

struct TranscriptDebriefExtras {
    std::optional<DebriefLearning> learning;
    QList<DebriefObjection> objections;
    // When the service produced the debrief: its text as sent, or the digits
    // of the whole part of the number it sent; nothing for a number beyond
    // the 64-bit range.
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

// The seller's own debrief of a call, sent to the service.
struct ManualDebriefBody {
    // A discovery question the call resolved.
    struct Resolved {
        QString id;
        std::optional<QString> answer;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id", Field::encodeOnly);
            v(r.answer, "answer", Field::encodeOnly);
        }
        friend bool operator==(const Resolved&, const Resolved&) = default;
    };

    // An objection the seller entered.
    struct Objection {
        ObjectionType type = ObjectionType::other;
        std::optional<QString> text;
        QString responseUsed;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.type, "type", Field::encodeOnly);
            v(r.text, "text", Field::encodeOnly);
            v(r.responseUsed, "responseUsed", Field::encodeOnly);
        }
        friend bool operator==(const Objection&, const Objection&) = default;
    };

    QString callKey;
    std::optional<Date> callAt;
    QList<Resolved> resolved;    // written also when empty
    QList<Objection> objections; // written also when empty

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.callKey, "callKey", Field::encodeOnly);
        v(r.callAt, "callAt", Field::encodeOnly | DateCoding::millisFractional);
        v(r.resolved, "resolved", Field::encodeOnly);
        v(r.objections, "objections", Field::encodeOnly);
    }
    friend bool operator==(const ManualDebriefBody&, const ManualDebriefBody&) = default;
};

// The objection most likely to come up in the next call, with what to ask and
// what to answer. Refused without one of the seven types or without a question.
struct LikelyObjection {
    using Scope = LikelyObjectionScope;

    ObjectionType type = ObjectionType::other;
    qint64 count = 0; // how often it came up
    Scope scope = Scope::workspace;
    QString label; // the type's wire text when the service sends none
    QString question;
    QString answer;
    std::optional<QString> underlying; // the concern behind it

    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type", Field::lenient | Field::noFallback);
        v(r.count, "count", lenient::count);
        v(r.scope, "scope", Field::lenient);
        v(r.label, "label", lenient::nonBlankText);
        v(r.question, "question", lenient::nonBlankText);
        v(r.answer, "answer", lenient::nonBlankText);
        v(r.underlying, "underlying", lenient::nonBlankText);
    }
    friend bool operator==(const LikelyObjection&, const LikelyObjection&) = default;
};

// The call-learning part of a pre-meeting brief, handed on as one value.
struct PreMeetingBriefExtras {
    std::optional<QList<DiscoveryQuestion>> discoveryQuestions;
    std::optional<LikelyObjection> likelyObjection;

    friend bool operator==(const PreMeetingBriefExtras&, const PreMeetingBriefExtras&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DebriefLearning)
TALVO_DECLARE_JSON_CODEC(talvo::models::DebriefObjection)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptDebriefExtras)
TALVO_DECLARE_JSON_CODEC(talvo::models::ManualDebriefBody::Resolved)
TALVO_DECLARE_JSON_CODEC(talvo::models::ManualDebriefBody::Objection)
TALVO_DECLARE_JSON_CODEC(talvo::models::ManualDebriefBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::LikelyObjection)
