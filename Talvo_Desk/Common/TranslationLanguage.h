#pragma once

// The six languages the CRM service translates a meeting's AI note into,
// in the order of every list of them. Each is known by its code. Main
// thread for the labels (the text tables).

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace talvo::desk {

enum class TranslationLanguage { it, en, es, fr, de, pt };

// Every language, in order: it, en, es, fr, de, pt.
const QList<TranslationLanguage>& allTranslationLanguages();
// "it", "en", ...
QString code(TranslationLanguage language);
// Exactly one of the six codes (case matters); nothing otherwise.
std::optional<TranslationLanguage> translationLanguage(const QString& code);
// The language's name in the interface's language.
QString label(TranslationLanguage language);

// The language Command-T asks for: the first of the six whose code is not
// the locale's language code, so Italian users get English and everyone
// else Italian. A locale without a language (the C locale) gets Italian.
TranslationLanguage defaultTranslationLanguage(const QLocale& locale);

} // namespace talvo::desk
