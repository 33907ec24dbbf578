#pragma once

// The vendor's catalogue of speech models, the Linux counterpart of the
// platform's asset inventory: a JSON file fetched over HTTPS that lists, per
// locale, the address of a model's archive, its size and its SHA-256.
//
//     {"models": [{"locale": "it-IT",
//                  "url": "https://talvo.it/downloads/speech-models/it-IT.tar.gz",
//                  "size": 48211968,
//                  "sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"}]}
//
// Reading it is pure and bounded: the text may be no larger than
// `maxCatalogueBytes` (the fetch stops there), only the first `maxOffers`
// entries are read, and an entry whose address is not https or carries a
// user name or password, whose size is not a positive number no larger than
// `maxArchiveBytes` or whose checksum is not 64 hexadecimal digits is set
// aside with the reason, without touching the others. A reason shows the
// address without its user name, password and query. Any thread.

#include "Platform/Speech/SpeechModelError.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::platform {

// One model as the catalogue offers it.
struct SpeechModelOffer {
    QString locale;  // as written; compared in its canonical form ("it-IT")
    QString url;     // the archive's address
    qint64 size = 0; // the archive's bytes
    QString sha256;  // the archive's checksum, hexadecimal

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.locale, "locale", Field::trim);
        v(r.url, "url", Field::trim);
        v(r.size, "size");
        v(r.sha256, "sha256", Field::trim);
    }
    friend bool operator==(const SpeechModelOffer&, const SpeechModelOffer&) = default;
};

// The file as it is written: entries that do not decode are dropped.
struct SpeechModelCatalogueFile {
    QList<SpeechModelOffer> models;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.models, "models", ListCoding::lossy);
    }
    friend bool operator==(const SpeechModelCatalogueFile&, const SpeechModelCatalogueFile&) = default;
};

class SpeechModelCatalogue {
public:
    static constexpr qint64 maxCatalogueBytes = 256 * 1024;
    static constexpr qsizetype maxOffers = 256;
    static constexpr qint64 maxArchiveBytes = qint64(4) << 30;

    SpeechModelCatalogue() = default;

    // Throws SpeechModelError (catalogueUnreadable) for a text that is too
    // large, is not JSON or has no list of models.
    static SpeechModelCatalogue read(const QByteArray& text);

    // The usable offer for a locale ("it-IT", "it_IT.UTF-8"), the same locale
    // or, asked for a bare language, the first of that language.
    std::optional<SpeechModelOffer> offer(const QString& locale) const;
    // Why the catalogue's entry for the locale was set aside, if it was:
    // insecureAddress, addressWithSecret or badOffer.
    std::optional<SpeechModelError> refusal(const QString& locale) const;
    // The usable offers by canonical locale.
    const QMap<QString, SpeechModelOffer>& offers() const { return offers_; }

private:
    QMap<QString, SpeechModelOffer> offers_;
    QMap<QString, SpeechModelError> refusals_; // by canonical locale
};

} // namespace talvo::platform

TALVO_DECLARE_JSON_CODEC(talvo::platform::SpeechModelOffer)
TALVO_DECLARE_JSON_CODEC(talvo::platform::SpeechModelCatalogueFile)
