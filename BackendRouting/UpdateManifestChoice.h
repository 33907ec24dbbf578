#pragma once

// Which published release to announce: the newest candidate newer than the
// running version. Versions are dotted numbers compared numerically, piece by
// piece ("1.10" is newer than "1.9"); release dates play no part. Pure.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace talvo::routing {

// One release manifest as the update checker read it; `release` is whatever
// the checker keeps of it, never looked into here.
template <class Release>
struct UpdateCandidate {
    QString version;
    Release release;
};

struct UpdateManifestChoice {
    // The version read as numbers: split at ".", empty pieces dropped; a piece
    // that is not an optional sign and decimal digits within 64 bits (such as
    // "3b" or "rc1") counts as 0. No trimming, no "v", no pre-release rules.
    static QList<qint64> versionNumbers(QStringView version);

    // Strictly newer; missing pieces count as 0, so "1.2" and "1.2.0" are equal.
    static bool isNewer(QStringView candidate, QStringView reference);

    // The release of the newest candidate newer than the running version, the
    // earlier one on a tie; nothing when none is newer.
    template <class Release>
    static std::optional<Release> newest(const QList<UpdateCandidate<Release>>& candidates, QStringView currentVersion)
    {
        const UpdateCandidate<Release>* chosen = nullptr;
        for (const UpdateCandidate<Release>& candidate : candidates) {
            if (!isNewer(candidate.version, currentVersion))
                continue;
            if (!chosen || isNewer(candidate.version, chosen->version))
                chosen = &candidate;
        }
        if (!chosen)
            return std::nullopt;
        return chosen->release;
    }
};

} // namespace talvo::routing
