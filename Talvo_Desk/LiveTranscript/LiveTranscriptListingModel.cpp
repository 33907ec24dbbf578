/*
 * Holds the turns on show, gives the measures their rows are drawn with, and carries out the row
 * buttons. The measures follow from the view's variant and, for the text, the preferred size.
 * Buttons arrive as row numbers, which are checked against the list, turned into a turn and passed
 * to the session or the clipboard. The ink setters meet in setInks, which gives turns_ the whole
 * set before refreshing.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptListingModel.h"

#include "DesignKit/DS.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"

#include <QClipboard>

#include <cmath>

namespace talvo::desk {

// The callback carries one turn's confirmation from added_ into its row. turns_ is declared before
// added_, so it is destroyed after the flags whose callback writes to it.
LiveTranscriptListingModel::LiveTranscriptListingModel(LiveTranscriptViewModel& view, QObject* parent)
    : ViewPartModel(parent)
    , view_(view)
    , added_(view.clock(), this, [this](const QString& turnID) { turns_.setAdded(turnID, added_.isOn(turnID)); })
{
    takeFirstLook();
}

bool LiveTranscriptListingModel::readingLayout() const { return view_.variant() == LiveTranscriptViewModel::Focus; }

double LiveTranscriptListingModel::turnSpacing() const
{
    return view_.variant() == LiveTranscriptViewModel::Focus ? 4 : 12;
}

double LiveTranscriptListingModel::maximumColumnWidth() const
{
    return view_.variant() == LiveTranscriptViewModel::Focus ? 860 : 0;
}

double LiveTranscriptListingModel::rowTextSize() const
{
    // The focus panel's 3 is added after the preferred size is matched to a reading size, so the
    // stored preference stays the same in both places.
    return designkit::DS::Fonts::nearestReadingSize(view_.preferences().textSize())
        + (view_.variant() == LiveTranscriptViewModel::Focus ? 3 : 0);
}

// A scaled size of 18 pixels gives 4.5, which lround takes up to 5.
int LiveTranscriptListingModel::rowLineGap() const
{
    // A quarter of the words' size between their lines, at the desktop's font scale.
    return int(std::lround(designkit::DS::scaledPixelSize(rowTextSize()) * 0.25));
}

void LiveTranscriptListingModel::setInks(const LiveTurnListModel::Inks& inks)
{
    inks_ = inks;
    turns_.setInks(inks_);
    refresh();
}

void LiveTranscriptListingModel::setHitInk(const QColor& color)
{
    if (color == inks_.hit)
        return;
    // Changing a copy keeps the other inks and leaves inks_ to be replaced in setInks alone; the
    // other ink setters do the same.
    LiveTurnListModel::Inks inks = inks_;
    inks.hit = color;
    setInks(inks);
}

void LiveTranscriptListingModel::setCurrentHitInk(const QColor& color)
{
    if (color == inks_.currentHit)
        return;
    LiveTurnListModel::Inks inks = inks_;
    inks.currentHit = color;
    setInks(inks);
}

void LiveTranscriptListingModel::setPendingInk(const QColor& color)
{
    if (color == inks_.pending)
        return;
    LiveTurnListModel::Inks inks = inks_;
    inks.pending = color;
    setInks(inks);
}

void LiveTranscriptListingModel::addToNotes(int row)
{
    if (row < 0 || row >= turns_.count())
        return;
    // A copy, so the turn and its id stay valid for the confirmation even if adding it to the
    // notes changes the list.
    const capture::LiveTurn turn = turns_.turns()[row];
    // A turn without final text is not added, and no confirmation appears.
    if (turn.finalText.isEmpty())
        return;
    view_.session().addTurnToNotes(turn, live::speakerLabel(turn));
    added_.raise(turn.id);
}

void LiveTranscriptListingModel::toggleMark(int row)
{
    if (row >= 0 && row < turns_.count())
        view_.session().toggleMark(turns_.turns()[row].id);
}

void LiveTranscriptListingModel::copyTurn(int row)
{
    if (row >= 0 && row < turns_.count())
        view_.clipboard().setText(live::turnCopyText(turns_.turns()[row]));
}

} // namespace talvo::desk

#include "moc_LiveTranscriptListingModel.cpp"
