#pragma once

// What the floating notes panel shows while a meeting records, and where:
// the grab strip on top; the live transcript beside the notes (the panel
// variant) or in a drawer below them; the card that explains a missing live
// transcript; and the bar that opens and closes the transcript, with its
// latest line. The sizes of the drawer and of the notes beside the
// transcript follow the panel's size. The panel's glass level is the live
// transcript preferences'. Each opening of the transcript gets a transcript
// model of its own, in the variant of where it opened, so that following,
// search and the digest start afresh, as with a new view. Every condition
// is decided here; the view only lays out. Main thread only.

#include "MeetingCapture/Transcript/LiveTranscriptSettings.h"
#include "Support/Clock.h"

#include <QObject>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

class QClipboard;

namespace talvo::desk {

class CaptureHealthBannerModel;
class LiveSessionView;
class LiveTranscriptBarModel;
class LiveTranscriptPreferences;
class LiveTranscriptViewModel;
class NoLiveTranscriptCardModel;
class NotePanelChrome;
class NotePanelController;
class PanelGrabStripModel;

class NotePanelViewModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CaptureHealthBannerModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/PanelGrabStripModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell with the notes panel")
    Q_PROPERTY(talvo::desk::PanelGrabStripModel* strip READ strip CONSTANT)
    Q_PROPERTY(talvo::desk::LiveTranscriptViewModel* transcript READ transcript NOTIFY transcriptChanged)
    Q_PROPERTY(talvo::desk::LiveTranscriptBarModel* bar READ bar CONSTANT)
    Q_PROPERTY(talvo::desk::NoLiveTranscriptCardModel* card READ card CONSTANT)
    Q_PROPERTY(talvo::desk::CaptureHealthBannerModel* health READ health CONSTANT)
    Q_PROPERTY(int glassLevel READ glassLevel NOTIFY changed)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY changed)
    Q_PROPERTY(bool showsSideTranscript READ showsSideTranscript NOTIFY changed)
    Q_PROPERTY(bool showsDrawer READ showsDrawer NOTIFY changed)
    Q_PROPERTY(bool showsNoLiveCard READ showsNoLiveCard NOTIFY changed)
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY changed)
    Q_PROPERTY(double notesColumnWidth READ notesColumnWidth NOTIFY changed)

public:
    struct Dependencies {
        LiveSessionView* session = nullptr;
        NotePanelController* controller = nullptr;
        LiveTranscriptPreferences* preferences = nullptr;
        QClipboard* clipboard = nullptr;
        const Clock* clock = &Clock::system();
        // The way out of the no-live card: where the meeting's language and
        // the speech models are chosen.
        std::function<void()> openSettings;
        // Whether the stored transcription engine is the one on this machine.
        std::function<bool()> transcribesOnDevice;
        // Opens the transcript in the focus panel; none: the transcript
        // offers no way there.
        std::function<void()> openFocus;
    };

    // The drawer's height in a panel `panelHeight` high.
    static double drawerHeight(double panelHeight);
    // The notes' width beside the transcript in a panel `panelWidth` wide,
    // when they were `notesColumnWidth` wide before it opened.
    static double sideNotesWidth(double panelWidth, double notesColumnWidth);

    // Everything given must outlive the model.
    explicit NotePanelViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~NotePanelViewModel() override;

    PanelGrabStripModel* strip() const { return strip_.get(); }
    // The transcript of the last opening (never null).
    LiveTranscriptViewModel* transcript() const { return transcript_.get(); }
    LiveTranscriptBarModel* bar() const { return bar_.get(); }
    NoLiveTranscriptCardModel* card() const { return card_.get(); }
    CaptureHealthBannerModel* health() const { return health_.get(); }

    int glassLevel() const;
    bool isRecording() const;
    bool showsSideTranscript() const;
    bool showsDrawer() const;
    bool showsNoLiveCard() const;
    bool showsBar() const;
    double notesColumnWidth() const;

    Q_INVOKABLE double drawerHeightIn(double panelHeight) const { return drawerHeight(panelHeight); }
    Q_INVOKABLE double sideNotesWidthIn(double panelWidth) const
    {
        return sideNotesWidth(panelWidth, notesColumnWidth());
    }
    // The bar was activated.
    Q_INVOKABLE void toggleLiveTranscript();

signals:
    void changed();
    void transcriptChanged();

private:
    void refresh();
    void makeTranscript(capture::LiveTranscriptLayout layout);
    void layoutChanged();
    std::optional<capture::LiveTranscriptLayout> layout() const;

    LiveSessionView& session_;
    NotePanelController& controller_;
    NotePanelChrome& chrome_;
    LiveTranscriptPreferences& preferences_;
    QClipboard* clipboard_;
    const Clock* clock_;
    std::function<bool()> transcribesOnDevice_;
    std::function<void()> openFocus_;
    std::optional<capture::LiveTranscriptLayout> lastLayout_;
    std::unique_ptr<PanelGrabStripModel> strip_;
    std::unique_ptr<LiveTranscriptViewModel> transcript_;
    std::unique_ptr<LiveTranscriptBarModel> bar_;
    std::unique_ptr<NoLiveTranscriptCardModel> card_;
    std::unique_ptr<CaptureHealthBannerModel> health_;
};

} // namespace talvo::desk
