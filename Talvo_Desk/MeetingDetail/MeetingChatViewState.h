#pragma once

// What the meeting detail's chat section shows and does: it keeps one
// conversation per remote transcript (a new one when the transcript changes,
// none without one), the composer's text, the send rule, the restart, the
// failed question put back into an empty composer, and the answers' links
// (only web links open). The bubbles come as a list model that grows and
// shrinks row by row, so that each bubble enters and leaves on its own.
// Main thread only.

#include "Talvo_Desk/MeetingDetail/MeetingChatViewModel.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace talvo::desk {

// The conversation's messages as rows: "messageID", "isUser", "richText" (the
// Markdown as rich text) and "plainText".
class MeetingChatMessageList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the chat section's rows")

public:
    enum Role { messageIDRole = Qt::UserRole + 1, isUserRole, richTextRole, plainTextRole };

    explicit MeetingChatMessageList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rows kept for the messages both lists begin with, the rest removed and inserted.
    void show(const QList<MeetingChatMessage>& messages);

private:
    QList<MeetingChatMessage> messages_;
    QList<QString> richTexts_;
};

class MeetingChatViewState final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the meeting's detail view")
    Q_PROPERTY(talvo::desk::MeetingChatMessageList* messages READ messages CONSTANT)
    Q_PROPERTY(bool hasTranscript READ hasTranscript NOTIFY changed)
    Q_PROPERTY(bool hasConversation READ hasConversation NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool canRestart READ canRestart NOTIFY changed)
    Q_PROPERTY(bool isAnswering READ isAnswering NOTIFY changed)
    Q_PROPERTY(bool showsExcerptsNotice READ showsExcerptsNotice NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString question READ question WRITE setQuestion NOTIFY questionChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY questionChanged)
    Q_PROPERTY(bool composerFocused READ composerFocused WRITE setComposerFocused NOTIFY composerFocusedChanged)
    Q_PROPERTY(QString sendButtonHelp READ sendButtonHelp CONSTANT)

public:
    using OpenUrl = std::function<bool(const QUrl&)>;

    explicit MeetingChatViewState(OpenUrl openUrl, QObject* parent = nullptr);

    // The meeting's remote transcript (none: not delivered, or of no known
    // backend) and the client of the backend that holds it. The same
    // transcript keeps its conversation and the composer; another starts afresh.
    void setTranscript(const std::optional<QString>& transcriptID, net::APIClient* api);

    MeetingChatViewModel* model() const { return model_; }
    MeetingChatMessageList* messages() const { return messages_; }
    bool hasTranscript() const { return model_ != nullptr; }
    bool hasConversation() const { return model_ && !model_->messages().isEmpty(); }
    bool isEmpty() const { return model_ && model_->messages().isEmpty(); }
    bool canRestart() const { return hasConversation(); }
    bool isAnswering() const { return model_ && model_->isAnswering(); }
    bool showsExcerptsNotice() const { return model_ && model_->answeredFromExcerpts() && !model_->isAnswering(); }
    QString errorText() const;
    const QString& question() const { return question_; }
    void setQuestion(const QString& question);
    bool canSend() const;
    bool composerFocused() const { return composerFocused_; }
    void setComposerFocused(bool focused);
    static QString sendButtonHelp();

    // The send button and Return: the composer's text goes as typed, the
    // composer empties; a failed question comes back into it when still empty.
    Q_INVOKABLE void sendQuestion();
    Q_INVOKABLE void restartConversation();
    // A link of an answer was clicked: only a web link goes to the browser.
    Q_INVOKABLE bool openLink(const QString& target);

signals:
    void changed();
    void questionChanged();
    void composerFocusedChanged();

private:
    QCoro::Task<> runSend(QPointer<MeetingChatViewModel> model, QString question);
    void modelChanged();

    OpenUrl openUrl_;
    MeetingChatMessageList* messages_;
    MeetingChatViewModel* model_ = nullptr;
    net::APIClient* api_ = nullptr; // the environment's, alive as long as the app
    QString question_;
    bool composerFocused_ = false;
};

} // namespace talvo::desk
