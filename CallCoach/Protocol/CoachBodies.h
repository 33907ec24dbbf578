/*
 * Declares the request and response records for asking the coach, checking its status and keeping
 * a running digest of a call. Each record lists its members and wire keys once in fields(), and
 * the codecs declared at the end use that list for reading and writing. Request members are read
 * without leniency, while the status answer is lenient throughout, so a bad member there falls
 * back instead of failing the record.
 */
#pragma once

// The bodies of the coach's ask, status and live digest calls. The calls
// themselves are the rows of Networking/Endpoints/Coach.h.

#include "CallCoach/CallPrep/CallObjectives.h"
#include "CallCoach/Protocol/CoachVocabulary.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::coach {

// What the seller asks about. Strict.
enum class AskTopic { priceObjection, whoGuaranteesResults, askBudget, free };

// The unnamed parameter is never read: its type alone selects this overload among the enumTable
// functions.
inline const EnumTable<AskTopic>& enumTable(AskTopic)
{
    // Built on the first call and shared afterwards; C++ guarantees that this initialisation runs
    // once even when threads race to it.
    static const auto table = EnumTable<AskTopic>::strict({
        {AskTopic::priceObjection, "priceObjection"},
        {AskTopic::whoGuaranteesResults, "whoGuaranteesResults"},
        {AskTopic::askBudget, "askBudget"},
        {AskTopic::free, "free"},
    });
    return table;
}

// A plain aggregate, so nothing stops a caller from filling it by hand; the rules for stageKey and
// objectives are applied in make(), not on assignment or decoding.
struct AskRequest {
    std::optional<QString> dealId;
    CopilotLanguage language = CopilotLanguage::it;
    AskTopic topic = AskTopic::free;
    std::optional<QString> question; // the seller's own words, sent unchanged
    QList<CopilotUtterance> transcriptTail;
    // Depends on dealId: make() passes both to the request rules and stores what they return,
    // which need not be the argument.
    std::optional<QString> stageKey;
    std::optional<QList<CallObjectiveInput>> objectives;

    // The only way the program builds one: the stage key and objectives follow the request rules.
    static AskRequest make(std::optional<QString> dealId, CopilotLanguage language, AskTopic topic,
                           std::optional<QString> question, QList<CopilotUtterance> transcriptTail,
                           const std::optional<QString>& stageKey,
                           const std::optional<QList<CallObjectiveInput>>& objectives);

    template <class V>
    static void fields(V& v, auto& r)
    {
        // The string is the wire key and is independent of the member's name, so renaming a member
        // leaves the format alone while editing the string changes it.
        v(r.dealId, "dealId");
        v(r.language, "language");
        v(r.topic, "topic");
        v(r.question, "question");
        v(r.transcriptTail, "transcriptTail");
        v(r.stageKey, "stageKey");
        v(r.objectives, "objectives");
    }
    friend bool operator==(const AskRequest&, const AskRequest&) = default;
};

// The coach's answer to an ask; also the playbook's preset answers.
struct AskResponse {
    // Read without the lenient flag, unlike bullets: an answer without its text is of no use,
    // whereas one without bullets still is.
    QString answer;
    QStringList bullets;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.answer, "answer");
        v(r.bullets, "bullets", Field::lenient);
    }
    friend bool operator==(const AskResponse&, const AskResponse&) = default;
};

// How strictly the server gates answers. Strict: another text reads as absent where it is optional.
enum class CopilotGateMode { enforce, off };

inline const EnumTable<CopilotGateMode>& enumTable(CopilotGateMode)
{
    // With gateMode optional and lenient, "off" reads as off, but an unlisted text such as "OFF"
    // leaves it empty rather than picking a mode.
    static const auto table = EnumTable<CopilotGateMode>::strict({
        {CopilotGateMode::enforce, "enforce"},
        {CopilotGateMode::off, "off"},
    });
    return table;
}

// The status route's answer; never fails once it is an object.
struct CopilotAvailability {
    // Both flags start as false, so an answer that lacks them reads as not enabled and not
    // available.
    bool salesMethodEnabled = false;
    bool available = false;
    std::optional<QString> reason; // machine-readable, when not available
    std::optional<QString> message;
    std::optional<CopilotGateMode> gateMode;
    // Three states: empty means the server gave no usable value, which differs from a plain false.
    std::optional<bool> zefAvailable; // the server-side answer engine

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Leniency is set per member, so one odd value costs that member alone and the others are
        // still read.
        v(r.salesMethodEnabled, "salesMethodEnabled", Field::lenient);
        v(r.available, "available", Field::lenient);
        v(r.reason, "reason", Field::lenient);
        v(r.message, "message", Field::lenient);
        v(r.gateMode, "gateMode", Field::lenient);
        v(r.zefAvailable, "zefAvailable", Field::lenient);
    }
    friend bool operator==(const CopilotAvailability&, const CopilotAvailability&) = default;
};

// Has the same two members as LiveDigestResponse, so an answer's headline and points can be
// carried into the next request as its previous digest.
struct LiveDigestPrevious {
    QString headline;
    QStringList points;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.headline, "headline");
        v(r.points, "points");
    }
    friend bool operator==(const LiveDigestPrevious&, const LiveDigestPrevious&) = default;
};

struct LiveDigestSegment {
    // Optional, so a segment can be sent without naming who spoke; text has no such allowance.
    std::optional<QString> speaker;
    QString text;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.speaker, "speaker");
        v(r.text, "text");
    }
    friend bool operator==(const LiveDigestSegment&, const LiveDigestSegment&) = default;
};

struct LiveDigestRequest {
    // Empty when there is no earlier digest to build on, as for the first one of a call.
    std::optional<LiveDigestPrevious> previous;
    QList<LiveDigestSegment> segments;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.previous, "previous");
        v(r.segments, "segments");
    }
    friend bool operator==(const LiveDigestRequest&, const LiveDigestRequest&) = default;
};

struct LiveDigestResponse {
    QString headline;
    QStringList points;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Neither member is lenient, so a digest with an unusable headline or points fails as a
        // whole instead of arriving half empty.
        v(r.headline, "headline");
        v(r.points, "points");
    }
    friend bool operator==(const LiveDigestResponse&, const LiveDigestResponse&) = default;
};

} // namespace talvo::coach

// Kept at global scope after the namespace closes, once the types are complete.
TALVO_DECLARE_JSON_CODEC(talvo::coach::AskRequest)
TALVO_DECLARE_JSON_CODEC(talvo::coach::AskResponse)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotAvailability)
TALVO_DECLARE_JSON_CODEC(talvo::coach::LiveDigestPrevious)
TALVO_DECLARE_JSON_CODEC(talvo::coach::LiveDigestSegment)
TALVO_DECLARE_JSON_CODEC(talvo::coach::LiveDigestRequest)
TALVO_DECLARE_JSON_CODEC(talvo::coach::LiveDigestResponse)
