#pragma once

// The live transcript's header: the title's size, the live chip, the text
// size steps (the focus panel's), the copy of the whole transcript with its
// 1.6 s confirmation and the way into the focus panel. It tells its view
// only when one of its values reads differently. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"
#include "Talvo_Desk/LiveTranscript/FeedbackFlags.h"

#include <QtQmlIntegration>

namespace talvo::desk {

class LiveTranscriptViewModel;

class LiveTranscriptHeaderModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live transcript's model")
    Q_PROPERTY(bool compactTitle READ compactTitle CONSTANT)
    Q_PROPERTY(bool showsTextSizeButtons READ showsTextSizeButtons CONSTANT)
    Q_PROPERTY(bool showsExpand READ showsExpand CONSTANT)
    Q_PROPERTY(bool isLiveTranscribing READ isLiveTranscribing NOTIFY changed)
    Q_PROPERTY(bool canShrinkText READ canShrinkText NOTIFY changed)
    Q_PROPERTY(bool canGrowText READ canGrowText NOTIFY changed)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY changed)
    Q_PROPERTY(bool didCopy READ didCopy NOTIFY changed)

public:
    // The transcript's model must outlive the header's.
    explicit LiveTranscriptHeaderModel(LiveTranscriptViewModel& view, QObject* parent = nullptr);

    bool compactTitle() const;
    bool showsTextSizeButtons() const;
    bool showsExpand() const;
    bool isLiveTranscribing() const;
    bool canShrinkText() const;
    bool canGrowText() const;
    bool canCopy() const;
    bool didCopy() const { return copied_.isOn(); }

    Q_INVOKABLE void stepTextSize(int step);
    Q_INVOKABLE void copyTranscript();
    Q_INVOKABLE void expand();

private:
    LiveTranscriptViewModel& view_;
    FeedbackFlags copied_;
};

} // namespace talvo::desk
