#pragma once

// Design suggestions: named partial designs, sent by the service for a short
// description of the business or built into the client, that the editor
// applies with `QuoteDesign::applying`.

#include "Models/Quotes/QuoteDesign.h"

#include <QList>
#include <QString>

namespace talvo::models {

// One suggested design. Every field reads on its own with its default.
struct QuoteDesignProposal {
    QString name;
    QString note;
    QuoteDesign design;

    // The name and the note joined by "|".
    QString id() const;

    // The three proposals the editor offers without asking the service. Each sets
    // only style, accent, font and cover, so applying it keeps logo, texts and sections.
    static const QList<QuoteDesignProposal>& builtIn();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name", Field::lenient);
        v(r.note, "note", Field::lenient);
        v(r.design, "design", Field::lenient);
    }
    friend bool operator==(const QuoteDesignProposal&, const QuoteDesignProposal&) = default;
};

// The body that asks the service for design suggestions.
struct QuoteDesignSuggestRequest {
    QString description;

    // The longest description sent, in user-perceived characters.
    static constexpr qsizetype maxDescriptionLength = 300;

    QuoteDesignSuggestRequest() = default;
    // Trimmed and cut; an empty description is still sent.
    explicit QuoteDesignSuggestRequest(const QString& description);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.description, "description");
    }
    friend bool operator==(const QuoteDesignSuggestRequest&, const QuoteDesignSuggestRequest&) = default;
};

struct QuoteDesignSuggestResult {
    // Where the proposals come from.
    QString source = QStringLiteral("template");
    // One entry that is not an object empties the whole list.
    QList<QuoteDesignProposal> proposals;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.source, "source", Field::lenient);
        v(r.proposals, "proposals", Field::lenient);
    }
    friend bool operator==(const QuoteDesignSuggestResult&, const QuoteDesignSuggestResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteDesignProposal)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteDesignSuggestRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteDesignSuggestResult)
