#pragma once

// A qualification question of one deal that the seller still has to ask, or
// has answered: the record, the list answer, the answer of creating or
// changing one, and the body that changes one. A question is read leniently:
// only one without an id or without a text is refused.

#include "Models/CallLearning/CallLearningVocabulary.h"
#include "Models/Common/LenientFields.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct DiscoveryQuestion {
    QString id;
    QString dealId; // empty when the service sends none
    QString text;
    DiscoveryQuestionStatus status = DiscoveryQuestionStatus::open;
    std::optional<AskFieldKey> askField;
    std::optional<QString> answer;
    qint64 openCallCount = 0; // in how many calls the question stayed open
    QString source = QStringLiteral("manual");
    std::optional<Date> resolvedAt;
    qint64 updatedAtMs = 0;
    qint64 createdAtMs = 0;

    bool isOpen() const { return status == DiscoveryQuestionStatus::open; }

    // Refuses a question without an id or a text.
    void afterDecode() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", lenient::nonBlankText);
        v(r.dealId, "dealId", lenient::nonBlankText);
        v(r.text, "text", lenient::nonBlankText);
        v(r.status, "status", Field::lenient);
        v(r.askField, "askField", lenient::nonBlankText);
        v(r.answer, "answer", lenient::nonBlankText);
        v(r.openCallCount, "openCallCount", lenient::count);
        v(r.source, "source", lenient::nonBlankText);
        v(r.resolvedAt, "resolvedAt", lenient::epochMillis);
        v(r.updatedAtMs, "updatedAtMs", lenient::epochMillis);
        v(r.createdAtMs, "createdAtMs", lenient::epochMillis);
    }
    friend bool operator==(const DiscoveryQuestion&, const DiscoveryQuestion&) = default;
};

// Never fails: an object's "items", or a bare list of questions; questions
// that cannot be read are left out, and anything else is the empty list.
struct DiscoveryQuestionList {
    QList<DiscoveryQuestion> items;
};

struct DiscoveryQuestionMutation {
    std::optional<DiscoveryQuestion> question; // absent also when it cannot be read
    std::optional<bool> created;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.question, "question", Field::lenient | Field::decodeOnly);
        v(r.created, "created", Field::lenient | Field::decodeOnly);
    }
};

struct DiscoveryQuestionPatch {
    // What the patch does to the answer: leave it, or set it (to a text, or
    // without one to nothing, which clears it on the service).
    struct Answer {
        static Answer untouched() { return {}; }
        static Answer set(std::optional<QString> text)
        {
            Answer answer;
            answer.change = text ? Patch<QString>(std::move(*text)) : Patch<QString>::null();
            return answer;
        }
        bool isUntouched() const { return change.isAbsent(); }

        Patch<QString> change; // absent: untouched; null: cleared; a value: set
        friend bool operator==(const Answer&, const Answer&) = default;
    };

    std::optional<DiscoveryQuestionStatus> status;
    Answer answer;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status", Field::encodeOnly);
        v(r.answer.change, "answer", Field::encodeOnly);
    }
    friend bool operator==(const DiscoveryQuestionPatch&, const DiscoveryQuestionPatch&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryQuestion)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryQuestionList)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryQuestionMutation)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryQuestionPatch)
