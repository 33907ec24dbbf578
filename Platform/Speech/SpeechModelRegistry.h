#pragma once

// Where the recogniser finds each locale's model, and which models the
// vendor's catalogue offers: one object shared by every part that asks, so
// that a model installed or chosen while the app runs is seen everywhere at
// once. For a locale the folders are tried in this order, the first that
// holds a usable model winning:
//   1. the folder the user chose ("Use a model from a folder…"),
//   2. the build configuration's folder,
//   3. the folder the app installs the locale's model in
//      (`<installed root>/<locale>`).
// Each folder's tree is searched as findSpeechModel does, and what it found
// is kept while its three files keep their sizes and times (a tree without a
// model: while the folders it listed keep theirs; one too deep or too large
// to search: for `searchLife`), so a folder that goes away reads as no model
// at the next question, and one that comes as a model. A model the guard found broken
// (its check's failure recorded for its files as they are) is no usable
// model. The status of a locale: installed (a folder holds a usable model),
// downloading (its offer's download runs), supported (the catalogue offers
// it), else unsupported. Thread-safe.

#include "Platform/Speech/SpeechModelCatalogue.h"
#include "Platform/Speech/SpeechModelGuard.h"
#include "Platform/Speech/SpeechModels.h"
#include "Platform/Speech/SpeechRecognition.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace talvo::platform {

class SpeechModelRegistry {
public:
    static constexpr std::chrono::seconds searchLife{3};

    // `installedRoot` empty: the app installs no models (a fixed map of
    // folders). `guard` empty: every model found is taken as usable, unchecked.
    explicit SpeechModelRegistry(SpeechModelFolders configured, QString installedRoot = {},
                                 std::shared_ptr<SpeechModelGuard> guard = {});

    // The folder the user chose for a locale; empty: none.
    void setChosenFolder(const QString& locale, const QString& folder);
    std::optional<QString> chosenFolder(const QString& locale) const;
    // The catalogue's usable offers, replacing the earlier ones.
    void setOffers(const SpeechModelCatalogue& catalogue);
    void setDownloading(const QString& locale, bool downloading);

    // The folders tried for a locale, in order.
    QStringList folders(const QString& locale) const;
    // The first of them that holds a usable model, and what it holds.
    std::optional<QString> modelFolder(const QString& locale) const;
    std::optional<SpeechModelFiles> model(const QString& locale) const;
    // Where the app installs the locale's model; empty without an installed root.
    QString installFolder(const QString& locale) const;
    // Why the locale's model is not where it would be read from: the chosen
    // folder gone or without a model (modelGone), too deep or too large to
    // search, or the recorded failure of the first model found. Nothing for a
    // configured or installed folder that holds nothing: that is no model
    // yet, not a broken one.
    std::optional<SpeechModelError> problem(const QString& locale) const;

    // What the tree under `folder` holds, as kept from the last search.
    SpeechModelSearch search(const QString& folder) const;
    // Searches every folder again at its next question: after an installation or a choice.
    void forgetSearches();

    // The model as a recogniser is to load it, checked by the guard when its
    // files changed. Blocks; throws SpeechModelError.
    SpeechModelVerdict prepareForLoading(const SpeechModelFiles& files) const;
    const std::shared_ptr<SpeechModelGuard>& guard() const { return guard_; }

    // The locale used for `requested`: one with a model (usable or not, as
    // problem says) or an offer, matched as matchingLocale does, a model first.
    std::optional<QString> supportedLocale(const QString& requested) const;
    SpeechAssetStatus status(const QString& locale) const;
    std::optional<SpeechModelOffer> offer(const QString& locale) const;

private:
    struct Searched;

    // Every locale that has a folder of some kind or an offer, by its key.
    SpeechModelFolders known() const;
    // What the folder holds, usable or not.
    std::optional<SpeechModelFiles> usable(const QString& folder) const;

    const SpeechModelFolders configured_;
    const QString installedRoot_;
    const std::shared_ptr<SpeechModelGuard> guard_;
    mutable std::mutex mutex_;
    SpeechModelFolders chosen_; // by canonical locale
    SpeechModelCatalogue catalogue_;
    QSet<QString> downloading_; // canonical locales
    mutable std::mutex searchMutex_;
    mutable QHash<QString, std::shared_ptr<const Searched>> searched_;
};

} // namespace talvo::platform
