#pragma once

#include "Support/NumberConcepts.h"

#include <QLatin1String>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <optional>

// Interface texts are looked up by dotted key through Qt's id-based
// translations: qtTrId / talvo::text in C++, qsTrId in QML. A key kept in a
// table for later lookup (an error case, a menu entry) is marked with
// QT_TRID_NOOP so that the check of the tables finds it.

namespace talvo {

// Installs the Italian table for Italian locales and the English one for any
// other, replacing the table installed before, and with the Italian table
// Qt's own translations (the buttons and questions of its dialogs), which
// the English table does without: Qt's own texts are English. Main thread
// only, with a QCoreApplication alive. False when the table could not be
// loaded; Qt's translations missing leave only Qt's dialogs in English.
bool loadInterfaceTexts(const QLocale& locale);

// The locale the interface writes numbers and dates in, for a system whose
// locale is `system`: the system's language and territory when its language
// is the interface's (Italian, or English for any other language), else the
// interface language's own (Italy, the United States). Only the language
// and territory of the system's locale count, not the forms it takes from
// another language's category (LC_NUMERIC, LC_TIME): a number reads as the
// sentence around it.
QLocale interfaceLocale(const QLocale& system);

// The interface in the language `system` gives: its tables (loadInterfaceTexts)
// and interfaceLocale(system) as the default locale, which every QLocale()
// and the views' Qt.locale() format with. Main thread, before any view.
// False as loadInterfaceTexts.
bool useInterfaceLanguage(const QLocale& system);

namespace detail {
inline QString textArgument(const QString& value) { return value; }
inline QString textArgument(QStringView value) { return value.toString(); }
inline QString textArgument(QLatin1String value) { return value; }
inline QString textArgument(const char* utf8) { return QString::fromUtf8(utf8); }
template <CountingInteger T>
QString textArgument(T value)
{
    return QString::number(value);
}
} // namespace detail

// The text of a key in the installed table (the key itself when missing).
QString text(const char* key);

// The text of a key in the table of a given language, whatever table the
// interface uses: Italian for Italian, English for any other language (the
// key itself when missing). For texts that follow another setting than the
// interface's language, such as the labels of the CRM records, which follow
// the workspace's. Any thread.
QString textIn(QLocale::Language language, const char* key);

// The text of a key in the given language's table, or in the installed one
// when none is given: how an error says itself to the user (no language) and
// to the log (Italian, whatever the interface's language).
QString textFor(std::optional<QLocale::Language> language, const char* key);

// Replaces %1 ... %99 in the pattern by the arguments, in one pass. A full
// stop right after a placeholder is left out when the argument already ends
// with one, or with an ellipsis: an error's own sentence set before the full
// stop of the text around it ("...: %1. Recording continues.") reads with
// one.
QString substituteArguments(const QString& pattern, const QStringList& arguments);

// A sentence set inside another one where the text around it goes on after
// it, as in "(%1).": without its own full stop at its end. An ellipsis stays.
QString asInnerClause(const QString& sentence);

// The text with %1, %2, ... replaced by the arguments in one pass, so an
// argument that itself holds "%2" stays as it is. Arguments are strings or
// integers; format decimals, money and dates with an explicit QLocale first.
// A C-style placeholder that is part of a key ("... %lld") is left alone.
template <class... Arguments>
requires(sizeof...(Arguments) > 0) QString text(const char* key, const Arguments&... arguments)
{
    return substituteArguments(text(key), QStringList{detail::textArgument(arguments)...});
}

// textFor with %1, %2, ... replaced by the arguments, as text() does.
template <class... Arguments>
requires(sizeof...(Arguments) > 0) QString
    textFor(std::optional<QLocale::Language> language, const char* key, const Arguments&... arguments)
{
    return substituteArguments(textFor(language, key), QStringList{detail::textArgument(arguments)...});
}

namespace detail {
// The form of a counted key's entry for the count (0 up to int's largest), %n replaced by it.
QString countedPattern(const char* key, qint64 count);
} // namespace detail

// The text of a key whose entry has a form per grammatical number (Qt's %n
// plurals, numerus="yes" in the tables): the form the installed table's
// language uses for `count`, with %n and %1 replaced by the count and %2,
// %3, ... by the further arguments, in one pass as text() does.
template <CountingInteger Count, class... Arguments>
QString countedText(const char* key, Count count, const Arguments&... arguments)
{
    return substituteArguments(detail::countedPattern(key, static_cast<qint64>(count)),
                               QStringList{detail::textArgument(count), detail::textArgument(arguments)...});
}

} // namespace talvo
