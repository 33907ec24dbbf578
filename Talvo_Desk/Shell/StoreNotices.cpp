/*
 * Turns the state of the meeting store into modal alerts and acts on the button that was pressed.
 * reportOutcome branches on how the store opened: it fills one alert with a single button, or
 * hands over to the merge offer or the recovery choice, which run alerts of their own. An answer
 * is the index into the alert's buttons, so the order in which buttons are listed is part of the
 * logic. Store calls that throw end in showRecoveryError, and a choice that needs a new process
 * goes through relaunchApp.
 */
#include "Talvo_Desk/Shell/StoreNotices.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/QuitRequests.h"

#include <QPointer>

namespace talvo::desk {

namespace {

QString describeFailure(const std::exception& error)
{
    // The cast of a pointer gives null for any other exception type instead of throwing, so those
    // fall through to what().
    if (const auto* store = dynamic_cast<const library::StoreError*>(&error))
        return store->description();
    return QString::fromUtf8(error.what());
}

// How many meetings came back from the set-aside store, and how many could not.
QString salvageText(const library::StoreSalvage::Report& salvage)
{
    // Each count above zero adds a sentence, and an incomplete reading adds one more. With 3
    // brought back, 1 not and complete false, three sentences are joined by spaces. With both
    // counts at 0 there is exactly one sentence, and complete picks which: nothing was there, or
    // nothing could be read.
    QStringList sentences;
    if (salvage.broughtBack > 0)
        sentences.append(countedText("mac.library.setAside.broughtBack %lld", salvage.broughtBack));
    if (salvage.notBroughtBack > 0)
        sentences.append(countedText("mac.library.setAside.notBroughtBack %lld", salvage.notBroughtBack));
    if (sentences.isEmpty())
        sentences.append(
            text(salvage.complete ? "mac.library.setAside.noMeetings" : "mac.library.setAside.nothingRead"));
    else if (!salvage.complete)
        sentences.append(text("mac.library.setAside.readingIncomplete"));
    return sentences.join(QLatin1Char(' '));
}

} // namespace

StoreNotices::StoreNotices(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

// The cases that break out of the switch share the tail that adds the button and runs the alert.
// The cases that return have left the showing to another method; breaking there would show a
// second, empty alert.
void StoreNotices::reportOutcome(const std::optional<library::StoreSalvage::Report>& salvage)
{
    using Kind = library::MeetingStoreOutcome::Kind;
    const auto& store = services_.store;
    const auto& outcome = store.outcome();
    Alert alert;
    switch (outcome.kind) {
    case Kind::inMemory:
        alert.style = Alert::Style::critical;
        alert.message = text("mac.library.inMemory.title");
        alert.informativeText = text("mac.library.inMemory.message %@", services_.recordingsDirectory);
        break;
    case Kind::needsRecoveryChoice:
        askRecoveryChoice(outcome.setAsideStore, outcome.legacyStore);
        return;
    case Kind::opened:
        // A reading of a set-aside store that an earlier launch began and this one finished.
        if (salvage) {
            alert = setAsideAlert(*salvage);
            break;
        }
        // A normal launch comes through here too: offerLegacyMerge shows nothing unless the old
        // store has newer meetings to offer.
        if (store.migration().kind != library::LegacyStoreMigration::Kind::legacyChangedButUnreadable) {
            offerLegacyMerge();
            return;
        }
        alert.style = Alert::Style::warning;
        alert.message = text("mac.recovery.legacyUnreadable.title");
        alert.informativeText = text("mac.recovery.legacyUnreadable.message");
        break;
    case Kind::setAside:
        // With a report the text also says what came back. Without one only the place the store
        // was moved to is known, taken from the outcome.
        if (salvage) {
            alert = setAsideAlert(*salvage);
            break;
        }
        alert.style = Alert::Style::warning;
        alert.message = text("mac.library.setAside.title");
        alert.informativeText =
            text("mac.library.setAside.message %@ %@", outcome.movedTo, services_.recordingsDirectory);
        break;
    }
    // One button only, so the answer is not looked at.
    alert.buttons = {text("mac.common.done")};
    services_.alerts.run(alert);
}

Alert StoreNotices::setAsideAlert(const library::StoreSalvage::Report& salvage) const
{
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = text("mac.library.setAside.title");
    // The path comes from the report and not from the store's outcome, so the same text serves a
    // launch where the store opened normally and only the reading of an older set-aside store was
    // finished.
    alert.informativeText =
        text("mac.library.setAside.message %@ %@", salvage.setAsideStore, services_.recordingsDirectory)
        + QStringLiteral("\n\n") + salvageText(salvage);
    return alert;
}

void StoreNotices::offerLegacyMerge()
{
    const auto& migration = services_.store.migration();
    // Both conditions are needed: the count of ids goes into the message and the ids themselves
    // into the merge.
    if (migration.kind != library::LegacyStoreMigration::Kind::legacyHasNewerMeetings || migration.ids.isEmpty())
        return;
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = text("mac.library.legacyMerge.title");
    alert.informativeText = countedText("mac.library.legacyMerge.message %lld", migration.ids.size());
    alert.buttons = {text("mac.library.legacyMerge.merge"), text("mac.library.legacyMerge.later")};
    // Only index 0, the merge button, goes on. Any other value leaves both stores as they are.
    if (services_.alerts.run(alert) != 0)
        return;
    try {
        // The ids merged are the ones counted in the alert. An exception is caught here and shown,
        // so it does not reach the caller of the launch notice.
        services_.store.mergeLegacyMeetings(migration.ids, services_.clock.now(), services_.files);
    } catch (const std::exception& error) {
        showRecoveryError(describeFailure(error));
    }
}

// Offers one button for each store that is there, plus one to decide later. A choice that was
// applied leads to a relaunch; a postponed or failed one returns with the app still running.
void StoreNotices::askRecoveryChoice(const std::optional<QString>& setAside, const std::optional<QString>& legacy)
{
    Alert alert;
    alert.style = Alert::Style::critical;
    alert.message = text("mac.library.recovery.title");
    if (!setAside)
        alert.informativeText = text("mac.library.recovery.legacyOnly");
    else if (!legacy)
        alert.informativeText = text("mac.library.recovery.setAsideOnly %@", *setAside);
    else
        alert.informativeText = text("mac.library.recovery.setAsideOrLegacy %@", *setAside);
    // Runs parallel to alert.buttons: every button appended needs its choice appended at the same
    // position. With both stores, 0 restores, 1 uses the old store and 2 is later; with only the
    // old store, 0 uses it and 1 is later.
    QList<std::optional<library::StoreRecoveryChoice>> choices;
    if (setAside) {
        alert.buttons.append(text("mac.library.recovery.restore"));
        choices.append(library::StoreRecoveryChoice::restore(*setAside));
    }
    if (legacy) {
        alert.buttons.append(text("mac.library.recovery.useLegacy"));
        choices.append(library::StoreRecoveryChoice::useLegacy());
    }
    alert.buttons.append(text("mac.library.recovery.later"));
    // The empty choice stands for later.
    choices.append(std::nullopt);

    const int index = services_.alerts.run(alert);
    // The bounds are tested before the list is read, so an index that matches no button counts as
    // later.
    if (index < 0 || index >= choices.size() || !choices[index])
        return;
    try {
        // Works on the store's location through a static call, not on the store object that is
        // open now.
        library::MeetingStore::applyRecoveryChoice(*choices[index], services_.store.location(), services_.clock.now(),
                                                   services_.files);
    } catch (const std::exception& error) {
        showRecoveryError(describeFailure(error));
        // Leaves before the setting is written and the relaunch begins, so a choice that failed is
        // not recorded as made.
        return;
    }
    // Written before relaunchApp, which asks this process to quit.
    services_.settings.setStoreReplacedByUserChoice(true);
    relaunchApp();
}

// Both callers in this class come here from a catch block, just after the user answered the alert
// that led to the attempt.
void StoreNotices::showRecoveryError(const QString& description)
{
    Alert alert;
    alert.style = Alert::Style::critical;
    alert.message = text("mac.library.recovery.failed.title");
    alert.informativeText = description;
    alert.buttons = {text("mac.common.done")};
    alert.activatesApp = false;
    services_.alerts.run(alert);
}

void StoreNotices::showInMemoryStoreAlert()
{
    Alert alert;
    alert.style = Alert::Style::critical;
    alert.message = text("mac.library.inMemory.title");
    // The title is the same in both cases; the text differs when a recovery choice is still open,
    // as after the user put it off at launch.
    alert.informativeText = services_.store.outcome().kind == library::MeetingStoreOutcome::Kind::needsRecoveryChoice
        ? text("mac.library.recovery.banner")
        : text("mac.library.inMemory.banner");
    alert.buttons = {text("mac.common.done")};
    services_.alerts.run(alert);
}

void StoreNotices::reportDamageFound()
{
    // No alert is opened over a quit that is already under way.
    if (services_.quit.isQuitting())
        return;
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = text("mac.library.damaged.title");
    alert.informativeText = text("mac.library.damaged.message %@", services_.recordingsDirectory);
    // Going on is the default: a restart is the user's own choice.
    alert.buttons = {text("mac.library.damaged.later"), text("mac.library.damaged.restart")};
    // Restart is the second button, index 1. Any other answer lets the app go on.
    if (services_.alerts.run(alert) == 1)
        relaunchApp();
}

void StoreNotices::presentSaveFailureAlerts()
{
    // The alert waits in a loop of its own: the app may end meanwhile.
    QPointer<StoreNotices> self(this);
    // The error is read afresh on each pass, so the loop ends once a retry leaves none, and a new
    // failure shows its own text.
    while (self && services_.session.unsaved().lastError()) {
        if (services_.quit.isQuitting())
            return;
        Alert alert;
        alert.style = Alert::Style::critical;
        alert.message = text("mac.session.saveFailed.title");
        alert.informativeText = text("mac.session.saveFailed %@", *services_.session.unsaved().lastError());
        alert.buttons = {text("mac.session.saveRetry"), text("mac.common.close")};
        // The order matters: self is tested only after the alert has returned, because this object
        // may have been destroyed while it waited. Nothing of services_ may be used before that
        // test.
        if (services_.alerts.run(alert) != 0 || !self)
            return;
        services_.session.retryUnsavedMeetings(services_.store);
    }
}

void StoreNotices::relaunchApp()
{
    // Calling an empty std::function would throw, hence the test. The relaunch is started before
    // the quit is asked for.
    if (services_.startRelaunch)
        services_.startRelaunch();
    services_.quit.requestQuit();
}

} // namespace talvo::desk

#include "moc_StoreNotices.cpp"
