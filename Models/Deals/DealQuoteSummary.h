/*
 * Carries the quote data between JSON and plain values, with no rules of its own: it does not
 * check that the count, the main quote and the signal agree. Each struct lists its members once in
 * fields(), and the visitor passed in decides what is done with each member and its key. The two
 * enums are turned to and from text by the tables that enumTable() returns, with `unknown` as the
 * fallback. The summary holds the main quote by value, so a copy of it stands alone.
 */
#pragma once

// The summary of a deal's quotes that the service sends with the deal: how
// many there are, the main one, where it stands and the next move about it.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// Any value that is not one of the keys, a non-string included, reads as `unknown`.
enum class QuoteSignal {
    // `none` is a key the service can send; `unknown` is also where unrecognised values end up, so
    // the two must not be treated as one.
    none,
    draft,
    sentUnseen,
    opened,
    openedNoReply,
    noReply,
    expiring,
    expired,
    accepted,
    rejected,
    unknown
};

// The parameter has no name because only its type matters: it selects this overload, and any value
// of the enum gives the same table.
inline const EnumTable<QuoteSignal>& enumTable(QuoteSignal)
{
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    // The keys are not the C++ names: "sent_unseen" stands for `sentUnseen`. A new enumerator
    // needs its own row here.
    static const auto table = EnumTable<QuoteSignal>::withUnknown(QuoteSignal::unknown,
                                                                  {
                                                                      {QuoteSignal::none, "none"},
                                                                      {QuoteSignal::draft, "draft"},
                                                                      {QuoteSignal::sentUnseen, "sent_unseen"},
                                                                      {QuoteSignal::opened, "opened"},
                                                                      {QuoteSignal::openedNoReply, "opened_no_reply"},
                                                                      {QuoteSignal::noReply, "no_reply"},
                                                                      {QuoteSignal::expiring, "expiring"},
                                                                      {QuoteSignal::expired, "expired"},
                                                                      {QuoteSignal::accepted, "accepted"},
                                                                      {QuoteSignal::rejected, "rejected"},
                                                                      {QuoteSignal::unknown, "unknown"},
                                                                  });
    return table;
}

// Any value that is not one of the keys, a non-string included, reads as `unknown`.
enum class QuoteMomentKind { share, followUp, prepCall, markWon, newVersion, none, unknown };

inline const EnumTable<QuoteMomentKind>& enumTable(QuoteMomentKind)
{
    static const auto table = EnumTable<QuoteMomentKind>::withUnknown(QuoteMomentKind::unknown,
                                                                      {
                                                                          {QuoteMomentKind::share, "share"},
                                                                          {QuoteMomentKind::followUp, "follow_up"},
                                                                          {QuoteMomentKind::prepCall, "prep_call"},
                                                                          {QuoteMomentKind::markWon, "mark_won"},
                                                                          {QuoteMomentKind::newVersion, "new_version"},
                                                                          {QuoteMomentKind::none, "none"},
                                                                          {QuoteMomentKind::unknown, "unknown"},
                                                                      });
    return table;
}

// The main quote; amounts and timestamps as the service sends them.
struct DealQuoteMain {
    QString id;
    QString number;
    qint64 version = 0;
    QString title;
    QString status; // the service's own wording
    // Amounts are whole numbers, so comparing them is exact; no unit is converted here.
    qint64 subtotal = 0;
    qint64 total = 0;
    QString currency;
    // An empty optional means that no time was given, which stays distinct from a time of 0.
    std::optional<qint64> validUntil;
    std::optional<qint64> sentAt;
    std::optional<qint64> acceptedAt;
    qint64 viewCount = 0;
    std::optional<qint64> lastViewedAt;
    std::optional<qint64> presentationAt;

    // `r` is deduced, so the same list takes a const record as well as one being filled. A member
    // left out here is not visited, though operator== would still compare it.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.number, "number");
        v(r.version, "version");
        v(r.title, "title");
        v(r.status, "status");
        v(r.subtotal, "subtotal");
        v(r.total, "total");
        v(r.currency, "currency");
        v(r.validUntil, "validUntil");
        v(r.sentAt, "sentAt");
        v(r.acceptedAt, "acceptedAt");
        v(r.viewCount, "viewCount");
        v(r.lastViewedAt, "lastViewedAt");
        v(r.presentationAt, "presentationAt");
    }
    // Compares every member, so one more view is enough to make two values of the same quote
    // unequal.
    friend bool operator==(const DealQuoteMain&, const DealQuoteMain&) = default;
};

struct DealQuoteSummary {
    qint64 count = 0;
    // Empty when there is no main quote; readers must test it before use.
    std::optional<DealQuoteMain> main;
    QuoteSignal signal = QuoteSignal::unknown;         // the key must be there; its value never fails
    QuoteMomentKind moment = QuoteMomentKind::unknown; // likewise

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.count, "count");
        v(r.main, "main");
        v(r.signal, "signal");
        v(r.moment, "moment");
    }
    friend bool operator==(const DealQuoteSummary&, const DealQuoteSummary&) = default;
};

} // namespace talvo::models

// These stand outside the namespace, hence the full names. The first two go with the rule above
// that even a non-string reads as `unknown`.
TALVO_ENUM_READS_ANY_VALUE(talvo::models::QuoteSignal)
TALVO_ENUM_READS_ANY_VALUE(talvo::models::QuoteMomentKind)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealQuoteMain)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealQuoteSummary)
