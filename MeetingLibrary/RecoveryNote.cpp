/*
 * Turns a recovery note into its text and back. text() and fromText() both spell the sources
 * through sourceName() and the damage flag through damagedAudioMark(), so a changed spelling there
 * also changes which stored notes can still be read.
 */
#include "MeetingLibrary/RecoveryNote.h"

#include <QStringList>

#include <array>

namespace talvo::library {

namespace {

// fromText() recognises only the sources listed here: one missing from the list would be written
// by text() and dropped on reading.
constexpr std::array<RecoveryNote::Source, 4> allSources{RecoveryNote::Source::checkpoint,
                                                         RecoveryNote::Source::journal, RecoveryNote::Source::rescue,
                                                         RecoveryNote::Source::audio};

const QString& damagedAudioMark()
{
    static const QString mark = QStringLiteral("damaged-audio");
    return mark;
}

} // namespace

QString RecoveryNote::sourceName(Source source)
{
    switch (source) {
    case Source::checkpoint:
        return QStringLiteral("checkpoint");
    case Source::journal:
        return QStringLiteral("journal");
    case Source::rescue:
        return QStringLiteral("rescue");
    case Source::audio:
        return QStringLiteral("audio");
    }
    // Reached only by a value outside the enum, which has an empty name.
    return {};
}

QString RecoveryNote::text() const
{
    QStringList names;
    names.reserve(sources.size());
    for (Source source : sources)
        names.append(sourceName(source));
    QString result = names.join(QLatin1Char('+'));
    if (damagedAudio)
        result += QLatin1Char('|') + damagedAudioMark();
    return result;
}

RecoveryNote RecoveryNote::fromText(const QString& text)
{
    RecoveryNote note;
    // Keeping empty parts guarantees at least one piece, even for an empty text, so first() below
    // has something to return.
    const QStringList pieces = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    const QStringList names = pieces.first().split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        for (Source source : allSources) {
            if (name == sourceName(source)) {
                note.sources.append(source);
                break;
            }
        }
    }
    // Pieces after the first are never sources, and unknown ones are passed over: "audio|x" gives
    // audio with no damage.
    for (qsizetype i = 1; i < pieces.size(); ++i)
        if (pieces.at(i) == damagedAudioMark())
            note.damagedAudio = true;
    return note;
}

} // namespace talvo::library
