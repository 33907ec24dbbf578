/*
 * Chooses, loads and swaps the translation tables of the interface, and fills placeholders in the
 * texts they give. useInterfaceLanguage sets the default locale and then loads the matching table,
 * which text and countedPattern read through the translators installed in the application. textIn
 * takes another path: it reads two private tables that are never installed, so its answer does not
 * depend on the interface's language. Patterns from either path can go through
 * substituteArguments, which replaces their numbered placeholders.
 */
#include "Support/Texts.h"

#include "Support/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <algorithm>
#include <limits>
#include <memory>

namespace talvo {

namespace {

TALVO_LOG_CATEGORY(lcInterfaceTexts, "InterfaceTexts")

QPointer<QTranslator>& installedTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

// Qt's Italian catalogue ("qt_it", which brings its modules' own), read once
// from Qt's translations folder and kept: the interface switches between
// the two languages, Qt's texts are needed only in one of them.
QTranslator* qtItalianTranslator()
{
    // The application owns the translator, so the QPointer turns null when the application is
    // destroyed. The load is tried once: after a failure, later calls return null without another
    // warning.
    static QPointer<QTranslator> translator;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto* loaded = new QTranslator(QCoreApplication::instance());
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (loaded->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"), QStringLiteral("_"),
                         folder)) {
            translator = loaded;
        } else {
            qCWarning(lcInterfaceTexts).noquote()
                << QStringLiteral("Traduzioni italiane di Qt assenti in «%1»: le finestre di dialogo di Qt "
                                  "restano in inglese")
                       .arg(folder);
            delete loaded;
        }
    }
    return translator;
}

// Qt's own texts in the interface's language: its Italian catalogue with the
// Italian interface, none with the English one.
void installQtTexts(bool italian)
{
    static QPointer<QTranslator> installed;
    QTranslator* wanted = italian ? qtItalianTranslator() : nullptr;
    // Also covers English at the first call, where both are null and there is nothing to remove.
    if (installed == wanted)
        return;
    if (installed)
        QCoreApplication::removeTranslator(installed);
    installed = wanted;
    if (wanted)
        QCoreApplication::installTranslator(wanted);
}

} // namespace

bool loadInterfaceTexts(const QLocale& locale)
{
    const bool italian = locale.language() == QLocale::Italian;
    // Qt searches the translator installed last first, so the program's own table, installed
    // further down, comes before Qt's catalogue.
    installQtTexts(italian);
    const QString table = italian ? QStringLiteral(":/i18n/talvo_it.qm") : QStringLiteral(":/i18n/talvo_en.qm");

    auto* translator = new QTranslator(QCoreApplication::instance());
    // The new table is loaded before the old one is removed, so a failure leaves the previous
    // table in use.
    if (!translator->load(table)) {
        qCWarning(lcInterfaceTexts) << "Impossibile caricare la tabella dei testi" << table;
        delete translator;
        return false;
    }
    QPointer<QTranslator>& installed = installedTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

QLocale interfaceLocale(const QLocale& system)
{
    // Made afresh from the language and territory: the system's locale answers
    // its forms from the environment's categories, whatever its name says.
    if (system.language() == QLocale::Italian || system.language() == QLocale::English)
        return QLocale(system.language(), system.script(), system.territory());
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

bool useInterfaceLanguage(const QLocale& system)
{
    const QLocale locale = interfaceLocale(system);
    QLocale::setDefault(locale);
    return loadInterfaceTexts(locale);
}

QString text(const char* key) { return qtTrId(key); }

namespace detail {

// The clamp keeps the cast within int: -1 becomes 0 and 3000000000 becomes 2147483647. Only the
// plural form and %n see the clamped number; countedText passes the exact count for %1.
QString countedPattern(const char* key, qint64 count)
{
    // Qt takes the count as an int: no meeting count comes near its end.
    return qtTrId(key, static_cast<int>(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max())));
}

} // namespace detail

namespace {

// Loaded once and never changed afterwards, so reading it needs no lock.
std::unique_ptr<QTranslator> loadedTable(const QString& path)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path))
        qCWarning(lcInterfaceTexts) << "Impossibile caricare la tabella dei testi" << path;
    // Returned even when loading failed: an empty translator finds nothing, so textIn can
    // dereference it and falls back to the key.
    return translator;
}

} // namespace

QString textIn(QLocale::Language language, const char* key)
{
    // Initialisation of function statics is thread-safe, so concurrent first calls load each table
    // once.
    static const std::unique_ptr<QTranslator> italian = loadedTable(QStringLiteral(":/i18n/talvo_it.qm"));
    static const std::unique_ptr<QTranslator> english = loadedTable(QStringLiteral(":/i18n/talvo_en.qm"));
    const QTranslator& table = language == QLocale::Italian ? *italian : *english;
    const QString found = table.translate(nullptr, key);
    return found.isEmpty() ? QString::fromUtf8(key) : found;
}

QString textFor(std::optional<QLocale::Language> language, const char* key)
{
    return language ? textIn(*language, key) : text(key);
}

QString asInnerClause(const QString& sentence)
{
    // "Saved." becomes "Saved", while "Wait..." keeps its dots.
    if (sentence.endsWith(u'.') && !sentence.endsWith(QLatin1String("..")))
        return sentence.chopped(1);
    return sentence;
}

QString substituteArguments(const QString& pattern, const QStringList& arguments)
{
    QString result;
    result.reserve(pattern.size());
    const qsizetype size = pattern.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = pattern[i];
        if (c == u'%' && i + 1 < size && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'9') {
            int number = pattern[i + 1].unicode() - u'0';
            qsizetype length = 2;
            // A second digit always belongs to the number: with three arguments "%12" means
            // argument 12, not argument 1 followed by "2", and so stays as written.
            if (i + 2 < size && pattern[i + 2] >= u'0' && pattern[i + 2] <= u'9') {
                number = number * 10 + (pattern[i + 2].unicode() - u'0');
                length = 3;
            }
            if (number <= arguments.size()) {
                const QString& argument = arguments[number - 1];
                result += argument;
                // The loop's own increment steps over the last character of the placeholder. The
                // argument is never scanned, so a "%2" inside it stays.
                i += length - 1;
                const bool fullStopFollows =
                    i + 1 < size && pattern[i + 1] == u'.' && (i + 2 >= size || pattern[i + 2] != u'.');
                // With the argument "Disk full.", the pattern "%1. Retry" gives "Disk full.
                // Retry". A pattern's stop followed by another is kept as part of an ellipsis.
                if (fullStopFollows && (argument.endsWith(u'.') || argument.endsWith(u'…')))
                    ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

} // namespace talvo
