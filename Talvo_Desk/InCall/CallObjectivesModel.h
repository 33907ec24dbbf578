#pragma once

// The objectives of the call and how far each is reached: those that came
// with the stage and those the seller adds during the call (marked as for
// today only), each with the coach's status and evidence; the seller adds
// up to five in an inline field (Return adds, Escape discards) and removes
// any. Main thread only.

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

namespace talvo::desk {

class CopilotStripModel;

class CallObjectivesModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pane")
    Q_PROPERTY(QString stageLabel READ stageLabel NOTIFY changed)
    Q_PROPERTY(QString fromStageText READ fromStageText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed)
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY changed)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(int addArea READ addArea NOTIFY changed)
    Q_PROPERTY(bool addEnabled READ addEnabled NOTIFY changed)
    Q_PROPERTY(QString limitText READ limitText CONSTANT)

public:
    // What closes the card: the field, the add button or the limit.
    enum AddArea { Field, AddButton, Limit };
    Q_ENUM(AddArea)

    explicit CallObjectivesModel(CopilotStripModel& strip);

    // The label of the stage the call is about: the resolution's chosen stage.
    QString stageLabel() const;
    // Empty unless a stage label is known and some objective came with the stage.
    QString fromStageText() const;
    // {id, text, symbol, tint, statusText, statusTint, evidence, onlyToday, removeLabel}, in the list's order.
    QVariantList rows() const;
    bool showsEmpty() const;
    bool isAdding() const { return isAdding_; }
    const QString& draft() const { return draft_; }
    void setDraft(const QString& draft);
    bool canConfirm() const;
    int addArea() const;
    bool addEnabled() const;
    QString limitText() const;

    Q_INVOKABLE void startAdding();
    Q_INVOKABLE void commitDraft();
    Q_INVOKABLE void cancelDraft();
    Q_INVOKABLE void remove(const QString& id);

signals:
    void changed();

private:
    CopilotStripModel& strip_;
    bool isAdding_ = false;
    QString draft_;
};

} // namespace talvo::desk
