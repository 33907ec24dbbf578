#pragma once

// The notes panel's own state that its views read: where the live transcript
// is open (beside or below the notes, or closed), whether the panel lets
// clicks through to the windows behind it, whether the user hid it, how wide
// the notes were before the transcript widened the panel, and whether the
// card that explains the missing live transcript is open. Each property
// signals only when it changes. Main thread only.

#include "Talvo_Desk/LiveTranscript/LiveTranscriptLayout.h"

#include <QObject>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class NotePanelChrome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel controller")
    Q_PROPERTY(int transcriptLayout READ transcriptLayoutValue NOTIFY transcriptLayoutChanged)
    Q_PROPERTY(bool isTranscriptOpen READ isTranscriptOpen NOTIFY transcriptLayoutChanged)
    Q_PROPERTY(bool isClickThrough READ isClickThrough NOTIFY isClickThroughChanged)
    Q_PROPERTY(bool isHiddenByUser READ isHiddenByUser NOTIFY isHiddenByUserChanged)
    Q_PROPERTY(double notesColumnWidth READ notesColumnWidth NOTIFY notesColumnWidthChanged)
    Q_PROPERTY(bool isNoLiveCardOpen READ isNoLiveCardOpen NOTIFY isNoLiveCardOpenChanged)

public:
    // As QML reads transcriptLayout.
    enum Layout { Closed = -1, Side = 0, Bottom = 1 };
    Q_ENUM(Layout)

    using QObject::QObject;

    std::optional<LiveTranscriptLayout> transcriptLayout() const { return transcriptLayout_; }
    void setTranscriptLayout(std::optional<LiveTranscriptLayout> layout);
    int transcriptLayoutValue() const { return transcriptLayout_ ? int(*transcriptLayout_) : Closed; }
    bool isTranscriptOpen() const { return transcriptLayout_.has_value(); }

    bool isClickThrough() const { return isClickThrough_; }
    void setClickThrough(bool on);
    bool isHiddenByUser() const { return isHiddenByUser_; }
    void setHiddenByUser(bool hidden);
    double notesColumnWidth() const { return notesColumnWidth_; }
    void setNotesColumnWidth(double width);
    bool isNoLiveCardOpen() const { return isNoLiveCardOpen_; }
    void setNoLiveCardOpen(bool open);

signals:
    void transcriptLayoutChanged();
    void isClickThroughChanged();
    void isHiddenByUserChanged();
    void notesColumnWidthChanged();
    void isNoLiveCardOpenChanged();

private:
    std::optional<LiveTranscriptLayout> transcriptLayout_;
    bool isClickThrough_ = false;
    bool isHiddenByUser_ = false;
    double notesColumnWidth_ = 400;
    bool isNoLiveCardOpen_ = true;
};

} // namespace talvo::desk
