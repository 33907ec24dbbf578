#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"

#include "DesignKit/DS.h"
#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptPreferences.h"

#include <QClipboard>

#include <algorithm>

namespace talvo::desk {

namespace {

using Settings = capture::LiveTranscriptSettings;

double unitLevel(float level) { return std::clamp(static_cast<double>(level), 0.0, 1.0); }

} // namespace

LiveTranscriptViewModel::LiveTranscriptViewModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , session_(*deps.session)
    , preferences_(*deps.preferences)
    , clipboard_(*deps.clipboard)
    , variant_(deps.variant)
    , onClose_(std::move(deps.onClose))
    , onExpand_(std::move(deps.onExpand))
    , flags_(*deps.clock, this, [this](const QString& key) {
        if (key == copyFlag())
            Q_EMIT didCopyChanged();
        else if (key.startsWith(QStringLiteral("add:")))
            turns_.setAdded(key.mid(4), flags_.isOn(key));
    })
{
    connect(&session_, &LiveSessionView::transcriptChanged, this, [this] {
        refreshTurns();
        refreshCopy();
    });
    connect(&session_, &LiveSessionView::marksChanged, this, &LiveTranscriptViewModel::refreshSearch);
    connect(&session_, &LiveSessionView::liveStatusChanged, this, [this] {
        Q_EMIT liveStatusChanged();
        refreshStatus();
    });
    connect(&session_, &LiveSessionView::captureHealthChanged, this, &LiveTranscriptViewModel::refreshStatus);
    connect(&session_, &LiveSessionView::digestChanged, this, &LiveTranscriptViewModel::refreshDigest);
    connect(&preferences_, &LiveTranscriptPreferences::settingsChanged, this, [this] {
        Q_EMIT textSizeChanged();
        refreshTurns();
    });
    auto& meter = session_.meter();
    connect(&meter, &capture::AudioLevelMeter::microphoneChanged, this, &LiveTranscriptViewModel::levelsChanged);
    connect(&meter, &capture::AudioLevelMeter::systemChanged, this, &LiveTranscriptViewModel::levelsChanged);
    connect(&meter, &capture::AudioLevelMeter::microphoneCurrentChanged, this, &LiveTranscriptViewModel::levelsChanged);

    refreshTurns();
    refreshStatus();
    refreshCopy();
    refreshDigest();
}

// ---- text size

double LiveTranscriptViewModel::rowTextSize() const
{
    return designkit::DS::Fonts::nearestReadingSize(preferences_.textSize()) + (variant_ == Focus ? 3 : 0);
}

bool LiveTranscriptViewModel::canShrinkText() const { return preferences_.textSize() > Settings::textSizes.front(); }

bool LiveTranscriptViewModel::canGrowText() const { return preferences_.textSize() < Settings::textSizes.back(); }

void LiveTranscriptViewModel::stepTextSize(int step)
{
    Settings changed = preferences_.settings();
    changed.textSize = Settings::steppedTextSize(changed.textSize, step);
    preferences_.setSettings(changed);
}

// ---- turns, following

QList<QString> LiveTranscriptViewModel::visibleTurnIDs() const
{
    QList<QString> ids;
    ids.reserve(turns_.count());
    for (const auto& turn : turns_.turns())
        ids.append(turn.id);
    return ids;
}

void LiveTranscriptViewModel::refreshTurns()
{
    const bool hadTurns = hasTurns();
    const QList<capture::LiveTurn> visible = session_.visibleTurns(preferences_.showPartials());
    turns_.setTurns(visible);
    if (hadTurns != hasTurns())
        Q_EMIT hasTurnsChanged();

    const live::TurnsSignature signature = live::TurnsSignature::of(visible);
    if (signature != signature_) {
        const bool grew = signature.count != signature_.count;
        signature_ = signature;
        capture::LiveFollowState follow = follow_;
        follow.update(visibleTurnIDs());
        setFollow(follow);
        // The reader's search hit stays where it is while they search.
        const bool searchHolds = isSearching_ && !live::searchNeedle(query_).isEmpty();
        if (follow_.isFollowing && !searchHolds)
            Q_EMIT scrollToEndRequested(grew);
    }
    refreshSearch();
}

void LiveTranscriptViewModel::setFollow(const capture::LiveFollowState& follow)
{
    if (follow == follow_)
        return;
    const bool visibleChange = follow.isFollowing != follow_.isFollowing || follow.unseenCount != follow_.unseenCount;
    follow_ = follow;
    if (visibleChange)
        Q_EMIT followChanged();
}

void LiveTranscriptViewModel::pause()
{
    capture::LiveFollowState follow = follow_;
    follow.pause(visibleTurnIDs());
    setFollow(follow);
}

QString LiveTranscriptViewModel::jumpText() const
{
    if (follow_.unseenCount >= 1)
        return text("mac.live.jumpToLive.count %lld", follow_.unseenCount);
    return text("mac.live.jumpToLive");
}

void LiveTranscriptViewModel::jumpToLive()
{
    capture::LiveFollowState follow = follow_;
    follow.follow(visibleTurnIDs());
    setFollow(follow);
    Q_EMIT scrollToEndRequested(true);
}

void LiveTranscriptViewModel::reportScroll(double offset, double visibleHeight, double contentHeight)
{
    const auto now = live::ScrollSnapshot::of(offset, visibleHeight, contentHeight);
    const auto change = live::scrollChange(lastScroll_, now);
    lastScroll_ = now;
    if (!change)
        return;
    if (change->atBottom) {
        capture::LiveFollowState follow = follow_;
        follow.follow(visibleTurnIDs());
        setFollow(follow);
    } else if (change->movedUp) {
        pause();
    }
}

void LiveTranscriptViewModel::setScrollRequest(const QString& turnID)
{
    if (turnID.isEmpty())
        return;
    pause();
    if (const int row = turns_.rowOf(turnID); row >= 0)
        Q_EMIT scrollToRowRequested(row, true);
    // Used: the property reads empty, so the same id can be asked for again.
    Q_EMIT scrollRequestChanged();
}

// ---- search

void LiveTranscriptViewModel::refreshSearch()
{
    hits_.clear();
    const QString needle = isSearching_ ? live::searchNeedle(query_) : QString();
    if (!needle.isEmpty()) {
        for (const auto& turn : turns_.turns())
            if (live::containsNeedle(turn.displayText(), needle))
                hits_.append(turn.id);
    }
    const QString hit = currentHitId();
    turns_.setDecorations(needle, hit, session_.markedTurnIDs());
    Q_EMIT searchChanged();
    if (hit == lastHit_)
        return;
    lastHit_ = hit;
    if (hit.isEmpty())
        return;
    pause();
    if (const int row = turns_.rowOf(hit); row >= 0)
        Q_EMIT scrollToRowRequested(row, true);
}

int LiveTranscriptViewModel::hitPosition() const
{
    if (hits_.isEmpty())
        return 0;
    return std::min(int(hits_.size()) - 1, hitIndex_) + 1;
}

QString LiveTranscriptViewModel::currentHitId() const
{
    const int position = hitPosition();
    return position > 0 ? hits_[position - 1] : QString();
}

QString LiveTranscriptViewModel::searchCountText() const
{
    if (!isSearching_ || live::searchNeedle(query_).isEmpty())
        return {};
    if (hits_.isEmpty())
        return text("mac.live.search.none");
    return text("mac.live.search.count %lld %lld", hitPosition(), hitCount());
}

void LiveTranscriptViewModel::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    hitIndex_ = 0;
    refreshSearch();
}

void LiveTranscriptViewModel::toggleSearch()
{
    if (isSearching_) {
        closeSearch();
        return;
    }
    isSearching_ = true;
    refreshSearch();
    Q_EMIT searchFocusRequested();
}

void LiveTranscriptViewModel::closeSearch()
{
    isSearching_ = false;
    query_.clear();
    hitIndex_ = 0;
    refreshSearch();
}

void LiveTranscriptViewModel::stepHit(int step)
{
    const int count = hitCount();
    if (count == 0)
        return;
    const int current = hitPosition() - 1;
    hitIndex_ = ((current + step) % count + count) % count;
    refreshSearch();
}

// ---- status, copy, digest, levels

bool LiveTranscriptViewModel::isLiveTranscribing() const { return session_.isLiveTranscribing(); }

void LiveTranscriptViewModel::refreshStatus()
{
    int kind = NoStatus;
    QString line;
    if (const auto problem =
            live::captureProblemText(session_.captureHealth(), session_.systemAudioMissing(), session_.liveRoster())) {
        kind = ProblemStatus;
        line = *problem;
    } else if (session_.isLiveTranscribing()) {
        kind = ListeningStatus;
        line = text("mac.live.listening %@",
                    speakerName(session_.liveRoster().speakerLabel(meeting::SpeakerTrack::system)));
    }
    if (kind == statusKind_ && line == statusText_)
        return;
    statusKind_ = kind;
    statusText_ = line;
    Q_EMIT statusChanged();
}

void LiveTranscriptViewModel::refreshCopy()
{
    const bool can = !session_.segments().isEmpty();
    if (can == canCopy_)
        return;
    canCopy_ = can;
    Q_EMIT canCopyChanged();
}

void LiveTranscriptViewModel::copyTranscript()
{
    const auto segments = session_.segments();
    if (segments.isEmpty())
        return;
    const auto turns = capture::TranscriptAssembler::segments(segments, session_.roster(),
                                                              capture::TranscriptAssembler::meetingJoinGap);
    if (!MeetingExporter::copyTranscriptToClipboard(turns, clipboard_))
        return;
    flags_.raise(copyFlag());
}

void LiveTranscriptViewModel::refreshDigest()
{
    const auto digest = session_.liveDigest();
    if (digest == digest_)
        return;
    digest_ = digest;
    Q_EMIT digestChanged();
}

void LiveTranscriptViewModel::toggleDigest()
{
    isDigestOpen_ = !isDigestOpen_;
    Q_EMIT digestOpenChanged();
}

QString LiveTranscriptViewModel::emptyTitle() const
{
    return session_.isLiveTranscribing() ? text("mac.live.empty.title") : text("mac.live.bar.preparing");
}

QString LiveTranscriptViewModel::emptyDetail() const
{
    return session_.isLiveTranscribing() ? text("mac.live.empty.detail") : text("mac.live.bar.preparingLine");
}

QString LiveTranscriptViewModel::systemTrackLabel() const
{
    return text("mac.live.empty.system %@",
                speakerName(session_.liveRoster().speakerLabel(meeting::SpeakerTrack::system)));
}

bool LiveTranscriptViewModel::systemMissing() const { return session_.systemAudioMissing(); }

double LiveTranscriptViewModel::microphoneLevel() const { return unitLevel(session_.meter().microphoneCurrent()); }

double LiveTranscriptViewModel::systemLevel() const
{
    const auto history = session_.meter().system();
    return history.isEmpty() ? 0.0 : unitLevel(history.last());
}

QList<float> LiveTranscriptViewModel::microphoneHistory() const { return session_.meter().microphone(); }

QList<float> LiveTranscriptViewModel::systemHistory() const { return session_.meter().system(); }

// ---- inks, rows, host

void LiveTranscriptViewModel::setHitInk(const QColor& color)
{
    if (color == inks_.hit)
        return;
    inks_.hit = color;
    turns_.setInks(inks_);
    Q_EMIT inksChanged();
}

void LiveTranscriptViewModel::setCurrentHitInk(const QColor& color)
{
    if (color == inks_.currentHit)
        return;
    inks_.currentHit = color;
    turns_.setInks(inks_);
    Q_EMIT inksChanged();
}

void LiveTranscriptViewModel::setPendingInk(const QColor& color)
{
    if (color == inks_.pending)
        return;
    inks_.pending = color;
    turns_.setInks(inks_);
    Q_EMIT inksChanged();
}

void LiveTranscriptViewModel::addToNotes(int row)
{
    if (row < 0 || row >= turns_.count())
        return;
    const capture::LiveTurn turn = turns_.turns()[row];
    if (turn.finalText.isEmpty())
        return;
    session_.addTurnToNotes(turn, live::speakerLabel(turn));
    flags_.raise(addFlag(turn.id));
}

void LiveTranscriptViewModel::toggleMark(int row)
{
    if (row >= 0 && row < turns_.count())
        session_.toggleMark(turns_.turns()[row].id);
}

void LiveTranscriptViewModel::copyTurn(int row)
{
    if (row >= 0 && row < turns_.count())
        clipboard_.setText(live::turnCopyText(turns_.turns()[row]));
}

void LiveTranscriptViewModel::close()
{
    if (onClose_)
        onClose_();
}

void LiveTranscriptViewModel::expand()
{
    if (onExpand_ && variant_ != Focus)
        onExpand_();
}

} // namespace talvo::desk

#include "moc_LiveTranscriptViewModel.cpp"
