#pragma once

// The entity picker: searches the CRM as the user types (300 ms after the
// last keystroke, from two characters after trimming) and links the chosen
// record to its target, or removes the link. Only the newest search's answer
// applies; a search that was superseded or cancelled changes nothing. Every
// decision is here; QML only binds. Main thread only.

#include "Models/Search/Search.h"
#include "Support/Clock.h"
#include "Talvo_Desk/DealSheet/EntityLinkTarget.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

// The environment's backend re-probe, asked for when the CRM refuses the
// account's membership.
class BackendReprobe {
public:
    virtual ~BackendReprobe() = default;
    virtual void probeBackendIfStale() = 0;
};

class EntityPickerViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that opens the picker")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool isLiveTarget READ isLiveTarget CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QVariantList hits READ hitRows NOTIFY stateChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY stateChanged)
    Q_PROPERTY(bool hasLink READ hasLink NOTIFY stateChanged)
    Q_PROPERTY(QString resultState READ resultState NOTIFY stateChanged)

public:
    // The debounce of the search field, on the monotonic clock.
    static constexpr Duration searchDelay = std::chrono::milliseconds(300);
    static constexpr qsizetype minimumQueryLength = 2;

    struct Kind {
        QString labelKey;
        QString symbol;
        QString colorRole; // "accent", "green", "purple", "mint" or "secondary"
    };
    // The row of a hit's type, compared exactly; any other type is "other".
    static Kind kind(const QString& type);

    EntityPickerViewModel(net::APIClient& api, const Clock& clock, std::unique_ptr<EntityLinkTarget> target,
                          BackendReprobe* reprobe, QObject* parent = nullptr);
    ~EntityPickerViewModel() override;

    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    bool isLiveTarget() const { return target_->kind() == EntityLinkTarget::Kind::liveDeal; }
    QString title() const;
    QString subtitle() const;
    bool isSearching() const { return isSearching_; }
    const QString& errorMessage() const { return errorMessage_; }
    const QList<models::SearchHit>& hits() const { return hits_; }
    QVariantList hitRows() const;
    QString emptyText() const;
    bool hasLink() const { return target_->hasLink(); }

    // Set by the maker when the re-probe cannot be given at construction.
    void setReprobe(BackendReprobe* reprobe) { reprobe_ = reprobe; }
    // What the results area shows: "searching", "error", "hits" or "empty".
    QString resultState() const;

    Q_INVOKABLE void link(int row);
    Q_INVOKABLE void unlink();

Q_SIGNALS:
    void queryChanged();
    void stateChanged();
    // The picker has done its work: the view closes.
    void dismissRequested();

private:
    void scheduleSearch();
    void runSearch(const QString& text, int generation);
    void setState(bool searching, QString error, std::optional<QList<models::SearchHit>> hits);

    net::APIClient& api_;
    const Clock& clock_;
    std::unique_ptr<EntityLinkTarget> target_;
    BackendReprobe* reprobe_;
    QString query_;
    bool isSearching_ = false;
    QString errorMessage_;
    QList<models::SearchHit> hits_;
    TimerHandle pending_;
    int generation_ = 0;
};

} // namespace talvo::desk
