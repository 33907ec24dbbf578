#pragma once

// Founding cards of the today page: a message whose chip reopens a lost
// deal, creates a deal's kickoff, qualifies an inbound lead or opens a
// root-cause analysis is drawn as a card of its own, and that chip performs a
// typed action. Pure functions of a message or a chip.

#include "Models/Deals/LostClosure.h"
#include "Models/Today/TodayChip.h"
#include "Models/Today/TodayMessage.h"

#include <QString>

#include <optional>

namespace talvo::models {

enum class OggiCardVariant { inbound, kickoff, reopen, rootCause, generic };
const EnumTable<OggiCardVariant>& enumTable(OggiCardVariant);

enum class OggiSubjectType { deal, contact };
const EnumTable<OggiSubjectType>& enumTable(OggiSubjectType);

struct OggiFoundingAction {
    enum class Kind { reopen, kickoff, qualify, rootCause };
    Kind kind = Kind::kickoff;
    DealReopenAction reopenAction = DealReopenAction::create; // only for reopen
    QString dealId;                                           // reopen and kickoff
    QString inboundLeadId;                                    // qualify
    std::optional<QString> contactId;                         // qualify
    qint64 days = 0;                                          // rootCause, at least 1

    static OggiFoundingAction reopen(DealReopenAction action, QString dealId);
    static OggiFoundingAction kickoff(QString dealId);
    static OggiFoundingAction qualify(QString inboundLeadId, std::optional<QString> contactId);
    static OggiFoundingAction rootCause(qint64 days);

    bool isDealAction() const { return kind == Kind::reopen || kind == Kind::kickoff; }
    // The handled outcome the today endpoints take once the action is done; none for qualify.
    std::optional<QString> handledOutcome() const;

    friend bool operator==(const OggiFoundingAction&, const OggiFoundingAction&) = default;
};

namespace OggiFoundingRules {

inline constexpr qint64 defaultRootCauseDays = 30;

// The id after "deal:" or "contact:" (case-sensitive, untrimmed); none when
// the key has another prefix or nothing after it.
std::optional<QString> subjectId(const std::optional<QString>& subjectKey, OggiSubjectType type);
std::optional<QString> subjectId(const OggiMessage& message, OggiSubjectType type);

// Reopen before kickoff before root cause before an inbound lead; a move
// message without any of them has no card, any other message a generic one.
std::optional<OggiCardVariant> cardVariant(const OggiMessage& message);

// The action of a founding chip, with the ids the chip names or else those of
// its message's subject; none for any other chip or one that lacks an id.
std::optional<OggiFoundingAction> action(const OggiChip& chip, const std::optional<QString>& subjectKey);

} // namespace OggiFoundingRules

} // namespace talvo::models
