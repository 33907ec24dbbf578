#pragma once

// The last blocks of the coach pane: the refresh row (fresh suggestions now,
// the updating spinner, silence for the call), the ask pane (three preset
// questions as chips and the answer, its placeholder, or a hint, failure or
// rate-limit line; a playbook answer shown at once can be deepened by the
// service) and the how-it-works section. Every control that reaches the
// coach works only while it is active. Main thread only.

#include "CallCoach/Protocol/CoachBodies.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

namespace talvo::desk {

class CopilotStripModel;

class CopilotAskModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pane")
    Q_PROPERTY(bool refreshEnabled READ refreshEnabled NOTIFY changed)
    Q_PROPERTY(bool isUpdating READ isUpdating NOTIFY changed)
    Q_PROPERTY(QString silenceText READ silenceText NOTIFY changed)
    Q_PROPERTY(bool silenceEnabled READ silenceEnabled NOTIFY changed)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(int status READ status NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString answerText READ answerText NOTIFY changed)
    Q_PROPERTY(QStringList bullets READ bullets NOTIFY changed)
    Q_PROPERTY(QString sourceText READ sourceText NOTIFY changed)
    Q_PROPERTY(bool showsDeepen READ showsDeepen NOTIFY changed)
    Q_PROPERTY(bool deepenEnabled READ deepenEnabled NOTIFY changed)
    Q_PROPERTY(bool isShowingHow READ isShowingHow NOTIFY changed)

public:
    // What the status region shows, first match wins.
    enum Status { Loading, Answer, RateLimited, Failed, Hint };
    Q_ENUM(Status)

    // The topics the chips offer, in order.
    static const QList<coach::AskTopic>& chipTopics();
    static QString chipLabel(coach::AskTopic topic);

    explicit CopilotAskModel(CopilotStripModel& strip);

    bool refreshEnabled() const;
    bool isUpdating() const;
    QString silenceText() const;
    bool silenceEnabled() const;
    // {topic, label, selected, enabled}, one per chip topic.
    QVariantList chips() const;
    bool isTopicEnabled(coach::AskTopic topic) const;
    int status() const;
    // The line of the rate-limit, failure and hint states.
    QString statusText() const;
    QString answerText() const;
    QStringList bullets() const;
    QString sourceText() const;
    bool showsDeepen() const;
    bool deepenEnabled() const;
    bool isShowingHow() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleSilence();
    Q_INVOKABLE void askChip(int index);
    Q_INVOKABLE void deepen();
    Q_INVOKABLE void toggleHow();

signals:
    void changed();

private:
    CopilotStripModel& strip_;
};

} // namespace talvo::desk
