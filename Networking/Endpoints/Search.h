#pragma once

// The CRM-wide search (the deal sheet's entity picker calls it) and the
// bookkeeping of the assistant chats: the list of the user's chats, one chat
// with its messages, renaming, deleting, and the catalogue of chat models.
// Stateless: every call is one request. Main thread, like the client.

#include "Models/Chat/ChatMessages.h"
#include "Models/Chat/ChatModelOptions.h"
#include "Models/Chat/Chats.h"
#include "Models/Search/Search.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::net {

class SearchEndpoints {
public:
    explicit SearchEndpoints(APIClient& client) : client_(client) {}

    // "q" always goes, also empty. Strict: one bad hit fails the answer.
    QCoro::Task<QList<models::SearchHit>> search(QString query);
    QCoro::Task<models::ChatModelsResponse> chatModels();
    // The "chats" of the answer. `before` goes as milliseconds truncated
    // toward zero; a moment that is not finite or does not fit 64 bits fails
    // with invalidURL before anything is sent.
    QCoro::Task<QList<models::ChatSummary>> listChats(qint64 limit, std::optional<Date> before);
    QCoro::Task<models::ChatDetailResponse> chat(QString id);
    // The chat of the mutation answer.
    QCoro::Task<models::ChatSummary> renameChat(QString id, QString title);
    // Any accepted status is success, whatever the body.
    QCoro::Task<> deleteChat(QString id);

private:
    APIClient& client_;
};

} // namespace talvo::net
