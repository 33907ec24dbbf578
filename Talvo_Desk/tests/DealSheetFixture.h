#pragma once

// The deal sheet over the real HTTP client against the fake CRM service: the
// three routes of a sheet scripted per deal, the client's time on a test clock.

#include "Talvo_Desk/Crm/DealSheetStore.h"
#include "Talvo_Desk/DealSheet/DealSheetLiveSource.h"

#include "DesktopAuth/AuthError.h"
#include "Models/tests/Deals/DealTesting.h"
#include "Networking/APIClient.h"
#include "Networking/AccessTokenProvider.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Crm/FakeCrmService.h"
#include "TestSupport/TestClock.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <memory>

namespace talvo::desk::testing {

class DealSheetToken final : public net::AccessTokenProvider {
public:
    // Thrown instead of a token when set, as the sign-in does once its session is over.
    std::optional<auth::AuthError> failure;

    QCoro::Task<std::optional<QString>> accessToken(bool) override
    {
        // The body is a coroutine, so the exception does not leave this call: the task keeps it
        // and throws it at whoever awaits the token.
        if (failure)
            throw *failure;
        const std::optional<QString> token = QString::fromLatin1(talvo::testing::FakeCrmService::defaultToken);
        co_return token;
    }
};

// A deal as the service sends it, with its id, title, value and status changed.
inline QByteArray dealSheetDealJson(const QString& id, const QString& title = QStringLiteral("Rinnovo licenze"))
{
    // replace() needs the exact text, spaces included; if the wording of kDealJson changed, it
    // would replace nothing and report nothing. The id and title go in unescaped, so a quote or
    // backslash in them would break the JSON.
    QByteArray deal = talvo::models::testing::kDealJson;
    deal.replace(R"("id": "deal-7")", R"("id": ")" + id.toUtf8() + '"');
    deal.replace(R"("title": "Rinnovo licenze Ferretti")", R"("title": ")" + title.toUtf8() + '"');
    return deal;
}

inline QByteArray dealSheetOverviewJson(const QString& id, const QString& title = QStringLiteral("Rinnovo licenze"))
{
    return R"({"deal":)" + dealSheetDealJson(id, title)
        + R"(,"contact":{"id":"c-12","contactName":"Giulia Neri","company":"Ferretti"},)"
        + R"("company":{"id":"co-3","name":" Ferretti Srl "}})";
}

// One constant serves every deal, so its dealId stays "d" whichever deal is asked for. The contact
// id matches the one in the overview, and the email has capitals, which matters to code that
// compares addresses.
inline const QByteArray dealSheetStakeholdersJson = R"([
  {"id":"s-1","workspaceId":"ws-1","dealId":"d","contactId":"c-12","role":"champion","sentiment":"positive",
   "notes":"Spinge il rinnovo","createdAt":1760000000000,"updatedAt":1760000000000,
   "contact":{"id":"c-12","workspaceId":"ws-1","company":"Ferretti","contactName":"Giulia Neri",
              "email":"Giulia.Neri@ferretti.it","createdAt":1760000000000,"updatedAt":1760000000000}}])";

// Four events, newest first, each 100,000 seconds older than the one before. The counts cover two
// interactions and one transcript, so the audit event is in the list but in no count.
inline QByteArray dealSheetTimelineJson(const QString& id)
{
    return R"({"deal":)" + dealSheetDealJson(id) + R"(,"events":[
      {"type":"interaction","intType":"email","summary":"Offerta inviata","at":1764500000000,
       "contactName":"Giulia Neri"},
      {"type":"interaction","intType":"call","notes":"Richiamare","at":1764400000000},
      {"type":"transcript","title":"Demo prodotto","summary":"Interesse forte","transcriptId":"t-1","at":1764300000000},
      {"type":"audit","op":"update","at":1764200000000}],"counts":{"interactions":2,"transcripts":1}})";
}

// Lets answers that should change nothing arrive: the event loop runs a little while.
inline void dealSheetSettle()
{
    (void)talvo::testing::waitUntil([] { return false; }, std::chrono::milliseconds(50));
}

// How often a signal was sent since it was made.
class DealSheetSignalCount {
public:
    template <class Object, class Signal>
    DealSheetSignalCount(Object* sender, Signal signal)
    {
        // The lambda holds a bare `this` and the connection has no context object, so nothing but
        // the destructor ties the connection to the counter's lifetime.
        connection_ = QObject::connect(sender, signal, [this] { ++count_; });
    }
    ~DealSheetSignalCount() { QObject::disconnect(connection_); }
    // A copy would share the connection, and its destructor would silence the original.
    DealSheetSignalCount(const DealSheetSignalCount&) = delete;
    DealSheetSignalCount& operator=(const DealSheetSignalCount&) = delete;
    int count() const { return count_; }

private:
    QMetaObject::Connection connection_;
    int count_ = 0;
};

// The order of the members matters: the client is built from the ones above it and, declared last,
// is destroyed before them.
struct DealSheetNetwork {
    talvo::testing::TestClock clock;
    talvo::testing::FakeCrmService crm;
    DealSheetToken tokens;
    QNetworkAccessManager network;
    std::optional<QString> workspace = QStringLiteral("ws-1");
    std::unique_ptr<net::APIClient> api;

    DealSheetNetwork()
    {
        net::APIClient::Options options;
        options.clock = &clock;
        // Asked through a function, so a test can change or clear `workspace` after the client is
        // built.
        options.workspaceId = [this] { return workspace; };
        api = std::make_unique<net::APIClient>(crm.baseUrl(), tokens, network, options);
    }

    // The three answers of a deal's sheet, each replaced when given.
    void serveDeal(const QString& id, std::optional<talvo::testing::FakeReply> overview = std::nullopt,
                   std::optional<talvo::testing::FakeReply> stakeholders = std::nullopt,
                   std::optional<talvo::testing::FakeReply> timeline = std::nullopt)
    {
        using talvo::testing::FakeReply;
        // An argument left out means the stock 200 answer, even if an earlier call scripted a
        // failure for that route; a test can therefore heal a deal by calling this again with the
        // id alone.
        const QString base = QStringLiteral("/api/deals/") + id;
        crm.route("GET", base + QStringLiteral("/overview"))
            .reply(overview.value_or(FakeReply::json(200, dealSheetOverviewJson(id))));
        crm.route("GET", base + QStringLiteral("/stakeholders"))
            .reply(stakeholders.value_or(FakeReply::json(200, dealSheetStakeholdersJson)));
        crm.route("GET", base + QStringLiteral("/timeline"))
            .reply(timeline.value_or(FakeReply::json(200, dealSheetTimelineJson(id))));
    }

    qsizetype requestsFor(const QString& id) const
    {
        qsizetype count = 0;
        // The slash after the id keeps similar ids apart: "d-1" matches /api/deals/d-1/overview
        // but not /api/deals/d-10/overview. Failed answers count too, so each complete round of a
        // sheet adds 3.
        for (const auto& request : crm.requests())
            if (request.path.startsWith(QStringLiteral("/api/deals/") + id + QLatin1Char('/')))
                ++count;
        return count;
    }
};

// The call's side of the live sheet, set by the test.
class ScriptedDealSheetSource final : public DealSheetLiveSource {
public:
    // Setting a field tells nobody; call touch() afterwards to emit changed().
    std::optional<QString> dealID;
    std::optional<QString> label;
    bool recording = true;
    QList<std::optional<QString>> emails;
    std::optional<coach::CallStageRef> stage;
    std::optional<coach::CopilotBrief> currentBrief;
    bool regenerating = false;
    bool declined = false;
    int regenerations = 0;

    std::optional<QString> linkedDealID() const override { return dealID; }
    std::optional<QString> linkedDealLabel() const override { return label; }
    bool isRecording() const override { return recording; }
    QList<std::optional<QString>> attendeeEmails() const override { return emails; }
    std::optional<coach::CallStageRef> currentStage() const override { return stage; }
    std::optional<coach::CopilotBrief> brief() const override { return currentBrief; }
    bool isRegeneratingBrief() const override { return regenerating; }
    bool briefRegenerationDeclined() const override { return declined; }
    // Only counts the call. `regenerating` and `currentBrief` stay as they are until the test sets
    // them.
    void regenerateBrief() override { ++regenerations; }
    void touch() { Q_EMIT changed(); }
};

} // namespace talvo::desk::testing
