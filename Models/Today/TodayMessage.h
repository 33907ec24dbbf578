#pragma once

// An assistant message of the today page: a short text, an optional chat
// widget, a row of chips and the small rules the page applies to it (is it
// big, has it expired, which chip leads, is it about a card scan). Only a
// missing identity or text makes a message fail; every other member falls
// back on its own.

#include "Models/Chat/ChatWidget.h"
#include "Models/Today/EveningRecap.h"
#include "Models/Today/TodayChip.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

enum class OggiMessageKind {
    move,
    proactive,
    urgent,
    prepare,
    postcall,
    debrief,
    brief,
    review,
    linkReview,
    recap,
    unknown
};
const EnumTable<OggiMessageKind>& enumTable(OggiMessageKind);

// Drawn big unless the message asks for another size.
bool isBigByDefault(OggiMessageKind kind);

enum class OggiMessageSize { big, normal, unknown };
const EnumTable<OggiMessageSize>& enumTable(OggiMessageSize);

// The to-do item a message is about: a deal ("deal:42", "nba:42") or an
// action item ("ai:9", or a bare id).
struct OggiTodoRef {
    enum class Kind { deal, actionItem };
    Kind kind = Kind::actionItem;
    QString id;

    // Nothing for no text, a blank text or a bare prefix. Prefixes are
    // case-sensitive; the id after one is kept untrimmed.
    static std::optional<OggiTodoRef> fromTodoId(const std::optional<QString>& todoId);

    std::optional<QString> dealId() const;
    std::optional<QString> actionItemId() const;

    friend bool operator==(const OggiTodoRef&, const OggiTodoRef&) = default;
};

struct OggiMessage {
    QString id;
    OggiMessageKind kind = OggiMessageKind::unknown;
    QString text; // exactly as received
    std::optional<ChatWidget> widget;
    std::optional<QString> todoId;
    QList<OggiChip> chips;
    std::optional<double> priority;
    std::optional<double> relevance;
    std::optional<Date> expiresAt;
    std::optional<QString> label;
    OggiMessageSize size = OggiMessageSize::normal;
    std::optional<QString> subjectKey; // "deal:<id>" or "contact:<id>"
    QList<OggiMessageKind> fusedKinds; // never holds `unknown`
    std::optional<QString> line;
    std::optional<OggiRecap> recap;

    bool isBig() const;
    // An expiry equal to `now` has passed.
    bool isExpired(Date now) const;
    // The first primary chip, else the first chip.
    std::optional<OggiChip> primaryChip() const;
    // A scan-card chip, or the name (trimmed, more than two characters) found in
    // the text whatever its letter case.
    bool relatesToCardScan(const std::optional<QString>& name) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.text, "text", Field::lenient);
        v(r.widget, "widget", Field::lenient);
        v(r.todoId, "todoId", Field::lenient);
        v(r.chips, "chips", Field::lenient | ListCoding::lossy);
        v(r.priority, "priority", Field::lenient);
        v(r.relevance, "relevance", Field::lenient);
        v(r.expiresAt, "expiresAt", Field::lenient | DateCoding::millisOrZonedIso | Field::keepsFraction);
        v(r.label, "label", Field::lenient);
        v(r.size, "size", Field::lenient);
        v(r.subjectKey, "subjectKey", Field::lenient);
        v(r.fusedKinds, "fusedKinds", Field::lenient | Field::omitEmpty | ListCoding::lossy);
        v(r.line, "line", Field::lenient);
        v(r.recap, "recap", Field::lenient);
    }
    // Missing or null, the size asks for nothing in particular; anything unreadable is an
    // unknown size. Fused kinds never hold `unknown`.
    void afterDecode(const DecodedKeys& keys);

    friend bool operator==(const OggiMessage&, const OggiMessage&) = default;
};

} // namespace talvo::models

// "messaggio senza id o testo" (key "text") when the id is missing, not a text
// or empty, or the text is missing, not a text or blank.
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiMessage)
