#pragma once

// The bodies of the contact suggestion calls: generating suggestions, and
// resolving one to a contact that exists or to a new one.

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

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::GenerateContactSuggestionsBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ResolveContactSuggestionBody)
