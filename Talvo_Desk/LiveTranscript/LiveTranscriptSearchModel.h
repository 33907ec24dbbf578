#pragma once

// The live transcript's search row: the query (case and accents ignored),
// its hits among the shown turns, the hit the reader is on (stepping wraps at
// both ends, an edit starts from the first) and its count. The hit the
// reader moves to comes into view; while a query is typed the list stays
// where it is as turns arrive. It tells its view only when one of its values
// reads differently. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class LiveTranscriptViewModel;

class LiveTranscriptSearchModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live transcript's model")
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(int hitCount READ hitCount NOTIFY changed)
    Q_PROPERTY(int hitPosition READ hitPosition NOTIFY changed)
    Q_PROPERTY(QString searchCountText READ searchCountText NOTIFY changed)
    Q_PROPERTY(QString currentHitId READ currentHitId NOTIFY changed)

public:
    // The transcript's model must outlive the search's.
    explicit LiveTranscriptSearchModel(LiveTranscriptViewModel& view, QObject* parent = nullptr);

    bool isSearching() const { return isSearching_; }
    QString query() const { return query_; }
    void setQuery(const QString& query);
    int hitCount() const { return int(hits_.size()); }
    // 1-based; 0 without hits.
    int hitPosition() const;
    QString searchCountText() const;
    QString currentHitId() const;
    const QList<QString>& hits() const { return hits_; }
    // A query is being searched for: the list holds still for its hit.
    bool holdsTheList() const;

    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void closeSearch();
    Q_INVOKABLE void stepHit(int step);

    // Finds the hits again among the shown turns (and marks them there).
    void findAgain();

signals:
    // The search field is to take the keyboard.
    void searchFocusRequested();

private:
    LiveTranscriptViewModel& view_;
    bool isSearching_ = false;
    QString query_;
    int hitIndex_ = 0;
    QList<QString> hits_;
    QString lastHit_;
};

} // namespace talvo::desk
