#pragma once

// The live summary band of the transcript: its headline, and its points
// while the reader has it open; a newer summary keeps it open. It tells its
// view only when one of its values reads differently. Main thread only.

#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class LiveTranscriptDigestModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live transcript's model")
    Q_PROPERTY(bool hasDigest READ hasDigest NOTIFY changed)
    Q_PROPERTY(QString digestHeadline READ digestHeadline NOTIFY changed)
    Q_PROPERTY(QStringList digestPoints READ digestPoints NOTIFY changed)
    Q_PROPERTY(bool isDigestOpen READ isDigestOpen NOTIFY changed)

public:
    // The session must outlive the model.
    explicit LiveTranscriptDigestModel(LiveSessionView& session, QObject* parent = nullptr);

    bool hasDigest() const { return digest_.has_value(); }
    QString digestHeadline() const { return digest_ ? digest_->headline : QString(); }
    QStringList digestPoints() const { return digest_ ? digest_->points : QStringList(); }
    bool isDigestOpen() const { return isOpen_; }

    Q_INVOKABLE void toggleDigest();

    // Reads the session's summary again.
    void update();

private:
    LiveSessionView& session_;
    std::optional<LiveDigest> digest_;
    bool isOpen_ = false;
};

} // namespace talvo::desk
