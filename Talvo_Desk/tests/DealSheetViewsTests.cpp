// The deal sheet and the CRM picker loaded offscreen, fed from the fake CRM
// service, in Italian and English, light and dark (saved as screenshots for a
// person to look at): the sheet loading, loaded and failed, its retry; the
// picker searched and a hit clicked.

#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"

#include "DealSheetFixture.h"
#include "MeetingDocumentTestSupport.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QQuickItem>

#include <chrono>

namespace talvo::desk::testing {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;

using view_pages::modelPage;
using view_pages::ViewVariant;
using view_pages::viewVariants;

// Both bodies are placed inside the page made by modelPage and reach the view model through
// `page.model`. The sheet keeps 16 px on either side, so a 460 px page leaves it 428 px.
const char* const sheetBody = "    DealSheetView { x: 16; y: 16; width: parent.width - 32; model: page.model }";
const char* const pickerBody = "    EntityPickerView { anchors.fill: parent; model: page.model }";

// Loads the real QML views offscreen over real view models. The network and its clock live as long
// as one test, so the variants of a test that uses them share the time already advanced; stores,
// models and views are made anew for each variant.
class DealSheetViewsTest : public document_tests::SettingsFolderTest {
protected:
    // Loads `qml` with its model and theme, and tells whether that worked. The desk views are
    // installed first because the page names them while it loads. The page gets a bare pointer to
    // the model, so callers declare the model before the view: the view is then destroyed first.
    bool show(tt::ViewHarness& view, const QByteArray& qml, QObject* model, bool dark)
    {
        installDeskViews(view.engine(), appearance);
        view.attachClock(net.clock);
        return view.loadData(qml,
                             {{QStringLiteral("model"), QVariant::fromValue(model)}, {QStringLiteral("dark"), dark}});
    }

    DealSheetNetwork net;
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(DealSheetViewsTest, TheSheetLoadingLoadedAndFailed)
{
    const QByteArray page = modelPage("DealSheetViewModel", sheetBody, QSize(460, 900));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("sheet").toStdString());
        // Must be a named object: it holds the language for the rest of this round, and a
        // temporary would end on the same line.
        const document_tests::DocumentLocale locale(variant.language);
        // A fresh store for each variant. One kept from the previous round would already hold d-1,
        // and the loading state could not be seen.
        DealSheetStore store(*net.api, net.clock);
        // Holds the overview back until the loading state has been checked and photographed.
        ReplyGate gate;
        net.serveDeal(QStringLiteral("d-1"),
                      FakeReply::json(200, dealSheetOverviewJson(QStringLiteral("d-1"))).heldBy(gate));
        // Building the model starts the load, so the reply has to be scripted above. The address
        // given here is what puts the first stakeholder in the call.
        DealSheetViewModel model(
            store, DealSheetViewModel::Library{QStringLiteral("d-1"), {QStringLiteral("giulia.neri@ferretti.it")}},
            net.clock, [] { return QUrl(QStringLiteral("https://crm.example")); }, [](const QUrl&) {});
        tt::ViewHarness view(QSize(460, 900));
        ASSERT_TRUE(show(view, page, &model, variant.dark));
        // Lets time pass in the view so that it settles before it is examined; the same is done
        // after each change below.
        view.advance(100ms);
        EXPECT_TRUE(view.shown("dealSheet.headerSkeleton"));
        // An empty result means that no picture was saved.
        EXPECT_FALSE(view.saveScreenshot(variant.name("sheet-loading")).isEmpty());

        gate.release();
        // The view is advanced after the store is done, so the checks below see the loaded data
        // and not a frame from before.
        ASSERT_TRUE(tt::waitUntil([&] { return !store.isLoading(); }));
        view.advance(100ms);
        EXPECT_FALSE(view.shown("dealSheet.headerSkeleton"));
        EXPECT_TRUE(view.shown("dealSheet.stakeholders"));
        EXPECT_TRUE(view.shown("dealSheet.stakeholder.0.inCall"));
        // The role's emoji is drawn as a symbol of the icon theme; the chip's text is the word alone.
        EXPECT_TRUE(view.shown("dealSheet.stakeholder.0.roleSymbol"));
        // The lookup may yield null. The next line then compares an empty text, so the test
        // reports a mismatch instead of crashing.
        QQuickItem* roleSymbol = view.require("dealSheet.stakeholder.0.roleSymbol");
        EXPECT_EQ(roleSymbol ? roleSymbol->property("symbol").toString() : QString(), QStringLiteral("star.fill"));
        EXPECT_EQ(view.textOf("dealSheet.stakeholder.0.roleWord"), QStringLiteral("Champion"));
        EXPECT_TRUE(view.shown("dealSheet.interactions"));
        EXPECT_TRUE(view.shown("dealSheet.transcript"));
        EXPECT_TRUE(view.shown("dealSheet.statusSummary"));
        EXPECT_FALSE(view.shown("dealSheet.error"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("sheet-loaded")).isEmpty());
    }
}

// In a call, the brief's regenerate button: the turning arrow at rest, the
// progress indicator in its place while the preparation runs (the button
// then greyed and off), the arrow again once it is done.
TEST_F(DealSheetViewsTest, TheBriefsRegenerateButtonShowsTheRunningPreparation)
{
    const QByteArray page = modelPage("DealSheetViewModel", sheetBody, QSize(460, 900));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("sheet-live").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        DealSheetStore store(*net.api, net.clock);
        net.serveDeal(QStringLiteral("d-1"));
        ScriptedDealSheetSource live;
        live.dealID = QStringLiteral("d-1");
        // The brief is stamped first and the clock moved seven hours afterwards, which is past the
        // six-hour floor, so the button starts enabled. The clock is shared by the variants and
        // keeps moving forward; stamping with now() gives each round the same age.
        live.currentBrief = coach::CopilotBrief{QStringLiteral("## Obiettivo\n- budget"), net.clock.now()};
        net.clock.advance(std::chrono::hours(7));
        DealSheetViewModel model(
            store, live, net.clock, [] { return QUrl(QStringLiteral("https://crm.example")); }, [](const QUrl&) {});
        // The load is finished before the view exists, since this test looks at the button and not
        // at the loading.
        ASSERT_TRUE(tt::waitUntil([&] { return !store.isLoading(); }));
        tt::ViewHarness view(QSize(460, 900));
        ASSERT_TRUE(show(view, page, &model, variant.dark));
        view.advance(100ms);
        ASSERT_TRUE(view.shown("dealSheet.regenerate"));
        EXPECT_TRUE(view.shown("dealSheet.regenerate.symbol"));
        EXPECT_FALSE(view.shown("dealSheet.regenerate.spinner"));
        EXPECT_TRUE(view.require(QStringLiteral("dealSheet.regenerate"))->isEnabled());
        // The click goes through the button to the view model and on to the source, which counts
        // the request. The preparation itself is played by the test below.
        view.click(view.require(QStringLiteral("dealSheet.regenerate")));
        EXPECT_EQ(live.regenerations, 1);

        // Reports the preparation as running. The view must follow the source and not the click,
        // so nothing changes until touch() announces it.
        live.regenerating = true;
        live.touch();
        view.advance(300ms);
        EXPECT_TRUE(view.shown("dealSheet.regenerate.spinner")) << "the preparation runs";
        EXPECT_FALSE(view.shown("dealSheet.regenerate.symbol"));
        // Off while the preparation runs, so that a second click cannot ask for another one.
        EXPECT_FALSE(view.require(QStringLiteral("dealSheet.regenerate"))->isEnabled());
        EXPECT_FALSE(view.saveScreenshot(variant.name("sheet-live-regenerating")).isEmpty());

        live.regenerating = false;
        // The new brief is stamped now and therefore not due again. For that reason the checks
        // below look at the arrow and not at whether the button is enabled.
        live.currentBrief = coach::CopilotBrief{QStringLiteral("## Obiettivo\n- budget e tempi"), net.clock.now()};
        live.touch();
        view.advance(100ms);
        EXPECT_FALSE(view.shown("dealSheet.regenerate.spinner"));
        EXPECT_TRUE(view.shown("dealSheet.regenerate.symbol"));
        // Also fails the variant if the views logged warnings on the way, such as broken bindings.
        view.checkNoWarnings();
    }
}

TEST_F(DealSheetViewsTest, AFailedSheetRetriesWithForceFromItsButton)
{
    const QByteArray page = modelPage("DealSheetViewModel", sheetBody, QSize(460, 640));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("failed").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        // Each variant has its own network, so the refusal scripted here and the requests counted
        // below belong to this round alone.
        DealSheetNetwork network;
        DealSheetStore store(*network.api, network.clock);
        // Just the overview is refused. One failed reply is enough for the sheet to show its error
        // and the retry button.
        network.serveDeal(QStringLiteral("d-9"), FakeReply::json(503, "{}"));
        DealSheetViewModel model(
            store, DealSheetViewModel::Library{QStringLiteral("d-9"), {}}, network.clock,
            [] { return QUrl(QStringLiteral("https://crm.example")); }, [](const QUrl&) {});
        ASSERT_TRUE(tt::waitUntil([&] { return !store.isLoading(); }));
        tt::ViewHarness view(QSize(460, 640));
        // The steps of show() are written out here because that helper attaches the clock of the
        // fixture's network, which this test does not use.
        installDeskViews(view.engine(), appearance);
        ASSERT_TRUE(view.loadData(
            page, {{QStringLiteral("model"), QVariant::fromValue(&model)}, {QStringLiteral("dark"), variant.dark}}));
        view.advance(100ms);
        ASSERT_TRUE(view.shown("dealSheet.error"));
        ASSERT_TRUE(view.shown("dealSheet.retry"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("sheet-failed")).isEmpty());

        // Counted before the click, so that the requests of the failed load do not enter the
        // result.
        const qsizetype before = network.requestsFor(QStringLiteral("d-9"));
        // Replaces the refusal before the click; otherwise the retry would meet the same 503
        // again.
        network.serveDeal(QStringLiteral("d-9"));
        view.click(view.require(QStringLiteral("dealSheet.retry")));
        EXPECT_TRUE(store.isLoading()) << "the retry is a forced load of a sheet that has no time";
        ASSERT_TRUE(tt::waitUntil([&] { return !store.isLoading(); }));
        view.advance(100ms);
        // The retry repeats all three requests of a load, not only the one that failed.
        EXPECT_EQ(network.requestsFor(QStringLiteral("d-9")), before + 3);
        EXPECT_FALSE(view.shown("dealSheet.error"));
        EXPECT_TRUE(view.shown("dealSheet.chips"));
    }
}

// A target that only notes what it was asked.
class NotingLinkTarget final : public EntityLinkTarget {
public:
    // Entries have the form type:id, for instance "deal:d-1". The list also stands for the link
    // itself: hasLink() is true while it has entries.
    QStringList linked;
    Kind kind() const override { return Kind::meeting; }
    bool hasLink() const override { return !linked.isEmpty(); }
    // Accepts whatever it is given. A refusal seen in the test therefore comes from the picker's
    // model, before the target is asked.
    Outcome link(const QString& type, const QString& id, const QString&) override
    {
        linked.append(type + QLatin1Char(':') + id);
        return Outcome::linked;
    }
    void unlink() override { linked.clear(); }
};

TEST_F(DealSheetViewsTest, ThePickerSearchesAndLinksTheClickedHit)
{
    const QByteArray page = modelPage("EntityPickerViewModel", pickerBody, QSize(580, 540));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("picker").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        DealSheetNetwork network;
        // The same four hits answer any query. Their order matters, as the clicks below go by
        // index: 0 is the deal and 2 the company.
        network.crm.route("GET", "/api/search").reply(FakeReply::json(200, R"([
              {"type":"deal","id":"d-1","label":"Rinnovo licenze Ferretti","snippet":"Proposta inviata · 18.500 €"},
              {"type":"contact","id":"c-1","label":"Giulia Neri","snippet":"Ferretti Srl"},
              {"type":"company","id":"co-1","label":"Ferretti Srl"},
              {"type":"transcript","id":"t-1","label":"Demo prodotto"}])"));
        auto owned = std::make_unique<NotingLinkTarget>();
        // Taken before the target is moved into the model, as `owned` is null afterwards. The
        // reference stays valid while the model owns the target.
        NotingLinkTarget& target = *owned;
        EntityPickerViewModel model(*network.api, network.clock, std::move(owned), nullptr);
        tt::ViewHarness view(QSize(580, 540));
        installDeskViews(view.engine(), appearance);
        view.attachClock(network.clock);
        ASSERT_TRUE(view.loadData(
            page, {{QStringLiteral("model"), QVariant::fromValue(&model)}, {QStringLiteral("dark"), variant.dark}}));
        view.advance(50ms);
        EXPECT_TRUE(view.shown("picker.empty"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("picker-empty")).isEmpty());

        // The click gives the field the focus that the typed keys need.
        view.click(view.require(QStringLiteral("picker.search")));
        view.typeText(QStringLiteral("fer"));
        // The text must have reached both the model and the field. The sizes below catch a field
        // that takes keys but has collapsed in the layout.
        EXPECT_EQ(model.query(), QStringLiteral("fer"));
        QQuickItem* field = view.require(QStringLiteral("picker.search"));
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("fer"));
        EXPECT_GT(field->width(), 100);
        EXPECT_GT(field->height(), 10) << field->height();
        // Gives the search time to start after the last key; the reply then comes through the
        // event loop, hence the wait.
        view.advance(320ms);
        // Not searching is also true before a search has begun, so hits are required as well.
        ASSERT_TRUE(tt::waitUntil([&] { return !model.isSearching() && !model.hits().isEmpty(); }));
        view.advance(100ms);
        ASSERT_TRUE(view.shown("picker.hit.0"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("picker-hits")).isEmpty());

        view.click(view.require(QStringLiteral("picker.hit.2"))); // a company: refused
        view.advance(50ms);
        EXPECT_TRUE(view.shown("picker.error"));
        // The company was stopped before it reached the target; a target that had been asked would
        // have noted it.
        EXPECT_TRUE(target.linked.isEmpty());
        EXPECT_FALSE(view.saveScreenshot(variant.name("picker-refused")).isEmpty());

        // A changed query clears the refusal, and the wait below requires that. Without it the
        // error could still be on show when the deal is clicked.
        model.setQuery(QStringLiteral("ferr"));
        view.advance(320ms);
        ASSERT_TRUE(tt::waitUntil([&] { return !model.isSearching() && model.errorMessage().isEmpty(); }));
        view.advance(100ms);
        view.click(view.require(QStringLiteral("picker.hit.0")));
        // Exactly one entry: the deal was linked once, and the refused company left nothing
        // behind.
        EXPECT_EQ(target.linked, QStringList{QStringLiteral("deal:d-1")});
        view.advance(50ms);
        // The button to remove the link appears because the target now reports one.
        EXPECT_TRUE(view.shown("picker.removeLink"));
    }
}

} // namespace
} // namespace talvo::desk::testing
