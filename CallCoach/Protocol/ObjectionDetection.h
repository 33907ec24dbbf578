#pragma once

// Whether what the other party just said is an objection: the request keeps
// the end of the counterpart's words and the start of the seller's; the
// answer is read field by field, so no odd value fails it.

#include "CallCoach/Protocol/CoachEnums.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::coach {

// Any other text reads as unavailable.
enum class ObjectionDecision { objection, none, unavailable };

inline const EnumTable<ObjectionDecision>& enumTable(ObjectionDecision)
{
    static const auto table =
        EnumTable<ObjectionDecision>::withFallback(ObjectionDecision::unavailable,
                                                   {
                                                       {ObjectionDecision::objection, "objection"},
                                                       {ObjectionDecision::none, "none"},
                                                       {ObjectionDecision::unavailable, "unavailable"},
                                                   });
    return table;
}

// How the server judges an objection. Strict, case-sensitive.
enum class ObjectionStyle { genuine, smokescreen };

inline const EnumTable<ObjectionStyle>& enumTable(ObjectionStyle)
{
    static const auto table = EnumTable<ObjectionStyle>::strict({
        {ObjectionStyle::genuine, "genuine"},
        {ObjectionStyle::smokescreen, "smokescreen"},
    });
    return table;
}

struct ObjectionDetectRequest {
    static constexpr qsizetype maxCounterpartUnits = 1200; // UTF-16 units, the end kept
    static constexpr int maxSellerLength = 300;            // characters, the start kept

    std::optional<QString> dealId;
    CopilotLanguage language = CopilotLanguage::it;
    QString counterpartText;
    std::optional<QString> sellerText; // never empty
    std::optional<CopilotObjectionType> hint;
    std::optional<CopilotObjectionType> openObjectionType;

    // The counterpart's words collapsed and cut at their start in whole
    // characters; the seller's collapsed and cut at their end.
    static ObjectionDetectRequest make(std::optional<QString> dealId, CopilotLanguage language,
                                       const QString& counterpartText, const std::optional<QString>& sellerText,
                                       std::optional<CopilotObjectionType> hint,
                                       std::optional<CopilotObjectionType> openObjectionType);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.language, "language");
        v(r.counterpartText, "counterpartText");
        v(r.sellerText, "sellerText");
        v(r.hint, "hint");
        v(r.openObjectionType, "openObjectionType");
    }
    friend bool operator==(const ObjectionDetectRequest&, const ObjectionDetectRequest&) = default;
};

struct ObjectionDetectResponse {
    ObjectionDecision decision = ObjectionDecision::unavailable;
    std::optional<CopilotObjectionType> type;
    std::optional<QList<CopilotObjectionType>> candidates;
    std::optional<double> confidence; // within 0 ... 1
    std::optional<ObjectionStyle> style;
    bool resolved = false; // the objection open when the call was made was answered
    std::optional<double> latencyMs;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.decision, "decision", Field::lenient);
        v(r.type, "type", Field::lenient);
        v(r.candidates, "candidates", Field::lenient | ListCoding::lossy);
        v(r.confidence, "confidence", Field::lenient);
        v(r.style, "style", Field::lenient);
        v(r.resolved, "resolved", Field::lenient);
        v(r.latencyMs, "latencyMs", Field::lenient | Field::nonNegative);
    }
    void afterDecode();
    friend bool operator==(const ObjectionDetectResponse&, const ObjectionDetectResponse&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::ObjectionDetectRequest)
TALVO_DECLARE_JSON_CODEC(talvo::coach::ObjectionDetectResponse)
