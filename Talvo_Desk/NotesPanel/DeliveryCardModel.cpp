/*
 * Reduces the meeting, the countdown, the signed-in account and the network to one phase, and
 * derives the card's texts, tints and buttons from it. The getters keep no result: each works its
 * value out again when called, so they agree only as long as the environment does not change
 * between two reads. The actions pass the meeting on to the environment and leave the model's own
 * state alone; what they bring about shows at a later refresh, which the owner has to call because
 * nothing is connected here.
 */
#include "Talvo_Desk/NotesPanel/DeliveryCardModel.h"

#include "BackendRouting/MeetingBackend.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/SignInAvailability.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingEnvironment.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingTabsModel.h"

#include <algorithm>

namespace talvo::desk {

namespace {

using designkit::AppPalette;
using library::DeliveryState;

// The Linux keys of the send shortcut, as the button's help names them.
const char* const sendKeys = " (Ctrl+\u21A9)";

// The card's tints of one use (its fill or its stroke), by the phase's tone.
struct DeliveryCardTints {
    // Also serves the phases without a tint of their own: countdown, notSent, needsAccount,
    // sending and otherAccount.
    designkit::PaletteColor neutral;
    designkit::PaletteColor delivered;
    designkit::PaletteColor failed;
    designkit::PaletteColor offline;
};

// The card's own opacities where the palette names no tint: its resting
// fill, a little deeper than a plain card's, and a tone's fill and outline.
constexpr double neutralFillOpacity = 0.05;
constexpr double toneFillOpacity = 0.12;
constexpr double toneStrokeOpacity = 0.25;

// Made once for the life of the process, as the palette's own colours are: a
// colour made again compares as another one, and the card would tell its view
// of a change at every refresh.
const DeliveryCardTints& deliveryFillTints()
{
    // The values are matched to the fields by position (neutral, delivered, failed, offline). All
    // four have one type, so reordering the struct would swap colours without a compile error. The
    // failed fill is a palette token of its own and does not follow toneFillOpacity.
    static const DeliveryCardTints tints{AppPalette::primary().withOpacity(neutralFillOpacity),
                                         AppPalette::success().withOpacity(toneFillOpacity), AppPalette::dangerFill(),
                                         AppPalette::warning().withOpacity(toneFillOpacity)};
    return tints;
}

const DeliveryCardTints& deliveryStrokeTints()
{
    // Same order of fields as the fills. Here the failed tint does take the shared opacity, and
    // the neutral one is the plain hairline.
    static const DeliveryCardTints tints{AppPalette::hairline(), AppPalette::success().withOpacity(toneStrokeOpacity),
                                         AppPalette::danger().withOpacity(toneStrokeOpacity),
                                         AppPalette::warning().withOpacity(toneStrokeOpacity)};
    return tints;
}

// One lookup serves both the fill and the stroke; the table passed in decides which. A phase added
// later falls to neutral through the default without a compiler warning.
designkit::PaletteColor deliveryTint(DeliveryCardModel::Phase phase, const DeliveryCardTints& tints)
{
    switch (phase) {
    case DeliveryCardModel::Phase::delivered:
        return tints.delivered;
    case DeliveryCardModel::Phase::failed:
        return tints.failed;
    case DeliveryCardModel::Phase::offline:
        return tints.offline;
    default:
        return tints.neutral;
    }
}

} // namespace

// Until setMeeting hands over a meeting, the texts about the phase are empty and the card's show
// flags are false.
DeliveryCardModel::DeliveryCardModel(FinishedMeetingEnvironment& environment, QObject* parent)
    : QObject(parent), environment_(environment)
{
}

void DeliveryCardModel::refresh()
{
    // A view bound to a property reads it again only on this signal, so a change in the
    // environment stays unseen until someone calls refresh.
    if (shown_.update(*this))
        Q_EMIT changed();
}

DeliveryCardModel::Phase DeliveryCardModel::phaseFor(std::optional<int> countdown, DeliveryState state,
                                                     library::MeetingOwnership ownership, bool offline)
{
    using library::MeetingOwnership;
    // Tests that a countdown exists, not its value: with 0 seconds left the phase is still
    // countdown.
    if (countdown)
        return Phase::countdown;
    // Sending and delivered are settled before the owner is looked at, so a delivered meeting of
    // another account still reads as delivered. Only pending and failed go on to the ownership
    // rules.
    switch (state) {
    case DeliveryState::sending:
        return Phase::sending;
    case DeliveryState::delivered:
        return Phase::delivered;
    case DeliveryState::failed:
    case DeliveryState::pending:
        break;
    }
    // A send, or a retry, goes only for the account's own meeting.
    if (ownership == MeetingOwnership::unowned)
        return Phase::needsAccount;
    if (ownership == MeetingOwnership::otherAccount)
        return Phase::otherAccount;
    // Being offline changes only a failure. A pending meeting of the signed-in account stays
    // notSent without a network, and its send remains on offer. A failed one of another account
    // never gets here: it has already read as otherAccount.
    if (state == DeliveryState::failed)
        return offline ? Phase::offline : Phase::failed;
    return Phase::notSent;
}

QString DeliveryCardModel::ownerAccountName(const std::optional<QString>& ownerEmail)
{
    // The blank test comes first because it also covers an absent address, which must not be
    // dereferenced. An address of spaces alone gets the unnamed wording as well.
    return isBlankOrAbsent(ownerEmail) ? text("mac.finished.otherAccount.unnamed") : ownerEmail->trimmed();
}

QString DeliveryCardModel::phaseKeyOf(Phase phase)
{
    // These keys must stay distinct: the panel compares them between refreshes to notice a new
    // phase, and two phases sharing a key would pass into each other unannounced. The switch has
    // no default, so a compiler that checks enum switches can point out a phase left out here.
    switch (phase) {
    case Phase::countdown:
        return QStringLiteral("countdown");
    case Phase::notSent:
        return QStringLiteral("notSent");
    case Phase::needsAccount:
        return QStringLiteral("needsAccount");
    case Phase::sending:
        return QStringLiteral("sending");
    case Phase::delivered:
        return QStringLiteral("delivered");
    case Phase::failed:
        return QStringLiteral("failed");
    case Phase::offline:
        return QStringLiteral("offline");
    case Phase::otherAccount:
        return QStringLiteral("otherAccount");
    }
    return {};
}

DeliveryCardModel::Phase DeliveryCardModel::phase() const
{
    // With no meeting the phase still reads notSent, which is why getters such as showsSend test
    // the meeting as well; the phase alone would offer to send nothing.
    if (!meeting_)
        return Phase::notSent;
    return phaseFor(environment_.autoDeliverCountdown(*meeting_), meeting_->deliveryState(),
                    library::OwnershipPolicy::ownership(meeting_->ownerSubject(), environment_.currentOwnerSubject()),
                    environment_.isOffline());
}

bool DeliveryCardModel::isDeliveredAsText() const { return meeting_ && meeting_->effectiveDeliverAsText(); }

bool DeliveryCardModel::noteMissing() const
{
    // The test belongs to the tabs model and is called from there, not kept here a second time.
    return meeting_ && FinishedMeetingTabsModel::isNoteMissing(*meeting_, environment_);
}

QString DeliveryCardModel::phaseTitle() const
{
    if (!meeting_)
        return {};
    switch (phase()) {
    case Phase::countdown:
        // The countdown is asked for a second time here, as phase() gives only the phase. The 0 is
        // a fallback for a countdown gone between the two calls.
        return text("mac.finished.delivery.countdown.title %lld",
                    environment_.autoDeliverCountdown(*meeting_).value_or(0));
    case Phase::notSent:
        // The setting alone picks the title: with automatic delivery on, a meeting that neither
        // counts down nor was sent reads as cancelled.
        return environment_.autoDeliverAfterMeeting() ? text("mac.finished.delivery.cancelled.title")
                                                      : text("mac.finished.delivery.notSent.title");
    case Phase::needsAccount:
        return environment_.signInUnavailableReason() ? text("auth.unavailable.title")
                                                      : text("mac.finished.delivery.needsAccount.title");
    case Phase::sending:
        return text("mac.delivery.state.sending");
    case Phase::delivered:
        return text("mac.finished.delivery.delivered.title");
    case Phase::failed:
        return text("mac.finished.delivery.failed.title");
    case Phase::offline:
        return text("mac.finished.delivery.offline.title");
    case Phase::otherAccount:
        return text("mac.finished.delivery.otherAccount.title");
    }
    return {};
}

QString DeliveryCardModel::phaseDetail() const
{
    if (!meeting_)
        return {};
    switch (phase()) {
    case Phase::countdown:
        return isDeliveredAsText() ? text("mac.finished.delivery.countdown.text")
                                   : text("mac.finished.delivery.countdown.audio");
    case Phase::notSent:
        return text("mac.finished.delivery.notSent.text");
    case Phase::needsAccount:
        // A sign-in this build can never do is not offered as the way on.
        if (const auto reason = environment_.signInUnavailableReason())
            return signInUnavailableNote(reason);
        return text("mac.finished.savedWithoutAccount");
    case Phase::sending:
        return text("mac.finished.delivery.sending.text");
    case Phase::delivered:
        // A delivered meeting can still lack its AI note. The detail then speaks of the note,
        // matching the retry button that showsRetry brings up for the same test.
        return noteMissing() ? text("mac.finished.delivery.noteMissing.text")
                             : text("mac.finished.delivery.delivered.text");
    case Phase::failed:
        return text("mac.finished.delivery.failed.text");
    case Phase::offline:
        return text("mac.finished.delivery.offline.text");
    case Phase::otherAccount:
        // Signed out, the way is a sign-in; signed in, another account's first.
        return environment_.currentOwnerSubject()
            ? text("mac.finished.delivery.otherAccount.switch %@", ownerAccountName(meeting_->ownerEmail()))
            : text("mac.finished.delivery.otherAccount.signIn %@", ownerAccountName(meeting_->ownerEmail()));
    }
    return {};
}

QString DeliveryCardModel::phaseSymbol() const
{
    switch (phase()) {
    case Phase::countdown:
    case Phase::sending:
        // Countdown and sending share the symbol, and in symbolColor the colour, so the icon stays
        // still when one passes into the other.
        return QStringLiteral("arrow.up.circle");
    case Phase::notSent:
        return QStringLiteral("info.circle");
    case Phase::needsAccount:
    case Phase::otherAccount:
        return QStringLiteral("person.crop.circle.badge.exclamationmark");
    case Phase::delivered:
        return QStringLiteral("checkmark.circle.fill");
    case Phase::failed:
        return QStringLiteral("exclamationmark.triangle.fill");
    case Phase::offline:
        return QStringLiteral("wifi.slash");
    }
    return {};
}

QString DeliveryCardModel::errorLine() const
{
    // Any error text still stored with the meeting is held back outside the two failure phases,
    // for example while a retry is sending.
    if (!meeting_ || (phase() != Phase::failed && phase() != Phase::offline))
        return {};
    return meeting_->deliveryError().value_or(QString());
}

designkit::PaletteColor DeliveryCardModel::symbolColor() const
{
    switch (phase()) {
    case Phase::countdown:
    case Phase::sending:
        return AppPalette::accentInk();
    case Phase::delivered:
        return AppPalette::success();
    case Phase::failed:
        return AppPalette::danger();
    case Phase::offline:
        return AppPalette::warning();
    case Phase::notSent:
    case Phase::needsAccount:
    case Phase::otherAccount:
        // These three wait for the user and are no outcome, so they share the quiet colour below.
        break;
    }
    return AppPalette::secondary();
}

designkit::PaletteColor DeliveryCardModel::cardFill() const { return deliveryTint(phase(), deliveryFillTints()); }

designkit::PaletteColor DeliveryCardModel::cardStroke() const { return deliveryTint(phase(), deliveryStrokeTints()); }

double DeliveryCardModel::countdownFraction() const
{
    if (!meeting_)
        return 0;
    const std::optional<int> left = environment_.autoDeliverCountdown(*meeting_);
    // The cast keeps the fraction: 3 seconds left give 3 / 5.0 = 0.6, where whole numbers would
    // give 0. The clamp holds the share at 1.0 should the environment count from more than 5, say
    // 7.
    return left ? std::clamp(*left / double(countdownSeconds), 0.0, 1.0) : 0.0;
}

QString DeliveryCardModel::sendLabel() const
{
    return isDeliveredAsText() ? text("mac.common.sendTextToCrm") : text("mac.common.sendToCrm");
}

// Built on the label, so the help follows the text or audio wording too. The arrow in the keys
// lies outside ASCII, hence the explicit decoding.
QString DeliveryCardModel::sendHelp() const { return sendLabel() + QString::fromUtf8(sendKeys); }

bool DeliveryCardModel::showsSignIn() const
{
    // A reason why sign-in is unavailable hides the button in every phase; phaseDetail gives that
    // reason instead when an account is needed.
    if (!meeting_ || environment_.signInUnavailableReason())
        return false;
    // Another account's meeting: the sign-in is the way while nobody is signed in.
    return phase() == Phase::needsAccount || (phase() == Phase::otherAccount && !environment_.currentOwnerSubject());
}

// Says whether the button is enabled, not whether it shows; signIn() tests it again.
bool DeliveryCardModel::canSignIn() const { return !environment_.isSignInBusy(); }

std::optional<QUrl> DeliveryCardModel::crmLink() const
{
    if (!meeting_)
        return std::nullopt;
    const routing::BackendPair& pair = environment_.backendPair();
    // The backend is worked out from the meeting's own origin and CRM link along with the pair,
    // not simply taken to be the one selected now.
    const auto backend = routing::MeetingBackend::resolve(meeting_->remoteOrigin(), meeting_->isLinkedToCrm(), pair);
    return routing::BackendLinks::transcriptURL(backend, meeting_->remoteTranscriptID(), pair);
}

bool DeliveryCardModel::showsOpenInCrm() const
{
    // A link may exist in another phase, but the button waits until the delivery is done.
    return meeting_ && phase() == Phase::delivered && crmLink().has_value();
}

bool DeliveryCardModel::showsRetry() const
{
    // The missing note counts whatever the phase is, so a delivered meeting can show the button
    // too.
    return meeting_ && (phase() == Phase::failed || phase() == Phase::offline || noteMissing());
}

QString DeliveryCardModel::retryLabel() const
{
    // Label, help and retry() all test the missing note first, so the button says what it will do.
    return noteMissing() ? text("mac.finished.retryNote") : text("mac.finished.retrySend");
}

QString DeliveryCardModel::retryHelp() const { return noteMissing() ? QString() : sendHelp(); }

void DeliveryCardModel::cancelAutoSend()
{
    // The environment stops only a countdown of this very meeting, so a call outside the countdown
    // changes nothing.
    if (meeting_)
        environment_.cancelAutoDelivery(meeting_);
}

void DeliveryCardModel::send()
{
    if (!meeting_)
        return;
    // Cancelling may signal and lead back into this model. The local copy makes sure both calls
    // below get the same meeting, even if meeting_ is replaced in between.
    const library::StoredMeetingPtr meeting = meeting_;
    // Must come before the delivery: a countdown left running could start a second sending of its
    // own.
    environment_.cancelAutoDelivery(meeting);
    environment_.deliver(meeting);
}

void DeliveryCardModel::retry()
{
    if (!meeting_)
        return;
    // The note goes first, since sending a delivered meeting again would not be the way to it.
    // Otherwise showsRetry is asked again, as the phase may have moved on since the button was
    // drawn.
    if (noteMissing())
        environment_.fetchNote(meeting_);
    else if (showsRetry())
        send();
}

void DeliveryCardModel::signIn()
{
    // Drops a second press while a sign-in is under way.
    if (canSignIn())
        environment_.signIn();
}

void DeliveryCardModel::openInCrm()
{
    // The link is derived at the click and not remembered, so a meeting without one opens nothing.
    if (const auto link = crmLink())
        environment_.openUrl(*link);
}

bool DeliveryCardModel::sendShortcut()
{
    if (!meeting_)
        return false;
    // The result tells the caller whether the key was used. During the countdown it sends at once,
    // and send() stops the countdown first. Sending, delivered and the two account phases leave
    // the key alone.
    switch (phase()) {
    case Phase::countdown:
    case Phase::notSent:
    case Phase::failed:
    case Phase::offline:
        send();
        return true;
    default:
        return false;
    }
}

bool DeliveryCardModel::cancelShortcut()
{
    // Outside the countdown, false leaves Escape free for whatever else the caller does with it.
    if (!meeting_ || phase() != Phase::countdown)
        return false;
    cancelAutoSend();
    return true;
}

} // namespace talvo::desk

#include "moc_DeliveryCardModel.cpp"
