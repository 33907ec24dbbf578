#include "Talvo_Desk/Common/SpeechModelOfferModel.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"

#include <QDir>
#include <QFileDialog>

#include <algorithm>

namespace talvo::desk {

using platform::SpeechAssetStatus;
using Step = SpeechModelSetup::Step;

SpeechModelOfferModel::FolderPicker SpeechModelOfferModel::desktopFolderPicker()
{
    return []() -> std::optional<QString> {
        const QString folder =
            QFileDialog::getExistingDirectory(nullptr, text("mac.speechModel.chooseFolder.title"), QDir::homePath());
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    };
}

SpeechModelOfferModel::SpeechModelOfferModel(SpeechModelSetup& setup, FolderPicker pickFolder, QObject* parent)
    : QObject(parent), setup_(setup), pickFolder_(std::move(pickFolder))
{
    connect(&setup_, &SpeechModelSetup::changed, this, &SpeechModelOfferModel::changed);
    connect(&setup_, &SpeechModelSetup::modelsChanged, this, &SpeechModelOfferModel::changed);
}

bool SpeechModelOfferModel::installed() const { return setup_.status() == SpeechAssetStatus::installed; }

QString SpeechModelOfferModel::statusText() const
{
    if (installed())
        return text("mac.speechModel.status.installed");
    const Step step = setup_.step();
    if (step == Step::downloading || step == Step::verifying || step == Step::installing
        || step == Step::checkingFolder)
        return text("mac.speechModel.status.installing");
    return text("mac.speechModel.status.missing");
}

QString SpeechModelOfferModel::detailText() const
{
    if (installed())
        return text("mac.speechModel.detail.installed %@",
                    QDir::toNativeSeparators(setup_.modelFolder().value_or(QString())));
    if (const auto offer = setup_.offer())
        return text("mac.speechModel.detail.offer %@", capture::RecordingGuard::byteCountText(offer->size));
    const QString folderOnly = text("mac.speechModel.detail.folderOnly");
    if (const auto& problem = setup_.catalogueProblem())
        return text("mac.speechModel.detail.noDownload %@", *problem) + QLatin1Char(' ') + folderOnly;
    return folderOnly;
}

bool SpeechModelOfferModel::canInstall() const { return !installed() && !setup_.isBusy() && setup_.offer(); }

QString SpeechModelOfferModel::installText() const { return text("mac.speechModel.install %@", installSize()); }

QString SpeechModelOfferModel::installSize() const
{
    const auto offer = setup_.offer();
    return capture::RecordingGuard::byteCountText(offer ? offer->size : 0);
}

bool SpeechModelOfferModel::canChooseFolder() const { return !setup_.isBusy(); }

bool SpeechModelOfferModel::busy() const { return setup_.isBusy(); }

double SpeechModelOfferModel::progress() const
{
    if (setup_.step() != Step::downloading || setup_.totalBytes() <= 0)
        return -1;
    return std::clamp(double(setup_.receivedBytes()) / double(setup_.totalBytes()), 0.0, 1.0);
}

QString SpeechModelOfferModel::progressText() const
{
    switch (setup_.step()) {
    case Step::idle:
        return {};
    case Step::readingCatalogue:
        return text("mac.speechModel.progress.catalogue");
    case Step::downloading:
        return text("mac.speechModel.progress.download %@ %@",
                    capture::RecordingGuard::byteCountText(setup_.receivedBytes()),
                    capture::RecordingGuard::byteCountText(setup_.totalBytes()));
    case Step::verifying:
        return text("mac.speechModel.progress.verify");
    case Step::installing:
        return text("mac.speechModel.progress.install");
    case Step::checkingFolder:
        return text("mac.speechModel.progress.folder");
    }
    return {};
}

bool SpeechModelOfferModel::canCancel() const
{
    const Step step = setup_.step();
    return step == Step::downloading || step == Step::verifying || step == Step::installing;
}

QString SpeechModelOfferModel::failureText() const { return setup_.failure().value_or(QString()); }

QString SpeechModelOfferModel::noteText() const
{
    return installed() && setup_.installedHere() ? text("mac.speechModel.note.installed") : QString();
}

void SpeechModelOfferModel::install() { setup_.install(); }

void SpeechModelOfferModel::cancel() { setup_.cancel(); }

void SpeechModelOfferModel::chooseFolder()
{
    if (!canChooseFolder() || !pickFolder_)
        return;
    if (const auto folder = pickFolder_())
        setup_.useFolder(*folder);
}

void SpeechModelOfferModel::appeared()
{
    if (!installed())
        setup_.readCatalogue();
}

} // namespace talvo::desk

#include "moc_SpeechModelOfferModel.cpp"
