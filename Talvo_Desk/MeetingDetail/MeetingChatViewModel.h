#pragma once

// One conversation with the CRM service about one delivered meeting's remote
// transcript: the questions, the answers and the flags shown while a question
// is on its way. The service keeps no conversation: every question goes with
// the whole history. At most one question is on the wire; every outcome ends
// in the fields, nothing is thrown, nothing is stored. Main thread only.

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

struct MeetingChatMessage {
    enum class Role { user, assistant };

    QUuid id;
    Role role = Role::user;
    QString text; // trimmed at both ends

    // "user" or "assistant", as the service reads it.
    static QString roleText(Role role);

    friend bool operator==(const MeetingChatMessage&, const MeetingChatMessage&) = default;
};

class MeetingChatViewModel final : public QObject {
    Q_OBJECT

public:
    // The value of "contextMode" that says the answer was made from excerpts.
    static constexpr char excerptsContextMode[] = "passages";

    explicit MeetingChatViewModel(QString transcriptID, QObject* parent = nullptr);

    const QString& transcriptID() const { return transcriptID_; }
    const QList<MeetingChatMessage>& messages() const { return messages_; }
    bool isAnswering() const { return isAnswering_; }
    const std::optional<QString>& error() const { return error_; }
    bool answeredFromExcerpts() const { return answeredFromExcerpts_; }
    const std::optional<QString>& failedQuestion() const { return failedQuestion_; }

    // Asks the question (trimmed) with the conversation so far. A blank
    // question, or one while another is being answered, changes nothing. A
    // failure takes the question back out and keeps it in failedQuestion.
    QCoro::Task<> send(QString question, net::APIClient& api);

    // A new conversation: messages, error, excerpts flag and failed question
    // cleared; an answer still on its way lands in the emptied conversation.
    void restart();
    // Reads and clears the failed question.
    std::optional<QString> takeFailedQuestion();

signals:
    void changed();

private:
    const QString transcriptID_;
    QList<MeetingChatMessage> messages_;
    bool isAnswering_ = false;
    std::optional<QString> error_;
    bool answeredFromExcerpts_ = false;
    std::optional<QString> failedQuestion_;
};

} // namespace talvo::desk
