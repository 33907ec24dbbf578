/*
 * Checks that the list, detail and rename answers of the chat API decode around the same sample
 * chat, and which edits of their keys are tolerated. Each answer is assembled from shared JSON
 * fragments and then passed to expectEdits with altered values.
 */
#include "Models/Chat/Chats.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(ChatsCoding, ListDetailAndRenameAnswersCarryTheChat)
{
    const QByteArray list = R"({"chats":[)" + kApiChat + "]}";
    const auto chats = decode<ChatListResponse>(list);
    // Guards the access to element 0 below.
    ASSERT_EQ(chats.chats.size(), 1);
    EXPECT_EQ(chats.chats[0].displayTitle(), "Rinnovo Ostrel");
    // An empty list is acceptable; an entry with nothing but an id, or an object in place of the
    // array, is not.
    expectEdits<ChatListResponse>(list,
                                  {{"chats", "[]", true},
                                   {"chats", nullptr, false},
                                   {"chats", R"([{"id":"chat-2"}])", false},
                                   {"chats", R"({"id":"chat-1"})", false}});

    const QByteArray detail = R"({"chat":)" + kApiChat + R"(,"messages":[)" + kApiChatMessage + "]}";
    const auto thread = decode<ChatDetailResponse>(detail);
    EXPECT_EQ(thread.chat.id, "chat-1");
    ASSERT_EQ(thread.messages.size(), 1);
    EXPECT_EQ(thread.messages[0].plainText(), "Com'è messo il rinnovo?");
    expectEdits<ChatDetailResponse>(detail,
                                    {{"messages", "[]", true},
                                     {"messages", nullptr, false},
                                     {"messages", R"([{"id":"m-2"}])", false},
                                     {"chat", nullptr, false}});

    const QByteArray renamed = R"({"chat":)" + kApiChat + "}";
    // Both answers embed the same fragment, so the chats must compare equal.
    EXPECT_EQ(decode<ChatMutationResponse>(renamed).chat, thread.chat);
    expectEdits<ChatMutationResponse>(renamed, {{"chat", nullptr, false}, {"chat", R"("chat-1")", false}});
}
