// The meeting chat section loaded offscreen against the fake CRM service, in
// Italian and English, light and dark (saved as screenshots for a person to
// look at): not delivered, a new conversation, questions typed and sent with
// Return (Shift+Return breaks the line), the reading row and spinner while
// an answer is on its way, an answer with Markdown and a link that opens,
// and a failure that gives the question back to the composer.

#include "Talvo_Desk/MeetingDetail/MeetingChatViewState.h"

#include "DealSheetFixture.h"
#include "MeetingDocumentTestSupport.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>

namespace talvo::desk::testing {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using view_pages::modelPage;
using view_pages::ViewVariant;
using view_pages::viewVariants;

const QByteArray chatViewsAnswer =
    R"({"answer":"Il cliente chiede uno **sconto** del `10%` entro *venerdì*.\nVedi )"
    R"([la scheda](https://crm.example.com/deals/7) o [questo](file:///etc/passwd).","contextMode":"passages"})";

// The colour a rich text edit draws its first link in; invalid without one.
QColor linkColour(QQuickItem* textEdit)
{
    auto* document = textEdit ? textEdit->property("textDocument").value<QQuickTextDocument*>() : nullptr;
    if (!document)
        return {};
    for (QTextBlock block = document->textDocument()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor())
                return format.foreground().color();
        }
    }
    return {};
}

const char* const chatBody = "    MeetingChatView { x: 16; y: 16; width: parent.width - 32; chat: page.model }";

class MeetingChatViewsTest : public document_tests::SettingsFolderTest {
protected:
    bool show(tt::ViewHarness& view, QObject* model, bool dark)
    {
        installDeskViews(view.engine(), appearance);
        view.attachClock(net.clock);
        return view.loadData(modelPage("MeetingChatViewState", chatBody, QSize(560, 720)),
                             {{QStringLiteral("model"), QVariant::fromValue(model)}, {QStringLiteral("dark"), dark}});
    }

    DealSheetNetwork net;
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(MeetingChatViewsTest, NotDeliveredShowsOnlyTheNotice)
{
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("chat-not-delivered").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        MeetingChatViewState chat([](const QUrl&) { return true; });
        chat.setTranscript(std::nullopt, net.api.get());
        tt::ViewHarness view(QSize(560, 720));
        ASSERT_TRUE(show(view, &chat, variant.dark));
        view.advance(100ms);
        EXPECT_TRUE(view.shown(QStringLiteral("chat.title")));
        EXPECT_TRUE(view.shown(QStringLiteral("chat.notDelivered")));
        EXPECT_FALSE(view.shown(QStringLiteral("chat.restart")));
        EXPECT_FALSE(view.shown(QStringLiteral("chat.composer")));
        EXPECT_FALSE(view.shown(QStringLiteral("chat.examples")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("chat-not-delivered")).isEmpty());
    }
}

TEST_F(MeetingChatViewsTest, AConversationTypedSentAndAnswered)
{
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("chat").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        DealSheetNetwork network;
        ReplyGate gate;
        network.crm.route("POST", QStringLiteral("/api/transcripts/tr-1/chat"))
            .reply(FakeReply::json(200, chatViewsAnswer).heldBy(gate))
            .reply(FakeReply::json(500, R"({"statusMessage":"Errore interno"})"));
        QList<QUrl> opened;
        MeetingChatViewState chat([&](const QUrl& url) {
            opened.append(url);
            return true;
        });
        chat.setTranscript(QStringLiteral("tr-1"), network.api.get());
        tt::ViewHarness view(QSize(560, 720));
        installDeskViews(view.engine(), appearance);
        view.attachClock(network.clock);
        ASSERT_TRUE(view.loadData(
            modelPage("MeetingChatViewState", chatBody, QSize(560, 720)),
            {{QStringLiteral("model"), QVariant::fromValue(&chat)}, {QStringLiteral("dark"), variant.dark}}));
        view.advance(100ms);
        EXPECT_TRUE(view.shown(QStringLiteral("chat.examples")));
        EXPECT_FALSE(view.shown(QStringLiteral("chat.restart")));
        EXPECT_FALSE(view.require(QStringLiteral("chat.send"))->isEnabled());
        EXPECT_FALSE(view.saveScreenshot(variant.name("chat-empty")).isEmpty());

        // Return with a blank composer sends nothing.
        QQuickItem* field = view.require(QStringLiteral("chat.composer.field"));
        ASSERT_TRUE(field);
        view.click(field);
        EXPECT_TRUE(chat.composerFocused());
        view.typeText(QStringLiteral("  "));
        view.pressKey(Qt::Key_Return);
        EXPECT_FALSE(chat.hasConversation());

        // Shift+Return breaks the line; Return sends.
        view.typeText(QStringLiteral("Che cosa chiede?"));
        view.pressKey(Qt::Key_Return, Qt::ShiftModifier);
        view.typeText(QStringLiteral("E quando?"));
        EXPECT_EQ(chat.question(), QStringLiteral("  Che cosa chiede?\nE quando?"));
        EXPECT_TRUE(view.require(QStringLiteral("chat.send"))->isEnabled());
        view.pressKey(Qt::Key_Return);
        view.advance(250ms);
        EXPECT_EQ(chat.question(), QString());
        EXPECT_TRUE(chat.isAnswering());
        EXPECT_TRUE(view.shown(QStringLiteral("chat.reading")));
        EXPECT_TRUE(view.shown(QStringLiteral("chat.spinner")));
        EXPECT_FALSE(view.shown(QStringLiteral("chat.send")));
        EXPECT_TRUE(view.shown(QStringLiteral("chat.restart")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("chat-answering")).isEmpty());

        gate.release();
        ASSERT_TRUE(tt::waitUntil([&] { return !chat.isAnswering(); }));
        view.advance(250ms);
        EXPECT_FALSE(view.shown(QStringLiteral("chat.reading")));
        EXPECT_TRUE(view.shown(QStringLiteral("chat.excerpts")));
        QQuickItem* user = view.require(QStringLiteral("chat.message.0.bubble"));
        QQuickItem* answer = view.require(QStringLiteral("chat.message.1.bubble"));
        ASSERT_TRUE(user && answer);
        // The user's bubble at the trailing edge, the answer's after the glyph.
        const QRectF userBox = user->mapRectToScene(QRectF(0, 0, user->width(), user->height()));
        const QRectF answerBox = answer->mapRectToScene(QRectF(0, 0, answer->width(), answer->height()));
        EXPECT_NEAR(userBox.right(), 560 - 16 - 16, 1.0);
        EXPECT_NEAR(answerBox.left(), 16 + 16 + 26 + 8, 1.0);
        EXPECT_FALSE(view.saveScreenshot(variant.name("chat-answered")).isEmpty());

        // Only the web link of the answer opens.
        QQuickItem* text = view.require(QStringLiteral("chat.message.1.text"));
        ASSERT_TRUE(text);
        QMetaObject::invokeMethod(text, "linkActivated",
                                  Q_ARG(QString, QStringLiteral("https://crm.example.com/deals/7")));
        QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, QStringLiteral("file:///etc/passwd")));
        EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://crm.example.com/deals/7"))});
        // The link reads on the answer's bubble: the accent's ink, not the
        // toolkit's pure blue.
        const QColor link = linkColour(text);
        EXPECT_EQ(link, variant.dark ? QColor(0x94, 0xAA, 0xFC) : QColor(0x3B, 0x4C, 0xC8))
            << link.name().toStdString();

        // A failure gives the question back to the empty composer and shows the error.
        view.click(field);
        view.typeText(QStringLiteral("Chi firma?"));
        view.pressKey(Qt::Key_Return);
        ASSERT_TRUE(tt::waitUntil([&] { return !chat.isAnswering(); }));
        view.advance(250ms);
        EXPECT_EQ(chat.question(), QStringLiteral("Chi firma?"));
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("Chi firma?"));
        EXPECT_TRUE(view.shown(QStringLiteral("chat.error")));
        EXPECT_EQ(chat.messages()->rowCount(), 2);
        EXPECT_FALSE(view.saveScreenshot(variant.name("chat-failed")).isEmpty());

        // Restart empties the conversation.
        view.click(view.require(QStringLiteral("chat.restart")));
        view.advance(250ms);
        EXPECT_TRUE(view.shown(QStringLiteral("chat.examples")));
        EXPECT_FALSE(view.shown(QStringLiteral("chat.error")));
        EXPECT_FALSE(view.shown(QStringLiteral("chat.excerpts")));
    }
}

// Working by keyboard: from the composer, Tab reaches the send button, which
// shows the palette's focus ring round its blue, light and dark.
TEST_F(MeetingChatViewsTest, TheSendButtonShowsTheFocusRing)
{
    const document_tests::DocumentLocale locale(QLocale::English);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        MeetingChatViewState chat([](const QUrl&) { return true; });
        chat.setTranscript(QStringLiteral("tr-1"), net.api.get());
        tt::ViewHarness view(QSize(560, 720));
        ASSERT_TRUE(show(view, &chat, dark));
        view.advance(100ms);
        view.click(view.require(QStringLiteral("chat.composer.field")));
        view.typeText(QStringLiteral("Che cosa chiede?"));
        view.advance(100ms);
        ASSERT_TRUE(view.require(QStringLiteral("chat.send"))->isEnabled());
        EXPECT_EQ(view_pages::unringedControls(view, view.grab(), {QStringLiteral("chat.send")}, dark), QStringList());
        view.saveScreenshot(QStringLiteral("focus-send-%1").arg(dark ? "dark" : "light"));
    }
}

} // namespace
} // namespace talvo::desk::testing
