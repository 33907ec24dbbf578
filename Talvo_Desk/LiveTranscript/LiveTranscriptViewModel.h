#pragma once

// What the live transcript view shows and does, in its three places: the
// notes panel's transcript column (panel) and drawer, and the focus panel.
// It holds every decision of the view: the header's buttons and the text
// size steps, the status line, the copy of the whole transcript with its
// 1.6 s confirmation, the search (case and accents ignored, stepping that
// wraps at both ends, a position kept within the hits), following the newest
// turn while the reader stays at the bottom and counting what arrives while
// they read further up, the host's scroll requests (each used once), the
// live summary and the empty state with a level per track. QML binds and
// lays out; it reports where the list is scrolled and carries out the
// scrolls this model asks for. Main thread only.

#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"
#include "Talvo_Desk/LiveTranscript/FeedbackFlags.h"
#include "Talvo_Desk/LiveTranscript/LiveTurnListModel.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

class QClipboard;

namespace talvo::desk {

class LiveTranscriptPreferences;

class LiveTranscriptViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel that shows the transcript")

    Q_PROPERTY(int variant READ variant CONSTANT)
    Q_PROPERTY(double sideInset READ sideInset CONSTANT)
    Q_PROPERTY(bool compactTitle READ compactTitle CONSTANT)
    Q_PROPERTY(bool readingLayout READ readingLayout CONSTANT)
    Q_PROPERTY(bool showsTextSizeButtons READ showsTextSizeButtons CONSTANT)
    Q_PROPERTY(bool showsExpand READ showsExpand CONSTANT)
    Q_PROPERTY(bool closesFocus READ closesFocus CONSTANT)
    Q_PROPERTY(bool closeHasShortcut READ closeHasShortcut CONSTANT)
    Q_PROPERTY(bool copyHasShortcut READ copyHasShortcut CONSTANT)
    Q_PROPERTY(double turnSpacing READ turnSpacing CONSTANT)
    Q_PROPERTY(double maximumColumnWidth READ maximumColumnWidth CONSTANT)
    Q_PROPERTY(double rowTextSize READ rowTextSize NOTIFY textSizeChanged)
    Q_PROPERTY(bool canShrinkText READ canShrinkText NOTIFY textSizeChanged)
    Q_PROPERTY(bool canGrowText READ canGrowText NOTIFY textSizeChanged)

    Q_PROPERTY(bool isLiveTranscribing READ isLiveTranscribing NOTIFY liveStatusChanged)
    Q_PROPERTY(int statusKind READ statusKind NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)

    Q_PROPERTY(bool canCopy READ canCopy NOTIFY canCopyChanged)
    Q_PROPERTY(bool didCopy READ didCopy NOTIFY didCopyChanged)

    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY searchChanged)
    Q_PROPERTY(int hitCount READ hitCount NOTIFY searchChanged)
    Q_PROPERTY(int hitPosition READ hitPosition NOTIFY searchChanged)
    Q_PROPERTY(QString searchCountText READ searchCountText NOTIFY searchChanged)
    Q_PROPERTY(QString currentHitId READ currentHitId NOTIFY searchChanged)

    Q_PROPERTY(bool isFollowing READ isFollowing NOTIFY followChanged)
    Q_PROPERTY(int unseenCount READ unseenCount NOTIFY followChanged)
    Q_PROPERTY(QString jumpText READ jumpText NOTIFY followChanged)
    Q_PROPERTY(QString scrollRequest READ scrollRequest WRITE setScrollRequest NOTIFY scrollRequestChanged)

    Q_PROPERTY(bool hasDigest READ hasDigest NOTIFY digestChanged)
    Q_PROPERTY(QString digestHeadline READ digestHeadline NOTIFY digestChanged)
    Q_PROPERTY(QStringList digestPoints READ digestPoints NOTIFY digestChanged)
    Q_PROPERTY(bool isDigestOpen READ isDigestOpen NOTIFY digestOpenChanged)

    Q_PROPERTY(bool hasTurns READ hasTurns NOTIFY hasTurnsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY liveStatusChanged)
    Q_PROPERTY(QString emptyDetail READ emptyDetail NOTIFY liveStatusChanged)
    Q_PROPERTY(QString systemTrackLabel READ systemTrackLabel NOTIFY statusChanged)
    Q_PROPERTY(bool systemMissing READ systemMissing NOTIFY liveStatusChanged)
    Q_PROPERTY(double microphoneLevel READ microphoneLevel NOTIFY levelsChanged)
    Q_PROPERTY(double systemLevel READ systemLevel NOTIFY levelsChanged)
    Q_PROPERTY(QList<float> microphoneHistory READ microphoneHistory NOTIFY levelsChanged)
    Q_PROPERTY(QList<float> systemHistory READ systemHistory NOTIFY levelsChanged)

    Q_PROPERTY(QColor hitInk READ hitInk WRITE setHitInk NOTIFY inksChanged)
    Q_PROPERTY(QColor currentHitInk READ currentHitInk WRITE setCurrentHitInk NOTIFY inksChanged)
    Q_PROPERTY(QColor pendingInk READ pendingInk WRITE setPendingInk NOTIFY inksChanged)
    Q_PROPERTY(talvo::desk::LiveTurnListModel* turns READ turns CONSTANT)

public:
    enum Variant { Panel, Drawer, Focus };
    Q_ENUM(Variant)
    enum StatusKind { NoStatus, ProblemStatus, ListeningStatus };
    Q_ENUM(StatusKind)

    struct Dependencies {
        LiveSessionView* session = nullptr;
        LiveTranscriptPreferences* preferences = nullptr;
        QClipboard* clipboard = nullptr;
        const Clock* clock = &Clock::system();
        Variant variant = Panel;
        // Closes the transcript where it is shown.
        std::function<void()> onClose;
        // Opens the transcript in the focus panel; none: no expand button.
        std::function<void()> onExpand;
    };

    // The session, preferences and clipboard must outlive the model.
    explicit LiveTranscriptViewModel(Dependencies dependencies, QObject* parent = nullptr);

    int variant() const { return variant_; }
    double sideInset() const { return variant_ == Focus ? 24 : 16; }
    bool compactTitle() const { return variant_ == Drawer; }
    // The focus panel reads the turns as rows beside a speaker column; the
    // notes panel shows them as bubbles, the user's own on the far side.
    bool readingLayout() const { return variant_ == Focus; }
    bool showsTextSizeButtons() const { return variant_ == Focus; }
    bool showsExpand() const { return variant_ != Focus && bool(onExpand_); }
    bool closesFocus() const { return variant_ == Focus; }
    bool closeHasShortcut() const { return variant_ == Drawer; }
    bool copyHasShortcut() const { return variant_ == Focus; }
    double turnSpacing() const { return variant_ == Focus ? 4 : 12; }
    // 0: the whole width.
    double maximumColumnWidth() const { return variant_ == Focus ? 860 : 0; }
    double rowTextSize() const;
    bool canShrinkText() const;
    bool canGrowText() const;

    bool isLiveTranscribing() const;
    int statusKind() const { return statusKind_; }
    QString statusText() const { return statusText_; }

    bool canCopy() const { return canCopy_; }
    bool didCopy() const { return flags_.isOn(copyFlag()); }

    bool isSearching() const { return isSearching_; }
    QString query() const { return query_; }
    void setQuery(const QString& query);
    int hitCount() const { return int(hits_.size()); }
    // 1-based; 0 without hits.
    int hitPosition() const;
    QString searchCountText() const;
    QString currentHitId() const;

    bool isFollowing() const { return follow_.isFollowing; }
    int unseenCount() const { return int(follow_.unseenCount); }
    QString jumpText() const;
    QString scrollRequest() const { return {}; }
    // Brings the turn into view (centred) and stops following; the request
    // is used at once, so the property reads empty again.
    void setScrollRequest(const QString& turnID);

    bool hasDigest() const { return digest_.has_value(); }
    QString digestHeadline() const { return digest_ ? digest_->headline : QString(); }
    QStringList digestPoints() const { return digest_ ? digest_->points : QStringList(); }
    bool isDigestOpen() const { return isDigestOpen_; }

    bool hasTurns() const { return turns_.count() > 0; }
    QString emptyTitle() const;
    QString emptyDetail() const;
    QString systemTrackLabel() const;
    bool systemMissing() const;
    double microphoneLevel() const;
    double systemLevel() const;
    QList<float> microphoneHistory() const;
    QList<float> systemHistory() const;

    QColor hitInk() const { return inks_.hit; }
    void setHitInk(const QColor& color);
    QColor currentHitInk() const { return inks_.currentHit; }
    void setCurrentHitInk(const QColor& color);
    QColor pendingInk() const { return inks_.pending; }
    void setPendingInk(const QColor& color);
    LiveTurnListModel* turns() { return &turns_; }

    // The ids of the turns shown, in order.
    QList<QString> visibleTurnIDs() const;
    const QList<QString>& hits() const { return hits_; }
    const capture::LiveFollowState& follow() const { return follow_; }

    Q_INVOKABLE void stepTextSize(int step);
    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void closeSearch();
    Q_INVOKABLE void stepHit(int step);
    Q_INVOKABLE void copyTranscript();
    Q_INVOKABLE void jumpToLive();
    // Where the list is scrolled now; called on every change.
    Q_INVOKABLE void reportScroll(double offset, double visibleHeight, double contentHeight);
    Q_INVOKABLE void toggleDigest();
    Q_INVOKABLE void addToNotes(int row);
    Q_INVOKABLE void toggleMark(int row);
    Q_INVOKABLE void copyTurn(int row);
    Q_INVOKABLE void close();
    Q_INVOKABLE void expand();

signals:
    void textSizeChanged();
    void liveStatusChanged();
    void statusChanged();
    void canCopyChanged();
    void didCopyChanged();
    void searchChanged();
    void followChanged();
    void scrollRequestChanged();
    void digestChanged();
    void digestOpenChanged();
    void hasTurnsChanged();
    void levelsChanged();
    void inksChanged();
    // What the list is to do: show its end (the bottom anchor at the
    // bottom), or a row in its middle.
    void scrollToEndRequested(bool animated);
    void scrollToRowRequested(int row, bool animated);
    // The search field is to take the keyboard.
    void searchFocusRequested();

private:
    static QString copyFlag() { return QStringLiteral("copy"); }
    static QString addFlag(const QString& turnID) { return QStringLiteral("add:") + turnID; }

    void refreshTurns();
    void refreshSearch();
    void refreshStatus();
    void refreshCopy();
    void refreshDigest();
    void setFollow(const capture::LiveFollowState& follow);
    void pause();

    LiveSessionView& session_;
    LiveTranscriptPreferences& preferences_;
    QClipboard& clipboard_;
    Variant variant_;
    std::function<void()> onClose_;
    std::function<void()> onExpand_;
    FeedbackFlags flags_;

    LiveTurnListModel turns_;
    live::TurnsSignature signature_;
    capture::LiveFollowState follow_;
    std::optional<live::ScrollSnapshot> lastScroll_;
    LiveTurnListModel::Inks inks_;

    int statusKind_ = NoStatus;
    QString statusText_;
    bool canCopy_ = false;

    bool isSearching_ = false;
    QString query_;
    int hitIndex_ = 0;
    QList<QString> hits_;
    QString lastHit_;

    std::optional<LiveDigest> digest_;
    bool isDigestOpen_ = false;
};

} // namespace talvo::desk
