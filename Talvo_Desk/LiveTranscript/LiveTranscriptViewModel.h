#pragma once

// What the live transcript view shows and does, in its three places: the
// notes panel's transcript column (panel) and drawer, and the focus panel.
// It decides what depends on the place (the insets, the keys that copy and
// close) and whether any turn is there to list, and holds one model for each
// part of the view: the header's buttons and the text size steps, the status
// line, the search (case and accents ignored, stepping that wraps at both
// ends, a position kept within the hits), the live summary, the list of
// turns, following the newest turn while the reader stays at the bottom and
// counting what arrives while they read further up (with the host's scroll
// requests, each used once), and the empty state with a level per track.
// Each part tells its view only when one of its own values reads
// differently. QML binds and lays out; it reports where the list is scrolled
// and carries out the scrolls this model asks for. Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/Common/LiveSessionView.h"

#include <QObject>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

class QClipboard;

namespace talvo::desk {

class LiveTranscriptDigestModel;
class LiveTranscriptEmptyStateModel;
class LiveTranscriptFollowModel;
class LiveTranscriptHeaderModel;
class LiveTranscriptListingModel;
class LiveTranscriptPreferences;
class LiveTranscriptSearchModel;
class LiveTranscriptStatusModel;

class LiveTranscriptViewModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptDigestModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptEmptyStateModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptHeaderModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptListingModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptSearchModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptStatusModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel that shows the transcript")

    Q_PROPERTY(int variant READ variant CONSTANT)
    Q_PROPERTY(double sideInset READ sideInset CONSTANT)
    Q_PROPERTY(bool closesFocus READ closesFocus CONSTANT)
    Q_PROPERTY(bool closeHasShortcut READ closeHasShortcut CONSTANT)
    Q_PROPERTY(bool copyHasShortcut READ copyHasShortcut CONSTANT)
    Q_PROPERTY(bool hasTurns READ hasTurns NOTIFY hasTurnsChanged)
    // ---- the parts
    Q_PROPERTY(talvo::desk::LiveTranscriptHeaderModel* header READ header CONSTANT)
    Q_PROPERTY(talvo::desk::LiveTranscriptStatusModel* status READ status CONSTANT)
    Q_PROPERTY(talvo::desk::LiveTranscriptSearchModel* search READ search CONSTANT)
    Q_PROPERTY(talvo::desk::LiveTranscriptDigestModel* digest READ digest CONSTANT)
    Q_PROPERTY(talvo::desk::LiveTranscriptListingModel* listing READ listing CONSTANT)
    Q_PROPERTY(talvo::desk::LiveTranscriptFollowModel* follow READ follow CONSTANT)
    Q_PROPERTY(talvo::desk::LiveTranscriptEmptyStateModel* emptyState READ emptyState CONSTANT)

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
    ~LiveTranscriptViewModel() override;

    int variant() const { return variant_; }
    double sideInset() const { return variant_ == Focus ? 24 : 16; }
    bool closesFocus() const { return variant_ == Focus; }
    bool closeHasShortcut() const { return variant_ == Drawer; }
    bool copyHasShortcut() const { return variant_ == Focus; }
    bool hasTurns() const;

    LiveTranscriptHeaderModel* header() const { return header_.get(); }
    LiveTranscriptStatusModel* status() const { return status_.get(); }
    LiveTranscriptSearchModel* search() const { return search_.get(); }
    LiveTranscriptDigestModel* digest() const { return digest_.get(); }
    LiveTranscriptListingModel* listing() const { return listing_.get(); }
    LiveTranscriptFollowModel* follow() const { return follow_.get(); }
    LiveTranscriptEmptyStateModel* emptyState() const { return emptyState_.get(); }

    // What the parts read and act through.
    LiveSessionView& session() const { return session_; }
    LiveTranscriptPreferences& preferences() const { return preferences_; }
    QClipboard& clipboard() const { return clipboard_; }
    const Clock& clock() const { return clock_; }
    // Opens the transcript in the focus panel; none: no way there.
    const std::function<void()>& onExpand() const { return onExpand_; }

    // The ids of the turns shown, in order.
    QList<QString> visibleTurnIDs() const;

    Q_INVOKABLE void close();

signals:
    void hasTurnsChanged();

private:
    void refreshTurns();
    // Every part but the levels' looks again.
    void refreshParts();

    LiveSessionView& session_;
    LiveTranscriptPreferences& preferences_;
    QClipboard& clipboard_;
    const Clock& clock_;
    Variant variant_;
    std::function<void()> onClose_;
    std::function<void()> onExpand_;
    std::unique_ptr<LiveTranscriptListingModel> listing_;
    std::unique_ptr<LiveTranscriptFollowModel> follow_;
    std::unique_ptr<LiveTranscriptSearchModel> search_;
    std::unique_ptr<LiveTranscriptHeaderModel> header_;
    std::unique_ptr<LiveTranscriptStatusModel> status_;
    std::unique_ptr<LiveTranscriptDigestModel> digest_;
    std::unique_ptr<LiveTranscriptEmptyStateModel> emptyState_;
};

} // namespace talvo::desk
