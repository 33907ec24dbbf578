/*
 * Tests the deal sheet's view model from two sides. The rules that need no data are called
 * directly as static functions, while the other tests run a sheet over a real store, a scripted
 * network and a clock that the tests move themselves. A test scripts the replies first, because
 * building a sheet with a known deal already starts its load, then waits with settle() and reads
 * the sheet's texts and flags. A live sheet takes its deal from a scripted source, whose fields
 * are changed and then announced with touch().
 */
#include "Talvo_Desk/DealSheet/DealSheetLiveSource.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"

#include "DealSheetFixture.h"

#include "Support/Texts.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace talvo::desk::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;

class DealSheetViewModelTest : public ::testing::Test {
protected:
    // Reloads the Italian texts before each fixture test, since the loaded language outlives a
    // test: the one that ends in English would otherwise leave its language to whatever runs next.
    void SetUp() override { loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy)); }

    // Declared before the store, which is built from this network's api and clock. Members are
    // destroyed in reverse order, so the store goes before what it refers to.
    DealSheetNetwork net;
    DealSheetStore store{*net.api, net.clock};
    ScriptedDealSheetSource live;
    // Receives the addresses the sheet asks to open, in call order, in place of a browser.
    QList<QUrl> opened;
    QUrl origin = QUrl(QStringLiteral("https://crm.example"));

    // Builds a sheet that follows `live`. Both callbacks capture the fixture, so the returned
    // sheet must not outlive the test; as a local of the test body it is destroyed first.
    std::unique_ptr<DealSheetViewModel> liveSheet()
    {
        auto model = std::make_unique<DealSheetViewModel>(
            store, live, net.clock, [this] { return origin; }, [this](const QUrl& url) { opened.append(url); });
        // Pins the locale of the sheet so that its formatting does not hang on the machine running
        // the test.
        model->setLocale(QLocale(QStringLiteral("it_IT")));
        return model;
    }
    // Builds a sheet for one fixed deal. `emails` are the addresses of the people in the meeting,
    // from which a stakeholder is marked as being in the call.
    std::unique_ptr<DealSheetViewModel> librarySheet(const QString& id, QSet<QString> emails = {})
    {
        auto model = std::make_unique<DealSheetViewModel>(
            store, DealSheetViewModel::Library{id, std::move(emails)}, net.clock, [this] { return origin; },
            [this](const QUrl& url) { opened.append(url); });
        model->setLocale(QLocale(QStringLiteral("it_IT")));
        return model;
    }
    // Waits for the store's running load to end. A failed ASSERT leaves just this helper, so after
    // a timeout the calling test is marked as failed but still runs its remaining lines.
    void settle()
    {
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !store.isLoading(); }));
    }
};

// Initials come from the first two words, not the first and last: "giulia maria neri" gives GM.
// Runs of blanks do not count as words, and a name with no word at all gives a question mark.
TEST(DealSheetRules, Initials)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("  giulia   maria  neri "), QStringLiteral("GM")},
        {QStringLiteral("Marco"), QStringLiteral("M")},
        {QString(), QStringLiteral("?")},
        {QStringLiteral("   "), QStringLiteral("?")},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DealSheetViewModel::initials(name), expected) << name.toStdString();
}

TEST(DealSheetRules, EmailsAreTrimmedOfBlanksAndLowerCased)
{
    // Four entries leave one address: the absent, blank and null ones are dropped, and the tab is
    // trimmed like a space.
    EXPECT_EQ(DealSheetViewModel::normalizedEmails(
                  {QStringLiteral(" Giulia.Neri@Ferretti.it\t"), std::nullopt, QStringLiteral("  "), QString()}),
              QSet<QString>{QStringLiteral("giulia.neri@ferretti.it")});
}

TEST(DealSheetRules, InteractionTitlesAndIcons)
{
    struct Case {
        std::optional<QString> type;
        std::optional<QString> direction;
        // A row may hold nullptr here only if its type is a recognised one, because the loop then
        // dereferences the kind to get its label.
        const char* titleKey; // nullptr: the type's own label
        const char* icon;
    };
    // Types are matched with their case: "Email" is not recognised and gets the same generic title
    // and icon as no type. The direction changes the title just for inbound and outbound email; an
    // internal email or an inbound call falls back to the type's label.
    const Case cases[] = {
        {QStringLiteral("Email"), std::nullopt, "mac.copilot.sheet.interaction", "circle.fill"},
        {std::nullopt, std::nullopt, "mac.copilot.sheet.interaction", "circle.fill"},
        {QStringLiteral("email"), QStringLiteral("inbound"), "mac.copilot.sheet.emailInbound", "envelope.fill"},
        {QStringLiteral("email"), QStringLiteral("outbound"), "mac.copilot.sheet.emailOutbound", "envelope.fill"},
        {QStringLiteral("email"), QStringLiteral("internal"), nullptr, "envelope.fill"},
        {QStringLiteral("call"), QStringLiteral("inbound"), nullptr, "phone.fill"},
        {QStringLiteral("linkedin"), std::nullopt, nullptr, "link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.value_or(QStringLiteral("none")).toStdString());
        const auto kind = DealSheetViewModel::interactionKind(c.type);
        const QString expected = c.titleKey ? qtTrId(c.titleKey) : models::label(*kind);
        EXPECT_EQ(DealSheetViewModel::interactionTitle(kind, c.direction), expected);
        // Two empty texts would compare equal above, so the expected one is also required to say
        // something.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(DealSheetViewModel::interactionIcon(kind), QString::fromLatin1(c.icon));
    }
}

TEST(DealSheetRules, ValueChip)
{
    const QLocale it(QStringLiteral("it_IT"));
    const QLocale en(QStringLiteral("en_US"));
    // An absent, zero, negative or non-finite amount gives an empty text, whatever the currency.
    EXPECT_EQ(DealSheetViewModel::valueText(std::nullopt, QStringLiteral("EUR"), it), QString());
    EXPECT_EQ(DealSheetViewModel::valueText(0.0, QStringLiteral("EUR"), it), QString());
    EXPECT_EQ(DealSheetViewModel::valueText(-5.0, QStringLiteral("EUR"), it), QString());
    EXPECT_EQ(DealSheetViewModel::valueText(std::nan(""), QStringLiteral("EUR"), it), QString());
    EXPECT_EQ(DealSheetViewModel::valueText(std::numeric_limits<double>::infinity(), QString(), it), QString());
    // The amount lies exactly between two whole euros, so either rounding is accepted: 18.500 to
    // the even neighbour or 18.501 upwards. The empty currency is taken as euro, which the sign
    // below confirms.
    const QString euro = DealSheetViewModel::valueText(18500.5, QString(), it);
    EXPECT_TRUE(euro.contains(QStringLiteral("18.501")) || euro.contains(QStringLiteral("18.500")))
        << euro.toStdString();
    EXPECT_TRUE(euro.contains(QStringLiteral("\u20AC"))) << euro.toStdString();
    // The comma is the Italian decimal separator; its absence shows that the cents are gone.
    EXPECT_FALSE(euro.contains(QLatin1Char(','))) << euro.toStdString();
    const QString dollars = DealSheetViewModel::valueText(1200, QStringLiteral("USD"), en);
    EXPECT_EQ(dollars, QStringLiteral("$1,200"));
    // Swiss francs keep their code in front of the amount, whereas dollars and euros get a sign.
    EXPECT_EQ(DealSheetViewModel::valueText(1200, QStringLiteral("CHF"), en), QStringLiteral("CHF1,200"));
    // Euros as English writes them, with the sign, not the code.
    EXPECT_EQ(DealSheetViewModel::valueText(18501, QStringLiteral("EUR"), en), QStringLiteral("\u20AC18,501"));
    EXPECT_EQ(DealSheetViewModel::valueText(18501, QString(), QLocale(QStringLiteral("en_GB"))),
              QStringLiteral("\u20AC18,501"));
}

TEST(DealSheetRules, CrmPagesTakeTheIdAsOneSegment)
{
    const QUrl origin(QStringLiteral("https://crm.example"));
    EXPECT_EQ(DealSheetViewModel::crmPageUrl(origin, QStringLiteral("deals"), QStringLiteral("d-1"))->toString(),
              QStringLiteral("https://crm.example/deals/d-1"));
    // The slash, question mark and equals sign of the id are percent-encoded, so the id stays one
    // path segment and can neither climb to another page nor add a query.
    EXPECT_EQ(DealSheetViewModel::crmPageUrl(origin, QStringLiteral("transcripts"), QStringLiteral("../settings?x=1"))
                  ->toString(QUrl::FullyEncoded),
              QStringLiteral("https://crm.example/transcripts/..%2Fsettings%3Fx%3D1"));
    // Encoding leaves dots as they are, so "." and ".." would still be resolved as path steps, and
    // an empty id would name the list instead of a deal. These give no URL.
    for (const char* refused : {"", ".", ".."})
        EXPECT_FALSE(DealSheetViewModel::crmPageUrl(origin, QStringLiteral("deals"), QString::fromLatin1(refused)));
}

TEST_F(DealSheetViewModelTest, ALibrarySheetLoadsShowsAndOpensItsDeal)
{
    net.serveDeal(QStringLiteral("d-1"));
    auto sheet = librarySheet(QStringLiteral("d-1"), {QStringLiteral("giulia.neri@ferretti.it")});
    // Read before any reply is handled: the header is a skeleton and the title a placeholder.
    EXPECT_TRUE(sheet->showsHeaderSkeleton());
    EXPECT_EQ(sheet->title(), qtTrId("mac.copilot.deal.unnamed"));
    settle();
    EXPECT_FALSE(sheet->showsHeaderSkeleton());
    EXPECT_EQ(sheet->title(), QStringLiteral("Rinnovo licenze"));
    EXPECT_EQ(sheet->subtitle(), QStringLiteral("Ferretti Srl \u00B7 Giulia Neri"));
    EXPECT_FALSE(sheet->stageChip().isEmpty());
    EXPECT_FALSE(sheet->healthChip().isEmpty());
    EXPECT_TRUE(sheet->nextAction().contains(QStringLiteral("Chiamare Giulia")));
    EXPECT_TRUE(sheet->hasStatusSummary());
    EXPECT_EQ(sheet->statusRecap(), QStringList{QStringLiteral("Proposta inviata")});
    // Asserted, not merely expected, because first() on an empty list is not allowed.
    ASSERT_EQ(sheet->stakeholders().size(), 1);
    const QVariantMap person = sheet->stakeholders().first().toMap();
    EXPECT_EQ(person.value(QStringLiteral("initials")).toString(), QStringLiteral("GN"));
    // True because the address given to librarySheet above matches this stakeholder's.
    EXPECT_TRUE(person.value(QStringLiteral("inCall")).toBool());
    ASSERT_EQ(sheet->interactions().size(), 2);
    EXPECT_EQ(sheet->interactions().at(1).toMap().value(QStringLiteral("body")).toString(),
              QStringLiteral("Richiamare"));
    EXPECT_TRUE(sheet->hasTranscript());
    EXPECT_EQ(sheet->transcriptTitle(), QStringLiteral("Demo prodotto"));
    EXPECT_TRUE(sheet->errorText().isEmpty());

    // Both pages are built on the origin returned by the fixture's callback; the deal goes by its
    // own id and the transcript by the one in the loaded data.
    sheet->openDeal();
    sheet->openTranscript();
    EXPECT_EQ(opened,
              (QList<QUrl>{QUrl(QStringLiteral("https://crm.example/deals/d-1")),
                           QUrl(QStringLiteral("https://crm.example/transcripts/t-1"))}));

    // Shown again 299 s later: nothing sent; at 300 s it reloads.
    net.clock.advance(299s);
    sheet->appear();
    EXPECT_FALSE(store.isLoading());
    // 299 s and 1 s make 300 s since the load. The appearance at 299 s must not have restarted
    // that count, or nothing would be sent here.
    net.clock.advance(1s);
    sheet->appear();
    EXPECT_TRUE(store.isLoading());
    // The earlier data stays on show while the reload runs.
    EXPECT_EQ(sheet->title(), QStringLiteral("Rinnovo licenze"));
    settle();
}

TEST_F(DealSheetViewModelTest, SubtitleAndEmptyStates)
{
    const QByteArray deal = dealSheetDealJson(QStringLiteral("d-2"));
    // The company is present with an empty name while the contact names another one, which
    // separates an empty name from a missing company. The events reply succeeds with an empty
    // list.
    net.serveDeal(QStringLiteral("d-2"),
                  FakeReply::json(200,
                                  R"({"deal":)" + deal
                                      + R"(,"company":{"id":"co","name":""},"contact":{"id":"c","company":"Altro"}})"),
                  std::nullopt, FakeReply::json(200, R"({"deal":)" + deal + R"(,"events":[]})"));
    auto sheet = librarySheet(QStringLiteral("d-2"));
    settle();
    EXPECT_EQ(sheet->subtitle(), QString()); // an empty company name does not fall back
    // The history may be called empty here because its request succeeded; compare the failed load
    // in the next test.
    EXPECT_TRUE(sheet->showsNoInteractions());
    EXPECT_FALSE(sheet->hasTranscript());
}

TEST_F(DealSheetViewModelTest, AFailedLoadShowsTheErrorAndRetriesWithForce)
{
    net.serveDeal(QStringLiteral("d-3"), FakeReply::json(500, R"({"error":"giù"})"), std::nullopt,
                  FakeReply::json(500, "{}"));
    auto sheet = librarySheet(QStringLiteral("d-3"));
    settle();
    EXPECT_FALSE(sheet->errorText().isEmpty());
    EXPECT_TRUE(sheet->canRetry());
    EXPECT_FALSE(sheet->showsNoInteractions()); // a partial load never claims an empty history
    net.serveDeal(QStringLiteral("d-3"));
    // The clock has not moved since the failure, so it is the force of the retry that sends the
    // requests. While it runs, the button is off but the old error stays until the load succeeds.
    sheet->retry();
    EXPECT_FALSE(sheet->canRetry());
    EXPECT_FALSE(sheet->errorText().isEmpty());
    settle();
    EXPECT_TRUE(sheet->errorText().isEmpty());
    // Three requests for the failed load and three for the retry.
    EXPECT_EQ(net.requestsFor(QStringLiteral("d-3")), 6);
}

// The service's refusal in the interface's language, without its body.
TEST_F(DealSheetViewModelTest, AFailedLoadIsSaidInTheInterfaceLanguageWithoutTheAnswer)
{
    // Each language has its own deal id, so the second round starts a load of its own in the
    // shared store.
    const struct {
        QLocale::Language language;
        const char* id;
        const char* said;
    } cases[] = {
        {QLocale::Italian, "d-it", "Scheda non caricata: Errore 503."},
        {QLocale::English, "d-en", "The sheet could not be loaded: Error 503."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        ASSERT_TRUE(loadInterfaceTexts(QLocale(c.language)));
        net.serveDeal(QString::fromLatin1(c.id), FakeReply::json(503, R"({"trace":"pool exhausted"})"),
                      FakeReply::json(503, "{}"), FakeReply::json(503, "{}"));
        auto sheet = librarySheet(QString::fromLatin1(c.id));
        settle();
        // The exact comparison also proves that "pool exhausted" from the reply is not shown. The
        // sheet's locale is Italian in both rounds, so the language of the message comes from the
        // loaded texts.
        EXPECT_EQ(sheet->errorText(), QString::fromUtf8(c.said));
    }
}

TEST_F(DealSheetViewModelTest, TheLiveSheetFollowsTheLinkedDeal)
{
    net.serveDeal(QStringLiteral("a"));
    ReplyGate gate;
    // The gate holds back the overview of deal b, so the state between choosing the deal and
    // receiving it can be examined.
    net.serveDeal(
        QStringLiteral("b"),
        FakeReply::json(200, dealSheetOverviewJson(QStringLiteral("b"), QStringLiteral("Deal B"))).heldBy(gate));
    auto sheet = liveSheet();
    EXPECT_FALSE(sheet->hasDeal());
    // Without a linked deal nothing is requested.
    EXPECT_EQ(net.crm.requests().size(), 0);

    live.dealID = QStringLiteral("a");
    live.touch();
    settle();
    EXPECT_EQ(sheet->title(), QStringLiteral("Rinnovo licenze"));

    live.dealID = QStringLiteral("b");
    live.label = QStringLiteral("Etichetta B");
    live.touch();
    // Until deal b arrives, the title is the live source's label and not the title of deal a. The
    // lists are emptied as well, so no person or interaction of a is shown under b.
    EXPECT_EQ(sheet->title(), QStringLiteral("Etichetta B"));
    EXPECT_TRUE(sheet->showsHeaderSkeleton());
    EXPECT_TRUE(sheet->stakeholders().isEmpty());
    EXPECT_TRUE(sheet->interactions().isEmpty());
    gate.release();
    settle();
    EXPECT_EQ(sheet->title(), QStringLiteral("Deal B"));

    // Unlinking empties the sheet at once, although the store has already loaded both deals.
    live.dealID.reset();
    live.touch();
    EXPECT_FALSE(sheet->hasDeal());
    EXPECT_TRUE(sheet->stakeholders().isEmpty());
}

TEST_F(DealSheetViewModelTest, TheStageChipTakesTheCallsStageOnlyForTheDealsOwnStatus)
{
    net.serveDeal(QStringLiteral("a"));
    // Set before the sheet is built, so the sheet picks the deal up without a touch().
    live.dealID = QStringLiteral("a");
    auto sheet = liveSheet();
    settle();
    const QString statusLabel = sheet->stageChip();
    live.stage = coach::CallStageRef{QStringLiteral("proposal_sent"), QStringLiteral("Proposta")};
    live.touch();
    EXPECT_EQ(sheet->stageChip(), QStringLiteral("Proposta"));
    // A call stage whose key differs from the deal's own status is ignored, and the chip goes back
    // to the label noted before the call had a stage.
    live.stage = coach::CallStageRef{QStringLiteral("negotiation"), QStringLiteral("Trattativa")};
    live.touch();
    EXPECT_EQ(sheet->stageChip(), statusLabel);
    // Nobody is in the call without a detected meeting.
    EXPECT_FALSE(sheet->stakeholders().first().toMap().value(QStringLiteral("inCall")).toBool());
    // The live addresses are normalised before the comparison: blanks and capitals do not prevent
    // the match.
    live.emails = {QStringLiteral(" GIULIA.NERI@ferretti.it ")};
    live.touch();
    EXPECT_TRUE(sheet->stakeholders().first().toMap().value(QStringLiteral("inCall")).toBool());
}

TEST_F(DealSheetViewModelTest, TheBriefFloorIsSixHoursOnTheClock)
{
    live.dealID = QStringLiteral("a");
    net.serveDeal(QStringLiteral("a"));
    auto sheet = liveSheet();
    settle();
    EXPECT_TRUE(sheet->canRegenerateBrief()); // no brief yet
    EXPECT_EQ(sheet->regenerateHelp(), qtTrId("mac.copilot.sheet.brief.regenerate.help"));

    // The brief is stamped with the present time, and 21599 s later it is one second short of six
    // hours (21600 s).
    live.currentBrief = coach::CopilotBrief{QStringLiteral("## Obiettivo\n- budget"), net.clock.now()};
    net.clock.advance(21599s);
    live.touch();
    EXPECT_FALSE(sheet->isBriefDue());
    EXPECT_FALSE(sheet->canRegenerateBrief());
    EXPECT_FALSE(sheet->regenerateProminent());
    EXPECT_NE(sheet->regenerateHelp(), qtTrId("mac.copilot.sheet.brief.regenerate.help"));
    // The heading and the bullet of the brief's text become one line each.
    EXPECT_EQ(sheet->briefLines().size(), 2);
    EXPECT_TRUE(sheet->briefFloorLine().isEmpty());
    // The explanation of the floor appears once a regeneration was declined; being too early is
    // not enough by itself.
    live.declined = true;
    live.touch();
    EXPECT_FALSE(sheet->briefFloorLine().isEmpty());

    // Reaches 21600 s exactly, which already counts as due.
    net.clock.advance(1s);
    live.touch();
    EXPECT_TRUE(sheet->isBriefDue());
    EXPECT_TRUE(sheet->canRegenerateBrief());
    sheet->regenerateBrief();
    EXPECT_EQ(live.regenerations, 1);
    // A brief that is due still cannot be regenerated when the call is not being recorded.
    live.recording = false;
    live.touch();
    EXPECT_FALSE(sheet->canRegenerateBrief());

    // With no earlier brief to keep on show, a running preparation is drawn as a skeleton.
    live.currentBrief.reset();
    live.regenerating = true;
    live.touch();
    EXPECT_TRUE(sheet->showsBriefSkeleton());
    EXPECT_TRUE(sheet->briefFloorLine().isEmpty()); // declined without a brief shows no floor
}

} // namespace
} // namespace talvo::desk::testing
