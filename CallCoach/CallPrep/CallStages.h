#pragma once

// Where a linked deal stands in its pipeline and what the call is about: the
// stages, the server's choice of stage for the call, the call profile and the
// pre-call brief. Plain values, safe on any thread.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::coach {

struct CallStageRef {
    QString key;   // never empty once read
    QString label; // the key when the server gives none

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key", Field::trim);
        v(r.label, "label", Field::lenient | Field::trim);
    }
    void afterDecode(); // "Fase senza chiave"
    friend bool operator==(const CallStageRef&, const CallStageRef&) = default;
};

struct CallStageOpenRef {
    QString key;
    QString label;
    qint64 sortOrder = 0; // position in the pipeline, ascending

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key", Field::trim);
        v(r.label, "label", Field::lenient | Field::trim);
        v(r.sortOrder, "sortOrder", Field::lenient);
    }
    void afterDecode(); // "Fase senza chiave"
    friend bool operator==(const CallStageOpenRef&, const CallStageOpenRef&) = default;
};

// Where the server's choice of stage came from. Any other text reads as unknown.
enum class CallStageSource { user, deal, calendar, unknown };

inline const EnumTable<CallStageSource>& enumTable(CallStageSource)
{
    static const auto table = EnumTable<CallStageSource>::withUnknown(CallStageSource::unknown,
                                                                      {
                                                                          {CallStageSource::user, "user"},
                                                                          {CallStageSource::deal, "deal"},
                                                                          {CallStageSource::calendar, "calendar"},
                                                                          {CallStageSource::unknown, "unknown"},
                                                                      });
    return table;
}

struct CallStageResolution {
    QString pipeline;
    CallStageRef current;             // the deal's stage in the CRM
    CallStageOpenRef chosen;          // the stage the server resolved for this call
    std::optional<CallStageRef> next; // the stage after `current`, when known
    QList<CallStageOpenRef> open;     // unique by key, in the order received
    CallStageSource source = CallStageSource::unknown;
    bool confident = true;
    QString reason;

    // The stages the seller may pick: `open` as received when it holds the
    // chosen stage; else `open` with `chosen` added, by sort order then key.
    QList<CallStageOpenRef> selectableStages() const;
    // `next` when its key differs from the current stage's.
    std::optional<CallStageRef> suggestedNextStage() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pipeline, "pipeline", Field::lenient);
        v(r.current, "current");
        v(r.chosen, "chosen");
        v(r.next, "next", Field::lenient);
        v(r.open, "open", Field::lenient | ListCoding::lossy);
        v(r.source, "source", Field::lenient);
        v(r.confident, "confident", Field::lenient);
        v(r.reason, "reason", Field::lenient);
    }
    void afterDecode(); // the first stage of each key wins
    friend bool operator==(const CallStageResolution&, const CallStageResolution&) = default;
};

struct CallProfileView {
    static constexpr int maxApproachLength = 600;

    QStringList focus;                      // trimmed, non-empty, no two equal
    QString approach;                       // multi-line, at most 600 characters
    std::optional<QString> noteTemplateKey; // never empty
    bool customized = false;

    // The first line of the approach with anything on it, trimmed of spaces and tabs.
    QString approachHeadline() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.focus, "focus", Field::lenient | ListCoding::lossy);
        v(r.approach, "approach", Field::lenient);
        v(r.noteTemplateKey, "noteTemplateKey", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.customized, "customized", Field::lenient);
    }
    void afterDecode();
    friend bool operator==(const CallProfileView&, const CallProfileView&) = default;
};

// The pre-call brief. A brief whose date the server left out (or sent as no
// finite number) keeps no date and counts as stale: the same answer decodes
// to equal briefs, and a brief of unknown age never blocks a fresh one.
struct CopilotBrief {
    static constexpr double staleAfterSeconds = 21600;

    QString markdown; // trimmed, never empty once read
    std::optional<Date> generatedAt;

    std::optional<Date> staleAt() const;
    bool isStale(Date now) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.markdown, "markdown", Field::lenient | Field::trim);
        v(r.generatedAt, "generatedAt", Field::lenient | DateCoding::millisFractional);
    }
    void afterDecode(); // "Brief vuoto"
    friend bool operator==(const CopilotBrief&, const CopilotBrief&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::CallStageRef)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CallStageOpenRef)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CallStageResolution)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CallProfileView)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotBrief)
