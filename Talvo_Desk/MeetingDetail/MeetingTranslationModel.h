#pragma once

// The translation of one stored meeting's AI note as its detail view offers
// it: the language shown (none: the note as delivered), the request to the
// CRM service or the reuse of a stored translation, the translation menu's
// title, entries, help text and enabled rule, and the badge of the shown
// translation. A stored translation is shown again without asking the
// service; "translate again" forces a fresh one. While a request runs the
// meeting counts as busy for every reader of the delivery's busy map, and
// the entry it had before comes back on every exit. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Common/TranslationLanguage.h"
#include "Talvo_Desk/MeetingDetail/MeetingFeedback.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class CrmDelivery;

class MeetingTranslationModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the meeting's detail view")
    Q_PROPERTY(QString menuTitle READ menuTitle NOTIFY changed)
    Q_PROPERTY(QString helpText READ helpText NOTIFY changed)
    Q_PROPERTY(bool menuEnabled READ menuEnabled NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool hasActiveLanguage READ hasActiveLanguage NOTIFY changed)
    Q_PROPERTY(QString activeCode READ activeCode NOTIFY changed)
    // The menu in order: while a language is shown, "show original" and a
    // divider; the six languages (the shown one checked); while a language is
    // shown, a divider and "translate again". {id, text, checked} per entry,
    // {divider: true} between groups.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    // Empty while no translation is shown.
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(bool hasFeedback READ hasFeedback NOTIFY changed)
    Q_PROPERTY(QString feedbackText READ feedbackText NOTIFY changed)
    // DS.Info, DS.Warning or DS.Error.
    Q_PROPERTY(int feedbackTone READ feedbackTone NOTIFY changed)

public:
    struct Dependencies {
        library::MeetingStore* store = nullptr; // where the translation is saved
        CrmDelivery* delivery = nullptr;        // the busy map and each meeting's client
        const Clock* clock = nullptr;           // the system clock when absent
        QLocale locale;                         // the default language follows its language
    };

    MeetingTranslationModel(library::StoredMeetingPtr meeting, Dependencies dependencies, QObject* parent = nullptr);

    // Another meeting: the note as delivered is shown again, the message goes.
    void setMeeting(library::StoredMeetingPtr meeting);
    const library::StoredMeetingPtr& meeting() const { return meeting_; }

    std::optional<TranslationLanguage> activeLanguage() const { return activeLanguage_; }
    // The stored translation of the shown language, if there is one.
    std::optional<meeting::StoredTranslation> activeTranslation() const;
    TranslationLanguage defaultLanguage() const;
    const std::optional<MeetingFeedback>& feedback() const { return feedback_; }

    // Shows the stored translation of the language, or (with `force`, or
    // without one stored) asks the service for it and stores it under the
    // language's code. Problems go to the feedback; never throws.
    QCoro::Task<> translate(TranslationLanguage language, bool force);

    // The menu's own click and Ctrl+T: back to the note as delivered when a
    // translation is shown, else the default language. Nothing while working.
    Q_INVOKABLE void toggleTranslation();
    // A menu entry by its id.
    Q_INVOKABLE void trigger(const QString& entryId);
    void chooseLanguage(TranslationLanguage language);
    void translateAgain();
    void showOriginal();

    QString menuTitle() const;
    QString helpText() const;
    bool menuEnabled() const;
    bool isWorking() const { return isWorking_; }
    bool hasActiveLanguage() const { return activeLanguage_.has_value(); }
    QString activeCode() const;
    QVariantList entries() const;
    QString badgeText() const;
    bool hasFeedback() const { return feedback_.has_value(); }
    QString feedbackText() const;
    int feedbackTone() const;

signals:
    void changed();

private:
    void setActiveLanguage(std::optional<TranslationLanguage> language);
    void setFeedback(std::optional<MeetingFeedback> feedback);
    void setWorking(bool working);
    const Clock& clock() const;

    library::StoredMeetingPtr meeting_;
    Dependencies deps_;
    std::optional<TranslationLanguage> activeLanguage_;
    std::optional<MeetingFeedback> feedback_;
    bool isWorking_ = false;
    // Bumped by setMeeting: an answer for an earlier meeting shows nothing.
    qint64 generation_ = 0;
};

} // namespace talvo::desk
