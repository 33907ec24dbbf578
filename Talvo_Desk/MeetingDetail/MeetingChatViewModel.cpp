/*
 * Runs a question-and-answer conversation about one transcript. send() appends the question, posts
 * the whole history and waits, then records an answer, an error or a failed question. isAnswering_
 * is set before the wait and cleared after it, which keeps a second question out. Each accepted
 * question emits changed() once before the wait and once after, unless the model has been
 * destroyed meanwhile.
 */
#include "Talvo_Desk/MeetingDetail/MeetingChatViewModel.h"

#include "Networking/APIError.h"
#include "Networking/Endpoints/Transcripts.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/FailureText.h"

#include <QPointer>

#include <utility>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcMeetingChat, "MeetingChat")

QString MeetingChatMessage::roleText(Role role)
{
    return role == Role::assistant ? QStringLiteral("assistant") : QStringLiteral("user");
}

MeetingChatViewModel::MeetingChatViewModel(QString transcriptID, QObject* parent)
    : QObject(parent), transcriptID_(std::move(transcriptID))
{
}

QCoro::Task<> MeetingChatViewModel::send(QString question, net::APIClient& api)
{
    const QString trimmed = question.trimmed();
    // Checked before any field is touched, so a refused call leaves the previous error in place.
    if (trimmed.isEmpty() || isAnswering_)
        co_return;
    error_.reset();
    messages_.append({QUuid::createUuid(), MeetingChatMessage::Role::user, trimmed});
    isAnswering_ = true;
    emit changed();

    // Built after the append above, so the new question is the last entry sent.
    QList<models::TranscriptChatBody::Message> history;
    history.reserve(messages_.size());
    for (const MeetingChatMessage& message : std::as_const(messages_))
        history.append({MeetingChatMessage::roleText(message.role), message.text});

    // The coroutine can outlive this object; no member may be touched after the wait until `self`
    // is checked.
    QPointer<MeetingChatViewModel> self(this);
    std::optional<models::MeetingChatAnswer> answer;
    QString failure;
    QString loggedFailure; // in Italian, whatever the interface's language
    try {
        net::TranscriptEndpoints endpoints(api);
        QCoro::Task<models::MeetingChatAnswer> request = endpoints.askAboutTranscript(transcriptID_, history);
        answer = co_await request;
    } catch (const std::exception& error) {
        failure = failureText(error);
        loggedFailure = failureText(error, QLocale::Italian);
    }
    // A model dropped by its view while the question was on its way: nobody shows the outcome.
    if (!self)
        co_return;

    if (answer) {
        const QString text = answer->answer.trimmed();
        // An empty answer is not a failed question: the question stays in the conversation and
        // failedQuestion_ is not set.
        if (text.isEmpty()) {
            error_ = qtTrId("mac.chat.emptyAnswer");
        } else {
            answeredFromExcerpts_ = answer->contextMode == QLatin1String(excerptsContextMode);
            messages_.append({QUuid::createUuid(), MeetingChatMessage::Role::assistant, text});
        }
    } else {
        qCWarning(lcMeetingChat).noquote()
            << QStringLiteral("Domanda sulla trascrizione %1 senza risposta: %2").arg(transcriptID_, loggedFailure);
        error_ = failure;
        // restart() during the wait leaves the list empty, hence the check. Otherwise the last
        // message is this question, as isAnswering_ let no other in.
        if (!messages_.isEmpty() && messages_.constLast().role == MeetingChatMessage::Role::user)
            messages_.removeLast();
        failedQuestion_ = trimmed;
    }
    isAnswering_ = false;
    emit changed();
}

void MeetingChatViewModel::restart()
{
    messages_.clear();
    error_.reset();
    answeredFromExcerpts_ = false;
    failedQuestion_.reset();
    emit changed();
}

std::optional<QString> MeetingChatViewModel::takeFailedQuestion()
{
    // Clears before emitting, so a slot that reads failedQuestion() already finds it empty.
    std::optional<QString> taken = std::exchange(failedQuestion_, std::nullopt);
    if (taken)
        emit changed();
    return taken;
}

} // namespace talvo::desk

#include "moc_MeetingChatViewModel.cpp"
