#pragma once

// The note templates meetings can be given: the CRM service's list, the last
// one received kept in "note-templates.json" in the app's data folder so
// that the app starts with it, and eight built-in templates while there is
// neither. One store lives in the environment for the whole run; the tray
// window's picker, the default template of the settings and the onboarding
// read it. Main thread only.
//
// Observed values notify only when they change; the value is stored in
// either case.

#include "Talvo_Desk/Common/NoteTemplateList.h"

#include "Support/Async/CancellationToken.h"

#include <QPointer>

#include <functional>

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

class NoteTemplateStore final : public NoteTemplateList {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isBundledList READ isBundledList NOTIFY isBundledListChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)

public:
    static constexpr const char* cacheFileName = "note-templates.json";

    // Reads the cache in `dataFolder` at once: a missing, unreadable,
    // undecodable or empty cache gives the built-in list.
    NoteTemplateStore(net::APIClient& api, QString dataFolder, QObject* parent = nullptr);
    ~NoteTemplateStore() override;

    // The eight built-in templates in their fixed order, named in the
    // language of the interface texts in force.
    static QList<NoteTemplateOption> builtInTemplates();

    QList<NoteTemplateOption> templates() const override { return templates_; }
    // Asks the service for the list. While one refresh runs, another returns
    // at once. A failure keeps the list and the cache, and sets lastError.
    QCoro::Task<> refresh() override;
    std::optional<NoteTemplateOption> templateForKey(const QString& key) const override;
    std::optional<NoteTemplateOption> templateForKey(const std::optional<QString>& key) const;

    bool isLoading() const { return isLoading_; }
    bool isBundledList() const { return isBundledList_; }
    const std::optional<QString>& lastError() const { return lastError_; }
    QString cachePath() const;

    // Called once per refresh the service refused for lack of workspace membership.
    std::function<void()> onNoMembership;

Q_SIGNALS:
    void isLoadingChanged();
    void isBundledListChanged();
    void lastErrorChanged();

private:
    static QCoro::Task<> runRefresh(QPointer<NoteTemplateStore> self, net::APIClient& api, CancellationToken released);
    void setTemplates(QList<NoteTemplateOption> templates);
    void setLoading(bool loading);
    void setBundledList(bool bundled);
    void setLastError(std::optional<QString> error);
    void writeCache(const QList<NoteTemplateOption>& templates) const;
    QString lastErrorText() const { return lastError_.value_or(QString()); }

    net::APIClient& api_;
    QString dataFolder_;
    QList<NoteTemplateOption> templates_;
    bool isLoading_ = false;
    bool isBundledList_ = false;
    // Cancelled when the store goes: a refresh still waiting for the service
    // ends then instead of waiting for an answer nobody takes.
    CancellationSource released_;
    std::optional<QString> lastError_;
};

} // namespace talvo::desk
