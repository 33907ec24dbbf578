#pragma once

// One editable quote line, in cents. Its id lives only while the line is
// edited: it is never sent, and every decoding hands out a new one, so two
// decodings of the same object are two different lines.

#include "Support/Coding/Record.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <type_traits>

namespace talvo::models {

struct QuoteLineItemInput {
    QUuid id;
    QString description; // taken as sent, not trimmed
    double quantity = 1.0;
    qint64 unitPrice = 0;     // cents
    double vatRate = 22.0;    // percent
    double discountPct = 0.0; // percent of the gross amount

    // The decoder's starting point: every field at its default and no id yet (decoding gives one).
    QuoteLineItemInput() = default;
    QuoteLineItemInput(QUuid id, QString description, double quantity, qint64 unitPrice, double vatRate,
                       double discountPct);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.description, "description", Field::lenient);
        v(r.quantity, "quantity", Field::lenient);
        v(r.unitPrice, "unitPrice", Field::lenient);
        v(r.vatRate, "vatRate", Field::lenient);
        if constexpr (std::is_const_v<std::remove_reference_t<decltype(r)>>) {
            // Only a real discount is sent: 0, a negative value and NaN leave the key out.
            const std::optional<double> written = r.discountPct > 0 ? std::optional(r.discountPct) : std::nullopt;
            v(written, "discountPct");
        } else {
            v(r.discountPct, "discountPct", Field::lenient);
        }
    }
    // Every decoding is a new line.
    void afterDecode();

    friend bool operator==(const QuoteLineItemInput&, const QuoteLineItemInput&) = default;
};

// Over all six fields, the id included, as equality.
size_t qHash(const QuoteLineItemInput& line, size_t seed = 0) noexcept;

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteLineItemInput)
