#pragma once

// What the capture health banner says while a meeting records: one line per
// problem of either track (a stall with its running count of seconds, a
// restart under way or failed, buffers lost on writing, gaps filled with
// silence), in the order and with the precedence of the status's issues.
// While any problem remains the lines are worked out afresh once a second,
// so a stall counts up without a new status; a healthy status shows nothing
// and stops the ticking. Two looks: a callout box per line (the notes panel)
// or a symbol and a line of text in the light inks of the red recording card.
// Main thread only.

#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"
#include "Support/Clock.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class LiveSessionView;

// One line of the banner: its text key, its one integer where the key takes
// one, and whether it needs the user's attention now (stall, restart).
struct CaptureHealthLine {
    const char* key = "";
    std::optional<qint64> argument;
    bool high = false;

    QString text() const;
    friend bool operator==(const CaptureHealthLine& a, const CaptureHealthLine& b);
};

class CaptureHealthBannerModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that shows the banner")
    Q_PROPERTY(int style READ style CONSTANT)
    Q_PROPERTY(bool isShown READ isShown NOTIFY linesChanged)
    Q_PROPERTY(QVariantList lines READ lineRows NOTIFY linesChanged)
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY linesChanged)

public:
    enum Style { Callout, OnRecording };
    Q_ENUM(Style)

    static constexpr Duration tick = std::chrono::seconds(1);

    // The lines for `status` as they read at `at`.
    static QList<CaptureHealthLine> linesFor(const capture::CaptureHealthStatus& status, Date at);

    // The session must outlive the model.
    CaptureHealthBannerModel(LiveSessionView& session, Style style, const Clock& clock = Clock::system(),
                             QObject* parent = nullptr);

    int style() const { return style_; }
    bool isShown() const { return !lines_.isEmpty(); }
    const QList<CaptureHealthLine>& lines() const { return lines_; }
    // Each line as {text, high, symbol}; the symbol is the recording card's.
    QVariantList lineRows() const;
    QString accessibleText() const;
    // Whether the once-a-second refresh runs.
    bool isTicking() const { return ticker_.isActive(); }

signals:
    void linesChanged();

private:
    void refresh();

    LiveSessionView& session_;
    Style style_;
    const Clock& clock_;
    QList<CaptureHealthLine> lines_;
    TimerHandle ticker_;
};

} // namespace talvo::desk
