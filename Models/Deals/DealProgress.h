#pragma once

// Where a deal stands in its pipeline, ready for display, and the last thing
// done on it. The service computes every value; these records pass them
// through unchanged.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// Any value that is not one of the keys, a non-string included, reads as `unknown`.
enum class DealProgressState { open, won, lost, unknown };

inline const EnumTable<DealProgressState>& enumTable(DealProgressState)
{
    static const auto table = EnumTable<DealProgressState>::withUnknown(DealProgressState::unknown,
                                                                        {
                                                                            {DealProgressState::open, "open"},
                                                                            {DealProgressState::won, "won"},
                                                                            {DealProgressState::lost, "lost"},
                                                                            {DealProgressState::unknown, "unknown"},
                                                                        });
    return table;
}

struct DealProgress {
    QString stageKey;
    QString stageLabel;
    std::optional<qint64> stageIndex;
    qint64 stageCount = 0;
    double fill = 0; // as sent
    DealProgressState state = DealProgressState::unknown;
    std::optional<qint64> daysInStage;
    std::optional<qint64> stageChangedAt; // the service's timestamp, as sent
    std::optional<QString> quoteRole;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.stageKey, "stageKey");
        v(r.stageLabel, "stageLabel");
        v(r.stageIndex, "stageIndex");
        v(r.stageCount, "stageCount");
        v(r.fill, "fill");
        v(r.state, "state"); // the key must be there; its value never fails
        v(r.daysInStage, "daysInStage");
        v(r.stageChangedAt, "stageChangedAt");
        v(r.quoteRole, "quoteRole");
    }
    friend bool operator==(const DealProgress&, const DealProgress&) = default;
};

struct DealLastDone {
    QString title;
    // The service's timestamp; a fraction is dropped toward zero, and a value
    // beyond a 64-bit integer fails the record.
    qint64 at = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title", Field::lenient);
        v(r.at, "at", IntegerCoding::truncated);
    }
    friend bool operator==(const DealLastDone&, const DealLastDone&) = default;
};

} // namespace talvo::models

TALVO_ENUM_READS_ANY_VALUE(talvo::models::DealProgressState)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealProgress)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealLastDone)
