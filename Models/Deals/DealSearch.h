#pragma once

// Filtering and ranking the deals the client already holds against a typed
// query, without asking the service. Pure functions, any thread.

#include "Models/Deals/Deal.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::models::DealSearch {

// The texts of one deal that a query is matched against; title and lead name
// weigh three times company and next action.
struct Fields {
    QString title;
    std::optional<QString> leadName;
    std::optional<QString> company;
    std::optional<QString> nextAction;
    friend bool operator==(const Fields&, const Fields&) = default;
};

// A deal with its score; the deal is borrowed and must outlive the value.
struct Scored {
    const Deal* deal = nullptr;
    int score = 0;
    bool demoted = false;
};

// Trimmed, lower case, accents dropped (canonical decomposition without its
// marks), with no locale.
QString normalize(const QString& text);

// 0 to 4: no match, inside a word, a word starts with it, the text starts with it, equal.
int matchLevel(const QString& normalizedText, const QString& query);

// 0 to 12. The query is used as given: normalise a typed one first.
int score(const Fields& fields, const QString& query);

// The matching deals, undemoted first, then by score, last communication and
// last update. An empty query returns every deal in input order.
QList<Deal> ranked(const QList<Deal>& deals, const QString& query, const std::function<Fields(const Deal&)>& fields,
                   const std::function<bool(const Deal&)>& isDemoted);

// The deals in ranking order (see ranked); equal ones keep their order.
QList<Deal> sortedDeals(QList<Scored> scored);

// The deals prepared once for a run of queries, as typing asks one at every
// key press: each deal's texts are folded, its word starts found and its
// place by recency taken when the index is made, so that a query only
// compares and sorts nothing. The deals and what `fields` and `isDemoted`
// said of them are taken as they are now: a changed list needs a new index.
class Index {
public:
    Index(QList<Deal> deals, const std::function<Fields(const Deal&)>& fields,
          const std::function<bool(const Deal&)>& isDemoted);

    // The matching deals, the same and in the same order as ranked() gives
    // for the same deals; they belong to the index and live as long as it.
    QList<const Deal*> ranked(const QString& query) const;

    const QList<Deal>& deals() const { return deals_; }

private:
    struct Prepared;
    QList<Deal> deals_;
    std::shared_ptr<const Prepared> prepared_;
};

} // namespace talvo::models::DealSearch
