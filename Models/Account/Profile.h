#pragma once

// Bodies and answers of the user's own calls: contact suggestions, the terms
// of service, the profile, goal missions and the activity streak's pause.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/MomentumStreak.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>
#include <variant>

namespace talvo::models {

struct GenerateContactSuggestionsBody {
    qint64 limit = 0; // most suggestions to generate

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.limit, "limit");
    }
    friend bool operator==(const GenerateContactSuggestionsBody&, const GenerateContactSuggestionsBody&) = default;
};

// Links a contact suggestion to a contact that exists, or creates a new one.
// One object tagged by "type": "existing" or "new".
class ResolveContactSuggestionBody {
public:
    struct Existing {
        QString contactId;
        friend bool operator==(const Existing&, const Existing&) = default;
    };
    struct New {
        QString company;
        std::optional<QString> contactName;
        std::optional<QString> email;
        friend bool operator==(const New&, const New&) = default;
    };

    ResolveContactSuggestionBody() = default; // an existing contact not yet named: for decoding
    static ResolveContactSuggestionBody existing(QString contactId);
    static ResolveContactSuggestionBody new_(QString company, std::optional<QString> contactName = std::nullopt,
                                             std::optional<QString> email = std::nullopt);

    const std::variant<Existing, New>& value() const { return value_; }

    friend bool operator==(const ResolveContactSuggestionBody&, const ResolveContactSuggestionBody&) = default;

private:
    explicit ResolveContactSuggestionBody(std::variant<Existing, New> value) : value_(std::move(value)) {}
    std::variant<Existing, New> value_;
};

struct AcceptTermsBody {
    QString version;
    bool acceptSpecificClauses = true; // the acceptance call always sends true

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.version, "version");
        v(r.acceptSpecificClauses, "acceptSpecificClauses");
    }
    friend bool operator==(const AcceptTermsBody&, const AcceptTermsBody&) = default;
};

// Answer of the terms acceptance and of the AI disclosure.
struct AcceptTermsResponse {
    bool ok = false;
    std::optional<QString> termsAcceptedVersion;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.termsAcceptedVersion, "termsAcceptedVersion");
    }
    friend bool operator==(const AcceptTermsResponse&, const AcceptTermsResponse&) = default;
};

// The profile update. The current context is given or not: not given leaves
// "currentContext" out; given without a text sends the empty text, which
// clears it on the service.
class UpdateUserProfileBody {
public:
    std::optional<QString> name;
    std::optional<QString> role;
    std::optional<QString> company;
    std::optional<QString> styleNotes;

    UpdateUserProfileBody() = default;
    UpdateUserProfileBody(std::optional<QString> name, std::optional<QString> role, std::optional<QString> company,
                          std::optional<QString> styleNotes,
                          std::optional<std::optional<QString>> currentContext = std::nullopt);

    bool includesCurrentContext() const { return currentContext_.has_value(); }
    // The text sent under "currentContext", when it is sent.
    std::optional<QString> sentCurrentContext() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.role, "role");
        v(r.company, "company");
        v(r.styleNotes, "styleNotes");
    }
    friend bool operator==(const UpdateUserProfileBody&, const UpdateUserProfileBody&) = default;

private:
    std::optional<std::optional<QString>> currentContext_;
};

struct MissionProgressBody {
    std::optional<QString> missionId;
    std::optional<QString> journeyKey;
    std::optional<QString> evidence;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.missionId, "missionId");
        v(r.journeyKey, "journeyKey");
        v(r.evidence, "evidence");
    }
    friend bool operator==(const MissionProgressBody&, const MissionProgressBody&) = default;
};

// Pauses the streak until a moment, or sends null for no pause. The moment
// goes out as whole milliseconds since 1970, rounded half away from zero.
struct StreakPauseBody {
    std::optional<Date> pausedUntil;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pausedUntil, "pausedUntil", DateCoding::millis | Field::writeNull);
    }
    friend bool operator==(const StreakPauseBody&, const StreakPauseBody&) = default;
};

struct StreakPauseResponse {
    MomentumStreak streak; // the empty streak when missing or unreadable

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.streak, "streak", Field::lenient);
    }
    friend bool operator==(const StreakPauseResponse&, const StreakPauseResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::GenerateContactSuggestionsBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ResolveContactSuggestionBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::AcceptTermsBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::AcceptTermsResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::UpdateUserProfileBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::MissionProgressBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::StreakPauseBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::StreakPauseResponse)
