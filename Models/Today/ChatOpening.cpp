/*
 * Finishes the chat opening after it is read, and does the arithmetic on the counters of the away
 * summary. The constructor settles the total once, and the counters are afterwards reached by kind
 * through count(), on which nonZeroCounts() and so isEmpty() rest. A new counter therefore needs a
 * case in count(), an entry in the table and a term in the constructor's sum.
 */
#include "Models/Today/ChatOpening.h"

#include "Models/Common/SaturatingMath.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"
#include "Support/TextRules.h"

namespace talvo::models {

void ChatOpening::afterDecode()
{
    // One blank half is enough to drop a reply, since a button needs both a text to show and a
    // prompt to send.
    quickReplies.removeIf([](const ChatQuickReply& reply) { return isBlank(reply.label) || isBlank(reply.prompt); });
}

const EnumTable<AwayCountKind>& enumTable(AwayCountKind)
{
    using K = AwayCountKind;
    static const auto table = EnumTable<K>::strict({
        {K::contactsEnriched, "contactsEnriched"},
        {K::draftsPrepared, "draftsPrepared"},
        {K::transcriptsLinked, "transcriptsLinked"},
        {K::mailLogged, "mailLogged"},
        {K::meetingsLogged, "meetingsLogged"},
        {K::discoveries, "discoveries"},
    });
    return table;
}

AwaySummary::AwaySummary(std::optional<Date> since, qint64 contactsEnriched, qint64 draftsPrepared,
                         qint64 transcriptsLinked, qint64 mailLogged, qint64 meetingsLogged, qint64 discoveries,
                         std::optional<qint64> total)
    : since(since)
    , contactsEnriched(contactsEnriched)
    , draftsPrepared(draftsPrepared)
    , transcriptsLinked(transcriptsLinked)
    , mailLogged(mailLogged)
    , meetingsLogged(meetingsLogged)
    , discoveries(discoveries)
{
    // A given total wins even when it disagrees: counters 1 and 2 with total 10 store 10, without
    // a total 3. The parameter hides the member, hence this->.
    if (total) {
        this->total = *total;
        return;
    }
    long long sum = 0;
    for (qint64 counter :
         {contactsEnriched, draftsPrepared, transcriptsLinked, mailLogged, meetingsLogged, discoveries})
        sum = saturatingAdd(sum, counter);
    this->total = sum;
}

qint64 AwaySummary::count(AwayCountKind kind) const
{
    switch (kind) {
    case AwayCountKind::contactsEnriched:
        return contactsEnriched;
    case AwayCountKind::draftsPrepared:
        return draftsPrepared;
    case AwayCountKind::transcriptsLinked:
        return transcriptsLinked;
    case AwayCountKind::mailLogged:
        return mailLogged;
    case AwayCountKind::meetingsLogged:
        return meetingsLogged;
    case AwayCountKind::discoveries:
        return discoveries;
    }
    // Reached only by a value outside the enumeration; as 0 it stays out of nonZeroCounts().
    return 0;
}

QList<QPair<AwayCountKind, qint64>> AwaySummary::nonZeroCounts() const
{
    QList<QPair<AwayCountKind, qint64>> counts;
    for (AwayCountKind kind : allCases<AwayCountKind>())
        if (count(kind) > 0)
            counts.append({kind, count(kind)});
    return counts;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ChatQuickReply)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatOpening)
TALVO_DEFINE_JSON_CODEC(talvo::models::AwaySummary)
