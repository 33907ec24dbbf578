#pragma once

// The objection cards of the strip: the provisional card (an objection the
// prefilter suspects, with a first question, shown while the coach holds
// it), the playbook card (a confirmed objection with the playbook's four
// sections) and the pane card (a confirmed objection without a playbook card,
// with the service's response and its steps). The two confirmed cards share
// one action row: handled, ask the assistant, and not now. A different
// objection is a new card: `objectionId` changes with it. Main thread only.

#include "CallCoach/Protocol/CoachVocabulary.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class CopilotStripModel;

class CopilotObjectionCards final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the copilot strip")
    Q_PROPERTY(bool showsProvisional READ showsProvisional NOTIFY changed)
    Q_PROPERTY(QString provisionalTitle READ provisionalTitle NOTIFY changed)
    Q_PROPERTY(QString provisionalQuestion READ provisionalQuestion NOTIFY changed)
    Q_PROPERTY(bool showsPlaybookCard READ showsPlaybookCard NOTIFY changed)
    Q_PROPERTY(bool hasPaneCard READ hasPaneCard NOTIFY changed)
    Q_PROPERTY(int objectionId READ objectionId NOTIFY changed)
    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString badgeSymbol READ badgeSymbol NOTIFY changed)
    Q_PROPERTY(QString quoteText READ quoteText NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QString response READ response NOTIFY changed)
    Q_PROPERTY(QStringList steps READ steps NOTIFY changed)
    Q_PROPERTY(bool askEnabled READ askEnabled NOTIFY changed)

public:
    explicit CopilotObjectionCards(CopilotStripModel& strip);

    bool showsProvisional() const;
    QString provisionalTitle() const;
    QString provisionalQuestion() const;
    // The confirmed objection has a playbook card, shown in the strip's section.
    bool showsPlaybookCard() const;
    // The confirmed objection has none; the coach pane shows it.
    bool hasPaneCard() const;
    int objectionId() const { return objectionId_; }
    QString eyebrow() const;
    // Empty without a line style.
    QString badgeText() const;
    QString badgeSymbol() const;
    // Empty without a quote.
    QString quoteText() const;
    // {key, title, text}: the playbook card's non-empty sections, in order.
    QVariantList sections() const;
    QString response() const;
    QStringList steps() const;
    bool askEnabled() const;

    Q_INVOKABLE void handled();
    Q_INVOKABLE void askAssistant();
    Q_INVOKABLE void notNow();
    Q_INVOKABLE void dismissProvisional();

signals:
    void changed();

private:
    // The confirmed objection while the coach is engaged.
    const coach::CopilotObjection* objection() const;
    void follow();

    CopilotStripModel& strip_;
    int objectionId_ = 0;
    std::optional<coach::CopilotObjection> last_;
};

} // namespace talvo::desk
