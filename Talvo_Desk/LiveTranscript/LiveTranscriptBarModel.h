#pragma once

// What the compact bar of the notes panel shows for the live transcript: a
// chip that says whether live transcription runs (a live dot and levels) or
// not (a clock and a word), and, under it, the latest spoken line: who spoke
// and the last words (at most 110 characters, from a word on), the words
// still being recognised in the pale ink. The line gives way to a capture
// problem, and both give way to the reason why no live transcript runs. The
// host says whether the transcript is open and whether the line shows.
// Main thread only.

#include "Talvo_Desk/Common/LiveTranscriptText.h"

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class LiveSessionView;
class LiveTranscriptPreferences;

class LiveTranscriptBarModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel that shows the bar")
    Q_PROPERTY(bool isOpen READ isOpen WRITE setOpen NOTIFY isOpenChanged)
    Q_PROPERTY(bool showsLine READ showsLine WRITE setShowsLine NOTIFY showsLineChanged)
    Q_PROPERTY(bool isLive READ isLive NOTIFY changed)
    Q_PROPERTY(QString statusWord READ statusWord NOTIFY changed)
    Q_PROPERTY(QString helpText READ helpText NOTIFY isOpenChanged)
    Q_PROPERTY(int lineKind READ lineKind NOTIFY changed)
    Q_PROPERTY(QString lineText READ lineText NOTIFY changed)
    Q_PROPERTY(QString lineKey READ lineKey NOTIFY changed)
    Q_PROPERTY(QString accessibleValue READ accessibleValue NOTIFY changed)
    Q_PROPERTY(bool systemMissing READ systemMissing NOTIFY changed)
    Q_PROPERTY(QList<float> microphoneHistory READ microphoneHistory NOTIFY levelsChanged)
    Q_PROPERTY(QList<float> systemHistory READ systemHistory NOTIFY levelsChanged)
    Q_PROPERTY(QColor ownInk READ ownInk WRITE setOwnInk NOTIFY inksChanged)
    Q_PROPERTY(QColor otherInk READ otherInk WRITE setOtherInk NOTIFY inksChanged)
    Q_PROPERTY(QColor paleInk READ paleInk WRITE setPaleInk NOTIFY inksChanged)
    Q_PROPERTY(QColor cautionInk READ cautionInk WRITE setCautionInk NOTIFY inksChanged)

public:
    // What the line says, in the order in which one gives way to the next.
    enum LineKind { UnavailableLine, ProblemLine, SpeechLine, WaitingLine };
    Q_ENUM(LineKind)

    // The session and preferences must outlive the model.
    LiveTranscriptBarModel(LiveSessionView& session, LiveTranscriptPreferences& preferences, QObject* parent = nullptr);

    bool isOpen() const { return isOpen_; }
    void setOpen(bool open);
    bool showsLine() const { return showsLine_; }
    void setShowsLine(bool shows);
    // False where this installation never sends a meeting to a service that
    // transcribes it: without a live transcript, none comes at the end.
    void setSendsMeetings(bool sends);

    bool isLive() const;
    QString statusWord() const;
    QString helpText() const;
    int lineKind() const;
    // The line as styled text made of escaped runs, which the bar caps at two lines.
    QString lineText() const;
    // The text key of a line that is no speech; empty for speech.
    QString lineKey() const;
    // The speaker and the whole text of the latest turn; empty without one.
    QString accessibleValue() const;
    bool systemMissing() const;
    QList<float> microphoneHistory() const;
    QList<float> systemHistory() const;
    // The latest turn's shortened text as the line shows it.
    std::optional<live::LatestLine> latestLine() const;

    QColor ownInk() const { return ownInk_; }
    void setOwnInk(const QColor& color);
    QColor otherInk() const { return otherInk_; }
    void setOtherInk(const QColor& color);
    QColor paleInk() const { return paleInk_; }
    void setPaleInk(const QColor& color);
    QColor cautionInk() const { return cautionInk_; }
    void setCautionInk(const QColor& color);

signals:
    void isOpenChanged();
    void showsLineChanged();
    void changed();
    void levelsChanged();
    void inksChanged();

private:
    std::optional<capture::LiveTurn> latestTurn() const;
    std::optional<QString> problem() const;
    void setInk(QColor& ink, const QColor& color);

    LiveSessionView& session_;
    LiveTranscriptPreferences& preferences_;
    bool isOpen_ = false;
    bool showsLine_ = true;
    bool sendsMeetings_ = true;
    QColor ownInk_;
    QColor otherInk_;
    QColor paleInk_;
    QColor cautionInk_;
};

} // namespace talvo::desk
