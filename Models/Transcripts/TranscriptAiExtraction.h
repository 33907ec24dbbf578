#pragma once

// What the CRM service's AI makes of one transcript. Read strictly: every
// field is optional at the top, but a nested record that is present must be
// complete, and one bad element anywhere fails the whole extraction. The keys
// mix snake case and lower camel case, fixed field by field.

#include "Models/CallLearning/Debrief.h"
#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Models/Interactions/Interaction.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct TranscriptAiExtraction {
    // The note template the extraction followed.
    struct TemplateEcho {
        QString key;
        QString name;
        std::optional<QString> templateUpdatedAt; // as the service writes it

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.key, "key");
            v(r.name, "name");
            v(r.templateUpdatedAt, "templateUpdatedAt");
        }
        friend bool operator==(const TemplateEcho&, const TemplateEcho&) = default;
    };

    // One filled-in section of that template.
    struct TemplateSection {
        QString key;
        QString title;
        std::optional<QStringList> bullets;
        std::optional<QString> text;
        std::optional<bool> notDiscussed; // the topic did not come up in the meeting

        // No bullets and no text (title, key and notDiscussed do not matter).
        bool isEmpty() const
        {
            if (bullets && !bullets->isEmpty())
                return false;
            return !text || text->isEmpty();
        }

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.key, "key");
            v(r.title, "title");
            v(r.bullets, "bullets");
            v(r.text, "text");
            v(r.notDiscussed, "not_discussed");
        }
        friend bool operator==(const TemplateSection&, const TemplateSection&) = default;
    };

    // A person found in the meeting.
    struct Attendee {
        QString name;
        std::optional<QString> role;
        std::optional<QString> company;
        std::optional<bool> isInternal; // a member of the user's own organisation

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.name, "name");
            v(r.role, "role");
            v(r.company, "company");
            v(r.isInternal, "isInternal");
        }
        friend bool operator==(const Attendee&, const Attendee&) = default;
    };

    // A proposed change to a deal: deal field → new value.
    struct SuggestedDealUpdate {
        std::optional<QString> dealId;
        std::optional<QString> dealTitle;
        AnyCodable::Map changes;
        double confidence = 0; // as the service sends it, no range checked
        std::optional<QString> reasoning;

        double confidenceFraction() const { return confidence / 100.0; }

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.dealId, "deal_id");
            v(r.dealTitle, "deal_title");
            v(r.changes, "changes");
            v(r.confidence, "confidence");
            v(r.reasoning, "reasoning");
        }
        friend bool operator==(const SuggestedDealUpdate&, const SuggestedDealUpdate&) = default;
    };

    // A proposed new contact.
    struct SuggestedContact {
        QString company;
        std::optional<QString> contactName;
        std::optional<QString> email;
        std::optional<QString> phone;
        std::optional<QString> role;
        double confidence = 0;

        double confidenceFraction() const { return confidence / 100.0; }

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.company, "company");
            v(r.contactName, "contactName");
            v(r.email, "email");
            v(r.phone, "phone");
            v(r.role, "role");
            v(r.confidence, "confidence");
        }
        friend bool operator==(const SuggestedContact&, const SuggestedContact&) = default;
    };

    // A proposed interaction to log in the CRM.
    struct SuggestedInteraction {
        InteractionType type = InteractionType::note;
        QString notes;
        std::optional<QString> contactId;
        std::optional<QString> dealId;
        double confidence = 0;

        double confidenceFraction() const { return confidence / 100.0; }

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.type, "type");
            v(r.notes, "notes");
            v(r.contactId, "contactId");
            v(r.dealId, "dealId");
            v(r.confidence, "confidence");
        }
        friend bool operator==(const SuggestedInteraction&, const SuggestedInteraction&) = default;
    };

    // An internal to-do that came out of the meeting.
    struct InternalItem {
        QString kind; // free text of the service ("dev_task", "bureaucracy", "decision", ...)
        QString title;
        std::optional<QString> notes;
        std::optional<QString> dueDate; // held as text, not a date
        std::optional<QString> projectHint;
        double confidence = 0;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.kind, "kind");
            v(r.title, "title");
            v(r.notes, "notes");
            v(r.confidence, "confidence");
            v(r.dueDate, "due_date");
            v(r.projectHint, "project_hint");
        }
        friend bool operator==(const InternalItem&, const InternalItem&) = default;
    };

    std::optional<QString> summary;
    std::optional<QStringList> actionItems;
    std::optional<QList<Attendee>> attendees;
    std::optional<QString> meetingDate; // as the service writes it, not a date
    std::optional<QList<SuggestedDealUpdate>> suggestedDealUpdates;
    std::optional<QList<SuggestedContact>> suggestedNewContacts;
    std::optional<QList<SuggestedInteraction>> suggestedInteractions;
    std::optional<QList<InternalItem>> internalItems;
    std::optional<QString> identifiedContactId;
    std::optional<QString> identifiedDealId;
    std::optional<TemplateEcho> template_; // "template" is a keyword
    std::optional<QList<TemplateSection>> templateSections;
    std::optional<TranscriptDebriefExtras> debrief;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.summary, "summary");
        v(r.actionItems, "action_items");
        v(r.attendees, "attendees");
        v(r.meetingDate, "meetingDate");
        v(r.suggestedDealUpdates, "suggested_deal_updates");
        v(r.suggestedNewContacts, "suggested_new_contacts");
        v(r.suggestedInteractions, "suggested_interactions");
        v(r.internalItems, "internal_items");
        v(r.identifiedContactId, "identified_contact_id");
        v(r.identifiedDealId, "identified_deal_id");
        v(r.template_, "template");
        v(r.templateSections, "template_sections");
        v(r.debrief, "debrief");
    }
    friend bool operator==(const TranscriptAiExtraction&, const TranscriptAiExtraction&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptAiExtraction::TemplateEcho)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptAiExtraction::TemplateSection)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptAiExtraction::Attendee)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptAiExtraction::SuggestedDealUpdate)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptAiExtraction::SuggestedContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptAiExtraction::SuggestedInteraction)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptAiExtraction::InternalItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptAiExtraction)
