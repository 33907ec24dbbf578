#pragma once

// The six discovery topics of the call as the coach pane lists them: each
// topic's status, its evidence (the CRM's source prefix cut off for a topic
// whose evidence came from the CRM), a CRM tag, and for an open topic a
// button that asks the coach for a question about it. The compact form keeps
// only the status, the name and the status word. The pane says what to list
// and what the ask button does. Main thread only.

#include "CallCoach/Protocol/CoachVocabulary.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <optional>
#include <set>

namespace talvo::desk {

class CopilotChecklistModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pane")
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    struct Content {
        QList<coach::CopilotItem> items;
        bool compact = false;
        std::set<coach::CopilotKey> crmKeys;
        // Absent: no ask buttons at all.
        std::function<void(coach::CopilotKey)> askQuestion;
        std::function<bool(coach::CopilotKey)> canAskQuestion;
    };

    // The evidence line of a topic: "no evidence" for none; for a topic from
    // the CRM, the evidence without its source prefix (exact case), trimmed
    // of spaces and tabs.
    static QString evidenceText(const QString& evidence, bool fromCRM);

    // `content` is read afresh on every read; `changed` is the host's signal of a change.
    explicit CopilotChecklistModel(std::function<Content()> content, QObject* parent = nullptr);

    bool compact() const { return content_().compact; }
    // {key, label, symbol, tint, word, fromCRM, evidence, showsAsk, canAsk, askHelp, askLabel}, in the items' order.
    QVariantList rows() const;

    Q_INVOKABLE void ask(const QString& key);

signals:
    void changed();

private:
    std::function<Content()> content_;
};

} // namespace talvo::desk
