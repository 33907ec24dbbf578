#pragma once

// The note templates a meeting can be given, as the tray window offers them:
// the list in its order, a refresh from wherever the list comes from, and
// one template by its key. The note template store implements it; while
// there is none, the window offers no template at all. Main thread only.

#include "Models/Transcripts/NoteTemplate.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace talvo::desk {

using NoteTemplateOption = models::NoteTemplateOption;

class NoteTemplateList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<NoteTemplateOption> templates() const = 0;
    // Never throws: a failure keeps the list as it was.
    virtual QCoro::Task<> refresh() = 0;
    virtual std::optional<NoteTemplateOption> templateForKey(const QString& key) const = 0;

Q_SIGNALS:
    void templatesChanged();
};

} // namespace talvo::desk
