/*
 * Texts and flags are worked out on each read from the store's snapshot of the current deal, the
 * live source or the library input, and the clock; no display value is kept. Changes in those
 * inputs all end in the one changed() signal, after which QML reads the properties again. Getters
 * that need the overview pass hasOverview() before they dereference it, and the brief getters give
 * empty results without a live source. Actions run the other way: loads go to the store,
 * regeneration to the live source and page links to the openUrl callback.
 */
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"

#include "Models/Common/CurrencySymbol.h"

#include "Models/Common/ModelLocalization.h"
#include "Models/DealInsights/DealInsights.h"
#include "Models/Deals/DealHealth.h"
#include "Networking/APIRequest.h"
#include "Support/LocaleFormats.h"
#include "Talvo_Desk/DealSheet/BriefMarkdown.h"
#include "Talvo_Desk/DealSheet/DealSheetLiveSource.h"

#include <QVariantMap>

#include <cmath>

namespace talvo::desk {

namespace {

const QString sheetDot = QStringLiteral(" \u00B7 ");

QString abbreviatedDate(const Date& date, const QLocale& locale)
{
    // Local time is taken before formatting, so 23:30 UTC shows as the next day in a zone two
    // hours ahead.
    return formatDateSkeleton(date.toQDateTime().toLocalTime(), QStringLiteral("yMMMd"), locale);
}

} // namespace

DealSheetViewModel::DealSheetViewModel(DealSheetStore& store, DealSheetLiveSource& live, const Clock& clock,
                                       CrmOrigin origin, OpenUrl openUrl, QObject* parent)
    : DealSheetViewModel(store, &live, std::nullopt, clock, std::move(origin), std::move(openUrl), parent)
{
}

DealSheetViewModel::DealSheetViewModel(DealSheetStore& store, Library library, const Clock& clock, CrmOrigin origin,
                                       OpenUrl openUrl, QObject* parent)
    : DealSheetViewModel(store, nullptr, std::move(library), clock, std::move(origin), std::move(openUrl), parent)
{
}

// Both public constructors end here with exactly one of live and library set, and the getters tell
// the two modes apart by that. The store and the clock are held by reference and must outlive this
// object; live_ turns null if the source is destroyed, hence the checks before its uses.
DealSheetViewModel::DealSheetViewModel(DealSheetStore& store, DealSheetLiveSource* live, std::optional<Library> library,
                                       const Clock& clock, CrmOrigin origin, OpenUrl openUrl, QObject* parent)
    : QObject(parent)
    , store_(store)
    , live_(live)
    , library_(std::move(library))
    , clock_(clock)
    , origin_(std::move(origin))
    , openUrl_(std::move(openUrl))
    , locale_(QLocale())
{
    // Forwarded straight to changed(), so a finished load refreshes the bindings without passing
    // through the deal comparison in inputsChanged().
    connect(&store_, &DealSheetStore::snapshotChanged, this, &DealSheetViewModel::changed);
    connect(&store_, &DealSheetStore::isLoadingChanged, this, &DealSheetViewModel::changed);
    if (live_)
        connect(live_, &DealSheetLiveSource::changed, this, &DealSheetViewModel::inputsChanged);
    // No signal has come yet, so the first load is started by hand. With no deal, loadedFor_
    // already matches and nothing is asked for.
    inputsChanged();
}

void DealSheetViewModel::setLocale(const QLocale& locale)
{
    // Only texts formatted with locale_ follow this; the qtTrId() texts depend on the installed
    // translator.
    locale_ = locale;
    Q_EMIT changed();
}

// ---- rules

QSet<QString> DealSheetViewModel::normalizedEmails(const QList<std::optional<QString>>& emails)
{
    QSet<QString> result;
    for (const std::optional<QString>& email : emails) {
        if (!email)
            continue;
        // stakeholders() trims and lower-cases a contact's e-mail in the same way. The two must
        // stay alike, or its lookup in this set misses.
        const QString normalized = BriefMarkdown::trimmedSpacesAndTabs(*email).toLower();
        if (!normalized.isEmpty())
            result.insert(normalized);
    }
    return result;
}

QString DealSheetViewModel::initials(const QString& name)
{
    // Skipping empty parts makes at(0) valid and keeps doubled spaces from using up a letter:
    // "anna  maria rossi" gives "AM".
    const QStringList pieces = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString letters;
    for (qsizetype i = 0; i < pieces.size() && i < 2; ++i)
        letters += pieces.at(i).at(0);
    return letters.isEmpty() ? QStringLiteral("?") : letters.toUpper();
}

std::optional<models::InteractionType> DealSheetViewModel::interactionKind(const std::optional<QString>& intType)
{
    if (!intType)
        return std::nullopt;
    // An unlisted type does not drop the interaction: the title and icon functions have a generic
    // form for an empty kind.
    return enumTable(models::InteractionType{}).find(intType->toStdString());
}

QString DealSheetViewModel::interactionTitle(std::optional<models::InteractionType> kind,
                                             const std::optional<QString>& direction)
{
    if (!kind)
        return qtTrId("mac.copilot.sheet.interaction");
    // A missing direction equals neither text, so such an e-mail falls through to the plain label
    // of its kind.
    if (*kind == models::InteractionType::email && direction == QStringLiteral("inbound"))
        return qtTrId("mac.copilot.sheet.emailInbound");
    if (*kind == models::InteractionType::email && direction == QStringLiteral("outbound"))
        return qtTrId("mac.copilot.sheet.emailOutbound");
    return models::label(*kind);
}

QString DealSheetViewModel::interactionIcon(std::optional<models::InteractionType> kind)
{
    return kind ? models::systemImage(*kind) : QStringLiteral("circle.fill");
}

QString DealSheetViewModel::roleSymbol(models::StakeholderRole role)
{
    // There is no default case, so a compiler that checks enum switches can point out a role added
    // later.
    switch (role) {
    case models::StakeholderRole::economicBuyer:
        return QStringLiteral("banknote");
    case models::StakeholderRole::champion:
        return QStringLiteral("star.fill");
    case models::StakeholderRole::influencer:
        return QStringLiteral("target");
    case models::StakeholderRole::blocker:
        return QStringLiteral("nosign");
    case models::StakeholderRole::user:
        return QStringLiteral("person.fill");
    case models::StakeholderRole::technical:
        return QStringLiteral("gearshape");
    case models::StakeholderRole::unknown:
        break;
    }
    return QStringLiteral("questionmark.circle");
}

QString DealSheetViewModel::roleWord(models::StakeholderRole role)
{
    // The label is the emoji, one space, then the word.
    const QString label = models::label(role);
    const qsizetype space = label.indexOf(u' ');
    // Only the first space splits, so a word that itself contains spaces stays whole.
    return space < 0 ? label : label.mid(space + 1);
}

std::optional<QUrl> DealSheetViewModel::crmPageUrl(const QUrl& origin, const QString& path, const QString& id)
{
    // Percent-encoding leaves dots as they are, so dot ids have to be refused here rather than
    // encoded.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..") || !origin.isValid())
        return std::nullopt;
    // The origin's own path is kept, with a slash added only where it lacks one: "/app", "deals"
    // and "a/b" give "/app/deals/a%2Fb".
    QByteArray encodedPath = origin.path(QUrl::FullyEncoded).toUtf8();
    if (!encodedPath.endsWith('/'))
        encodedPath += '/';
    encodedPath += net::percentEncoded(path) + '/' + net::percentEncoded(id);
    QUrl url = origin;
    // The path is already encoded. setPath() defaults to DecodedMode, which would escape the
    // percent signs again and turn %2F into %252F.
    url.setPath(QString::fromUtf8(encodedPath), QUrl::TolerantMode);
    return url;
}

QString DealSheetViewModel::valueText(std::optional<double> value, const QString& currency, const QLocale& locale)
{
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!value || !std::isfinite(*value) || *value <= 0)
        return QString();
    // The precision of 0 below rounds to whole units: 18500.6 is written as 18,501 in English.
    const QString code = currency.isEmpty() ? QStringLiteral("EUR") : currency;
    // The sign the locale's language writes for the currency ("€18,501" in
    // English, "18.501 €" in Italian); the code where it has none.
    return locale.toCurrencyString(*value, models::currencySymbol(code, locale), 0);
}

// ---- the sheet

std::optional<QString> DealSheetViewModel::dealID() const
{
    // A library sheet answers from its own input alone. An empty id counts as no deal, so
    // hasDeal() is false and appear() loads nothing.
    if (library_)
        return library_->dealID.isEmpty() ? std::nullopt : std::optional(library_->dealID);
    return live_ ? live_->linkedDealID() : std::nullopt;
}

// May be null; callers check that themselves or through hasOverview().
const DealSheetStore::Snapshot* DealSheetViewModel::sheet() const { return store_.snapshot(dealID()); }

bool DealSheetViewModel::hasOverview() const
{
    const auto* s = sheet();
    return s && s->overview;
}

QString DealSheetViewModel::title() const
{
    // Until the overview is there, the label linked in the session gives the live sheet a name; a
    // library sheet has only the generic title.
    if (hasOverview())
        return sheet()->overview->deal.title;
    if (live_)
        if (const auto label = live_->linkedDealLabel())
            return *label;
    return qtTrId("mac.copilot.deal.unnamed");
}

QString DealSheetViewModel::subtitle() const
{
    if (!hasOverview())
        return QString();
    const models::DealOverviewMazzo& overview = *sheet()->overview;
    std::optional<QString> company;
    // The contact's company stands in only when the overview has no company name.
    if (overview.company && overview.company->name)
        company = overview.company->name;
    else if (overview.contact)
        company = overview.contact->company;
    // Blank parts are left out before joining, so a company without a contact name shows no
    // dangling dot.
    QStringList parts;
    for (const std::optional<QString>& part :
         {company, overview.contact ? overview.contact->contactName : std::optional<QString>()}) {
        if (!part)
            continue;
        const QString trimmed = BriefMarkdown::trimmedSpacesAndTabs(*part);
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(sheetDot);
}

// A reload with an overview already present keeps the old header on screen instead of the
// skeleton.
bool DealSheetViewModel::showsHeaderSkeleton() const { return hasDeal() && !hasOverview() && store_.isLoading(); }

QString DealSheetViewModel::stageChip() const
{
    if (!hasOverview())
        return QString();
    const models::Deal& deal = sheet()->overview->deal;
    // The copilot's label is used only while its key equals the deal's status. Otherwise it would
    // name a different stage than the loaded deal has.
    if (live_)
        if (const auto stage = live_->currentStage(); stage && stage->key == deal.status.rawValue())
            return stage->label;
    return deal.status.label();
}

QString DealSheetViewModel::valueChip() const
{
    if (!hasOverview())
        return QString();
    const models::Deal& deal = sheet()->overview->deal;
    return valueText(deal.value, deal.currency, locale_);
}

QString DealSheetViewModel::healthChip() const
{
    if (!hasOverview())
        return QString();
    // An unknown health is treated like a missing one: no chip.
    const auto& health = sheet()->overview->deal.healthLabel;
    if (!health || *health == models::DealHealthLabel::unknown)
        return QString();
    return models::label(*health);
}

QString DealSheetViewModel::nextAction() const
{
    if (!hasOverview())
        return QString();
    const models::Deal& deal = sheet()->overview->deal;
    if (!deal.nextAction || deal.nextAction->isEmpty())
        return QString();
    if (!deal.nextActionDate)
        return *deal.nextAction;
    // The two-argument arg() replaces both places in one pass, so a "%2" inside the action text is
    // left alone.
    return qtTrId("mac.copilot.sheet.nextActionWithDate")
        .arg(*deal.nextAction, abbreviatedDate(*deal.nextActionDate, locale_));
}

// ---- brief (live) and status summary (library)

bool DealSheetViewModel::hasBrief() const { return live_ && live_->brief().has_value(); }

bool DealSheetViewModel::isBriefDue() const
{
    if (!live_)
        return false;
    // A missing brief counts as due, so the first one can be requested. Staleness is judged at the
    // time of the read, and this class has no timer that emits changed() when the brief becomes
    // stale.
    const auto brief = live_->brief();
    return !brief || brief->isStale(clock_.now());
}

QString DealSheetViewModel::shortTime(const QDateTime& when) const
{
    // The "j" asks for the hour in the locale's preferred cycle, such as 3:05 PM or 15:05.
    return formatDateSkeleton(when, QStringLiteral("jmm"), locale_);
}

QString DealSheetViewModel::floorTime() const
{
    // The local time at which the brief becomes stale; empty without a brief or a stale time.
    const auto brief = live_ ? live_->brief() : std::nullopt;
    if (!brief || !brief->staleAt())
        return QString();
    return shortTime(brief->staleAt()->toQDateTime().toLocalTime());
}

QString DealSheetViewModel::briefGeneratedLine() const
{
    const auto brief = live_ ? live_->brief() : std::nullopt;
    if (!brief || !brief->generatedAt)
        return QString();
    const QDateTime generated = brief->generatedAt->toQDateTime().toLocalTime();
    const QDateTime now = clock_.now().toQDateTime().toLocalTime();
    QString text = shortTime(generated);
    // Calendar days are compared, not ages: a brief made at 23:50 and read at 00:10 already gets
    // its full date.
    if (generated.date() != now.date())
        text = formatDateSkeleton(generated, QStringLiteral("yMMMdjmm"), locale_);
    // Once the brief is stale the floor time has passed, so the line leaves it out.
    if (isBriefDue())
        return qtTrId("mac.copilot.sheet.brief.generatedAt").arg(text);
    return qtTrId("mac.copilot.sheet.brief.generatedAtWithFloor").arg(text, floorTime());
}

QVariantList DealSheetViewModel::briefLines() const
{
    QVariantList rows;
    const auto brief = live_ ? live_->brief() : std::nullopt;
    if (!brief)
        return rows;
    for (const BriefMarkdown::Line& line : BriefMarkdown::parse(brief->markdown)) {
        // Indexed by the enum's numeric value: the order must match the line kinds of
        // BriefMarkdown, and a new kind needs an entry here.
        static const char* const kinds[] = {"heading", "bullet", "paragraph"};
        rows.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kinds[static_cast<int>(line.kind)])},
                                {QStringLiteral("text"), BriefMarkdown::inlineText(line.text).toEscapedRichText()}});
    }
    return rows;
}

// Only the first brief gets a skeleton; while a later one is made, the old text stays.
bool DealSheetViewModel::showsBriefSkeleton() const { return live_ && !hasBrief() && live_->isRegeneratingBrief(); }

QString DealSheetViewModel::briefFloorLine() const
{
    // The text quotes the brief's own floor time, so a declined request without a brief shows
    // nothing.
    if (!live_ || !live_->briefRegenerationDeclined() || !hasBrief())
        return QString();
    return qtTrId("mac.copilot.sheet.brief.floor").arg(floorTime());
}

bool DealSheetViewModel::isRegeneratingBrief() const { return live_ && live_->isRegeneratingBrief(); }

bool DealSheetViewModel::canRegenerateBrief() const
{
    return live_ && isBriefDue() && !live_->isRegeneratingBrief() && live_->isRecording();
}

// Leaves out the recording check, so it can be true while canRegenerateBrief() is false.
bool DealSheetViewModel::regenerateProminent() const { return live_ && isBriefDue() && !live_->isRegeneratingBrief(); }

QString DealSheetViewModel::regenerateHelp() const
{
    // With a brief that is not yet due, the help gives the floor time instead, whether or not a
    // request was declined.
    if (!hasBrief() || isBriefDue())
        return qtTrId("mac.copilot.sheet.brief.regenerate.help");
    return qtTrId("mac.copilot.sheet.brief.floor").arg(floorTime());
}

bool DealSheetViewModel::hasStatusSummary() const
{
    if (!library_ || !hasOverview())
        return false;
    const auto& summary = sheet()->overview->deal.statusSummary;
    // Either part is enough, so the headline may be empty while a summary is shown.
    return summary && (!summary->headline.isEmpty() || !summary->recap.isEmpty());
}

QString DealSheetViewModel::statusHeadline() const
{
    return hasStatusSummary() ? sheet()->overview->deal.statusSummary->headline : QString();
}

QStringList DealSheetViewModel::statusRecap() const
{
    QStringList lines;
    if (!hasStatusSummary())
        return lines;
    // Recap lines get the same inline formatting and escaping as the brief's lines; the headline
    // is passed on as it is.
    for (const QString& line : sheet()->overview->deal.statusSummary->recap)
        lines.append(BriefMarkdown::inlineText(line).toEscapedRichText());
    return lines;
}

// ---- sections

QSet<QString> DealSheetViewModel::attendeeEmails() const
{
    if (library_)
        return library_->attendeeEmails;
    return live_ ? normalizedEmails(live_->attendeeEmails()) : QSet<QString>();
}

QVariantList DealSheetViewModel::stakeholders() const
{
    QVariantList rows;
    const auto* s = sheet();
    if (!s)
        return rows;
    // Taken once before the loop, because in a live sheet each call normalises the whole attendee
    // list again.
    const QSet<QString> inCall = attendeeEmails();
    for (const models::StakeholderWithContact& stakeholder : s->stakeholders) {
        const auto& contact = stakeholder.contact;
        QString name =
            contact && contact->contactName ? BriefMarkdown::trimmedSpacesAndTabs(*contact->contactName) : QString();
        // The initials below are taken from the final name, so an unnamed contact gets those of
        // the placeholder.
        if (name.isEmpty())
            name = qtTrId("mac.copilot.sheet.unnamedContact");
        const QString email =
            contact && contact->email ? BriefMarkdown::trimmedSpacesAndTabs(*contact->email).toLower() : QString();
        const bool present = !email.isEmpty() && inCall.contains(email);
        // An unknown role counts as none: label, symbol and word all stay empty.
        const bool hasRole = stakeholder.role && *stakeholder.role != models::StakeholderRole::unknown;
        const QString role = hasRole ? models::label(*stakeholder.role) : QString();
        const QString contactRole = contact && contact->role ? *contact->role : QString();
        const QString notes = stakeholder.notes ? stakeholder.notes->trimmed() : QString();
        rows.append(QVariantMap{{QStringLiteral("id"), stakeholder.id},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("initials"), initials(name)},
                                {QStringLiteral("role"), role},
                                {QStringLiteral("roleSymbol"), hasRole ? roleSymbol(*stakeholder.role) : QString()},
                                {QStringLiteral("roleWord"), hasRole ? roleWord(*stakeholder.role) : QString()},
                                {QStringLiteral("contactRole"), contactRole},
                                {QStringLiteral("notes"), notes},
                                {QStringLiteral("inCall"), present}});
    }
    return rows;
}

QVariantList DealSheetViewModel::interactions() const
{
    QVariantList rows;
    const auto* s = sheet();
    if (!s || !s->timeline)
        return rows;
    // One "now" serves all rows, so their relative dates agree with each other.
    const QDateTime now = clock_.now().toQDateTime().toLocalTime();
    for (const models::MazzoTimelineEvent& event : s->timeline->events) {
        // The timeline mixes kinds of event; others are skipped and the order of the rest is kept.
        const auto* interaction = event.interactionEvent();
        if (!interaction)
            continue;
        const auto kind = interactionKind(interaction->intType);
        QString caption = interactionTitle(kind, interaction->direction);
        if (interaction->at)
            caption += sheetDot + formatRelativeDate(interaction->at->toQDateTime().toLocalTime(), now, locale_);
        // Notes are used only where there is no summary at all.
        const QString body =
            (interaction->summary ? *interaction->summary : interaction->notes.value_or(QString())).trimmed();
        rows.append(QVariantMap{{QStringLiteral("caption"), caption},
                                {QStringLiteral("body"), body},
                                {QStringLiteral("icon"), interactionIcon(kind)}});
    }
    return rows;
}

bool DealSheetViewModel::showsNoInteractions() const
{
    const auto* s = sheet();
    // Without the load time and the overview, an empty list may just mean that nothing has arrived
    // yet.
    return s && s->loadedAt && s->overview && interactions().isEmpty();
}

const models::MazzoTimelineTranscriptEvent* DealSheetViewModel::latestTranscript() const
{
    const auto* s = sheet();
    if (!s || !s->timeline)
        return nullptr;
    // The first transcript in the timeline's order is taken and no dates are compared, so "latest"
    // rests on that order.
    for (const models::MazzoTimelineEvent& event : s->timeline->events)
        if (const auto* transcript = event.transcriptEvent())
            return transcript;
    return nullptr;
}

bool DealSheetViewModel::hasTranscript() const { return latestTranscript() != nullptr; }

QString DealSheetViewModel::transcriptDate() const
{
    const auto* transcript = latestTranscript();
    return transcript && transcript->at ? abbreviatedDate(*transcript->at, locale_) : QString();
}

QString DealSheetViewModel::transcriptTitle() const
{
    const auto* transcript = latestTranscript();
    return transcript ? transcript->title.value_or(QString()) : QString();
}

QString DealSheetViewModel::transcriptSummary() const
{
    const auto* transcript = latestTranscript();
    return transcript && transcript->summary ? transcript->summary->trimmed() : QString();
}

bool DealSheetViewModel::canOpenTranscript() const
{
    const auto* transcript = latestTranscript();
    // A transcript without an id is still shown, but cannot be opened.
    return transcript && transcript->transcriptId && !transcript->transcriptId->isEmpty();
}

QString DealSheetViewModel::errorText() const
{
    const auto* s = sheet();
    return s && s->error ? qtTrId("mac.copilot.sheet.error").arg(*s->error) : QString();
}

bool DealSheetViewModel::canRetry() const { return !store_.isLoading(); }

// ---- actions

void DealSheetViewModel::appear()
{
    // Passes false where retry() passes true, and an age limit only for a library sheet.
    if (const auto id = dealID())
        store_.load(*id, false, library_ ? std::optional(libraryMaxAgeSeconds) : std::nullopt);
}

void DealSheetViewModel::retry()
{
    if (const auto id = dealID())
        store_.load(*id, true, std::nullopt);
}

void DealSheetViewModel::regenerateBrief()
{
    // QML can call this whatever the button's state, so the conditions are checked again; they
    // also guarantee that live_ is set.
    if (canRegenerateBrief())
        live_->regenerateBrief();
}

void DealSheetViewModel::openDeal()
{
    if (const auto id = dealID())
        open(QStringLiteral("deals"), *id);
}

void DealSheetViewModel::openTranscript()
{
    // The check covers both dereferences: a transcript exists and its id is set.
    if (canOpenTranscript())
        open(QStringLiteral("transcripts"), *latestTranscript()->transcriptId);
}

void DealSheetViewModel::open(const QString& path, const QString& id)
{
    // Calling an empty std::function throws, so without both callbacks links do nothing.
    if (!origin_ || !openUrl_)
        return;
    // The origin is asked for at each opening, so a change of backend takes effect at once.
    if (const auto url = crmPageUrl(origin_(), path, id))
        openUrl_(*url);
}

// The deal the sheet shows is its key: a new deal is asked for at once.
void DealSheetViewModel::inputsChanged()
{
    const std::optional<QString> id = dealID();
    if (id != loadedFor_) {
        // Set before loading, so a signal that comes back here during the load does not start a
        // second one. Having no deal is recorded too: going from a deal to none and back asks for
        // it again.
        loadedFor_ = id;
        appear();
    }
    // Emitted even for the same deal, since the brief, stage or attendees may have changed.
    Q_EMIT changed();
}

} // namespace talvo::desk

#include "moc_DealSheetViewModel.cpp"
