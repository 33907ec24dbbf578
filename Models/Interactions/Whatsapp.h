/*
 * Carries templates from the list answer into a send request. A template's name goes into
 * SendWhatsappTemplateBody::templateName and the texts for its placeholders into variables; the
 * answer then names the conversation. Each record passes its members with their JSON keys to a
 * visitor in fields, while equality goes by the members themselves, so a new member needs a line
 * in fields to get a key.
 */
#pragma once

// WhatsApp templates: the list, their sync and sending one.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// A WhatsApp message template of the workspace.
struct WhatsappTemplate {
    QString id;
    QString name; // used when sending
    QString language;
    QString status;
    QString category;
    QString bodyText;         // with its placeholders
    qint64 variableCount = 0; // placeholders to fill

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name");
        v(r.language, "language");
        v(r.status, "status");
        v(r.category, "category");
        v(r.bodyText, "bodyText");
        v(r.variableCount, "variableCount");
    }
    friend bool operator==(const WhatsappTemplate&, const WhatsappTemplate&) = default;
};

// An empty list has two readings, which configured tells apart: false means WhatsApp is not set
// up, true that it is set up without templates.
struct WhatsappTemplatesResponse {
    bool configured = false; // WhatsApp is set up for the workspace
    QList<WhatsappTemplate> templates;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.configured, "configured");
        v(r.templates, "templates");
    }
    friend bool operator==(const WhatsappTemplatesResponse&, const WhatsappTemplatesResponse&) = default;
};

struct WhatsappTemplateSyncResponse {
    qint64 synced = 0;
    qint64 removed = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.synced, "synced");
        v(r.removed, "removed");
    }
    friend bool operator==(const WhatsappTemplateSyncResponse&, const WhatsappTemplateSyncResponse&) = default;
};

// The type allows contactId and conversationId to be both set or both unset, so the choice of
// recipient rests with the code that fills it.
struct SendWhatsappTemplateBody {
    std::optional<QString> contactId;
    std::optional<QString> conversationId;
    QString templateName;
    std::optional<QString> language;
    // For a body text with variableCount 2, the first entry fills the first placeholder and the
    // second entry the second. An unset list is distinct from an empty one.
    std::optional<QStringList> variables; // placeholder values in order

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.conversationId, "conversationId");
        v(r.templateName, "templateName");
        v(r.language, "language");
        v(r.variables, "variables");
    }
    friend bool operator==(const SendWhatsappTemplateBody&, const SendWhatsappTemplateBody&) = default;
};

struct SendWhatsappTemplateResponse {
    // Starts as false, so a default-built answer does not read as a sent message.
    bool ok = false;
    QString conversationId; // the conversation now holding the message

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.conversationId, "conversationId");
    }
    friend bool operator==(const SendWhatsappTemplateResponse&, const SendWhatsappTemplateResponse&) = default;
};

} // namespace talvo::models

// Each line has its TALVO_DEFINE_JSON_CODEC counterpart in Whatsapp.cpp; a new record needs both.
TALVO_DECLARE_JSON_CODEC(talvo::models::WhatsappTemplate)
TALVO_DECLARE_JSON_CODEC(talvo::models::WhatsappTemplatesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::WhatsappTemplateSyncResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::SendWhatsappTemplateBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::SendWhatsappTemplateResponse)
