/*
 * Each setter returns silently when the value is unchanged, and otherwise stores it before it
 * signals, so a slot that reads the property back sees the new value.
 */
#include "Talvo_Desk/NotesPanel/NotePanelChrome.h"

namespace talvo::desk {

void NotePanelChrome::setTranscriptLayout(std::optional<LiveTranscriptLayout> layout)
{
    if (layout == transcriptLayout_)
        return;
    transcriptLayout_ = layout;
    // Serves isTranscriptOpen too, so a move from side to bottom signals although the transcript
    // stays open.
    Q_EMIT transcriptLayoutChanged();
}

void NotePanelChrome::setClickThrough(bool on)
{
    if (on == isClickThrough_)
        return;
    isClickThrough_ = on;
    Q_EMIT isClickThroughChanged();
}

void NotePanelChrome::setHiddenByUser(bool hidden)
{
    if (hidden == isHiddenByUser_)
        return;
    isHiddenByUser_ = hidden;
    Q_EMIT isHiddenByUserChanged();
}

void NotePanelChrome::setNotesColumnWidth(double width)
{
    // Compared exactly: even a tiny difference in width signals.
    if (width == notesColumnWidth_)
        return;
    notesColumnWidth_ = width;
    Q_EMIT notesColumnWidthChanged();
}

void NotePanelChrome::setNoLiveCardOpen(bool open)
{
    if (open == isNoLiveCardOpen_)
        return;
    isNoLiveCardOpen_ = open;
    Q_EMIT isNoLiveCardOpenChanged();
}

} // namespace talvo::desk

#include "moc_NotePanelChrome.cpp"
