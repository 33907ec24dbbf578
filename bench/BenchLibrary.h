#pragma once

// The library of the store and window benchmarks: 10,000 meetings of one
// account, an hour apart, each with a summary and a transcript of
// TALVO_BENCH_SEGMENTS turns (150 by default: about half an hour of
// conversation), built once per run in a temporary folder, or once for good
// in TALVO_BENCH_STORE_FOLDER. The transcripts are speech with a real
// vocabulary (ItalianText.h: some 15,500 words, drawn as speech draws them),
// each opening with the same greeting, so that every transcript holds "gg"
// and "q" and none holds "x".

#include "ItalianText.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/Date.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

namespace talvo::library {

inline constexpr int benchLibraryMeetings = 10000;
// The account that owns every meeting.
inline const QString benchLibraryOwner = QStringLiteral("subject-1");

inline int benchSegmentsPerMeeting()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TALVO_BENCH_SEGMENTS", &ok);
    return ok && value > 0 ? value : 150;
}

// Words a turn of the library's transcripts has on average.
inline constexpr int benchTurnWords = 30;
// Beside a store whose transcripts and ids are made this way: a store kept
// from before (six sentences round and round, or ids in lower case, which
// the app never writes) is not taken for one.
inline const QString benchTextMark = QStringLiteral("italian-vocabulary-upper-ids");

// The sentences of a recording's captured segments (the store benchmark's checkpoints).
inline const QStringList& benchSentences()
{
    static const QStringList list{
        QStringLiteral("Buongiorno, grazie per il tempo che ci dedica oggi."),
        QStringLiteral("Vorrei capire meglio come gestite oggi le offerte ai clienti più grandi."),
        QStringLiteral("Al momento usiamo un foglio condiviso, ma con tre venditori diventa difficile."),
        QStringLiteral("Il budget per quest'anno è già stato approvato dalla direzione."),
        QStringLiteral("Possiamo fissare una dimostrazione con il responsabile tecnico la prossima settimana?"),
        QStringLiteral("Le integrazioni con il gestionale sono il punto che ci preoccupa di più."),
    };
    return list;
}

// The store's location, under `folder` unless TALVO_BENCH_STORE_FOLDER names
// one; the library is written there unless it already is.
inline MeetingStoreLocation benchLibraryLocation(const QTemporaryDir& folder)
{
    MeetingStoreLocation location;
    const QString kept = qEnvironmentVariable("TALVO_BENCH_STORE_FOLDER");
    location.directory = kept.isEmpty() ? folder.filePath(QStringLiteral("data")) : kept;
    const QString mark = location.directory + QLatin1Char('/') + benchTextMark;
    if (!kept.isEmpty() && QFile::exists(location.storeURL())) {
        if (QFile::exists(mark))
            return location;
        qFatal("%s holds a library of an older seeding (its transcripts or ids): remove it, or name another folder",
               qPrintable(kept));
    }
    auto store = MeetingStore::open(location, Date::fromSecondsSince1970(1714557600.0));
    const int segmentCount = benchSegmentsPerMeeting();
    const QString greeting =
        QStringLiteral("Buongiorno, grazie per il tempo che ci dedica oggi: qualche minuto basta.");
    bench::ItalianSpeech speech(1);
    for (int i = 0; i < benchLibraryMeetings; ++i) {
        auto meeting = StoredMeeting::make(
            // Upper case, as the app's sessions name their meetings.
            QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
            QStringLiteral("Chiamata con il cliente %1").arg(i), Date::fromSecondsSince1970(1700000000.0 + i * 3600.0),
            QStringLiteral("it"), benchLibraryOwner);
        QList<meeting::TranscriptSegment> segments;
        QString text;
        segments.reserve(segmentCount);
        for (int s = 0; s < segmentCount; ++s) {
            const QString sentence = s == 0 ? greeting : speech.turn(benchTurnWords);
            const QString speaker = s % 2 ? QStringLiteral("Interlocutore") : QStringLiteral("Io");
            segments.append({s * 12.0, s * 12.0 + 11.0, speaker, sentence});
            text += speaker + QStringLiteral(": ") + sentence + QLatin1Char('\n');
        }
        meeting->setSegments(segments);
        meeting->setRawText(text);
        meeting->setDurationSeconds(segmentCount * 12.0);
        meeting->setCaptureState(i % 50 == 0 ? CaptureState::recovered : CaptureState::completed);
        meeting->setDeliveryState(i % 7 == 0 ? DeliveryState::failed : DeliveryState::delivered);
        meeting->setMicrophoneAudioPath(QStringLiteral("/nonexistent/%1-mic.aac").arg(i));
        meeting->setAiSummary(QStringLiteral("Il cliente valuta l'offerta; prossimo passo una dimostrazione."));
        store->mainContext().insert(meeting);
        if (i % 500 == 499)
            store->save(QStringLiteral("bench-seed"));
    }
    store->save(QStringLiteral("bench-seed"));
    QFile marked(mark);
    if (!marked.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(mark));
    return location;
}

} // namespace talvo::library
