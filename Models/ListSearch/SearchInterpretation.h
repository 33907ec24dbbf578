#pragma once

// Asking the CRM service to interpret a longer list-search query: the request
// body, the answer, the gate that asks once per query, and how an answer joins
// the tokens already applied.

#include "Models/ListSearch/ListSearchToken.h"

#include <QSet>

namespace talvo::models {

struct SearchInterpretRequest {
    // The most user-perceived characters of query text a request carries.
    static constexpr qint64 maxTextLength = 200;

    ListSearchScope scope = ListSearchScope::deals;
    QString text;
    QString locale;

    SearchInterpretRequest() = default;
    // The text trimmed of white space and line breaks, then cut to its first 200 characters.
    SearchInterpretRequest(ListSearchScope scope, const QString& text, QString locale);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scope, "scope");
        v(r.text, "text");
        v(r.locale, "locale");
    }
    friend bool operator==(const SearchInterpretRequest&, const SearchInterpretRequest&) = default;
};

// The service's answer: tokens that fail alone are dropped; a missing or bad list is empty.
struct SearchInterpretation {
    QList<ListSearchToken> tokens;
    std::optional<QString> remainder;

    static constexpr NotAnObject notAnObject = NotAnObject::fails;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.tokens, "tokens", Field::lenient | ListCoding::lossy | Field::decodeOnly);
        v(r.remainder, "remainder", Field::lenient | Field::decodeOnly);
    }
    friend bool operator==(const SearchInterpretation&, const SearchInterpretation&) = default;
};

// Decides when a query is worth sending and remembers the queries already asked about. Owned
// by the screen; a new gate asks again from scratch.
class SearchInterpretGate {
public:
    static constexpr qint64 minimumWords = 3;
    static constexpr qint64 delayMilliseconds = 600;
    static constexpr double timeoutSeconds = 2.0;

    // Not blank, at most 200 characters once trimmed, and at least three query words.
    static bool isWorthAsking(const QString& text);
    // True once per folded query worth asking about; records it.
    bool shouldAsk(const QString& text);

    const QSet<QString>& asked() const { return asked_; }

private:
    QSet<QString> asked_;
};

namespace ListSearch {

// Owner tokens mapped onto the first owner name whose folded form holds their folded text;
// owner tokens with a number, a blank text or no such owner are dropped. Others pass as sent.
QList<ListSearchToken> resolveOwners(const QList<ListSearchToken>& tokens, const QStringList& owners);

struct AcceptedInterpretation {
    QList<ListSearchToken> tokens; // the applied tokens followed by the new ones
    QString remainder;             // trimmed; empty when the answer has none

    friend bool operator==(const AcceptedInterpretation&, const AcceptedInterpretation&) = default;
};

// Absent when the answer brings no token that is not applied already.
std::optional<AcceptedInterpretation> accept(const SearchInterpretation& answer, const QList<ListSearchToken>& existing,
                                             const QStringList& owners);

} // namespace ListSearch

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SearchInterpretRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::SearchInterpretation)
