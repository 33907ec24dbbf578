#pragma once

// The snapshot through which the companion app that holds the CRM data hands
// its home-screen widgets what they show: pipeline totals by stage, the day's
// briefing, the locale and currency, the momentum figures. One JSON object in
// "widget_data.json" in the app group's container; the JSON keys are the
// member names. Reading is lenient at the top and strict below: a top-level
// field that is missing or does not decode takes its fallback on its own,
// while a nested record fails whole on any bad field it must have.

#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace talvo::sharedkit {

// The sentinel of a snapshot without a date: 0001-01-01T00:00:00Z.
inline constexpr Date distantPast = Date::fromSecondsSince1970(-62135596800.0);

// Deals of one stage.
struct StageData {
    QString stage; // the stage key, such as "lead" or "closed_won"
    qint64 count = 0;
    double value = 0;
    std::optional<QString> label; // chosen by the writer

    // The writer's label unless absent or empty; the stage label otherwise.
    QString displayLabel(const std::optional<QString>& locale = std::nullopt) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.stage, "stage");
        v(r.count, "count");
        v(r.value, "value");
        v(r.label, "label");
    }
    friend bool operator==(const StageData&, const StageData&) = default;
};

struct PipelineData {
    double totalValue = 0;
    double weightedValue = 0;
    qint64 dealCount = 0;
    QList<StageData> byStage;

    // Totals 0, no stages: what a default-constructed value holds.
    static PipelineData empty() { return {}; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.totalValue, "totalValue");
        v(r.weightedValue, "weightedValue");
        v(r.dealCount, "dealCount");
        v(r.byStage, "byStage");
    }
    friend bool operator==(const PipelineData&, const PipelineData&) = default;
};

// Something to do about one deal; `id` is the deal's id.
struct WidgetAction {
    QString id;
    QString dealTitle;
    QString action;
    std::optional<QString> urgency;
    std::optional<QString> whyToday;

    // "quenta://deals/" and the deal id as one path segment: "/", "?", "#"
    // and every other character a segment does not allow are percent-encoded,
    // so an id can never open another screen. Nothing if no URL results.
    std::optional<QUrl> deepLinkURL() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.dealTitle, "dealTitle");
        v(r.action, "action");
        v(r.urgency, "urgency");
        v(r.whyToday, "whyToday");
    }
    friend bool operator==(const WidgetAction&, const WidgetAction&) = default;
};

struct WidgetEvent {
    QString id;
    QString title;
    QString startTime; // formatted by the writer
    std::optional<QString> dealTitle;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title");
        v(r.startTime, "startTime");
        v(r.dealTitle, "dealTitle");
    }
    friend bool operator==(const WidgetEvent&, const WidgetEvent&) = default;
};

struct BriefingData {
    QString date; // the briefing's day as the writer formats it
    QString pipelineLine;
    qint64 urgentCount = 0;
    qint64 overdueCount = 0;
    qint64 atRiskCount = 0;
    QList<WidgetAction> topActions;
    QList<WidgetEvent> todayEvents;

    // Empty texts, counts 0, no actions, no events.
    static BriefingData empty() { return {}; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.date, "date");
        v(r.pipelineLine, "pipelineLine");
        v(r.urgentCount, "urgentCount");
        v(r.overdueCount, "overdueCount");
        v(r.atRiskCount, "atRiskCount");
        v(r.topActions, "topActions");
        v(r.todayEvents, "todayEvents");
    }
    friend bool operator==(const BriefingData&, const BriefingData&) = default;
};

struct MomentumWidgetRing {
    QString role; // which ring; free text
    qint64 done = 0;
    qint64 target = 0;
    QString label;

    // done / target clamped into 0...1; 0 for a target of 0 or less.
    double progress() const;
    // done >= target; false for a target of 0 or less.
    bool isComplete() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.role, "role");
        v(r.done, "done");
        v(r.target, "target");
        v(r.label, "label");
    }
    friend bool operator==(const MomentumWidgetRing&, const MomentumWidgetRing&) = default;
};

struct MomentumWidgetData {
    QList<MomentumWidgetRing> rings;
    std::optional<QString> hint;
    std::optional<QString> nextStepTitle;
    std::optional<QString> nextStepProgress;
    qint64 streakDays = 0;
    QStringList weekDays;
    std::optional<qint64> shields;

    // Rings, a hint or a next step to show; a streak alone is not content.
    bool hasContent() const { return !rings.isEmpty() || hint.has_value() || nextStepTitle.has_value(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.rings, "rings");
        v(r.hint, "hint");
        v(r.nextStepTitle, "nextStepTitle");
        v(r.nextStepProgress, "nextStepProgress");
        v(r.streakDays, "streakDays");
        v(r.weekDays, "weekDays");
        v(r.shields, "shields");
    }
    friend bool operator==(const MomentumWidgetData&, const MomentumWidgetData&) = default;
};

struct WidgetData;

// How the widget file is coded. Dates are milliseconds since 1970: any JSON
// number on reading, written with their fraction. Keys keep the order of the
// records; nothing is sorted or pretty-printed.
class WidgetCoders final {
public:
    WidgetCoders() = delete;

    static constexpr DateCoding dateCoding = DateCoding::millisFractional;

    // Throws EncodeError for a number JSON cannot hold (NaN, infinity).
    static QByteArray encode(const WidgetData& data);
    // Throws DecodeError when the bytes are not JSON or not a JSON object;
    // any other fault only costs the top-level field it lies in.
    static WidgetData decode(const QByteArray& json);
};

struct WidgetData {
    Date updatedAt = distantPast;
    PipelineData pipeline;
    BriefingData briefing;
    std::optional<QString> locale;   // "it-IT", "en-US": the language of the texts and the number formats
    std::optional<QString> currency; // ISO 4217, "EUR"
    std::optional<MomentumWidgetData> momentum;

    // Dated at the distant past, empty pipeline and briefing, nothing else.
    static WidgetData empty() { return {}; }

    // False for the empty snapshot and for one whose date was unreadable.
    bool hasData() const { return updatedAt != distantPast; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Each top-level field falls back on its own; the others are still read.
        v(r.updatedAt, "updatedAt", WidgetCoders::dateCoding | Field::lenient);
        v(r.pipeline, "pipeline", Field::lenient);
        v(r.briefing, "briefing", Field::lenient);
        v(r.locale, "locale", Field::lenient);
        v(r.currency, "currency", Field::lenient);
        v(r.momentum, "momentum", Field::lenient);
    }
    friend bool operator==(const WidgetData&, const WidgetData&) = default;
};

} // namespace talvo::sharedkit

TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::StageData)
TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::PipelineData)
TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::WidgetAction)
TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::WidgetEvent)
TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::BriefingData)
TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::MomentumWidgetRing)
TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::MomentumWidgetData)
TALVO_DECLARE_JSON_CODEC(talvo::sharedkit::WidgetData)
