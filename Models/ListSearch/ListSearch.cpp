#include "Models/ListSearch/ListSearch.h"

#include "Models/Common/RecordHash.h"
#include "Models/Common/SaturatingMath.h"
#include "Models/Common/TextFolding.h"
#include "Models/ListSearch/ListSearchToken.h"

#include <QHashFunctions>

#include <algorithm>

namespace talvo::models {

ListSearchField::ListSearchField(QString label, std::optional<QString> value, bool isObvious,
                                 std::optional<qint64> weight)
    : label_(std::move(label))
    , value_(value.value_or(QString()))
    , normalized_(ListSearch::normalize(value_))
    , isObvious_(isObvious)
    , weight_(weight.value_or(isObvious ? 3 : 1))
{
}

void ListSearchField::setValue(QString value)
{
    value_ = std::move(value);
    normalized_ = ListSearch::normalize(value_);
}

size_t qHash(const ListSearchField& field, size_t seed) noexcept
{
    seed = hashing::combine(seed, ::qHash(field.label()));
    seed = hashing::combine(seed, ::qHash(field.value()));
    seed = hashing::combine(seed, ::qHash(field.normalized()));
    seed = hashing::combine(seed, ::qHash(field.isObvious()));
    return hashing::combine(seed, ::qHash(field.weight()));
}

size_t qHash(const ListSearchGroup& group, size_t seed) noexcept
{
    seed = hashing::combine(seed, ::qHash(static_cast<int>(group.kind())));
    return hashing::combine(seed, ::qHash(group.pipelineName()));
}

namespace ListSearch {

QString normalize(const QString& text) { return foldedCaseAndAccents(text.trimmed()); }

namespace {

template <class IsSeparator>
QStringList listSearchSplit(const QString& text, IsSeparator isSeparator)
{
    QStringList pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || isSeparator(text[i]);
        if (separator) {
            if (start >= 0)
                pieces.append(text.mid(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return pieces;
}

bool isListSearchSeparator(QChar c) { return c.isSpace() || c == u'@' || c == u'.' || c == u'_' || c == u'-'; }

// Strength of one folded field text for one word: 0 (absent) to 4 (the whole text).
qint64 listSearchStrength(const QString& normalized, const QString& word)
{
    if (!normalized.contains(word))
        return 0;
    if (normalized == word)
        return 4;
    if (normalized.startsWith(word))
        return 3;
    // A part begins with the word when the word holds no separator and occurs at the start of
    // the text or right after a separator: the parts themselves are never built.
    if (std::any_of(word.cbegin(), word.cend(), isListSearchSeparator))
        return 1;
    for (qsizetype at = normalized.indexOf(word); at >= 0; at = normalized.indexOf(word, at + 1))
        if (at == 0 || isListSearchSeparator(normalized.at(at - 1)))
            return 2;
    return 1;
}

} // namespace

QStringList queryWords(const QString& query)
{
    return listSearchSplit(normalize(query), [](QChar c) { return c.isSpace(); });
}

QStringList fieldParts(const QString& normalized) { return listSearchSplit(normalized, isListSearchSeparator); }

std::optional<ListSearchMatch> match(const ListSearchCandidate& candidate, const QStringList& words)
{
    if (words.isEmpty())
        return ListSearchMatch{};
    qint64 total = 0;
    std::optional<ListSearchReason> reason;
    for (const QString& word : words) {
        const ListSearchField* best = nullptr;
        qint64 bestScore = 0;
        for (const ListSearchField& field : candidate.fields) {
            if (field.value().isEmpty())
                continue;
            const qint64 score = saturatingMultiply(listSearchStrength(field.normalized(), word), field.weight());
            if (score >= 1 && score > bestScore) {
                best = &field;
                bestScore = score;
            }
        }
        if (!best)
            return std::nullopt;
        total = saturatingAdd(total, bestScore);
        if (!reason && !best->isObvious())
            reason = ListSearchReason{best->label(), best->value()};
    }
    return ListSearchMatch{total, reason, words};
}

std::optional<ListSearchMatch> match(const ListSearchCandidate& candidate, const QString& query)
{
    return match(candidate, queryWords(query));
}

std::optional<ListSearchMatch> match(const ListSearchCandidate& candidate, const QStringList& words,
                                     const QList<ListSearchToken>& tokens)
{
    for (const ListSearchToken& token : tokens)
        if (!token.matches(candidate))
            return std::nullopt;
    return match(candidate, words);
}

std::optional<ListSearchMatch> match(const ListSearchCandidate& candidate, const QString& query,
                                     const QList<ListSearchToken>& tokens)
{
    return match(candidate, queryWords(query), tokens);
}

bool pipelineNameLess(const QString& a, const QString& b)
{
    const QString left = a.normalized(QString::NormalizationForm_C);
    const QString right = b.normalized(QString::NormalizationForm_C);
    // UTF-32 order: UTF-16 code units sort surrogates below U+E000..U+FFFF, scalars do not.
    const QList<uint> l = left.toUcs4();
    const QList<uint> r = right.toUcs4();
    return std::lexicographical_compare(l.begin(), l.end(), r.begin(), r.end());
}

} // namespace ListSearch

} // namespace talvo::models
