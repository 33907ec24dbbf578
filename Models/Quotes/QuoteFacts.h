#pragma once

// What a quote's row in the quote list and the chat's quote card both carry:
// the quote itself, its money and its progress, and apart from them the deal
// and the people it is for with its signal and moment. Each of the two
// records lists these fields through factFields() and contextFields(), where
// its own wire order puts them, and adds its own.

#include "Models/Deals/DealQuoteSummary.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// Amounts in cents; times in milliseconds since 1970, read from a number or from ISO 8601 text with its zone.
struct QuoteFacts {
    QString id;
    QString dealId;
    QString number;
    qint64 version = 0;
    QString title;
    QString status; // the service's own wording: "draft", "sent", "accepted", ...
    qint64 subtotal = 0;
    qint64 vatAmount = 0;
    qint64 total = 0;
    QString currency;
    qint64 contractYears = 0;
    std::optional<qint64> contractTotal;
    std::optional<qint64> validUntil;
    std::optional<qint64> sentAt;
    std::optional<qint64> acceptedAt;
    std::optional<qint64> rejectedAt;
    qint64 viewCount = 0;
    std::optional<qint64> lastViewedAt;
    std::optional<QString> dealTitle;
    std::optional<QString> company;
    std::optional<QString> contactName;
    QuoteSignal signal = QuoteSignal::unknown;         // the key must be there; its value never fails
    QuoteMomentKind moment = QuoteMomentKind::unknown; // likewise

    template <class V>
    static void factFields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.dealId, "dealId");
        v(r.number, "number");
        v(r.version, "version");
        v(r.title, "title");
        v(r.status, "status");
        v(r.subtotal, "subtotal");
        v(r.vatAmount, "vatAmount");
        v(r.total, "total");
        v(r.currency, "currency");
        v(r.contractYears, "contractYears");
        v(r.contractTotal, "contractTotal");
        v(r.validUntil, "validUntil", DateCoding::epochMillis);
        v(r.sentAt, "sentAt", DateCoding::epochMillis);
        v(r.acceptedAt, "acceptedAt", DateCoding::epochMillis);
        v(r.rejectedAt, "rejectedAt", DateCoding::epochMillis);
        v(r.viewCount, "viewCount");
        v(r.lastViewedAt, "lastViewedAt", DateCoding::epochMillis);
    }

    template <class V>
    static void contextFields(V& v, auto& r)
    {
        v(r.dealTitle, "dealTitle");
        v(r.company, "company");
        v(r.contactName, "contactName");
        v(r.signal, "signal");
        v(r.moment, "moment");
    }
    friend bool operator==(const QuoteFacts&, const QuoteFacts&) = default;
};

} // namespace talvo::models
