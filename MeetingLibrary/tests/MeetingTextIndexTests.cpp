// The store's search index of summaries and transcripts: kept by every save
// (new meetings, changed texts, a rename, the trash, a purge, a capture that
// ends), made for a store written before it, and answering as a plain search
// of the folded texts answers.

#include "StoreTestSupport.h"

#include "MeetingLibrary/MeetingTextIndex.h"
#include "MeetingLibrary/TranscriptWordsFill.h"
#include "Models/Common/TextFolding.h"
#include "Models/Meeting/TranscriptText.h"

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <thread>

using namespace talvo;
using namespace talvo::library;
using namespace talvo::library::testing;

namespace {

// Transcripts that hold a phrase's words apart, together, glued, longer,
// with accents, beside other alphabets and digits.
const std::pair<const char*, const char*> phraseTranscripts[] = {
    {"apart", "Io: la fattura arriva domani; la versione elettronica no."},
    {"together", "Io: serve la fattura elettronica per il 2024."},
    {"glued", "Io: fatturaelettronica, tutto attaccato."},
    {"longer", "Io: le fatture elettroniche sono arrivate."},
    {"accented", "Io: questo è perfetto, città di Forlì."},
    {"alphabets", "Io: Ørsted-fattura e fattura\xc3\xb8 elettronica\xe2\x80\x94subito."},
    {"numbers", "Io: ordine 2024-17, riga 3."},
};

class MeetingTextIndexTest : public StoreFolderTest {
protected:
    sqlite::Connection& connection(MeetingStore& store) { return store.mainContext().container().connection(); }

    // Every index row, by meeting id.
    QMap<QString, textindex::Texts> indexedTexts(MeetingStore& store)
    {
        QStringList ids;
        for (const StoredMeetingPtr& meeting : store.mainContext().fetchAll())
            ids.append(meeting->id());
        const QHash<QString, qint64> rows = store.mainContext().storedRows(ids);
        QMap<QString, textindex::Texts> texts;
        QHash<qint64, QString> idsByRow;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            idsByRow.insert(it.value(), it.key());
        for (const char* table : {textindex::summaryTableName, textindex::transcriptTableName}) {
            sqlite::Statement statement = connection(store).prepare(QByteArray("SELECT rowid, folded FROM ") + table);
            while (statement.step()) {
                const qint64 row = statement.integer(0);
                EXPECT_TRUE(idsByRow.contains(row)) << "an index row without its meeting: " << row;
                textindex::Texts& entry = texts[idsByRow.value(row)];
                (table == textindex::summaryTableName ? entry.summary : entry.transcript) = statement.text(1).toUtf8();
            }
        }
        return texts;
    }

    // The index holds the folded summary and transcript of every stored
    // meeting not being captured, and nothing else; `awaiting` are meetings
    // whose stop has just written their last turns, indexed at the next open.
    void expectIndexAgreesWithTheRecords(MeetingStore& store, const QStringList& awaiting = {})
    {
        const QMap<QString, textindex::Texts> indexed = indexedTexts(store);
        QStringList settled;
        for (const StoredMeetingPtr& meeting : store.mainContext().fetchAll()) {
            if (meeting->isInCapture() || awaiting.contains(meeting->id())) {
                EXPECT_FALSE(indexed.contains(meeting->id())) << "being captured: " << meeting->id().toStdString();
                continue;
            }
            settled.append(meeting->id());
            ASSERT_TRUE(indexed.contains(meeting->id())) << "not indexed: " << meeting->id().toStdString();
            const textindex::Texts& texts = indexed[meeting->id()];
            EXPECT_EQ(texts.summary, models::foldedCaseAndAccents(meeting->aiSummary().value_or(QString())).toUtf8())
                << meeting->id().toStdString();
            EXPECT_EQ(texts.transcript,
                      models::foldedCaseAndAccents(meeting::transcriptTextWithoutNotes(meeting->rawText())).toUtf8())
                << meeting->id().toStdString();
        }
        EXPECT_EQ(indexed.size(), settled.size());
    }

    // The ids of the meetings whose indexed transcript holds the query.
    QStringList transcriptsHolding(MeetingStore& store, const QString& query)
    {
        const QSet<qint64> rows = textindex::transcriptMatches(connection(store), models::foldedForSearch(query));
        QStringList ids;
        for (const StoredMeetingPtr& meeting : store.mainContext().fetchAll())
            if (rows.contains(store.mainContext().storedRows({meeting->id()}).value(meeting->id())))
                ids.append(meeting->id());
        return ids;
    }

    // Settled meetings with these ids and transcripts, an hour apart.
    template <std::size_t count>
    void addTranscripts(MeetingStore& store, const std::pair<const char*, const char*> (&transcripts)[count])
    {
        double start = 1714580000.0;
        for (const auto& [id, text] : transcripts) {
            auto meeting = sampleMeeting(QString::fromLatin1(id), start += 3600);
            meeting->setRawText(QString::fromUtf8(text));
            store.mainContext().insert(meeting);
        }
        store.save(QStringLiteral("extra"));
    }

    // What the search must find: the ids of the settled meetings whose
    // transcript holds the query, by reading every one of them.
    QStringList transcriptsReadThrough(MeetingStore& store, const QString& query)
    {
        const QByteArray needle = models::foldedForSearch(query);
        QStringList ids;
        for (const StoredMeetingPtr& meeting : store.mainContext().fetchAll())
            if (!meeting->isInCapture()
                && models::foldedForSearch(meeting::transcriptTextWithoutNotes(meeting->rawText())).contains(needle))
                ids.append(meeting->id());
        return ids;
    }

    // The search finds what reading every transcript finds, query by query.
    template <typename Queries>
    void expectSearchFindsWhatReadingFinds(MeetingStore& store, const Queries& queries)
    {
        for (const char* query : queries) {
            SCOPED_TRACE(query);
            const QString text = QString::fromUtf8(query);
            EXPECT_EQ(transcriptsHolding(store, text), transcriptsReadThrough(store, text));
        }
    }

    // What a store was before the index kept the transcripts' words: the
    // same file without the words table and its fill.
    void forgetTheWords()
    {
        dropTables({textindex::transcriptWordsTableName, textindex::transcriptWordsFillTableName});
    }

    // The store's file with these tables of the index gone, as an older version left it.
    void dropTables(std::initializer_list<const char*> tables)
    {
        auto written = sqlite::Connection::open(location.storeURL(), sqlite::Connection::OpenMode::readWrite);
        for (const char* table : tables)
            written.execute(QByteArray("DROP TABLE ").append(table).constData());
        EXPECT_FALSE(textindex::exists(written));
    }

    // How many transcripts the words table holds, and how many the index has.
    qint64 transcriptsWithWords(MeetingStore& store)
    {
        return connection(store).queryInteger(
            QByteArray("SELECT count(*) FROM ").append(textindex::transcriptWordsTableName).append("_docsize"));
    }
    qint64 indexedTranscripts(MeetingStore& store)
    {
        return connection(store).queryInteger(
            QByteArray("SELECT count(*) FROM ").append(textindex::transcriptCharactersTableName));
    }

    // A connection of its own on the store's file, as the fill's thread has.
    sqlite::Connection secondConnection()
    {
        return sqlite::Connection::open(location.storeURL(), sqlite::Connection::OpenMode::readWrite);
    }

    // Settled meetings of varied words, a few dozen each out of a few
    // hundred, so that the words table is written in many segments.
    void addVariedTranscripts(MeetingStore& store, int count)
    {
        quint32 state = 97;
        const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 8; };
        double start = 1715580000.0;
        for (int i = 0; i < count; ++i) {
            QString text = QStringLiteral("Io:");
            for (int word = 0; word < 40; ++word)
                text += QStringLiteral(" parola%1").arg(next() % 400);
            auto meeting = sampleMeeting(QStringLiteral("varied-%1").arg(i), start += 3600);
            meeting->setRawText(text);
            store.mainContext().insert(meeting);
        }
        store.save(QStringLiteral("varied"));
    }

    // The settings of every table of the index, as the file holds them.
    static QMap<QByteArray, QStringList> indexSettings(sqlite::Connection& connection)
    {
        QMap<QByteArray, QStringList> settings;
        for (const char* table :
             {textindex::summaryTableName, textindex::transcriptTableName, textindex::transcriptWordsTableName}) {
            sqlite::Statement statement =
                connection.prepare(QByteArray("SELECT k, quote(v) FROM ") + table + "_config ORDER BY k");
            QStringList& rows = settings[table];
            while (statement.step())
                rows.append(statement.text(0) + QLatin1Char('=') + statement.text(1));
        }
        return settings;
    }
    static std::optional<qint64> wordsAutomerge(sqlite::Connection& connection)
    {
        sqlite::Statement statement = connection.prepare(
            QByteArray("SELECT v FROM ") + textindex::transcriptWordsTableName + "_config WHERE k = 'automerge'");
        if (!statement.step())
            return std::nullopt;
        return statement.integer(0);
    }
    // The words table's segments: FTS5 numbers its pages' rows by their
    // segment from bit 37 on.
    static qint64 wordsSegments(sqlite::Connection& connection)
    {
        return connection.queryInteger(QByteArray("SELECT count(DISTINCT rowid >> 37) FROM ")
                                           .append(textindex::transcriptWordsTableName)
                                           .append("_data WHERE rowid >= (1 << 37)")
                                           .constData());
    }
    static bool mergingKept(sqlite::Connection& connection)
    {
        sqlite::Statement statement =
            connection.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1");
        statement.bind(1, QString::fromLatin1(textindex::transcriptWordsMergingTableName));
        return statement.step() && statement.integer(0) == 1;
    }

    // Three settled meetings and one being recorded: a stored transcript with
    // accents, a recorded one made of turns and notes, one without a summary.
    void seed(MeetingStore& store)
    {
        auto cafe = sampleMeeting(QStringLiteral("cafe"));
        cafe->setRawText(QStringLiteral("Io: Un CAFFÈ a Forlì?\nInterlocutore: Sì, con Åsa e Ørsted."));
        cafe->setAiSummary(QStringLiteral("Prezzo concordato: 50% [sconto]*2?"));
        auto turns = sampleMeeting(QStringLiteral("turns"), 1714561200.0);
        turns->setRawText(QString());
        turns->setSegments({{0, 4, QStringLiteral("Io"), QStringLiteral("Parliamo dei tempi di consegna.")}});
        turns->setNotes({{QUuid::createUuid(), QStringLiteral("Appunto segreto"), 2}});
        auto plain = sampleMeeting(QStringLiteral("plain"), 1714564800.0);
        auto recording = sampleMeeting(QStringLiteral("recording"), 1714568400.0);
        recording->setCaptureState(CaptureState::recording);
        recording->setRawText(QStringLiteral("Io: Registrazione in corso."));
        for (const auto& meeting : {cafe, turns, plain, recording})
            store.mainContext().insert(meeting);
        store.save(QStringLiteral("seed"));
    }
};

TEST_F(MeetingTextIndexTest, everySaveKeepsTheIndexAsTheRecordsStand)
{
    auto store = openStore();
    seed(*store);
    expectIndexAgreesWithTheRecords(*store);
    const QMap<QString, textindex::Texts> seeded = indexedTexts(*store);
    // Accents and case folded (a letter of its own, as "ø", stays); the notes
    // of a recorded meeting are not its transcript.
    EXPECT_EQ(seeded[QStringLiteral("cafe")].transcript,
              QByteArray("io: un caffe a forli?\ninterlocutore: si, con asa e \xc3\xb8rsted."));
    EXPECT_EQ(seeded[QStringLiteral("turns")].transcript, QByteArray("io: parliamo dei tempi di consegna."));
    EXPECT_EQ(seeded[QStringLiteral("plain")].summary, QByteArray());

    MeetingContext& context = store->mainContext();
    QStringList awaiting;
    const auto step = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        change();
        store->save(QString::fromLatin1(what));
        expectIndexAgreesWithTheRecords(*store, awaiting);
    };
    step("rename", [&] { context.fetch(QStringLiteral("cafe"))->setTitle(QStringLiteral("Rinominata")); });
    EXPECT_EQ(indexedTexts(*store)[QStringLiteral("cafe")].transcript, seeded[QStringLiteral("cafe")].transcript);
    step("summary", [&] { context.fetch(QStringLiteral("plain"))->setAiSummary(QStringLiteral("Offerta ACCETTATA")); });
    EXPECT_EQ(indexedTexts(*store)[QStringLiteral("plain")].summary, QByteArray("offerta accettata"));
    step("turns", [&] {
        context.fetch(QStringLiteral("turns"))
            ->setSegments({{0, 4, QStringLiteral("Io"), QStringLiteral("Ora si parla di FATTURE.")}});
    });
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("fatture")), QStringList{QStringLiteral("turns")});
    EXPECT_TRUE(transcriptsHolding(*store, QStringLiteral("consegna")).isEmpty());
    step("trash", [&] { context.fetch(QStringLiteral("cafe"))->setDeletedAt(now); });
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("forli")), QStringList{QStringLiteral("cafe")});
    // A checkpoint of the recording writes its turns as rows: still no index rows.
    step("checkpoint", [&] {
        context.setSegmentsIncrementally(context.fetch(QStringLiteral("recording")),
                                         {{0, 3, QStringLiteral("Io"), QStringLiteral("Primo turno registrato.")}});
    });
    // The capture ends: its transcript is indexed from its turns.
    step("capture ended", [&] {
        const StoredMeetingPtr recording = context.fetch(QStringLiteral("recording"));
        recording->setRawText(QString());
        recording->setCaptureState(CaptureState::completed);
    });
    EXPECT_EQ(indexedTexts(*store)[QStringLiteral("recording")].transcript, QByteArray("io: primo turno registrato."));
    // A stop that writes the last turns as rows, as a recording's stop does,
    // costs no more for a long meeting: it is indexed at the next open.
    {
        auto stopped = sampleMeeting(QStringLiteral("stopped"), 1714572000.0);
        stopped->setRawText(QString());
        stopped->setCaptureState(CaptureState::recording);
        context.insert(stopped);
        store->save(QStringLiteral("start"));
        context.setSegmentsIncrementally(stopped, {{0, 3, QStringLiteral("Io"), QStringLiteral("Prima del fermo.")}});
        store->save(QStringLiteral("checkpoint"));
        context.setSegmentsIncrementally(stopped,
                                         {{0, 3, QStringLiteral("Io"), QStringLiteral("Prima del fermo.")},
                                          {3, 6, QStringLiteral("Io"), QStringLiteral("Fermata ORA.")}});
        stopped->setCaptureState(CaptureState::completed);
        store->save(QStringLiteral("meeting-stop"));
        awaiting = {QStringLiteral("stopped")};
        expectIndexAgreesWithTheRecords(*store, awaiting);
    }
    step("purge", [&] { context.remove(context.fetch(QStringLiteral("cafe"))); });
    EXPECT_FALSE(indexedTexts(*store).contains(QStringLiteral("cafe")));
    EXPECT_TRUE(transcriptsHolding(*store, QStringLiteral("forli")).isEmpty());
    // A new record under a stored id takes the row's place in the index too.
    step("insert over a stored id", [&] {
        auto again = sampleMeeting(QStringLiteral("plain"), 1714564800.0);
        again->setRawText(QStringLiteral("Io: Di nuovo qui."));
        context.insert(again);
    });
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("nuovo qui")), QStringList{QStringLiteral("plain")});

    // The index is on disk, not in memory; the stopped meeting is indexed now.
    store.reset();
    auto reopened = openStore();
    expectIndexAgreesWithTheRecords(*reopened);
    EXPECT_EQ(transcriptsHolding(*reopened, QStringLiteral("fermata ora")), QStringList{QStringLiteral("stopped")});
}

TEST_F(MeetingTextIndexTest, aQueryFindsThePlainSubstringsOfTheFoldedTexts)
{
    auto store = openStore();
    seed(*store);
    sqlite::Connection& db = connection(*store);
    struct Case {
        const char* query;
        QStringList transcripts;
    };
    const Case cases[] = {
        {"caffe a forli", {QStringLiteral("cafe")}},
        {"CAFFÈ A FORLÌ", {QStringLiteral("cafe")}},
        {"asa e ørsted", {QStringLiteral("cafe")}},
        {"forli?\ninter", {QStringLiteral("cafe")}}, // across a line
        {"io: ", {QStringLiteral("cafe"), QStringLiteral("turns"), QStringLiteral("plain")}},
        {"segreto", {}},                // a note
        {"registrazione in corso", {}}, // being recorded
        {"caffe a forlu", {}},
        {"si", {QStringLiteral("cafe")}}, // shorter than a run: read through, still right
        {"z", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(transcriptsHolding(*store, QString::fromUtf8(c.query)), c.transcripts);
    }
    // GLOB's own characters are taken as they are.
    const qint64 cafeRow = store->mainContext().storedRows({QStringLiteral("cafe")}).value(QStringLiteral("cafe"));
    ASSERT_GT(cafeRow, 0);
    const QHash<qint64, QByteArray> summaries = textindex::summaries(db, {cafeRow});
    EXPECT_EQ(summaries.value(cafeRow), QByteArray("prezzo concordato: 50% [sconto]*2?"));
    EXPECT_TRUE(textindex::transcriptHolds(db, cafeRow, models::foldedForSearch(QStringLiteral("forli?"))));
    EXPECT_FALSE(textindex::transcriptHolds(db, cafeRow, models::foldedForSearch(QStringLiteral("forl*"))));
    EXPECT_FALSE(textindex::transcriptHolds(db, cafeRow, models::foldedForSearch(QStringLiteral("[f]orli"))));
    EXPECT_EQ(textindex::characterCount(models::foldedForSearch(QStringLiteral("ØÅ"))), 2);
    EXPECT_EQ(textindex::characterCount(QByteArray("\xe4\xb8\xad\xe6\x96\x87x")), 3);
}

// A query of one or two characters holds no run of the index: it is found
// by the transcripts' characters and their runs' starts, and must find what
// reading every transcript finds, at a text's very end and in texts shorter
// than a run too.
TEST_F(MeetingTextIndexTest, aShortQueryFindsWhatReadingEveryTranscriptFinds)
{
    auto store = openStore();
    seed(*store);
    const std::pair<const char*, const char*> extra[] = {
        {"two", "Sì"},                                       // shorter than a run
        {"one", "É"},                                        // one character
        {"ending", "Io: la parola finale è zq"},             // a pair only at the very end
        {"quoted", "Io: disse \"ok\" e poi * e [x]?"},       // FTS5's and GLOB's own characters
        {"cjk", "Io: \xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97"}, // three bytes a character
    };
    addTranscripts(*store, extra);
    const auto readThrough = [&](const QString& query) { return transcriptsReadThrough(*store, query); };
    struct Case {
        const char* query;
        int found; // by reading every transcript, so that no case passes by finding nothing
    };
    const Case cases[] = {
        {"s", 5},
        {"S", 5},
        {"Ì", 7},
        {"si", 2},
        {"SÌ", 2},
        {"zq", 1},
        {"q", 1},
        {"z", 1},
        {"ø", 1},
        {"Ør", 1},
        {"é", 6},
        {"\"", 1},
        {"\"o", 1},
        {"k\"", 1},
        {"*", 1},
        {"?", 2},
        {"[x", 1},
        {"]?", 1},
        {"?\n", 1},
        {"\n", 2},
        {": ", 6},
        {"io", 6},
        {"xx", 0},
        {"w", 0},
        {"\xe4\xb8\xad", 1},
        {"\xe6\x96\x87\xe5\xad\x97", 1},
        {"\xe5\xad\x97", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const QString query = QString::fromUtf8(c.query);
        const QStringList expected = readThrough(query);
        EXPECT_EQ(expected.size(), c.found);
        EXPECT_EQ(transcriptsHolding(*store, query), expected);
    }

    // Kept by every save: a changed transcript, and a purge.
    store->mainContext().fetch(QStringLiteral("two"))->setRawText(QStringLiteral("Nò"));
    store->mainContext().remove(store->mainContext().fetch(QStringLiteral("ending")));
    store->save(QStringLiteral("after"));
    for (const char* query : {"si", "no", "zq", "q", "o"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(transcriptsHolding(*store, QString::fromUtf8(query)), readThrough(QString::fromUtf8(query)));
    }
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("no")),
              (QStringList{QStringLiteral("plain"), QStringLiteral("two")}));
}

// A phrase whose words a transcript holds apart holds every run of the
// phrase too: the words the index keeps must rule it out, and never rule out
// a transcript that holds the phrase, whatever stands around its words.
TEST_F(MeetingTextIndexTest, aPhraseIsFoundWhereItsWordsStandTogetherOnly)
{
    auto store = openStore();
    seed(*store);
    addTranscripts(*store, phraseTranscripts);
    const auto readThrough = [&](const QString& query) { return transcriptsReadThrough(*store, query); };
    struct Case {
        const char* query;
        int found; // by reading every transcript, so that no case passes by finding nothing
    };
    const Case cases[] = {
        {"fattura elettronica", 1},
        {"la fattura elettronica per", 1},
        {"fattura elett", 1},
        {"fattura el", 1},
        {"a elettronica", 1},
        {"fatture elettroniche", 1},
        {"fattur", 5},
        {"fattura", 4},
        {"e fattura", 1},
        {"fattura\xc3\xb8 elettronica", 1},
        {"-fattura e", 1},
        {"elettronica\xe2\x80\x94subito", 1},
        {"ica\xe2\x80\x94sub", 1},
        {"fatturaelettronica", 1},
        {"tura elettronica", 1},
        {"ura, elettronica", 0},
        {"versione elettronica no", 1},
        {"versione elettronica si", 0},
        {"e perfetto, citta di forli", 1},
        {"CITTÀ DI FORLÌ", 1},
        {"2024-17, riga", 1},
        {"ordine 2024", 1},
        {"per il 2024.", 1},
        {"il 20", 1},
        {"io: la", 1},
        {"io: ", 10},
        {": la fattura", 1},
        {"nessuna fattura elettronica", 0},
    };
    const auto expectAgreement = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.query);
            const QString query = QString::fromUtf8(c.query);
            EXPECT_EQ(transcriptsHolding(*store, query), readThrough(query));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(readThrough(QString::fromUtf8(c.query)).size(), c.found);
    }
    expectAgreement();

    // Kept by every save: a changed transcript, one moved to the trash, a purge.
    MeetingContext& context = store->mainContext();
    context.fetch(QStringLiteral("apart"))->setRawText(QStringLiteral("Io: ora la fattura elettronica c'è."));
    context.fetch(QStringLiteral("together"))->setRawText(QStringLiteral("Io: niente più fattura."));
    context.fetch(QStringLiteral("longer"))->setDeletedAt(now);
    context.remove(context.fetch(QStringLiteral("glued")));
    store->save(QStringLiteral("after"));
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("fattura elettronica")), QStringList{QStringLiteral("apart")});
    expectAgreement();
    // And from the file, as the next launch reads it.
    store.reset();
    store = openStore();
    expectAgreement();
}

TEST_F(MeetingTextIndexTest, anIndexMadeBeforeTheWordsGetsThemAfterItsOpening)
{
    {
        auto store = openStore();
        seed(*store);
    }
    dropTables({textindex::transcriptWordsTableName});
    auto store = openStore();
    EXPECT_TRUE(textindex::exists(connection(*store)));
    store->completeSearchIndex();
    store->waitForSearchIndex();
    EXPECT_FALSE(textindex::wordsFillPending(connection(*store)));
    expectIndexAgreesWithTheRecords(*store);
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("con asa e ørsted")), QStringList{QStringLiteral("cafe")});
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("dei tempi di consegna")),
              QStringList{QStringLiteral("turns")});
    EXPECT_TRUE(transcriptsHolding(*store, QStringLiteral("dei tempi di caffe")).isEmpty());
    // A transcript changed since is forgotten by its old words.
    store->mainContext()
        .fetch(QStringLiteral("turns"))
        ->setSegments({{0, 4, QStringLiteral("Io"), QStringLiteral("Tempi nuovi.")}});
    store->save(QStringLiteral("after"));
    EXPECT_TRUE(transcriptsHolding(*store, QStringLiteral("dei tempi di consegna")).isEmpty());
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("io: tempi nuovi")), QStringList{QStringLiteral("turns")});
}

// Queries of words that the transcripts above hold together, apart or not
// at all: a transcript that the words table lacks and that is taken as
// ruled out by them would be missing from what is found.
const char* const queriesOfWords[] = {
    "fattura elettronica",
    "la fattura elettronica per",
    "fattura el",
    "fatture elettroniche",
    "e fattura",
    "fattura\xc3\xb8 elettronica",
    "versione elettronica no",
    "citta di forli",
    "ordine 2024",
    "io: la",
    "con asa e ørsted",
    "dei tempi di consegna",
    "nessuna fattura elettronica",
    "elettronica c'e",
};

// A store whose index predates the words table opens without reading its
// transcripts for them; a search finds what reading every transcript finds
// before they are added, after one batch of them (the library changing
// meanwhile) and once they all are.
TEST_F(MeetingTextIndexTest, aStoreFromBeforeTheWordsFindsTheSameBeforeDuringAndAfterTheirFill)
{
    {
        auto store = openStore();
        seed(*store);
        addTranscripts(*store, phraseTranscripts);
    }
    forgetTheWords();
    auto store = openStore();
    EXPECT_TRUE(textindex::exists(connection(*store)));
    EXPECT_TRUE(textindex::wordsFillPending(connection(*store)));
    EXPECT_EQ(transcriptsWithWords(*store), 0) << "the opening read the transcripts for their words";
    const qint64 indexed = indexedTranscripts(*store);
    ASSERT_EQ(indexed, 10);
    const auto expectAgreement = [&](const char* when) {
        SCOPED_TRACE(when);
        expectSearchFindsWhatReadingFinds(*store, queriesOfWords);
    };
    expectAgreement("before the fill");
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("fattura elettronica")),
              QStringList{QStringLiteral("together")});

    // One batch, as a fill stopped there leaves the file: the seed's three
    // and the first of the phrases.
    {
        sqlite::Connection worker = secondConnection();
        EXPECT_FALSE(textindex::fillWords(worker, {.transcripts = 4}));
    }
    EXPECT_TRUE(textindex::wordsFillPending(connection(*store)));
    EXPECT_EQ(transcriptsWithWords(*store), 4);
    expectAgreement("after one batch");

    // Meanwhile the library changes, on both sides of where the fill stands.
    MeetingContext& context = store->mainContext();
    context.fetch(QStringLiteral("apart"))->setRawText(QStringLiteral("Io: ora la fattura elettronica c'è."));
    context.fetch(QStringLiteral("together"))->setRawText(QStringLiteral("Io: niente più fattura."));
    context.fetch(QStringLiteral("accented"))->setTitle(QStringLiteral("Rinominata"));
    context.fetch(QStringLiteral("longer"))->setDeletedAt(now);
    context.fetch(QStringLiteral("turns"))->setDeletedAt(now);
    context.remove(context.fetch(QStringLiteral("glued")));
    context.remove(context.fetch(QStringLiteral("cafe")));
    store->save(QStringLiteral("during"));
    const std::pair<const char*, const char*> added[] = {{"added", "Io: la fattura elettronica è pronta."}};
    addTranscripts(*store, added);
    expectAgreement("changed during the fill");
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("fattura elettronica")),
              (QStringList{QStringLiteral("apart"), QStringLiteral("added")}));

    store->completeSearchIndex();
    store->waitForSearchIndex();
    EXPECT_FALSE(textindex::wordsFillPending(connection(*store)));
    EXPECT_EQ(transcriptsWithWords(*store), indexedTranscripts(*store));
    expectIndexAgreesWithTheRecords(*store);
    expectAgreement("after the fill");
    store.reset();
    store = openStore();
    EXPECT_FALSE(textindex::wordsFillPending(connection(*store)));
    expectAgreement("reopened");
}

// A quit in the middle of the fill keeps what it did, and the next start
// goes on from there to the end; the store's own thread, stopped by the
// store's end wherever it stands, leaves the file as sound.
TEST_F(MeetingTextIndexTest, aFillStoppedByAQuitGoesOnAtTheNextStart)
{
    {
        auto store = openStore();
        seed(*store);
        addTranscripts(*store, phraseTranscripts);
    }
    forgetTheWords();
    const auto expectAgreement = [&](MeetingStore& store) { expectSearchFindsWhatReadingFinds(store, queriesOfWords); };
    QMap<QByteArray, QStringList> settings;
    {
        auto store = openStore();
        settings = indexSettings(connection(*store));
        // The quit comes after the first transcript of a batch.
        sqlite::Connection worker = secondConnection();
        EXPECT_FALSE(textindex::fillWords(worker, {}, [] { return true; }));
        EXPECT_EQ(transcriptsWithWords(*store), 1);
        const qint64 firstRow = store->mainContext().storedRows({QStringLiteral("cafe")}).value(QStringLiteral("cafe"));
        EXPECT_EQ(worker.queryInteger(
                      QByteArray("SELECT next FROM ").append(textindex::transcriptWordsFillTableName).constData()),
                  firstRow + 1);
        store->completeSearchIndex();
    }
    // The stopped fill put the words' merging back as it found it, and the
    // fill that follows does too.
    {
        sqlite::Connection file = secondConnection();
        EXPECT_EQ(indexSettings(file), settings);
        EXPECT_FALSE(mergingKept(file));
    }
    auto store = openStore();
    EXPECT_GE(transcriptsWithWords(*store), 1);
    expectAgreement(*store);
    store->completeSearchIndex();
    store->waitForSearchIndex();
    EXPECT_FALSE(textindex::wordsFillPending(connection(*store)));
    EXPECT_EQ(transcriptsWithWords(*store), indexedTranscripts(*store));
    expectAgreement(*store);
    EXPECT_EQ(indexSettings(connection(*store)), settings);
    EXPECT_FALSE(mergingKept(connection(*store)));
    // Once complete, another start has nothing to do.
    store.reset();
    store = openStore();
    store->completeSearchIndex();
    store->waitForSearchIndex();
    EXPECT_EQ(transcriptsWithWords(*store), indexedTranscripts(*store));
}

// The fill merges the words table's segments in steps of its own instead of
// FTS5's automatic merging, whatever the store had it set to: in the end the
// search finds what reading every transcript finds, the table holds no more
// segments than with automatic merging, and every table of the index has the
// settings it had.
TEST_F(MeetingTextIndexTest, theWordsFillMergesInStepsAndLeavesTheMergingAsTheStoreHadIt)
{
    struct Case {
        const char* name;
        std::optional<int> automerge; // the store's own setting; none: FTS5's default
    };
    const Case cases[] = {{"default", std::nullopt}, {"four", 4}, {"two", 2}, {"off", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        location.directory = path(QStringLiteral("data-") + QLatin1String(c.name));
        {
            auto store = openStore();
            addTranscripts(*store, phraseTranscripts);
            addVariedTranscripts(*store, 40);
        }
        forgetTheWords();
        {
            auto store = openStore();
            if (c.automerge)
                connection(*store).execute(QByteArray("INSERT INTO ")
                                               .append(textindex::transcriptWordsTableName)
                                               .append(" (")
                                               .append(textindex::transcriptWordsTableName)
                                               .append(", rank) VALUES ('automerge', ")
                                               .append(QByteArray::number(*c.automerge))
                                               .append(")")
                                               .constData());
        }
        // The same file filled as before, batch by batch with FTS5's merging.
        const QString automaticallyMerged = path(QStringLiteral("merged-") + QLatin1String(c.name));
        ASSERT_TRUE(QFile::copy(location.storeURL(), automaticallyMerged));
        const textindex::WordsFillBatch batch{.transcripts = 2, .mergePages = 2};

        auto store = openStore();
        const QMap<QByteArray, QStringList> settings = indexSettings(connection(*store));
        EXPECT_EQ(wordsAutomerge(connection(*store)), c.automerge);
        {
            TranscriptWordsFill fill(location.storeURL(), batch);
            fill.wait();
            EXPECT_TRUE(fill.completed());
        }
        EXPECT_FALSE(textindex::wordsFillPending(connection(*store)));
        EXPECT_EQ(transcriptsWithWords(*store), indexedTranscripts(*store));
        EXPECT_EQ(indexSettings(connection(*store)), settings);
        EXPECT_FALSE(mergingKept(connection(*store)));
        expectSearchFindsWhatReadingFinds(*store, queriesOfWords);
        const char* const generatedWords[] = {"parola17 parola", "io: parola3 parola", "parola399 parola0 parola"};
        expectSearchFindsWhatReadingFinds(*store, generatedWords);
        const qint64 segments = wordsSegments(connection(*store));
        EXPECT_EQ(segments, 1);

        sqlite::Connection before =
            sqlite::Connection::open(automaticallyMerged, sqlite::Connection::OpenMode::readWrite);
        while (!textindex::fillWords(before, batch)) {}
        const qint64 segmentsBefore = wordsSegments(before);
        EXPECT_LE(segments, segmentsBefore);
        // Where FTS5 merges at all, it leaves several: the merged-down table is better.
        if (c.automerge.value_or(4) > 0) {
            EXPECT_GT(segmentsBefore, 1);
        }
    }
}

// A process killed while the fill had the words' merging off leaves it off
// in the file; the next opening puts the store's setting back, and the fill
// that goes on, with its batches or with the merge down alone, puts it back
// again at its end.
TEST_F(MeetingTextIndexTest, aFillCutByACrashLeavesTheMergingOffUntilTheNextOpening)
{
    struct Case {
        const char* name;
        bool inItsBatches; // else once every batch was done, merging them down
    };
    const Case cases[] = {{"batches", true}, {"merging-down", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        location.directory = path(QStringLiteral("data-") + QLatin1String(c.name));
        {
            auto store = openStore();
            seed(*store);
            addTranscripts(*store, phraseTranscripts);
            addVariedTranscripts(*store, 24);
        }
        forgetTheWords();
        QMap<QByteArray, QStringList> settings;
        {
            auto store = openStore();
            settings = indexSettings(connection(*store));
        }
        // What the killed process did: its fill's statements, and nothing after them.
        {
            sqlite::Connection worker = secondConnection();
            textindex::pauseWordsMerging(worker);
            EXPECT_EQ(wordsAutomerge(worker), 0);
            QMap<QByteArray, QStringList> others = indexSettings(worker);
            others.remove(textindex::transcriptWordsTableName);
            QMap<QByteArray, QStringList> othersBefore = settings;
            othersBefore.remove(textindex::transcriptWordsTableName);
            EXPECT_EQ(others, othersBefore) << "the other tables' settings were touched";
            if (c.inItsBatches) {
                EXPECT_FALSE(textindex::fillWords(worker, {.transcripts = 4}));
                EXPECT_FALSE(textindex::mergeWordsStep(worker, 2, false)) << "one batch is no level to merge";
            } else {
                while (!textindex::fillWords(worker, {.transcripts = 4})) {}
                // Killed as the merge down began: a batch a segment.
                textindex::beginWordsMergeDown(worker);
                EXPECT_GT(wordsSegments(worker), 1) << "nothing left to merge down";
            }
        }
        {
            sqlite::Connection file = secondConnection();
            EXPECT_EQ(wordsAutomerge(file), 0);
            EXPECT_TRUE(mergingKept(file));
        }
        auto store = openStore();
        EXPECT_EQ(indexSettings(connection(*store)), settings) << "the opening did not put the merging back";
        EXPECT_FALSE(mergingKept(connection(*store)));
        EXPECT_EQ(textindex::wordsFillPending(connection(*store)), c.inItsBatches);
        EXPECT_EQ(textindex::wordsMergeDownPending(connection(*store)), !c.inItsBatches);
        expectSearchFindsWhatReadingFinds(*store, queriesOfWords);
        store->completeSearchIndex();
        store->waitForSearchIndex();
        EXPECT_FALSE(textindex::wordsFillPending(connection(*store)));
        EXPECT_FALSE(textindex::wordsMergeDownPending(connection(*store)));
        // The merge down the crash cut short is gone on with too.
        EXPECT_EQ(wordsSegments(connection(*store)), 1);
        EXPECT_EQ(transcriptsWithWords(*store), indexedTranscripts(*store));
        EXPECT_EQ(indexSettings(connection(*store)), settings);
        EXPECT_FALSE(mergingKept(connection(*store)));
        expectSearchFindsWhatReadingFinds(*store, queriesOfWords);
    }
}

// The fill's connection writes one short transaction after another: a save
// that meets one waits for it and takes the store once it is free, and a
// connection that meets a writer holding the store past its timeout gives
// up, having waited that long.
TEST_F(MeetingTextIndexTest, aSaveThatMeetsAnotherWriterWaitsForItWithinItsTimeout)
{
    auto store = openStore();
    seed(*store);
    std::atomic<bool> holding{false};
    std::thread writer([&] {
        sqlite::Connection other = secondConnection();
        other.execute("BEGIN IMMEDIATE");
        holding.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        other.execute("COMMIT");
    });
    while (!holding.load())
        std::this_thread::yield();
    store->mainContext().fetch(QStringLiteral("cafe"))->setTitle(QStringLiteral("Salvata dopo l'attesa"));
    store->save(QStringLiteral("waited"));
    writer.join();
    store.reset();
    store = openStore();
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("cafe"))->title(), QStringLiteral("Salvata dopo l'attesa"));

    sqlite::Connection holder = secondConnection();
    holder.execute("BEGIN IMMEDIATE");
    sqlite::Connection waiting = secondConnection();
    waiting.setBusyTimeout(40);
    QElapsedTimer waited;
    waited.start();
    try {
        waiting.execute("BEGIN IMMEDIATE");
        ADD_FAILURE() << "the store was taken from its writer";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.domain(), QLatin1String(StoreError::sqliteDomain));
        EXPECT_EQ(sqlite::primaryCode(error.code()), 5) << "not SQLITE_BUSY";
        EXPECT_GE(waited.elapsed(), 40);
    }
    holder.execute("COMMIT");
    waiting.execute("BEGIN IMMEDIATE");
    waiting.execute("COMMIT");
}

TEST_F(MeetingTextIndexTest, aStoreWrittenBeforeTheIndexGetsItWhenOpened)
{
    {
        auto store = openStore();
        seed(*store);
    }
    // What the library was before the index: the same tables without it.
    dropTables({textindex::summaryTableName, textindex::transcriptTableName});
    auto store = openStore();
    EXPECT_TRUE(textindex::exists(connection(*store)));
    expectIndexAgreesWithTheRecords(*store);
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("ørsted")), QStringList{QStringLiteral("cafe")});
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("tempi di consegna")), QStringList{QStringLiteral("turns")});
    // And keeps it from then on.
    store->mainContext().fetch(QStringLiteral("plain"))->setRawText(QStringLiteral("Io: Aggiornato."));
    store->save(QStringLiteral("after"));
    expectIndexAgreesWithTheRecords(*store);
}

TEST_F(MeetingTextIndexTest, anIndexMadeBeforeTheShortQueriesGetsTheirCharactersWhenOpened)
{
    {
        auto store = openStore();
        seed(*store);
    }
    dropTables({textindex::transcriptCharactersTableName});
    auto store = openStore();
    EXPECT_TRUE(textindex::exists(connection(*store)));
    expectIndexAgreesWithTheRecords(*store);
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("ø")), QStringList{QStringLiteral("cafe")});
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("Ì?")), QStringList{QStringLiteral("cafe")});
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("d.")), QStringList{QStringLiteral("cafe")});
    EXPECT_EQ(transcriptsHolding(*store, QStringLiteral("A.")), QStringList{QStringLiteral("turns")});
}

} // namespace
