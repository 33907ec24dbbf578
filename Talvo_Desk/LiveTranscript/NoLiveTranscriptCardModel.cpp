/*
 * Turns the reason a meeting has no live transcript into a set of text keys, and the keys into
 * words when a property is read. A new reason from setReason() and a change of the speech model
 * both end in choose(), which picks the keys again from the stored state and emits changed() only
 * when the result differs. The card's two buttons run the callbacks given at construction.
 */
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"

#include "Support/Texts.h"

#include <cstring>

namespace talvo::desk {

// Compares characters, not pointers, since equal literals may sit at different addresses. strcmp
// accepts no null, so a Keys must have every field filled, as each return of keys() does.
bool operator==(const NoLiveTranscriptCardModel::Keys& a, const NoLiveTranscriptCardModel::Keys& b)
{
    const auto same = [](const char* x, const char* y) { return std::strcmp(x, y) == 0; };
    return same(a.chip, b.chip) && same(a.title, b.title) && same(a.detail, b.detail) && same(a.stepNow, b.stepNow)
        && same(a.stepStop, b.stepStop) && same(a.stepAfter, b.stepAfter);
}

// The first case that matches wins, so the order matters: narrow cases stand above the general
// ones they overlap. The pointers lead to string literals, which live as long as the program;
// QT_TRID_NOOP only marks them for translation.
NoLiveTranscriptCardModel::Keys NoLiveTranscriptCardModel::keys(LiveUnavailableReason reason, bool onDeviceEngine,
                                                                bool sends, bool damaged)
{
    // Damage counts only with modelUnavailable; with notSupported the flag is ignored. Only the
    // stop step varies here: it is the ordinary one when the engine is not on the device and the
    // meeting is sent, and the damaged model's own otherwise.
    if (reason == LiveUnavailableReason::modelUnavailable && damaged)
        return {QT_TRID_NOOP("mac.live.noLive.chip.modelDamaged"),
                QT_TRID_NOOP("mac.live.noLive.title.modelDamaged"),
                QT_TRID_NOOP("mac.live.noLive.detail.modelDamaged"),
                QT_TRID_NOOP("mac.live.noLive.step.now"),
                onDeviceEngine || !sends ? QT_TRID_NOOP("mac.live.noLive.step.stop.modelDamaged")
                                         : QT_TRID_NOOP("mac.live.noLive.step.stop"),
                QT_TRID_NOOP("mac.live.noLive.step.after.modelDamaged")};
    // Must stay above the plain notSupported case, which does not look at `sends` and would take
    // these calls too.
    if (reason == LiveUnavailableReason::notSupported && !sends)
        return {
            QT_TRID_NOOP("mac.live.noLive.chip.macOS"),          QT_TRID_NOOP("mac.live.noLive.title.macOS"),
            QT_TRID_NOOP("mac.live.noLive.detail.localOnly"),    QT_TRID_NOOP("mac.live.noLive.step.now"),
            QT_TRID_NOOP("mac.live.noLive.step.stop.localOnly"), QT_TRID_NOOP("mac.live.noLive.step.after.localOnly")};
    if (reason == LiveUnavailableReason::notSupported)
        return {QT_TRID_NOOP("mac.live.noLive.chip.macOS"),   QT_TRID_NOOP("mac.live.noLive.title.macOS"),
                QT_TRID_NOOP("mac.live.noLive.detail.macOS"), QT_TRID_NOOP("mac.live.noLive.step.now"),
                QT_TRID_NOOP("mac.live.noLive.step.stop"),    QT_TRID_NOOP("mac.live.noLive.step.after")};
    // Where nothing is sent, this computer is the only one that transcribes,
    // and without its model nothing does: the meeting waits in the library
    // for a model to transcribe it with.
    if (!sends && !onDeviceEngine)
        return {QT_TRID_NOOP("mac.live.noLive.chip.model"),
                QT_TRID_NOOP("mac.live.noLive.title.model"),
                QT_TRID_NOOP("mac.live.noLive.detail.model.onDevice"),
                QT_TRID_NOOP("mac.live.noLive.step.now"),
                QT_TRID_NOOP("mac.live.noLive.step.stop.localOnly"),
                QT_TRID_NOOP("mac.live.noLive.step.after.localOnlyModel")};
    // From here on at least one of `sends` and `onDeviceEngine` is true. With sends false and
    // onDeviceEngine true, for instance, the case above does not match and this one answers.
    if (onDeviceEngine)
        return {QT_TRID_NOOP("mac.live.noLive.chip.model"),
                QT_TRID_NOOP("mac.live.noLive.title.model"),
                QT_TRID_NOOP("mac.live.noLive.detail.model.onDevice"),
                QT_TRID_NOOP("mac.live.noLive.step.now"),
                QT_TRID_NOOP("mac.live.noLive.step.stop.onDevice"),
                QT_TRID_NOOP("mac.live.noLive.step.after.onDevice")};
    // What remains is a meeting that is sent, with no on-device engine, as in
    // keys(modelUnavailable, false).
    return {QT_TRID_NOOP("mac.live.noLive.chip.model"),   QT_TRID_NOOP("mac.live.noLive.title.model"),
            QT_TRID_NOOP("mac.live.noLive.detail.model"), QT_TRID_NOOP("mac.live.noLive.step.now"),
            QT_TRID_NOOP("mac.live.noLive.step.stop"),    QT_TRID_NOOP("mac.live.noLive.step.after")};
}

NoLiveTranscriptCardModel::NoLiveTranscriptCardModel(std::function<void()> openSettings, std::function<void()> dismiss,
                                                     SpeechModelOfferModel* speechModel, QObject* parent)
    : QObject(parent)
    , openSettings_(std::move(openSettings))
    , dismiss_(std::move(dismiss))
    , speechModel_(speechModel)
    , keys_(keys(LiveUnavailableReason::modelUnavailable, true))
{
    // The model mended or broken while the card shows: its words follow.
    if (speechModel_)
        connect(speechModel_, &SpeechModelOfferModel::changed, this, &NoLiveTranscriptCardModel::choose);
    // keys_ was filled as for an undamaged model; this reads the offer's real state. Without it, a
    // model already damaged would show the wrong words until the next change.
    choose();
}

void NoLiveTranscriptCardModel::setReason(std::optional<LiveUnavailableReason> reason, bool onDeviceEngine, bool sends)
{
    reason_ = reason.value_or(LiveUnavailableReason::modelUnavailable);
    onDeviceEngine_ = onDeviceEngine;
    sends_ = sends;
    choose();
}

void NoLiveTranscriptCardModel::choose()
{
    // Without an offer the model counts as undamaged.
    const Keys chosen = keys(reason_, onDeviceEngine_, sends_, speechModel_ && speechModel_->damaged());
    const bool modelMissing = reason_ == LiveUnavailableReason::modelUnavailable;
    // speechModel() depends on the reason and not on the words, so modelMissing_ is compared as
    // well: equal keys alone do not prove that the offer stays the same.
    if (chosen == keys_ && modelMissing == modelMissing_)
        return;
    keys_ = chosen;
    modelMissing_ = modelMissing;
    Q_EMIT changed();
}

// Null for any reason but modelUnavailable, and also when the card was given no offer.
SpeechModelOfferModel* NoLiveTranscriptCardModel::speechModel() const { return modelMissing_ ? speechModel_ : nullptr; }

// Only keys are stored; each read of a text property looks its words up afresh.
QString NoLiveTranscriptCardModel::chipText() const { return text(keys_.chip); }
QString NoLiveTranscriptCardModel::titleText() const { return text(keys_.title); }
QString NoLiveTranscriptCardModel::detailText() const { return text(keys_.detail); }
QString NoLiveTranscriptCardModel::stepNowText() const { return text(keys_.stepNow); }
QString NoLiveTranscriptCardModel::stepStopText() const { return text(keys_.stepStop); }
QString NoLiveTranscriptCardModel::stepAfterText() const { return text(keys_.stepAfter); }

void NoLiveTranscriptCardModel::openSettings()
{
    // Either callback may be empty, and calling an empty std::function throws.
    if (openSettings_)
        openSettings_();
}

void NoLiveTranscriptCardModel::dismiss()
{
    if (dismiss_)
        dismiss_();
}

} // namespace talvo::desk

#include "moc_NoLiveTranscriptCardModel.cpp"
