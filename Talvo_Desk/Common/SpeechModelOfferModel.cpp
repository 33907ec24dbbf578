/*
 * Turns the state of a SpeechModelSetup into the texts and button conditions of the speech model's
 * offer, and passes the presses on to that setup. Nothing of the setup is cached: the readers ask
 * it afresh, and its change signals become the one changed(). Two flags are kept here: acting_
 * marks work started through this model, so that its failure is reported from here, and
 * confirmingForget_ marks a removal that waits for its confirmation. The actions that alter the
 * model test their condition again when called, so a press on an outdated button does nothing.
 */
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/DesktopDialogs.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace talvo::desk {

using platform::SpeechAssetStatus;
using Step = SpeechModelSetup::Step;

SpeechModelOfferModel::FolderPicker SpeechModelOfferModel::desktopFolderPicker()
{
    return [] { return DesktopDialogs::chooseFolder(text("mac.speechModel.chooseFolder.title"), QDir::homePath()); };
}

SpeechModelOfferModel::ArchivePicker SpeechModelOfferModel::desktopArchivePicker()
{
    return []() -> std::optional<QString> {
        QString start = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // The system may name no download folder, or one that does not exist; the dialog then
        // starts in the home folder.
        if (start.isEmpty() || !QFileInfo(start).isDir())
            start = QDir::homePath();
        return DesktopDialogs::chooseFile(text("mac.speechModel.chooseFile.title"), start,
                                          text("mac.speechModel.chooseFile.filter"));
    };
}

// The setup is kept by reference and must outlive the model. Without an archive picker, installing
// from a file is not offered.
SpeechModelOfferModel::SpeechModelOfferModel(SpeechModelSetup& setup, FolderPicker pickFolder,
                                             ArchivePicker pickArchive, QObject* parent)
    : QObject(parent), setup_(setup), pickFolder_(std::move(pickFolder)), pickArchive_(std::move(pickArchive))
{
    connect(&setup_, &SpeechModelSetup::changed, this, &SpeechModelOfferModel::changed);
    connect(&setup_, &SpeechModelSetup::modelsChanged, this, &SpeechModelOfferModel::changed);
    connect(&setup_, &SpeechModelSetup::finished, this, [this](const std::optional<QString>& failure) {
        // An end of work not started here finds the flag down and is not reported. The flag is
        // cleared before failed() goes out, so a listener may start the next action at once and
        // its flag stays up.
        if (!std::exchange(acting_, false))
            return;
        if (failure)
            Q_EMIT failed(*failure);
    });
}

bool SpeechModelOfferModel::installed() const { return setup_.status() == SpeechAssetStatus::installed; }

bool SpeechModelOfferModel::damaged() const { return !installed() && setup_.damaged(); }

// The first match wins. An installed model reads as installed even while it is being replaced, and
// a running installation hides the damage or problem found before it. Forgetting makes the setup
// busy as well but is no installation, so it falls through to the later lines.
QString SpeechModelOfferModel::statusText() const
{
    if (installed())
        return text("mac.speechModel.status.installed");
    if (setup_.isBusy() && setup_.step() != Step::forgetting)
        return text("mac.speechModel.status.installing");
    if (damaged())
        return text("mac.speechModel.status.damaged");
    if (setup_.problem())
        return text("mac.speechModel.status.broken");
    return text("mac.speechModel.status.missing");
}

QString SpeechModelOfferModel::detailText() const
{
    if (installed()) {
        // The app's own copy is told without its path; a model from elsewhere is named by its
        // folder.
        if (setup_.source() == SpeechModelSetup::Source::installed)
            return text("mac.speechModel.detail.installedHere");
        return text("mac.speechModel.detail.installed %@",
                    QDir::toNativeSeparators(setup_.modelFolder().value_or(QString())));
    }
    if (const auto offer = setup_.offer())
        return text("mac.speechModel.detail.offer %@", capture::RecordingGuard::byteCountText(offer->size));
    const QString folderOnly = text("mac.speechModel.detail.folderOnly");
    // Without an offer a folder is the way left; a problem with the catalogue goes before it as
    // the reason.
    if (const auto& problem = setup_.catalogueProblem())
        return text("mac.speechModel.detail.noDownload %@", *problem) + QLatin1Char(' ') + folderOnly;
    return folderOnly;
}

bool SpeechModelOfferModel::canInstall() const { return !installed() && !setup_.isBusy() && setup_.offer(); }

QString SpeechModelOfferModel::installText() const { return text("mac.speechModel.install %@", installSize()); }

// Without an offer this is the text for 0 bytes; canInstall() is false then.
QString SpeechModelOfferModel::installSize() const
{
    const auto offer = setup_.offer();
    return capture::RecordingGuard::byteCountText(offer ? offer->size : 0);
}

bool SpeechModelOfferModel::canChooseFolder() const { return !setup_.isBusy(); }

// Does not ask installed(): a file may also replace the present model, and installFromFileText()
// changes its words for that.
bool SpeechModelOfferModel::canInstallFromFile() const
{
    return !setup_.isBusy() && bool(pickArchive_) && !setup_.registry()->installFolder(setup_.locale()).isEmpty();
}

QString SpeechModelOfferModel::installFromFileText() const
{
    return installed() ? text("mac.speechModel.replaceFromFile") : text("mac.speechModel.installFromFile");
}

bool SpeechModelOfferModel::canChangeFolder() const
{
    return installed() && !setup_.isBusy() && setup_.source() == SpeechModelSetup::Source::chosen;
}

bool SpeechModelOfferModel::canForget() const
{
    return !setup_.isBusy() && setup_.forgettable() != SpeechModelSetup::Source::none;
}

// Asks forgettable(), as forget() does, so the button names what a press will do.
QString SpeechModelOfferModel::forgetText() const
{
    return setup_.forgettable() == SpeechModelSetup::Source::installed ? text("mac.speechModel.remove")
                                                                       : text("mac.speechModel.forgetFolder");
}

QString SpeechModelOfferModel::filesText() const
{
    if (!installed())
        return {};
    const auto files = setup_.modelFiles();
    if (!files)
        return {};
    const QString native = QDir::toNativeSeparators(files->languageModel);
    // The mark for a converted model is put around the path first, and the result then goes into
    // the line of the language model.
    const QString languageModel = setup_.convertedFrom() ? text("mac.speechModel.files.converted %@", native) : native;
    return QStringList{text("mac.speechModel.files.acoustic %@", QDir::toNativeSeparators(files->acousticModel)),
                       text("mac.speechModel.files.language %@", languageModel),
                       text("mac.speechModel.files.dictionary %@", QDir::toNativeSeparators(files->dictionary))}
        .join(QLatin1Char('\n'));
}

QString SpeechModelOfferModel::warningText() const
{
    if (!installed() || !setup_.looksForeign())
        return {};
    // Only the language counts: of it-IT the part before the first hyphen, it, is compared. A
    // model that looks foreign for any language but these two gives no warning.
    const QString language = platform::canonicalLocale(setup_.locale()).section(QLatin1Char('-'), 0, 0);
    if (language == QLatin1String("it"))
        return text("mac.speechModel.warning.notItalian");
    if (language == QLatin1String("en"))
        return text("mac.speechModel.warning.notEnglish");
    return {};
}

// Wider than the isBusy() the buttons ask: reading the catalogue shows as busy, yet does not keep
// a folder from being chosen.
bool SpeechModelOfferModel::busy() const { return setup_.isBusy() || setup_.readingCatalogue(); }

// Gives -1 where no share can be told: in other steps, or without a positive total, which also
// keeps the division from a zero. 30 of 120 bytes give 0.25, and more bytes than the total are
// held at 1.
double SpeechModelOfferModel::progress() const
{
    const Step step = setup_.step();
    if ((step != Step::downloading && step != Step::unpacking) || setup_.totalBytes() <= 0)
        return -1;
    return std::clamp(double(setup_.receivedBytes()) / double(setup_.totalBytes()), 0.0, 1.0);
}

QString SpeechModelOfferModel::progressText() const
{
    switch (setup_.step()) {
    case Step::idle:
        // The setup's step stays idle while the catalogue is read, so that reading has to be asked
        // for separately.
        return setup_.readingCatalogue() ? text("mac.speechModel.progress.catalogue") : QString();
    case Step::unpacking:
        return text("mac.speechModel.progress.unpack %@ %@",
                    capture::RecordingGuard::byteCountText(setup_.receivedBytes()),
                    capture::RecordingGuard::byteCountText(setup_.totalBytes()));
    case Step::forgetting:
        return text("mac.speechModel.progress.forget");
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

// Checking a folder and forgetting cannot be cancelled. An idle setup can only while it reads the
// catalogue.
bool SpeechModelOfferModel::canCancel() const
{
    const Step step = setup_.step();
    return step == Step::downloading || step == Step::verifying || step == Step::unpacking || step == Step::installing
        || (step == Step::idle && setup_.readingCatalogue());
}

// The failure goes before a standing problem when both are there; with neither the text is empty.
QString SpeechModelOfferModel::failureText() const
{
    if (const auto& failure = setup_.failure())
        return *failure;
    return setup_.problem().value_or(QString());
}

QString SpeechModelOfferModel::noteText() const
{
    return installed() && setup_.installedHere() ? text("mac.speechModel.note.installed") : QString();
}

void SpeechModelOfferModel::install()
{
    if (!canInstall())
        return;
    setup_.install();
    // Takes isBusy() and not plain true: work refused or ended within the call leaves nothing to
    // wait for, and a flag left up would claim the next finish, which may not have been started
    // here.
    acting_ = setup_.isBusy();
}

void SpeechModelOfferModel::cancel() { setup_.cancel(); }

void SpeechModelOfferModel::chooseFolder()
{
    if (!canChooseFolder() || !pickFolder_)
        return;
    // A closed dialog gives no folder, and then neither the setup nor acting_ is touched.
    if (const auto folder = pickFolder_()) {
        setup_.useFolder(*folder);
        acting_ = setup_.isBusy();
    }
}

void SpeechModelOfferModel::installFromFile()
{
    if (!canInstallFromFile())
        return;
    if (const auto archive = pickArchive_()) {
        setup_.installFromFile(*archive);
        acting_ = setup_.isBusy();
    }
}

QString SpeechModelOfferModel::forgetConfirmationTitle() const { return text("mac.speechModel.removeConfirm.title"); }

QString SpeechModelOfferModel::forgetConfirmationMessage() const
{
    return text("mac.speechModel.removeConfirm.message");
}

QString SpeechModelOfferModel::forgetConfirmationButton() const { return text("mac.speechModel.removeConfirm.remove"); }

void SpeechModelOfferModel::forget()
{
    if (!canForget())
        return;
    // Removing deletes the app's copy from the disk: asked first. A chosen folder stays as it is.
    if (setup_.forgettable() == SpeechModelSetup::Source::installed) {
        // Only raises the question; confirmForget() does the removing. A second press while the
        // question stands sends no further signal.
        if (!std::exchange(confirmingForget_, true))
            Q_EMIT changed();
        return;
    }
    setup_.forget();
    acting_ = setup_.isBusy();
}

// Does nothing unless the question stands. The question is closed and announced before canForget()
// is tested, so it also goes away when other work has made the setup busy in the meantime.
void SpeechModelOfferModel::confirmForget()
{
    if (!std::exchange(confirmingForget_, false))
        return;
    Q_EMIT changed();
    if (!canForget())
        return;
    setup_.forget();
    acting_ = setup_.isBusy();
}

void SpeechModelOfferModel::cancelForget()
{
    if (std::exchange(confirmingForget_, false))
        Q_EMIT changed();
}

// The catalogue serves the offer to install, which an installed model does not need, so it is not
// read then.
void SpeechModelOfferModel::appeared()
{
    if (!installed())
        setup_.readCatalogue();
}

} // namespace talvo::desk

#include "moc_SpeechModelOfferModel.cpp"
