/*
 * Describes each wizard message as a plain record whose fields() function pairs every member with
 * its JSON key. The codec lines at the end connect these records to JSON, and the same fields()
 * template accepts const and mutable records through its auto& parameter. OnboardingStageDraft and
 * OnboardingVerticalDraft are shared by the suggestion answer and the configuration request, so a
 * suggestion can be sent back without conversion. The preset stages use the same draft type and
 * can take the place of suggested ones.
 */
#pragma once

// The bodies and answers of the onboarding wizard's calls: prefill of the
// business step, memory seeding, pipeline suggestion and configuration, and
// the preset stages of each business model. Every answer is strict: one bad
// element fails it whole.

#include "Models/Account/OnboardingState.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// Both parts are optional on their own, so a confidence does not prove that there is a value.
struct OnboardingPrefillField {
    std::optional<QString> value;
    std::optional<double> confidence;

    // The strings are the names used in JSON, so renaming a member is harmless as long as its
    // string stays. No member in this header is marked Field::lenient, unlike the optional parts
    // of OnboardingState; this keeps the answers strict.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.value, "value");
        v(r.confidence, "confidence");
    }
    // Compares member by member: confidence must match exactly as a double, and a missing value
    // differs from an empty text.
    friend bool operator==(const OnboardingPrefillField&, const OnboardingPrefillField&) = default;
};

// There are two levels of absence: the field itself may be missing, or be present with no value.
// Check both before reading the text.
struct OnboardingPrefillDraft {
    std::optional<OnboardingPrefillField> sector;
    std::optional<OnboardingPrefillField> services;
    std::optional<OnboardingPrefillField> idealCustomer;
    std::optional<OnboardingPrefillField> businessModel; // any text, as the service proposes it

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sector, "sector");
        v(r.services, "services");
        v(r.idealCustomer, "idealCustomer");
        v(r.businessModel, "businessModel");
    }
    friend bool operator==(const OnboardingPrefillDraft&, const OnboardingPrefillDraft&) = default;
};

struct OnboardingPrefillRequest {
    std::optional<QString> email;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.email, "email");
    }
    friend bool operator==(const OnboardingPrefillRequest&, const OnboardingPrefillRequest&) = default;
};

struct OnboardingPrefillResponse {
    // hasWebPrefill() compares this exactly, so "Web" or any other text counts as no web proposal
    // even when prefill is set.
    QString source;
    std::optional<OnboardingPrefillDraft> prefill;
    std::optional<QString> domain;

    // A proposal read from the web, even one with no field in it.
    bool hasWebPrefill() const { return source == QLatin1String("web") && prefill.has_value(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.source, "source");
        v(r.prefill, "prefill");
        v(r.domain, "domain");
    }
    friend bool operator==(const OnboardingPrefillResponse&, const OnboardingPrefillResponse&) = default;
};

// The first three texts are plain strings, so an unanswered one is an empty text; the last two can
// be truly absent.
struct OnboardingSeedMemoryRequest {
    QString sector;
    QString services;
    QString idealCustomer;
    std::optional<QString> extraContext;
    std::optional<QString> businessModel;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sector, "sector");
        v(r.services, "services");
        v(r.idealCustomer, "idealCustomer");
        v(r.extraContext, "extraContext");
        v(r.businessModel, "businessModel");
    }
    friend bool operator==(const OnboardingSeedMemoryRequest&, const OnboardingSeedMemoryRequest&) = default;
};

// Carries the business model alone, and here it is required, whereas the seeding request may leave
// it out.
struct OnboardingBusinessModelRequest {
    QString businessModel;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.businessModel, "businessModel");
    }
    friend bool operator==(const OnboardingBusinessModelRequest&, const OnboardingBusinessModelRequest&) = default;
};

struct OnboardingSeedMemoryResponse {
    // A complete checklist of the type OnboardingState::replacing() takes, so a held state can be
    // brought up to date from this answer.
    OnboardingChecklist checklist;
    QStringList files;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.checklist, "checklist");
        v(r.files, "files");
    }
    friend bool operator==(const OnboardingSeedMemoryResponse&, const OnboardingSeedMemoryResponse&) = default;
};

// A suggested stage, carried as the service words it.
struct OnboardingStageDraft {
    // defaultStages() fills this record by position. Keep the member order: key and label are both
    // strings, so swapping them would still compile.
    QString key;
    QString label;
    // The presets use whole numbers from 0 to 100; the type itself sets no range.
    qint64 probability = 0;
    // The presets use "open", "won" and "lost". As plain text, a kind not known here is still
    // carried unchanged.
    std::optional<QString> kind;
    std::optional<QString> tint;

    // The key, or the label when the key is empty.
    QString id() const { return key.isEmpty() ? label : key; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key");
        v(r.label, "label");
        v(r.probability, "probability");
        v(r.kind, "kind");
        v(r.tint, "tint");
    }
    friend bool operator==(const OnboardingStageDraft&, const OnboardingStageDraft&) = default;
};

struct OnboardingVerticalDraft {
    QString label;
    std::optional<QString> color;
    std::optional<QString> icon;

    // There is no separate key, so two verticals with the same label share one id.
    QString id() const { return label; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.color, "color");
        v(r.icon, "icon");
    }
    friend bool operator==(const OnboardingVerticalDraft&, const OnboardingVerticalDraft&) = default;
};

// Only the sector is required; it is the one member that is not optional.
struct OnboardingSuggestPipelineRequest {
    QString sector;
    std::optional<QString> services;
    std::optional<QString> businessModel;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sector, "sector");
        v(r.services, "services");
        v(r.businessModel, "businessModel");
    }
    friend bool operator==(const OnboardingSuggestPipelineRequest&, const OnboardingSuggestPipelineRequest&) = default;
};

struct OnboardingSuggestPipelineResponse {
    QString source;
    QList<OnboardingStageDraft> stages;
    QList<OnboardingVerticalDraft> verticals;

    // Looks at the source alone, so it can be true with an empty stage list. hasWebPrefill(), by
    // contrast, also asks for the content.
    bool isAISuggestion() const { return source == QLatin1String("ai"); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.source, "source");
        v(r.stages, "stages");
        v(r.verticals, "verticals");
    }
    friend bool operator==(const OnboardingSuggestPipelineResponse&,
                           const OnboardingSuggestPipelineResponse&) = default;
};

struct OnboardingConfigurePipelineRequest {
    // Optional in the request but required in the answer, so a caller that had no id can take it
    // from there.
    std::optional<QString> pipelineId;
    QList<OnboardingStageDraft> stages;
    QList<OnboardingVerticalDraft> verticals;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pipelineId, "pipelineId");
        v(r.stages, "stages");
        v(r.verticals, "verticals");
    }
    friend bool operator==(const OnboardingConfigurePipelineRequest&,
                           const OnboardingConfigurePipelineRequest&) = default;
};

struct OnboardingConfigurePipelineResponse {
    QString pipelineId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pipelineId, "pipelineId");
    }
    friend bool operator==(const OnboardingConfigurePipelineResponse&,
                           const OnboardingConfigurePipelineResponse&) = default;
};

namespace OnboardingBusinessModelRules {
// The six preset stages of a business model, with Italian labels.
QList<OnboardingStageDraft> defaultStages(OnboardingBusinessModel model);
// The key of a stage label: accents removed, lower case, every run of other
// characters one "_", no "_" at the ends; "stage" when nothing is left.
QString stageKey(const QString& label);
} // namespace OnboardingBusinessModelRules

} // namespace talvo::models

// These lines stand outside the namespace and use full names. A new record needs a line here and
// the matching TALVO_DEFINE_JSON_CODEC line in the source file.
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingPrefillField)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingPrefillDraft)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingPrefillRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingPrefillResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingSeedMemoryRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingBusinessModelRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingSeedMemoryResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingStageDraft)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingVerticalDraft)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingSuggestPipelineRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingSuggestPipelineResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingConfigurePipelineRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingConfigurePipelineResponse)
