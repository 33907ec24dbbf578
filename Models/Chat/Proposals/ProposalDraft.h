#pragma once

// A commercial proposal for a CRM deal as the assistant drafts it in the
// chat, and its Markdown rendering with Italian or English headings. Built
// from the tool input through the lenient proposal readers.

#include "Models/Chat/CodableJSON.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace talvo::models {

struct ProposalDraft {
    struct ValueItem {
        QString category;    // a category key; may be empty
        QString description; // never empty
        std::optional<double> value;
        QString currency = QStringLiteral("EUR");

        // Nothing without a description.
        static std::optional<ValueItem> fromJson(const CodableJSON::Object& json);
        friend bool operator==(const ValueItem&, const ValueItem&) = default;
    };

    struct Investment {
        std::optional<double> amount;
        QString currency = QStringLiteral("EUR");
        std::optional<QString> breakdown;
        std::optional<QString> paymentTerms;
        friend bool operator==(const Investment&, const Investment&) = default;
    };

    struct Labels {
        QString title;
        QString forLabel;
        QString context;
        QString objectives;
        QString solution;
        QString value;
        QString totalValue;
        QString roi;
        QString investment;
        QString amount;
        QString terms;
        QString timeline;
        QString guarantees;
        QString clientFallback;

        static Labels italian();
        static Labels english();
        // English when the workspace language is English, else Italian.
        static Labels current();
        friend bool operator==(const Labels&, const Labels&) = default;
    };

    // Given an amount and a currency code, the text to show.
    using MoneyFormatter = std::function<QString(double amount, const QString& currency)>;
    // Given a category key, its display text.
    using CategoryLabeller = std::function<QString(const QString& category)>;

    QString dealId; // always a valid CRM entity identifier
    std::optional<QString> dealTitle;
    std::optional<QString> contactName;
    QString context;
    QStringList objectives;
    QString solution;
    QList<ValueItem> valueItems;
    Investment investment;
    QString timeline;
    std::optional<QString> guarantees;
    std::optional<double> totalValueGenerated;
    std::optional<QString> roi;

    // Nothing without an object or without a valid deal identifier.
    static std::optional<ProposalDraft> fromJson(const std::optional<CodableJSON::Object>& json);

    // Every amount is formatted in the investment's currency.
    QString markdown(const Labels& labels, const MoneyFormatter& money, const CategoryLabeller& categoryLabel) const;

    friend bool operator==(const ProposalDraft&, const ProposalDraft&) = default;
};

} // namespace talvo::models
