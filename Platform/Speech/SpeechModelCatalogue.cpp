#include "Platform/Speech/SpeechModelCatalogue.h"

#include "Platform/Speech/SpeechModels.h"
#include "Support/Coding/Json.h"

#include <QRegularExpression>

TALVO_DEFINE_JSON_CODEC(talvo::platform::SpeechModelOffer)
TALVO_DEFINE_JSON_CODEC(talvo::platform::SpeechModelCatalogueFile)

namespace talvo::platform {

namespace {

bool isChecksum(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return hex.match(text).hasMatch();
}

// Only https: the archive is unpacked and loaded by the recogniser, and its
// checksum comes from the same catalogue, so both must arrive unaltered.
bool isSecureAddress(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// The address as a reason may show it: no user name, password, query or
// fragment, which is where an address carries a secret.
QString withoutSecrets(const QString& text, const QUrl& url)
{
    if (!url.isValid())
        return text.left(200).section(QLatin1Char('@'), -1);
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).left(200);
}

} // namespace

SpeechModelCatalogue SpeechModelCatalogue::read(const QByteArray& text)
{
    if (text.size() > maxCatalogueBytes)
        throw SpeechModelError(SpeechModelError::Kind::catalogueUnreadable,
                               QStringLiteral("> %1 B").arg(maxCatalogueBytes));
    SpeechModelCatalogueFile file;
    try {
        file = decodeJson<SpeechModelCatalogueFile>(text);
    } catch (const std::exception& error) {
        throw SpeechModelError(SpeechModelError::Kind::catalogueUnreadable, QString::fromUtf8(error.what()));
    }
    SpeechModelCatalogue catalogue;
    for (qsizetype i = 0; i < file.models.size() && i < maxOffers; ++i) {
        SpeechModelOffer offer = file.models[i];
        const QString locale = canonicalLocale(offer.locale);
        // The first entry of a locale is the one that counts, usable or not.
        if (locale.isEmpty() || catalogue.offers_.contains(locale) || catalogue.refusals_.contains(locale))
            continue;
        const QUrl url(offer.url, QUrl::StrictMode);
        if (!url.userInfo().isEmpty()) {
            catalogue.refusals_.insert(
                locale, SpeechModelError(SpeechModelError::Kind::addressWithSecret, withoutSecrets(offer.url, url)));
            continue;
        }
        if (!isSecureAddress(url)) {
            catalogue.refusals_.insert(
                locale, SpeechModelError(SpeechModelError::Kind::insecureAddress, withoutSecrets(offer.url, url)));
            continue;
        }
        if (offer.size <= 0 || offer.size > maxArchiveBytes || !isChecksum(offer.sha256)) {
            catalogue.refusals_.insert(locale, SpeechModelError(SpeechModelError::Kind::badOffer, locale));
            continue;
        }
        offer.locale = locale;
        offer.sha256 = offer.sha256.toLower();
        catalogue.offers_.insert(locale, offer);
    }
    return catalogue;
}

namespace {

// The key of `map` that serves `requested`, as the model folders are matched.
template <class T>
std::optional<QString> matchingKey(const QMap<QString, T>& map, const QString& requested)
{
    SpeechModelFolders keys;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        keys.insert(it.key(), QString());
    return matchingLocale(keys, requested);
}

} // namespace

std::optional<SpeechModelOffer> SpeechModelCatalogue::offer(const QString& locale) const
{
    const auto key = matchingKey(offers_, locale);
    if (!key)
        return std::nullopt;
    return offers_.value(*key);
}

std::optional<SpeechModelError> SpeechModelCatalogue::refusal(const QString& locale) const
{
    const auto key = matchingKey(refusals_, locale);
    if (!key)
        return std::nullopt;
    return *refusals_.constFind(*key);
}

} // namespace talvo::platform
