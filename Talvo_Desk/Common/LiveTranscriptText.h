#pragma once

// The texts and small decisions of the live transcript views, as pure
// functions: search that ignores case and accents, the speaker label and the
// copy text of a turn, the key that tells the list its turns changed, the
// bottom detection of the list's scrolling, the capture problem line, the
// shortened latest line of the bar, and rich text made of escaped runs (a
// transcript is plain text: what looks like markup in it stays characters).
// "Characters" are what a reader counts: a letter with its accents, an
// emoji, never half of either. Any thread, except the texts looked up by key
// (main thread, like every interface text).

#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"
#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "Models/Meeting/SpeakerRoster.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::desk::live {

// ---- search

// The query as searched: spaces and tabs trimmed at both ends (a line break stays).
QString searchNeedle(const QString& query);
// Whether the text holds the needle, case and accents ignored, no locale. An
// empty needle is in no text.
bool containsNeedle(const QString& text, const QString& needle);

struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};
// Where the needle occurs in the text, from the start, each search going on
// after the end of the previous match; ranges of whole characters of the text.
QList<TextRange> needleRanges(const QString& text, const QString& needle);

// ---- characters

qsizetype characterCount(const QString& text);
// The last `count` characters (the whole text when it has fewer).
QString lastCharacters(const QString& text, qsizetype count);

// ---- turns

// The user's own turns are "you"; the other side's carry the roster's name
// (speakerName: a label that names nobody in the interface's language).
QString speakerLabel(const capture::LiveTurn& turn);
// "[mm:ss] Speaker: text": the final text, or the volatile text of a turn that has none yet.
QString turnCopyText(const capture::LiveTurn& turn);
// "Speaker, mm:ss".
QString turnAccessibleLabel(const capture::LiveTurn& turn);

// What tells the list that its turns changed: their count, the last turn's
// id and the length of its shown text.
struct TurnsSignature {
    qsizetype count = 0;
    std::optional<QString> lastID;
    qsizetype lastLength = 0;

    static TurnsSignature of(const QList<capture::LiveTurn>& turns);
    friend bool operator==(const TurnsSignature&, const TurnsSignature&) = default;
};

// ---- scrolling

// Where the list is scrolled: its top offset, and whether its end is in
// view (within 48 pixels of the end).
struct ScrollSnapshot {
    static constexpr double bottomSlack = 48;

    double offset = 0;
    bool atBottom = true;

    static ScrollSnapshot of(double offset, double visibleHeight, double contentHeight);
    friend bool operator==(const ScrollSnapshot&, const ScrollSnapshot&) = default;
};

// A change of snapshot as the list follows it: at the bottom, and whether
// the reader moved up by more than one point.
struct ScrollChange {
    bool atBottom = false;
    bool movedUp = false;
};
// Nothing when the snapshot is the same as before.
std::optional<ScrollChange> scrollChange(const std::optional<ScrollSnapshot>& before, const ScrollSnapshot& now);

// ---- capture problems

// A stalled, restarting or failed microphone; else missing or troubled
// system audio, named after the other side; else nothing.
std::optional<QString> captureProblemText(const capture::CaptureHealthStatus& health, bool systemAudioMissing,
                                          const meeting::SpeakerRoster& roster);

// ---- the bar's latest line

// The shown text of the latest turn, at most `limit` characters from its end
// (starting after the first space in them, when there is one) behind "… ";
// `pale` is its end that is still being recognised (at most as long as the
// turn's volatile text), `firm` the rest.
struct LatestLine {
    static constexpr qsizetype limit = 110;

    QString firm;
    QString pale;

    static LatestLine of(const capture::LiveTurn& turn);
    QString text() const { return firm + pale; }
    friend bool operator==(const LatestLine&, const LatestLine&) = default;
};

// ---- rich text

// One run of plain text as rich text: escaped, spaces kept, in `color` when
// valid, on a background when asked.
struct RunStyle {
    QColor color;
    QColor background;
};
QString htmlRun(const QString& text, const RunStyle& style = {});
// Runs joined into one paragraph that keeps its spaces, `lineGap` pixels
// between its lines when given.
QString htmlParagraph(const QString& runs, int lineGap = 0);

// One run of plain text as Qt Quick's styled text, the markup whose lines a
// Text caps and elides (rich text's it does not): escaped, in `color` when
// valid, bold when asked (the only weight styled text has). A run of blanks
// reads as one.
QString styledRun(const QString& text, const QColor& color = {}, bool bold = false);

} // namespace talvo::desk::live
