// The build-time rules of the record coding, checked over the whole source
// tree: Boost.JSON and the coding templates never spread through headers (a
// header that pulls them in serves only its own module's .cpp files), and
// every record that a header declares has its codec declared there, so that
// its coding is compiled once, in its own .cpp, and not in every unit that
// includes the header.

#include "BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Comments, string and character literals and preprocessor lines become
// spaces; line breaks stay.
QString codeOnly(const QString& source)
{
    QString out(source.size(), u' ');
    const qsizetype size = source.size();
    bool lineStart = true;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = source[i];
        const QChar next = i + 1 < size ? source[i + 1] : QChar();
        if (c == u'\n') {
            out[i++] = u'\n';
            lineStart = true;
            continue;
        }
        if (lineStart && c == u'#') {
            // A directive, with its continuation lines (the macros of Record.h).
            while (i < size && !(source[i] == u'\n' && source[i - 1] != u'\\')) {
                if (source[i] == u'\n')
                    out[i] = u'\n';
                ++i;
            }
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == u'/' && next == u'/') {
            while (i < size && source[i] != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            i += 2;
            while (i + 1 < size && !(source[i] == u'*' && source[i + 1] == u'/')) {
                if (source[i] == u'\n')
                    out[i] = u'\n';
                ++i;
            }
            i += 2;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source[i - 1].isLetterOrNumber()))) {
            if (c == u'"' && i > 0 && source[i - 1] == u'R') {
                // A raw string literal: R"delimiter( ... )delimiter"
                const qsizetype open = source.indexOf(u'(', i);
                const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
                const qsizetype end = source.indexOf(close, open);
                i = end < 0 ? size : end + close.size();
                continue;
            }
            ++i;
            while (i < size && source[i] != c && source[i] != u'\n')
                i += source[i] == u'\\' ? 2 : 1;
            ++i;
        } else {
            out[i] = c;
            ++i;
        }
    }
    return out;
}

struct RecordUse {
    QString path; // Outer::Inner
    int line = 0;
};

// The structs and classes in `code` that list their fields for the coding.
QList<RecordUse> recordsListingFields(const QString& code)
{
    // A class template's codec cannot be declared once for all its
    // arguments: its users' units instantiate it, so it is left out.
    static const QRegularExpression token(
        QStringLiteral(R"(\b(template\s*<[^;{]*>\s*)?(enum\s+)?(struct|class)\s+(\w+)\s*(final\s*)?([:{])|)"
                       R"(\bstatic\s+void\s+fields\s*\(|[{}])"));
    struct Open {
        QString name;
        int depth;
        bool isTemplate = false;
    };
    QList<Open> open;
    QList<RecordUse> records;
    int depth = 0;
    auto it = token.globalMatch(code);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString text = match.captured(0);
        if (!match.captured(4).isEmpty()) {
            if (!match.captured(2).isEmpty())
                continue; // an enumeration
            const bool isTemplate = !match.captured(1).isEmpty();
            open.append({match.captured(4), depth, isTemplate});
            // Otherwise bases come first and the body opens at the next brace.
            if (match.captured(6) == u"{")
                ++depth;
        } else if (text == u"{") {
            ++depth;
        } else if (text == u"}") {
            --depth;
            while (!open.isEmpty() && open.last().depth >= depth)
                open.removeLast();
        } else if (!open.isEmpty()
                   && !std::any_of(open.begin(), open.end(), [](const Open& o) { return o.isTemplate; })) {
            QStringList names;
            for (const Open& o : open)
                names.append(o.name);
            const int line = static_cast<int>(code.left(match.capturedStart()).count(u'\n')) + 1;
            records.append({names.join(QStringLiteral("::")), line});
        }
    }
    return records;
}

// The types named in TALVO_DECLARE_JSON_CODEC(...) lines of a header.
QStringList declaredCodecs(const QString& source)
{
    // A record only read declares its decoder alone.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*TALVO_DECLARE_JSON_(?:CODEC|DECODER)\(\s*([\w:]+)\s*\))"),
        QRegularExpression::MultilineOption);
    QStringList types;
    auto it = declaration.globalMatch(source);
    while (it.hasNext())
        types.append(it.next().captured(1));
    return types;
}

// Every .h and .cpp of the tree outside the build folders; tests included,
// since they include headers too.
void collectSources(const QDir& folder, const QString& binaryDir, QStringList& files)
{
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir()) {
            const QString name = entry.fileName();
            if (name == u"build" || name.startsWith(u'.') || entry.canonicalFilePath() == binaryDir)
                continue;
            collectSources(QDir(entry.filePath()), binaryDir, files);
        } else if (entry.suffix() == u"h" || entry.suffix() == u"cpp") {
            files.append(entry.filePath());
        }
    }
}

QStringList treeSources()
{
    const QString binaryDir = QFileInfo(QString::fromUtf8(talvo::build::binaryDir)).canonicalFilePath();
    QStringList files;
    collectSources(QDir(QString::fromUtf8(talvo::build::sourceDir)), binaryDir, files);
    return files;
}

// The module a path of the tree belongs to: its first folder.
QString moduleOf(const QString& relative) { return relative.section(u'/', 0, 0); }

bool isTestFile(const QString& relative) { return relative.contains(QStringLiteral("/tests/")); }

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(RecordShape, ScannerFindsRecordsAndTheirPaths)
{
    const QString source = QStringLiteral(R"(
        enum class Kind { a, b };
        struct Outer : Base {
            // struct Commented { static void fields(V& v, auto& r); };
            struct Inner {
                template <class V> static void fields(V& v, auto& r) { v(r.x, "}"); }
            };
            template <class V>
            static void fields(V& v, auto& r) { v(r.y, "{"); }
        };
        class Plain final { void fields(); };
        template <Listed T>
        struct Wrapper { template <class V> static void fields(V& v, auto& r); };
        #define MACRO struct Hidden { static void fields(); };
        TALVO_DECLARE_JSON_CODEC(ns::Outer::Inner)
        TALVO_DECLARE_JSON_DECODER(ns::Outer)
    )");
    const QList<RecordUse> records = recordsListingFields(codeOnly(source));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].path, QStringLiteral("Outer::Inner"));
    EXPECT_EQ(records[0].line, 6);
    EXPECT_EQ(records[1].path, QStringLiteral("Outer"));
    EXPECT_EQ(declaredCodecs(source), (QStringList{QStringLiteral("ns::Outer::Inner"), QStringLiteral("ns::Outer")}));
}

TEST(RecordShape, HeadersLeaveTheCodingToTheRecordsOwnUnits)
{
    const QString root = QString::fromUtf8(talvo::build::sourceDir);
    const QStringList files = treeSources();
    ASSERT_FALSE(files.isEmpty());
    static const QRegularExpression heavyInclude(
        QStringLiteral(R"(^\s*#\s*include\s*[<"](Support/Coding/Json\.h|boost/json[^>"]*)[>"])"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression anyInclude(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                               QRegularExpression::MultilineOption);

    QMap<QString, QString> sources; // relative path -> text
    for (const QString& path : files)
        sources.insert(QDir(root).relativeFilePath(path), readAll(path));

    // Who includes each file of the tree.
    QMap<QString, QStringList> includers;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        auto includes = anyInclude.globalMatch(it.value());
        while (includes.hasNext())
            includers[includes.next().captured(1)].append(it.key());
    }

    QStringList problems;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        const QString& relative = it.key();
        if (!relative.endsWith(u".h") || isTestFile(relative))
            continue;
        // A header that pulls in Boost.JSON or the coding templates stays a
        // private helper of its module's own .cpp files (and tests): included
        // by another header, or from another module, it would spread. A header
        // that includes the coding itself says it is such a helper too, so it
        // may build on another one. The coding layer itself and the
        // precompiled header (compiled once) aside.
        if (const auto match = heavyInclude.match(it.value());
            match.hasMatch() && relative != u"Support/Coding/Json.h" && !relative.startsWith(u"cmake/")) {
            for (const QString& includer : includers.value(relative)) {
                if (includer.endsWith(u".h") && !isTestFile(includer)
                    && !heavyInclude.match(sources.value(includer)).hasMatch())
                    problems.append(QStringLiteral("%1 include %2 ed è incluso dall'intestazione %3")
                                        .arg(relative, match.captured(1), includer));
                else if (moduleOf(includer) != moduleOf(relative))
                    problems.append(QStringLiteral("%1 include %2 ed è incluso da un altro modulo: %3")
                                        .arg(relative, match.captured(1), includer));
            }
        }

        const QStringList declared = declaredCodecs(it.value());
        for (const RecordUse& record : recordsListingFields(codeOnly(it.value()))) {
            const bool found = std::any_of(declared.begin(), declared.end(), [&](const QString& type) {
                return type == record.path || type.endsWith(QStringLiteral("::") + record.path);
            });
            if (!found)
                problems.append(QStringLiteral("%1:%2: %3 senza TALVO_DECLARE_JSON_CODEC (o _DECODER)")
                                    .arg(relative)
                                    .arg(record.line)
                                    .arg(record.path));
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}
