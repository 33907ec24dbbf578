#pragma once

// A note template a meeting can be given, as the CRM service lists it under
// "/api/transcripts/templates" and as the app keeps it in its cache file.
// `appliesTo` ("external", "internal", "any") and `suggestedVisibility`
// ("workspace", "restricted") stay free text: other values pass unchanged.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct NoteTemplateOption {
    QString key;
    QString name; // the key when the service leaves it out
    QString description;
    QString appliesTo = QStringLiteral("any");
    QString suggestedVisibility = QStringLiteral("workspace");
    QStringList sectionTitles;
    std::optional<QString> updatedAt; // the service's change stamp, never parsed

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key");
        v(r.name, "name", Field::optional);
        v(r.description, "description", Field::optional);
        v(r.appliesTo, "appliesTo", Field::optional);
        v(r.suggestedVisibility, "suggestedVisibility", Field::optional);
        v(r.sectionTitles, "sectionTitles", Field::optional);
        v(r.updatedAt, "updatedAt");
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const NoteTemplateOption&, const NoteTemplateOption&) = default;
};

// The list answer: one element that does not decode fails the whole answer.
struct NoteTemplateListResponse {
    QList<NoteTemplateOption> templates;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.templates, "templates", ListCoding::strict);
    }
    friend bool operator==(const NoteTemplateListResponse&, const NoteTemplateListResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::NoteTemplateOption)
TALVO_DECLARE_JSON_CODEC(talvo::models::NoteTemplateListResponse)
