#pragma once

// Everything the deal sheet shows and may do, for the in-call strip (the live
// source) and a stored meeting's detail (the library source): the header and
// its chips, the next action, the brief or the status summary, the
// stakeholders, the recent interactions, the latest transcript and the error
// row. Every decision is made here; QML only binds. It reads its store only
// through the sheet of its own deal, so a sheet of another deal never shows.
// Main thread only.

#include "CallCoach/CallPrep/CallStages.h"
#include "Models/DealInsights/DealInsights.h"
#include "Models/Deals/DealTimeline.h"
#include "Models/Interactions/Interaction.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Crm/DealSheetStore.h"
#include "Talvo_Desk/DealSheet/DealSheetLiveSource.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace talvo::desk {

class DealSheetViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that shows the deal sheet")
    Q_PROPERTY(bool isLive READ isLive CONSTANT)
    Q_PROPERTY(bool hasDeal READ hasDeal NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool hasOverview READ hasOverview NOTIFY changed)
    Q_PROPERTY(bool showsHeaderSkeleton READ showsHeaderSkeleton NOTIFY changed)
    Q_PROPERTY(QString stageChip READ stageChip NOTIFY changed)
    Q_PROPERTY(QString valueChip READ valueChip NOTIFY changed)
    Q_PROPERTY(QString healthChip READ healthChip NOTIFY changed)
    Q_PROPERTY(QString nextAction READ nextAction NOTIFY changed)
    Q_PROPERTY(bool hasBrief READ hasBrief NOTIFY changed)
    Q_PROPERTY(QString briefGeneratedLine READ briefGeneratedLine NOTIFY changed)
    Q_PROPERTY(QVariantList briefLines READ briefLines NOTIFY changed)
    Q_PROPERTY(bool showsBriefSkeleton READ showsBriefSkeleton NOTIFY changed)
    Q_PROPERTY(QString briefFloorLine READ briefFloorLine NOTIFY changed)
    Q_PROPERTY(bool isRegeneratingBrief READ isRegeneratingBrief NOTIFY changed)
    Q_PROPERTY(bool canRegenerateBrief READ canRegenerateBrief NOTIFY changed)
    Q_PROPERTY(bool regenerateProminent READ regenerateProminent NOTIFY changed)
    Q_PROPERTY(QString regenerateHelp READ regenerateHelp NOTIFY changed)
    Q_PROPERTY(bool hasStatusSummary READ hasStatusSummary NOTIFY changed)
    Q_PROPERTY(QString statusHeadline READ statusHeadline NOTIFY changed)
    Q_PROPERTY(QStringList statusRecap READ statusRecap NOTIFY changed)
    Q_PROPERTY(QVariantList stakeholders READ stakeholders NOTIFY changed)
    Q_PROPERTY(QVariantList interactions READ interactions NOTIFY changed)
    Q_PROPERTY(bool showsNoInteractions READ showsNoInteractions NOTIFY changed)
    Q_PROPERTY(bool hasTranscript READ hasTranscript NOTIFY changed)
    Q_PROPERTY(QString transcriptDate READ transcriptDate NOTIFY changed)
    Q_PROPERTY(QString transcriptTitle READ transcriptTitle NOTIFY changed)
    Q_PROPERTY(QString transcriptSummary READ transcriptSummary NOTIFY changed)
    Q_PROPERTY(bool canOpenTranscript READ canOpenTranscript NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)

public:
    // Where the sheet is shown and what it draws on.
    struct Library {
        QString dealID;
        QSet<QString> attendeeEmails; // already normalised
    };
    // The origin of the selected backend's CRM web app.
    using CrmOrigin = std::function<QUrl()>;
    using OpenUrl = std::function<void(const QUrl&)>;

    // The live sheet of the call: no maximum age.
    DealSheetViewModel(DealSheetStore& store, DealSheetLiveSource& live, const Clock& clock, CrmOrigin origin,
                       OpenUrl openUrl, QObject* parent = nullptr);
    // A stored meeting's sheet: fetched again from 300 s on.
    DealSheetViewModel(DealSheetStore& store, Library library, const Clock& clock, CrmOrigin origin, OpenUrl openUrl,
                       QObject* parent = nullptr);

    static constexpr double libraryMaxAgeSeconds = 300;

    // ---- rules other code uses
    // Trimmed of spaces and tabs, lower-cased, empty ones left out.
    static QSet<QString> normalizedEmails(const QList<std::optional<QString>>& emails);
    static QString initials(const QString& name);
    // The kind is the interaction type's wire text, matched exactly.
    static std::optional<models::InteractionType> interactionKind(const std::optional<QString>& intType);
    static QString interactionTitle(std::optional<models::InteractionType> kind,
                                    const std::optional<QString>& direction);
    static QString interactionIcon(std::optional<models::InteractionType> kind);
    // A stakeholder role's chip: the label's emoji drawn as a symbol of the
    // icon theme (the desktop's fonts seldom carry emoji), then its word.
    static QString roleSymbol(models::StakeholderRole role);
    static QString roleWord(models::StakeholderRole role);
    // The origin, then the path, then the id as one encoded segment; nothing
    // for an empty, "." or ".." id, which would name another page.
    static std::optional<QUrl> crmPageUrl(const QUrl& origin, const QString& path, const QString& id);
    // No chip for a missing, zero, negative or not finite value; "EUR" for an empty currency.
    static QString valueText(std::optional<double> value, const QString& currency, const QLocale& locale);

    // The locale of the texts; the system's unless a test sets one.
    void setLocale(const QLocale& locale);

    bool isLive() const { return live_ != nullptr; }
    std::optional<QString> dealID() const;
    bool hasDeal() const { return dealID().has_value(); }
    QString title() const;
    QString subtitle() const;
    bool hasOverview() const;
    bool showsHeaderSkeleton() const;
    QString stageChip() const;
    QString valueChip() const;
    QString healthChip() const;
    QString nextAction() const;
    bool hasBrief() const;
    bool isBriefDue() const;
    QString briefGeneratedLine() const;
    QVariantList briefLines() const;
    bool showsBriefSkeleton() const;
    QString briefFloorLine() const;
    bool isRegeneratingBrief() const;
    bool canRegenerateBrief() const;
    bool regenerateProminent() const;
    QString regenerateHelp() const;
    bool hasStatusSummary() const;
    QString statusHeadline() const;
    QStringList statusRecap() const; // escaped rich text, one per line
    QVariantList stakeholders() const;
    QVariantList interactions() const;
    bool showsNoInteractions() const;
    bool hasTranscript() const;
    QString transcriptDate() const;
    QString transcriptTitle() const;
    QString transcriptSummary() const;
    bool canOpenTranscript() const;
    QString errorText() const;
    bool canRetry() const;

    // The view came on screen, or its deal changed: the store decides whether to fetch.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void regenerateBrief();
    Q_INVOKABLE void openDeal();
    Q_INVOKABLE void openTranscript();

Q_SIGNALS:
    void changed();

private:
    DealSheetViewModel(DealSheetStore& store, DealSheetLiveSource* live, std::optional<Library> library,
                       const Clock& clock, CrmOrigin origin, OpenUrl openUrl, QObject* parent);
    const DealSheetStore::Snapshot* sheet() const;
    const models::MazzoTimelineTranscriptEvent* latestTranscript() const;
    QSet<QString> attendeeEmails() const;
    QString floorTime() const;
    QString shortTime(const QDateTime& when) const;
    void inputsChanged();
    void open(const QString& path, const QString& id);

    DealSheetStore& store_;
    QPointer<DealSheetLiveSource> live_;
    std::optional<Library> library_;
    const Clock& clock_;
    CrmOrigin origin_;
    OpenUrl openUrl_;
    QLocale locale_;
    std::optional<QString> loadedFor_;
};

} // namespace talvo::desk
