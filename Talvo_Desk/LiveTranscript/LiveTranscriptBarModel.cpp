/*
 * Works out the bar's texts and levels from the live session each time they are read, keeping only
 * the host's switches and the ink colours as state of its own. lineKind() ranks what the line may
 * say, and lineKey() and lineText() both follow its answer, so that ranking is the one place to
 * change the order. Session and preference signals are passed on as one changed signal, while
 * meter signals become levelsChanged.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h"

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"

namespace talvo::desk {

LiveTranscriptBarModel::LiveTranscriptBarModel(LiveSessionView& session, LiveTranscriptPreferences& preferences,
                                               QObject* parent)
    : QObject(parent), session_(session), preferences_(preferences)
{
    // The list deduces a single type, so a signal added here must have the same signature as these
    // three.
    for (auto signal : {&LiveSessionView::transcriptChanged, &LiveSessionView::liveStatusChanged,
                        &LiveSessionView::captureHealthChanged})
        connect(&session_, signal, this, &LiveTranscriptBarModel::changed);
    connect(&preferences_, &LiveTranscriptPreferences::showPartialsChanged, this, &LiveTranscriptBarModel::changed);
    // Levels have a signal of their own, so a new sample does not make the view read the texts
    // again.
    auto& meter = session_.meter();
    connect(&meter, &capture::AudioLevelMeter::microphoneChanged, this, &LiveTranscriptBarModel::levelsChanged);
    connect(&meter, &capture::AudioLevelMeter::systemChanged, this, &LiveTranscriptBarModel::levelsChanged);
}

void LiveTranscriptBarModel::setOpen(bool open)
{
    if (open == isOpen_)
        return;
    isOpen_ = open;
    Q_EMIT isOpenChanged();
}

void LiveTranscriptBarModel::setSendsMeetings(bool sends)
{
    if (sends == sendsMeetings_)
        return;
    // Only the wording of the unavailable line depends on this; changed makes lineKey and lineText
    // be read again.
    sendsMeetings_ = sends;
    Q_EMIT changed();
}

void LiveTranscriptBarModel::setShowsLine(bool shows)
{
    if (shows == showsLine_)
        return;
    showsLine_ = shows;
    Q_EMIT showsLineChanged();
}

bool LiveTranscriptBarModel::isLive() const { return session_.isLiveTranscribing(); }

QString LiveTranscriptBarModel::statusWord() const
{
    // Asked first: a reason for having no live transcript wins even if the session also reports
    // that it transcribes.
    if (session_.liveUnavailableReason())
        return text("mac.live.bar.afterMeeting");
    if (session_.isLiveTranscribing())
        return {};
    return text("mac.live.bar.preparing");
}

QString LiveTranscriptBarModel::helpText() const
{
    return isOpen_ ? text("mac.live.bar.close.help") : text("mac.live.bar.open.help");
}

std::optional<capture::LiveTurn> LiveTranscriptBarModel::latestTurn() const
{
    const auto turns = session_.visibleTurns(preferences_.showPartials());
    if (turns.isEmpty())
        return std::nullopt;
    return turns.last();
}

std::optional<QString> LiveTranscriptBarModel::problem() const
{
    return live::captureProblemText(session_.captureHealth(), session_.systemAudioMissing(), session_.liveRoster());
}

int LiveTranscriptBarModel::lineKind() const
{
    if (session_.liveUnavailableReason())
        return UnavailableLine;
    if (problem())
        return ProblemLine;
    // A turn left from earlier does not count as speech once the session stops transcribing; the
    // line then falls to WaitingLine.
    if (session_.isLiveTranscribing() && latestTurn())
        return SpeechLine;
    return WaitingLine;
}

QString LiveTranscriptBarModel::lineKey() const
{
    switch (lineKind()) {
    case UnavailableLine:
        // The key is chosen at run time, so QT_TRID_NOOP marks the literals for the translation
        // tools to find.
        return QString::fromLatin1(sendsMeetings_ ? QT_TRID_NOOP("mac.live.bar.noLiveLine")
                                                  : QT_TRID_NOOP("mac.live.bar.noLiveLine.localOnly"));
    case WaitingLine:
        return QString::fromLatin1(session_.isLiveTranscribing() ? QT_TRID_NOOP("mac.notes.liveWaiting")
                                                                 : QT_TRID_NOOP("mac.live.bar.preparingLine"));
    // A problem has no key either, since its text comes ready from problem().
    default:
        return {};
    }
}

std::optional<live::LatestLine> LiveTranscriptBarModel::latestLine() const
{
    const auto turn = latestTurn();
    if (!turn)
        return std::nullopt;
    return live::LatestLine::of(*turn);
}

QString LiveTranscriptBarModel::lineText() const
{
    // ProblemLine and SpeechLine are returned only after problem() and latestTurn() held a value;
    // the dereferences below rest on that, and on the session not changing between the two reads.
    switch (lineKind()) {
    case UnavailableLine:
    case WaitingLine:
        return live::styledRun(text(qPrintable(lineKey())), paleInk_);
    case ProblemLine:
        return live::styledRun(QStringLiteral("\u26A0 ") + *problem(), cautionInk_);
    case SpeechLine: {
        const capture::LiveTurn turn = *latestTurn();
        const live::LatestLine line = live::LatestLine::of(turn);
        const bool own = turn.track == meeting::SpeakerTrack::microphone;
        return live::styledRun(live::speakerLabel(turn), own ? ownInk_ : otherInk_, true) + QStringLiteral(" ")
            + live::styledRun(line.firm) + live::styledRun(line.pale, paleInk_);
    }
    }
    return {};
}

QString LiveTranscriptBarModel::accessibleValue() const
{
    const auto turn = latestTurn();
    if (!turn)
        return {};
    return live::speakerLabel(*turn) + QStringLiteral(": ") + turn->displayText();
}

bool LiveTranscriptBarModel::systemMissing() const { return session_.systemAudioMissing(); }

QList<float> LiveTranscriptBarModel::microphoneHistory() const { return session_.meter().microphone(); }

QList<float> LiveTranscriptBarModel::systemHistory() const { return session_.meter().system(); }

void LiveTranscriptBarModel::setInk(QColor& ink, const QColor& color)
{
    if (ink == color)
        return;
    ink = color;
    Q_EMIT inksChanged();
    // The inks are written into the styled text of lineText(), whose signal is changed, so
    // inksChanged alone would leave the line in the old colour.
    Q_EMIT changed();
}

void LiveTranscriptBarModel::setOwnInk(const QColor& color) { setInk(ownInk_, color); }
void LiveTranscriptBarModel::setOtherInk(const QColor& color) { setInk(otherInk_, color); }
void LiveTranscriptBarModel::setPaleInk(const QColor& color) { setInk(paleInk_, color); }
void LiveTranscriptBarModel::setCautionInk(const QColor& color) { setInk(cautionInk_, color); }

} // namespace talvo::desk

#include "moc_LiveTranscriptBarModel.cpp"
