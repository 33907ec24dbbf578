#pragma once

// How the talking time of a call divides between the user and the other
// side, as its views show it: two whole percentages that add up to 100 and a
// bar of two capsules whose widths follow the rounded percentage. The other
// side is named as the transcript names it: the person, where it is known
// who spoke there, else "Other party" or "Other parties". The full
// form (a stored meeting's detail) has a title and an estimate note and says
// when there is no share; the compact form (the live notes panel) has
// neither and is shown only while there is a share. Main thread only.

#include "MeetingCapture/Transcript/SpeechTallies.h"
#include "Models/Meeting/SpeakerRoster.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace talvo::desk {

class MeetingSession;

struct SpeakingShareBar {
    static constexpr double gap = 2;
    static constexpr double height = 6;

    double own = 0;   // the accent capsule
    double other = 0; // the rest, after the gap

    // Within `width`, for the user's whole percentage.
    static SpeakingShareBar widths(double width, qint64 ownPercent);

    friend bool operator==(const SpeakingShareBar&, const SpeakingShareBar&) = default;
};

class SpeakingShareModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that shows the share")
    Q_PROPERTY(bool compact READ compact CONSTANT)
    Q_PROPERTY(bool hasShare READ hasShare NOTIFY changed)
    Q_PROPERTY(int ownPercent READ ownPercent NOTIFY changed)
    Q_PROPERTY(QString ownText READ ownText NOTIFY changed)
    Q_PROPERTY(QString otherText READ otherText NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT)
    Q_PROPERTY(QString estimateText READ estimateText CONSTANT)

public:
    explicit SpeakingShareModel(bool compact, QObject* parent = nullptr);

    void setShare(std::optional<capture::SpeakingShare> share);
    const std::optional<capture::SpeakingShare>& share() const { return share_; }
    // The other side by the speaker label the transcript gives it (a
    // person's name, or the default label of the other track or of several
    // people); the other track's default label until told.
    void setCounterpart(const QString& speakerLabel);
    // The other side's label in a stored transcript: the one speaker there
    // other than the user, several when there are more, and where nobody
    // else has spoken, the roster's name for the other track.
    static QString counterpartIn(const QList<meeting::TranscriptSegment>& segments, const QString& ownSpeaker,
                                 const meeting::SpeakerRoster& roster);

    bool compact() const { return compact_; }
    bool hasShare() const { return share_.has_value(); }
    int ownPercent() const;
    // "You 30%", "Other party 70%" in the interface's language, the other side
    // named as the transcript names it; empty without a share.
    QString ownText() const;
    QString otherText() const;
    QString title() const;
    QString unavailableText() const;
    QString estimateText() const;

    Q_INVOKABLE double ownBarWidth(double width) const;
    Q_INVOKABLE double otherBarWidth(double width) const;

signals:
    void changed();

private:
    bool compact_;
    QString counterpart_;
    std::optional<capture::SpeakingShare> share_;
};

// The compact share of the meeting being recorded, read again whenever its
// live transcript or its state changes. Shown only while there is a share
// (system audio present and at least 5 s of speech so far).
class LiveSpeakingShareModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(talvo::desk::SpeakingShareModel* share READ share CONSTANT)

public:
    explicit LiveSpeakingShareModel(const MeetingSession& session, QObject* parent = nullptr);
    // From any source of the live share; `read` and `counterpart` (the live
    // transcript's label of the other track; its default when absent) are
    // asked again at refresh().
    explicit LiveSpeakingShareModel(std::function<std::optional<capture::SpeakingShare>()> read,
                                    std::function<QString()> counterpart = {}, QObject* parent = nullptr);

    void refresh();
    bool shown() const { return share_.hasShare(); }
    SpeakingShareModel* share() { return &share_; }

signals:
    void shownChanged();

private:
    std::function<std::optional<capture::SpeakingShare>()> read_;
    std::function<QString()> counterpart_;
    SpeakingShareModel share_{true};
};

} // namespace talvo::desk
