#pragma once

// The one control through which a stored meeting leaves the app: its CRM
// link copied or mailed, the whole document or the bare transcript copied,
// or a Markdown or PDF file exported. A split button: its own click runs the
// primary action (share, or repeat the last export), its arrow opens the
// menu. Every outcome goes to the owner through `onFeedback`; the menu shows
// nothing itself. The document, link and transcript are built afresh from
// the meeting's current values at every use. The last export format is the
// setting AppSettings::lastExportFormat, written before the save dialog
// opens; a change of it by anyone changes what the button says. A PDF is laid
// out and written on a worker, its outcome reported once the file is
// complete; a menu gone by then reports nothing, and the file is finished all
// the same. Main thread only.

#include "BackendRouting/BackendPair.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Models/Meeting/StoredMeetingValues.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/Export/SavePanel.h"
#include "Talvo_Desk/MeetingDetail/MeetingFeedback.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

class QClipboard;

namespace talvo::desk {

class AppSettings;

class MeetingShareMenuModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that places the menu")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(bool iconOnly READ iconOnly CONSTANT)
    Q_PROPERTY(QString helpText READ helpText NOTIFY changed)
    // In order: {id, text, symbol} per entry, {divider: true} between groups.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    enum class PrimaryAction { share, repeatExport };

    struct Dependencies {
        // Where the last export format is kept. Must be given.
        AppSettings* settings = nullptr;
        // Asked modally where an export goes.
        SavePanel* savePanel = nullptr;
        // The application's clipboard when absent.
        QClipboard* clipboard = nullptr;
        // Opens an address with the desktop's handler (QDesktopServices when absent).
        std::function<bool(const QUrl&)> openUrl;
        // The build's backend pair when absent.
        std::optional<routing::BackendPair> backendPair;
        std::function<void(const MeetingFeedback&)> onFeedback;
    };

    MeetingShareMenuModel(library::StoredMeetingPtr meeting, PrimaryAction primaryAction, bool iconOnly,
                          Dependencies dependencies, QObject* parent = nullptr);

    // The translation its owner shows: the copied and exported document
    // prints its title, summary and next steps.
    void setTranslation(std::optional<meeting::StoredTranslation> translation);

    QString label() const;
    QString symbol() const { return QStringLiteral("square.and.arrow.up"); }
    bool iconOnly() const { return iconOnly_; }
    QString helpText() const;
    QVariantList entries() const;

    std::optional<QUrl> crmLink() const;
    // Transcript segments, or without them a raw text that is not empty.
    bool hasTranscriptText() const;
    // "markdown" when never set.
    QString lastExportFormatRaw() const;

    // The click on the button.
    Q_INVOKABLE void performPrimaryAction();
    // A menu entry by its id.
    Q_INVOKABLE void trigger(const QString& entryId);

    void copyLink(const QUrl& link);
    void shareLink(const QUrl& link);
    void copyDocument();
    void copyTranscript();
    void exportAs(ExportFormat format);

    // "mailto:" with the title as subject and the link as body, every
    // character but the unreserved ones percent-encoded (UTF-8).
    static QUrl mailAddress(const QString& subject, const QUrl& link);

signals:
    void changed();

private:
    static QCoro::Task<> writePdf(QPointer<MeetingShareMenuModel> self, MeetingExporter::PdfContent content,
                                  QString path);
    void reportSaved(const QString& path);
    void report(const QString& text, designkit::CalloutTone tone);
    QClipboard& clipboard() const;
    const routing::BackendPair& pair() const;

    library::StoredMeetingPtr meeting_;
    std::optional<meeting::StoredTranslation> translation_;
    PrimaryAction primaryAction_;
    bool iconOnly_;
    Dependencies deps_;
};

} // namespace talvo::desk
