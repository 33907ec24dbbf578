/*
 * Checks the Italian and English text tables three ways: against each other, against the keys that
 * C++, QML and settings sources use, and against what the text functions return at run time.
 * readTable parses a .ts file straight from the source tree, while collectSources and the two key
 * scanners turn the tree into a list of uses with file and line. The run-time tests first install
 * a language with loadInterfaceTexts or useInterfaceLanguage and then compare its answers with the
 * parsed table or with fixed wording. The installed table and the default QLocale belong to the
 * whole process, so a test that expects a language's wording must install that language itself.
 * The last groups of tests hold the wording itself to house rules on full stops, capitals and
 * vocabulary.
 */
#include "Support/Texts.h"

#include "BuildPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace talvo {
namespace {

// ---------------------------------------------------------------------------
// The two tables as the .ts files hold them.

struct Table {
    // An id lands in this map or in counted, never in both, because readTable refuses an id that
    // either map already holds.
    QMap<QString, QString> texts;       // id -> translation
    QMap<QString, QStringList> counted; // id -> its forms, for numerus="yes"
    // One line for each fault found while reading. A translation reported here is not stored, so
    // its id also counts as absent unless an earlier entry with the same id was accepted.
    QStringList problems;

    // Asks for the id in either form, plain or counted. Whether the two languages agree on the
    // form is a separate check.
    bool holds(const QString& id) const { return texts.contains(id) || counted.contains(id); }
};

// Returns a table in every case and reports trouble through problems, so an unreadable file gives
// empty maps. Callers that loop over the entries first assert that texts is not empty, or their
// loops would pass without testing anything.
Table readTable(const QString& path)
{
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.problems.append(QStringLiteral("%1 non leggibile").arg(path));
        return table;
    }
    QXmlStreamReader xml(&file);
    // Both values outlive one turn of the loop: they are read at the message element and used when
    // its translation element comes up later.
    QString id;
    bool numerus = false;
    // atEnd() also turns true on a parse error, so malformed XML ends the loop with the entries
    // read so far; the error itself is reported after the loop.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"message") {
            // toString() makes a copy, because the attribute's view points into the reader's own
            // data, which the next read may replace.
            id = xml.attributes().value(QLatin1String("id")).toString();
            numerus = xml.attributes().value(QLatin1String("numerus")) == u"yes";
            if (id.isEmpty())
                table.problems.append(QStringLiteral("messaggio senza id alla riga %1").arg(xml.lineNumber()));
        } else if (xml.name() == u"translation" && !id.isEmpty()) {
            // Read before the element's content: once the reader moves on, attributes() no longer
            // describes this translation.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A counted entry holds one <numerusform> per grammatical number.
            QStringList forms;
            QString translation;
            if (numerus) {
                // readNextStartElement() returns false at the end tag of the translation, which
                // ends the loop there. Each child must be consumed whole, by reading or by
                // skipping it, or the reader would stop inside the child and the loop would end at
                // the wrong tag.
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"numerusform")
                        forms.append(xml.readElementText());
                    else
                        xml.skipCurrentElement();
                }
            } else {
                // With its default behaviour readElementText() raises an XML error on a child
                // element, so markup inside a plain translation shows up as invalid XML after the
                // loop.
                translation = xml.readElementText();
            }
            // The first rule that applies decides, so a translation gives one problem at most. One
            // form with %n is enough: {"un'altra", "altre %n"} is accepted because the singular
            // may leave its number out, while {"un'altra", "altre"} is reported.
            if (type == u"vanished" || type == u"obsolete")
                table.problems.append(QStringLiteral("%1: traduzione %2").arg(id, type));
            else if (table.holds(id))
                table.problems.append(QStringLiteral("%1: id ripetuto").arg(id));
            else if (numerus && (forms.size() < 2 || forms.contains(QString())))
                table.problems.append(QStringLiteral("%1: forme del plurale mancanti o vuote").arg(id));
            else if (numerus && !forms.filter(QStringLiteral("%n")).size())
                table.problems.append(QStringLiteral("%1: nessuna forma con %n").arg(id));
            else if (numerus)
                table.counted.insert(id, forms);
            else if (translation.trimmed().isEmpty())
                table.problems.append(QStringLiteral("%1: traduzione vuota").arg(id));
            else
                table.texts.insert(id, translation);
            // With the id cleared, a second translation inside the same message is passed over
            // instead of being reported as a repeated id.
            id.clear();
        }
    }
    // Covers the errors that ended the loop early, which would otherwise look like a table that is
    // merely short.
    if (xml.hasError())
        table.problems.append(QStringLiteral("XML non valido: %1").arg(xml.errorString()));
    return table;
}

// Builds the path from the source directory the build recorded; "it" gives
// Support/i18n/talvo_it.ts below it.
QString tablePath(const char* language)
{
    return QString::fromUtf8(build::sourceDir)
        + QStringLiteral("/Support/i18n/talvo_%1.ts").arg(QLatin1String(language));
}

// ---------------------------------------------------------------------------
// Key uses in C++ and QML sources.

// Comments go, strings stay, line breaks stay so that line numbers hold.
QString withoutComments(const QString& source, bool singleQuotedStrings)
{
    QString out;
    out.reserve(source.size());
    const qsizetype size = source.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = source[i];
        // At the last character this is a null QChar, which matches none of the markers below, so
        // nothing is read past the end.
        const QChar next = i + 1 < size ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            // Stops on the line break without consuming it; the next turn copies it as ordinary
            // code and the line count holds.
            while (i < size && source[i] != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            i += 2;
            while (i < size && !(source[i] == u'*' && i + 1 < size && source[i + 1] == u'/')) {
                if (source[i] == u'\n')
                    out += u'\n';
                ++i;
            }
            // In a comment that is never closed this moves past the end of the source, which the
            // loop's i < size condition allows for.
            i += 2;
        } else if (c == u'"' || (c == u'\'' && singleQuotedStrings)) {
            // The opening quote is kept in c, so a string ends only at the same kind of quote and
            // may hold the other kind. An unclosed string ends at the line break, which keeps one
            // stray quote from swallowing the rest of the source.
            out += c;
            ++i;
            while (i < size && source[i] != c && source[i] != u'\n') {
                // Copies the backslash here and the escaped character on the following line, so \"
                // inside a string doesn't end it.
                if (source[i] == u'\\' && i + 1 < size)
                    out += source[i++];
                out += source[i++];
            }
            // Copies the closing quote, or the line break that ended an unclosed string. At the
            // end of the source there is nothing left to copy.
            if (i < size)
                out += source[i++];
        } else if (c == u'\'') {
            // A C++ character literal ('"', '\''); a digit separator (1'000) passes as it is.
            const qsizetype end = source.indexOf(u'\'', i + (next == u'\\' ? 3 : 2));
            // For '\'' the search starts three characters on, past the escaped quote, and finds
            // the real end at distance 3. In 1'000'000 each quote follows a digit, so it is copied
            // alone. At i = 0 the character tested is the quote itself, which is no letter or
            // digit. A '"' that was not taken whole would open a string and swap inside and
            // outside for the rest of the line.
            if (end > i && end - i <= 4 && !source[i - (i > 0 ? 1 : 0)].isLetterOrNumber()) {
                out += source.mid(i, end - i + 1);
                i = end + 1;
            } else {
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// One place where a key is read. The line counts from 1, so that a failure can be printed as
// path:line.
struct KeyUse {
    QString key;
    int line = 0;
    bool counted = false; // through countedText()
};

// The key sits in group 2 for Qt's id functions, in group 5 for text() and countedText(), and in
// group 7 for textFor() and textIn(); group 3 holds the name of the helper. The back references
// \1, \4 and \6 demand the same quote at both ends. keyUses reads the groups by number, so a new
// group in the pattern shifts what it reads. The pattern is compiled once, on first use.
const QRegularExpression& keyUsePattern()
{
    // Any literal given to Qt's id functions is a key. Our own text() and
    // countedText() helpers count only when called plainly or with talvo::,
    // not as a member (label.text(...), item->text(...)) or another
    // namespace's text, and only with a dotted key, optionally followed by
    // C-style placeholders; so do textFor() and textIn(), whose key follows
    // the language.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:\b(?:qtTrId|qsTrId|QT_TRID_NOOP|QT_TRID_N_NOOP)\s*\(\s*(["'])([^"'\\\n]*)\1)"
                       R"(|(?:\btalvo::|(?<![\w.:>$]))(text|countedText)\s*\(\s*(["']))"
                       R"(([A-Za-z][A-Za-z0-9_]*(?:\.[A-Za-z0-9_]+)+(?: %[A-Za-z@]+)*)\4)"
                       R"x(|(?:\btalvo::|(?<![\w.:>$]))(?:textFor|textIn)\s*\(\s*[^,"'()]*(?:\([^()"']*\))?[^,"'()]*,)x"
                       R"(\s*(["'])([A-Za-z][A-Za-z0-9_]*(?:\.[A-Za-z0-9_]+)+(?: %[A-Za-z@]+)*)\6))"));
    return pattern;
}

// Finds the calls in the source once its comments are gone. The qml flag makes single quotes
// delimit strings, as they do in JavaScript, whereas in C++ they enclose a character.
QList<KeyUse> keyUses(const QString& source, bool qml)
{
    const QRegularExpression& pattern = keyUsePattern();
    const QString code = withoutComments(source, qml);
    QList<KeyUse> uses;
    auto it = pattern.globalMatch(code);
    while (it.hasNext()) {
        const auto match = it.next();
        // Only one of the three alternatives takes part in a match, and the groups of the others
        // come back null, so the first key that is not null is the one that was found.
        const QString key = !match.captured(2).isNull() ? match.captured(2)
            : !match.captured(5).isNull()               ? match.captured(5)
                                                        : match.captured(7);
        // Counts the line breaks before the start of the call, which is right only because
        // withoutComments keeps every one of them. A call spread over several lines is reported at
        // the line of its function name.
        const int line = static_cast<int>(code.left(match.capturedStart()).count(u'\n')) + 1;
        // Group 3 is null for Qt's functions and for textFor() and textIn(), so those uses are
        // recorded as plain.
        uses.append({key, line, match.captured(3) == u"countedText"});
    }
    return uses;
}

// The texts of a settings table's rows (`<Class>.settings`, read by
// cmake/SettingsCompiler.cmake): TITLE "key" and DETAIL "key", outside the
// table's "#" comments.
QList<KeyUse> settingsTableKeyUses(const QString& table)
{
    // Asks for a dotted key right after the keyword, so a TITLE with undotted words is not a use,
    // and neither is the quoted value of another keyword such as KEY.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(\b(?:TITLE|DETAIL)\s+"([A-Za-z][A-Za-z0-9_]*(?:\.[A-Za-z0-9_]+)+)")re"));
    QList<KeyUse> uses;
    const QStringList lines = table.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Takes what stands before the first "#", or the whole line if there is none. The lines
        // are matched one at a time, so a keyword and its key have to share a line.
        const QString code = lines.at(i).section(u'#', 0, 0);
        auto it = pattern.globalMatch(code);
        while (it.hasNext())
            uses.append({it.next().captured(1), static_cast<int>(i) + 1, false});
    }
    return uses;
}

// The flags choose the scanner: settingsTable sends the text to settingsTableKeyUses, otherwise
// keyUses reads it as QML or as C++. collectSources sets one of them at most.
struct SourceFile {
    QString path;
    bool qml = false;
    bool settingsTable = false;
};

// Appends to files as it goes down the tree. binaryDir must be a canonical path, since it is
// compared with the canonical path of each folder.
void collectSources(const QDir& folder, const QString& binaryDir, QList<SourceFile>& files)
{
    // Without NoDotAndDotDot the listing would include the folder itself and its parent, and the
    // recursion would not end. Sorting by name keeps the order of the reported uses stable between
    // runs.
    const auto entries = folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            const QString name = entry.fileName();
            // The tests folder is left out because its samples, such as "mac.not.a.use", would be
            // taken for real uses and reported as missing. Build folders could bring in generated
            // sources.
            if (name == u"build" || name == u"tests" || name.startsWith(u'.') || entry.canonicalFilePath() == binaryDir)
                continue;
            collectSources(QDir(entry.filePath()), binaryDir, files);
        } else {
            const QString suffix = entry.suffix();
            if (suffix == u"cpp" || suffix == u"h")
                files.append({entry.filePath(), false});
            else if (suffix == u"qml")
                files.append({entry.filePath(), true});
            else if (suffix == u"settings")
                files.append({entry.filePath(), false, true});
        }
    }
}

// ---------------------------------------------------------------------------

TEST(InterfaceTextTables, HoldTheSameKeysEachWithAText)
{
    const Table italian = readTable(tablePath("it"));
    const Table english = readTable(tablePath("en"));
    // The collected problems are the failure message, and EXPECT lets the test go on, so one run
    // names the problems of both tables.
    EXPECT_TRUE(italian.problems.isEmpty()) << italian.problems.join(u'\n').toStdString();
    EXPECT_TRUE(english.problems.isEmpty()) << english.problems.join(u'\n').toStdString();
    // Two empty tables would agree with each other, so the comparison below means something only
    // when there are entries.
    ASSERT_FALSE(italian.texts.isEmpty());

    // The difference is taken in both directions so that a failure says which language lacks the
    // key. An id that is plain in one table and counted in the other passes here, because holds()
    // accepts both forms; the comparison of the counted keys at the end catches it. That
    // comparison can use == since QMap returns its keys sorted.
    QStringList onlyItalian;
    QStringList onlyEnglish;
    for (const QString& id : italian.texts.keys() + italian.counted.keys()) {
        if (!english.holds(id))
            onlyItalian.append(id);
    }
    for (const QString& id : english.texts.keys() + english.counted.keys()) {
        if (!italian.holds(id))
            onlyEnglish.append(id);
    }
    EXPECT_TRUE(onlyItalian.isEmpty()) << "solo in italiano: " << onlyItalian.join(u", ").toStdString();
    EXPECT_TRUE(onlyEnglish.isEmpty()) << "solo in inglese: " << onlyEnglish.join(u", ").toStdString();
    // A text counted in one language is counted in the other.
    EXPECT_EQ(italian.counted.keys(), english.counted.keys());
}

// Joins the two halves of the file: each use found in the sources is looked up in both parsed
// tables, and the misses are gathered so that one run lists them all with their places.
TEST(InterfaceTextTables, HoldEveryKeyUsedInCodeAndQml)
{
    const Table italian = readTable(tablePath("it"));
    const Table english = readTable(tablePath("en"));
    const QString root = QString::fromUtf8(build::sourceDir);
    // Made canonical because collectSources compares it with canonical folder paths; a symbolic
    // link in the configured path would otherwise let the build folder through.
    const QString binaryDir = QFileInfo(QString::fromUtf8(build::binaryDir)).canonicalFilePath();

    QList<SourceFile> files;
    collectSources(QDir(root), binaryDir, files);
    // A wrong source directory would yield no files, no uses and therefore no missing keys.
    ASSERT_FALSE(files.isEmpty());

    QStringList missing;
    int uses = 0;
    for (const SourceFile& source : files) {
        QFile file(source.path);
        // Stops the test at a source that can't be opened, because its uses would otherwise go
        // unchecked without a word.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const KeyUse& use : source.settingsTable ? settingsTableKeyUses(text) : keyUses(text, source.qml)) {
            ++uses;
            // Both languages are tried before anything is reported, so a key absent from both
            // gives one line ending in "italiano e inglese".
            QStringList absentFrom;
            if (!italian.holds(use.key))
                absentFrom.append(QStringLiteral("italiano"));
            if (!english.holds(use.key))
                absentFrom.append(QStringLiteral("inglese"));
            const QString where = QStringLiteral("%1:%2").arg(QDir(root).relativeFilePath(source.path)).arg(use.line);
            if (!absentFrom.isEmpty()) {
                // The arg() call with several strings replaces its markers in one pass, so a "%"
                // inside a key is not taken for another marker. The check of plain against counted
                // is reached only for a key both tables hold, and it asks the English table alone
                // because the first test already requires the same counted keys in both.
                missing.append(QStringLiteral("\"%1\" (%2) manca in %3").arg(use.key, where, absentFrom.join(u" e ")));
            } else if (use.counted != english.counted.contains(use.key)) {
                // A counted entry read without its count would show "%n"; a plain one has no forms to choose.
                missing.append(
                    use.counted ? QStringLiteral("\"%1\" (%2) letta con countedText ma senza forme").arg(use.key, where)
                                : QStringLiteral("\"%1\" (%2) ha forme per numero: va letta con "
                                                 "countedText")
                                      .arg(use.key, where));
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    // Puts the number of uses into the test report, where a sudden drop would show that the scan
    // has stopped finding calls.
    RecordProperty("keyUses", uses);
}

// Tests the scanners themselves on small samples, since a scanner that finds too little would make
// the test above pass more easily.
TEST(InterfaceTextTables, KeyScanFindsKeyUsesOnly)
{
    // An invalid QRegularExpression matches nothing, so a slip in the pattern would look like
    // sources without keys.
    ASSERT_TRUE(keyUsePattern().isValid()) << keyUsePattern().errorString().toStdString();
    // Each row gives a piece of source, whether it is read as QML, and the keys expected in order
    // of appearance. An empty list means that the piece must yield nothing.
    const struct {
        const char* source;
        bool qml;
        QStringList keys;
    } cases[] = {
        {R"(auto t = qtTrId("mac.window.library");)", false, {QStringLiteral("mac.window.library")}},
        {R"(talvo::text("mac.quit.unsaved.others %lld", n))", false, {QStringLiteral("mac.quit.unsaved.others %lld")}},
        {R"(return text( "mac.session.onlyMic" );)", false, {QStringLiteral("mac.session.onlyMic")}},
        {R"(countedText("mac.settings.prune.confirm.title %lld %@", n, size))",
         false,
         {QStringLiteral("mac.settings.prune.confirm.title %lld %@")}},
        {R"({Kind::failed, QT_TRID_NOOP("capture.error.mixdown.failed")},)",
         false,
         {QStringLiteral("capture.error.mixdown.failed")}},
        {R"(return textFor(language, "capture.error.speech.modelUnavailable");)",
         false,
         {QStringLiteral("capture.error.speech.modelUnavailable")}},
        {R"(talvo::textFor(QLocale::Italian, "mac.delivery.error.uploadFailed %lld", status_))",
         false,
         {QStringLiteral("mac.delivery.error.uploadFailed %lld")}},
        {R"(textIn(locale.language(), "mac.quit.stopAndQuit"))", false, {QStringLiteral("mac.quit.stopAndQuit")}},
        {"text: qsTrId(\"mac.library.inMemory\")\ntitle: qsTrId('mac.copilot.line.listening')",
         true,
         {QStringLiteral("mac.library.inMemory"), QStringLiteral("mac.copilot.line.listening")}},
        // Unrelated calls and mentions.
        {R"(label->text("mac.not.a.use"); item.text("mac.not.a.use"); other::text("mac.not.a.use");)", false, {}},
        {R"(x.textFor(language, "mac.not.a.use"); textFor(language, argumentKey_); textIn(language, key);)", false, {}},
        {R"(context(u"plain words"); text("no dots here"); mytext("mac.x.y");)", false, {}},
        {"// qtTrId(\"mac.in.comment\")\n/* text(\"mac.in.block\")\n qsTrId(\"mac.too\") */", false, {}},
        {R"(log("see qtTrId(\"mac.escaped\") later");)", false, {}},
        {"text: \"mac.window.library\"", true, {}},
        // Comment markers inside strings are not comments.
        {R"(url("https://x"); qtTrId("mac.after.url"); c = '"'; qtTrId("mac.after.char");)",
         false,
         {QStringLiteral("mac.after.url"), QStringLiteral("mac.after.char")}},
    };
    for (const auto& c : cases) {
        QStringList found;
        for (const KeyUse& use : keyUses(QString::fromUtf8(c.source), c.qml))
            found.append(use.key);
        // Compares whole lists, so a key found by mistake fails just as a key that was not found.
        EXPECT_EQ(found, c.keys) << c.source;
    }
    const auto uses = keyUses(QStringLiteral("\n/* a\nb */\nqtTrId(\"mac.x\")"), false);
    ASSERT_EQ(uses.size(), 1);
    EXPECT_EQ(uses.first().line, 4);

    // A settings table names its rows' texts by keyword.
    const auto rows =
        settingsTableKeyUses(QStringLiteral("# TITLE \"mac.in.comment\"\n"
                                            "app_setting(a KEY \"mac.export.lastFormat\" NOTE \"x\"\n"
                                            "  TITLE \"mac.settings.a\" DETAIL \"mac.settings.a.detail\")"));
    // The first line is all comment and the value after KEY is not a text, so only the TITLE and
    // the DETAIL of the third line remain, in that order.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).key, QStringLiteral("mac.settings.a"));
    EXPECT_EQ(rows.at(1).key, QStringLiteral("mac.settings.a.detail"));
    EXPECT_EQ(rows.at(1).line, 3);
}

// Compares what the program answers with the table as parsed from the source tree, entry by entry,
// so a stale or incomplete compiled table shows up here.
TEST(InterfaceTexts, EveryKeyResolvesToTheTextOfTheTableForTheLocale)
{
    const Table italian = readTable(tablePath("it"));
    const Table english = readTable(tablePath("en"));
    ASSERT_FALSE(italian.texts.isEmpty());

    // The rows refer to the two tables above rather than copying them. Language alone decides:
    // Italian in Switzerland gets the Italian table, while German and the C locale fall back to
    // English.
    const struct {
        QLocale locale;
        const Table& table;
    } cases[] = {
        {QLocale(QLocale::Italian, QLocale::Italy), italian},
        {QLocale(QLocale::English, QLocale::UnitedStates), english},
        {QLocale(QLocale::Italian, QLocale::Switzerland), italian},
        {QLocale(QLocale::German, QLocale::Germany), english},
        {QLocale::c(), english},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Each load takes the place of the one before. If it failed, the comparisons below would
        // run against the previous language, hence ASSERT.
        ASSERT_TRUE(loadInterfaceTexts(c.locale));
        for (auto it = c.table.texts.cbegin(); it != c.table.texts.cend(); ++it)
            EXPECT_EQ(text(it.key().toUtf8().constData()), it.value()) << it.key().toStdString();
        // Both languages have a form for one and a form for the rest.
        for (auto it = c.table.counted.cbegin(); it != c.table.counted.cend(); ++it) {
            // The loop below indexes the forms with count - 1, so there must be exactly two: 1
            // takes the first form and 2 the second.
            ASSERT_EQ(it.value().size(), 2) << it.key().toStdString();
            for (const int count : {1, 2}) {
                // A copy, because replace() changes the string it is called on and the table is
                // const.
                QString form = it.value()[count - 1];
                // The number may stand in a form as %n or as %1, and both are expected to become
                // the count. No further argument is passed, so a %2 stays as it is on both sides.
                EXPECT_EQ(countedText(it.key().toUtf8().constData(), count),
                          form.replace(QStringLiteral("%n"), QString::number(count))
                              .replace(QStringLiteral("%1"), QString::number(count)))
                    << it.key().toStdString() << " " << count;
            }
        }
    }
    // The loop ended with the C locale, so the English table is still installed here; the next
    // load must switch the same key to Italian.
    EXPECT_EQ(text("mac.quit.stopAndQuit"), QStringLiteral("Stop and quit"));
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    EXPECT_EQ(text("mac.quit.stopAndQuit"), QStringLiteral("Interrompi ed esci"));
}

// Qt's dialogs (the save dialog, its overwrite question, a message box's
// buttons) speak the interface's language, and numbers and dates are written
// in it: an English interface on a German system writes "0.4", not "0,4".
TEST(InterfaceLanguage, QtsOwnTextsNumbersAndDatesFollowTheInterfacesLanguage)
{
    // Has to equal Qt's own source text character for character, since translate() looks a text up
    // by context and source. Without a translation translate() returns the source, which is what
    // the English rows expect.
    const char* replace = "%1 already exists.\nDo you want to replace it?";
    // A system in Italian or English keeps its region, so it_CH writes 1’234.5 and not 1.234,5.
    // One in any other language listed here gets en_US as a whole, even French in Italy, so that
    // its numbers match the English words.
    const struct {
        QLocale system;
        const char* locale;
        const char* number;
        const char* march;
        bool italian;
    } cases[] = {
        {QLocale(QLocale::Italian, QLocale::Italy), "it_IT", "1.234,5", "marzo", true},
        {QLocale(QLocale::Italian, QLocale::Switzerland), "it_CH", "1’234.5", "marzo", true},
        {QLocale(QLocale::English, QLocale::UnitedStates), "en_US", "1,234.5", "March", false},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "en_GB", "1,234.5", "March", false},
        {QLocale(QLocale::German, QLocale::Germany), "en_US", "1,234.5", "March", false},
        {QLocale(QLocale::French, QLocale::Italy), "en_US", "1,234.5", "March", false},
        {QLocale::c(), "en_US", "1,234.5", "March", false},
    };
    // A default-constructed QLocale is a copy of the current default, kept here because
    // useInterfaceLanguage changes that default for the whole process.
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system.name().toStdString());
        ASSERT_TRUE(useInterfaceLanguage(c.system));
        // Must be constructed after the call above: it takes the default locale as it is at this
        // moment and doesn't follow later changes.
        const QLocale shown;
        EXPECT_EQ(shown.name(), QLatin1String(c.locale));
        EXPECT_EQ(shown.toString(1234.5, 'f', 1), QString::fromUtf8(c.number));
        EXPECT_EQ(shown.monthName(3), QLatin1String(c.march));
        EXPECT_EQ(text("mac.quit.stopAndQuit"),
                  c.italian ? QStringLiteral("Interrompi ed esci") : QStringLiteral("Stop and quit"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"),
                  c.italian ? QStringLiteral("Salva") : QStringLiteral("Save"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                  c.italian ? QStringLiteral("Annulla") : QStringLiteral("Cancel"));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", replace),
                  c.italian ? QStringLiteral("%1 esiste già.\nVuoi sostituirlo?") : QString::fromLatin1(replace));
    }
    // Puts the default locale back and leaves the Italian table installed, instead of whatever the
    // last row set.
    QLocale::setDefault(before);
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
}

// The system's locale of a desktop whose messages are English and whose other
// categories are Italian (LANG=it_IT.UTF-8, LC_MESSAGES=en_US.UTF-8): Qt
// names it en_US and still writes "0,4" and "marzo". The English interface
// writes its own. Qt reads that environment once, so in a process of its own.
TEST(InterfaceLanguageDeathTest, AnEnglishInterfaceOnItalianFormatsWritesEnglishNumbersAndMonths)
{
    // In this style the child process runs the test program anew instead of only forking. Qt
    // therefore reads the locale variables set below, not those this process has already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // qgetenv() returns an empty value both for an unset variable and for an empty one, so wasSet
    // is kept beside it to restore each variable exactly.
    const struct {
        const char* name;
        QByteArray value;
        bool wasSet;
    } saved[] = {
        {"LANG", qgetenv("LANG"), qEnvironmentVariableIsSet("LANG")},
        {"LC_ALL", qgetenv("LC_ALL"), qEnvironmentVariableIsSet("LC_ALL")},
        {"LC_MESSAGES", qgetenv("LC_MESSAGES"), qEnvironmentVariableIsSet("LC_MESSAGES")},
        {"LC_NUMERIC", qgetenv("LC_NUMERIC"), qEnvironmentVariableIsSet("LC_NUMERIC")},
        {"LC_TIME", qgetenv("LC_TIME"), qEnvironmentVariableIsSet("LC_TIME")},
        {"LANGUAGE", qgetenv("LANGUAGE"), qEnvironmentVariableIsSet("LANGUAGE")},
    };
    // All of them are cleared first because LC_ALL overrides the other categories, and an
    // inherited LC_NUMERIC or LC_TIME would win over LANG.
    for (const auto& variable : saved)
        qunsetenv(variable.name);
    // LANG supplies every category that has no variable of its own, here numbers and dates; the
    // next line changes the messages alone.
    qputenv("LANG", "it_IT.UTF-8");
    qputenv("LC_MESSAGES", "en_US.UTF-8");
    // Runs only in the child process and leaves it through _Exit on both paths. Code 3 means that
    // the system didn't offer the mixed locale, and it fails the expectation of code 0, with the
    // line already printed showing what was found.
    const auto inTheSystemsLanguage = [] {
        const QLocale system = QLocale::system();
        std::fprintf(stderr, "sistema %s: %s %s\n", qPrintable(system.name()), qPrintable(system.toString(0.4, 'f', 1)),
                     qPrintable(system.monthName(3)));
        // Without the mixed system there is nothing to show.
        if (system.language() != QLocale::English || system.toString(0.4, 'f', 1) != QLatin1String("0,4"))
            std::_Exit(3);
        useInterfaceLanguage(system);
        // Built after useInterfaceLanguage so that it takes the new default locale rather than the
        // system's mixed one.
        const QLocale shown;
        // Goes to stderr because that is the stream whose text EXPECT_EXIT matches against its
        // pattern.
        std::fprintf(stderr, "interfaccia: %s %s %s\n", qPrintable(text("mac.quit.stopAndQuit")),
                     qPrintable(shown.toString(0.4, 'f', 1)), qPrintable(shown.monthName(3)));
        // Ends the child at once, without static destructors or exit handlers.
        std::_Exit(0);
    };
    // The child must exit with 0 and its output must contain this line; the earlier line about the
    // system may stand before it.
    EXPECT_EXIT(inTheSystemsLanguage(), ::testing::ExitedWithCode(0), "interfaccia: Stop and quit 0\\.4 March");
    // EXPECT_EXIT doesn't leave the test when it fails, so the variables of the parent process are
    // restored in that case too.
    for (const auto& variable : saved) {
        if (variable.wasSet)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
}

TEST(InterfaceTexts, ArgumentsReplaceNumberedPlaceholdersInOnePass)
{
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    // Gives v1 to v11, enough to tell %11 from %1 followed by a digit.
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.append(QStringLiteral("v%1").arg(i));
    // A marker without an argument stays as it stands: %3 with two arguments, %12 with eleven, and
    // %0, since numbering starts at 1. An argument's own text is not searched again, so "%1" with
    // "%2" and "x" gives "%2". Other percent signs, as in "50% su" or %lld, are left alone.
    const struct {
        const char* pattern;
        QStringList arguments;
        const char* result;
    } cases[] = {
        {"%1 di %2", ab, "A di B"},
        {"%2 prima di %1", ab, "B prima di A"},
        {"%1%1", ab, "AA"},
        {"%3 resta", ab, "%3 resta"},
        {"sconto 50% su %1", ab, "sconto 50% su A"},
        {"100%", ab, "100%"},
        {"%0 e %1", ab, "%0 e A"},
        {"%lld riunioni", ab, "%lld riunioni"},
        {"%1", {QStringLiteral("%2"), QStringLiteral("x")}, "%2"},
        {"%11 e %1", eleven, "v11 e v1"},
        {"%12", eleven, "%12"},
        // A full stop right after an argument that already ends with one, or with an ellipsis, is left out.
        {"Non riuscito: %1. Riprova.", {QStringLiteral("Disco pieno.")}, "Non riuscito: Disco pieno. Riprova."},
        {"Non riuscito: %1. Riprova.", {QStringLiteral("Disco pieno")}, "Non riuscito: Disco pieno. Riprova."},
        {"Non riuscito: %1.", {QStringLiteral("Attendere...")}, "Non riuscito: Attendere..."},
        {"Non riuscito: %1.", {QStringLiteral("Attendere…")}, "Non riuscito: Attendere…"},
        {"%1. %2.", ab, "A. B."},
        {"%1 (%2).", {QStringLiteral("A."), QStringLiteral("B")}, "A. (B)."},
        {"%1.", {QString()}, "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(substituteArguments(QString::fromUtf8(c.pattern), c.arguments), QString::fromUtf8(c.result))
            << c.pattern;

    // A key missing from the table falls back to itself; arguments of any supported kind.
    EXPECT_EQ(text("prova.assente %1 di %2", 3, QStringLiteral("cinque")), QStringLiteral("prova.assente 3 di cinque"));
    // A 64-bit number, a plain literal read as UTF-8 and a Latin-1 string each fill one marker.
    EXPECT_EQ(text("prova.assente %1 %2 %3", qint64{-7}, "è", QLatin1String("x")),
              QStringLiteral("prova.assente -7 è x"));
    EXPECT_EQ(text("prova.altre %lld"), QStringLiteral("prova.altre %lld"));
}

// Runs over the real tables, where the test before it uses made-up patterns, so a new entry of
// this shape is covered as soon as it is added.
TEST(InterfaceTexts, ASentenceSetBeforeAFullStopBringsNoSecondOne)
{
    // Every entry that puts one of its arguments just before a full stop of
    // its own ("...: %1. The recording goes on."), in both languages, given
    // an error's text that is a sentence of its own, or ends in an ellipsis.
    const QRegularExpression beforeFullStop(QStringLiteral(R"(%([1-9][0-9]?)\.)"));
    // Matches %1 to %99 anywhere, while the pattern above wants the full stop directly behind. The
    // first one counts the arguments, the second selects the entries.
    const QRegularExpression placeholder(QStringLiteral(R"(%([1-9][0-9]?))"));
    // The first three end with a stop or an ellipsis and must swallow the entry's full stop; the
    // last has none and must keep it.
    const QStringList sentences = {QStringLiteral("Il disco è pieno."), QStringLiteral("Attendere..."),
                                   QStringLiteral("Attendere…"), QStringLiteral("Il disco è pieno")};
    const struct {
        QLocale locale;
        const char* table;
    } languages[] = {{QLocale(QLocale::Italian, QLocale::Italy), "it"},
                     {QLocale(QLocale::English, QLocale::UnitedStates), "en"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.table);
        const Table table = readTable(tablePath(language.table));
        ASSERT_TRUE(loadInterfaceTexts(language.locale));
        QStringList entries;
        for (auto it = table.texts.cbegin(); it != table.texts.cend(); ++it) {
            if (!beforeFullStop.match(it.value()).hasMatch())
                continue;
            entries.append(it.key());
            // The highest number decides how many arguments are needed, not the number of markers:
            // an entry with only %2 needs two, and one that repeats %1 needs one.
            int arguments = 0;
            for (auto found = placeholder.globalMatch(it.value()); found.hasNext();)
                arguments = std::max(arguments, found.next().captured(1).toInt());
            for (const QString& sentence : sentences) {
                // text() without arguments returns the entry with its markers still in place, so
                // the substitution happens once, here, with the same sentence for each argument.
                const QString composed = substituteArguments(text(it.key().toUtf8().constData()),
                                                             QStringList(qsizetype(arguments), sentence));
                SCOPED_TRACE(composed.toStdString());
                // Nothing of the sentence is lost, and where it sits there is one full stop.
                QString rest = composed;
                // The sentence is swapped for a sign so that only the entry's own characters are
                // left around it. "Errore: %1. Riprova." with "Il disco è pieno." becomes "Errore:
                // § Riprova.", and with "Il disco è pieno" it becomes "Errore: §. Riprova."
                rest.replace(sentence, QStringLiteral("§"));
                // A sentence that had lost a character would not be found and replaced, and the
                // signs would be fewer than the markers.
                EXPECT_EQ(rest.count(u'§'), it.value().count(placeholder)) << it.key().toStdString();
                // Compared with the table's own count rather than with zero, so an entry that
                // contains an ellipsis itself still passes.
                EXPECT_EQ(rest.count(QStringLiteral("..")), it.value().count(QStringLiteral("..")))
                    << it.key().toStdString();
                // "§." may be left only when the sentence brought no ending of its own.
                const bool ends = sentence.endsWith(u'.') || sentence.endsWith(u'…');
                EXPECT_EQ(rest.contains(QStringLiteral("§.")), !ends) << it.key().toStdString();
            }
        }
        // Among them the session's and the stop's, which take an error's text.
        for (const char* key : {"mac.session.liveFailed.onDevice %@", "mac.session.liveFailed %@",
                                "mac.session.audioStopFailed %@", "mac.session.saveFailed %@"})
            EXPECT_TRUE(entries.contains(QString::fromUtf8(key))) << key;
    }
}

// Only a single closing full stop is removed. Three dots, the ellipsis character and a question
// mark carry meaning and stay, and a text without a stop comes back unchanged.
TEST(InterfaceTexts, ASentenceInsideAnotherLosesOnlyItsOwnFullStop)
{
    const struct {
        const char* sentence;
        const char* clause;
    } cases[] = {
        {"Il disco è pieno.", "Il disco è pieno"},
        {"Il disco è pieno", "Il disco è pieno"},
        {"Attendere...", "Attendere..."},
        {"Attendere…", "Attendere…"},
        {"Davvero?", "Davvero?"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asInnerClause(QString::fromUtf8(c.sentence)), QString::fromUtf8(c.clause)) << c.sentence;
}

// Checks the finished wording for both languages, including 0, which takes the plural in English,
// and singular forms that show no number, such as "un'altra".
TEST(InterfaceTexts, ACountedTextTakesTheFormOfItsNumber)
{
    // The "%lld" and "%@" in the keys are part of the id and are not filled in; the count and the
    // argument go into the markers of the translation. An argument given as {} is a null string
    // and means that there is none.
    const struct {
        QLocale::Language language;
        const char* key;
        int count;
        QString argument;
        const char* text;
    } cases[] = {
        {QLocale::English, "mac.settings.recordings.onlyLocal %lld", 1, {}, "1 meeting has its audio only here"},
        {QLocale::English, "mac.settings.recordings.onlyLocal %lld", 2, {}, "2 meetings have their audio only here"},
        {QLocale::English, "mac.settings.recordings.onlyLocal %lld", 0, {}, "0 meetings have their audio only here"},
        {QLocale::Italian, "mac.settings.recordings.onlyLocal %lld", 1, {}, "1 riunione ha l'audio solo qui"},
        {QLocale::Italian, "mac.settings.recordings.onlyLocal %lld", 12, {}, "12 riunioni hanno l'audio solo qui"},
        {QLocale::English, "mac.settings.prune.confirm.title %lld %@", 1, QStringLiteral("12 MB"),
         "Remove the audio of 1 meeting (12 MB)?"},
        {QLocale::Italian, "mac.settings.prune.confirm.title %lld %@", 1, QStringLiteral("12 MB"),
         "Rimuovere l'audio di 1 riunione (12 MB)?"},
        {QLocale::Italian, "mac.settings.prune.confirm.title %lld %@", 3, QStringLiteral("1 GB"),
         "Rimuovere l'audio di 3 riunioni (1 GB)?"},
        {QLocale::English, "mac.settings.prune.otherAccounts %lld", 1, {}, "1 meeting of other accounts"},
        {QLocale::Italian, "mac.settings.prune.otherAccounts %lld", 1, {}, "1 riunione di altri account"},
        {QLocale::Italian, "mac.settings.prune.andMore %lld", 1, {}, "e un'altra"},
        {QLocale::Italian, "mac.settings.prune.andMore %lld", 4, {}, "e altre 4"},
        {QLocale::English,
         "mac.library.legacyMerge.message %lld",
         1,
         {},
         "The earlier library holds 1 meeting that is not in the current one. Do you want to merge it?"},
        {QLocale::Italian,
         "mac.library.legacyMerge.message %lld",
         1,
         {},
         "La libreria precedente contiene 1 riunione che non è in quella attuale. Vuoi unirla?"},
        {QLocale::Italian, "mac.quit.unsaved.others %lld", 1, {}, "un'altra"},
        {QLocale::Italian, "mac.quit.unsaved.others %lld", 5, {}, "altre 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
        // Loaded for each row because the rows alternate between the languages.
        ASSERT_TRUE(loadInterfaceTexts(QLocale(c.language)));
        // Tests for null, not for empty, to choose the call without an argument. With one, the
        // count comes first: 3 and "1 GB" give "3 riunioni (1 GB)".
        const QString found =
            c.argument.isNull() ? countedText(c.key, c.count) : countedText(c.key, c.count, c.argument);
        EXPECT_EQ(found, QString::fromUtf8(c.text));
    }
}

// Searches the parsed tables directly, so no language has to be installed.
TEST(InterfaceTextTables, NameTheKeysAndUnitsOfALinuxDesktop)
{
    // The Mac's Return key is Enter here ("Invio" in Italian), its points are pixels.
    const struct {
        const char* language;
        const char* pattern;
    } foreign[] = {
        {"en", R"(\bReturn\b)"},
        {"en", R"(%\d+ points?\b)"},
        {"it", R"(%\d+ punti\b)"},
    };
    // Each rule belongs to one language, so its table is read for each row, and an empty table
    // stops the test instead of passing it.
    for (const auto& f : foreign) {
        const Table table = readTable(tablePath(f.language));
        ASSERT_FALSE(table.texts.isEmpty());
        const QRegularExpression pattern(QString::fromLatin1(f.pattern));
        for (auto it = table.texts.cbegin(); it != table.texts.cend(); ++it)
            EXPECT_FALSE(it.value().contains(pattern))
                << f.language << " " << it.key().toStdString() << ": " << it.value().toStdString();
    }
}

// One capitalisation in English: sentence case, for buttons and menu
// commands as for everything else ("Move to trash", "Start recording"). A
// word inside a sentence starts with a capital only when it is a name
// (product, company, desktop, key, weekday, language) or a word in capitals (CRM, PDF).
// The CRM's own labels, which its service writes so, are left as they are.
TEST(InterfaceTextTables, EnglishIsInSentenceCaseOutsideNames)
{
    // Compared with one word at a time and with exact case, so a name of several words needs an
    // entry for each of its capitalised words. Words that start with two capitals, such as CRM or
    // PDF, never match the pattern below and need no entry.
    const QSet<QString> names{// The products and their companions.
                              u"Talvo"_qs, u"Desk"_qs, u"Quenta"_qs, u"Vorm"_qs,
                              // Other makers' names the texts mention.
                              u"PipeWire"_qs, u"PulseAudio"_qs, u"PocketSphinx"_qs, u"Linux"_qs, u"Wayland"_qs,
                              u"Flatpak"_qs, u"Evolution"_qs, u"Data"_qs, u"Server"_qs, u"KDE"_qs, u"Akonadi"_qs,
                              u"ElevenLabs"_qs, u"Scribe"_qs, u"OpenAI"_qs, u"Whisper"_qs, u"Markdown"_qs, u"SaaS"_qs,
                              u"LinkedIn"_qs, u"WhatsApp"_qs, u"Zoom"_qs, u"Teams"_qs, u"Google"_qs, u"Microsoft"_qs,
                              // Keys as the keyboard labels them.
                              u"Ctrl"_qs, u"Alt"_qs, u"Shift"_qs, u"Enter"_qs, u"Escape"_qs, u"Delete"_qs, u"Tab"_qs,
                              // Days and months.
                              u"Monday"_qs, u"Tuesday"_qs, u"Wednesday"_qs, u"Thursday"_qs, u"Friday"_qs,
                              u"Saturday"_qs, u"Sunday"_qs,
                              // Languages.
                              u"Italian"_qs, u"English"_qs,
                              // The settings' own tab, named as its title says.
                              u"Permissions"_qs};
    // The CRM's labels, written by its service: a pipeline stage and an
    // insight category.
    const QSet<QString> crmLabels{u"models.linkedinOutcome.replied.detail"_qs, u"models.dealInsight.wow.extra"_qs};
    const Table table = readTable(tablePath("en"));
    ASSERT_FALSE(table.texts.isEmpty());
    // A word that starts a sentence: the first, one after ". ", "? ", "! "
    // or ": ", one opening a quotation, one after a symbol.
    const QRegularExpression word(QStringLiteral(R"((^|[.?!:]\s+|[“"(]|[^\w\s%,;'’–—-]\s+|\s)([A-Z][a-z]\w*))"));
    QStringList found;
    // Shared by the plain texts and the counted forms, and skips the service's labels by id before
    // it looks at any word.
    const auto check = [&](const QString& id, const QString& translation) {
        if (crmLabels.contains(id))
            return;
        for (auto match = word.globalMatch(translation); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            // Group 1 holds what stands before the word. In "Stop and Quit" it is a mere space
            // before "Quit", which trims to nothing, so the word is reported unless it is a known
            // name. In "Done. Start" it is ". ", which leaves a full stop, so "Start" may keep its
            // capital.
            const bool startsSentence = m.capturedStart(2) == 0 || !m.captured(1).trimmed().isEmpty();
            if (!startsSentence && !names.contains(m.captured(2)))
                found.append(QStringLiteral("%1: “%2” in “%3”").arg(id, m.captured(2), translation));
        }
    };
    for (auto it = table.texts.cbegin(); it != table.texts.cend(); ++it)
        check(it.key(), it.value());
    for (auto it = table.counted.cbegin(); it != table.counted.cend(); ++it)
        for (const QString& form : it.value())
            check(it.key(), form);
    // Comparing with an empty list makes the failure print every word found, not just that there
    // were some.
    EXPECT_EQ(found, QStringList());
}

// One Italian word for each thing: the meeting library is the "libreria"
// (never "archivio"), a call a "chiamata", artificial intelligence "IA",
// the tray the "area di notifica", what the computer plays "l'uscita audio
// del sistema" (a "sistema audio" is a hi-fi), a note template the
// onboarding's "modello delle note". The CRM's own labels and messages, which
// its service writes so, and the Talvo AI brand are left as they are.
TEST(InterfaceTextTables, ItalianSaysOneWordForEachThing)
{
    // Each pattern finds a word to avoid, and instead is the term the failure message proposes.
    // The word boundaries keep longer words that merely contain the pattern from matching.
    const struct {
        const char* pattern;
        const char* instead;
    } words[] = {
        {R"(\b[Aa]rchivi[oa]?\b)", "libreria"},
        {R"(\b[Cc]all\b)", "chiamata"},
        {R"(\bAI\b)", "IA"},
        {R"(\b[Bb]arra di sistema\b)", "area di notifica"},
        {R"(\b[Vv]assoio\b)", "area di notifica"},
        {R"(\b[Ss]istema audio\b)", "audio del sistema"},
        {R"(\b[Mm]odell[oi] di note\b)", "modello delle note"},
    };
    // The CRM's own texts: an interaction's type, a contact's outreach
    // stages, the consent message and an inferred suggestion's reason.
    const QSet<QString> crmTexts{u"models.interaction.type.call"_qs, u"models.contact.outreach.callBooked"_qs,
                                 u"models.contact.outreach.callDone"_qs, u"net.error.aiConsentRequired"_qs,
                                 u"models.contactSuggestion.reason.aiInferred"_qs};
    const Table table = readTable(tablePath("it"));
    ASSERT_FALSE(table.texts.isEmpty());
    QStringList found;
    for (const auto& w : words) {
        const QRegularExpression pattern(QString::fromLatin1(w.pattern));
        for (auto it = table.texts.cbegin(); it != table.texts.cend(); ++it) {
            // Works on a copy from which the brand has been removed, so "Talvo AI" doesn't set off
            // the rule on AI while another AI in the same text still does. The message prints the
            // unchanged entry.
            const QString text = QString(it.value()).remove(QStringLiteral("Talvo AI"));
            if (!crmTexts.contains(it.key()) && text.contains(pattern))
                found.append(QStringLiteral("%1: “%2” (%3)").arg(it.key(), it.value(), QLatin1String(w.instead)));
        }
    }
    EXPECT_EQ(found, QStringList());
}

// Installs one language and asks for the other, in both directions, so an answer taken from the
// installed table would differ from the expected one.
TEST(InterfaceTexts, TextInALanguageIgnoresTheInstalledTable)
{
    const Table italian = readTable(tablePath("it"));
    const Table english = readTable(tablePath("en"));
    ASSERT_FALSE(italian.texts.isEmpty());
    // Whatever the interface shows, the other language's table answers.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    for (auto it = italian.texts.cbegin(); it != italian.texts.cend(); ++it)
        EXPECT_EQ(textIn(QLocale::Italian, it.key().toUtf8().constData()), it.value()) << it.key().toStdString();
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    for (auto it = english.texts.cbegin(); it != english.texts.cend(); ++it) {
        EXPECT_EQ(textIn(QLocale::English, it.key().toUtf8().constData()), it.value()) << it.key().toStdString();
        // A language without a table falls back to English even here, where Italian is installed.
        EXPECT_EQ(textIn(QLocale::German, it.key().toUtf8().constData()), it.value()) << it.key().toStdString();
    }
    // As with text(), a key the table lacks comes back as itself.
    EXPECT_EQ(textIn(QLocale::Italian, "models.no.such.key"), QStringLiteral("models.no.such.key"));
}

} // namespace
} // namespace talvo
