#pragma once

// Where the live transcript goes in the notes panel while the meeting is
// live: in a column beside the notes (which keep their width, as far as the
// panel leaves room for the transcript's) or in a drawer below them (its
// height following the panel's), the card that explains a missing live
// transcript, and the bar that opens and closes it with the copy of the
// final transcript so far (and its 1.6 s confirmation). It tells its view
// only when one of its values reads differently. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"
#include "Talvo_Desk/LiveTranscript/FeedbackFlags.h"

#include <QtQmlIntegration>

namespace talvo::desk {

class NotePanelViewModel;

class NotePanelLiveModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel's model")
    Q_PROPERTY(bool showsSideTranscript READ showsSideTranscript NOTIFY changed)
    Q_PROPERTY(bool showsDrawer READ showsDrawer NOTIFY changed)
    Q_PROPERTY(bool showsNoLiveCard READ showsNoLiveCard NOTIFY changed)
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY changed)
    Q_PROPERTY(double notesColumnWidth READ notesColumnWidth NOTIFY changed)
    Q_PROPERTY(bool hasTranscript READ hasTranscript NOTIFY changed)
    Q_PROPERTY(bool didCopyTranscript READ didCopyTranscript NOTIFY changed)

public:
    // Room the notes keep above the drawer and the copilot strip below them.
    static constexpr double notesReserve = 150 + 340;

    // The drawer's height in a panel `panelHeight` high.
    static double drawerHeight(double panelHeight);
    // The notes' width beside the transcript in a panel `panelWidth` wide,
    // when they were `notesColumnWidth` wide before it opened.
    static double sideNotesWidth(double panelWidth, double notesColumnWidth);

    // The panel's model must outlive this one.
    explicit NotePanelLiveModel(NotePanelViewModel& panel, QObject* parent = nullptr);

    bool showsSideTranscript() const;
    bool showsDrawer() const;
    bool showsNoLiveCard() const;
    bool showsBar() const;
    double notesColumnWidth() const;
    bool hasTranscript() const;
    bool didCopyTranscript() const { return copied_.isOn(); }

    Q_INVOKABLE double drawerHeightIn(double panelHeight) const { return drawerHeight(panelHeight); }
    Q_INVOKABLE double sideNotesWidthIn(double panelWidth) const
    {
        return sideNotesWidth(panelWidth, notesColumnWidth());
    }
    // The bar was activated.
    Q_INVOKABLE void toggleLiveTranscript();
    // The final transcript so far, as speaker turns, to the clipboard.
    Q_INVOKABLE void copyTranscript();

private:
    NotePanelViewModel& panel_;
    FeedbackFlags copied_;
};

} // namespace talvo::desk
