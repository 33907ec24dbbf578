#pragma once

// Where the recogniser finds each locale's model, and which models the
// vendor's catalogue offers: one object shared by every part that asks, so
// that a model installed or chosen while the app runs is seen everywhere at
// once. For a locale the folders are tried in this order, the first that
// holds a model winning:
//   1. the folder the user chose ("Use a model from a folder…"),
//   2. the build configuration's folder,
//   3. the folder the app installs the locale's model in
//      (`<installed root>/<locale>`).
// A folder is read again at every question, so one that goes away reads as
// no model. The status of a locale: installed (a folder holds a model),
// downloading (its offer's download runs), supported (the catalogue offers
// it), else unsupported. Thread-safe.

#include "Platform/Speech/SpeechModelCatalogue.h"
#include "Platform/Speech/SpeechModels.h"
#include "Platform/Speech/SpeechRecognition.h"

#include <QSet>

#include <mutex>
#include <optional>

namespace talvo::platform {

class SpeechModelRegistry {
public:
    // `installedRoot` empty: the app installs no models (a fixed map of folders).
    explicit SpeechModelRegistry(SpeechModelFolders configured, QString installedRoot = {});

    // The folder the user chose for a locale; empty: none.
    void setChosenFolder(const QString& locale, const QString& folder);
    std::optional<QString> chosenFolder(const QString& locale) const;
    // The catalogue's usable offers, replacing the earlier ones.
    void setOffers(const SpeechModelCatalogue& catalogue);
    void setDownloading(const QString& locale, bool downloading);

    // The folders tried for a locale, in order.
    QStringList folders(const QString& locale) const;
    // The first of them that holds a model, and what it holds.
    std::optional<QString> modelFolder(const QString& locale) const;
    std::optional<SpeechModelFiles> model(const QString& locale) const;
    // Where the app installs the locale's model; empty without an installed root.
    QString installFolder(const QString& locale) const;

    // The locale used for `requested`: one with a model or an offer, matched as
    // matchingLocale does, a model first.
    std::optional<QString> supportedLocale(const QString& requested) const;
    SpeechAssetStatus status(const QString& locale) const;
    std::optional<SpeechModelOffer> offer(const QString& locale) const;

private:
    // Every locale that has a folder of some kind or an offer, by its key.
    SpeechModelFolders known() const;

    const SpeechModelFolders configured_;
    const QString installedRoot_;
    mutable std::mutex mutex_;
    SpeechModelFolders chosen_; // by canonical locale
    SpeechModelCatalogue catalogue_;
    QSet<QString> downloading_; // canonical locales
};

} // namespace talvo::platform
