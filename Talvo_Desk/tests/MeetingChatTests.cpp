// The meeting chat against the fake CRM service over the real HTTP client:
// the whole conversation sent with each question, answers and questions
// trimmed, an empty answer, failures that take the question back and give it
// to the composer, one question at a time, the excerpts flag, answers whose
// "passages" are malformed, one conversation per transcript, and which links
// of an answer become clickable and open.

#include "DealSheetFixture.h"

#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/DealSheet/BriefMarkdown.h"
#include "Talvo_Desk/MeetingDetail/MeetingChatViewModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingChatViewState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace talvo::desk::testing {
namespace {

using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using Role = MeetingChatMessage::Role;

// Tests that route this path must ask about transcript "tr-1", because the ID is part of the
// request's path.
const QString chatPath = QStringLiteral("/api/transcripts/tr-1/chat");

// Builds a 200 reply around the answer. The extra text is pasted in raw after the answer's value,
// so it must be empty or start with a comma: "Ok." with ,"contextMode":"full" gives
// {"answer":"Ok.","contextMode":"full"}.
FakeReply chatAnswer(const QString& answer, const char* extra = "")
{
    // Putting the string in an array lets Qt do the JSON escaping of quotes and line breaks.
    // ["Ok."] then loses its first and last character, the brackets, which leaves "Ok." with its
    // quotes.
    const QByteArray quoted = QJsonDocument(QJsonArray{answer}).toJson(QJsonDocument::Compact);
    return FakeReply::json(200, R"({"answer":)" + quoted.mid(1, quoted.size() - 2) + extra + "}");
}

// The "messages" of a recorded chat request as (role, content) pairs.
QList<std::pair<QString, QString>> chatSent(const talvo::testing::RecordedRequest& request)
{
    QList<std::pair<QString, QString>> sent;
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // The key list must match exactly, so a field added to the request body fails every test that
    // reads its messages through here. It is an EXPECT, so the pairs are still returned and
    // compared.
    EXPECT_EQ(body.keys(), QStringList{QStringLiteral("messages")});
    for (const QJsonValue& message : body.value(QStringLiteral("messages")).toArray()) {
        // Two keys, read below as role and content: anything more that the view model keeps for a
        // message, such as its id, must not reach the service.
        EXPECT_EQ(message.toObject().keys().size(), 2);
        sent.append({message[QStringLiteral("role")].toString(), message[QStringLiteral("content")].toString()});
    }
    return sent;
}

class MeetingChatTest : public ::testing::Test {
protected:
    // Reloads Italian before each test, since one of them leaves the interface in English and
    // others compare translated texts.
    void SetUp() override { loadInterfaceTexts(QLocale(QLocale::Italian)); }

    // Returns once the send has finished, with its answer or failure already in the view model. A
    // reply held by a gate needs chat.send() directly, as the test has to release the gate while
    // the send is pending.
    void ask(MeetingChatViewModel& chat, const QString& question)
    {
        talvo::testing::runToCompletion(chat.send(question, *net.api));
    }

    // Matches on the end of the path, so it finds questions about any transcript, encoded IDs
    // included, and leaves out other calls made to the fake service. The requests stay in recorded
    // order.
    QList<talvo::testing::RecordedRequest> chatRequests() const
    {
        QList<talvo::testing::RecordedRequest> found;
        for (const auto& request : net.crm.requests())
            if (request.path.endsWith(QStringLiteral("/chat")))
                found.append(request);
        return found;
    }

    // Belongs to the base fixture, so it is built before the section of the derived one and
    // outlives it; the section is handed a plain pointer to its api.
    DealSheetNetwork net;
};

TEST_F(MeetingChatTest, TheThirdQuestionSendsTheWholeConversationInOrder)
{
    // The first answer and the first question carry surrounding blanks, so the later checks cover
    // trimming both on screen and in what is sent back.
    net.crm.route("POST", chatPath)
        .reply(chatAnswer(QStringLiteral("  Il prezzo è 40 €.\n")))
        .reply(chatAnswer(QStringLiteral("Entro venerdì.")))
        .reply(chatAnswer(QStringLiteral("Giulia Neri.")));
    MeetingChatViewModel chat(QStringLiteral("tr-1"));
    ask(chat, QStringLiteral("  Quanto costa?\n "));
    ask(chat, QStringLiteral("Quando firmano?"));
    ask(chat, QStringLiteral("Chi decide?"));

    const auto requests = chatRequests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].method, QStringLiteral("POST"));
    EXPECT_EQ(chatSent(requests[0]), (QList<std::pair<QString, QString>>{{"user", "Quanto costa?"}}));
    // Two finished exchanges plus the new question make five messages. The first answer goes back
    // trimmed, so the cleaned text is what the conversation stores.
    const QList<std::pair<QString, QString>> third{{"user", "Quanto costa?"},
                                                   {"assistant", "Il prezzo è 40 €."},
                                                   {"user", "Quando firmano?"},
                                                   {"assistant", "Entro venerdì."},
                                                   {"user", "Chi decide?"}};
    EXPECT_EQ(chatSent(requests[2]), third);

    ASSERT_EQ(chat.messages().size(), 6);
    EXPECT_EQ(chat.messages()[1].role, Role::assistant);
    EXPECT_EQ(chat.messages()[1].text, QStringLiteral("Il prezzo è 40 €."));
    EXPECT_EQ(chat.messages()[5].text, QStringLiteral("Giulia Neri."));
    // Two messages of the same role still need different ids.
    EXPECT_NE(chat.messages()[0].id, chat.messages()[2].id);
    EXPECT_FALSE(chat.isAnswering());
    EXPECT_FALSE(chat.error());
}

// The failure is said in the interface's language without the service's
// answer, never as a text key; the log keeps the Italian text.
TEST_F(MeetingChatTest, AFailureIsSaidInTheInterfaceLanguageAndLoggedInItalian)
{
    // The body has a recognisable word, "upstream", which the last check of the loop looks for in
    // the log.
    net.crm.route("POST", chatPath).reply(FakeReply::text(503, "upstream connect error or disconnect/reset"));
    // The expected text is a function of the language because each run needs it twice: in the
    // interface's language for error() and in Italian for the log.
    const struct {
        const char* name;
        bool sessionOver;
        std::function<QString(QLocale::Language)> said;
    } cases[] = {
        {"the service's refusal", false,
         [](QLocale::Language language) {
             return QString::fromUtf8(language == QLocale::Italian ? "Errore 503." : "Error 503.");
         }},
        {"a session that is over", true,
         [](QLocale::Language language) { return textIn(language, "auth.error.tokenRejected"); }},
    };
    for (const auto& c : cases) {
        for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
            SCOPED_TRACE(std::string(c.name) + (language == QLocale::Italian ? ", Italian" : ", English"));
            ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
            net.tokens.failure =
                c.sessionOver ? std::optional(auth::AuthError::tokenRejected(QStringLiteral("x"))) : std::nullopt;
            MeetingChatViewModel chat(QStringLiteral("tr-1"));
            // Created anew for each run, before the question is asked, so the Italian line logged
            // by an earlier run can't satisfy the check of a later one.
            LogCapture log;
            ask(chat, QStringLiteral("Quanto costa?"));
            EXPECT_EQ(chat.error(), c.said(language));
            EXPECT_TRUE(log.contains(u"MeetingChat", QtWarningMsg,
                                     QStringLiteral("senza risposta: ") + c.said(QLocale::Italian)))
                << log.dump().toStdString();
            EXPECT_FALSE(log.dump().contains(u"upstream")) << log.dump().toStdString();
        }
    }
    net.tokens.failure.reset();
}

TEST_F(MeetingChatTest, FailuresTakeTheQuestionBackAndKeepItForTheComposer)
{
    // The third reply has status 200, so what fails there is reading the body and not the HTTP
    // call.
    net.crm.route("POST", chatPath)
        .reply(FakeReply::json(500, R"({"statusMessage":"boom"})"))
        .reply(chatAnswer(QStringLiteral("Sì.")))
        .reply(FakeReply::json(200, R"({"contextMode":"passages"})"));
    MeetingChatViewModel chat(QStringLiteral("tr-1"));

    ask(chat, QStringLiteral(" Prima domanda \n"));
    // The question leaves the list on failure; otherwise the next request would carry it as a
    // question without an answer.
    EXPECT_TRUE(chat.messages().isEmpty());
    ASSERT_TRUE(chat.error());
    EXPECT_FALSE(chat.error()->isEmpty());
    // What is kept is the trimmed question, not the text as it was typed.
    EXPECT_EQ(chat.failedQuestion(), QStringLiteral("Prima domanda"));
    EXPECT_FALSE(chat.isAnswering());

    // The next accepted question clears the error; a success leaves the failed question to the view.
    ask(chat, QStringLiteral("Seconda"));
    EXPECT_FALSE(chat.error());
    EXPECT_EQ(chat.messages().size(), 2);
    EXPECT_EQ(chat.failedQuestion(), QStringLiteral("Prima domanda"));

    // A response without "answer" is a decoding failure: only the last question goes.
    ask(chat, QStringLiteral("Terza"));
    ASSERT_EQ(chat.messages().size(), 2);
    EXPECT_EQ(chat.messages()[0].text, QStringLiteral("Seconda"));
    EXPECT_EQ(chat.messages()[1].text, QStringLiteral("Sì."));
    EXPECT_TRUE(chat.error());
    EXPECT_EQ(chat.failedQuestion(), QStringLiteral("Terza"));

    // A blank question sends nothing and leaves the error as it was.
    const std::optional<QString> error = chat.error();
    ask(chat, QStringLiteral(" \n\t "));
    // The count stays at the three questions above: a text that trims to nothing stops before the
    // network.
    EXPECT_EQ(chatRequests().size(), 3);
    EXPECT_EQ(chat.error(), error);
}

TEST_F(MeetingChatTest, ABlankAnswerKeepsTheQuestionAndSaysSo)
{
    // The first answer turns the excerpts flag on, so that the blank one can be seen to leave it
    // alone.
    net.crm.route("POST", chatPath)
        .reply(chatAnswer(QStringLiteral("Dai passaggi."), R"(,"contextMode":"passages")"))
        .reply(chatAnswer(QStringLiteral(" \n ")));
    MeetingChatViewModel chat(QStringLiteral("tr-1"));
    ask(chat, QStringLiteral("Uno"));
    ASSERT_TRUE(chat.answeredFromExcerpts());
    ask(chat, QStringLiteral("Due"));
    // "Uno", its answer and "Due" make three. Unlike a failure, a blank answer leaves the question
    // in the list and sets no failedQuestion, so nothing goes back to the composer although
    // error() is set.
    ASSERT_EQ(chat.messages().size(), 3);
    EXPECT_EQ(chat.messages().last().role, Role::user);
    EXPECT_EQ(chat.messages().last().text, QStringLiteral("Due"));
    EXPECT_EQ(chat.error(), qtTrId("mac.chat.emptyAnswer"));
    EXPECT_TRUE(chat.answeredFromExcerpts());
    EXPECT_FALSE(chat.failedQuestion());
    EXPECT_FALSE(chat.isAnswering());
}

TEST_F(MeetingChatTest, OnlyTheExactContextModePassagesMeansExcerpts)
{
    struct Case {
        const char* name;
        const char* extra;
        bool excerpts;
    };
    // Only contextMode decides. A malformed "passages" value neither changes the flag nor turns
    // the reply into a failure, as the checks for no error and four messages show.
    const Case cases[] = {
        {"passages", R"(,"contextMode":"passages")", true},
        {"capitals", R"(,"contextMode":"PASSAGES")", false},
        {"another mode", R"(,"contextMode":"full")", false},
        {"missing", "", false},
        {"malformed passages", R"(,"contextMode":"passages","passages":[{"index":"uno"},7])", true},
        {"passages not a list", R"(,"passages":"tutti")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own network, so replies scripted for one case can't be served to
        // another. That is also why ask(), which uses the fixture's network, isn't used here.
        DealSheetNetwork network;
        network.crm.route("POST", chatPath)
            .reply(chatAnswer(QStringLiteral("Prima.")))
            .reply(chatAnswer(QStringLiteral("Risposta."), c.extra));
        MeetingChatViewModel chat(QStringLiteral("tr-1"));
        talvo::testing::runToCompletion(chat.send(QStringLiteral("Uno"), *network.api));
        talvo::testing::runToCompletion(chat.send(QStringLiteral("Due"), *network.api));
        EXPECT_FALSE(chat.error()) << chat.error().value_or(QString()).toStdString();
        ASSERT_EQ(chat.messages().size(), 4);
        EXPECT_EQ(chat.messages().last().text, QStringLiteral("Risposta."));
        EXPECT_EQ(chat.answeredFromExcerpts(), c.excerpts);
    }
}

TEST_F(MeetingChatTest, AQuestionWhileAnsweringChangesNothing)
{
    // Keeps the reply back, so the second question certainly arrives while the first is still
    // being answered.
    ReplyGate gate;
    net.crm.route("POST", chatPath).reply(chatAnswer(QStringLiteral("Ok.")).heldBy(gate));
    MeetingChatViewModel chat(QStringLiteral("tr-1"));
    // The send runs up to its wait for the network before it returns, so isAnswering() is already
    // true on the next line. The task is kept in order to be finished after the gate opens.
    QCoro::Task<> first = chat.send(QStringLiteral("Uno"), *net.api);
    ASSERT_TRUE(chat.isAnswering());
    // Completes although the gate is still shut: the refused question doesn't wait for the first
    // one.
    talvo::testing::runToCompletion(chat.send(QStringLiteral("Due"), *net.api));
    EXPECT_EQ(chat.messages().size(), 1);
    EXPECT_TRUE(chat.isAnswering());
    gate.release();
    talvo::testing::runToCompletion(std::move(first));
    // Checked after the first send has ended, which shows that "Due" was dropped and not queued
    // for later.
    EXPECT_EQ(chatRequests().size(), 1);
    EXPECT_EQ(chat.messages().size(), 2);
}

TEST_F(MeetingChatTest, TheTranscriptIDIsOneEncodedSegment)
{
    // Left as they are, the slash would split the ID into two segments and the question mark would
    // start a query, so "a/b?c" has to travel as "a%2Fb%3Fc".
    net.crm.route("POST", QStringLiteral("/api/transcripts/a%2Fb%3Fc/chat")).reply(chatAnswer(QStringLiteral("Ok.")));
    MeetingChatViewModel chat(QStringLiteral("a/b?c"));
    ask(chat, QStringLiteral("Uno"));
    const auto requests = chatRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, QStringLiteral("/api/transcripts/a%2Fb%3Fc/chat"));
    EXPECT_EQ(chat.messages().size(), 2);
}

// ---- the section

class MeetingChatSectionTest : public MeetingChatTest {
protected:
    // Records the link instead of opening a browser and reports success. The callback uses opened,
    // which is declared after the section and so built later and destroyed earlier; it may run
    // only during the test itself.
    MeetingChatViewState section{[this](const QUrl& url) {
        opened.append(url);
        return true;
    }};
    QList<QUrl> opened;
};

TEST_F(MeetingChatSectionTest, OneConversationPerTranscript)
{
    net.crm.route("POST", chatPath).reply(chatAnswer(QStringLiteral("Ok.")));
    EXPECT_FALSE(section.hasTranscript());
    section.setQuestion(QStringLiteral("Bozza"));
    EXPECT_FALSE(section.canSend()) << "nothing to ask without a transcript";

    section.setTranscript(QStringLiteral("tr-1"), net.api.get());
    EXPECT_TRUE(section.isEmpty());
    EXPECT_FALSE(section.canRestart());
    // The draft typed before there was a transcript is cleared when one is set.
    EXPECT_EQ(section.question(), QString());
    section.setQuestion(QStringLiteral("Uno"));
    section.sendQuestion();
    // sendQuestion() returns before the answer is in, so the section tests wait for isAnswering()
    // to fall before they look at the rows.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !section.isAnswering(); }));
    EXPECT_EQ(section.messages()->rowCount(), 2);
    EXPECT_TRUE(section.canRestart());

    // The same transcript keeps the conversation and the composer.
    section.setQuestion(QStringLiteral("In corso"));
    MeetingChatViewModel* first = section.model();
    section.setTranscript(QStringLiteral("tr-1"), net.api.get());
    // The same pointer means the view model was kept, not rebuilt with equal contents.
    EXPECT_EQ(section.model(), first);
    EXPECT_EQ(section.question(), QStringLiteral("In corso"));

    // Another one starts afresh, and so does coming back.
    section.setTranscript(QStringLiteral("tr-2"), net.api.get());
    EXPECT_TRUE(section.isEmpty());
    EXPECT_EQ(section.messages()->rowCount(), 0);
    EXPECT_EQ(section.question(), QString());
    section.setTranscript(QStringLiteral("tr-1"), net.api.get());
    // The earlier exchange about "tr-1" is gone: conversations aren't stored for a return.
    EXPECT_TRUE(section.isEmpty());

    section.setTranscript(std::nullopt, net.api.get());
    EXPECT_FALSE(section.hasTranscript());
    // isEmpty() means a transcript without messages, so it is false when there is no transcript at
    // all.
    EXPECT_FALSE(section.isEmpty());
}

TEST_F(MeetingChatSectionTest, AFailedQuestionComesBackOnlyIntoAnEmptyComposer)
{
    ReplyGate gate;
    // The second failure is held back to leave time for typing while the question is on its way.
    net.crm.route("POST", chatPath).reply(FakeReply::json(503, "{}")).reply(FakeReply::json(503, "{}").heldBy(gate));
    section.setTranscript(QStringLiteral("tr-1"), net.api.get());

    section.setQuestion(QStringLiteral("  Quanto costa?  "));
    section.sendQuestion();
    // Sending clears the composer at once, before the outcome is known; the failure then puts the
    // trimmed question back.
    EXPECT_EQ(section.question(), QString());
    EXPECT_FALSE(section.canSend()) << "an empty composer";
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !section.isAnswering(); }));
    EXPECT_EQ(section.question(), QStringLiteral("Quanto costa?"));
    EXPECT_FALSE(section.errorText().isEmpty());
    EXPECT_FALSE(section.model()->failedQuestion()) << "the view takes it";

    // Typed meanwhile: the user's text stays, the failed question is dropped.
    section.sendQuestion();
    ASSERT_TRUE(section.isAnswering());
    EXPECT_FALSE(section.canSend());
    section.setQuestion(QStringLiteral("Altro"));
    // The composer holds "Altro" here, so the pending answer alone is what blocks sending.
    EXPECT_FALSE(section.canSend()) << "one question at a time";
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !section.isAnswering(); }));
    EXPECT_EQ(section.question(), QStringLiteral("Altro"));
    // The dropped question is cleared from the model too, so it can't turn up in the composer
    // later.
    EXPECT_FALSE(section.model()->failedQuestion());
    EXPECT_TRUE(section.messages()->rowCount() == 0);
}

TEST_F(MeetingChatSectionTest, RestartingEmptiesTheConversationAndAnAnswerOnItsWayStillLands)
{
    ReplyGate gate;
    net.crm.route("POST", chatPath)
        .reply(chatAnswer(QStringLiteral("Primo."), R"(,"contextMode":"passages")"))
        .reply(chatAnswer(QStringLiteral("Secondo.")).heldBy(gate));
    section.setTranscript(QStringLiteral("tr-1"), net.api.get());
    section.setQuestion(QStringLiteral("Uno"));
    section.sendQuestion();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !section.isAnswering(); }));
    EXPECT_TRUE(section.showsExcerptsNotice());

    section.setQuestion(QStringLiteral("Due"));
    section.sendQuestion();
    // The first answer did set the notice, and it is hidden as soon as the next question is
    // pending.
    EXPECT_FALSE(section.showsExcerptsNotice()) << "not while answering";
    section.setQuestion(QStringLiteral("Bozza"));
    section.restartConversation();
    EXPECT_EQ(section.messages()->rowCount(), 0);
    // Restarting empties the list but doesn't cancel the request, so the section still counts as
    // answering and the draft is untouched.
    EXPECT_TRUE(section.isAnswering());
    EXPECT_EQ(section.question(), QStringLiteral("Bozza"));
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !section.isAnswering(); }));
    // One row only: the late answer is added to the new list without "Due", which went with the
    // restart.
    ASSERT_EQ(section.messages()->rowCount(), 1);
    EXPECT_EQ(section.messages()->index(0).data(MeetingChatMessageList::plainTextRole).toString(),
              QStringLiteral("Secondo."));
    EXPECT_FALSE(section.messages()->index(0).data(MeetingChatMessageList::isUserRole).toBool());
}

TEST_F(MeetingChatSectionTest, OnlyWebLinksOfAnAnswerBecomeClickableAndOpen)
{
    struct Case {
        const char* target;
        bool opens;
    };
    // The scheme may be in capitals, but it must be http or https and a host must follow:
    // "https:nohost" has the right scheme and is still refused.
    const Case cases[] = {
        {"https://crm.example.com/deals/7", true},
        {"http://example.com/a?b=1", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"quenta-notes://callback?code=1", false},
        {"https:nohost", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The section and its record are shared by all the cases, so without this the count below
        // would include links opened earlier.
        opened.clear();
        const QString target = QString::fromLatin1(c.target);
        const QString html = BriefMarkdown::linkedRichText(QStringLiteral("Vedi [la scheda](%1) ora").arg(target));
        // Rendering and opening are checked separately and must agree on each target: openLink()
        // refuses a bad one by itself, whatever the text showed. The label stays readable when the
        // link is dropped.
        EXPECT_EQ(html.contains(QStringLiteral("<a href=")), c.opens) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("la scheda"))) << html.toStdString();
        EXPECT_EQ(section.openLink(target), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
    }
}

TEST_F(MeetingChatSectionTest, AnswersKeepInlineMarkdownAndBlockSyntaxStaysText)
{
    const QString html = BriefMarkdown::linkedRichText(
        QStringLiteral("# Titolo\n- **prezzo**  fisso e *sconto* `SKU-1`\n<b>no</b> & fine"));
    // The line break becomes a br tag, while "# " and "- " stay as typed. The two spaces after the
    // bold word are kept as well, and the pre-wrap style checked below makes them visible.
    EXPECT_TRUE(html.contains(QStringLiteral("# Titolo<br/>- <b>prezzo</b>  fisso e <i>sconto</i> <code>SKU-1</code>")))
        << html.toStdString();
    // HTML written in the answer is escaped and shown as text, so bold can come only from the
    // Markdown markers.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;no&lt;/b&gt; &amp; fine"))) << html.toStdString();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<span style=\"white-space:pre-wrap\">")));
}

} // namespace
} // namespace talvo::desk::testing
