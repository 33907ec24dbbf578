/*
 * Ties each translation language to its code and its translated name, and picks a default target
 * from a locale. One ordered list drives both searches: translationLanguage() looks for the code
 * that matches, defaultTranslationLanguage() for the first that differs, so reordering the list
 * changes the default.
 */
#include "Talvo_Desk/Common/TranslationLanguage.h"

#include "Support/Texts.h"

namespace talvo::desk {

const QList<TranslationLanguage>& allTranslationLanguages()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<TranslationLanguage> languages{TranslationLanguage::it, TranslationLanguage::en,
                                                      TranslationLanguage::es, TranslationLanguage::fr,
                                                      TranslationLanguage::de, TranslationLanguage::pt};
    return languages;
}

QString code(TranslationLanguage language)
{
    switch (language) {
    case TranslationLanguage::it:
        return QStringLiteral("it");
    case TranslationLanguage::en:
        return QStringLiteral("en");
    case TranslationLanguage::es:
        return QStringLiteral("es");
    case TranslationLanguage::fr:
        return QStringLiteral("fr");
    case TranslationLanguage::de:
        return QStringLiteral("de");
    case TranslationLanguage::pt:
        return QStringLiteral("pt");
    }
    return QStringLiteral("it");
}

std::optional<TranslationLanguage> translationLanguage(const QString& text)
{
    // The comparison is exact and goes through code(), so a language added to the list needs its
    // case there as well.
    for (TranslationLanguage language : allTranslationLanguages())
        if (code(language) == text)
            return language;
    return std::nullopt;
}

QString label(TranslationLanguage language)
{
    switch (language) {
    case TranslationLanguage::it:
        // qtTrId returns the id itself when no loaded translation has it.
        return qtTrId("mac.language.it");
    case TranslationLanguage::en:
        return qtTrId("mac.language.en");
    case TranslationLanguage::es:
        return qtTrId("mac.language.es");
    case TranslationLanguage::fr:
        return qtTrId("mac.language.fr");
    case TranslationLanguage::de:
        return qtTrId("mac.language.de");
    case TranslationLanguage::pt:
        return qtTrId("mac.language.pt");
    }
    return {};
}

TranslationLanguage defaultTranslationLanguage(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return TranslationLanguage::it;
    const QString localeCode = QLocale::languageToCode(locale.language());
    // For it_IT the first entry matches and is passed over, giving en; for de_DE "it" already
    // differs and is returned. The codes are distinct, so the search ends by the second entry.
    for (TranslationLanguage language : allTranslationLanguages())
        if (code(language) != localeCode)
            return language;
    return TranslationLanguage::it;
}

} // namespace talvo::desk
