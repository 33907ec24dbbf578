// The translation of a delivered meeting's AI note, against the fake CRM
// service and a real library store on disk: reuse of a stored language,
// forced requests, failures that leave everything as it was, the busy entry
// put back on every exit, the storage key, and the menu's texts and rule.

#include "DeliveryFixture.h"

#include "MeetingLibrary/MeetingContext.h"
#include "Support/Log.h"
#include "Talvo_Desk/MeetingDetail/MeetingTranslationModel.h"
#include "TestSupport/Coroutines.h"

#include <QVariantMap>

namespace talvo::desk::delivery_tests {
namespace {

using talvo::testing::FakeReply;

// A complete answer of the service. Its date is the instant 1741082400, which the forced test
// expects in the stored record; the "cached" field has no counterpart there.
const QByteArray translationAnswer =
    R"({"lang":"en","title":"Call with Rossi","summary":"The client wants an offer.","actionItems":["Send the offer"],)"
    R"("cached":false,"generatedAt":"2025-03-04T10:00:00Z","sourceHash":"h1"})";

// A record without a source hash. Some tests file it under "en" or "fr" on purpose: its content
// then differs from its key, which shows whether a value was replaced and whether a text follows
// the key or the record.
meeting::StoredTranslation storedSpanish()
{
    return {QStringLiteral("es"),
            QStringLiteral("Llamada"),
            QStringLiteral("Resumen."),
            {QStringLiteral("Enviar")},
            Date::fromSecondsSince1970(1741082400),
            std::nullopt};
}

// Puts a translation model between a store on disk, the delivery object that holds the busy
// entries, and a fake CRM. A test sets the meeting up, routes an answer, runs translate to its
// end, and then reads the model, the meeting, the recorded requests and the busy entry.
class MeetingTranslationTest : public DeliveryTest {
protected:
    // The expected texts are Italian, such as "Tradotta in Spagnolo", so those texts are loaded
    // for each test; one that needs another language loads it itself.
    void SetUp() override
    {
        DeliveryTest::SetUp();
        loadInterfaceTexts(QLocale(QLocale::Italian));
    }

    // A delivered meeting with an AI summary, on the fixture's backend.
    StoredMeetingPtr deliveredMeeting(const QString& transcriptID = QStringLiteral("tr-9"))
    {
        StoredMeetingPtr meeting = addTextMeeting();
        meeting->setRemoteTranscriptID(transcriptID);
        meeting->setDeliveryState(DeliveryState::delivered);
        meeting->setAiSummary(QStringLiteral("Il cliente vuole un'offerta."));
        // The row is on disk before any translation, so a translation found there later is one
        // that was saved afterwards.
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // The locale decides only which language the toggle asks for; the language of the texts comes
    // from loadInterfaceTexts. Store, delivery and clock are lent by pointer and must outlive the
    // model.
    std::unique_ptr<MeetingTranslationModel> model(StoredMeetingPtr meeting, QLocale locale = QLocale::c())
    {
        return std::make_unique<MeetingTranslationModel>(
            std::move(meeting), MeetingTranslationModel::Dependencies{store.get(), delivery.get(), &clock, locale});
    }

    // Runs the coroutine to its end, so the caller can check results on the next line. Tests that
    // need to look at the model in mid-request call toggleTranslation or trigger instead.
    void translate(MeetingTranslationModel& translation, TranslationLanguage language, bool force)
    {
        talvo::testing::runToCompletion(translation.translate(language, force));
    }

    // Filters by the end of the path, so that other traffic to the fake service does not count and
    // a wrongly built identifier still shows up.
    QList<talvo::testing::RecordedRequest> translateRequests() const
    {
        QList<talvo::testing::RecordedRequest> found;
        for (const auto& request : crm.requests())
            if (request.path.endsWith(QStringLiteral("/translate")))
                found.append(request);
        return found;
    }

    // Opens a second container on the file instead of asking the live store, so it sees only what
    // was really saved. A missing row gives an empty map, which fails the caller's comparison
    // without a null access.
    QMap<QString, meeting::StoredTranslation> translationsOnDisk() const
    {
        auto container = library::MeetingContainer::open(path(QStringLiteral("library/Library.store")));
        StoredMeetingPtr row = container->mainContext().fetch(QString::fromLatin1(meetingUuid));
        return row ? row->translations() : QMap<QString, meeting::StoredTranslation>{};
    }
};

TEST_F(MeetingTranslationTest, AStoredLanguageIsShownWithoutAskingTheService)
{
    StoredMeetingPtr meeting = deliveredMeeting();
    // Set in memory only: the reuse reads the meeting object, so no save is needed.
    meeting->setTranslations({{QStringLiteral("es"), storedSpanish()}});
    // Also a meeting that could no longer reach the service.
    meeting->setRemoteOrigin(QStringLiteral("https://crm.example.com"));
    auto translation = model(meeting);
    // Counts the signals sent while the model is working. Showing a stored language may signal a
    // change, but must not pass through the working state even for a moment.
    int workingChanges = 0;
    QObject::connect(translation.get(), &MeetingTranslationModel::changed, [&] {
        if (translation->isWorking())
            ++workingChanges;
    });
    translate(*translation, TranslationLanguage::es, false);
    EXPECT_EQ(translation->activeLanguage(), TranslationLanguage::es);
    // The whole record is compared, so it must be shown as stored, date and missing hash included.
    EXPECT_EQ(translation->activeTranslation(), storedSpanish());
    EXPECT_EQ(translation->badgeText(), QStringLiteral("Tradotta in Spagnolo"));
    EXPECT_EQ(translation->menuTitle(), QStringLiteral("Tradotta: Spagnolo"));
    EXPECT_TRUE(translateRequests().isEmpty());
    EXPECT_EQ(workingChanges, 0);
    EXPECT_FALSE(delivery->busyReason(meeting->id()));
}

TEST_F(MeetingTranslationTest, AForcedTranslationIsAskedForAndReplacesTheStoredOne)
{
    StoredMeetingPtr meeting = deliveredMeeting();
    // "en" holds the Spanish record, so a reused entry cannot be mistaken for the service's
    // English answer.
    meeting->setTranslations({{QStringLiteral("en"), storedSpanish()}, {QStringLiteral("es"), storedSpanish()}});
    store->save(QStringLiteral("test"));
    crm.route("POST", QStringLiteral("/api/transcripts/tr-9/translate")).reply(FakeReply::json(200, translationAnswer));
    auto translation = model(meeting);
    translate(*translation, TranslationLanguage::en, true);

    const auto requests = translateRequests();
    ASSERT_EQ(requests.size(), 1);
    // Both sides are parsed, so the order of the keys and the spacing do not matter.
    EXPECT_EQ(jsonOf(requests[0].body), jsonOf(R"({"lang":"en","scope":"note","force":true})"));
    // 1741082400 is 2025-03-04T10:00:00Z, the answer's own generatedAt, and not the time at which
    // the answer arrived.
    const meeting::StoredTranslation expected{QStringLiteral("en"),
                                              QStringLiteral("Call with Rossi"),
                                              QStringLiteral("The client wants an offer."),
                                              {QStringLiteral("Send the offer")},
                                              Date::fromSecondsSince1970(1741082400),
                                              QStringLiteral("h1")};
    EXPECT_EQ(meeting->translations().value(QStringLiteral("en")), expected);
    EXPECT_EQ(meeting->translations().value(QStringLiteral("es")), storedSpanish()) << "the other language stays";
    // The test does not save after translating, so finding the record on disk proves that the
    // translation saved it.
    EXPECT_EQ(translationsOnDisk().value(QStringLiteral("en")), expected) << "saved as store-translation";
    EXPECT_EQ(translation->activeLanguage(), TranslationLanguage::en);
    EXPECT_FALSE(translation->hasFeedback());
    EXPECT_FALSE(translation->isWorking());
}

TEST_F(MeetingTranslationTest, AFailedAnswerLeavesEverythingAsItWasAndPutsTheBusyEntryBack)
{
    struct Case {
        const char* name;
        FakeReply reply;
        // Empty means not busy. The value is both the starting state and the one expected after
        // the failure.
        std::optional<library::MeetingBusyReason> busyBefore;
    };
    // An answer with status 200 but no "lang" counts as a failure, just like a 500. The middle
    // case starts busy, so simply clearing the entry at the end would be caught.
    const Case cases[] = {
        {"an answer without lang, meeting not busy",
         FakeReply::json(200, R"({"title":"Call","summary":"S","actionItems":[]})"), std::nullopt},
        {"an answer without lang, meeting already delivering", FakeReply::json(200, R"({"title":"Call"})"),
         library::MeetingBusyReason::delivering},
        {"a server error", FakeReply::json(500, R"({"statusMessage":"boom"})"), std::nullopt},
    };
    StoredMeetingPtr meeting = deliveredMeeting();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One meeting serves all the cases, so its translations and its busy entry are set anew on
        // each pass.
        meeting->setTranslations({{QStringLiteral("es"), storedSpanish()}});
        delivery->setBusy(c.busyBefore, meeting->id());
        crm.route("POST", QStringLiteral("/api/transcripts/tr-9/translate")).reply(c.reply);
        auto translation = model(meeting);
        // Gives the model a language to keep: with nothing shown beforehand, the check that it
        // stays shown would say little.
        translate(*translation, TranslationLanguage::es, false); // shown from the store
        translate(*translation, TranslationLanguage::de, false);
        EXPECT_TRUE(translation->hasFeedback());
        EXPECT_EQ(translation->feedbackTone(), int(designkit::CalloutTone::error));
        EXPECT_FALSE(translation->feedbackText().isEmpty());
        EXPECT_FALSE(translation->isWorking());
        EXPECT_EQ(delivery->busyReason(meeting->id()), c.busyBefore);
        EXPECT_EQ(translation->activeLanguage(), TranslationLanguage::es) << "what was shown stays shown";
        // No "de" key may appear, not even one with an empty record.
        EXPECT_EQ(meeting->translations().keys(), QStringList{QStringLiteral("es")});
    }
}

// The failure is said in the interface's language without the service's
// answer; the log keeps the Italian text.
TEST_F(MeetingTranslationTest, AFailureIsSaidInTheInterfaceLanguageAndLoggedInItalian)
{
    // The body carries a recognisable technical text, so the checks can tell that it reaches
    // neither the message nor the log.
    crm.route("POST", QStringLiteral("/api/transcripts/tr-9/translate"))
        .reply(FakeReply::json(500, R"({"error":"TypeError: cannot read 'lang'"})"));
    StoredMeetingPtr meeting = deliveredMeeting();
    for (const auto& [language, said] :
         {std::pair{QLocale::Italian, "Errore 500."}, std::pair{QLocale::English, "Error 500."}}) {
        SCOPED_TRACE(said);
        ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
        auto translation = model(meeting);
        // Made anew on each pass and before the request, so the Italian line written in the first
        // pass cannot satisfy the check in the second.
        LogCapture log;
        translate(*translation, TranslationLanguage::de, false);
        EXPECT_EQ(translation->feedbackText(), QString::fromUtf8(said));
        EXPECT_TRUE(log.contains(u"MeetingTranslation", QtWarningMsg, u"non riuscita: Errore 500."))
            << log.dump().toStdString();
        EXPECT_FALSE(log.dump().contains(u"TypeError")) << log.dump().toStdString();
    }
}

// The running request replaces the earlier reason with aiExtraction, and the end puts the earlier
// one back: exactly two changes, with no empty state between or after them.
TEST_F(MeetingTranslationTest, TheMeetingIsBusyWhileTheRequestRuns)
{
    StoredMeetingPtr meeting = deliveredMeeting();
    // Set before the signal is connected, so the list holds only the changes made by the
    // translation.
    delivery->setBusy(library::MeetingBusyReason::finishedPanelOpen, meeting->id());
    QList<std::optional<library::MeetingBusyReason>> seen;
    // The reason is read inside the signal, so the entry must already be updated when busyChanged
    // is sent.
    QObject::connect(delivery.get(), &CrmDelivery::busyChanged,
                     [&] { seen.append(delivery->busyReason(meeting->id())); });
    crm.route("POST", QStringLiteral("/api/transcripts/tr-9/translate")).reply(FakeReply::json(200, translationAnswer));
    auto translation = model(meeting);
    translate(*translation, TranslationLanguage::en, false);
    EXPECT_EQ(seen,
              (QList<std::optional<library::MeetingBusyReason>>{library::MeetingBusyReason::aiExtraction,
                                                                library::MeetingBusyReason::finishedPanelOpen}));
}

// The key is the language that was asked for, while the badge names the one the service says it
// delivered. Asking for "de" and getting "pt" stores a "pt" record under "de" and shows
// "Portoghese".
TEST_F(MeetingTranslationTest, TheAnswerIsStoredUnderTheRequestedCode)
{
    StoredMeetingPtr meeting = deliveredMeeting();
    crm.route("POST", QStringLiteral("/api/transcripts/tr-9/translate"))
        .reply(FakeReply::json(200, R"({"lang":"pt","title":"Chamada"})"));
    auto translation = model(meeting);
    translate(*translation, TranslationLanguage::de, false);
    const meeting::StoredTranslation stored = meeting->translations().value(QStringLiteral("de"));
    EXPECT_EQ(meeting->translations().keys(), QStringList{QStringLiteral("de")});
    EXPECT_EQ(stored.lang, QStringLiteral("pt"));
    EXPECT_TRUE(stored.actionItems.isEmpty()) << "no next steps in the answer";
    // This answer has no generatedAt, so the clock handed to the model supplies the date.
    EXPECT_EQ(stored.generatedAt, clock.now()) << "dated when it arrived";
    EXPECT_EQ(translation->badgeText(), QStringLiteral("Tradotta in Portoghese"));

    crm.route("POST", QStringLiteral("/api/transcripts/tr-9/translate"))
        .reply(FakeReply::json(200, R"({"lang":"nl","title":"Gesprek"})"));
    // Another language is asked for here: "de" is stored by now and would be shown without a
    // request.
    translate(*translation, TranslationLanguage::fr, false);
    EXPECT_EQ(translation->badgeText(), QStringLiteral("Tradotta in nl")) << "a code the app does not list, unchanged";
}

// The identifier must not add path levels, a query or a fragment to the address. "/" becomes %2F,
// "?" %3F and "#" %23, while dots need no encoding and stay.
TEST_F(MeetingTranslationTest, ATranscriptIdWithSeparatorsStaysOneSegment)
{
    StoredMeetingPtr meeting = deliveredMeeting(QStringLiteral("../a/b?c#d"));
    // The route accepts anything in the identifier's place, so a wrongly encoded path is still
    // answered and then fails the exact comparison below, where the difference can be read.
    crm.routeMatching("POST", QRegularExpression(QStringLiteral("^/api/transcripts/.*/translate$")))
        .reply(FakeReply::json(200, translationAnswer));
    auto translation = model(meeting);
    translate(*translation, TranslationLanguage::en, false);
    const auto requests = translateRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, QStringLiteral("/api/transcripts/..%2Fa%2Fb%3Fc%23d/translate"));
    EXPECT_EQ(translation->activeLanguage(), TranslationLanguage::en);
}

// The two conditions are checked one after the other on the same model: first the transcript
// identifier, then an origin that belongs to a known backend. Each has its own message, and
// neither case reaches the service.
TEST_F(MeetingTranslationTest, NothingIsAskedWithoutADeliveryOrABackend)
{
    StoredMeetingPtr meeting = addTextMeeting();
    meeting->setAiSummary(QStringLiteral("Sintesi"));
    auto translation = model(meeting);
    translate(*translation, TranslationLanguage::en, false);
    EXPECT_EQ(translation->feedbackText(), qtTrId("mac.delivery.error.notDeliveredYet"));
    EXPECT_FALSE(translation->menuEnabled());
    EXPECT_EQ(translation->helpText(), QStringLiteral("Invia la riunione al CRM per poterla tradurre (Ctrl+T)"));

    meeting->setRemoteTranscriptID(QStringLiteral("tr-9"));
    // The identifier is there now, so the attempt gets past the first condition and stops at the
    // origin.
    meeting->setRemoteOrigin(QStringLiteral("https://crm.example.com"));
    translate(*translation, TranslationLanguage::en, false);
    EXPECT_EQ(translation->feedbackText(),
              CrmDelivery::DeliveryError(CrmDelivery::DeliveryError::Kind::unknownBackend).description());
    EXPECT_TRUE(translateRequests().isEmpty());
    // An attempt that ends before any request must not leave the meeting marked busy.
    EXPECT_FALSE(delivery->busyReason(meeting->id()));
}

// Enabling takes both values, while the help text looks only at the identifier: with "tr-9" and no
// summary the menu is off, yet the text is already the one about translating.
TEST_F(MeetingTranslationTest, TheMenuNeedsARemoteTranscriptAndASummary)
{
    StoredMeetingPtr meeting = addTextMeeting();
    auto translation = model(meeting);
    struct Case {
        const char* name;
        std::optional<QString> remoteID;
        // An empty optional means no summary. An optional holding an empty string is a summary and
        // enables the menu.
        std::optional<QString> summary;
        bool enabled;
        const char* help;
    };
    const Case cases[] = {
        {"neither", std::nullopt, std::nullopt, false, "Invia la riunione al CRM per poterla tradurre (Ctrl+T)"},
        {"a remote transcript without summary", QStringLiteral("tr-9"), std::nullopt, false,
         "Traduci le note IA con il CRM (Ctrl+T)"},
        {"an empty summary counts", QStringLiteral("tr-9"), QString(), true, "Traduci le note IA con il CRM (Ctrl+T)"},
        {"a summary without remote transcript", std::nullopt, QStringLiteral("S"), false,
         "Invia la riunione al CRM per poterla tradurre (Ctrl+T)"},
    };
    for (const Case& c : cases) {
        // The model was built before the loop, so it has to read the meeting at each call for
        // these changes to show.
        meeting->setRemoteTranscriptID(c.remoteID);
        meeting->setAiSummary(c.summary);
        EXPECT_EQ(translation->menuEnabled(), c.enabled) << c.name;
        EXPECT_EQ(translation->helpText(), QString::fromUtf8(c.help)) << c.name;
    }
}

// With nothing shown the menu is the six languages alone. With one shown, showOriginal goes above
// them and "again" below, each set apart by a divider.
TEST_F(MeetingTranslationTest, TheMenuListsTheLanguagesAndWhileOneIsShownTheWayBack)
{
    StoredMeetingPtr meeting = deliveredMeeting();
    // The record filed under "fr" is the Spanish one, so the check mark and the "again" text below
    // must follow the chosen language and not the record's content.
    meeting->setTranslations({{QStringLiteral("fr"), storedSpanish()}});
    auto translation = model(meeting);
    // Writes each entry as its id, with "*" when it is checked and "|" for a divider.
    const auto ids = [&] {
        QStringList list;
        for (const QVariant& entry : translation->entries()) {
            const QVariantMap map = entry.toMap();
            list.append(map.value(QStringLiteral("divider")).toBool() ? QStringLiteral("|")
                                                                      : map.value(QStringLiteral("id")).toString()
                                + (map.value(QStringLiteral("checked")).toBool() ? QStringLiteral("*") : QString()));
        }
        return list;
    };
    EXPECT_EQ(ids(),
              (QStringList{"language.it", "language.en", "language.es", "language.fr", "language.de", "language.pt"}));
    // The trigger returns without handing back anything to wait on, hence the wait, although the
    // stored language needs no answer from the service.
    translation->trigger(QStringLiteral("language.fr"));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return translation->activeLanguage().has_value(); }));
    EXPECT_EQ(ids(),
              (QStringList{"showOriginal", "|", "language.it", "language.en", "language.es", "language.fr*",
                           "language.de", "language.pt", "|", "again"}));
    EXPECT_EQ(translation->entries().back().toMap().value(QStringLiteral("text")).toString(),
              QStringLiteral("Traduci di nuovo in Francese"));
    // Going back takes effect within the call, so the next line can check it without waiting.
    translation->trigger(QStringLiteral("showOriginal"));
    EXPECT_FALSE(translation->activeLanguage());
    EXPECT_EQ(translation->badgeText(), QString());
}

TEST_F(MeetingTranslationTest, ToggleAsksForTheDefaultLanguageThenGoesBack)
{
    StoredMeetingPtr meeting = deliveredMeeting();
    crm.route("POST", QStringLiteral("/api/transcripts/tr-9/translate"))
        .reply(FakeReply::json(200, R"({"lang":"it","title":"Chiamata"})"));
    // A German locale gives Italian as the default language; the shown interface is not what
    // decides it.
    auto translation = model(meeting, QLocale(QLocale::German, QLocale::Germany));
    translation->toggleTranslation();
    // The model must be working as soon as the call returns, or the second toggle below would
    // start another request.
    EXPECT_TRUE(translation->isWorking());
    translation->toggleTranslation(); // ignored while working
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !translation->isWorking(); }));
    // Two toggles and one request: the second neither asked again nor was kept for later.
    ASSERT_EQ(translateRequests().size(), 1);
    EXPECT_EQ(jsonOf(translateRequests()[0].body).value(QStringLiteral("lang")).toString(), QStringLiteral("it"));
    EXPECT_EQ(translation->activeLanguage(), TranslationLanguage::it);
    // A language is shown by now, so this toggle goes back to the original and the number of
    // requests stays at 1.
    translation->toggleTranslation();
    EXPECT_FALSE(translation->activeLanguage());
    EXPECT_EQ(translateRequests().size(), 1);
}

TEST(TranslationLanguageDefault, ItalianUsersGetEnglishEveryoneElseItalian)
{
    struct Case {
        QLocale locale;
        TranslationLanguage expected;
    };
    // The C locale, which names no user language, is on the Italian side too.
    const Case cases[] = {
        {QLocale(QLocale::Italian, QLocale::Italy), TranslationLanguage::en},
        {QLocale(QLocale::English, QLocale::UnitedStates), TranslationLanguage::it},
        {QLocale(QLocale::German, QLocale::Germany), TranslationLanguage::it},
        {QLocale::c(), TranslationLanguage::it},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultTranslationLanguage(c.locale), c.expected) << c.locale.name().toStdString();
}

// The match is on the whole code and on its case: "EN" and "en-US" give no language, and neither
// does a null string.
TEST(TranslationLanguageCodes, OnlyTheSixExactCodes)
{
    QStringList codes;
    for (TranslationLanguage language : allTranslationLanguages())
        codes.append(code(language));
    // The order counts as well: it is the order in which the menu lists its language entries.
    EXPECT_EQ(codes, (QStringList{"it", "en", "es", "fr", "de", "pt"}));
    EXPECT_EQ(translationLanguage(QStringLiteral("pt")), TranslationLanguage::pt);
    EXPECT_FALSE(translationLanguage(QStringLiteral("EN")));
    EXPECT_FALSE(translationLanguage(QStringLiteral("en-US")));
    EXPECT_FALSE(translationLanguage(QString()));
}

} // namespace
} // namespace talvo::desk::delivery_tests
