#pragma once

// The buttons under an assistant message of the today page. A chip names what
// it does in a free text, its intent, which the client reads as one of the
// known verbs; chip-specific values (deal, contact, inbound lead...) travel in
// a free-form parameter map.

#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

enum class OggiChipType { action, quick, thread, unknown };
const EnumTable<OggiChipType>& enumTable(OggiChipType);

// The intents the client knows, exact and case-sensitive.
enum class OggiChipVerb {
    call,
    write,
    record,
    openBrief,
    prepareQuote,
    writeRecap,
    sendMaterials,
    openDeal,
    voiceDebrief,
    startReview,
    followUpQuote,
    reviewLinks,
    connectCalendar,
    scanCard,
    reopenDeal,
    reopenSnooze,
    reopenDismiss,
    createKickoff,
    qualifyLead,
    openRootCause,
    later,
    another,
    talked,
    noAnswer,
    notSeen,
    dismiss,
    more,
    recapWants,
    recapWentWell,
    recapPostponed,
    recapVoice,
    recapTomorrow,
    recapSaveLesson,
    recapNotSo,
    recapEnough,
    reply,
    unknown,
};
const EnumTable<OggiChipVerb>& enumTable(OggiChipVerb);

struct OggiChip {
    QString id;
    QString label; // shown as sent
    OggiChipType type = OggiChipType::unknown;
    bool primary = false;
    QString intent;
    CodableJSON::Object params;

    OggiChip() = default;
    // Without an intent, the chip's id is its intent.
    OggiChip(QString id, QString label, OggiChipType type, bool primary, std::optional<QString> intent,
             CodableJSON::Object params = {});

    // The verb whose wire text is the intent, else `unknown`.
    OggiChipVerb verb() const;
    // An unknown type is drawn as a thread chip.
    OggiChipType resolvedType() const;

    // The display text of one parameter (CodableJSON::textValue); nothing when missing.
    std::optional<QString> param(const QString& key) const;
    std::optional<QString> inboundLeadId() const { return param(QStringLiteral("inboundLeadId")); }
    std::optional<QString> dealId() const { return param(QStringLiteral("dealId")); }
    std::optional<QString> contactId() const { return param(QStringLiteral("contactId")); }
    std::optional<QString> todoId() const { return param(QStringLiteral("todoId")); }
    std::optional<QString> eventId() const { return param(QStringLiteral("eventId")); }
    std::optional<QString> quoteId() const { return param(QStringLiteral("quoteId")); }
    std::optional<QString> chatPrompt() const { return param(QStringLiteral("chatPrompt")); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.label, "label", Field::lenient);
        v(r.type, "type", Field::lenient);
        v(r.primary, "primary", Field::lenient | Field::omitEmpty);
        v(r.intent, "intent", Field::lenient);
        v(r.params, "params", Field::lenient | Field::omitEmpty);
    }
    void afterDecode();

    friend bool operator==(const OggiChip&, const OggiChip&) = default;
};

} // namespace talvo::models

// "chip senza id o label" (key "id") when either is missing, not a text or
// empty; every other member falls back on its own.
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiChip)
