#pragma once

// The card that sums up a finished call from the meeting's call stage
// record: the stage the call was at, each objective with how it went
// (met, open, unclear, or not yet known) and its evidence, and, while the
// CRM deal still stands at the call's stage (or the stage before it), a
// proposal to move the deal to the stage the coach suggested. The deal's
// stage is read once per meeting and suggested stage; a deal found already
// there counts as moved without a write. Confirming reads the deal again
// and sends one conditional write (the deal's version as the CRM's
// if-match, a fresh idempotency key on every attempt); either answer is
// stored in the record as its move decision, so the proposal is made once.
// Hosts say whether the move may be proposed at all (`proposesMove`); a
// stored "moved" shows whatever they say. Texts from the service and the
// coach are shown as plain text. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::net {
class APIClient;
}

namespace talvo::library {
class MeetingContext;
class MeetingStore;
} // namespace talvo::library

namespace talvo::desk {

class CallOutcomeModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that shows the finished meeting")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY changed)
    Q_PROPERTY(QString stageText READ stageText NOTIFY changed)
    Q_PROPERTY(QVariantList objectives READ objectiveRows NOTIFY changed)
    Q_PROPERTY(QString footnote READ footnote NOTIFY changed)
    Q_PROPERTY(int moveRow READ moveRow NOTIFY changed)
    Q_PROPERTY(QString movedText READ movedText NOTIFY changed)
    Q_PROPERTY(QString proposalText READ proposalText NOTIFY changed)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY changed)
    Q_PROPERTY(QString moveError READ moveError NOTIFY changed)

public:
    // What the move row shows.
    enum MoveRow { NoMoveRow, MovedRow, ProposalRow };
    Q_ENUM(MoveRow)
    // How an objective went; unknown: no outcome, or one of another status.
    enum ObjectiveStatus { Met, Open, Unclear, Unknown };
    Q_ENUM(ObjectiveStatus)

    static constexpr const char* decisionOperation = "call-stage-decision";

    // The status an outcome's text reads as (exact, case-sensitive).
    static ObjectiveStatus objectiveStatus(const std::optional<QString>& outcomeStatus);

    // The meeting belongs to `context`; the store, context and client must
    // outlive the model.
    CallOutcomeModel(library::StoredMeetingPtr meeting, library::MeetingStore& store, library::MeetingContext& context,
                     net::APIClient& api, bool proposesMove, QObject* parent = nullptr);
    ~CallOutcomeModel() override;

    bool isShown() const;
    bool showsHeader() const;
    QString stageText() const;
    // Each objective as {id, text, status, statusLabel, symbol, evidence}.
    QVariantList objectiveRows() const;
    // Under the objectives while their outcomes are not known; else empty.
    QString footnote() const;
    int moveRow() const;
    QString movedText() const;
    QString proposalText() const;
    bool isMoving() const { return isMoving_; }
    QString moveError() const { return moveError_; }
    bool canOfferMove() const;
    bool dealChecked() const { return dealChecked_; }

    // Moves the deal to the suggested stage; nothing while a move runs.
    Q_INVOKABLE void confirmMove();
    // Turns the proposal down for good.
    Q_INVOKABLE void decline();

signals:
    void changed();

private:
    struct CheckKey {
        QString meetingID;
        std::optional<QString> suggestedStageKey;
        friend bool operator==(const CheckKey&, const CheckKey&) = default;
    };

    void meetingChanged();
    void checkDealStatus();
    void recordDecision(meeting::MoveDecision decision);
    QString targetLabel() const;
    void setMoving(bool moving, QString error);
    // The deal stands at `target` now: the decision is stored.
    void moved(const QString& target);
    void moveFailed(const QString& reason);

    library::StoredMeetingPtr meeting_;
    library::MeetingStore& store_;
    library::MeetingContext& context_;
    net::APIClient& api_;
    bool proposesMove_;
    bool isMoving_ = false;
    QString moveError_;
    std::optional<QString> dealStatusKey_;
    bool dealChecked_ = false;
    std::optional<CheckKey> checkKey_;
    // Drops the answer of a check whose key has changed since.
    int checkGeneration_ = 0;
};

// The outcome block a review shows for its meeting: made again only when
// the meeting or whether it may propose the move changes, so that the
// block's own state (the deal read, a move under way) lasts otherwise. The
// block it replaces is deleted on a later turn of the event loop, after the
// views let go of it.
class CallOutcomeHolder {
public:
    using Factory = std::function<std::unique_ptr<CallOutcomeModel>(const library::StoredMeetingPtr&, bool)>;

    CallOutcomeHolder() = default;
    ~CallOutcomeHolder();
    CallOutcomeHolder(const CallOutcomeHolder&) = delete;
    CallOutcomeHolder& operator=(const CallOutcomeHolder&) = delete;

    // No meeting or no factory: no block. True when the block changed.
    bool update(const library::StoredMeetingPtr& meeting, bool proposesMove, const Factory& factory);
    CallOutcomeModel* get() const { return model_.get(); }

private:
    std::optional<std::pair<QString, bool>> key_;
    std::unique_ptr<CallOutcomeModel> model_;
};

} // namespace talvo::desk
