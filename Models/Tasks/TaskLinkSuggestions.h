#pragma once

// Records a task could be linked to, proposed from the task's own text: a
// candidate matches when every word of three or more characters of its name
// occurs in the text, folded for case and accents.

#include <QList>
#include <QString>
#include <QStringList>

namespace talvo::models {

struct TaskLinkCandidate {
    QString id;
    QString name;

    friend bool operator==(const TaskLinkCandidate&, const TaskLinkCandidate&) = default;
};

size_t qHash(const TaskLinkCandidate& candidate, size_t seed = 0) noexcept;

namespace TaskLinkSuggestions {

// The folded runs of letters and numbers of the text, in order, repetitions kept.
QStringList words(const QString& text);

// At most `limit` matching candidates, best first (more matched characters), ties in input
// order, each id once. A limit of 0 or less gives none.
QList<TaskLinkCandidate> suggest(const QString& text, const QList<TaskLinkCandidate>& candidates, qint64 limit);

} // namespace TaskLinkSuggestions

} // namespace talvo::models
