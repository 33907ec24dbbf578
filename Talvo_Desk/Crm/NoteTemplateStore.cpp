/*
 * Keeps the list of note templates, starting from the cache file or the built-in rows and
 * replacing it when the service answers. The constructor picks the starting list synchronously;
 * refresh() then runs a static coroutine that holds the store weakly and changes it only after
 * checking that it still exists. A successful answer also goes to the cache, which the next
 * construction reads. The loading flag keeps refreshes from overlapping, so each path that sets it
 * must lead to its reset.
 */
#include "Talvo_Desk/Crm/NoteTemplateStore.h"

#include "BackendRouting/BackendProbe.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Transcripts.h"
#include "Support/Coding/Json.h"
#include "Support/Log.h"
#include "Support/SafeFiles.h"
#include "Talvo_Desk/Common/FailureText.h"

#include <QDir>
#include <QFile>

namespace talvo::desk {

namespace {

TALVO_LOG_CATEGORY(lcNoteTemplates, "NoteTemplates")

struct BuiltInTemplateRow {
    const char* key;
    // A translation id, not a text: QT_TRID_NOOP only marks it for extraction, and qtTrId looks it
    // up when the list is built.
    const char* nameKey;
    const char* descriptionKey;
    const char* appliesTo;
    const char* suggestedVisibility;
};

// clang-format off
constexpr BuiltInTemplateRow builtInTemplateRows[] = {
    {"discovery", QT_TRID_NOOP("mac.template.discovery.name"), QT_TRID_NOOP("mac.template.discovery.description"),
     "external", "workspace"},
    {"demo", QT_TRID_NOOP("mac.template.demo.name"), QT_TRID_NOOP("mac.template.demo.description"),
     "external", "workspace"},
    {"negotiation", QT_TRID_NOOP("mac.template.negotiation.name"), QT_TRID_NOOP("mac.template.negotiation.description"),
     "external", "workspace"},
    {"delivery-review", QT_TRID_NOOP("mac.template.deliveryReview.name"),
     QT_TRID_NOOP("mac.template.deliveryReview.description"), "external", "workspace"},
    {"internal-sync", QT_TRID_NOOP("mac.template.internalSync.name"),
     QT_TRID_NOOP("mac.template.internalSync.description"), "internal", "workspace"},
    {"one-on-one", QT_TRID_NOOP("mac.template.oneOnOne.name"), QT_TRID_NOOP("mac.template.oneOnOne.description"),
     "internal", "restricted"},
    {"user-interview", QT_TRID_NOOP("mac.template.userInterview.name"),
     QT_TRID_NOOP("mac.template.userInterview.description"), "external", "workspace"},
    {"networking-event", QT_TRID_NOOP("mac.template.networkingEvent.name"),
     QT_TRID_NOOP("mac.template.networkingEvent.description"), "any", "workspace"},
};
// clang-format on

// The cached list; nothing when the file is missing, unreadable or not a list of templates.
QList<NoteTemplateOption> readTemplateCache(const QString& path)
{
    // An empty result stands for each kind of failure as well as for a stored empty list; the
    // constructor treats them alike.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    try {
        return decodeJson<QList<NoteTemplateOption>>(file.readAll());
    } catch (const std::exception&) {
        return {};
    }
}

bool refusedTemplateMembership(const std::exception& error)
{
    return routing::BackendProbe::outcome(error) == routing::BackendProbeOutcome::notMember;
}

} // namespace

NoteTemplateStore::NoteTemplateStore(net::APIClient& api, QString dataFolder, QObject* parent)
    : NoteTemplateList(parent), api_(api), dataFolder_(std::move(dataFolder))
{
    // Members are set directly, without the setters, so construction emits no change signals. With
    // a usable cache isBundledList_ keeps its default of false.
    QList<NoteTemplateOption> cached = readTemplateCache(cachePath());
    if (cached.isEmpty()) {
        templates_ = builtInTemplates();
        isBundledList_ = true;
    } else {
        templates_ = std::move(cached);
    }
}

QList<NoteTemplateOption> NoteTemplateStore::builtInTemplates()
{
    QList<NoteTemplateOption> list;
    for (const BuiltInTemplateRow& row : builtInTemplateRows) {
        NoteTemplateOption option;
        option.key = QString::fromLatin1(row.key);
        option.name = qtTrId(row.nameKey);
        option.description = qtTrId(row.descriptionKey);
        option.appliesTo = QString::fromLatin1(row.appliesTo);
        option.suggestedVisibility = QString::fromLatin1(row.suggestedVisibility);
        list.append(std::move(option));
    }
    return list;
}

// Tokens handed to a running refresh see this cancellation, which lets the wait end early.
NoteTemplateStore::~NoteTemplateStore() { released_.cancel(); }

QString NoteTemplateStore::cachePath() const { return QDir(dataFolder_).filePath(QLatin1String(cacheFileName)); }

// Not a coroutine itself: the check and the flag are handled in the caller's own call, before the
// coroutine starts. Two calls in a row therefore can't both send a request.
QCoro::Task<> NoteTemplateStore::refresh()
{
    if (isLoading_)
        return []() -> QCoro::Task<> { co_return; }();
    setLoading(true);
    return runRefresh(QPointer<NoteTemplateStore>(this), api_, released_.token());
}

// Static so that no `this` is used across the await; the store is reached only through the
// QPointer, which turns null when it is destroyed.
QCoro::Task<> NoteTemplateStore::runRefresh(QPointer<NoteTemplateStore> self, net::APIClient& api,
                                            CancellationToken released)
{
    // The outcome stays in locals until the store is known to exist, so nothing in the try block
    // or its handler touches self.
    std::optional<models::NoteTemplateListResponse> answer;
    std::optional<QString> failure;
    QString loggedFailure; // in Italian, whatever the interface's language
    bool refused = false;
    try {
        net::TranscriptEndpoints transcripts(api);
        auto request = transcripts.noteTemplates(released);
        answer = co_await request;
    } catch (const std::exception& error) {
        failure = failureText(error);
        loggedFailure = failureText(error, QLocale::Italian);
        refused = refusedTemplateMembership(error);
    }
    // A store released meanwhile takes no answer.
    if (!self || released.isCancelled())
        co_return;
    if (answer) {
        // Listeners to templatesChanged run inside this call, when isBundledList, lastError and
        // the cache file still have their earlier values and isLoading is still true.
        self->setTemplates(answer->templates);
        self->setBundledList(false);
        self->setLastError(std::nullopt);
        // An empty list from the service is stored too; the next start then finds an empty cache
        // and shows the built-in templates.
        self->writeCache(answer->templates);
    } else {
        qCCritical(lcNoteTemplates).noquote()
            << QStringLiteral("Elenco template non aggiornato: %1").arg(loggedFailure);
        // The list and isBundledList stay as they were, so a failed refresh never empties the
        // picker.
        self->setLastError(failure);
        if (refused && self->onNoMembership)
            self->onNoMembership();
    }
    // Checked again because the membership handler runs outside code, which may have deleted the
    // store.
    if (self)
        self->setLoading(false);
}

// Gives a copy of the first match, so the result stays valid when a refresh replaces the list.
std::optional<NoteTemplateOption> NoteTemplateStore::templateForKey(const QString& key) const
{
    for (const NoteTemplateOption& option : templates_)
        if (option.key == key)
            return option;
    return std::nullopt;
}

std::optional<NoteTemplateOption> NoteTemplateStore::templateForKey(const std::optional<QString>& key) const
{
    return key ? templateForKey(*key) : std::nullopt;
}

void NoteTemplateStore::setTemplates(QList<NoteTemplateOption> templates)
{
    // Compared before the move, since afterwards the old list is gone and the argument no longer
    // holds the new one.
    const bool changed = templates != templates_;
    templates_ = std::move(templates);
    if (changed)
        emit templatesChanged();
}

void NoteTemplateStore::setLoading(bool loading)
{
    if (loading == isLoading_)
        return;
    isLoading_ = loading;
    emit isLoadingChanged();
}

void NoteTemplateStore::setBundledList(bool bundled)
{
    if (bundled == isBundledList_)
        return;
    isBundledList_ = bundled;
    emit isBundledListChanged();
}

void NoteTemplateStore::setLastError(std::optional<QString> error)
{
    if (error == lastError_)
        return;
    lastError_ = std::move(error);
    emit lastErrorChanged();
}

void NoteTemplateStore::writeCache(const QList<NoteTemplateOption>& templates) const
{
    QByteArray bytes;
    try {
        bytes = encodeJson(templates);
    } catch (const std::exception&) {
        // Leaves the previous cache file untouched, as nothing has been written yet.
        return;
    }
    // The cache is only a head start for the next launch: a failed write changes nothing now.
    (void)ensureDirectory(dataFolder_);
    (void)atomicWrite(cachePath(), bytes);
}

} // namespace talvo::desk

#include "moc_NoteTemplateStore.cpp"
