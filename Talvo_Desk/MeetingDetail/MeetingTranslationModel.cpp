/*
 * Lets a detail view switch a meeting's AI note between the delivered text and its translations.
 * Requests for a language funnel into translate(), which reuses a stored translation or awaits the
 * service, writes the answer into the meeting and the store, and then makes the language active.
 * The display getters work from meeting_, activeLanguage_, feedback_ and isWorking_ on demand, and
 * the single changed() signal tells QML to read them again. Because a request can outlast both the
 * meeting shown and the model itself, translate() works on local copies and checks before it
 * touches members.
 */
#include "Talvo_Desk/MeetingDetail/MeetingTranslationModel.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Networking/APIError.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/FailureText.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/MeetingDetail/TranscriptTranslationService.h"

#include <QKeySequence>
#include <QPointer>
#include <QVariantMap>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcMeetingTranslation, "MeetingTranslation")

namespace {

// An empty id counts as none, so the help text, the menu and translate() agree on when a meeting
// can be translated.
bool hasRemoteTranscript(const library::StoredMeeting& meeting)
{
    const std::optional<QString> id = meeting.remoteTranscriptID();
    return id && !id->isEmpty();
}

const QString translationEntryShowOriginal = QStringLiteral("showOriginal");
const QString translationEntryAgain = QStringLiteral("again");
// What follows these nine characters is the language's code: entries() appends it and trigger()
// cuts it off again, so both must use the same prefix.
const QString translationEntryLanguagePrefix = QStringLiteral("language.");

// Text for the help line in the platform's own notation: " (Ctrl+T)" on Windows and Linux, the
// command sign on macOS, where Qt maps Qt::CTRL to the Command key.
QString translationShortcutSuffix()
{
    return QStringLiteral(" (") + QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText)
        + QLatin1Char(')');
}

} // namespace

MeetingTranslationModel::MeetingTranslationModel(library::StoredMeetingPtr meeting, Dependencies dependencies,
                                                 QObject* parent)
    : QObject(parent), deps_(std::move(dependencies))
{
    setMeeting(std::move(meeting));
}

void MeetingTranslationModel::setMeeting(library::StoredMeetingPtr meeting)
{
    // Without this, setting the same meeting twice would connect it twice, and each property
    // change would emit changed() twice.
    if (meeting_)
        disconnect(meeting_.get(), nullptr, this, nullptr);
    meeting_ = std::move(meeting);
    // The constructor's call makes this 1. If a request starts at 1 and another meeting is then
    // set, making it 2, the answer is still saved in the first meeting, but 1 no longer equals 2
    // and neither language nor message changes here.
    ++generation_;
    // Reset directly and not through the setters, so that listeners get one changed() at the end
    // and do not see the new meeting with the old language.
    activeLanguage_.reset();
    feedback_.reset();
    if (meeting_)
        connect(meeting_.get(), &library::StoredMeeting::propertyChanged, this, &MeetingTranslationModel::changed);
    emit changed();
}

std::optional<meeting::StoredTranslation> MeetingTranslationModel::activeTranslation() const
{
    if (!activeLanguage_ || !meeting_)
        return std::nullopt;
    const QMap<QString, meeting::StoredTranslation> stored = meeting_->translations();
    const auto it = stored.constFind(code(*activeLanguage_));
    if (it == stored.cend())
        return std::nullopt;
    return *it;
}

TranslationLanguage MeetingTranslationModel::defaultLanguage() const
{
    return defaultTranslationLanguage(deps_.locale);
}

const Clock& MeetingTranslationModel::clock() const { return deps_.clock ? *deps_.clock : Clock::system(); }

QCoro::Task<> MeetingTranslationModel::translate(TranslationLanguage language, bool force)
{
    const library::StoredMeetingPtr meeting = meeting_;
    if (!meeting)
        co_return;
    const QString languageCode = code(language);
    // A stored translation needs neither a remote transcript nor a client, so it is shown before
    // those are checked. With force the lookup is skipped and the new answer replaces the stored
    // one.
    if (!force && meeting->translations().contains(languageCode)) {
        setActiveLanguage(language);
        co_return;
    }
    if (!hasRemoteTranscript(*meeting)) {
        setFeedback(MeetingFeedback{qtTrId("mac.delivery.error.notDeliveredYet"), designkit::CalloutTone::error});
        co_return;
    }
    // A client can only come from a delivery, so past the check below deps_.delivery is known to
    // be set and is used without another test.
    net::APIClient* client = deps_.delivery ? deps_.delivery->apiClient(*meeting) : nullptr;
    if (!client) {
        setFeedback(
            MeetingFeedback{CrmDelivery::DeliveryError(CrmDelivery::DeliveryError::Kind::unknownBackend).description(),
                            designkit::CalloutTone::error});
        co_return;
    }

    setWorking(true);
    const QString meetingID = meeting->id();
    const qint64 generation = generation_;
    // The await gives control back to the event loop, where the model or the delivery may be
    // destroyed; these pointers turn null then.
    QPointer<MeetingTranslationModel> self(this);
    QPointer<CrmDelivery> delivery(deps_.delivery);
    const std::optional<library::MeetingBusyReason> previous = delivery->busyReason(meetingID);
    delivery->setBusy(library::MeetingBusyReason::aiExtraction, meetingID);

    std::optional<meeting::StoredTranslation> translated;
    std::optional<QString> failure;
    QString loggedFailure; // in Italian, whatever the interface's language
    try {
        QCoro::Task<meeting::StoredTranslation> request =
            TranscriptTranslationService::translate(*client, *meeting->remoteTranscriptID(), language, force, clock());
        translated = co_await request;
    } catch (const std::exception& error) {
        failure = failureText(error);
        loggedFailure = failureText(error, QLocale::Italian);
    }
    // Placed after the catch and before the check of self, so the busy entry is put back on
    // success, on failure and when the model is gone.
    if (delivery)
        delivery->setBusy(previous, meetingID);
    if (!self)
        co_return;

    if (translated) {
        // Stored under the code asked for, whatever code the service answered in.
        QMap<QString, meeting::StoredTranslation> stored = meeting->translations();
        stored.insert(languageCode, *translated);
        meeting->setTranslations(stored);
        if (deps_.store) {
            try {
                deps_.store->save(QStringLiteral("store-translation"));
            } catch (const std::exception&) {
                // The store logged it and keeps the failure for the storage banner;
                // the translation stays in the meeting and is shown.
            }
        }
        if (generation == generation_) {
            setActiveLanguage(language);
            setFeedback(std::nullopt);
        }
    } else {
        qCWarning(lcMeetingTranslation).noquote()
            << QStringLiteral("Traduzione di %1 in %2 non riuscita: %3").arg(meetingID, languageCode, loggedFailure);
        if (generation == generation_)
            setFeedback(MeetingFeedback{*failure, designkit::CalloutTone::error});
    }
    // Runs for an outdated generation as well, since isWorking_ belongs to the model and
    // setMeeting() leaves it alone.
    setWorking(false);
}

void MeetingTranslationModel::toggleTranslation()
{
    if (isWorking_)
        return;
    if (activeLanguage_) {
        setActiveLanguage(std::nullopt);
        return;
    }
    // The returned task can be dropped: a QCoro coroutine starts at once and runs on without its
    // Task object.
    translate(defaultLanguage(), false);
}

void MeetingTranslationModel::trigger(const QString& entryId)
{
    if (entryId == translationEntryShowOriginal) {
        showOriginal();
    } else if (entryId == translationEntryAgain) {
        translateAgain();
    } else if (entryId.startsWith(translationEntryLanguagePrefix)) {
        if (const auto language = translationLanguage(entryId.mid(translationEntryLanguagePrefix.size())))
            chooseLanguage(*language);
    }
}

void MeetingTranslationModel::chooseLanguage(TranslationLanguage language) { translate(language, false); }

void MeetingTranslationModel::translateAgain()
{
    if (activeLanguage_)
        translate(*activeLanguage_, true);
}

void MeetingTranslationModel::showOriginal() { setActiveLanguage(std::nullopt); }

QString MeetingTranslationModel::menuTitle() const
{
    if (!activeLanguage_)
        return qtTrId("mac.translate.menu");
    return text("mac.translate.activeLabel %@", label(*activeLanguage_));
}

QString MeetingTranslationModel::helpText() const
{
    const bool delivered = meeting_ && hasRemoteTranscript(*meeting_);
    return (delivered ? qtTrId("mac.translate.help") : qtTrId("mac.translate.helpNotDelivered"))
        + translationShortcutSuffix();
}

bool MeetingTranslationModel::menuEnabled() const
{
    // Any summary counts, an empty one too: the service translates what it has.
    return meeting_ && hasRemoteTranscript(*meeting_) && meeting_->aiSummary().has_value() && !isWorking_;
}

QString MeetingTranslationModel::activeCode() const { return activeLanguage_ ? code(*activeLanguage_) : QString(); }

// With the six languages the list has 6 rows while the delivered note is shown and 10 while a
// translation is: showOriginal, a divider, the six, a divider, again.
QVariantList MeetingTranslationModel::entries() const
{
    const auto divider = QVariantMap{{QStringLiteral("divider"), true}};
    QVariantList list;
    if (activeLanguage_) {
        list << QVariantMap{{QStringLiteral("id"), translationEntryShowOriginal},
                            {QStringLiteral("text"), qtTrId("mac.translate.showOriginal")}}
             << divider;
    }
    for (TranslationLanguage language : allTranslationLanguages())
        list << QVariantMap{{QStringLiteral("id"), translationEntryLanguagePrefix + code(language)},
                            {QStringLiteral("text"), label(language)},
                            {QStringLiteral("checked"), activeLanguage_ == language}};
    if (activeLanguage_) {
        list << divider
             << QVariantMap{{QStringLiteral("id"), translationEntryAgain},
                            {QStringLiteral("text"), text("mac.translate.again %@", label(*activeLanguage_))}};
    }
    return list;
}

QString MeetingTranslationModel::badgeText() const
{
    const std::optional<meeting::StoredTranslation> shown = activeTranslation();
    if (!shown)
        return {};
    // lang is the code the service answered in, which may differ from the key it is stored under;
    // a code without a known language is shown raw.
    const std::optional<TranslationLanguage> language = translationLanguage(shown->lang);
    return text("mac.translate.badge %@", language ? label(*language) : shown->lang);
}

QString MeetingTranslationModel::feedbackText() const { return feedback_ ? feedback_->text : QString(); }

int MeetingTranslationModel::feedbackTone() const
{
    return feedback_ ? feedback_->qmlTone() : MeetingFeedback{}.qmlTone();
}

void MeetingTranslationModel::setActiveLanguage(std::optional<TranslationLanguage> language)
{
    // One signal notifies all the properties, so emitting it for an unchanged value would make the
    // bindings evaluate again for nothing.
    if (language == activeLanguage_)
        return;
    activeLanguage_ = language;
    emit changed();
}

void MeetingTranslationModel::setFeedback(std::optional<MeetingFeedback> feedback)
{
    if (feedback == feedback_)
        return;
    feedback_ = std::move(feedback);
    emit changed();
}

void MeetingTranslationModel::setWorking(bool working)
{
    if (working == isWorking_)
        return;
    isWorking_ = working;
    emit changed();
}

} // namespace talvo::desk

#include "moc_MeetingTranslationModel.cpp"
