#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace talvo::library {

// How launch recovery rebuilt a meeting. Its text form is kept in the stored
// meeting's `recoveredFrom`: the source names joined by "+", followed by
// "|damaged-audio" when the audio was damaged ("journal+audio|damaged-audio").
struct RecoveryNote {
    enum class Source { checkpoint, journal, rescue, audio };

    QList<Source> sources; // in the order written
    bool damagedAudio = false;

    QString text() const;
    // Any present text gives a note, possibly without sources: names that are
    // not a source are dropped, nothing is reported.
    static RecoveryNote fromText(const QString& text);

    static QString sourceName(Source source);

    friend bool operator==(const RecoveryNote&, const RecoveryNote&) = default;
};

} // namespace talvo::library
