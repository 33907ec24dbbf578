#pragma once

// The action row of a meeting's detail and the sheet it opens: the send to
// the CRM (or its retry) with its title, style and enabled rule, the
// transcription on this computer, the link to a deal or contact with the
// picker and the re-targeting of the links once it closes, and the working
// flag while the view talks to the CRM. The send prunes the claimed list
// first; the outcomes of the send and of the transcription go to the
// detail's notices. It tells its view only when one of its values reads
// differently. Main thread only.

#include "BackendRouting/MeetingBackend.h"
#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace talvo::desk {

class EntityPickerViewModel;
class MeetingDetailViewModel;

class MeetingDetailActionsModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/DealSheet/EntityPickerViewModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the meeting's detail")
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool showsSendButton READ showsSendButton NOTIFY changed)
    Q_PROPERTY(QString sendButtonTitle READ sendButtonTitle NOTIFY changed)
    Q_PROPERTY(QString sendHelp READ sendHelp NOTIFY changed)
    Q_PROPERTY(bool sendProminent READ sendProminent NOTIFY changed)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY changed)
    Q_PROPERTY(bool showsTranscribeButton READ canTranscribeLocally NOTIFY changed)
    Q_PROPERTY(bool isTranscribing READ isTranscribing NOTIFY changed)
    Q_PROPERTY(bool transcribeEnabled READ transcribeEnabled NOTIFY changed)
    Q_PROPERTY(bool transcribeProminent READ transcribeProminent NOTIFY changed)
    Q_PROPERTY(QString linkButtonTitle READ linkButtonTitle NOTIFY changed)
    Q_PROPERTY(bool linkEnabled READ linkEnabled NOTIFY changed)
    // The link to a CRM deal or contact, where this installation reaches the CRM.
    Q_PROPERTY(bool showsLink READ showsLink NOTIFY changed)
    Q_PROPERTY(bool isLinking READ isLinking NOTIFY changed)
    Q_PROPERTY(talvo::desk::EntityPickerViewModel* picker READ picker NOTIFY changed)

public:
    // The links and backend of a meeting noted when the picker opened.
    struct LinksSnapshot {
        QString meetingID;
        routing::MeetingRelink::Links links;
        routing::MeetingBackend backend = routing::MeetingBackend::unbound();
    };

    // The detail must outlive the model.
    explicit MeetingDetailActionsModel(MeetingDetailViewModel& detail, QObject* parent = nullptr);
    ~MeetingDetailActionsModel() override;

    bool isWorking() const;
    bool showsSendButton() const;
    QString sendButtonTitle() const;
    QString sendHelp() const;
    bool sendProminent() const;
    bool sendEnabled() const;
    bool canTranscribeLocally() const;
    bool isTranscribing() const;
    bool transcribeEnabled() const;
    bool transcribeProminent() const;
    QString linkButtonTitle() const;
    bool linkEnabled() const;
    bool showsLink() const;
    bool isLinking() const { return isLinking_; }
    EntityPickerViewModel* picker() const { return picker_.get(); }
    const std::optional<LinksSnapshot>& linksBeforePicker() const { return linksBeforePicker_; }

    Q_INVOKABLE void sendToCrm() { runSendToCrm(); }
    QCoro::Task<> runSendToCrm();
    Q_INVOKABLE void transcribeLocally() { runLocalTranscription(); }
    QCoro::Task<> runLocalTranscription();
    Q_INVOKABLE void openEntityPicker();
    // The picker's sheet closed, by any means.
    Q_INVOKABLE void closeEntityPicker();
    void relinkAfterPicker();

private:
    MeetingDetailViewModel& detail_;
    bool sending_ = false;
    bool isLinking_ = false;
    std::optional<LinksSnapshot> linksBeforePicker_;
    std::unique_ptr<EntityPickerViewModel> picker_;
};

} // namespace talvo::desk
