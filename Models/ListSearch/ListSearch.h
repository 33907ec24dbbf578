#pragma once

// On-device search of the deal and people lists: a screen turns each item into
// a candidate of weighted text fields, the typed query into folded words, and
// every candidate is scored against the words; the matches are then cut into
// groups (current pipeline, each other pipeline, closed).
//
// Folding is case- and diacritic-insensitive with no user locale, so that
// "Città", "CITTA" and "città" meet. A field folds its value once, when it is
// built or changed, so scoring a long list folds only the query.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace talvo::models {

class ListSearchField {
public:
    // No value reads as the empty text; no weight as 3 for an obvious field, 1 for any other.
    ListSearchField(QString label, std::optional<QString> value, bool isObvious,
                    std::optional<qint64> weight = std::nullopt);

    const QString& label() const { return label_; }
    const QString& value() const { return value_; }
    // The folded value, kept equal to ListSearch::normalize(value()).
    const QString& normalized() const { return normalized_; }
    bool isObvious() const { return isObvious_; }
    qint64 weight() const { return weight_; }

    void setLabel(QString label) { label_ = std::move(label); }
    void setValue(QString value);
    void setObvious(bool isObvious) { isObvious_ = isObvious; }
    void setWeight(qint64 weight) { weight_ = weight; }

    friend bool operator==(const ListSearchField&, const ListSearchField&) = default;

private:
    QString label_;
    QString value_;
    QString normalized_;
    bool isObvious_ = false;
    qint64 weight_ = 1;
};

size_t qHash(const ListSearchField& field, size_t seed = 0) noexcept;

// Where a result is shown: the pipeline on screen, another pipeline (by name), or closed.
class ListSearchGroup {
public:
    enum class Kind { current, otherPipeline, closed };

    static ListSearchGroup current() { return ListSearchGroup(Kind::current, QString()); }
    static ListSearchGroup otherPipeline(QString name) { return ListSearchGroup(Kind::otherPipeline, std::move(name)); }
    static ListSearchGroup closed() { return ListSearchGroup(Kind::closed, QString()); }

    Kind kind() const { return kind_; }
    // The pipeline's name; empty for the other two kinds.
    const QString& pipelineName() const { return name_; }

    friend bool operator==(const ListSearchGroup&, const ListSearchGroup&) = default;

private:
    ListSearchGroup(Kind kind, QString name) : kind_(kind), name_(std::move(name)) {}
    Kind kind_;
    QString name_;
};

size_t qHash(const ListSearchGroup& group, size_t seed = 0) noexcept;

struct ListSearchCandidate {
    QList<ListSearchField> fields; // the order decides ties
    std::optional<QString> city;
    std::optional<QString> stageKey;
    std::optional<QString> ownerName;
    bool isMine = false;
    std::optional<qint64> staleDays;
    std::optional<double> amount;
    QStringList tags;
    std::optional<qint64> notContactedDays; // absent: never contacted
    bool dueThisWeek = false;
    ListSearchGroup group = ListSearchGroup::current();
};

// Why a candidate matched, from a field that is not obvious.
struct ListSearchReason {
    QString label;
    QString value;

    // "Company: Acme Srl".
    QString text() const { return label + QStringLiteral(": ") + value; }
    friend bool operator==(const ListSearchReason&, const ListSearchReason&) = default;
};

struct ListSearchMatch {
    qint64 score = 0;
    std::optional<ListSearchReason> reason;
    QStringList words; // the query words, for highlighting

    friend bool operator==(const ListSearchMatch&, const ListSearchMatch&) = default;
};

class ListSearchToken;

namespace ListSearch {

// Trimmed of Unicode white space, then folded: decomposed, marks dropped, case-folded.
QString normalize(const QString& text);

// The folded query split at every white-space character; punctuation stays inside words.
QStringList queryWords(const QString& query);

// A folded field text split at white space and at "@", ".", "_" and "-".
QStringList fieldParts(const QString& normalized);

// Absent when some word matches no field. An empty word list matches with score 0.
// Scores add up with saturation at the limits of a 64-bit integer.
std::optional<ListSearchMatch> match(const ListSearchCandidate& candidate, const QStringList& words);
std::optional<ListSearchMatch> match(const ListSearchCandidate& candidate, const QString& query);

// The tokens are tested first, in order; the first one that refuses the candidate ends the match.
std::optional<ListSearchMatch> match(const ListSearchCandidate& candidate, const QStringList& words,
                                     const QList<ListSearchToken>& tokens);
std::optional<ListSearchMatch> match(const ListSearchCandidate& candidate, const QString& query,
                                     const QList<ListSearchToken>& tokens);

template <class Item>
struct GroupResult {
    ListSearchGroup group;
    QList<Item> items; // in the order given

    friend bool operator==(const GroupResult&, const GroupResult&) = default;
};

// Texts ordered by their Unicode scalar values after canonical composition.
bool pipelineNameLess(const QString& a, const QString& b);

// Current first, then one group per other pipeline by name, then closed; no group is empty.
template <class Item, class GroupOf>
QList<GroupResult<Item>> grouped(const QList<Item>& items, GroupOf groupOf)
{
    QList<Item> current;
    QList<Item> closed;
    QList<QString> names;
    QList<QList<Item>> pipelines;
    for (const Item& item : items) {
        const ListSearchGroup group = groupOf(item);
        switch (group.kind()) {
        case ListSearchGroup::Kind::current:
            current.append(item);
            break;
        case ListSearchGroup::Kind::closed:
            closed.append(item);
            break;
        case ListSearchGroup::Kind::otherPipeline: {
            const qsizetype at = names.indexOf(group.pipelineName());
            if (at >= 0) {
                pipelines[at].append(item);
            } else {
                names.append(group.pipelineName());
                pipelines.append(QList<Item>{item});
            }
            break;
        }
        }
    }
    QList<qsizetype> order;
    for (qsizetype i = 0; i < names.size(); ++i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return pipelineNameLess(names[a], names[b]); });
    QList<GroupResult<Item>> result;
    if (!current.isEmpty())
        result.append({ListSearchGroup::current(), current});
    for (qsizetype i : order)
        result.append({ListSearchGroup::otherPipeline(names[i]), pipelines[i]});
    if (!closed.isEmpty())
        result.append({ListSearchGroup::closed(), closed});
    return result;
}

} // namespace ListSearch

} // namespace talvo::models
