/*
 * Connects the chat section to the conversation of the transcript on show. setTranscript() makes
 * or replaces the model; its changed() signal reaches modelChanged(), which updates the rows and
 * then tells the interface to read the properties again. sendQuestion() empties the composer and
 * starts runSend(), which waits for the outcome and may put a failed question back. The model can
 * be replaced during that wait, so runSend() compares it with the current one before touching the
 * composer.
 */
#include "Talvo_Desk/MeetingDetail/MeetingChatViewState.h"

#include "Networking/APIClient.h"
#include "Support/Texts.h"
#include "Talvo_Desk/DealSheet/BriefMarkdown.h"

namespace talvo::desk {

// ---- rows

MeetingChatMessageList::MeetingChatMessageList(QObject* parent) : QAbstractListModel(parent) {}

int MeetingChatMessageList::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : int(messages_.size());
}

QVariant MeetingChatMessageList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= messages_.size())
        return {};
    const MeetingChatMessage& message = messages_.at(index.row());
    switch (role) {
    case messageIDRole:
        return message.id.toString(QUuid::WithoutBraces);
    case isUserRole:
        return message.role == MeetingChatMessage::Role::user;
    case richTextRole:
        return richTexts_.at(index.row());
    case plainTextRole:
        return message.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> MeetingChatMessageList::roleNames() const
{
    return {
        {messageIDRole, "messageID"}, {isUserRole, "isUser"}, {richTextRole, "richText"}, {plainTextRole, "plainText"}};
}

// Keeps the common beginning and replaces only the tail. If Q1, A1, Q2 are shown and Q2 fails, the
// new list is Q1, A1: kept is 2 and only row 2 goes. Messages compare with their ids, so the same
// question asked twice makes two different rows.
void MeetingChatMessageList::show(const QList<MeetingChatMessage>& messages)
{
    qsizetype kept = 0;
    while (kept < messages_.size() && kept < messages.size() && messages_.at(kept) == messages.at(kept))
        ++kept;
    // Guarded because an empty range is not valid for beginRemoveRows, nor for beginInsertRows
    // below.
    if (kept < messages_.size()) {
        beginRemoveRows({}, int(kept), int(messages_.size() - 1));
        messages_.resize(kept);
        richTexts_.resize(kept);
        endRemoveRows();
    }
    if (kept < messages.size()) {
        beginInsertRows({}, int(kept), int(messages.size() - 1));
        for (qsizetype i = kept; i < messages.size(); ++i) {
            messages_.append(messages.at(i));
            // Converted once on insertion; richTexts_ must keep the same length and order as
            // messages_, since data() reads both by row.
            richTexts_.append(BriefMarkdown::linkedRichText(messages.at(i).text));
        }
        endInsertRows();
    }
}

// ---- the section

MeetingChatViewState::MeetingChatViewState(OpenUrl openUrl, QObject* parent)
    : QObject(parent), openUrl_(std::move(openUrl)), messages_(new MeetingChatMessageList(this))
{
}

void MeetingChatViewState::setTranscript(const std::optional<QString>& transcriptID, net::APIClient* api)
{
    // Stored before the early return, as the client may change while the transcript stays; canSend
    // depends on it, hence the signal there.
    api_ = api;
    if (model_ && transcriptID && model_->transcriptID() == *transcriptID) {
        // The same transcript: the conversation and the composer stay.
        emit questionChanged();
        return;
    }
    if (model_) {
        // A question still on its way completes into the dropped model, unseen.
        model_->disconnect(this);
        // Deleted from the event loop, as a call from the model may still be on the stack.
        model_->deleteLater();
        model_ = nullptr;
    }
    if (transcriptID) {
        model_ = new MeetingChatViewModel(*transcriptID, this);
        connect(model_, &MeetingChatViewModel::changed, this, &MeetingChatViewState::modelChanged);
    }
    setQuestion(QString());
    // A new model has emitted nothing yet, so the rows and properties are refreshed by hand.
    modelChanged();
}

void MeetingChatViewState::modelChanged()
{
    messages_->show(model_ ? model_->messages() : QList<MeetingChatMessage>{});
    emit changed();
    emit questionChanged(); // canSend follows isAnswering
}

QString MeetingChatViewState::errorText() const { return model_ && model_->error() ? *model_->error() : QString(); }

void MeetingChatViewState::setQuestion(const QString& question)
{
    // Stops a two-way binding from echoing the same text back and forth.
    if (question == question_)
        return;
    question_ = question;
    emit questionChanged();
}

bool MeetingChatViewState::canSend() const
{
    return !question_.trimmed().isEmpty() && !isAnswering() && api_ != nullptr;
}

void MeetingChatViewState::setComposerFocused(bool focused)
{
    if (focused == composerFocused_)
        return;
    composerFocused_ = focused;
    emit composerFocusedChanged();
}

QString MeetingChatViewState::sendButtonHelp() { return qtTrId("mac.chat.title") + QStringLiteral(" (\u21A9)"); }

void MeetingChatViewState::sendQuestion()
{
    // canSend() does not look at model_, so that is checked separately.
    if (!canSend() || !model_)
        return;
    const QString taken = question_;
    setQuestion(QString());
    runSend(QPointer<MeetingChatViewModel>(model_), taken);
}

// Takes its arguments by value, since the coroutine goes on after sendQuestion() has returned.
QCoro::Task<> MeetingChatViewState::runSend(QPointer<MeetingChatViewModel> model, QString question)
{
    QPointer<MeetingChatViewState> self(this);
    // api_ is read before the wait, so a later setTranscript() does not change the client of a
    // question already sent. sendQuestion() has made sure it is not null.
    QCoro::Task<> sending = model->send(std::move(question), *api_);
    co_await sending;
    // Only the conversation still shown gives its failed question back.
    if (!self || !model || model != model_)
        co_return;
    const std::optional<QString> failed = model->takeFailedQuestion();
    // Text typed during the wait wins: the failed question is then not put back.
    if (failed && question_.trimmed().isEmpty())
        setQuestion(*failed);
}

void MeetingChatViewState::restartConversation()
{
    if (model_)
        model_->restart();
}

bool MeetingChatViewState::openLink(const QString& target)
{
    // False for a link that is not a web link or when no opener was given; otherwise the opener's
    // own result.
    if (!BriefMarkdown::isWebLink(target) || !openUrl_)
        return false;
    return openUrl_(QUrl(target, QUrl::StrictMode));
}

} // namespace talvo::desk

#include "moc_MeetingChatViewState.cpp"
