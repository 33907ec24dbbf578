<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="mac.menu.quit">
        <source>mac.menu.quit</source>
        <translation>Quit</translation>
    </message>
    <message id="mac.quit.stopAndQuit">
        <source>mac.quit.stopAndQuit</source>
        <translation>Stop and quit</translation>
    </message>
    <!-- Trascrizione: elenco dei parlanti -->
    <message id="capture.roster.counterpartDisclosure">
        <source>capture.roster.counterpartDisclosure</source>
        <translation>The other party&apos;s voice may belong to any of several external participants.</translation>
    </message>
    <!-- Cattura: sorgenti ed errori del registratore -->
    <message id="capture.audioSource.processTap">
        <source>capture.audioSource.processTap</source>
        <translation>System output monitor</translation>
    </message>
    <message id="capture.audioSource.processTap.explanation">
        <source>capture.audioSource.processTap.explanation</source>
        <translation>Records what the default output plays, through its monitor on the sound server.</translation>
    </message>
    <message id="capture.audioSource.screenCapture">
        <source>capture.audioSource.screenCapture</source>
        <translation>PipeWire output capture</translation>
    </message>
    <message id="capture.audioSource.screenCapture.explanation">
        <source>capture.audioSource.screenCapture.explanation</source>
        <translation>Records the default output directly through PipeWire. The app&apos;s own sounds are recorded too.</translation>
    </message>
    <message id="capture.error.recorder.microphoneDenied">
        <source>capture.error.recorder.microphoneDenied</source>
        <translation>Access to the microphone was refused.</translation>
    </message>
    <message id="capture.error.recorder.microphoneUnavailable">
        <source>capture.error.recorder.microphoneUnavailable</source>
        <translation>No microphone is available.</translation>
    </message>
    <message id="capture.error.recorder.alreadyRecording">
        <source>capture.error.recorder.alreadyRecording</source>
        <translation>A recording is already running.</translation>
    </message>
    <message id="capture.error.recorder.notRecording">
        <source>capture.error.recorder.notRecording</source>
        <translation>No recording is running.</translation>
    </message>
    <message id="capture.error.recorder.invalidIdentifier">
        <source>capture.error.recorder.invalidIdentifier</source>
        <translation>The recording has no valid meeting identifier.</translation>
    </message>
    <!-- Capture: system audio sources -->
    <message id="capture.error.screen.notAuthorised %@">
        <source>capture.error.screen.notAuthorised %@</source>
        <translation>PipeWire refused to let the app record the system audio: %1</translation>
    </message>
    <message id="capture.error.screen.noDisplay">
        <source>capture.error.screen.noDisplay</source>
        <translation>The system audio cannot be recorded through PipeWire: no PipeWire service or no audio output is available.</translation>
    </message>
    <message id="capture.error.tap.creationFailed %d">
        <source>capture.error.tap.creationFailed %d</source>
        <translation>The monitor of the audio output could not be opened (error %1).</translation>
    </message>
    <message id="capture.error.tap.aggregateFailed %d">
        <source>capture.error.tap.aggregateFailed %d</source>
        <translation>The capture device for the system audio could not be created (error %1).</translation>
    </message>
    <message id="capture.error.tap.formatUnreadable %d">
        <source>capture.error.tap.formatUnreadable %d</source>
        <translation>The format of the system audio could not be read (error %1).</translation>
    </message>
    <message id="capture.error.tap.startFailed %d">
        <source>capture.error.tap.startFailed %d</source>
        <translation>Recording of the system audio could not start (error %1).</translation>
    </message>
    <message id="capture.error.tap.unsupportedOS">
        <source>capture.error.tap.unsupportedOS</source>
        <translation>This system cannot record the system audio this way.</translation>
    </message>
    <message id="capture.error.tap.noOutputDevice">
        <source>capture.error.tap.noOutputDevice</source>
        <translation>No audio output is available to record the system audio from.</translation>
    </message>
    <!-- Capture: track writing and recording limits -->
    <message id="capture.error.writer.conversionFailed">
        <source>capture.error.writer.conversionFailed</source>
        <translation>The audio could not be converted to the track&apos;s format.</translation>
    </message>
    <message id="capture.guard.preflight.refused">
        <source>capture.guard.preflight.refused</source>
        <translation>Not enough disk space to record: %1 free, enough for %2. Free up space and try again.</translation>
    </message>
    <message id="capture.guard.preflight.warning">
        <source>capture.guard.preflight.warning</source>
        <translation>With the free space available I can record about %1.</translation>
    </message>
    <message id="capture.guard.status.diskLow">
        <source>capture.guard.status.diskLow</source>
        <translation>Disk space almost used up: I can record %1 more.</translation>
    </message>
    <message id="capture.guard.status.diskFull">
        <source>capture.guard.status.diskFull</source>
        <translation>Disk space used up: recording stopped so the volume does not fill up.</translation>
    </message>
    <message id="capture.guard.status.durationSoon">
        <source>capture.guard.status.durationSoon</source>
        <translation>Stopping the recording in %1: limit of %2 per meeting.</translation>
    </message>
    <message id="capture.guard.status.durationReached">
        <source>capture.guard.status.durationReached</source>
        <translation>Duration limit reached (%1): recording stopped.</translation>
    </message>
    <!-- Capture: two-track mixdown -->
    <message id="capture.error.mixdown.failed %@">
        <source>capture.error.mixdown.failed %@</source>
        <translation>The meeting audio could not be prepared for upload: %1</translation>
    </message>
    <message id="capture.error.mixdown.unreadable %@">
        <source>capture.error.mixdown.unreadable %@</source>
        <translation>These audio tracks cannot be read: %1</translation>
    </message>
    <message id="capture.error.mixdown.noTracks">
        <source>capture.error.mixdown.noTracks</source>
        <translation>The meeting has no audio track to upload.</translation>
    </message>
    <!-- CRM models: labels of the enumerations, in the workspace language -->
    <message id="models.interaction.type.call">
        <source>models.interaction.type.call</source>
        <translation>Call</translation>
    </message>
    <message id="models.interaction.type.meeting">
        <source>models.interaction.type.meeting</source>
        <translation>Meeting</translation>
    </message>
    <message id="models.interaction.type.email">
        <source>models.interaction.type.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.interaction.type.note">
        <source>models.interaction.type.note</source>
        <translation>Note</translation>
    </message>
    <message id="models.interaction.type.whatsapp">
        <source>models.interaction.type.whatsapp</source>
        <translation>WhatsApp/SMS</translation>
    </message>
    <message id="models.interaction.type.linkedin">
        <source>models.interaction.type.linkedin</source>
        <translation>LinkedIn</translation>
    </message>
    <message id="models.task.type.call">
        <source>models.task.type.call</source>
        <translation>Call</translation>
    </message>
    <message id="models.task.type.email">
        <source>models.task.type.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.task.type.linkedin">
        <source>models.task.type.linkedin</source>
        <translation>LinkedIn</translation>
    </message>
    <message id="models.task.type.generic">
        <source>models.task.type.generic</source>
        <translation>Other</translation>
    </message>
    <message id="models.linkedinOutcome.replied">
        <source>models.linkedinOutcome.replied</source>
        <translation>Replied</translation>
    </message>
    <message id="models.linkedinOutcome.sent">
        <source>models.linkedinOutcome.sent</source>
        <translation>Message sent</translation>
    </message>
    <message id="models.linkedinOutcome.noResponse">
        <source>models.linkedinOutcome.noResponse</source>
        <translation>No response</translation>
    </message>
    <message id="models.linkedinOutcome.replied.detail">
        <source>models.linkedinOutcome.replied.detail</source>
        <translation>Moves to the SaaS pipeline (Demo Booked)</translation>
    </message>
    <message id="models.linkedinOutcome.sent.detail">
        <source>models.linkedinOutcome.sent.detail</source>
        <translation>Waiting for a reply</translation>
    </message>
    <message id="models.linkedinOutcome.noResponse.detail">
        <source>models.linkedinOutcome.noResponse.detail</source>
        <translation>No engagement</translation>
    </message>
    <message id="models.booking.status.confirmed">
        <source>models.booking.status.confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message id="models.booking.status.cancelled">
        <source>models.booking.status.cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message id="models.booking.status.completed">
        <source>models.booking.status.completed</source>
        <translation>Completed</translation>
    </message>
    <message id="models.booking.status.noShow">
        <source>models.booking.status.noShow</source>
        <translation>No show</translation>
    </message>
    <message id="models.booking.status.rescheduled">
        <source>models.booking.status.rescheduled</source>
        <translation>Rescheduled</translation>
    </message>
    <message id="models.interaction.direction.inbound">
        <source>models.interaction.direction.inbound</source>
        <translation>Received</translation>
    </message>
    <message id="models.interaction.direction.outbound">
        <source>models.interaction.direction.outbound</source>
        <translation>Sent</translation>
    </message>
    <!-- On-device transcription and live summary -->
    <message id="capture.error.speech.unsupportedLocale %@">
        <source>capture.error.speech.unsupportedLocale %@</source>
        <translation>No speech recognition model is installed for %1.</translation>
    </message>
    <message id="capture.error.speech.permissionDenied">
        <source>capture.error.speech.permissionDenied</source>
        <translation>Speech recognition is not authorised.</translation>
    </message>
    <message id="capture.error.speech.modelUnavailable">
        <source>capture.error.speech.modelUnavailable</source>
        <translation>Speech recognition is not available on this computer.</translation>
    </message>
    <message id="capture.error.speech.unreadableAudio %@">
        <source>capture.error.speech.unreadableAudio %@</source>
        <translation>The audio cannot be read: %1</translation>
    </message>
    <message id="capture.error.speech.nothingRecognised">
        <source>capture.error.speech.nothingRecognised</source>
        <translation>no speech was recognised in the meeting&apos;s tracks</translation>
    </message>
    <message id="capture.error.speech.recognizerFailed %@">
        <source>capture.error.speech.recognizerFailed %@</source>
        <translation>Speech recognition stopped: %1</translation>
    </message>
    <message id="capture.error.speech.downloadFailed %@">
        <source>capture.error.speech.downloadFailed %@</source>
        <translation>The speech model is not ready: %1</translation>
    </message>
    <message id="capture.error.speech.model.catalogueUnreadable %@">
        <source>capture.error.speech.model.catalogueUnreadable %@</source>
        <translation>the list of speech models cannot be read (%1)</translation>
    </message>
    <message id="capture.error.speech.model.noOffer %@">
        <source>capture.error.speech.model.noOffer %@</source>
        <translation>the list of models offers none for %1</translation>
    </message>
    <message id="capture.error.speech.model.insecureAddress %@">
        <source>capture.error.speech.model.insecureAddress %@</source>
        <translation>the list gives the model an address that is not secure (not https): %1</translation>
    </message>
    <message id="capture.error.speech.model.addressWithSecret %@">
        <source>capture.error.speech.model.addressWithSecret %@</source>
        <translation>the list gives the model an address with a user name or password, which is not used: %1</translation>
    </message>
    <message id="capture.error.speech.model.badOffer %@">
        <source>capture.error.speech.model.badOffer %@</source>
        <translation>the list&apos;s entry for %1 gives no valid size or checksum</translation>
    </message>
    <message id="capture.error.speech.model.download %@">
        <source>capture.error.speech.model.download %@</source>
        <translation>the download failed: %1</translation>
    </message>
    <message id="capture.error.speech.model.sizeMismatch %@">
        <source>capture.error.speech.model.sizeMismatch %@</source>
        <translation>the downloaded file is not the size the list gives (%1)</translation>
    </message>
    <message id="capture.error.speech.model.checksumMismatch">
        <source>capture.error.speech.model.checksumMismatch</source>
        <translation>the downloaded file is not the one the list names (its checksum does not match)</translation>
    </message>
    <message id="capture.error.speech.model.unreadableArchive %@">
        <source>capture.error.speech.model.unreadableArchive %@</source>
        <translation>the model&apos;s archive cannot be read (%1)</translation>
    </message>
    <message id="capture.error.speech.model.archive.format">
        <source>capture.error.speech.model.archive.format</source>
        <translation>it is not a tar or zip archive</translation>
    </message>
    <message id="capture.error.speech.model.archive.damaged">
        <source>capture.error.speech.model.archive.damaged</source>
        <translation>it is damaged or cut short</translation>
    </message>
    <message id="capture.error.speech.model.archive.unopened">
        <source>capture.error.speech.model.archive.unopened</source>
        <translation>the file does not open</translation>
    </message>
    <message id="capture.error.speech.model.archive.encrypted %@">
        <source>capture.error.speech.model.archive.encrypted %@</source>
        <translation>its file %1 is encrypted</translation>
    </message>
    <message id="capture.error.speech.model.unsafeArchive %@">
        <source>capture.error.speech.model.unsafeArchive %@</source>
        <translation>the archive holds an entry that would land outside the model&apos;s folder or is not a plain file: %1</translation>
    </message>
    <message id="capture.error.speech.model.tooLarge %@">
        <source>capture.error.speech.model.tooLarge %@</source>
        <translation>the archive unpacks to more than allowed (%1)</translation>
    </message>
    <message id="capture.error.speech.model.tooManyEntries %@">
        <source>capture.error.speech.model.tooManyEntries %@</source>
        <translation>the archive holds more than %1 files</translation>
    </message>
    <message id="capture.error.speech.model.notAModel %@">
        <source>capture.error.speech.model.notAModel %@</source>
        <translation>%1 holds no PocketSphinx model (an acoustic model folder, a dictionary and a language model)</translation>
    </message>
    <message id="capture.error.speech.model.partOfModel %@ %@">
        <source>capture.error.speech.model.partOfModel %@ %@</source>
        <translation>%1 is a part of a PocketSphinx model: choose the folder that holds it, %2</translation>
    </message>
    <message id="capture.error.speech.model.noModelInArchive">
        <source>capture.error.speech.model.noModelInArchive</source>
        <translation>the downloaded archive holds no PocketSphinx model (an acoustic model folder, a dictionary and a language model)</translation>
    </message>
    <message id="capture.error.speech.model.modelTooDeep %@ %@">
        <source>capture.error.speech.model.modelTooDeep %@ %@</source>
        <translation>no PocketSphinx model within %2 folders of %1: choose the folder that holds the model</translation>
    </message>
    <message id="capture.error.speech.model.folderTooLarge %@ %@">
        <source>capture.error.speech.model.folderTooLarge %@ %@</source>
        <translation>%1 holds more than %2 files and folders to search for a model: choose the model&apos;s own folder</translation>
    </message>
    <message id="capture.error.speech.model.modelGone %@">
        <source>capture.error.speech.model.modelGone %@</source>
        <translation>the folder %1, chosen for the model, is gone or no longer holds a model</translation>
    </message>
    <message id="capture.error.speech.model.modelFailed %@">
        <source>capture.error.speech.model.modelFailed %@</source>
        <translation>the recogniser cannot load the model (%1)</translation>
    </message>
    <message id="capture.error.speech.model.languageModelFailed %@">
        <source>capture.error.speech.model.languageModelFailed %@</source>
        <translation>the language model %1 cannot be read: it is damaged or no n-gram model</translation>
    </message>
    <message id="capture.error.speech.model.modelCrashed %@">
        <source>capture.error.speech.model.modelCrashed %@</source>
        <translation>the model crashed its check while %1 was loading: it is damaged</translation>
    </message>
    <message id="capture.error.speech.model.damagedFile %@">
        <source>capture.error.speech.model.damagedFile %@</source>
        <translation>the speech model&apos;s file %1 is damaged or is not a PocketSphinx file</translation>
    </message>
    <message id="capture.error.speech.model.unknownPhones %@ %@">
        <source>capture.error.speech.model.unknownPhones %@ %@</source>
        <translation>the words of the dictionary %1 use phones the acoustic model does not know (for example “%2”): the dictionary is another model&apos;s, or damaged</translation>
    </message>
    <message id="capture.error.speech.model.checkTimedOut">
        <source>capture.error.speech.model.checkTimedOut</source>
        <translation>the model&apos;s check did not finish in time</translation>
    </message>
    <message id="capture.error.speech.model.checkUnavailable %@">
        <source>capture.error.speech.model.checkUnavailable %@</source>
        <translation>the model&apos;s check does not start (%1): install the app again</translation>
    </message>
    <message id="capture.error.speech.model.writeFailed %@">
        <source>capture.error.speech.model.writeFailed %@</source>
        <translation>the model cannot be written to disk (%1)</translation>
    </message>
    <message id="capture.error.speech.model.disk.full">
        <source>capture.error.speech.model.disk.full</source>
        <translation>the disk is full</translation>
    </message>
    <message id="capture.error.speech.model.disk.quota">
        <source>capture.error.speech.model.disk.quota</source>
        <translation>your space on this disk is used up</translation>
    </message>
    <message id="capture.error.speech.model.disk.readOnly">
        <source>capture.error.speech.model.disk.readOnly</source>
        <translation>the disk is read-only</translation>
    </message>
    <message id="capture.error.speech.model.disk.denied">
        <source>capture.error.speech.model.disk.denied</source>
        <translation>you may not write here</translation>
    </message>
    <message id="capture.error.speech.model.cancelled">
        <source>capture.error.speech.model.cancelled</source>
        <translation>the installation was cancelled</translation>
    </message>
    <message id="capture.error.speech.model.notRequested %@">
        <source>capture.error.speech.model.notRequested %@</source>
        <translation>the model for %1 is not installed yet: install it from the notes panel or the settings</translation>
    </message>
    <message id="capture.error.speech.model.stillDownloading %@">
        <source>capture.error.speech.model.stillDownloading %@</source>
        <translation>the model for %1 is still downloading: live transcription starts with the next recording</translation>
    </message>
    <message id="capture.summary.unavailable.deviceNotEligible">
        <source>capture.summary.unavailable.deviceNotEligible</source>
        <translation>This computer has no local language model for the summary.</translation>
    </message>
    <message id="capture.summary.unavailable.appleIntelligenceOff">
        <source>capture.summary.unavailable.appleIntelligenceOff</source>
        <translation>The system&apos;s intelligence features are turned off.</translation>
    </message>
    <message id="capture.summary.unavailable.modelNotReady">
        <source>capture.summary.unavailable.modelNotReady</source>
        <translation>The local language model is not ready yet.</translation>
    </message>
    <message id="capture.summary.unavailable.unknown">
        <source>capture.summary.unavailable.unknown</source>
        <translation>The local language model is not available.</translation>
    </message>
    <!-- Meeting detection and notices -->
    <message id="mac.watcher.notificationTitle">
        <source>mac.watcher.notificationTitle</source>
        <translation>Record this meeting?</translation>
    </message>
    <message id="mac.watcher.recordAction">
        <source>mac.watcher.recordAction</source>
        <translation>Record</translation>
    </message>
    <message id="mac.notification.open">
        <source>mac.notification.open</source>
        <translation>Open</translation>
    </message>
    <message id="mac.watcher.end.title">
        <source>mac.watcher.end.title</source>
        <translation>The meeting seems to be over</translation>
    </message>
    <message id="mac.watcher.end.body %lld">
        <source>mac.watcher.end.body %lld</source>
        <translation>If no one speaks, the recording stops by itself in %1 s.</translation>
    </message>
    <message id="mac.watcher.end.bodyNoStop">
        <source>mac.watcher.end.bodyNoStop</source>
        <translation>No one has spoken for a while. Stop the recording when you are done.</translation>
    </message>
    <message id="mac.watcher.end.keepRecording">
        <source>mac.watcher.end.keepRecording</source>
        <translation>Keep recording</translation>
    </message>
    <message id="mac.watcher.unresponsive.title">
        <source>mac.watcher.unresponsive.title</source>
        <translation>An audio track is not responding</translation>
    </message>
    <message id="mac.watcher.unresponsive.body">
        <source>mac.watcher.unresponsive.body</source>
        <translation>The recording no longer receives audio from one of its tracks: check the microphone and the audio output. The recording will not be stopped automatically.</translation>
    </message>
    <message id="calendar.personal">
        <source>calendar.personal</source>
        <translation>Personal</translation>
    </message>
    <message id="calendar.problem.signIn">
        <source>calendar.problem.signIn</source>
        <translation>The account needs you to sign in again: open it in the desktop’s online accounts or in Evolution</translation>
    </message>
    <message id="calendar.problem.unreachable">
        <source>calendar.problem.unreachable</source>
        <translation>The calendar’s server does not answer: the events already downloaded are shown, if any</translation>
    </message>
    <message id="calendar.problem.overLimits">
        <source>calendar.problem.overLimits</source>
        <translation>The calendar is past the reading limits and is not read</translation>
    </message>
    <message id="calendar.problem.unreadable">
        <source>calendar.problem.unreadable</source>
        <translation>The file cannot be read as a calendar</translation>
    </message>
    <!-- Azioni rapide dei widget delle app compagne -->
    <message id="quickAction.startRecording.title">
        <source>quickAction.startRecording.title</source>
        <translation>Start recording</translation>
    </message>
    <message id="quickAction.startRecording.description">
        <source>quickAction.startRecording.description</source>
        <translation>Opens Talvo SI and starts an audio recording right away.</translation>
    </message>
    <message id="quickAction.scanCard.title">
        <source>quickAction.scanCard.title</source>
        <translation>Scan a card</translation>
    </message>
    <message id="quickAction.scanCard.description">
        <source>quickAction.scanCard.description</source>
        <translation>Opens Talvo SI on the business card scanner.</translation>
    </message>
    <message id="net.download.insecureAddress">
        <source>net.download.insecureAddress</source>
        <translation>the address is not secure (not https)</translation>
    </message>
    <message id="net.download.status %@">
        <source>net.download.status %@</source>
        <translation>the server answered with error %1</translation>
    </message>
    <message id="net.download.tooLarge %@">
        <source>net.download.tooLarge %@</source>
        <translation>the server sends more than the %1 bytes expected</translation>
    </message>
    <message id="net.download.writeFailed %@">
        <source>net.download.writeFailed %@</source>
        <translation>the file cannot be written (%1)</translation>
    </message>
    <message id="net.download.offline">
        <source>net.download.offline</source>
        <translation>there is no internet connection</translation>
    </message>
    <!-- CRM service errors -->
    <message id="net.error.noMembership">
        <source>net.error.noMembership</source>
        <translation>This account is not part of any workspace on this server.</translation>
    </message>
    <message id="net.error.forbidden.emailNotVerified">
        <source>net.error.forbidden.emailNotVerified</source>
        <translation>Please verify your email address first.</translation>
    </message>
    <message id="net.error.forbidden.emailNotAllowed">
        <source>net.error.forbidden.emailNotAllowed</source>
        <translation>This email address is not enabled.</translation>
    </message>
    <message id="net.error.forbidden.workspaceUnavailable">
        <source>net.error.forbidden.workspaceUnavailable</source>
        <translation>You no longer have access to this workspace.</translation>
    </message>
    <message id="net.error.forbidden">
        <source>net.error.forbidden</source>
        <translation>You don&apos;t have permission for this action.</translation>
    </message>
    <message id="net.error.aiConsentRequired">
        <source>net.error.aiConsentRequired</source>
        <translation>To use this feature, accept the AI notice first.</translation>
    </message>
    <message id="net.error.notFound">
        <source>net.error.notFound</source>
        <translation>Item not found.</translation>
    </message>
    <message id="net.error.status">
        <source>net.error.status</source>
        <translation>Error %1.</translation>
    </message>
    <message id="net.error.redirect %@">
        <source>net.error.redirect %@</source>
        <translation>The server sent the request on to another address (%1): the app does not follow redirects.</translation>
    </message>
    <message id="net.error.aiSendNeedsApproval">
        <source>net.error.aiSendNeedsApproval</source>
        <translation>Talvo AI wrote this message: it goes out only with your OK. Open it, review it and send it yourself.</translation>
    </message>
    <message id="net.error.decoding">
        <source>net.error.decoding</source>
        <translation>The server&apos;s answer is not valid.</translation>
    </message>
    <message id="net.error.unauthorized">
        <source>net.error.unauthorized</source>
        <translation>Your session has expired. Please sign in again.</translation>
    </message>
    <message id="net.error.missingAuth">
        <source>net.error.missingAuth</source>
        <translation>Please sign in first.</translation>
    </message>
    <message id="net.error.invalidURL">
        <source>net.error.invalidURL</source>
        <translation>Invalid URL.</translation>
    </message>
    <message id="net.error.unexpectedResponse">
        <source>net.error.unexpectedResponse</source>
        <translation>The server answered unexpectedly. Try again shortly or update the app.</translation>
    </message>
    <message id="net.error.transport.offline">
        <source>net.error.transport.offline</source>
        <translation>You&apos;re offline. The meeting stays saved on this computer and is sent as soon as the network is back.</translation>
    </message>
    <message id="net.error.transport.interrupted">
        <source>net.error.transport.interrupted</source>
        <translation>Connection interrupted. Try again when the network is more stable: nothing was lost.</translation>
    </message>
    <message id="net.error.transport.timedOut">
        <source>net.error.transport.timedOut</source>
        <translation>The server did not answer in time. Try again: nothing was lost.</translation>
    </message>
    <message id="net.error.transport.cancelled">
        <source>net.error.transport.cancelled</source>
        <translation>Operation cancelled.</translation>
    </message>
    <message id="net.error.transport.answerTooLarge">
        <source>net.error.transport.answerTooLarge</source>
        <translation>The server&apos;s answer was too large and was not read.</translation>
    </message>
    <message id="net.error.transport.failed">
        <source>net.error.transport.failed</source>
        <translation>Connection failed: %1</translation>
    </message>
    <message id="net.error.transport.reason.roamingOff">
        <source>net.error.transport.reason.roamingOff</source>
        <translation>international roaming is off</translation>
    </message>
    <message id="net.error.transport.reason.dataNotAllowed">
        <source>net.error.transport.reason.dataNotAllowed</source>
        <translation>mobile data is not allowed</translation>
    </message>
    <message id="net.error.transport.reason.badServerResponse">
        <source>net.error.transport.reason.badServerResponse</source>
        <translation>the server&apos;s answer is not valid</translation>
    </message>
    <message id="net.error.transport.reason.secureConnectionFailed">
        <source>net.error.transport.reason.secureConnectionFailed</source>
        <translation>the secure connection could not be set up</translation>
    </message>
    <message id="net.error.transport.reason.unknown">
        <source>net.error.transport.reason.unknown</source>
        <translation>unknown error</translation>
    </message>
    <!-- Sign-in with the identity provider -->
    <message id="auth.error.tokenRejected">
        <source>auth.error.tokenRejected</source>
        <translation>Your session has expired: please sign in again.</translation>
    </message>
    <message id="auth.error.missingConfiguration">
        <source>auth.error.missingConfiguration</source>
        <translation>Sign-in configuration missing: %1</translation>
    </message>
    <message id="auth.error.discoveryFailed">
        <source>auth.error.discoveryFailed</source>
        <translation>Could not reach the sign-in service: %1</translation>
    </message>
    <message id="auth.error.invalidCallback">
        <source>auth.error.invalidCallback</source>
        <translation>Invalid sign-in response: %1</translation>
    </message>
    <message id="auth.error.tokenRequestFailed">
        <source>auth.error.tokenRequestFailed</source>
        <translation>Token request failed: %1</translation>
    </message>
    <message id="auth.error.userCancelled">
        <source>auth.error.userCancelled</source>
        <translation>Sign-in cancelled.</translation>
    </message>
    <message id="auth.error.stateMismatch">
        <source>auth.error.stateMismatch</source>
        <translation>The sign-in response does not match the request. Please try again.</translation>
    </message>
    <message id="auth.error.notAuthenticated">
        <source>auth.error.notAuthenticated</source>
        <translation>You are not signed in.</translation>
    </message>
    <message id="auth.error.sessionChanged">
        <source>auth.error.sessionChanged</source>
        <translation>The session changed while it was being renewed.</translation>
    </message>
    <message id="auth.error.secureRandomUnavailable">
        <source>auth.error.secureRandomUnavailable</source>
        <translation>The system provides no secure random numbers: sign-in is not possible.</translation>
    </message>
    <message id="auth.error.missingClientId">
        <source>auth.error.missingClientId</source>
        <translation>Sign-in is not set up in this build of the app. Ask whoever gave you the app for a build with sign-in set up.</translation>
    </message>
    <message id="auth.unavailable.title">
        <source>auth.unavailable.title</source>
        <translation>Sign-in is not available</translation>
    </message>
    <message id="auth.unavailable.localOnly">
        <source>auth.unavailable.localOnly</source>
        <translation>You can still record meetings: they stay on this computer, in the library.</translation>
    </message>
    <message id="auth.error.unreadableRegistration">
        <source>auth.error.unreadableRegistration</source>
        <translation>Sign-in is not possible: the app&apos;s registration with the identity provider cannot be used (%1). Reinstall the app.</translation>
    </message>
    <message id="auth.error.browserUnavailable">
        <source>auth.error.browserUnavailable</source>
        <translation>Could not open the browser to sign in.</translation>
    </message>
    <message id="auth.error.unreadableAnswer">
        <source>auth.error.unreadableAnswer</source>
        <translation>The sign-in service gave an unreadable answer.</translation>
    </message>
    <message id="auth.error.emptyCallback">
        <source>auth.error.emptyCallback</source>
        <translation>no return address</translation>
    </message>
    <message id="auth.menu.signIn">
        <source>auth.menu.signIn</source>
        <translation>Sign in…</translation>
    </message>
    <message id="auth.menu.signInUnavailable.clientId">
        <source>auth.menu.signInUnavailable.clientId</source>
        <translation>Sign-in not set up in this build</translation>
    </message>
    <message id="auth.menu.signInUnavailable.registration">
        <source>auth.menu.signInUnavailable.registration</source>
        <translation>Sign-in unavailable: registration unreadable (reinstall the app)</translation>
    </message>
    <message id="auth.menu.signOut">
        <source>auth.menu.signOut</source>
        <translation>Sign out</translation>
    </message>
    <message id="auth.menu.cancelSignIn">
        <source>auth.menu.cancelSignIn</source>
        <translation>Cancel sign-in</translation>
    </message>
    <message id="auth.menu.signedInAs">
        <source>auth.menu.signedInAs</source>
        <translation>Account: %1</translation>
    </message>
    <message id="auth.notice.notRemembered">
        <source>auth.notice.notRemembered</source>
        <translation>No keychain available: you will not stay signed in after the app closes.</translation>
    </message>
    <!-- Recording session -->
    <message id="mac.session.archiveUnavailable">
        <source>mac.session.archiveUnavailable</source>
        <translation>The meeting library is unavailable: the meeting stays in the journal on disk and will be saved as soon as possible.</translation>
    </message>
    <message id="mac.session.onlyMic">
        <source>mac.session.onlyMic</source>
        <translation>Recording the microphone only: system audio is unavailable.</translation>
    </message>
    <message id="mac.session.onlyMicDetail %@">
        <source>mac.session.onlyMicDetail %@</source>
        <translation>Recording the microphone only: system audio is unavailable (%1).</translation>
    </message>
    <message id="mac.session.defaultTitle %@">
        <source>mac.session.defaultTitle %@</source>
        <translation>Meeting of %1</translation>
    </message>
    <message id="mac.session.liveFailed.onDevice %@">
        <source>mac.session.liveFailed.onDevice %@</source>
        <translation>Live transcription did not start: %1. Recording continues.</translation>
    </message>
    <message id="mac.session.liveFailed %@">
        <source>mac.session.liveFailed %@</source>
        <translation>Live transcription stopped: %1. Recording continues.</translation>
    </message>
    <message id="mac.session.livePartial">
        <source>mac.session.livePartial</source>
        <translation>The live transcript is incomplete: the full transcript will be made from the audio files.</translation>
    </message>
    <!-- Consegna al CRM -->
    <message id="mac.delivery.error.uploadFailed %lld">
        <source>mac.delivery.error.uploadFailed %lld</source>
        <translation>The recording could not be uploaded (status %1).</translation>
    </message>
    <message id="mac.delivery.error.noReadableAudio %@">
        <source>mac.delivery.error.noReadableAudio %@</source>
        <translation>None of the audio tracks can be read: %1.</translation>
    </message>
    <message id="mac.delivery.error.audioUnreadable %@">
        <source>mac.delivery.error.audioUnreadable %@</source>
        <translation>The audio track %1 cannot be read.</translation>
    </message>
    <message id="mac.delivery.error.nothingToSend">
        <source>mac.delivery.error.nothingToSend</source>
        <translation>This meeting has neither a transcript nor audio to send.</translation>
    </message>
    <message id="mac.delivery.error.invalidUploadURL">
        <source>mac.delivery.error.invalidUploadURL</source>
        <translation>The CRM gave an upload address that cannot be used.</translation>
    </message>
    <message id="mac.delivery.error.notDeliveredYet">
        <source>mac.delivery.error.notDeliveredYet</source>
        <translation>This meeting has not been sent to the CRM yet.</translation>
    </message>
    <message id="mac.delivery.error.audioClosing">
        <source>mac.delivery.error.audioClosing</source>
        <translation>The recording is still being saved: try again in a moment.</translation>
    </message>
    <message id="mac.delivery.error.unknownBackend">
        <source>mac.delivery.error.unknownBackend</source>
        <translation>This meeting belongs to a CRM that this version of the app cannot reach: it cannot be sent from here.</translation>
    </message>
    <message id="mac.delivery.skippedTracks %@">
        <source>mac.delivery.skippedTracks %@</source>
        <translation>Sent without the unreadable tracks, which stay on this computer: %1.</translation>
    </message>
    <message id="mac.delivery.interrupted">
        <source>mac.delivery.interrupted</source>
        <translation>The previous send was interrupted before it finished.</translation>
    </message>
    <message id="mac.session.audioStopFailed %@">
        <source>mac.session.audioStopFailed %@</source>
        <translation>Closing the audio failed: %1. The meeting was created from the files on disk.</translation>
    </message>
    <message id="mac.session.audioStopTimedOut">
        <source>mac.session.audioStopTimedOut</source>
        <translation>Closing the audio is taking longer than expected: the meeting was created from the files on disk.</translation>
    </message>
    <message id="mac.session.audioGap %lld">
        <source>mac.session.audioGap %lld</source>
        <translation>About %1 s of audio were lost during the recording.</translation>
    </message>
    <message id="mac.session.noStore">
        <source>mac.session.noStore</source>
        <translation>The meeting library is not open.</translation>
    </message>
    <message id="mac.live.quoteNote %@ %@ %@">
        <source>mac.live.quoteNote %@ %@ %@</source>
        <translation>“%1” (%2, %3)</translation>
    </message>
    <message id="models.dealInsight.urgency.low">
        <source>models.dealInsight.urgency.low</source>
        <translation>Low</translation>
    </message>
    <message id="models.dealInsight.urgency.med">
        <source>models.dealInsight.urgency.med</source>
        <translation>Medium</translation>
    </message>
    <message id="models.dealInsight.urgency.high">
        <source>models.dealInsight.urgency.high</source>
        <translation>High</translation>
    </message>
    <message id="models.dealInsight.budget.notAsked">
        <source>models.dealInsight.budget.notAsked</source>
        <translation>Not asked</translation>
    </message>
    <message id="models.dealInsight.budget.shared">
        <source>models.dealInsight.budget.shared</source>
        <translation>Shared</translation>
    </message>
    <message id="models.dealInsight.budget.declined">
        <source>models.dealInsight.budget.declined</source>
        <translation>Declined</translation>
    </message>
    <message id="models.dealInsight.budget.negotiating">
        <source>models.dealInsight.budget.negotiating</source>
        <translation>Negotiating</translation>
    </message>
    <message id="models.dealInsight.valueCategory.money">
        <source>models.dealInsight.valueCategory.money</source>
        <translation>Cost savings</translation>
    </message>
    <message id="models.dealInsight.valueCategory.time">
        <source>models.dealInsight.valueCategory.time</source>
        <translation>Time savings</translation>
    </message>
    <message id="models.dealInsight.valueCategory.strategic">
        <source>models.dealInsight.valueCategory.strategic</source>
        <translation>Strategic value</translation>
    </message>
    <message id="models.dealInsight.valueCategory.riskAvoided">
        <source>models.dealInsight.valueCategory.riskAvoided</source>
        <translation>Risk avoided</translation>
    </message>
    <message id="models.dealInsight.valueCategory.unknown">
        <source>models.dealInsight.valueCategory.unknown</source>
        <translation>Other</translation>
    </message>
    <message id="models.dealInsight.wow.inaspettato">
        <source>models.dealInsight.wow.inaspettato</source>
        <translation>Unexpected</translation>
    </message>
    <message id="models.dealInsight.wow.extra">
        <source>models.dealInsight.wow.extra</source>
        <translation>Extra Mile</translation>
    </message>
    <message id="models.dealInsight.wow.gesto">
        <source>models.dealInsight.wow.gesto</source>
        <translation>Personal gesture</translation>
    </message>
    <message id="models.dealInsight.wow.velocita">
        <source>models.dealInsight.wow.velocita</source>
        <translation>Surprising speed</translation>
    </message>
    <message id="models.dealInsight.wow.unknown">
        <source>models.dealInsight.wow.unknown</source>
        <translation>Other</translation>
    </message>
    <message id="models.dealInsight.referenceType.referral">
        <source>models.dealInsight.referenceType.referral</source>
        <translation>Referral</translation>
    </message>
    <message id="models.dealInsight.referenceType.testimonial">
        <source>models.dealInsight.referenceType.testimonial</source>
        <translation>Testimonial</translation>
    </message>
    <message id="models.dealInsight.referenceType.unknown">
        <source>models.dealInsight.referenceType.unknown</source>
        <translation>Other</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.candidate">
        <source>models.dealInsight.referenceStatus.candidate</source>
        <translation>Candidate</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.requested">
        <source>models.dealInsight.referenceStatus.requested</source>
        <translation>Requested</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.received">
        <source>models.dealInsight.referenceStatus.received</source>
        <translation>Received</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.used">
        <source>models.dealInsight.referenceStatus.used</source>
        <translation>Used</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.declined">
        <source>models.dealInsight.referenceStatus.declined</source>
        <translation>Declined</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.unknown">
        <source>models.dealInsight.referenceStatus.unknown</source>
        <translation>Other</translation>
    </message>
    <message id="models.dealInsight.role.economicBuyer">
        <source>models.dealInsight.role.economicBuyer</source>
        <translation>💰 Economic buyer</translation>
    </message>
    <message id="models.dealInsight.role.champion">
        <source>models.dealInsight.role.champion</source>
        <translation>⭐ Champion</translation>
    </message>
    <message id="models.dealInsight.role.influencer">
        <source>models.dealInsight.role.influencer</source>
        <translation>🎯 Influencer</translation>
    </message>
    <message id="models.dealInsight.role.blocker">
        <source>models.dealInsight.role.blocker</source>
        <translation>🚫 Blocker</translation>
    </message>
    <message id="models.dealInsight.role.user">
        <source>models.dealInsight.role.user</source>
        <translation>👤 User</translation>
    </message>
    <message id="models.dealInsight.role.technical">
        <source>models.dealInsight.role.technical</source>
        <translation>⚙️ Technical</translation>
    </message>
    <message id="models.dealInsight.role.unknown">
        <source>models.dealInsight.role.unknown</source>
        <translation>❔ Other</translation>
    </message>
    <message id="models.dealInsight.sentiment.positive">
        <source>models.dealInsight.sentiment.positive</source>
        <translation>Positive</translation>
    </message>
    <message id="models.dealInsight.sentiment.neutral">
        <source>models.dealInsight.sentiment.neutral</source>
        <translation>Neutral</translation>
    </message>
    <message id="models.dealInsight.sentiment.negative">
        <source>models.dealInsight.sentiment.negative</source>
        <translation>Negative</translation>
    </message>
    <message id="models.dealInsight.sentiment.unknown">
        <source>models.dealInsight.sentiment.unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="models.dealInsight.objection.prezzo">
        <source>models.dealInsight.objection.prezzo</source>
        <translation>Price</translation>
    </message>
    <message id="models.dealInsight.objection.decisione">
        <source>models.dealInsight.objection.decisione</source>
        <translation>Decision</translation>
    </message>
    <message id="models.dealInsight.objection.budget">
        <source>models.dealInsight.objection.budget</source>
        <translation>Budget</translation>
    </message>
    <message id="models.dealInsight.objection.credibilita">
        <source>models.dealInsight.objection.credibilita</source>
        <translation>Credibility</translation>
    </message>
    <message id="models.dealInsight.objection.garanzia">
        <source>models.dealInsight.objection.garanzia</source>
        <translation>Guarantee</translation>
    </message>
    <message id="models.dealInsight.objection.competitor">
        <source>models.dealInsight.objection.competitor</source>
        <translation>Competitor</translation>
    </message>
    <message id="models.dealInsight.objection.timing">
        <source>models.dealInsight.objection.timing</source>
        <translation>Timing</translation>
    </message>
    <message id="models.dealInsight.objection.complessita">
        <source>models.dealInsight.objection.complessita</source>
        <translation>Complexity</translation>
    </message>
    <message id="models.dealInsight.objection.unknown">
        <source>models.dealInsight.objection.unknown</source>
        <translation>Other</translation>
    </message>
    <message id="models.deal.pipeline.consulting">
        <source>models.deal.pipeline.consulting</source>
        <translation>Consulting</translation>
    </message>
    <message id="models.deal.pipeline.saas">
        <source>models.deal.pipeline.saas</source>
        <translation>SaaS</translation>
    </message>
    <message id="models.deal.pipeline.unknown">
        <source>models.deal.pipeline.unknown</source>
        <translation>Other</translation>
    </message>
    <message id="models.deal.health.healthy">
        <source>models.deal.health.healthy</source>
        <translation>Healthy</translation>
    </message>
    <message id="models.deal.health.atRisk">
        <source>models.deal.health.atRisk</source>
        <translation>At risk</translation>
    </message>
    <message id="models.deal.health.stalled">
        <source>models.deal.health.stalled</source>
        <translation>Stalled</translation>
    </message>
    <message id="models.deal.health.unknown">
        <source>models.deal.health.unknown</source>
        <translation>Not assessed</translation>
    </message>
    <message id="models.contact.channel.businessCard">
        <source>models.contact.channel.businessCard</source>
        <translation>Business card</translation>
    </message>
    <message id="models.contact.channel.linkedin">
        <source>models.contact.channel.linkedin</source>
        <translation>LinkedIn</translation>
    </message>
    <message id="models.contact.channel.email">
        <source>models.contact.channel.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.contact.channel.google">
        <source>models.contact.channel.google</source>
        <translation>Google</translation>
    </message>
    <message id="models.contact.channel.manual">
        <source>models.contact.channel.manual</source>
        <translation>Manual</translation>
    </message>
    <message id="models.contact.channel.import">
        <source>models.contact.channel.import</source>
        <translation>Import</translation>
    </message>
    <message id="models.contact.channel.referral">
        <source>models.contact.channel.referral</source>
        <translation>Referral</translation>
    </message>
    <message id="models.contact.channel.other">
        <source>models.contact.channel.other</source>
        <translation>Other</translation>
    </message>
    <message id="models.contact.channel.unknown">
        <source>models.contact.channel.unknown</source>
        <translation>Unverified</translation>
    </message>
    <message id="models.contact.stage.prospect">
        <source>models.contact.stage.prospect</source>
        <translation>Prospect</translation>
    </message>
    <message id="models.contact.stage.contact">
        <source>models.contact.stage.contact</source>
        <translation>Contact</translation>
    </message>
    <message id="models.contact.outreach.cold">
        <source>models.contact.outreach.cold</source>
        <translation>Cold</translation>
    </message>
    <message id="models.contact.outreach.new">
        <source>models.contact.outreach.new</source>
        <translation>New</translation>
    </message>
    <message id="models.contact.outreach.inSequence">
        <source>models.contact.outreach.inSequence</source>
        <translation>In sequence</translation>
    </message>
    <message id="models.contact.outreach.waiting">
        <source>models.contact.outreach.waiting</source>
        <translation>Waiting</translation>
    </message>
    <message id="models.contact.outreach.ready">
        <source>models.contact.outreach.ready</source>
        <translation>Ready</translation>
    </message>
    <message id="models.contact.outreach.engaged">
        <source>models.contact.outreach.engaged</source>
        <translation>Engaged</translation>
    </message>
    <message id="models.contact.outreach.callBooked">
        <source>models.contact.outreach.callBooked</source>
        <translation>Call booked</translation>
    </message>
    <message id="models.contact.outreach.callDone">
        <source>models.contact.outreach.callDone</source>
        <translation>Call completed</translation>
    </message>
    <message id="models.contact.outreach.converted">
        <source>models.contact.outreach.converted</source>
        <translation>Converted</translation>
    </message>
    <message id="models.contact.outreach.notInterested">
        <source>models.contact.outreach.notInterested</source>
        <translation>Not interested</translation>
    </message>
    <message id="models.contact.outreach.bounced">
        <source>models.contact.outreach.bounced</source>
        <translation>Bounced</translation>
    </message>
    <message id="models.contact.outreach.paused">
        <source>models.contact.outreach.paused</source>
        <translation>Paused</translation>
    </message>
    <message id="models.contact.outreach.unknown">
        <source>models.contact.outreach.unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="models.company.stage.lead">
        <source>models.company.stage.lead</source>
        <translation>Lead</translation>
    </message>
    <message id="models.company.stage.prospect">
        <source>models.company.stage.prospect</source>
        <translation>Prospect</translation>
    </message>
    <message id="models.company.stage.opportunity">
        <source>models.company.stage.opportunity</source>
        <translation>Opportunity</translation>
    </message>
    <message id="models.company.stage.customer">
        <source>models.company.stage.customer</source>
        <translation>Customer</translation>
    </message>
    <message id="models.company.stage.evangelist">
        <source>models.company.stage.evangelist</source>
        <translation>Evangelist</translation>
    </message>
    <message id="models.company.stage.churned">
        <source>models.company.stage.churned</source>
        <translation>Churned</translation>
    </message>
    <message id="models.company.stage.dead">
        <source>models.company.stage.dead</source>
        <translation>Inactive</translation>
    </message>
    <message id="models.company.stage.unknown">
        <source>models.company.stage.unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="models.callOutcome.noAnswer">
        <source>models.callOutcome.noAnswer</source>
        <translation>No answer</translation>
    </message>
    <message id="models.callOutcome.busy">
        <source>models.callOutcome.busy</source>
        <translation>Busy · call back</translation>
    </message>
    <message id="models.callOutcome.voicemail">
        <source>models.callOutcome.voicemail</source>
        <translation>Voicemail</translation>
    </message>
    <message id="models.callOutcome.notInterested">
        <source>models.callOutcome.notInterested</source>
        <translation>Not interested</translation>
    </message>
    <message id="models.callOutcome.interested">
        <source>models.callOutcome.interested</source>
        <translation>Interested</translation>
    </message>
    <message id="models.callOutcome.unknown">
        <source>models.callOutcome.unknown</source>
        <translation>Outcome</translation>
    <!-- Copilota -->
    </message>
    <message id="mac.copilot.objection.askQuestion %@">
        <source>mac.copilot.objection.askQuestion %@</source>
        <translation>How do I answer this objection: “%1”?</translation>
    </message>
    <message id="models.customField.type.text">
        <source>models.customField.type.text</source>
        <translation>Testo</translation>
    </message>
    <message id="models.customField.type.number">
        <source>models.customField.type.number</source>
        <translation>Numero</translation>
    </message>
    <message id="models.customField.type.date">
        <source>models.customField.type.date</source>
        <translation>Data</translation>
    </message>
    <message id="models.customField.type.boolean">
        <source>models.customField.type.boolean</source>
        <translation>Sì / No</translation>
    </message>
    <message id="models.customField.type.select">
        <source>models.customField.type.select</source>
        <translation>Scelta singola</translation>
    </message>
    <message id="models.customField.type.multiselect">
        <source>models.customField.type.multiselect</source>
        <translation>Scelta multipla</translation>
    </message>
    <message id="models.customField.type.url">
        <source>models.customField.type.url</source>
        <translation>Link</translation>
    </message>
    <message id="models.customField.type.email">
        <source>models.customField.type.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.contactSuggestion.reason.exactEmail">
        <source>models.contactSuggestion.reason.exactEmail</source>
        <translation>Exact email</translation>
    </message>
    <message id="models.contactSuggestion.reason.fuzzyName">
        <source>models.contactSuggestion.reason.fuzzyName</source>
        <translation>Similar name</translation>
    </message>
    <message id="models.contactSuggestion.reason.sameDomain">
        <source>models.contactSuggestion.reason.sameDomain</source>
        <translation>Same domain</translation>
    </message>
    <message id="models.contactSuggestion.reason.aiInferred">
        <source>models.contactSuggestion.reason.aiInferred</source>
        <translation>AI inferred</translation>
    </message>
    <message id="models.contactSuggestion.reason.createNew">
        <source>models.contactSuggestion.reason.createNew</source>
        <translation>New contact</translation>
    </message>
    <message id="models.contactSuggestion.reason.unknown">
        <source>models.contactSuggestion.reason.unknown</source>
        <translation>Match</translation>
    </message>
    <message id="models.discovery.type.newDeal">
        <source>models.discovery.type.newDeal</source>
        <translation>New deal</translation>
    </message>
    <message id="models.discovery.type.enrichDeal">
        <source>models.discovery.type.enrichDeal</source>
        <translation>Enrichment</translation>
    </message>
    <message id="models.discovery.type.newContact">
        <source>models.discovery.type.newContact</source>
        <translation>New contact</translation>
    </message>
    <message id="models.discovery.type.proactiveFollowup">
        <source>models.discovery.type.proactiveFollowup</source>
        <translation>Proposed follow-up</translation>
    </message>
    <message id="models.discovery.type.agentAction">
        <source>models.discovery.type.agentAction</source>
        <translation>Proposed action</translation>
    </message>
    <message id="models.discovery.type.playbookAction">
        <source>models.discovery.type.playbookAction</source>
        <translation>Playbook</translation>
    </message>
    <message id="models.discovery.type.link">
        <source>models.discovery.type.link</source>
        <translation>Link</translation>
    </message>
    <message id="models.discovery.type.unlinkDeal">
        <source>models.discovery.type.unlinkDeal</source>
        <translation>Unlink</translation>
    </message>
    <message id="models.discovery.type.linkContact">
        <source>models.discovery.type.linkContact</source>
        <translation>Contact link</translation>
    </message>
    <message id="models.discovery.type.newActionItem">
        <source>models.discovery.type.newActionItem</source>
        <translation>New task</translation>
    </message>
    <message id="models.discovery.type.newStakeholder">
        <source>models.discovery.type.newStakeholder</source>
        <translation>New stakeholder</translation>
    </message>
    <message id="models.discovery.type.prepareQuote">
        <source>models.discovery.type.prepareQuote</source>
        <translation>Quote</translation>
    </message>
    <message id="models.discovery.type.mergeContacts">
        <source>models.discovery.type.mergeContacts</source>
        <translation>Duplicate contacts</translation>
    </message>
    <message id="models.discovery.type.mergeCompanies">
        <source>models.discovery.type.mergeCompanies</source>
        <translation>Duplicate companies</translation>
    </message>
    <message id="models.discovery.type.unknown">
        <source>models.discovery.type.unknown</source>
        <translation>Suggestion</translation>
    </message>
    <message id="models.review.action.confirm">
        <source>models.review.action.confirm</source>
        <translation>Confirm</translation>
    </message>
    <message id="models.review.action.unlink">
        <source>models.review.action.unlink</source>
        <translation>Unlink</translation>
    </message>
    <message id="models.review.action.createDeal">
        <source>models.review.action.createDeal</source>
        <translation>Create deal</translation>
    </message>
    <message id="models.review.action.updateDeal">
        <source>models.review.action.updateDeal</source>
        <translation>Update deal</translation>
    </message>
    <message id="models.review.action.createTask">
        <source>models.review.action.createTask</source>
        <translation>Create task</translation>
    </message>
    <message id="models.review.action.merge">
        <source>models.review.action.merge</source>
        <translation>Merge</translation>
    </message>
    <message id="models.review.group.calendar">
        <source>models.review.group.calendar</source>
        <translation>Calendar</translation>
    </message>
    <message id="models.review.group.email">
        <source>models.review.group.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.review.group.transcript">
        <source>models.review.group.transcript</source>
        <translation>Transcripts</translation>
    </message>
    <message id="models.review.group.contacts">
        <source>models.review.group.contacts</source>
        <translation>Contacts</translation>
    </message>
    <message id="models.review.group.deals">
        <source>models.review.group.deals</source>
        <translation>Deals</translation>
    </message>
    <message id="models.review.group.unknown">
        <source>models.review.group.unknown</source>
        <translation>Other</translation>
    </message>
    <message id="models.review.source.calendar">
        <source>models.review.source.calendar</source>
        <translation>Event</translation>
    </message>
    <message id="models.review.source.email">
        <source>models.review.source.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.review.source.emailThread">
        <source>models.review.source.emailThread</source>
        <translation>Email thread</translation>
    </message>
    <message id="models.review.source.transcript">
        <source>models.review.source.transcript</source>
        <translation>Transcript</translation>
    </message>
    <message id="models.review.source.interaction">
        <source>models.review.source.interaction</source>
        <translation>Interaction</translation>
    </message>
    <message id="models.review.source.unknown">
        <source>models.review.source.unknown</source>
        <translation>Source</translation>
    </message>
    <message id="models.contactSuggestion.unknownEmail">
        <source>models.contactSuggestion.unknownEmail</source>
        <translation>Unknown email</translation>
    </message>
    <message id="models.contactSuggestion.confidence.high">
        <source>models.contactSuggestion.confidence.high</source>
        <translation>High</translation>
    </message>
    <message id="models.contactSuggestion.confidence.medium">
        <source>models.contactSuggestion.confidence.medium</source>
        <translation>Medium</translation>
    </message>
    <message id="models.contactSuggestion.confidence.low">
        <source>models.contactSuggestion.confidence.low</source>
        <translation>Low</translation>
    </message>
    <message id="models.conversation.channel.email">
        <source>models.conversation.channel.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.conversation.channel.linkedin">
        <source>models.conversation.channel.linkedin</source>
        <translation>LinkedIn</translation>
    </message>
    <message id="models.conversation.channel.whatsapp">
        <source>models.conversation.channel.whatsapp</source>
        <translation>WhatsApp</translation>
    </message>
    <message id="models.conversation.channel.unknown">
        <source>models.conversation.channel.unknown</source>
        <translation>Other</translation>
    </message>
    <message id="models.conversation.status.open">
        <source>models.conversation.status.open</source>
        <translation>Open</translation>
    </message>
    <message id="models.conversation.status.closed">
        <source>models.conversation.status.closed</source>
        <translation>Closed</translation>
    </message>
    <message id="models.conversation.status.unknown">
        <source>models.conversation.status.unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="models.communication.lifecycle.draft">
        <source>models.communication.lifecycle.draft</source>
        <translation>Draft</translation>
    </message>
    <message id="models.communication.lifecycle.scheduled">
        <source>models.communication.lifecycle.scheduled</source>
        <translation>Scheduled</translation>
    </message>
    <message id="models.communication.lifecycle.running">
        <source>models.communication.lifecycle.running</source>
        <translation>Running</translation>
    </message>
    <message id="models.communication.lifecycle.paused">
        <source>models.communication.lifecycle.paused</source>
        <translation>Paused</translation>
    </message>
    <message id="models.communication.lifecycle.done">
        <source>models.communication.lifecycle.done</source>
        <translation>Done</translation>
    </message>
    <message id="models.communication.lifecycle.cancelled">
        <source>models.communication.lifecycle.cancelled</source>
        <translation>Cancelled</translation>
    </message>
    <message id="models.communication.person.active">
        <source>models.communication.person.active</source>
        <translation>Running</translation>
    </message>
    <message id="models.communication.person.paused">
        <source>models.communication.person.paused</source>
        <translation>Paused</translation>
    </message>
    <message id="models.communication.person.awaiting">
        <source>models.communication.person.awaiting</source>
        <translation>Waiting for you</translation>
    </message>
    <message id="models.communication.person.completed">
        <source>models.communication.person.completed</source>
        <translation>Finished</translation>
    </message>
    <message id="models.communication.person.replied">
        <source>models.communication.person.replied</source>
        <translation>Replied</translation>
    </message>
    <message id="models.communication.person.purchased">
        <source>models.communication.person.purchased</source>
        <translation>Purchased</translation>
    </message>
    <message id="models.communication.person.bounced">
        <source>models.communication.person.bounced</source>
        <translation>Bounced</translation>
    </message>
    <message id="models.communication.person.cancelled">
        <source>models.communication.person.cancelled</source>
        <translation>Removed from the sequence</translation>
    </message>
    <message id="models.communication.person.unknown">
        <source>models.communication.person.unknown</source>
        <translation>Unknown state</translation>
    </message>
    <message id="models.communication.person.step">
        <source>models.communication.person.step</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="models.chat.invalidEntityId">
        <source>models.chat.invalidEntityId</source>
        <translation>The proposal contains an invalid identifier: it was not run.</translation>
    </message>
    <!-- App shell: launch, quit, library, shortcuts -->
    <message id="mac.common.done">
        <source>mac.common.done</source>
        <translation>Done</translation>
    </message>
    <message id="mac.common.close">
        <source>mac.common.close</source>
        <translation>Close</translation>
    </message>
    <message id="mac.library.inMemory.title">
        <source>mac.library.inMemory.title</source>
        <translation>The meeting library is not available</translation>
    </message>
    <message id="mac.library.inMemory.message %@">
        <source>mac.library.inMemory.message %@</source>
        <translation>The library could not be opened from disk and stays in memory for this session only: meetings recorded now would be lost when the app closes. The recordings already on disk stay in %1.</translation>
    </message>
    <message id="mac.library.inMemory.banner">
        <source>mac.library.inMemory.banner</source>
        <translation>The library is in memory only: recording is not possible until it opens from disk again. Restart the app.</translation>
    </message>
    <message id="mac.library.recovery.banner">
        <source>mac.library.recovery.banner</source>
        <translation>The library is waiting for a recovery choice: recording is not possible until you make it. Restart the app to choose.</translation>
    </message>
    <message id="mac.library.setAside.title">
        <source>mac.library.setAside.title</source>
        <translation>The library was damaged and has been set aside</translation>
    </message>
    <message id="mac.library.setAside.message %@ %@">
        <source>mac.library.setAside.message %@ %@</source>
        <translation>The damaged file was moved to %1 and a new one was opened. The recordings stay in %2: those not yet in the new library can be recovered.</translation>
    </message>
    <message id="mac.library.setAside.broughtBack %lld" numerus="yes">
        <source>mac.library.setAside.broughtBack %lld</source>
        <translation>
            <numerusform>%n meeting was read from it and brought back into the new library.</numerusform>
            <numerusform>%n meetings were read from it and brought back into the new library.</numerusform>
        </translation>
    </message>
    <message id="mac.library.setAside.notBroughtBack %lld" numerus="yes">
        <source>mac.library.setAside.notBroughtBack %lld</source>
        <translation>
            <numerusform>%n meeting could not be read from it.</numerusform>
            <numerusform>%n meetings could not be read from it.</numerusform>
        </translation>
    </message>
    <message id="mac.library.setAside.nothingRead">
        <source>mac.library.setAside.nothingRead</source>
        <translation>No meeting could be read from it.</translation>
    </message>
    <message id="mac.library.setAside.noMeetings">
        <source>mac.library.setAside.noMeetings</source>
        <translation>It held no meeting to bring back.</translation>
    </message>
    <message id="mac.library.setAside.readingIncomplete">
        <source>mac.library.setAside.readingIncomplete</source>
        <translation>Parts of it could not be read at all: it may hold more meetings.</translation>
    </message>
    <message id="mac.recovery.legacyUnreadable.title">
        <source>mac.recovery.legacyUnreadable.title</source>
        <translation>The earlier library changed but cannot be read</translation>
    </message>
    <message id="mac.recovery.legacyUnreadable.message">
        <source>mac.recovery.legacyUnreadable.message</source>
        <translation>Interrupted recordings stay on disk and are not recovered until the earlier library can be read again.</translation>
    </message>
    <message id="mac.library.legacyMerge.title">
        <source>mac.library.legacyMerge.title</source>
        <translation>Newer meetings in the earlier library</translation>
    </message>
    <message id="mac.library.legacyMerge.message %lld" numerus="yes">
        <source>mac.library.legacyMerge.message %lld</source>
        <translation>
            <numerusform>The earlier library holds %n meeting that is not in the current one. Do you want to merge it?</numerusform>
            <numerusform>The earlier library holds %n meetings that are not in the current one. Do you want to merge them?</numerusform>
        </translation>
    </message>
    <message id="mac.library.legacyMerge.merge">
        <source>mac.library.legacyMerge.merge</source>
        <translation>Merge</translation>
    </message>
    <message id="mac.library.legacyMerge.later">
        <source>mac.library.legacyMerge.later</source>
        <translation>Later</translation>
    </message>
    <message id="mac.library.recovery.title">
        <source>mac.library.recovery.title</source>
        <translation>The meeting library is missing</translation>
    </message>
    <message id="mac.library.recovery.legacyOnly">
        <source>mac.library.recovery.legacyOnly</source>
        <translation>There is no current library, but the earlier one is there. You can use it as the current library.</translation>
    </message>
    <message id="mac.library.recovery.setAsideOnly %@">
        <source>mac.library.recovery.setAsideOnly %@</source>
        <translation>There is no current library, but one was set aside at %1. You can restore it.</translation>
    </message>
    <message id="mac.library.recovery.setAsideOrLegacy %@">
        <source>mac.library.recovery.setAsideOrLegacy %@</source>
        <translation>There is no current library. You can restore the one set aside at %1 or use the earlier library.</translation>
    </message>
    <message id="mac.library.recovery.restore">
        <source>mac.library.recovery.restore</source>
        <translation>Restore</translation>
    </message>
    <message id="mac.library.recovery.useLegacy">
        <source>mac.library.recovery.useLegacy</source>
        <translation>Use the earlier library</translation>
    </message>
    <message id="mac.library.recovery.later">
        <source>mac.library.recovery.later</source>
        <translation>Later</translation>
    </message>
    <message id="mac.library.recovery.failed.title">
        <source>mac.library.recovery.failed.title</source>
        <translation>The library could not be recovered</translation>
    </message>
    <message id="mac.recovery.held.failed">
        <source>mac.recovery.held.failed</source>
        <translation>Some recordings could not be saved in the library: they stay on disk and can be recovered later.</translation>
    </message>
    <message id="mac.recovery.defaultTitle %@">
        <source>mac.recovery.defaultTitle %@</source>
        <translation>Recovered meeting of %1</translation>
    </message>
    <message id="mac.session.startFailed">
        <source>mac.session.startFailed</source>
        <translation>The recording did not start</translation>
    </message>
    <message id="mac.session.saveFailed.title">
        <source>mac.session.saveFailed.title</source>
        <translation>A meeting was not saved in the library</translation>
    </message>
    <message id="mac.session.saveFailed %@">
        <source>mac.session.saveFailed %@</source>
        <translation>Saving failed: %1. The recording stays on disk with a rescue copy.</translation>
    </message>
    <message id="mac.session.saveRetry">
        <source>mac.session.saveRetry</source>
        <translation>Try again</translation>
    </message>
    <message id="mac.trash.busy.recording">
        <source>mac.trash.busy.recording</source>
        <translation>The meeting is still being closed: try again shortly.</translation>
    </message>
    <message id="mac.trash.busy.delivering">
        <source>mac.trash.busy.delivering</source>
        <translation>The meeting is being sent to the CRM: try again when sending has finished.</translation>
    </message>
    <message id="mac.trash.busy.aiExtraction">
        <source>mac.trash.busy.aiExtraction</source>
        <translation>The CRM is still analysing the meeting: try again shortly.</translation>
    </message>
    <message id="mac.trash.busy.localTranscription">
        <source>mac.trash.busy.localTranscription</source>
        <translation>The meeting is being transcribed on this computer: try again when it has finished.</translation>
    </message>
    <message id="mac.trash.busy.finishedPanel">
        <source>mac.trash.busy.finishedPanel</source>
        <translation>The meeting is open in the end-of-meeting summary: close it and try again.</translation>
    </message>
    <message id="mac.trash.failed.sidecars">
        <source>mac.trash.failed.sidecars</source>
        <translation>The meeting&apos;s journal could not be archived: the deletion was cancelled.</translation>
    </message>
    <message id="mac.trash.failed.persist">
        <source>mac.trash.failed.persist</source>
        <translation>The library could not save this change. The meetings it could not save are as they were.</translation>
    </message>
    <message id="mac.trash.failed.fileMove">
        <source>mac.trash.failed.fileMove</source>
        <translation>The meeting&apos;s recordings could not be moved, so nothing was changed.</translation>
    </message>
    <message id="mac.trash.untitled">
        <source>mac.trash.untitled</source>
        <translation>Untitled</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOverRefused">
        <source>mac.library.otherAccounts.takeOverRefused</source>
        <translation>These meetings cannot be moved to your account: they belong to someone else.</translation>
    </message>
    <message id="mac.quit.title">
        <source>mac.quit.title</source>
        <translation>A recording is in progress</translation>
    </message>
    <message id="mac.quit.message">
        <source>mac.quit.message</source>
        <translation>Quitting stops the recording and saves it in the library.</translation>
    </message>
    <message id="mac.quit.keepRecording">
        <source>mac.quit.keepRecording</source>
        <translation>Keep recording</translation>
    </message>
    <message id="mac.quit.unavailable">
        <source>mac.quit.unavailable</source>
        <translation>The recording in progress cannot be saved yet: wait a few seconds and try quitting again.</translation>
    </message>
    <message id="mac.quit.stay">
        <source>mac.quit.stay</source>
        <translation>Stay</translation>
    </message>
    <message id="mac.quit.quitAnyway">
        <source>mac.quit.quitAnyway</source>
        <translation>Quit anyway</translation>
    </message>
    <message id="mac.quit.unsaved">
        <source>mac.quit.unsaved</source>
        <translation>A meeting is not in the library. A rescue copy was written and will be picked up at the next launch. Do you want to quit?</translation>
    </message>
    <message id="mac.quit.unsavedNoRescue">
        <source>mac.quit.unsavedNoRescue</source>
        <translation>A meeting is not in the library and no rescue copy could be written: quitting may lose its text. Do you want to quit?</translation>
    </message>
    <message id="mac.quit.unsaved.quoted %@">
        <source>mac.quit.unsaved.quoted %@</source>
        <translation>“%1”</translation>
    </message>
    <message id="mac.quit.unsaved.others %lld" numerus="yes">
        <source>mac.quit.unsaved.others %lld</source>
        <translation>
            <numerusform>%n more</numerusform>
            <numerusform>%n more</numerusform>
        </translation>
    </message>
    <message id="mac.quit.unsaved.one %@">
        <source>mac.quit.unsaved.one %@</source>
        <translation>The meeting %1 is not in the library.</translation>
    </message>
    <message id="mac.quit.unsaved.many %lld %@">
        <source>mac.quit.unsaved.many %lld %@</source>
        <translation>%1 meetings are not in the library: %2.</translation>
    </message>
    <message id="mac.quit.unsaved.single.journal">
        <source>mac.quit.unsaved.single.journal</source>
        <translation>Its text is kept in the recording&apos;s journal and will be recovered at the next launch.</translation>
    </message>
    <message id="mac.quit.unsaved.multi.journal %lld">
        <source>mac.quit.unsaved.multi.journal %lld</source>
        <translation>For %1 of them only the journal or the last checkpoint is left, from which they will be recovered at the next launch.</translation>
    </message>
    <message id="mac.quit.unsaved.single.rescue">
        <source>mac.quit.unsaved.single.rescue</source>
        <translation>A rescue copy of it was written and will be picked up at the next launch.</translation>
    </message>
    <message id="mac.quit.unsaved.multi.rescue %lld">
        <source>mac.quit.unsaved.multi.rescue %lld</source>
        <translation>A rescue copy of all %1 was written and will be picked up at the next launch.</translation>
    </message>
    <message id="mac.quit.unsaved.single.audioOnly">
        <source>mac.quit.unsaved.single.audioOnly</source>
        <translation>Only its audio is left: its text would be lost.</translation>
    </message>
    <message id="mac.quit.unsaved.multi.audioOnly %lld">
        <source>mac.quit.unsaved.multi.audioOnly %lld</source>
        <translation>For %1 of them only the audio is left: their text would be lost.</translation>
    </message>
    <message id="mac.quit.unsaved.question">
        <source>mac.quit.unsaved.question</source>
        <translation>Do you want to quit anyway?</translation>
    </message>
    <message id="mac.legacyCleanup.title">
        <source>mac.legacyCleanup.title</source>
        <translation>Earlier versions of the app were found</translation>
    </message>
    <message id="mac.legacyCleanup.body">
        <source>mac.legacyCleanup.body</source>
        <translation>This computer holds copies of the app under its earlier name. Do you want to move them to the trash? Open copies will be closed.</translation>
    </message>
    <message id="mac.legacyCleanup.moveToTrash">
        <source>mac.legacyCleanup.moveToTrash</source>
        <translation>Move to trash</translation>
    </message>
    <message id="mac.legacyCleanup.later">
        <source>mac.legacyCleanup.later</source>
        <translation>Later</translation>
    </message>
    <message id="mac.legacyCleanup.failedTitle">
        <source>mac.legacyCleanup.failedTitle</source>
        <translation>The earlier versions were not moved</translation>
    </message>
    <message id="mac.legacyCleanup.failedBody">
        <source>mac.legacyCleanup.failedBody</source>
        <translation>They could not be moved to the trash: you can delete them by hand. You will be asked again at the next launch.</translation>
    </message>
    <message id="mac.window.library">
        <source>mac.window.library</source>
        <translation>Library</translation>
    </message>
    <message id="mac.window.onboarding">
        <source>mac.window.onboarding</source>
        <translation>Welcome</translation>
    </message>
    <message id="mac.window.settings">
        <source>mac.window.settings</source>
        <translation>Settings</translation>
    </message>
    <message id="mac.menu.startRecording">
        <source>mac.menu.startRecording</source>
        <translation>Start recording</translation>
    </message>
    <message id="mac.menu.stopRecording">
        <source>mac.menu.stopRecording</source>
        <translation>Stop recording</translation>
    </message>
    <message id="mac.menu.startingRecording">
        <source>mac.menu.startingRecording</source>
        <translation>Starting the recording…</translation>
    </message>
    <message id="mac.menu.savingRecording">
        <source>mac.menu.savingRecording</source>
        <translation>Saving the recording…</translation>
    </message>
    <message id="mac.menu.speechModel.install %@">
        <source>mac.menu.speechModel.install %@</source>
        <translation>Install the speech model (%1)</translation>
    </message>
    <message id="mac.menu.speechModel.chooseFolder">
        <source>mac.menu.speechModel.chooseFolder</source>
        <translation>Use a speech model from a folder…</translation>
    </message>
    <message id="mac.menu.speechModel.installFromFile">
        <source>mac.menu.speechModel.installFromFile</source>
        <translation>Install a speech model from a file…</translation>
    </message>
    <message id="mac.menu.speechModel.progress %@">
        <source>mac.menu.speechModel.progress %@</source>
        <translation>Speech model: %1</translation>
    </message>
    <message id="mac.menu.speechModel.cancel">
        <source>mac.menu.speechModel.cancel</source>
        <translation>Cancel (speech model)</translation>
    </message>
    <message id="mac.menu.recording %@">
        <source>mac.menu.recording %@</source>
        <translation>Recording: %1</translation>
    </message>
    <message id="mac.permissions.calendar.title">
        <source>mac.permissions.calendar.title</source>
        <translation>Read your calendars?</translation>
    </message>
    <message id="mac.permissions.calendar.message">
        <source>mac.permissions.calendar.message</source>
        <translation>The app reads the calendars on this computer to recognise meetings and offer to record them. Nothing is sent anywhere.</translation>
    </message>
    <message id="mac.permissions.calendar.allow">
        <source>mac.permissions.calendar.allow</source>
        <translation>Allow</translation>
    </message>
    <message id="mac.permissions.calendar.deny">
        <source>mac.permissions.calendar.deny</source>
        <translation>Don&apos;t allow</translation>
    </message>
    <message id="mac.shutdown.delayReason">
        <source>mac.shutdown.delayReason</source>
        <translation>A meeting is being recorded or still has to be saved</translation>
    </message>
    <!-- Barra dei menu e forma d'onda -->
    <message id="mac.menubar.title">
        <source>mac.menubar.title</source>
        <translation>Talvo Desk</translation>
    </message>
    <message id="mac.menubar.recording">
        <source>mac.menubar.recording</source>
        <translation>Recording</translation>
    </message>
    <message id="mac.notes.onlyMicShort">
        <source>mac.notes.onlyMicShort</source>
        <translation>Microphone only</translation>
    </message>
    <!-- Riunione: stato di consegna e lavoro interno -->
    <message id="mac.delivery.state.pending">
        <source>mac.delivery.state.pending</source>
        <translation>Not sent</translation>
    </message>
    <message id="mac.delivery.state.sending">
        <source>mac.delivery.state.sending</source>
        <translation>Sending</translation>
    </message>
    <message id="mac.delivery.state.delivered">
        <source>mac.delivery.state.delivered</source>
        <translation>Sent to the CRM</translation>
    </message>
    <message id="mac.delivery.state.failed">
        <source>mac.delivery.state.failed</source>
        <translation>Sending failed</translation>
    </message>
    <message id="mac.internalItem.devTask">
        <source>mac.internalItem.devTask</source>
        <translation>Development</translation>
    </message>
    <message id="mac.internalItem.bureaucracy">
        <source>mac.internalItem.bureaucracy</source>
        <translation>Paperwork</translation>
    </message>
    <message id="mac.internalItem.decision">
        <source>mac.internalItem.decision</source>
        <translation>Decision</translation>
    </message>
    <!-- Riunione: lingue della traduzione -->
    <message id="mac.language.it">
        <source>mac.language.it</source>
        <translation>Italian</translation>
    </message>
    <message id="mac.language.en">
        <source>mac.language.en</source>
        <translation>English</translation>
    </message>
    <message id="mac.language.es">
        <source>mac.language.es</source>
        <translation>Spanish</translation>
    </message>
    <message id="mac.language.fr">
        <source>mac.language.fr</source>
        <translation>French</translation>
    </message>
    <message id="mac.language.de">
        <source>mac.language.de</source>
        <translation>German</translation>
    </message>
    <message id="mac.language.pt">
        <source>mac.language.pt</source>
        <translation>Portuguese</translation>
    </message>
    <!-- Riunione: documento esportato -->
    <message id="mac.common.summary">
        <source>mac.common.summary</source>
        <translation>Summary</translation>
    </message>
    <message id="mac.common.notDiscussed">
        <source>mac.common.notDiscussed</source>
        <translation>Not discussed</translation>
    </message>
    <message id="mac.common.nextSteps">
        <source>mac.common.nextSteps</source>
        <translation>Next steps</translation>
    </message>
    <message id="mac.common.internalWork">
        <source>mac.common.internalWork</source>
        <translation>Internal work</translation>
    </message>
    <message id="mac.common.yourNotes">
        <source>mac.common.yourNotes</source>
        <translation>Your notes</translation>
    </message>
    <message id="mac.common.speaker.counterpart">
        <source>mac.common.speaker.counterpart</source>
        <translation>Other party</translation>
    </message>
    <message id="mac.common.speaker.counterparts">
        <source>mac.common.speaker.counterparts</source>
        <translation>Other parties</translation>
    </message>
    <message id="mac.common.transcript">
        <source>mac.common.transcript</source>
        <translation>Transcript</translation>
    </message>
    <message id="mac.common.dueBy %@">
        <source>mac.common.dueBy %@</source>
        <translation>due %1</translation>
    </message>
    <message id="mac.export.untitled">
        <source>mac.export.untitled</source>
        <translation>Untitled meeting</translation>
    </message>
    <message id="mac.export.metaLine %@ %@">
        <source>mac.export.metaLine %@ %@</source>
        <translation>%1 · duration %2</translation>
    </message>
    <message id="mac.export.translatedNote %@">
        <source>mac.export.translatedNote %@</source>
        <translation>Notes translated into %1 by the CRM</translation>
    </message>
    <!-- Riunione: esportazione e copie -->
    <message id="mac.export.menu">
        <source>mac.export.menu</source>
        <translation>Export</translation>
    </message>
    <message id="mac.export.copy">
        <source>mac.export.copy</source>
        <translation>Copy document</translation>
    </message>
    <message id="mac.export.markdown">
        <source>mac.export.markdown</source>
        <translation>Export as Markdown…</translation>
    </message>
    <message id="mac.export.pdf">
        <source>mac.export.pdf</source>
        <translation>Export as PDF…</translation>
    </message>
    <message id="mac.export.copied">
        <source>mac.export.copied</source>
        <translation>Document copied to the clipboard.</translation>
    </message>
    <message id="mac.export.saved %@">
        <source>mac.export.saved %@</source>
        <translation>Saved as “%1”.</translation>
    </message>
    <message id="mac.export.error.layout">
        <source>mac.export.error.layout</source>
        <translation>The PDF could not be laid out.</translation>
    </message>
    <message id="mac.export.error.write">
        <source>mac.export.error.write</source>
        <translation>The PDF could not be written to the chosen folder.</translation>
    </message>
    <message id="mac.export.error.markdown %@">
        <source>mac.export.error.markdown %@</source>
        <translation>The Markdown file could not be saved: %1</translation>
    </message>
    <!-- Riunione: menu di condivisione -->
    <message id="mac.share.menu">
        <source>mac.share.menu</source>
        <translation>Share</translation>
    </message>
    <message id="mac.share.helpLink">
        <source>mac.share.helpLink</source>
        <translation>Copy the meeting&apos;s link in the CRM</translation>
    </message>
    <message id="mac.share.helpCopy">
        <source>mac.share.helpCopy</source>
        <translation>Copy the meeting document</translation>
    </message>
    <message id="mac.share.copyLink">
        <source>mac.share.copyLink</source>
        <translation>Copy link</translation>
    </message>
    <message id="mac.share.system">
        <source>mac.share.system</source>
        <translation>Email the link…</translation>
    </message>
    <message id="mac.share.copyTranscript">
        <source>mac.share.copyTranscript</source>
        <translation>Copy transcript</translation>
    </message>
    <message id="mac.share.linkCopied">
        <source>mac.share.linkCopied</source>
        <translation>Link copied to the clipboard.</translation>
    </message>
    <message id="mac.share.transcriptCopied">
        <source>mac.share.transcriptCopied</source>
        <translation>Transcript copied to the clipboard.</translation>
    </message>
    <message id="mac.share.mailUnavailable">
        <source>mac.share.mailUnavailable</source>
        <translation>No email app opened the message. Copy the link and paste it into your message.</translation>
    </message>
    <!-- Riunione: traduzione -->
    <message id="mac.translate.menu">
        <source>mac.translate.menu</source>
        <translation>Translate</translation>
    </message>
    <message id="mac.translate.activeLabel %@">
        <source>mac.translate.activeLabel %@</source>
        <translation>Translated: %1</translation>
    </message>
    <message id="mac.translate.help">
        <source>mac.translate.help</source>
        <translation>Translate the AI notes with the CRM</translation>
    </message>
    <message id="mac.translate.helpNotDelivered">
        <source>mac.translate.helpNotDelivered</source>
        <translation>Send the meeting to the CRM to translate it</translation>
    </message>
    <message id="mac.translate.showOriginal">
        <source>mac.translate.showOriginal</source>
        <translation>Show original</translation>
    </message>
    <message id="mac.translate.again %@">
        <source>mac.translate.again %@</source>
        <translation>Translate again into %1</translation>
    </message>
    <message id="mac.translate.badge %@">
        <source>mac.translate.badge %@</source>
        <translation>Translated into %1</translation>
    </message>
    <!-- Riunione: tempo di parola -->
    <message id="mac.speech.title">
        <source>mac.speech.title</source>
        <translation>Talk time</translation>
    </message>
    <message id="mac.speech.unavailable">
        <source>mac.speech.unavailable</source>
        <translation>Talk time is not available for this meeting.</translation>
    </message>
    <message id="mac.speech.you">
        <source>mac.speech.you</source>
        <translation>You</translation>
    </message>
    <message id="mac.speech.estimate">
        <source>mac.speech.estimate</source>
        <translation>Estimated from the transcript: overlapping voices count once.</translation>
    </message>
    <!-- Library: window, trash, other accounts -->
    <message id="mac.common.back">
        <source>mac.common.back</source>
        <translation>Back</translation>
    </message>
    <message id="mac.common.cancel">
        <source>mac.common.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="mac.common.onlyMic">
        <source>mac.common.onlyMic</source>
        <translation>Microphone only</translation>
    </message>
    <message id="mac.common.sendToCrm">
        <source>mac.common.sendToCrm</source>
        <translation>Send to CRM</translation>
    </message>
    <message id="mac.finished.transcribeOnMac">
        <source>mac.finished.transcribeOnMac</source>
        <translation>Transcribe on this computer</translation>
    </message>
    <message id="mac.nav.home">
        <source>mac.nav.home</source>
        <translation>Library home</translation>
    </message>
    <message id="mac.nav.newRecording">
        <source>mac.nav.newRecording</source>
        <translation>New recording</translation>
    </message>
    <message id="mac.session.starting">
        <source>mac.session.starting</source>
        <translation>Starting the recording…</translation>
    </message>
    <message id="mac.library.loading">
        <source>mac.library.loading</source>
        <translation>Loading meetings</translation>
    </message>
    <message id="mac.library.searchPrompt">
        <source>mac.library.searchPrompt</source>
        <translation>Search meetings</translation>
    </message>
    <message id="mac.library.emptySearch">
        <source>mac.library.emptySearch</source>
        <translation>No meeting matches your search.</translation>
    </message>
    <message id="mac.library.sidebarEmpty">
        <source>mac.library.sidebarEmpty</source>
        <translation>The meetings you record will appear here.</translation>
    </message>
    <message id="mac.library.group.today">
        <source>mac.library.group.today</source>
        <translation>Today</translation>
    </message>
    <message id="mac.library.group.yesterday">
        <source>mac.library.group.yesterday</source>
        <translation>Yesterday</translation>
    </message>
    <message id="mac.library.group.thisWeek">
        <source>mac.library.group.thisWeek</source>
        <translation>This week</translation>
    </message>
    <message id="mac.library.group.thisMonth">
        <source>mac.library.group.thisMonth</source>
        <translation>This month</translation>
    </message>
    <message id="mac.library.group.onlyOnMac">
        <source>mac.library.group.onlyOnMac</source>
        <translation>Only on this computer</translation>
    </message>
    <message id="mac.library.row.minutes %lld">
        <source>mac.library.row.minutes %lld</source>
        <translation>%1 min</translation>
    </message>
    <message id="mac.library.row.onlyOnMac">
        <source>mac.library.row.onlyOnMac</source>
        <translation>Only on this computer</translation>
    </message>
    <message id="mac.library.rename">
        <source>mac.library.rename</source>
        <translation>Rename</translation>
    </message>
    <message id="mac.library.readingBack.title">
        <source>mac.library.readingBack.title</source>
        <translation>Reading your library back…</translation>
    </message>
    <message id="mac.library.readingBack.opening">
        <source>mac.library.readingBack.opening</source>
        <translation>Opening a copy of the damaged library: the meetings that can still be read appear here as they come back.</translation>
    </message>
    <message id="mac.library.readingBack.progress %@ %@">
        <source>mac.library.readingBack.progress %@ %@</source>
        <translation>%1 of %2 meetings read back: they appear here as they come back.</translation>
    </message>
    <message id="mac.library.damaged.title">
        <source>mac.library.damaged.title</source>
        <translation>The meeting library is damaged</translation>
    </message>
    <message id="mac.library.damaged.message %@">
        <source>mac.library.damaged.message %@</source>
        <translation>Part of the library&apos;s file can no longer be read: the meetings saved there do not open and cannot be moved to the trash. At its next start the app sets the file aside, brings every meeting that can still be read into a new library, and keeps the recordings of the others among the held recordings, in %1. Nothing is deleted.</translation>
    </message>
    <message id="mac.library.damaged.restart">
        <source>mac.library.damaged.restart</source>
        <translation>Restart now</translation>
    </message>
    <message id="mac.library.damaged.later">
        <source>mac.library.damaged.later</source>
        <translation>Later</translation>
    </message>
    <message id="mac.detail.unreadable">
        <source>mac.detail.unreadable</source>
        <translation>This meeting cannot be read: the part of the library it is saved in is damaged, so its transcript and notes show empty and it cannot be moved to the trash. Restart the app: it reads the library back, and if the meeting does not come back its recordings stay among the held recordings, where you can recover them.</translation>
    </message>
    <message id="mac.library.failed.damaged %@">
        <source>mac.library.failed.damaged %@</source>
        <translation>“%1” was not changed: the part of the library it is saved in is damaged. Restart the app to read the library back; if the meeting does not come back, its recordings stay among the held recordings.</translation>
    </message>
    <message id="mac.library.failed.damagedMany %lld" numerus="yes">
        <source>mac.library.failed.damagedMany %lld</source>
        <translation>
            <numerusform>%n meeting was not changed: the library is damaged where it is saved. Restart the app to read the library back; the recordings of one that does not come back stay among the held recordings.</numerusform>
            <numerusform>%n meetings were not changed: the library is damaged where they are saved. Restart the app to read the library back; the recordings of those that do not come back stay among the held recordings.</numerusform>
        </translation>
    </message>
    <message id="mac.library.restoring.title">
        <source>mac.library.restoring.title</source>
        <translation>Restoring your sign-in…</translation>
    </message>
    <message id="mac.library.signedOut.connectTitle">
        <source>mac.library.signedOut.connectTitle</source>
        <translation>Connect your CRM account</translation>
    </message>
    <message id="mac.library.signedOut.listed %lld">
        <source>mac.library.signedOut.listed %lld</source>
        <translation>Meetings recorded while signed out: %1</translation>
    </message>
    <message id="mac.library.empty.title">
        <source>mac.library.empty.title</source>
        <translation>No meetings recorded yet</translation>
    </message>
    <message id="mac.library.persistFailed.banner">
        <source>mac.library.persistFailed.banner</source>
        <translation>Some changes could not be saved to disk.</translation>
    </message>
    <message id="mac.library.persistFailed.dismiss">
        <source>mac.library.persistFailed.dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message id="mac.recovery.held.sidebar">
        <source>mac.recovery.held.sidebar</source>
        <translation>Held recordings</translation>
    </message>
    <message id="mac.recovery.held.help">
        <source>mac.recovery.held.help</source>
        <translation>Recordings held back at launch: open them to recover them</translation>
    </message>
    <message id="mac.palette.focusSearch">
        <source>mac.palette.focusSearch</source>
        <translation>Search meetings</translation>
    </message>
    <message id="mac.palette.openSettings">
        <source>mac.palette.openSettings</source>
        <translation>Open settings</translation>
    </message>
    <message id="mac.settings.shortcutRecord">
        <source>mac.settings.shortcutRecord</source>
        <translation>Start or stop recording</translation>
    </message>
    <message id="mac.settings.shortcutNotes">
        <source>mac.settings.shortcutNotes</source>
        <translation>Show or hide the notes panel</translation>
    </message>
    <message id="mac.library.otherAccounts.title">
        <source>mac.library.otherAccounts.title</source>
        <translation>Meetings of other accounts</translation>
    </message>
    <message id="mac.library.otherAccounts.privateBody">
        <source>mac.library.otherAccounts.privateBody</source>
        <translation>Meetings recorded with other accounts stay on this computer but do not open. Those of an account with your same verified e-mail address can be read and taken over.</translation>
    </message>
    <message id="mac.library.otherAccounts.privateHelp">
        <source>mac.library.otherAccounts.privateHelp</source>
        <translation>Meetings recorded on this computer with other accounts</translation>
    </message>
    <message id="mac.library.otherAccounts.notice %lld">
        <source>mac.library.otherAccounts.notice %lld</source>
        <translation>Other accounts: %1</translation>
    </message>
    <message id="mac.library.otherAccounts.none">
        <source>mac.library.otherAccounts.none</source>
        <translation>There are no meetings of other accounts on this computer.</translation>
    </message>
    <message id="mac.library.otherAccounts.count %lld">
        <source>mac.library.otherAccounts.count %lld</source>
        <translation>Meetings: %1</translation>
    </message>
    <message id="mac.library.otherAccounts.sameEmail">
        <source>mac.library.otherAccounts.sameEmail</source>
        <translation>Same e-mail address as your account</translation>
    </message>
    <message id="mac.library.otherAccounts.show">
        <source>mac.library.otherAccounts.show</source>
        <translation>Show</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOver">
        <source>mac.library.otherAccounts.takeOver</source>
        <translation>Take over</translation>
    </message>
    <message id="mac.library.otherAccounts.others %lld">
        <source>mac.library.otherAccounts.others %lld</source>
        <translation>Private meetings of other people: %1</translation>
    </message>
    <message id="mac.library.otherAccounts.notReadable">
        <source>mac.library.otherAccounts.notReadable</source>
        <translation>This account&apos;s meetings cannot be opened.</translation>
    </message>
    <message id="mac.library.otherAccounts.noText">
        <source>mac.library.otherAccounts.noText</source>
        <translation>No text to show.</translation>
    </message>
    <message id="mac.library.otherAccounts.readOnly">
        <source>mac.library.otherAccounts.readOnly</source>
        <translation>A meeting of another account of yours: read only.</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOver.title %lld %@">
        <source>mac.library.otherAccounts.takeOver.title %lld %@</source>
        <translation>Take over the meetings of %2 (%1)?</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOver.message">
        <source>mac.library.otherAccounts.takeOver.message</source>
        <translation>The meetings will move to your account and will not be sent to the CRM until you ask.</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOver.confirm">
        <source>mac.library.otherAccounts.takeOver.confirm</source>
        <translation>Take over</translation>
    </message>
    <message id="mac.trash.title">
        <source>mac.trash.title</source>
        <translation>Trash</translation>
    </message>
    <message id="mac.trash.help">
        <source>mac.trash.help</source>
        <translation>Meetings deleted in the last 30 days</translation>
    </message>
    <message id="mac.trash.subtitle %lld">
        <source>mac.trash.subtitle %lld</source>
        <translation>Meetings stay in the trash for %1 days, then they are deleted, except those never sent or with audio only on this computer.</translation>
    </message>
    <message id="mac.trash.empty">
        <source>mac.trash.empty</source>
        <translation>The trash is empty.</translation>
    </message>
    <message id="mac.trash.daysLeft %lld">
        <source>mac.trash.daysLeft %lld</source>
        <translation>Days left: %1</translation>
    </message>
    <message id="mac.trash.keptUntilDecision">
        <source>mac.trash.keptUntilDecision</source>
        <translation>Kept until you decide</translation>
    </message>
    <message id="mac.trash.tag.notDelivered">
        <source>mac.trash.tag.notDelivered</source>
        <translation>Never sent</translation>
    </message>
    <message id="mac.trash.tag.onlyLocal">
        <source>mac.trash.tag.onlyLocal</source>
        <translation>Audio only here</translation>
    </message>
    <message id="mac.trash.restore">
        <source>mac.trash.restore</source>
        <translation>Restore</translation>
    </message>
    <message id="mac.trash.purge">
        <source>mac.trash.purge</source>
        <translation>Delete</translation>
    </message>
    <message id="mac.trash.moveToTrash">
        <source>mac.trash.moveToTrash</source>
        <translation>Move to trash</translation>
    </message>
    <message id="mac.trash.moveToTrashMany %lld">
        <source>mac.trash.moveToTrashMany %lld</source>
        <translation>Move %1 to trash</translation>
    </message>
    <message id="mac.trash.confirm.title %@ %@">
        <source>mac.trash.confirm.title %@ %@</source>
        <translation>Move “%1” (%2) to the trash?</translation>
    </message>
    <message id="mac.trash.confirm.titleMany %lld">
        <source>mac.trash.confirm.titleMany %lld</source>
        <translation>Move %1 meetings to the trash?</translation>
    </message>
    <message id="mac.trash.confirm.message">
        <source>mac.trash.confirm.message</source>
        <translation>It stays in the trash for 30 days, then it is deleted.</translation>
    </message>
    <message id="mac.trash.confirm.messageMany">
        <source>mac.trash.confirm.messageMany</source>
        <translation>They stay in the trash for 30 days, then they are deleted.</translation>
    </message>
    <message id="mac.trash.confirm.strong.both">
        <source>mac.trash.confirm.strong.both</source>
        <translation>This meeting was never sent to the CRM and its audio exists only on this computer. It stays in the trash until you decide.</translation>
    </message>
    <message id="mac.trash.confirm.strong.notDelivered">
        <source>mac.trash.confirm.strong.notDelivered</source>
        <translation>This meeting was never sent to the CRM. It stays in the trash until you decide.</translation>
    </message>
    <message id="mac.trash.confirm.strong.onlyLocal">
        <source>mac.trash.confirm.strong.onlyLocal</source>
        <translation>This meeting&apos;s audio exists only on this computer. It stays in the trash until you decide.</translation>
    </message>
    <message id="mac.trash.confirm.many.notDelivered %lld">
        <source>mac.trash.confirm.many.notDelivered %lld</source>
        <translation>Never sent to the CRM: %1</translation>
    </message>
    <message id="mac.trash.confirm.many.onlyLocal %lld">
        <source>mac.trash.confirm.many.onlyLocal %lld</source>
        <translation>With audio only on this computer: %1</translation>
    </message>
    <message id="mac.trash.confirm.many.strongTail">
        <source>mac.trash.confirm.many.strongTail</source>
        <translation>These stay in the trash until you decide: automatic deletion leaves them alone.</translation>
    </message>
    <message id="mac.trash.purge.title %@">
        <source>mac.trash.purge.title %@</source>
        <translation>Delete “%1” permanently?</translation>
    </message>
    <message id="mac.trash.purge.titleMany %lld">
        <source>mac.trash.purge.titleMany %lld</source>
        <translation>Delete %1 meetings permanently?</translation>
    </message>
    <message id="mac.trash.purge.message">
        <source>mac.trash.purge.message</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message id="mac.trash.purge.confirm">
        <source>mac.trash.purge.confirm</source>
        <translation>Delete permanently</translation>
    </message>
    <message id="mac.trash.purge.strong.both">
        <source>mac.trash.purge.strong.both</source>
        <translation>This meeting was never sent to the CRM and its audio exists only on this computer: it will be lost entirely.</translation>
    </message>
    <message id="mac.trash.purge.strong.notDelivered">
        <source>mac.trash.purge.strong.notDelivered</source>
        <translation>This meeting was never sent to the CRM: it will be lost.</translation>
    </message>
    <message id="mac.trash.purge.strong.onlyLocal">
        <source>mac.trash.purge.strong.onlyLocal</source>
        <translation>This meeting&apos;s audio exists only on this computer: it will be lost.</translation>
    </message>
    <message id="mac.trash.purge.second.title">
        <source>mac.trash.purge.second.title</source>
        <translation>Really delete?</translation>
    </message>
    <message id="mac.trash.purge.second.message">
        <source>mac.trash.purge.second.message</source>
        <translation>Once deleted, the meeting can no longer be recovered or sent to the CRM.</translation>
    </message>
    <message id="mac.trash.purge.second.confirm">
        <source>mac.trash.purge.second.confirm</source>
        <translation>Delete anyway</translation>
    </message>
    <message id="mac.trash.blocked.title">
        <source>mac.trash.blocked.title</source>
        <translation>Not possible right now</translation>
    </message>
    <message id="mac.trash.failed.title">
        <source>mac.trash.failed.title</source>
        <translation>Something went wrong</translation>
    </message>
    <!-- Trascrizione dal vivo -->
    <message id="mac.live.title">
        <source>mac.live.title</source>
        <translation>Live transcript</translation>
    </message>
    <message id="mac.live.chip">
        <source>mac.live.chip</source>
        <translation>Live</translation>
    </message>
    <message id="mac.live.search.help">
        <source>mac.live.search.help</source>
        <translation>Search the transcript (Ctrl+F)</translation>
    </message>
    <message id="mac.live.close.help">
        <source>mac.live.close.help</source>
        <translation>Close the transcript</translation>
    </message>
    <message id="mac.live.focus.help">
        <source>mac.live.focus.help</source>
        <translation>Open in focus view</translation>
    </message>
    <message id="mac.live.focus.close.help">
        <source>mac.live.focus.close.help</source>
        <translation>Leave focus view</translation>
    </message>
    <message id="mac.live.smaller">
        <source>mac.live.smaller</source>
        <translation>Smaller text</translation>
    </message>
    <message id="mac.live.larger">
        <source>mac.live.larger</source>
        <translation>Larger text</translation>
    </message>
    <message id="mac.live.listening %@">
        <source>mac.live.listening %@</source>
        <translation>Listening to %1</translation>
    </message>
    <message id="mac.live.problem.mic">
        <source>mac.live.problem.mic</source>
        <translation>The microphone sends no audio: your side of the transcript has stopped.</translation>
    </message>
    <message id="mac.live.problem.system %@">
        <source>mac.live.problem.system %@</source>
        <translation>No audio from %1: their side of the transcript has stopped.</translation>
    </message>
    <message id="mac.live.search.placeholder">
        <source>mac.live.search.placeholder</source>
        <translation>Search the transcript</translation>
    </message>
    <message id="mac.live.search.count %lld %lld">
        <source>mac.live.search.count %lld %lld</source>
        <translation>%1 of %2</translation>
    </message>
    <message id="mac.live.search.none">
        <source>mac.live.search.none</source>
        <translation>No matches</translation>
    </message>
    <message id="mac.live.search.previous">
        <source>mac.live.search.previous</source>
        <translation>Previous match</translation>
    </message>
    <message id="mac.live.search.next">
        <source>mac.live.search.next</source>
        <translation>Next match (Enter)</translation>
    </message>
    <message id="mac.live.jumpToLive">
        <source>mac.live.jumpToLive</source>
        <translation>Back to live</translation>
    </message>
    <message id="mac.live.jumpToLive.count %lld">
        <source>mac.live.jumpToLive.count %lld</source>
        <translation>%1 new</translation>
    </message>
    <message id="mac.live.jumpToLive.help">
        <source>mac.live.jumpToLive.help</source>
        <translation>Scroll to the latest turn</translation>
    </message>
    <message id="mac.live.digest">
        <source>mac.live.digest</source>
        <translation>Live digest</translation>
    </message>
    <message id="mac.notes.liveSummary">
        <source>mac.notes.liveSummary</source>
        <translation>Summary</translation>
    </message>
    <message id="mac.live.empty.title">
        <source>mac.live.empty.title</source>
        <translation>No one has spoken yet</translation>
    </message>
    <message id="mac.live.empty.detail">
        <source>mac.live.empty.detail</source>
        <translation>Sentences appear here as they are spoken.</translation>
    </message>
    <message id="mac.live.empty.hint">
        <source>mac.live.empty.hint</source>
        <translation>The bars show the level of each track.</translation>
    </message>
    <message id="mac.live.empty.mic">
        <source>mac.live.empty.mic</source>
        <translation>Your microphone</translation>
    </message>
    <message id="mac.live.empty.system %@">
        <source>mac.live.empty.system %@</source>
        <translation>Audio of %1</translation>
    </message>
    <message id="mac.live.you">
        <source>mac.live.you</source>
        <translation>You</translation>
    </message>
    <message id="mac.live.turn.addToNotes">
        <source>mac.live.turn.addToNotes</source>
        <translation>Add to notes</translation>
    </message>
    <message id="mac.live.turn.added">
        <source>mac.live.turn.added</source>
        <translation>Added to notes</translation>
    </message>
    <message id="mac.live.turn.copy">
        <source>mac.live.turn.copy</source>
        <translation>Copy</translation>
    </message>
    <message id="mac.live.turn.mark">
        <source>mac.live.turn.mark</source>
        <translation>Mark</translation>
    </message>
    <message id="mac.live.turn.marked">
        <source>mac.live.turn.marked</source>
        <translation>Marked</translation>
    </message>
    <message id="mac.live.turn.unmark">
        <source>mac.live.turn.unmark</source>
        <translation>Remove mark</translation>
    </message>
    <message id="mac.live.bar.preparing">
        <source>mac.live.bar.preparing</source>
        <translation>Starting</translation>
    </message>
    <message id="mac.live.bar.preparingLine">
        <source>mac.live.bar.preparingLine</source>
        <translation>Live transcription is starting…</translation>
    </message>
    <message id="mac.live.bar.afterMeeting">
        <source>mac.live.bar.afterMeeting</source>
        <translation>After the call</translation>
    </message>
    <message id="mac.live.bar.noLiveLine">
        <source>mac.live.bar.noLiveLine</source>
        <translation>No live transcript: the full one comes when the meeting ends.</translation>
    </message>
    <message id="mac.live.bar.noLiveLine.localOnly">
        <source>mac.live.bar.noLiveLine.localOnly</source>
        <translation>No live transcript, nor one at the end: the recording stays in the library.</translation>
    </message>
    <message id="mac.live.bar.open.help">
        <source>mac.live.bar.open.help</source>
        <translation>Show the live transcript</translation>
    </message>
    <message id="mac.live.bar.close.help">
        <source>mac.live.bar.close.help</source>
        <translation>Hide the live transcript</translation>
    </message>
    <message id="mac.notes.liveWaiting">
        <source>mac.notes.liveWaiting</source>
        <translation>Waiting for the first sentence…</translation>
    </message>
    <message id="mac.notes.panelTitle">
        <source>mac.notes.panelTitle</source>
        <translation>Notes</translation>
    </message>
    <!-- Trascrizione dal vivo: perché manca -->
    <message id="mac.live.noLive.chip.macOS">
        <source>mac.live.noLive.chip.macOS</source>
        <translation>Not available here</translation>
    </message>
    <message id="mac.live.noLive.chip.model">
        <source>mac.live.noLive.chip.model</source>
        <translation>No speech model</translation>
    </message>
    <message id="mac.live.noLive.chip.modelDamaged">
        <source>mac.live.noLive.chip.modelDamaged</source>
        <translation>Speech model damaged</translation>
    </message>
    <message id="mac.live.noLive.title.macOS">
        <source>mac.live.noLive.title.macOS</source>
        <translation>Live transcription isn&apos;t available on this computer</translation>
    </message>
    <message id="mac.live.noLive.title.model">
        <source>mac.live.noLive.title.model</source>
        <translation>No speech model for the meeting&apos;s language</translation>
    </message>
    <message id="mac.live.noLive.title.modelDamaged">
        <source>mac.live.noLive.title.modelDamaged</source>
        <translation>The speech model fails its check</translation>
    </message>
    <message id="mac.live.noLive.detail.macOS">
        <source>mac.live.noLive.detail.macOS</source>
        <translation>The meeting is recorded as usual; the transcript comes when it ends.</translation>
    </message>
    <message id="mac.live.noLive.detail.model">
        <source>mac.live.noLive.detail.model</source>
        <translation>Live recognition has no model for this language. Recording goes on and the chosen service transcribes the meeting when it ends.</translation>
    </message>
    <message id="mac.live.noLive.detail.model.onDevice">
        <source>mac.live.noLive.detail.model.onDevice</source>
        <translation>The speech model for this language isn&apos;t installed on this computer. Recording goes on without a live transcript.</translation>
    </message>
    <message id="mac.live.noLive.detail.modelDamaged">
        <source>mac.live.noLive.detail.modelDamaged</source>
        <translation>This computer&apos;s speech model is damaged: it is not loaded, and the recording goes on without a live transcript.</translation>
    </message>
    <message id="mac.live.noLive.detail.localOnly">
        <source>mac.live.noLive.detail.localOnly</source>
        <translation>The meeting is recorded as usual and stays on this computer: this installation doesn&apos;t send it to a service that would transcribe it.</translation>
    </message>
    <message id="mac.live.noLive.step.stop.localOnly">
        <source>mac.live.noLive.step.stop.localOnly</source>
        <translation>At the end: the recording stays in the library, without a transcript.</translation>
    </message>
    <message id="mac.live.noLive.step.after.localOnly">
        <source>mac.live.noLive.step.after.localOnly</source>
        <translation>Afterwards: you find it in the library, with your notes.</translation>
    </message>
    <message id="mac.live.noLive.step.after.localOnlyModel">
        <source>mac.live.noLive.step.after.localOnlyModel</source>
        <translation>Afterwards: with the speech model installed you transcribe it on this computer from the library, and the next meetings have a live transcript.</translation>
    </message>
    <message id="mac.live.noLive.step.now">
        <source>mac.live.noLive.step.now</source>
        <translation>Now: the whole meeting is being recorded.</translation>
    </message>
    <message id="mac.live.noLive.step.stop">
        <source>mac.live.noLive.step.stop</source>
        <translation>At the end: the full transcript is prepared.</translation>
    </message>
    <message id="mac.live.noLive.step.stop.onDevice">
        <source>mac.live.noLive.step.stop.onDevice</source>
        <translation>At the end: the transcript is made on this computer, with the models it has.</translation>
    </message>
    <message id="mac.live.noLive.step.stop.modelDamaged">
        <source>mac.live.noLive.step.stop.modelDamaged</source>
        <translation>At the end: the recording stays in the library, to be transcribed once the model is mended.</translation>
    </message>
    <message id="mac.live.noLive.step.after">
        <source>mac.live.noLive.step.after</source>
        <translation>Afterwards: notes and summary arrive with the transcript.</translation>
    </message>
    <message id="mac.live.noLive.step.after.onDevice">
        <source>mac.live.noLive.step.after.onDevice</source>
        <translation>Afterwards: with the model installed, your next meeting gets a live transcript.</translation>
    </message>
    <message id="mac.live.noLive.step.after.modelDamaged">
        <source>mac.live.noLive.step.after.modelDamaged</source>
        <translation>Afterwards: with the model mended or replaced, the next meeting has its live transcript.</translation>
    </message>
    <message id="mac.live.noLive.openSettings">
        <source>mac.live.noLive.openSettings</source>
        <translation>Open settings</translation>
    </message>
    <message id="mac.live.noLive.dismiss">
        <source>mac.live.noLive.dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <!-- Pannello di vetro -->
    <message id="mac.glass.dragHandle">
        <source>mac.glass.dragHandle</source>
        <translation>Drag to move the panel</translation>
    </message>
    <message id="mac.glass.clickThroughBadge %@">
        <source>mac.glass.clickThroughBadge %@</source>
        <translation>Click-through · %1</translation>
    </message>
    <message id="mac.glass.clickThrough.on">
        <source>mac.glass.clickThrough.on</source>
        <translation>Clicks pass through the panel</translation>
    </message>
    <message id="mac.glass.level">
        <source>mac.glass.level</source>
        <translation>Glass</translation>
    </message>
    <message id="mac.glass.level.help">
        <source>mac.glass.level.help</source>
        <translation>Panel transparency</translation>
    </message>
    <message id="mac.glass.level.full">
        <source>mac.glass.level.full</source>
        <translation>Solid</translation>
    </message>
    <message id="mac.glass.level.glass">
        <source>mac.glass.level.glass</source>
        <translation>Glass</translation>
    </message>
    <message id="mac.glass.level.clear">
        <source>mac.glass.level.clear</source>
        <translation>Clear</translation>
    </message>
    <message id="mac.glass.level.clearShort">
        <source>mac.glass.level.clearShort</source>
        <translation>Clear</translation>
    </message>
    <message id="mac.glass.systemReducedTransparency">
        <source>mac.glass.systemReducedTransparency</source>
        <translation>The system reduces transparency: the panel stays solid.</translation>
    </message>
    <message id="mac.glass.fade">
        <source>mac.glass.fade</source>
        <translation>Fade under the pointer</translation>
    </message>
    <message id="mac.glass.clickThrough.menu %@">
        <source>mac.glass.clickThrough.menu %@</source>
        <translation>Let clicks through (%1)</translation>
    </message>
    <message id="mac.glass.hide.menu %@">
        <source>mac.glass.hide.menu %@</source>
        <translation>Hide the panel (%1)</translation>
    </message>
    <message id="mac.glass.closePanel">
        <source>mac.glass.closePanel</source>
        <translation>Close the panel</translation>
    </message>
    <!-- Impostazioni: trascrizione dal vivo e pannello -->
    <message id="mac.settings.live.section">
        <source>mac.settings.live.section</source>
        <translation>Live transcript</translation>
    </message>
    <message id="mac.settings.live.needsMacOS26">
        <source>mac.settings.live.needsMacOS26</source>
        <translation>This computer has no Italian speech model: live transcription, always in Italian, won&apos;t start and the text comes when the meeting ends.</translation>
    </message>
    <message id="mac.settings.live.modelDamaged">
        <source>mac.settings.live.modelDamaged</source>
        <translation>This computer&apos;s Italian speech model is damaged: live transcription does not start until you mend or replace it, and the text comes at the end of the meeting.</translation>
    </message>
    <message id="mac.settings.live.modelDamaged.localOnly">
        <source>mac.settings.live.modelDamaged.localOnly</source>
        <translation>This computer&apos;s Italian speech model is damaged: live transcription does not start until you mend or replace it, and until then meetings stay without a transcript.</translation>
    </message>
    <message id="mac.settings.live.needsModel.localOnly">
        <source>mac.settings.live.needsModel.localOnly</source>
        <translation>This computer has no Italian speech model: live transcription, always in Italian, won&apos;t start, and without the model meetings stay without a transcript.</translation>
    </message>
    <message id="mac.settings.live.open">
        <source>mac.settings.live.open</source>
        <translation>When recording starts</translation>
    </message>
    <message id="mac.settings.live.open.detail">
        <source>mac.settings.live.open.detail</source>
        <translation>Whether the transcript opens in the panel by itself.</translation>
    </message>
    <message id="mac.settings.live.open.closed">
        <source>mac.settings.live.open.closed</source>
        <translation>Closed</translation>
    </message>
    <message id="mac.settings.live.open.open">
        <source>mac.settings.live.open.open</source>
        <translation>Open</translation>
    </message>
    <message id="mac.settings.live.placement">
        <source>mac.settings.live.placement</source>
        <translation>Placement</translation>
    </message>
    <message id="mac.settings.live.placement.detail %lld">
        <source>mac.settings.live.placement.detail %lld</source>
        <translation>Automatic: beside the notes when the panel can be at least %1 pixels wide, otherwise below.</translation>
    </message>
    <message id="mac.settings.live.placement.automatic">
        <source>mac.settings.live.placement.automatic</source>
        <translation>Automatic</translation>
    </message>
    <message id="mac.settings.live.placement.side">
        <source>mac.settings.live.placement.side</source>
        <translation>Beside</translation>
    </message>
    <message id="mac.settings.live.placement.below">
        <source>mac.settings.live.placement.below</source>
        <translation>Below</translation>
    </message>
    <message id="mac.settings.live.size">
        <source>mac.settings.live.size</source>
        <translation>Text size</translation>
    </message>
    <message id="mac.settings.live.size.detail">
        <source>mac.settings.live.size.detail</source>
        <translation>For the sentences of the live transcript.</translation>
    </message>
    <message id="mac.settings.live.size.normal">
        <source>mac.settings.live.size.normal</source>
        <translation>Normal</translation>
    </message>
    <message id="mac.settings.live.size.large">
        <source>mac.settings.live.size.large</source>
        <translation>Large</translation>
    </message>
    <message id="mac.settings.live.size.xlarge">
        <source>mac.settings.live.size.xlarge</source>
        <translation>Extra large</translation>
    </message>
    <message id="mac.settings.live.partials">
        <source>mac.settings.live.partials</source>
        <translation>Partial results</translation>
    </message>
    <message id="mac.settings.live.partials.detail">
        <source>mac.settings.live.partials.detail</source>
        <translation>Shows the words still being recognised, in a paler ink.</translation>
    </message>
    <message id="mac.settings.live.preview">
        <source>mac.settings.live.preview</source>
        <translation>Preview</translation>
    </message>
    <message id="mac.settings.live.preview.them">
        <source>mac.settings.live.preview.them</source>
        <translation>Client</translation>
    </message>
    <message id="mac.settings.live.preview.themFinal">
        <source>mac.settings.live.preview.themFinal</source>
        <translation>We need a proposal by Friday</translation>
    </message>
    <message id="mac.settings.live.preview.themVolatile">
        <source>mac.settings.live.preview.themVolatile</source>
        <translation>with pricing for twenty people</translation>
    </message>
    <message id="mac.settings.live.preview.me">
        <source>mac.settings.live.preview.me</source>
        <translation>Sure, I&apos;ll send it on Thursday.</translation>
    </message>
    <message id="mac.settings.glass.section">
        <source>mac.settings.glass.section</source>
        <translation>Glass panel</translation>
    </message>
    <message id="mac.settings.glass.level">
        <source>mac.settings.glass.level</source>
        <translation>Glass level</translation>
    </message>
    <message id="mac.settings.glass.level.detail">
        <source>mac.settings.glass.level.detail</source>
        <translation>How much of the windows behind the panel shows through.</translation>
    </message>
    <message id="mac.settings.glass.fade.detail">
        <source>mac.settings.glass.fade.detail</source>
        <translation>Under the pointer the panel turns almost transparent; hold Alt to see it.</translation>
    </message>
    <message id="mac.settings.glass.share">
        <source>mac.settings.glass.share</source>
        <translation>Hide from screen sharing</translation>
    </message>
    <message id="mac.settings.glass.share.detail">
        <source>mac.settings.glass.share.detail</source>
        <translation>On Linux a window can&apos;t keep itself out of screen sharing: the option has no effect.</translation>
    </message>
    <message id="mac.settings.shortcutPanelVisibility">
        <source>mac.settings.shortcutPanelVisibility</source>
        <translation>Show or hide the panel</translation>
    </message>
    <message id="mac.settings.glass.hide.detail">
        <source>mac.settings.glass.hide.detail</source>
        <translation>While recording, from any application.</translation>
    </message>
    <message id="mac.settings.shortcutClickThrough">
        <source>mac.settings.shortcutClickThrough</source>
        <translation>Click-through</translation>
    </message>
    <message id="mac.settings.glass.clickThrough.detail">
        <source>mac.settings.glass.clickThrough.detail</source>
        <translation>Clicks reach the windows behind the panel; to leave, rest the pointer on its edge.</translation>
    </message>
    <message id="mac.settings.glass.note">
        <source>mac.settings.glass.note</source>
        <translation>Some Wayland desktops keep the panel neither on top nor on every workspace, and there it offers no click-through.</translation>
    </message>
    <!-- Finestra dell'area di notifica e aggiornamenti -->
    <message id="mac.menubar.configMissing %@">
        <source>mac.menubar.configMissing %@</source>
        <translation>Configuration missing: %1</translation>
    </message>
    <message id="mac.quit.saving">
        <source>mac.quit.saving</source>
        <translation>Saving the meeting before quitting…</translation>
    </message>
    <message id="mac.menubar.signInPitch">
        <source>mac.menubar.signInPitch</source>
        <translation>Sign in with your account to record meetings and send them to the CRM.</translation>
    </message>
    <message id="mac.common.signIn">
        <source>mac.common.signIn</source>
        <translation>Sign in</translation>
    </message>
    <message id="mac.common.signOut">
        <source>mac.common.signOut</source>
        <translation>Sign out</translation>
    </message>
    <message id="mac.suggestion.callInProgress">
        <source>mac.suggestion.callInProgress</source>
        <translation>Call in progress</translation>
    </message>
    <message id="mac.suggestion.fromCalendar">
        <source>mac.suggestion.fromCalendar</source>
        <translation>From your calendar</translation>
    </message>
    <message id="mac.suggestion.startsIn %lld">
        <source>mac.suggestion.startsIn %lld</source>
        <translation>Starts in %1 min</translation>
    </message>
    <message id="mac.menubar.startRecording">
        <source>mac.menubar.startRecording</source>
        <translation>Start recording</translation>
    </message>
    <message id="mac.menubar.startHelp %@">
        <source>mac.menubar.startHelp %@</source>
        <translation>Start recording (%1)</translation>
    </message>
    <message id="mac.menubar.recordMeeting">
        <source>mac.menubar.recordMeeting</source>
        <translation>Record a meeting</translation>
    </message>
    <message id="mac.menubar.notInCalendar">
        <source>mac.menubar.notInCalendar</source>
        <translation>Not in your calendar?</translation>
    </message>
    <message id="mac.menubar.titleOptional">
        <source>mac.menubar.titleOptional</source>
        <translation>Title (optional)</translation>
    </message>
    <message id="mac.menubar.meetingTitle">
        <source>mac.menubar.meetingTitle</source>
        <translation>Meeting title</translation>
    </message>
    <message id="mac.menubar.record">
        <source>mac.menubar.record</source>
        <translation>Record</translation>
    </message>
    <message id="mac.menubar.autonomy %@">
        <source>mac.menubar.autonomy %@</source>
        <translation>Room for about %1 of recording</translation>
    </message>
    <message id="mac.session.unsavedCount %lld">
        <source>mac.session.unsavedCount %lld</source>
        <translation>Unsaved meetings: %1</translation>
    </message>
    <message id="mac.session.rescueFailed">
        <source>mac.session.rescueFailed</source>
        <translation>The safety copy could not be written: keep the app open until the save succeeds.</translation>
    </message>
    <message id="mac.session.rescueReduced">
        <source>mac.session.rescueReduced</source>
        <translation>The safety copy is partial: notes and transcript are safe, some details are not.</translation>
    </message>
    <message id="mac.copilot.ready">
        <source>mac.copilot.ready</source>
        <translation>The real-time coach is ready for the next meeting.</translation>
    </message>
    <message id="mac.menubar.recents">
        <source>mac.menubar.recents</source>
        <translation>Recent</translation>
    </message>
    <message id="mac.template.picker">
        <source>mac.template.picker</source>
        <translation>Note template</translation>
    </message>
    <message id="mac.template.none">
        <source>mac.template.none</source>
        <translation>No template</translation>
    </message>
    <message id="mac.template.pickerHelp">
        <source>mac.template.pickerHelp</source>
        <translation>The template shapes the meeting&apos;s notes and summary.</translation>
    </message>
    <message id="mac.common.copied">
        <source>mac.common.copied</source>
        <translation>Copied</translation>
    </message>
    <message id="mac.update.available %@">
        <source>mac.update.available %@</source>
        <translation>Version %1 is available</translation>
    </message>
    <message id="mac.update.download">
        <source>mac.update.download</source>
        <translation>Download</translation>
    </message>
    <message id="mac.nav.signedInAs">
        <source>mac.nav.signedInAs</source>
        <translation>Signed in as</translation>
    </message>
    <message id="mac.menubar.openLibrary">
        <source>mac.menubar.openLibrary</source>
        <translation>Open the library</translation>
    </message>
    <message id="mac.nav.settings">
        <source>mac.nav.settings</source>
        <translation>Settings</translation>
    </message>
    <message id="mac.menubar.quitApp">
        <source>mac.menubar.quitApp</source>
        <translation>Quit</translation>
    </message>
    <message id="mac.menubar.finish">
        <source>mac.menubar.finish</source>
        <translation>Finish recording</translation>
    </message>
    <!-- Deal sheet and CRM picker -->
    <message id="mac.copilot.deal.unnamed">
        <source>mac.copilot.deal.unnamed</source>
        <translation>Unnamed deal</translation>
    </message>
    <message id="mac.copilot.sheet.noDeal">
        <source>mac.copilot.sheet.noDeal</source>
        <translation>No deal is linked to this call.</translation>
    </message>
    <message id="mac.copilot.sheet.loading">
        <source>mac.copilot.sheet.loading</source>
        <translation>Loading the deal sheet…</translation>
    </message>
    <message id="mac.detail.openInCrm">
        <source>mac.detail.openInCrm</source>
        <translation>Open in CRM</translation>
    </message>
    <message id="mac.copilot.sheet.nextAction">
        <source>mac.copilot.sheet.nextAction</source>
        <translation>Next action</translation>
    </message>
    <message id="mac.copilot.sheet.nextActionWithDate">
        <source>mac.copilot.sheet.nextActionWithDate</source>
        <translation>%1 by %2</translation>
    </message>
    <message id="mac.copilot.sheet.brief">
        <source>mac.copilot.sheet.brief</source>
        <translation>Pre-call brief</translation>
    </message>
    <message id="mac.copilot.sheet.brief.generating">
        <source>mac.copilot.sheet.brief.generating</source>
        <translation>Preparing the brief…</translation>
    </message>
    <message id="mac.copilot.sheet.brief.none">
        <source>mac.copilot.sheet.brief.none</source>
        <translation>No brief for this deal yet. Generate one to get the call&apos;s context.</translation>
    </message>
    <message id="mac.copilot.sheet.brief.floor">
        <source>mac.copilot.sheet.brief.floor</source>
        <translation>A new brief can be generated from %1</translation>
    </message>
    <message id="mac.copilot.sheet.brief.generatedAt">
        <source>mac.copilot.sheet.brief.generatedAt</source>
        <translation>Generated %1</translation>
    </message>
    <message id="mac.copilot.sheet.brief.generatedAtWithFloor">
        <source>mac.copilot.sheet.brief.generatedAtWithFloor</source>
        <translation>Generated %1 · can be regenerated from %2</translation>
    </message>
    <message id="mac.copilot.sheet.brief.regenerate">
        <source>mac.copilot.sheet.brief.regenerate</source>
        <translation>Regenerate</translation>
    </message>
    <message id="mac.copilot.sheet.brief.regenerate.help">
        <source>mac.copilot.sheet.brief.regenerate.help</source>
        <translation>Prepare a new brief from the latest CRM data</translation>
    </message>
    <message id="mac.copilot.sheet.statusSummary">
        <source>mac.copilot.sheet.statusSummary</source>
        <translation>Deal status</translation>
    </message>
    <message id="mac.copilot.sheet.error">
        <source>mac.copilot.sheet.error</source>
        <translation>The sheet could not be loaded: %1</translation>
    </message>
    <message id="mac.copilot.action.retry">
        <source>mac.copilot.action.retry</source>
        <translation>Retry</translation>
    </message>
    <message id="mac.copilot.sheet.stakeholders">
        <source>mac.copilot.sheet.stakeholders</source>
        <translation>Stakeholders</translation>
    </message>
    <message id="mac.copilot.sheet.unnamedContact">
        <source>mac.copilot.sheet.unnamedContact</source>
        <translation>Unnamed contact</translation>
    </message>
    <message id="mac.copilot.sheet.inCall">
        <source>mac.copilot.sheet.inCall</source>
        <translation>On the call</translation>
    </message>
    <message id="mac.copilot.sheet.interactions">
        <source>mac.copilot.sheet.interactions</source>
        <translation>Recent interactions</translation>
    </message>
    <message id="mac.copilot.sheet.noInteractions">
        <source>mac.copilot.sheet.noInteractions</source>
        <translation>No recent interactions.</translation>
    </message>
    <message id="mac.copilot.sheet.interaction">
        <source>mac.copilot.sheet.interaction</source>
        <translation>Interaction</translation>
    </message>
    <message id="mac.copilot.sheet.emailInbound">
        <source>mac.copilot.sheet.emailInbound</source>
        <translation>Email received</translation>
    </message>
    <message id="mac.copilot.sheet.emailOutbound">
        <source>mac.copilot.sheet.emailOutbound</source>
        <translation>Email sent</translation>
    </message>
    <message id="mac.copilot.sheet.transcript">
        <source>mac.copilot.sheet.transcript</source>
        <translation>Latest transcript</translation>
    </message>
    <message id="mac.copilot.sheet.open">
        <source>mac.copilot.sheet.open</source>
        <translation>Open</translation>
    </message>
    <message id="mac.picker.title">
        <source>mac.picker.title</source>
        <translation>CRM</translation>
    </message>
    <message id="mac.detail.link">
        <source>mac.detail.link</source>
        <translation>Link to a deal or contact</translation>
    </message>
    <message id="mac.picker.live.title">
        <source>mac.picker.live.title</source>
        <translation>Link the call to a deal</translation>
    </message>
    <message id="mac.picker.subtitle">
        <source>mac.picker.subtitle</source>
        <translation>Search the CRM and choose this meeting&apos;s deal or contact.</translation>
    </message>
    <message id="mac.picker.live.subtitle">
        <source>mac.picker.live.subtitle</source>
        <translation>Search the CRM and choose the deal this call is about.</translation>
    </message>
    <message id="mac.picker.searchPlaceholder">
        <source>mac.picker.searchPlaceholder</source>
        <translation>Search deals, contacts, companies…</translation>
    </message>
    <message id="mac.picker.removeLink">
        <source>mac.picker.removeLink</source>
        <translation>Remove link</translation>
    </message>
    <message id="mac.picker.typeToSearch">
        <source>mac.picker.typeToSearch</source>
        <translation>Type at least two letters to search the CRM.</translation>
    </message>
    <message id="mac.picker.noResults">
        <source>mac.picker.noResults</source>
        <translation>No results.</translation>
    </message>
    <message id="mac.picker.live.onlyDeal">
        <source>mac.picker.live.onlyDeal</source>
        <translation>During the call you can link a deal only.</translation>
    </message>
    <message id="mac.picker.onlyDealOrContact">
        <source>mac.picker.onlyDealOrContact</source>
        <translation>You can link a deal or a contact only.</translation>
    </message>
    <message id="mac.picker.live.notRecording">
        <source>mac.picker.live.notRecording</source>
        <translation>The recording has ended: the call can no longer be linked.</translation>
    </message>
    <message id="mac.entity.deal">
        <source>mac.entity.deal</source>
        <translation>Deal</translation>
    </message>
    <message id="mac.entity.contact">
        <source>mac.entity.contact</source>
        <translation>Contact</translation>
    </message>
    <message id="mac.entity.company">
        <source>mac.entity.company</source>
        <translation>Company</translation>
    </message>
    <message id="mac.entity.transcript">
        <source>mac.entity.transcript</source>
        <translation>Transcript</translation>
    </message>
    <message id="mac.entity.other">
        <source>mac.entity.other</source>
        <translation>Other</translation>
    </message>
    <message id="mac.copilot.keyShort.goals">
        <source>mac.copilot.keyShort.goals</source>
        <translation>Goals</translation>
    </message>
    <message id="mac.copilot.keyShort.decisionCriteria">
        <source>mac.copilot.keyShort.decisionCriteria</source>
        <translation>Criteria</translation>
    </message>
    <message id="mac.copilot.keyShort.decisionMaker">
        <source>mac.copilot.keyShort.decisionMaker</source>
        <translation>Decision maker</translation>
    </message>
    <message id="mac.copilot.keyShort.urgency">
        <source>mac.copilot.keyShort.urgency</source>
        <translation>Urgency</translation>
    </message>
    <message id="mac.copilot.keyShort.budget">
        <source>mac.copilot.keyShort.budget</source>
        <translation>Budget</translation>
    </message>
    <message id="mac.copilot.keyShort.competition">
        <source>mac.copilot.keyShort.competition</source>
        <translation>Competition</translation>
    </message>
    <message id="mac.copilot.key.goals">
        <source>mac.copilot.key.goals</source>
        <translation>Customer goals</translation>
    </message>
    <message id="mac.copilot.key.decisionCriteria">
        <source>mac.copilot.key.decisionCriteria</source>
        <translation>Decision criteria</translation>
    </message>
    <message id="mac.copilot.key.decisionMaker">
        <source>mac.copilot.key.decisionMaker</source>
        <translation>Who decides</translation>
    </message>
    <message id="mac.copilot.key.urgency">
        <source>mac.copilot.key.urgency</source>
        <translation>Urgency and timing</translation>
    </message>
    <message id="mac.copilot.key.budget">
        <source>mac.copilot.key.budget</source>
        <translation>Available budget</translation>
    </message>
    <message id="mac.copilot.key.competition">
        <source>mac.copilot.key.competition</source>
        <translation>Alternatives and competitors</translation>
    </message>
    <message id="mac.copilot.objectionType.price">
        <source>mac.copilot.objectionType.price</source>
        <translation>price</translation>
    </message>
    <message id="mac.copilot.objectionType.timing">
        <source>mac.copilot.objectionType.timing</source>
        <translation>timing</translation>
    </message>
    <message id="mac.copilot.objectionType.authority">
        <source>mac.copilot.objectionType.authority</source>
        <translation>authority</translation>
    </message>
    <message id="mac.copilot.objectionType.competitor">
        <source>mac.copilot.objectionType.competitor</source>
        <translation>competitor</translation>
    </message>
    <message id="mac.copilot.objectionType.trust">
        <source>mac.copilot.objectionType.trust</source>
        <translation>trust</translation>
    </message>
    <message id="mac.copilot.objectionType.noNeed">
        <source>mac.copilot.objectionType.noNeed</source>
        <translation>no need</translation>
    </message>
    <message id="mac.copilot.objectionType.other">
        <source>mac.copilot.objectionType.other</source>
        <translation>other</translation>
    </message>
    <message id="mac.copilot.unavailable.needsMacOS26">
        <source>mac.copilot.unavailable.needsMacOS26</source>
        <translation>Live coaching needs an Italian speech model</translation>
    </message>
    <message id="mac.copilot.unavailable.dealExcluded">
        <source>mac.copilot.unavailable.dealExcluded</source>
        <translation>This deal is excluded from coaching</translation>
    </message>
    <message id="mac.copilot.unavailable.dealForbidden">
        <source>mac.copilot.unavailable.dealForbidden</source>
        <translation>You don't have access to this deal</translation>
    </message>
    <message id="mac.copilot.unavailable.notSignedIn">
        <source>mac.copilot.unavailable.notSignedIn</source>
        <translation>Sign in to use the coach</translation>
    </message>
    <message id="mac.copilot.unavailable.salesMethodNotEnabled">
        <source>mac.copilot.unavailable.salesMethodNotEnabled</source>
        <translation>The sales method is not enabled for your team</translation>
    </message>
    <message id="mac.copilot.unavailable.aiConsentMissing">
        <source>mac.copilot.unavailable.aiConsentMissing</source>
        <translation>AI consent is missing</translation>
    </message>
    <message id="mac.copilot.unavailable.serverUnavailable">
        <source>mac.copilot.unavailable.serverUnavailable</source>
        <translation>The coach can't be reached</translation>
    </message>
    <message id="mac.settings.tab.general">
        <source>mac.settings.tab.general</source>
        <translation>General</translation>
    </message>
    <message id="mac.settings.tab.transcription">
        <source>mac.settings.tab.transcription</source>
        <translation>Transcription</translation>
    </message>
    <message id="mac.settings.tab.talvo">
        <source>mac.settings.tab.talvo</source>
        <translation>Coach</translation>
    </message>
    <message id="mac.settings.tab.permissions">
        <source>mac.settings.tab.permissions</source>
        <translation>Permissions</translation>
    </message>
    <message id="mac.settings.tab.account">
        <source>mac.settings.tab.account</source>
        <translation>Account</translation>
    </message>
    <message id="mac.common.aiNotes">
        <source>mac.common.aiNotes</source>
        <translation>AI notes</translation>
    </message>
    <message id="mac.session.liveUnsupported">
        <source>mac.session.liveUnsupported</source>
        <translation>The live summary needs a speech model for the meeting language on this computer.</translation>
    </message>
    <message id="mac.engine.onDevice">
        <source>mac.engine.onDevice</source>
        <translation>On this computer</translation>
    </message>
    <message id="mac.engine.onDevice.detail">
        <source>mac.engine.onDevice.detail</source>
        <translation>The audio is transcribed on this computer with the installed speech model: it never leaves the computer.</translation>
    </message>
    <message id="mac.engine.scribe.detail">
        <source>mac.engine.scribe.detail</source>
        <translation>The audio is sent to the CRM and transcribed by ElevenLabs Scribe, which tells the speakers apart.</translation>
    </message>
    <message id="mac.engine.xai.detail">
        <source>mac.engine.xai.detail</source>
        <translation>The audio is sent to the CRM and transcribed by xAI&apos;s speech service.</translation>
    </message>
    <message id="mac.engine.whisper.detail">
        <source>mac.engine.whisper.detail</source>
        <translation>The audio is sent to the CRM and transcribed by OpenAI Whisper.</translation>
    </message>
    <message id="mac.settings.engine">
        <source>mac.settings.engine</source>
        <translation>Transcription engine</translation>
    </message>
    <message id="mac.settings.transcribeWith">
        <source>mac.settings.transcribeWith</source>
        <translation>Transcribe with</translation>
    </message>
    <message id="mac.settings.engineUnavailable %@">
        <source>mac.settings.engineUnavailable %@</source>
        <translation>%1 (needs a speech model for the language)</translation>
    </message>
    <message id="mac.settings.performance">
        <source>mac.settings.performance</source>
        <translation>Performance</translation>
    </message>
    <message id="mac.settings.lightweightCalls">
        <source>mac.settings.lightweightCalls</source>
        <translation>Lightweight calls</translation>
    </message>
    <message id="mac.settings.lightweightCalls.detail">
        <source>mac.settings.lightweightCalls.detail</source>
        <translation>Draws the transcript panel solid, without glass: less work for the graphics card during calls.</translation>
    </message>
    <message id="mac.settings.liveSummary">
        <source>mac.settings.liveSummary</source>
        <translation>Live summary</translation>
    </message>
    <message id="mac.settings.liveSummary.detail">
        <source>mac.settings.liveSummary.detail</source>
        <translation>Keeps a short summary of the meeting up to date while recording.</translation>
    </message>
    <message id="mac.settings.privacy">
        <source>mac.settings.privacy</source>
        <translation>Privacy</translation>
    </message>
    <message id="mac.settings.audioStaysOnMac">
        <source>mac.settings.audioStaysOnMac</source>
        <translation>The audio stays on this computer</translation>
    </message>
    <message id="mac.settings.audioGoesToCrm">
        <source>mac.settings.audioGoesToCrm</source>
        <translation>The audio goes to the CRM</translation>
    </message>
    <message id="mac.settings.localDiarizationWarning">
        <source>mac.settings.localDiarizationWarning</source>
        <translation>On this computer speakers are told apart by track only: you and the other participants.</translation>
    </message>
    <message id="mac.settings.languageSection">
        <source>mac.settings.languageSection</source>
        <translation>Language</translation>
    </message>
    <message id="mac.settings.meetingLanguage">
        <source>mac.settings.meetingLanguage</source>
        <translation>Meeting language</translation>
    </message>
    <message id="mac.settings.copilot.section">
        <source>mac.settings.copilot.section</source>
        <translation>Coach</translation>
    </message>
    <message id="mac.settings.copilot.toggle">
        <source>mac.settings.copilot.toggle</source>
        <translation>Coach during calls</translation>
    </message>
    <message id="mac.settings.copilot.detail">
        <source>mac.settings.copilot.detail</source>
        <translation>Suggests questions and flags objections while you talk.</translation>
    </message>
    <message id="mac.settings.copilot.default.unknown">
        <source>mac.settings.copilot.default.unknown</source>
        <translation>Your team&apos;s default is not known yet.</translation>
    </message>
    <message id="mac.settings.copilot.default.on">
        <source>mac.settings.copilot.default.on</source>
        <translation>On for your team unless you choose otherwise.</translation>
    </message>
    <message id="mac.settings.copilot.default.off">
        <source>mac.settings.copilot.default.off</source>
        <translation>Off for your team unless you choose otherwise.</translation>
    </message>
    <message id="mac.settings.copilot.live">
        <source>mac.settings.copilot.live</source>
        <translation>Live transcription</translation>
    </message>
    <message id="mac.settings.copilot.live.detail">
        <source>mac.settings.copilot.live.detail</source>
        <translation>The coach works on the call&apos;s live transcript.</translation>
    </message>
    <message id="mac.settings.copilot.live.ok">
        <source>mac.settings.copilot.live.ok</source>
        <translation>Available</translation>
    </message>
    <message id="mac.settings.copilot.live.missing">
        <source>mac.settings.copilot.live.missing</source>
        <translation>Speech model missing</translation>
    </message>
    <message id="mac.copilot.line.rateLimited">
        <source>mac.copilot.line.rateLimited</source>
        <translation>The coach is paused: too many requests, it resumes shortly.</translation>
    </message>
    <message id="mac.copilot.privacy">
        <source>mac.copilot.privacy</source>
        <translation>The coach only receives the call&apos;s text, never the audio.</translation>
    </message>
    <message id="mac.settings.copilot.frequency">
        <source>mac.settings.copilot.frequency</source>
        <translation>Frequency</translation>
    </message>
    <message id="mac.settings.copilot.zef">
        <source>mac.settings.copilot.zef</source>
        <translation>The coach&apos;s answers come from the CRM&apos;s answer engine.</translation>
    </message>
    <message id="mac.settings.copilot.freq.everyTwoMinutes">
        <source>mac.settings.copilot.freq.everyTwoMinutes</source>
        <translation>Every two minutes</translation>
    </message>
    <message id="mac.settings.copilot.freq.everyTwoMinutes.detail">
        <source>mac.settings.copilot.freq.everyTwoMinutes.detail</source>
        <translation>At most one suggestion every two minutes.</translation>
    </message>
    <message id="mac.settings.copilot.freq.everyPause">
        <source>mac.settings.copilot.freq.everyPause</source>
        <translation>At every pause</translation>
    </message>
    <message id="mac.settings.copilot.freq.everyPause.detail">
        <source>mac.settings.copilot.freq.everyPause.detail</source>
        <translation>A suggestion whenever the conversation pauses.</translation>
    </message>
    <message id="mac.settings.copilot.freq.onRequestOnly">
        <source>mac.settings.copilot.freq.onRequestOnly</source>
        <translation>On request only</translation>
    </message>
    <message id="mac.settings.copilot.freq.onRequestOnly.detail">
        <source>mac.settings.copilot.freq.onRequestOnly.detail</source>
        <translation>No suggestions until you ask for one.</translation>
    </message>
    <message id="mac.settings.copilot.proposeDeal">
        <source>mac.settings.copilot.proposeDeal</source>
        <translation>Propose the deal from the calendar</translation>
    </message>
    <message id="mac.settings.copilot.proposeDeal.detail">
        <source>mac.settings.copilot.proposeDeal.detail</source>
        <translation>Looks for the deal of the event&apos;s attendees.</translation>
    </message>
    <message id="mac.settings.copilot.startupSilence">
        <source>mac.settings.copilot.startupSilence</source>
        <translation>Quiet start</translation>
    </message>
    <message id="mac.settings.copilot.startupSilence.detail">
        <source>mac.settings.copilot.startupSilence.detail</source>
        <translation>No suggestions in the first minutes of the call.</translation>
    </message>
    <message id="mac.settings.copilot.gateOff">
        <source>mac.settings.copilot.gateOff</source>
        <translation>The answer engine check is off for your team: suggestions come anyway.</translation>
    </message>
    <message id="mac.settings.copilot.menuBarSection">
        <source>mac.settings.copilot.menuBarSection</source>
        <translation>Tray icon</translation>
    </message>
    <message id="mac.settings.copilot.menuBar">
        <source>mac.settings.copilot.menuBar</source>
        <translation>Coach signal in the icon</translation>
    </message>
    <message id="mac.settings.copilot.menuBar.detail">
        <source>mac.settings.copilot.menuBar.detail</source>
        <translation>The icon shows when the coach has a suggestion.</translation>
    </message>
    <message id="mac.settings.recordings">
        <source>mac.settings.recordings</source>
        <translation>Recordings</translation>
    </message>
    <message id="mac.settings.retention">
        <source>mac.settings.retention</source>
        <translation>Keep audio</translation>
    </message>
    <message id="mac.settings.retention.forever">
        <source>mac.settings.retention.forever</source>
        <translation>Forever</translation>
    </message>
    <message id="mac.settings.retention.week">
        <source>mac.settings.retention.week</source>
        <translation>One week</translation>
    </message>
    <message id="mac.settings.retention.month">
        <source>mac.settings.retention.month</source>
        <translation>One month</translation>
    </message>
    <message id="mac.settings.retention.quarter">
        <source>mac.settings.retention.quarter</source>
        <translation>Three months</translation>
    </message>
    <message id="mac.settings.retention.detail">
        <source>mac.settings.retention.detail</source>
        <translation>Only the audio of meetings already safe in the CRM is removed, and only when you ask.</translation>
    </message>
    <message id="mac.settings.recordings.usage %@">
        <source>mac.settings.recordings.usage %@</source>
        <translation>Audio on this computer: %1</translation>
    </message>
    <message id="mac.settings.recordings.onlyLocal %lld" numerus="yes">
        <source>mac.settings.recordings.onlyLocal %lld</source>
        <translation>
            <numerusform>%n meeting has its audio only here</numerusform>
            <numerusform>%n meetings have their audio only here</numerusform>
        </translation>
    </message>
    <message id="mac.settings.recordings.freed %@">
        <source>mac.settings.recordings.freed %@</source>
        <translation>Freed %1</translation>
    </message>
    <message id="mac.settings.recordings.pruneFailed %@">
        <source>mac.settings.recordings.pruneFailed %@</source>
        <translation>Clean-up not completed: %1</translation>
    </message>
    <message id="mac.settings.recordings.reveal">
        <source>mac.settings.recordings.reveal</source>
        <translation>Show folder</translation>
    </message>
    <message id="mac.settings.recordings.prune">
        <source>mac.settings.recordings.prune</source>
        <translation>Clean up now</translation>
    </message>
    <message id="mac.settings.prune.nothing.title">
        <source>mac.settings.prune.nothing.title</source>
        <translation>Nothing to remove</translation>
    </message>
    <message id="mac.settings.prune.nothing %@">
        <source>mac.settings.prune.nothing %@</source>
        <translation>No meeting safe in the CRM is older than: %1.</translation>
    </message>
    <message id="mac.settings.prune.confirm.title %lld %@" numerus="yes">
        <source>mac.settings.prune.confirm.title %lld %@</source>
        <translation>
            <numerusform>Remove the audio of %n meeting (%2)?</numerusform>
            <numerusform>Remove the audio of %n meetings (%2)?</numerusform>
        </translation>
    </message>
    <message id="mac.settings.prune.confirm.message">
        <source>mac.settings.prune.confirm.message</source>
        <translation>Transcripts and notes stay; the audio is already in the CRM.</translation>
    </message>
    <message id="mac.settings.prune.andMore %lld" numerus="yes">
        <source>mac.settings.prune.andMore %lld</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message id="mac.settings.prune.otherAccounts %lld" numerus="yes">
        <source>mac.settings.prune.otherAccounts %lld</source>
        <translation>
            <numerusform>%n meeting of other accounts</numerusform>
            <numerusform>%n meetings of other accounts</numerusform>
        </translation>
    </message>
    <message id="mac.settings.prune.confirm.button">
        <source>mac.settings.prune.confirm.button</source>
        <translation>Remove audio</translation>
    </message>
    <message id="mac.settings.autoStop.section">
        <source>mac.settings.autoStop.section</source>
        <translation>Meeting end</translation>
    </message>
    <message id="mac.settings.autoStop">
        <source>mac.settings.autoStop</source>
        <translation>Stop recording when the meeting ends</translation>
    </message>
    <message id="mac.settings.autoStop.detail">
        <source>mac.settings.autoStop.detail</source>
        <translation>When the meeting app ends the call or the event is over.</translation>
    </message>
    <message id="mac.settings.delivery">
        <source>mac.settings.delivery</source>
        <translation>Sending to the CRM</translation>
    </message>
    <message id="mac.settings.autoDeliver">
        <source>mac.settings.autoDeliver</source>
        <translation>Send automatically</translation>
    </message>
    <message id="mac.settings.autoDeliver.detail %lld">
        <source>mac.settings.autoDeliver.detail %lld</source>
        <translation>The meeting goes to the CRM %1 seconds after it ends unless you stop it.</translation>
    </message>
    <message id="mac.settings.startup">
        <source>mac.settings.startup</source>
        <translation>Startup</translation>
    </message>
    <message id="mac.settings.launchAtLogin">
        <source>mac.settings.launchAtLogin</source>
        <translation>Open at login</translation>
    </message>
    <message id="mac.settings.launchAtLoginNote">
        <source>mac.settings.launchAtLoginNote</source>
        <translation>Talvo Desk starts when you log in to the desktop and stays in the tray.</translation>
    </message>
    <message id="mac.settings.launchAtLoginBlocked">
        <source>mac.settings.launchAtLoginBlocked</source>
        <translation>The desktop still has to approve starting at login.</translation>
    </message>
    <message id="mac.settings.globalShortcuts">
        <source>mac.settings.globalShortcuts</source>
        <translation>Global shortcuts</translation>
    </message>
    <message id="mac.settings.globalShortcutsToggle">
        <source>mac.settings.globalShortcutsToggle</source>
        <translation>Turn on global shortcuts</translation>
    </message>
    <message id="mac.settings.shortcutTranscript">
        <source>mac.settings.shortcutTranscript</source>
        <translation>Open or close the live transcript</translation>
    </message>
    <message id="mac.settings.globalShortcutsNote">
        <source>mac.settings.globalShortcutsNote</source>
        <translation>They work even when Talvo Desk is not in front; the panel&apos;s only while recording.</translation>
    </message>
    <message id="mac.settings.globalShortcutsDevNote">
        <source>mac.settings.globalShortcutsDevNote</source>
        <translation>In this build global shortcuts are off until you turn them on.</translation>
    </message>
    <message id="mac.settings.defaultTemplate">
        <source>mac.settings.defaultTemplate</source>
        <translation>Default template</translation>
    </message>
    <message id="mac.settings.templateGone">
        <source>mac.settings.templateGone</source>
        <translation>This template is no longer in the CRM&apos;s list.</translation>
    </message>
    <message id="mac.settings.selfName">
        <source>mac.settings.selfName</source>
        <translation>Your name in the transcript</translation>
    </message>
    <message id="mac.settings.selfNameNote">
        <source>mac.settings.selfNameNote</source>
        <translation>Empty: your account&apos;s name is used.</translation>
    </message>
    <message id="mac.settings.recordingLimits">
        <source>mac.settings.recordingLimits</source>
        <translation>Recording limits</translation>
    </message>
    <message id="mac.settings.maxDuration">
        <source>mac.settings.maxDuration</source>
        <translation>Longest recording</translation>
    </message>
    <message id="mac.settings.reservedSpace">
        <source>mac.settings.reservedSpace</source>
        <translation>Space kept free</translation>
    </message>
    <message id="mac.settings.recordingLimitsNote">
        <source>mac.settings.recordingLimitsNote</source>
        <translation>Recording stops by itself at the time or space limit.</translation>
    </message>
    <message id="mac.settings.systemInfo">
        <source>mac.settings.systemInfo</source>
        <translation>System</translation>
    </message>
    <message id="mac.settings.environment">
        <source>mac.settings.environment</source>
        <translation>Service</translation>
    </message>
    <message id="mac.settings.othersAudio">
        <source>mac.settings.othersAudio</source>
        <translation>Others&apos; audio</translation>
    </message>
    <message id="mac.settings.signedInAs">
        <source>mac.settings.signedInAs</source>
        <translation>Signed in as</translation>
    </message>
    <message id="mac.settings.email">
        <source>mac.settings.email</source>
        <translation>Email</translation>
    </message>
    <message id="mac.settings.signedOutNote">
        <source>mac.settings.signedOutNote</source>
        <translation>Sign in to send meetings to the CRM and use the coach.</translation>
    </message>
    <message id="mac.health.stalled.mic %lld">
        <source>mac.health.stalled.mic %lld</source>
        <translation>The microphone has sent no audio for %1 s</translation>
    </message>
    <message id="mac.health.stalled.system %lld">
        <source>mac.health.stalled.system %lld</source>
        <translation>System audio has not come through for %1 s</translation>
    </message>
    <message id="mac.health.restarting.mic">
        <source>mac.health.restarting.mic</source>
        <translation>Restarting the microphone…</translation>
    </message>
    <message id="mac.health.restarting.system">
        <source>mac.health.restarting.system</source>
        <translation>Restarting system audio…</translation>
    </message>
    <message id="mac.health.restartFailed.mic">
        <source>mac.health.restartFailed.mic</source>
        <translation>The microphone did not restart: check the device</translation>
    </message>
    <message id="mac.health.restartFailed.system">
        <source>mac.health.restartFailed.system</source>
        <translation>System audio did not restart: check the audio output</translation>
    </message>
    <message id="mac.health.lostWrites.mic %lld">
        <source>mac.health.lostWrites.mic %lld</source>
        <translation>Microphone audio blocks lost while writing: %1</translation>
    </message>
    <message id="mac.health.lostWrites.system %lld">
        <source>mac.health.lostWrites.system %lld</source>
        <translation>System audio blocks lost while writing: %1</translation>
    </message>
    <message id="mac.health.gap.mic %lld">
        <source>mac.health.gap.mic %lld</source>
        <translation>%1 s of silence filled in on the microphone</translation>
    </message>
    <message id="mac.health.gap.system %lld">
        <source>mac.health.gap.system %lld</source>
        <translation>%1 s of silence filled in on system audio</translation>
    </message>
    <message id="mac.live.focus.windowTitle %@">
        <source>mac.live.focus.windowTitle %@</source>
        <translation>Transcript: %1</translation>
    </message>
    <message id="mac.live.moments.title">
        <source>mac.live.moments.title</source>
        <translation>Moments</translation>
    </message>
    <message id="mac.live.moments.empty">
        <source>mac.live.moments.empty</source>
        <translation>Mark a line in the transcript to find it here.</translation>
    </message>
    <message id="mac.live.moments.jump">
        <source>mac.live.moments.jump</source>
        <translation>Go to this moment</translation>
    </message>
    <message id="mac.live.quickNote.title">
        <source>mac.live.quickNote.title</source>
        <translation>Quick note</translation>
    </message>
    <message id="mac.live.quickNote.added">
        <source>mac.live.quickNote.added</source>
        <translation>Note added</translation>
    </message>
    <message id="mac.live.quickNote.add">
        <source>mac.live.quickNote.add</source>
        <translation>Add note</translation>
    </message>
    <message id="mac.live.quickNote.detail">
        <source>mac.live.quickNote.detail</source>
        <translation>The note goes into the meeting's notes at the time you write it.</translation>
    </message>
    <message id="mac.notes.composerPlaceholder">
        <source>mac.notes.composerPlaceholder</source>
        <translation>Write a note…</translation>
    </message>
    <message id="mac.copilot.outcome.title">
        <source>mac.copilot.outcome.title</source>
        <translation>Call outcome</translation>
    </message>
    <message id="mac.copilot.outcome.stage %@">
        <source>mac.copilot.outcome.stage %@</source>
        <translation>Call stage: %1</translation>
    </message>
    <message id="mac.copilot.outcome.pending">
        <source>mac.copilot.outcome.pending</source>
        <translation>The objectives' outcomes are on their way.</translation>
    </message>
    <message id="mac.copilot.outcome.afterSend">
        <source>mac.copilot.outcome.afterSend</source>
        <translation>The objectives' outcomes arrive after sending to the CRM.</translation>
    </message>
    <message id="mac.copilot.outcome.met">
        <source>mac.copilot.outcome.met</source>
        <translation>Met</translation>
    </message>
    <message id="mac.copilot.outcome.open">
        <source>mac.copilot.outcome.open</source>
        <translation>Open</translation>
    </message>
    <message id="mac.copilot.outcome.unclear">
        <source>mac.copilot.outcome.unclear</source>
        <translation>Unclear</translation>
    </message>
    <message id="mac.copilot.outcome.unknown">
        <source>mac.copilot.outcome.unknown</source>
        <translation>Not known yet</translation>
    </message>
    <message id="mac.copilot.outcome.moved %@">
        <source>mac.copilot.outcome.moved %@</source>
        <translation>Deal moved to %1</translation>
    </message>
    <message id="mac.copilot.outcome.move %@">
        <source>mac.copilot.outcome.move %@</source>
        <translation>Move the deal to %1?</translation>
    </message>
    <message id="mac.copilot.outcome.confirm">
        <source>mac.copilot.outcome.confirm</source>
        <translation>Move</translation>
    </message>
    <message id="mac.copilot.outcome.moveFailed %@">
        <source>mac.copilot.outcome.moveFailed %@</source>
        <translation>The move failed: %1</translation>
    </message>
    <message id="mac.copilot.action.notNow">
        <source>mac.copilot.action.notNow</source>
        <translation>Not now</translation>
    </message>
    <!-- Notes panel and finished meeting review -->
    <message id="mac.finished.saved">
        <source>mac.finished.saved</source>
        <translation>Meeting saved</translation>
    </message>
    <message id="mac.menubar.notesCount %lld">
        <source>mac.menubar.notesCount %lld</source>
        <translation>Notes: %1</translation>
    </message>
    <message id="mac.finished.tab.note">
        <source>mac.finished.tab.note</source>
        <translation>AI note</translation>
    </message>
    <message id="mac.finished.tab.transcript">
        <source>mac.finished.tab.transcript</source>
        <translation>Transcript</translation>
    </message>
    <message id="mac.finished.tab.notes">
        <source>mac.finished.tab.notes</source>
        <translation>My notes</translation>
    </message>
    <message id="mac.finished.tab.label">
        <source>mac.finished.tab.label</source>
        <translation>Meeting content</translation>
    </message>
    <message id="mac.finished.delivery.countdown.title %lld">
        <source>mac.finished.delivery.countdown.title %lld</source>
        <translation>Sending to the CRM in %1 s</translation>
    </message>
    <message id="mac.finished.delivery.countdown.text">
        <source>mac.finished.delivery.countdown.text</source>
        <translation>The transcript goes out on its own: cancel if you want to review it first.</translation>
    </message>
    <message id="mac.finished.delivery.countdown.audio">
        <source>mac.finished.delivery.countdown.audio</source>
        <translation>The audio goes out on its own to be transcribed: cancel to keep it here.</translation>
    </message>
    <message id="mac.finished.delivery.cancelled.title">
        <source>mac.finished.delivery.cancelled.title</source>
        <translation>Automatic sending cancelled</translation>
    </message>
    <message id="mac.finished.delivery.notSent.title">
        <source>mac.finished.delivery.notSent.title</source>
        <translation>Not sent yet</translation>
    </message>
    <message id="mac.finished.delivery.notSent.text">
        <source>mac.finished.delivery.notSent.text</source>
        <translation>The meeting is saved on this computer. Send it to the CRM whenever you like.</translation>
    </message>
    <message id="mac.finished.delivery.needsAccount.title">
        <source>mac.finished.delivery.needsAccount.title</source>
        <translation>An account is needed</translation>
    </message>
    <message id="mac.finished.savedWithoutAccount">
        <source>mac.finished.savedWithoutAccount</source>
        <translation>Recorded while signed out: sign in to send it to the CRM.</translation>
    </message>
    <message id="mac.finished.delivery.otherAccount.title">
        <source>mac.finished.delivery.otherAccount.title</source>
        <translation>Another account&apos;s meeting</translation>
    </message>
    <message id="mac.finished.delivery.otherAccount.signIn %@">
        <source>mac.finished.delivery.otherAccount.signIn %@</source>
        <translation>Recorded for %1: sign in with that account to send it to the CRM. Meanwhile it stays on this computer.</translation>
    </message>
    <message id="mac.finished.delivery.otherAccount.switch %@">
        <source>mac.finished.delivery.otherAccount.switch %@</source>
        <translation>Recorded for %1, not for the account signed in now: to send it to the CRM, sign out and sign in with that account. Meanwhile it stays on this computer.</translation>
    </message>
    <message id="mac.finished.otherAccount.unnamed">
        <source>mac.finished.otherAccount.unnamed</source>
        <translation>the account it was started with</translation>
    </message>
    <message id="mac.finished.delivery.sending.text">
        <source>mac.finished.delivery.sending.text</source>
        <translation>The meeting is on its way to the CRM.</translation>
    </message>
    <message id="mac.finished.delivery.delivered.title">
        <source>mac.finished.delivery.delivered.title</source>
        <translation>In the CRM</translation>
    </message>
    <message id="mac.finished.delivery.delivered.text">
        <source>mac.finished.delivery.delivered.text</source>
        <translation>The AI note arrives here shortly.</translation>
    </message>
    <message id="mac.finished.delivery.noteMissing.text">
        <source>mac.finished.delivery.noteMissing.text</source>
        <translation>The AI note didn&apos;t come from the CRM. You can ask for it again.</translation>
    </message>
    <message id="mac.finished.delivery.failed.title">
        <source>mac.finished.delivery.failed.title</source>
        <translation>Sending failed</translation>
    </message>
    <message id="mac.finished.delivery.failed.text">
        <source>mac.finished.delivery.failed.text</source>
        <translation>The meeting is safe on this computer. Try again.</translation>
    </message>
    <message id="mac.finished.delivery.offline.title">
        <source>mac.finished.delivery.offline.title</source>
        <translation>You are offline</translation>
    </message>
    <message id="mac.finished.delivery.offline.text">
        <source>mac.finished.delivery.offline.text</source>
        <translation>Try again once the connection is back.</translation>
    </message>
    <message id="mac.finished.cancelAutoSend">
        <source>mac.finished.cancelAutoSend</source>
        <translation>Cancel sending</translation>
    </message>
    <message id="mac.finished.delivery.sendNow">
        <source>mac.finished.delivery.sendNow</source>
        <translation>Send now</translation>
    </message>
    <message id="mac.common.sendTextToCrm">
        <source>mac.common.sendTextToCrm</source>
        <translation>Send the text to the CRM</translation>
    </message>
    <message id="mac.finished.retrySend">
        <source>mac.finished.retrySend</source>
        <translation>Retry sending</translation>
    </message>
    <message id="mac.finished.retryNote">
        <source>mac.finished.retryNote</source>
        <translation>Ask again</translation>
    </message>
    <message id="mac.finished.transcribing">
        <source>mac.finished.transcribing</source>
        <translation>Transcribing…</translation>
    </message>
    <message id="mac.finished.localAlternative.caption">
        <source>mac.finished.localAlternative.caption</source>
        <translation>Without sending the audio</translation>
    </message>
    <message id="mac.finished.localTranscriptionNote">
        <source>mac.finished.localTranscriptionNote</source>
        <translation>Transcription uses the speech models installed on this computer; the audio never leaves it.</translation>
    </message>
    <message id="mac.finished.writingNote">
        <source>mac.finished.writingNote</source>
        <translation>The CRM is writing the AI note…</translation>
    </message>
    <message id="mac.finished.noteMissing">
        <source>mac.finished.noteMissing</source>
        <translation>The CRM sent no AI note for this meeting.</translation>
    </message>
    <message id="mac.finished.noteAfterSend">
        <source>mac.finished.noteAfterSend</source>
        <translation>The AI note arrives after sending to the CRM.</translation>
    </message>
    <message id="mac.finished.transcriptPending">
        <source>mac.finished.transcriptPending</source>
        <translation>The transcript arrives after the audio is sent.</translation>
    </message>
    <message id="mac.finished.noteLocalOnly">
        <source>mac.finished.noteLocalOnly</source>
        <translation>This installation doesn&apos;t connect to the CRM: no AI note comes for this meeting.</translation>
    </message>
    <message id="mac.finished.transcriptLocalOnly">
        <source>mac.finished.transcriptLocalOnly</source>
        <translation>This installation doesn&apos;t send the audio to the CRM: you can transcribe the meeting on this computer.</translation>
    </message>
    <message id="mac.finished.transcriptNowhere">
        <source>mac.finished.transcriptNowhere</source>
        <translation>This installation doesn&apos;t send the audio to the CRM and this computer has no speech model it can use: the meeting stays recorded, without a transcript.</translation>
    </message>
    <message id="mac.finished.noTranscript">
        <source>mac.finished.noTranscript</source>
        <translation>No transcript for this meeting.</translation>
    </message>
    <message id="mac.finished.noNotes">
        <source>mac.finished.noNotes</source>
        <translation>No notes were taken during the meeting.</translation>
    </message>
    <message id="mac.finished.failedLocalHint">
        <source>mac.finished.failedLocalHint</source>
        <translation>You can transcribe the meeting on this computer and send the text alone.</translation>
    </message>
    <message id="mac.finished.failedNoLocalHint">
        <source>mac.finished.failedNoLocalHint</source>
        <translation>Without a transcript the meeting can only go out as audio: retry once the CRM answers.</translation>
    </message>
    <message id="mac.copilot.missed.title">
        <source>mac.copilot.missed.title</source>
        <translation>What the call missed</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.blocked">
        <source>mac.copilot.missed.notEvaluated.blocked</source>
        <translation>The coach was not available: the call was not assessed.</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.noChecks">
        <source>mac.copilot.missed.notEvaluated.noChecks</source>
        <translation>The coach had no time to assess the call.</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.serverFailed">
        <source>mac.copilot.missed.notEvaluated.serverFailed</source>
        <translation>The coach did not answer: the call was not assessed.</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.gateUnavailable">
        <source>mac.copilot.missed.notEvaluated.gateUnavailable</source>
        <translation>The assessment service was not running during the call.</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.nothingRelevant">
        <source>mac.copilot.missed.notEvaluated.nothingRelevant</source>
        <translation>The coach found nothing relevant to assess.</translation>
    </message>
    <message id="mac.copilot.missed.singleTrack">
        <source>mac.copilot.missed.singleTrack</source>
        <translation>Only the microphone was heard: the assessment may be incomplete.</translation>
    </message>
    <message id="mac.copilot.missed.objections %@">
        <source>mac.copilot.missed.objections %@</source>
        <translation>Objections raised: %1</translation>
    </message>
    <message id="mac.copilot.missed.detail %lld">
        <source>mac.copilot.missed.detail %lld</source>
        <translation>Topics left open: %1</translation>
    </message>
    <message id="mac.copilot.missed.prepareFollowUp">
        <source>mac.copilot.missed.prepareFollowUp</source>
        <translation>Prepare the follow-up</translation>
    </message>
    <message id="mac.copilot.missed.prepareFollowUp.deal">
        <source>mac.copilot.missed.prepareFollowUp.deal</source>
        <translation>Opens the deal in the CRM</translation>
    </message>
    <message id="mac.copilot.missed.prepareFollowUp.meeting">
        <source>mac.copilot.missed.prepareFollowUp.meeting</source>
        <translation>Opens the meeting in the library</translation>
    </message>
    <message id="mac.copilot.missed.next.budget">
        <source>mac.copilot.missed.next.budget</source>
        <translation>Next step: clarify the budget</translation>
    </message>
    <message id="mac.copilot.missed.next %@">
        <source>mac.copilot.missed.next %@</source>
        <translation>Next step: %1</translation>
    </message>
    <message id="mac.watcher.end.panelNoStop">
        <source>mac.watcher.end.panelNoStop</source>
        <translation>The meeting seems to be over.</translation>
    </message>
    <message id="mac.watcher.end.panel %lld">
        <source>mac.watcher.end.panel %lld</source>
        <translation>Recording stops in %1 s.</translation>
    </message>
    <message id="mac.notes.afterStop.signedOut">
        <source>mac.notes.afterStop.signedOut</source>
        <translation>After the stop the meeting stays on this computer: sign in to send it to the CRM.</translation>
    </message>
    <message id="mac.notes.afterStop.auto %lld">
        <source>mac.notes.afterStop.auto %lld</source>
        <translation>After the stop the meeting goes to the CRM in %1 seconds unless you cancel.</translation>
    </message>
    <message id="mac.notes.afterStop.manual">
        <source>mac.notes.afterStop.manual</source>
        <translation>After the stop you choose when to send it to the CRM.</translation>
    </message>
    <message id="mac.notes.afterStop.otherAccount %@">
        <source>mac.notes.afterStop.otherAccount %@</source>
        <translation>Recorded for %1: after the stop it stays on this computer, and goes to the CRM once you sign in with that account.</translation>
    </message>
    <message id="mac.library.recording.closing">
        <source>mac.library.recording.closing</source>
        <translation>Closing…</translation>
    </message>
    <message id="mac.recording.badge">
        <source>mac.recording.badge</source>
        <translation>Recording</translation>
    </message>
    <message id="mac.library.recording.finish">
        <source>mac.library.recording.finish</source>
        <translation>Finish and save</translation>
    </message>
    <message id="mac.library.recording.finish.help %@">
        <source>mac.library.recording.finish.help %@</source>
        <translation>Stops the recording and saves the meeting (%1)</translation>
    </message>
    <message id="mac.notes.discardMenu">
        <source>mac.notes.discardMenu</source>
        <translation>Discard the recording…</translation>
    </message>
    <message id="mac.notes.moreActions">
        <source>mac.notes.moreActions</source>
        <translation>More actions</translation>
    </message>
    <message id="mac.notes.discard.confirm">
        <source>mac.notes.discard.confirm</source>
        <translation>Discard the recording?</translation>
    </message>
    <message id="mac.notes.discard.detail">
        <source>mac.notes.discard.detail</source>
        <translation>The audio, transcript and notes of this meeting are lost.</translation>
    </message>
    <message id="mac.notes.discard.keepRecording">
        <source>mac.notes.discard.keepRecording</source>
        <translation>Keep recording</translation>
    </message>
    <message id="mac.notes.discard.action">
        <source>mac.notes.discard.action</source>
        <translation>Discard</translation>
    </message>
    <message id="mac.common.delete">
        <source>mac.common.delete</source>
        <translation>Delete</translation>
    </message>
    <message id="mac.notes.addNote">
        <source>mac.notes.addNote</source>
        <translation>Add the note</translation>
    </message>
    <message id="mac.copilot.a11y.collapsed">
        <source>mac.copilot.a11y.collapsed</source>
        <translation>collapsed</translation>
    </message>
    <message id="mac.copilot.a11y.expanded">
        <source>mac.copilot.a11y.expanded</source>
        <translation>expanded</translation>
    </message>
    <message id="mac.copilot.action.askTalvo">
        <source>mac.copilot.action.askTalvo</source>
        <translation>Ask Talvo AI</translation>
    </message>
    <message id="mac.copilot.action.askTalvo.help">
        <source>mac.copilot.action.askTalvo.help</source>
        <translation>Open the coach to ask Talvo AI a question</translation>
    </message>
    <message id="mac.copilot.action.asked">
        <source>mac.copilot.action.asked</source>
        <translation>Asked</translation>
    </message>
    <message id="mac.copilot.action.enable">
        <source>mac.copilot.action.enable</source>
        <translation>Turn on</translation>
    </message>
    <message id="mac.copilot.action.hideHow">
        <source>mac.copilot.action.hideHow</source>
        <translation>Hide</translation>
    </message>
    <message id="mac.copilot.action.hideWhy">
        <source>mac.copilot.action.hideWhy</source>
        <translation>Hide why</translation>
    </message>
    <message id="mac.copilot.action.howItWorks">
        <source>mac.copilot.action.howItWorks</source>
        <translation>How it works</translation>
    </message>
    <message id="mac.copilot.action.more">
        <source>mac.copilot.action.more</source>
        <translation>More</translation>
    </message>
    <message id="mac.copilot.action.notNow.help">
        <source>mac.copilot.action.notNow.help</source>
        <translation>Set this suggestion aside for a few minutes</translation>
    </message>
    <message id="mac.copilot.action.refresh">
        <source>mac.copilot.action.refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="mac.copilot.action.rephrase">
        <source>mac.copilot.action.rephrase</source>
        <translation>Rephrase</translation>
    </message>
    <message id="mac.copilot.action.rephrase.help">
        <source>mac.copilot.action.rephrase.help</source>
        <translation>Ask Talvo AI for another question on the same topic</translation>
    </message>
    <message id="mac.copilot.action.silenceForCall">
        <source>mac.copilot.action.silenceForCall</source>
        <translation>Silence for this call</translation>
    </message>
    <message id="mac.copilot.action.unsilence">
        <source>mac.copilot.action.unsilence</source>
        <translation>Turn suggestions back on</translation>
    </message>
    <message id="mac.copilot.action.unsilenceShort">
        <source>mac.copilot.action.unsilenceShort</source>
        <translation>Resume</translation>
    </message>
    <message id="mac.copilot.action.why">
        <source>mac.copilot.action.why</source>
        <translation>Why?</translation>
    </message>
    <message id="mac.copilot.ask.askBudget">
        <source>mac.copilot.ask.askBudget</source>
        <translation>How do I ask about budget?</translation>
    </message>
    <message id="mac.copilot.ask.deepen">
        <source>mac.copilot.ask.deepen</source>
        <translation>Go deeper</translation>
    </message>
    <message id="mac.copilot.ask.deepen.help">
        <source>mac.copilot.ask.deepen.help</source>
        <translation>Ask Talvo AI for an answer that fits this call</translation>
    </message>
    <message id="mac.copilot.ask.eyebrow">
        <source>mac.copilot.ask.eyebrow</source>
        <translation>Ask Talvo AI</translation>
    </message>
    <message id="mac.copilot.ask.failed">
        <source>mac.copilot.ask.failed</source>
        <translation>The answer did not arrive. Try again shortly.</translation>
    </message>
    <message id="mac.copilot.ask.free">
        <source>mac.copilot.ask.free</source>
        <translation>Free question</translation>
    </message>
    <message id="mac.copilot.ask.hint">
        <source>mac.copilot.ask.hint</source>
        <translation>Pick a question: the answer takes what was said into account.</translation>
    </message>
    <message id="mac.copilot.ask.loading">
        <source>mac.copilot.ask.loading</source>
        <translation>Answer on its way</translation>
    </message>
    <message id="mac.copilot.ask.preset">
        <source>mac.copilot.ask.preset</source>
        <translation>From the playbook</translation>
    </message>
    <message id="mac.copilot.ask.priceObjection">
        <source>mac.copilot.ask.priceObjection</source>
        <translation>Price objection</translation>
    </message>
    <message id="mac.copilot.ask.whoGuarantees">
        <source>mac.copilot.ask.whoGuarantees</source>
        <translation>Who guarantees results?</translation>
    </message>
    <message id="mac.copilot.brand">
        <source>mac.copilot.brand</source>
        <translation>Talvo AI</translation>
    </message>
    <message id="mac.copilot.checklist.askQuestion %@">
        <source>mac.copilot.checklist.askQuestion %@</source>
        <translation>Suggest a question about %1</translation>
    </message>
    <message id="mac.copilot.checklist.askQuestion.help %@">
        <source>mac.copilot.checklist.askQuestion.help %@</source>
        <translation>Ask the coach for a question about %1</translation>
    </message>
    <message id="mac.copilot.checklist.label">
        <source>mac.copilot.checklist.label</source>
        <translation>Discovery topics</translation>
    </message>
    <message id="mac.copilot.deal.a11y">
        <source>mac.copilot.deal.a11y</source>
        <translation>Deal proposed for the call</translation>
    </message>
    <message id="mac.copilot.deal.change">
        <source>mac.copilot.deal.change</source>
        <translation>Change</translation>
    </message>
    <message id="mac.copilot.deal.choose">
        <source>mac.copilot.deal.choose</source>
        <translation>Choose</translation>
    </message>
    <message id="mac.copilot.deal.chooseTitle">
        <source>mac.copilot.deal.chooseTitle</source>
        <translation>Several deals match this call</translation>
    </message>
    <message id="mac.copilot.deal.confirm">
        <source>mac.copilot.deal.confirm</source>
        <translation>Link</translation>
    </message>
    <message id="mac.copilot.deal.decline">
        <source>mac.copilot.deal.decline</source>
        <translation>No</translation>
    </message>
    <message id="mac.copilot.deal.help">
        <source>mac.copilot.deal.help</source>
        <translation>Link the call to a CRM deal</translation>
    </message>
    <message id="mac.copilot.deal.link">
        <source>mac.copilot.deal.link</source>
        <translation>Link deal</translation>
    </message>
    <message id="mac.copilot.deal.linked %@">
        <source>mac.copilot.deal.linked %@</source>
        <translation>Deal: %1</translation>
    </message>
    <message id="mac.copilot.deal.none">
        <source>mac.copilot.deal.none</source>
        <translation>No deal linked</translation>
    </message>
    <message id="mac.copilot.deal.propose %@">
        <source>mac.copilot.deal.propose %@</source>
        <translation>Is this call about %1?</translation>
    </message>
    <message id="mac.copilot.deal.reserved">
        <source>mac.copilot.deal.reserved</source>
        <translation>Restricted</translation>
    </message>
    <message id="mac.copilot.deal.search">
        <source>mac.copilot.deal.search</source>
        <translation>Search another deal…</translation>
    </message>
    <message id="mac.copilot.focus.champion">
        <source>mac.copilot.focus.champion</source>
        <translation>champion</translation>
    </message>
    <message id="mac.copilot.focus.decisionProcess">
        <source>mac.copilot.focus.decisionProcess</source>
        <translation>decision process</translation>
    </message>
    <message id="mac.copilot.focus.metrics">
        <source>mac.copilot.focus.metrics</source>
        <translation>metrics</translation>
    </message>
    <message id="mac.copilot.focus.pain">
        <source>mac.copilot.focus.pain</source>
        <translation>pain</translation>
    </message>
    <message id="mac.copilot.fromCRM">
        <source>mac.copilot.fromCRM</source>
        <translation>CRM</translation>
    </message>
    <message id="mac.copilot.how">
        <source>mac.copilot.how</source>
        <translation>The coach follows the live transcript and, in the pauses, suggests the next question on the topics still open. It spots objections and proposes what to answer. It never speaks for you.</translation>
    </message>
    <message id="mac.copilot.line.allCovered">
        <source>mac.copilot.line.allCovered</source>
        <translation>Every topic is covered</translation>
    </message>
    <message id="mac.copilot.line.askNow %@">
        <source>mac.copilot.line.askNow %@</source>
        <translation>Ask now: %1</translation>
    </message>
    <message id="mac.copilot.line.capReached %lld">
        <source>mac.copilot.line.capReached %lld</source>
        <translation>You have seen %1 suggestions: the coach now listens</translation>
    </message>
    <message id="mac.copilot.line.gateUnavailable">
        <source>mac.copilot.line.gateUnavailable</source>
        <translation>Server suggestions unavailable</translation>
    </message>
    <message id="mac.copilot.line.listening">
        <source>mac.copilot.line.listening</source>
        <translation>Listening</translation>
    </message>
    <message id="mac.copilot.line.missing %@">
        <source>mac.copilot.line.missing %@</source>
        <translation>Still to learn: %1</translation>
    </message>
    <message id="mac.copilot.line.nudge %@">
        <source>mac.copilot.line.nudge %@</source>
        <translation>%1</translation>
    </message>
    <message id="mac.copilot.line.off">
        <source>mac.copilot.line.off</source>
        <translation>Coach off</translation>
    </message>
    <message id="mac.copilot.line.onRequest">
        <source>mac.copilot.line.onRequest</source>
        <translation>Suggestions on request only</translation>
    </message>
    <message id="mac.copilot.line.paused">
        <source>mac.copilot.line.paused</source>
        <translation>Paused: the coach cannot be reached</translation>
    </message>
    <message id="mac.copilot.line.queued">
        <source>mac.copilot.line.queued</source>
        <translation>A suggestion waits for the right pause</translation>
    </message>
    <message id="mac.copilot.line.rejected">
        <source>mac.copilot.line.rejected</source>
        <translation>The coach could not answer</translation>
    </message>
    <message id="mac.copilot.line.silencedForCall">
        <source>mac.copilot.line.silencedForCall</source>
        <translation>Silenced for this call</translation>
    </message>
    <message id="mac.copilot.line.startupSilence">
        <source>mac.copilot.line.startupSilence</source>
        <translation>Letting you get started</translation>
    </message>
    <message id="mac.copilot.line.stoppedForAccount">
        <source>mac.copilot.line.stoppedForAccount</source>
        <translation>Account changed: coach stopped for this call</translation>
    </message>
    <message id="mac.copilot.name">
        <source>mac.copilot.name</source>
        <translation>Live coach</translation>
    </message>
    <message id="mac.copilot.noEvidence">
        <source>mac.copilot.noEvidence</source>
        <translation>Nothing yet</translation>
    </message>
    <message id="mac.copilot.objection.a11y">
        <source>mac.copilot.objection.a11y</source>
        <translation>Objection</translation>
    </message>
    <message id="mac.copilot.objection.card.acknowledge">
        <source>mac.copilot.objection.card.acknowledge</source>
        <translation>Acknowledge</translation>
    </message>
    <message id="mac.copilot.objection.card.answer">
        <source>mac.copilot.objection.card.answer</source>
        <translation>Answer</translation>
    </message>
    <message id="mac.copilot.objection.card.avoid">
        <source>mac.copilot.objection.card.avoid</source>
        <translation>Avoid</translation>
    </message>
    <message id="mac.copilot.objection.card.question">
        <source>mac.copilot.objection.card.question</source>
        <translation>Ask</translation>
    </message>
    <message id="mac.copilot.objection.eyebrow %@">
        <source>mac.copilot.objection.eyebrow %@</source>
        <translation>Objection: %1</translation>
    </message>
    <message id="mac.copilot.objection.handled">
        <source>mac.copilot.objection.handled</source>
        <translation>Handled</translation>
    </message>
    <message id="mac.copilot.objection.provisional %@">
        <source>mac.copilot.objection.provisional %@</source>
        <translation>Maybe an objection: %1</translation>
    </message>
    <message id="mac.copilot.objection.provisional.a11y">
        <source>mac.copilot.objection.provisional.a11y</source>
        <translation>Possible objection</translation>
    </message>
    <message id="mac.copilot.objection.provisionalWithQuestion %@ %@">
        <source>mac.copilot.objection.provisionalWithQuestion %@ %@</source>
        <translation>%1? Ask: %2</translation>
    </message>
    <message id="mac.copilot.objection.quote %@">
        <source>mac.copilot.objection.quote %@</source>
        <translation>“%1”</translation>
    </message>
    <message id="mac.copilot.objection.resolved %@">
        <source>mac.copilot.objection.resolved %@</source>
        <translation>Objection resolved: %1</translation>
    </message>
    <message id="mac.copilot.objection.style.merit">
        <source>mac.copilot.objection.style.merit</source>
        <translation>Answer on the merits</translation>
    </message>
    <message id="mac.copilot.objection.style.probe">
        <source>mac.copilot.objection.style.probe</source>
        <translation>Ask first</translation>
    </message>
    <message id="mac.copilot.objection.title %@">
        <source>mac.copilot.objection.title %@</source>
        <translation>Objection: %1</translation>
    </message>
    <message id="mac.copilot.objection.titleWithQuestion %@ %@">
        <source>mac.copilot.objection.titleWithQuestion %@ %@</source>
        <translation>Objection: %1 — %2</translation>
    </message>
    <message id="mac.copilot.objectiveStatus.met">
        <source>mac.copilot.objectiveStatus.met</source>
        <translation>Met</translation>
    </message>
    <message id="mac.copilot.objectiveStatus.open">
        <source>mac.copilot.objectiveStatus.open</source>
        <translation>Open</translation>
    </message>
    <message id="mac.copilot.objectiveStatus.unclear">
        <source>mac.copilot.objectiveStatus.unclear</source>
        <translation>Unclear</translation>
    </message>
    <message id="mac.copilot.objectives.a11y">
        <source>mac.copilot.objectives.a11y</source>
        <translation>Call objectives</translation>
    </message>
    <message id="mac.copilot.objectives.add">
        <source>mac.copilot.objectives.add</source>
        <translation>Add objective</translation>
    </message>
    <message id="mac.copilot.objectives.confirm">
        <source>mac.copilot.objectives.confirm</source>
        <translation>Add</translation>
    </message>
    <message id="mac.copilot.objectives.empty">
        <source>mac.copilot.objectives.empty</source>
        <translation>No objectives for this call.</translation>
    </message>
    <message id="mac.copilot.objectives.eyebrow">
        <source>mac.copilot.objectives.eyebrow</source>
        <translation>Objectives</translation>
    </message>
    <message id="mac.copilot.objectives.fromStage %@">
        <source>mac.copilot.objectives.fromStage %@</source>
        <translation>from %1</translation>
    </message>
    <message id="mac.copilot.objectives.max %lld">
        <source>mac.copilot.objectives.max %lld</source>
        <translation>At most %1 objectives</translation>
    </message>
    <message id="mac.copilot.objectives.onlyToday">
        <source>mac.copilot.objectives.onlyToday</source>
        <translation>Today only</translation>
    </message>
    <message id="mac.copilot.objectives.placeholder">
        <source>mac.copilot.objectives.placeholder</source>
        <translation>New objective</translation>
    </message>
    <message id="mac.copilot.objectives.remove %@">
        <source>mac.copilot.objectives.remove %@</source>
        <translation>Remove %1</translation>
    </message>
    <message id="mac.copilot.objectives.remove.help">
        <source>mac.copilot.objectives.remove.help</source>
        <translation>Remove the objective</translation>
    </message>
    <message id="mac.copilot.pane.copilot">
        <source>mac.copilot.pane.copilot</source>
        <translation>Coach</translation>
    </message>
    <message id="mac.copilot.pane.label">
        <source>mac.copilot.pane.label</source>
        <translation>Show</translation>
    </message>
    <message id="mac.copilot.pane.sheet">
        <source>mac.copilot.pane.sheet</source>
        <translation>Deal sheet</translation>
    </message>
    <message id="mac.copilot.stage.a11y">
        <source>mac.copilot.stage.a11y</source>
        <translation>Call stage</translation>
    </message>
    <message id="mac.copilot.stage.a11y.current">
        <source>mac.copilot.stage.a11y.current</source>
        <translation>current stage</translation>
    </message>
    <message id="mac.copilot.stage.a11y.selected">
        <source>mac.copilot.stage.a11y.selected</source>
        <translation>selected</translation>
    </message>
    <message id="mac.copilot.stage.ask.a11y">
        <source>mac.copilot.stage.ask.a11y</source>
        <translation>Choose the call stage</translation>
    </message>
    <message id="mac.copilot.stage.ask.reason %@">
        <source>mac.copilot.stage.ask.reason %@</source>
        <translation>The deal is at %1. Which stage is this call about?</translation>
    </message>
    <message id="mac.copilot.stage.ask.title">
        <source>mac.copilot.stage.ask.title</source>
        <translation>Which stage is this call about?</translation>
    </message>
    <message id="mac.copilot.stage.badge.current">
        <source>mac.copilot.stage.badge.current</source>
        <translation>Current</translation>
    </message>
    <message id="mac.copilot.stage.badge.recommended">
        <source>mac.copilot.stage.badge.recommended</source>
        <translation>Recommended</translation>
    </message>
    <message id="mac.copilot.stage.change">
        <source>mac.copilot.stage.change</source>
        <translation>Change stage</translation>
    </message>
    <message id="mac.copilot.stage.change.help">
        <source>mac.copilot.stage.change.help</source>
        <translation>Choose another stage for this call</translation>
    </message>
    <message id="mac.copilot.stage.current.help %@">
        <source>mac.copilot.stage.current.help %@</source>
        <translation>%1: the deal's current stage</translation>
    </message>
    <message id="mac.copilot.stage.decideLater">
        <source>mac.copilot.stage.decideLater</source>
        <translation>Decide later</translation>
    </message>
    <message id="mac.copilot.stage.decideLater.help %@">
        <source>mac.copilot.stage.decideLater.help %@</source>
        <translation>Stay with %1 for now</translation>
    </message>
    <message id="mac.copilot.stage.eyebrow">
        <source>mac.copilot.stage.eyebrow</source>
        <translation>Call stage</translation>
    </message>
    <message id="mac.copilot.stage.focus %@">
        <source>mac.copilot.stage.focus %@</source>
        <translation>Focus: %1</translation>
    </message>
    <message id="mac.copilot.stage.pipeline.a11y">
        <source>mac.copilot.stage.pipeline.a11y</source>
        <translation>Pipeline stages</translation>
    </message>
    <message id="mac.copilot.stage.reason.chosen">
        <source>mac.copilot.stage.reason.chosen</source>
        <translation>Chosen by you for this call</translation>
    </message>
    <message id="mac.copilot.stage.reason.deal %@">
        <source>mac.copilot.stage.reason.deal %@</source>
        <translation>The deal is at %1</translation>
    </message>
    <message id="mac.copilot.stage.source.calendar">
        <source>mac.copilot.stage.source.calendar</source>
        <translation>Calendar</translation>
    </message>
    <message id="mac.copilot.stage.source.deal">
        <source>mac.copilot.stage.source.deal</source>
        <translation>Deal</translation>
    </message>
    <message id="mac.copilot.stage.source.user">
        <source>mac.copilot.stage.source.user</source>
        <translation>You</translation>
    </message>
    <message id="mac.copilot.status.covered">
        <source>mac.copilot.status.covered</source>
        <translation>Covered</translation>
    </message>
    <message id="mac.copilot.status.missing">
        <source>mac.copilot.status.missing</source>
        <translation>Missing</translation>
    </message>
    <message id="mac.copilot.status.partial">
        <source>mac.copilot.status.partial</source>
        <translation>Partial</translation>
    </message>
    <message id="mac.copilot.suggestion.a11y">
        <source>mac.copilot.suggestion.a11y</source>
        <translation>Suggested question</translation>
    </message>
    <message id="mac.copilot.suggestion.eyebrow %@">
        <source>mac.copilot.suggestion.eyebrow %@</source>
        <translation>Ask now · %1</translation>
    </message>
    <message id="mac.copilot.suggestion.nudgeEyebrow">
        <source>mac.copilot.suggestion.nudgeEyebrow</source>
        <translation>A tip</translation>
    </message>
    <message id="mac.copilot.unavailable.liveOff">
        <source>mac.copilot.unavailable.liveOff</source>
        <translation>The coach needs the live transcript, which is not running now</translation>
    </message>
    <message id="mac.copilot.updating">
        <source>mac.copilot.updating</source>
        <translation>Updating</translation>
    </message>
    <message id="mac.copilot.youCouldAsk">
        <source>mac.copilot.youCouldAsk</source>
        <translation>You could ask</translation>
    </message>
    <message id="mac.template.discovery.name">
        <source>mac.template.discovery.name</source>
        <translation>Discovery</translation>
    </message>
    <message id="mac.template.discovery.description">
        <source>mac.template.discovery.description</source>
        <translation>First meeting: needs, timing, budget and who decides</translation>
    </message>
    <message id="mac.template.demo.name">
        <source>mac.template.demo.name</source>
        <translation>Demo</translation>
    </message>
    <message id="mac.template.demo.description">
        <source>mac.template.demo.description</source>
        <translation>Product walkthrough, questions and reactions</translation>
    </message>
    <message id="mac.template.negotiation.name">
        <source>mac.template.negotiation.name</source>
        <translation>Negotiation</translation>
    </message>
    <message id="mac.template.negotiation.description">
        <source>mac.template.negotiation.description</source>
        <translation>Terms, objections and next steps towards signing</translation>
    </message>
    <message id="mac.template.deliveryReview.name">
        <source>mac.template.deliveryReview.name</source>
        <translation>Delivery review</translation>
    </message>
    <message id="mac.template.deliveryReview.description">
        <source>mac.template.deliveryReview.description</source>
        <translation>Progress with the customer, open issues and commitments</translation>
    </message>
    <message id="mac.template.internalSync.name">
        <source>mac.template.internalSync.name</source>
        <translation>Internal sync</translation>
    </message>
    <message id="mac.template.internalSync.description">
        <source>mac.template.internalSync.description</source>
        <translation>Team meeting: decisions, tasks and owners</translation>
    </message>
    <message id="mac.template.oneOnOne.name">
        <source>mac.template.oneOnOne.name</source>
        <translation>One-on-one</translation>
    </message>
    <message id="mac.template.oneOnOne.description">
        <source>mac.template.oneOnOne.description</source>
        <translation>Individual conversation, private notes</translation>
    </message>
    <message id="mac.template.userInterview.name">
        <source>mac.template.userInterview.name</source>
        <translation>User interview</translation>
    </message>
    <message id="mac.template.userInterview.description">
        <source>mac.template.userInterview.description</source>
        <translation>Experiences, pain points and requests of product users</translation>
    </message>
    <message id="mac.template.networkingEvent.name">
        <source>mac.template.networkingEvent.name</source>
        <translation>Networking event</translation>
    </message>
    <message id="mac.template.networkingEvent.description">
        <source>mac.template.networkingEvent.description</source>
        <translation>People met, their interests and how to follow up</translation>
    </message>
    <message id="mac.permission.microphone">
        <source>mac.permission.microphone</source>
        <translation>Microphone</translation>
    </message>
    <message id="mac.permission.microphoneDetail">
        <source>mac.permission.microphoneDetail</source>
        <translation>Your voice, from the sound server&apos;s default microphone</translation>
    </message>
    <message id="mac.permission.systemAudio">
        <source>mac.permission.systemAudio</source>
        <translation>System audio</translation>
    </message>
    <message id="mac.permission.systemAudioDetail">
        <source>mac.permission.systemAudioDetail</source>
        <translation>The other participants&apos; voices, from what the computer plays</translation>
    </message>
    <message id="mac.permission.speech">
        <source>mac.permission.speech</source>
        <translation>Speech recognition</translation>
    </message>
    <message id="mac.permission.speechDetail">
        <source>mac.permission.speechDetail</source>
        <translation>Transcription on this computer, with the speech model of the meeting language</translation>
    </message>
    <message id="mac.permission.speechModelMissing %@">
        <source>mac.permission.speechModelMissing %@</source>
        <translation>No speech model for the meeting language: install one in the folder %1</translation>
    </message>
    <message id="mac.permission.speechModelUnconfigured %@">
        <source>mac.permission.speechModelUnconfigured %@</source>
        <translation>No speech model folder is configured for %1 (SPEECH_MODEL_FOLDERS)</translation>
    </message>
    <message id="mac.permission.speechModelNotInstalled">
        <source>mac.permission.speechModelNotInstalled</source>
        <translation>No speech model for the meeting language yet</translation>
    </message>
    <message id="mac.permission.speechModelUnusable %@">
        <source>mac.permission.speechModelUnusable %@</source>
        <translation>This computer&apos;s speech model cannot be used: %1</translation>
    </message>
    <message id="mac.speechModel.status.installed">
        <source>mac.speechModel.status.installed</source>
        <translation>Installed</translation>
    </message>
    <message id="mac.speechModel.status.installing">
        <source>mac.speechModel.status.installing</source>
        <translation>Installing…</translation>
    </message>
    <message id="mac.speechModel.status.missing">
        <source>mac.speechModel.status.missing</source>
        <translation>Not installed</translation>
    </message>
    <message id="mac.speechModel.detail.installed %@">
        <source>mac.speechModel.detail.installed %@</source>
        <translation>The speech model is in the folder %1.</translation>
    </message>
    <message id="mac.speechModel.detail.offer %@">
        <source>mac.speechModel.detail.offer %@</source>
        <translation>The speech model for live transcription (%1) downloads from the vendor&apos;s site and stays on this computer.</translation>
    </message>
    <message id="mac.speechModel.detail.folderOnly">
        <source>mac.speechModel.detail.folderOnly</source>
        <translation>You can use a PocketSphinx model you already have on this computer.</translation>
    </message>
    <message id="mac.speechModel.detail.noDownload %@">
        <source>mac.speechModel.detail.noDownload %@</source>
        <translation>Nothing to download: %1.</translation>
    </message>
    <message id="mac.speechModel.install %@">
        <source>mac.speechModel.install %@</source>
        <translation>Install (%1)</translation>
    </message>
    <message id="mac.speechModel.chooseFolder">
        <source>mac.speechModel.chooseFolder</source>
        <translation>Use a model from a folder…</translation>
    </message>
    <message id="mac.speechModel.chooseFolder.title">
        <source>mac.speechModel.chooseFolder.title</source>
        <translation>Speech model folder</translation>
    </message>
    <message id="mac.speechModel.progress.catalogue">
        <source>mac.speechModel.progress.catalogue</source>
        <translation>Reading the list of models…</translation>
    </message>
    <message id="mac.speechModel.progress.download %@ %@">
        <source>mac.speechModel.progress.download %@ %@</source>
        <translation>Downloading… %1 of %2</translation>
    </message>
    <message id="mac.speechModel.progress.verify">
        <source>mac.speechModel.progress.verify</source>
        <translation>Checking the download…</translation>
    </message>
    <message id="mac.speechModel.progress.install">
        <source>mac.speechModel.progress.install</source>
        <translation>Installing the model…</translation>
    </message>
    <message id="mac.speechModel.progress.folder">
        <source>mac.speechModel.progress.folder</source>
        <translation>Checking the model in the folder…</translation>
    </message>
    <message id="mac.speechModel.cancel">
        <source>mac.speechModel.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="mac.speechModel.note.installed">
        <source>mac.speechModel.note.installed</source>
        <translation>Model installed: live transcription starts with the next recording.</translation>
    </message>
    <message id="mac.speechModel.status.broken">
        <source>mac.speechModel.status.broken</source>
        <translation>Not usable</translation>
    </message>
    <message id="mac.speechModel.status.damaged">
        <source>mac.speechModel.status.damaged</source>
        <translation>Damaged</translation>
    </message>
    <message id="mac.speechModel.detail.installedHere">
        <source>mac.speechModel.detail.installedHere</source>
        <translation>The speech model is installed in the app.</translation>
    </message>
    <message id="mac.speechModel.installFromFile">
        <source>mac.speechModel.installFromFile</source>
        <translation>Install from a file…</translation>
    </message>
    <message id="mac.speechModel.replaceFromFile">
        <source>mac.speechModel.replaceFromFile</source>
        <translation>Replace from a file…</translation>
    </message>
    <message id="mac.speechModel.changeFolder">
        <source>mac.speechModel.changeFolder</source>
        <translation>Use another folder…</translation>
    </message>
    <message id="mac.speechModel.forgetFolder">
        <source>mac.speechModel.forgetFolder</source>
        <translation>Stop using this folder</translation>
    </message>
    <message id="mac.speechModel.remove">
        <source>mac.speechModel.remove</source>
        <translation>Remove the model</translation>
    </message>
    <message id="mac.speechModel.removeConfirm.title">
        <source>mac.speechModel.removeConfirm.title</source>
        <translation>Remove the speech model?</translation>
    </message>
    <message id="mac.speechModel.removeConfirm.message">
        <source>mac.speechModel.removeConfirm.message</source>
        <translation>The model installed in the app is deleted from this computer. Live transcription does not start until you install or choose another one.</translation>
    </message>
    <message id="mac.speechModel.removeConfirm.remove">
        <source>mac.speechModel.removeConfirm.remove</source>
        <translation>Remove</translation>
    </message>
    <message id="mac.speechModel.chooseFile.title">
        <source>mac.speechModel.chooseFile.title</source>
        <translation>Speech model archive</translation>
    </message>
    <message id="mac.speechModel.chooseFile.filter">
        <source>mac.speechModel.chooseFile.filter</source>
        <translation>Model archives (*.tar.gz *.tgz *.tar.bz2 *.tbz2 *.tar.xz *.tar *.zip)</translation>
    </message>
    <message id="mac.speechModel.files.acoustic %@">
        <source>mac.speechModel.files.acoustic %@</source>
        <translation>Acoustic model: %1</translation>
    </message>
    <message id="mac.speechModel.files.language %@">
        <source>mac.speechModel.files.language %@</source>
        <translation>Language model: %1</translation>
    </message>
    <message id="mac.speechModel.files.converted %@">
        <source>mac.speechModel.files.converted %@</source>
        <translation>%1 (read in the binary form made at installation)</translation>
    </message>
    <message id="mac.speechModel.files.dictionary %@">
        <source>mac.speechModel.files.dictionary %@</source>
        <translation>Dictionary: %1</translation>
    </message>
    <message id="mac.speechModel.warning.notItalian">
        <source>mac.speechModel.warning.notItalian</source>
        <translation>This model does not look Italian: its dictionary lacks the commonest Italian words. Live transcription will be poor.</translation>
    </message>
    <message id="mac.speechModel.warning.notEnglish">
        <source>mac.speechModel.warning.notEnglish</source>
        <translation>This model does not look English: its dictionary lacks the commonest English words. Live transcription will be poor.</translation>
    </message>
    <message id="mac.speechModel.progress.unpack %@ %@">
        <source>mac.speechModel.progress.unpack %@ %@</source>
        <translation>Unpacking… %1 of %2</translation>
    </message>
    <message id="mac.speechModel.progress.forget">
        <source>mac.speechModel.progress.forget</source>
        <translation>Removing the model…</translation>
    </message>
    <message id="mac.speechModel.mend.chosen">
        <source>mac.speechModel.mend.chosen</source>
        <translation>Put that folder&apos;s files back as they were, or choose another folder or stop using it.</translation>
    </message>
    <message id="mac.speechModel.mend.installed">
        <source>mac.speechModel.mend.installed</source>
        <translation>Install it again, from a file too, or remove it.</translation>
    </message>
    <message id="mac.speechModel.mend.configured">
        <source>mac.speechModel.mend.configured</source>
        <translation>Put the model&apos;s files back as they were: its folder is the one the app&apos;s configuration names.</translation>
    </message>
    <message id="mac.permission.calendar">
        <source>mac.permission.calendar</source>
        <translation>Calendar</translation>
    </message>
    <message id="mac.permission.calendarDetail">
        <source>mac.permission.calendarDetail</source>
        <translation>Your upcoming meetings, so the app can offer to record them</translation>
    </message>
    <message id="mac.permission.granted">
        <source>mac.permission.granted</source>
        <translation>Allowed</translation>
    </message>
    <message id="mac.permission.atFirstRecording">
        <source>mac.permission.atFirstRecording</source>
        <translation>At the first recording</translation>
    </message>
    <message id="mac.permission.openSettings">
        <source>mac.permission.openSettings</source>
        <translation>Open settings</translation>
    </message>
    <message id="mac.permission.allow">
        <source>mac.permission.allow</source>
        <translation>Allow</translation>
    </message>
    <message id="mac.onboarding.progress.welcome">
        <source>mac.onboarding.progress.welcome</source>
        <translation>Welcome</translation>
    </message>
    <message id="mac.onboarding.progress.permissions">
        <source>mac.onboarding.progress.permissions</source>
        <translation>Permissions</translation>
    </message>
    <message id="mac.onboarding.progress.template">
        <source>mac.onboarding.progress.template</source>
        <translation>Note template</translation>
    </message>
    <message id="mac.onboarding.welcome.title">
        <source>mac.onboarding.welcome.title</source>
        <translation>Welcome to Talvo Desk</translation>
    </message>
    <message id="mac.onboarding.welcome.subtitle">
        <source>mac.onboarding.welcome.subtitle</source>
        <translation>Records, transcribes and coaches your sales meetings, then brings everything into the CRM.</translation>
    </message>
    <message id="mac.onboarding.welcome.point1">
        <source>mac.onboarding.welcome.point1</source>
        <translation>Records your voice and the other participants&apos;, even while you share your screen</translation>
    </message>
    <message id="mac.onboarding.welcome.point2">
        <source>mac.onboarding.welcome.point2</source>
        <translation>Live transcript and summary, with the coach suggesting your next move</translation>
    </message>
    <message id="mac.onboarding.welcome.point3">
        <source>mac.onboarding.welcome.point3</source>
        <translation>Notes, tasks and next steps sent to the CRM in one click</translation>
    </message>
    <message id="mac.onboarding.welcome.signedInAs %@">
        <source>mac.onboarding.welcome.signedInAs %@</source>
        <translation>Signed in as %1</translation>
    </message>
    <message id="mac.onboarding.welcome.signedInNote">
        <source>mac.onboarding.welcome.signedInNote</source>
        <translation>The meetings you record will be saved to this account.</translation>
    </message>
    <message id="mac.onboarding.permissions.title">
        <source>mac.onboarding.permissions.title</source>
        <translation>What the app needs</translation>
    </message>
    <message id="mac.onboarding.permissions.subtitle">
        <source>mac.onboarding.permissions.subtitle</source>
        <translation>Allow what the app needs to record your meetings and recognise them.</translation>
    </message>
    <message id="mac.onboarding.permissions.laterNote">
        <source>mac.onboarding.permissions.laterNote</source>
        <translation>You can change these choices at any time in the settings.</translation>
    </message>
    <message id="mac.onboarding.template.title">
        <source>mac.onboarding.template.title</source>
        <translation>Choose your note template</translation>
    </message>
    <message id="mac.onboarding.template.subtitle">
        <source>mac.onboarding.template.subtitle</source>
        <translation>The template shapes the notes of every meeting. You can change it before each recording.</translation>
    </message>
    <message id="mac.onboarding.template.menuBarHint">
        <source>mac.onboarding.template.menuBarHint</source>
        <translation>Talvo Desk lives in the system tray: click its icon to start a recording.</translation>
    </message>
    <message id="mac.onboarding.template.libraryHint">
        <source>mac.onboarding.template.libraryHint</source>
        <translation>Without a system tray, Talvo Desk opens in the library window: start a recording from there.</translation>
    </message>
    <message id="mac.onboarding.back">
        <source>mac.onboarding.back</source>
        <translation>Back</translation>
    </message>
    <message id="mac.onboarding.next">
        <source>mac.onboarding.next</source>
        <translation>Next</translation>
    </message>
    <message id="mac.onboarding.later">
        <source>mac.onboarding.later</source>
        <translation>Later</translation>
    </message>
    <message id="mac.onboarding.start">
        <source>mac.onboarding.start</source>
        <translation>Get started</translation>
    </message>
    <message id="mac.onboarding.stepCounter %lld %lld">
        <source>mac.onboarding.stepCounter %lld %lld</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="mac.settings.templateHint">
        <source>mac.settings.templateHint</source>
        <translation>Notes follow a free structure, without preset sections.</translation>
    </message>
    <message id="mac.permission.notGranted">
        <source>mac.permission.notGranted</source>
        <translation>Not granted</translation>
    </message>
    <message id="mac.permission.audioTapNote">
        <source>mac.permission.audioTapNote</source>
        <translation>The system&apos;s sound output is recorded: nothing has to be asked beforehand. In a Flatpak package the desktop asks at the first recording.</translation>
    </message>
    <message id="mac.settings.calendars.title">
        <source>mac.settings.calendars.title</source>
        <translation>Calendars</translation>
    </message>
    <message id="mac.settings.calendars.noAccess">
        <source>mac.settings.calendars.noAccess</source>
        <translation>Without the calendar permission the app reads no calendar.</translation>
    </message>
    <message id="mac.settings.calendars.noService">
        <source>mac.settings.calendars.noService</source>
        <translation>This desktop has no calendar service (Evolution Data Server): no account shows and only the files below are read. KDE keeps its calendars in Akonadi: export them as .ics files and add them here.</translation>
    </message>
    <message id="mac.settings.calendars.none">
        <source>mac.settings.calendars.none</source>
        <translation>No calendar to read.</translation>
    </message>
    <message id="mac.settings.calendars.more">
        <source>mac.settings.calendars.more</source>
        <translation>And %1 more calendars.</translation>
    </message>
    <message id="mac.settings.calendars.read">
        <source>mac.settings.calendars.read</source>
        <translation>Read %1</translation>
    </message>
    <message id="mac.settings.calendars.files">
        <source>mac.settings.calendars.files</source>
        <translation>Calendar files</translation>
    </message>
    <message id="mac.settings.calendars.files.detail">
        <source>mac.settings.calendars.files.detail</source>
        <translation>.ics files, or folders holding them, read besides the accounts.</translation>
    </message>
    <message id="mac.settings.calendars.files.none">
        <source>mac.settings.calendars.files.none</source>
        <translation>No file added.</translation>
    </message>
    <message id="mac.settings.calendars.addFiles">
        <source>mac.settings.calendars.addFiles</source>
        <translation>Add files…</translation>
    </message>
    <message id="mac.settings.calendars.addFolder">
        <source>mac.settings.calendars.addFolder</source>
        <translation>Add folder…</translation>
    </message>
    <message id="mac.settings.calendars.remove">
        <source>mac.settings.calendars.remove</source>
        <translation>Remove</translation>
    </message>
    <message id="mac.settings.calendars.removeNamed">
        <source>mac.settings.calendars.removeNamed</source>
        <translation>Remove %1</translation>
    </message>
    <message id="mac.settings.calendars.missing">
        <source>mac.settings.calendars.missing</source>
        <translation>Not found</translation>
    </message>
    <message id="mac.settings.calendars.unreadable">
        <source>mac.settings.calendars.unreadable</source>
        <translation>Cannot be read</translation>
    </message>
    <message id="mac.settings.calendars.filesDialog">
        <source>mac.settings.calendars.filesDialog</source>
        <translation>Choose calendar files</translation>
    </message>
    <message id="mac.settings.calendars.folderDialog">
        <source>mac.settings.calendars.folderDialog</source>
        <translation>Choose a calendar folder</translation>
    </message>
    <message id="mac.settings.calendars.filter">
        <source>mac.settings.calendars.filter</source>
        <translation>Calendars (*.ics)</translation>
    </message>
    <message id="mac.settings.onboardingSection">
        <source>mac.settings.onboardingSection</source>
        <translation>Introduction</translation>
    </message>
    <message id="mac.onboarding.reviewNote">
        <source>mac.onboarding.reviewNote</source>
        <translation>Go through the three first steps again: the welcome, the permissions and the note template.</translation>
    </message>
    <message id="mac.onboarding.review">
        <source>mac.onboarding.review</source>
        <translation>Show the introduction</translation>
    </message>
    <message id="mac.nav.backToMeetings">
        <source>mac.nav.backToMeetings</source>
        <translation>Meetings</translation>
    </message>
    <message id="mac.finished.title">
        <source>mac.finished.title</source>
        <translation>Meeting</translation>
    </message>
    <message id="mac.menubar.liveTranscription">
        <source>mac.menubar.liveTranscription</source>
        <translation>Live transcription</translation>
    </message>
    <message id="mac.library.recording.title">
        <source>mac.library.recording.title</source>
        <translation>Recording in progress</translation>
    </message>
    <message id="mac.menubar.remaining %@">
        <source>mac.menubar.remaining %@</source>
        <translation>%1 left</translation>
    </message>
    <message id="mac.recording.elapsed %@">
        <source>mac.recording.elapsed %@</source>
        <translation>Elapsed time: %1</translation>
    </message>
    <message id="mac.copilot.signal.stopped">
        <source>mac.copilot.signal.stopped</source>
        <translation>Coach stopped: no live transcript</translation>
    </message>
    <message id="mac.copilot.signal.paused">
        <source>mac.copilot.signal.paused</source>
        <translation>Coach paused</translation>
    </message>
    <message id="mac.copilot.signal.missing %lld">
        <source>mac.copilot.signal.missing %lld</source>
        <translation>Coach: topics still open: %1</translation>
    </message>
    <message id="mac.copilot.signal.allCovered">
        <source>mac.copilot.signal.allCovered</source>
        <translation>Coach: every topic covered</translation>
    </message>
    <message id="mac.copilot.signal.listening">
        <source>mac.copilot.signal.listening</source>
        <translation>The coach is listening</translation>
    </message>
    <message id="mac.library.recording.notes">
        <source>mac.library.recording.notes</source>
        <translation>Notes</translation>
    </message>
    <message id="mac.library.recording.notes.help %@">
        <source>mac.library.recording.notes.help %@</source>
        <translation>Opens the notes panel (%1)</translation>
    </message>
    <message id="mac.live.openTranscript">
        <source>mac.live.openTranscript</source>
        <translation>Transcript</translation>
    </message>
    <message id="mac.live.openTranscript.help">
        <source>mac.live.openTranscript.help</source>
        <translation>Opens the live transcript in a large window</translation>
    </message>
    <message id="mac.recovery.notice.title %lld">
        <source>mac.recovery.notice.title %lld</source>
        <translation>Meetings recovered after an interruption: %1</translation>
    </message>
    <message id="mac.recovery.notice.body">
        <source>mac.recovery.notice.body</source>
        <translation>The app closed before saving them last time. You will find them in the list marked “Recovered”.</translation>
    </message>
    <message id="mac.recovery.held.notice %lld">
        <source>mac.recovery.held.notice %lld</source>
        <translation>Recordings set aside: %1</translation>
    </message>
    <message id="mac.recovery.held.body">
        <source>mac.recovery.held.body</source>
        <translation>They were not imported on their own: you choose whether to bring them into the library.</translation>
    </message>
    <message id="mac.recovery.held.open">
        <source>mac.recovery.held.open</source>
        <translation>Show</translation>
    </message>
    <message id="mac.recovery.badge">
        <source>mac.recovery.badge</source>
        <translation>Recovered</translation>
    </message>
    <message id="mac.detail.onlyMic">
        <source>mac.detail.onlyMic</source>
        <translation>Recorded from the microphone only: the other participants&apos; audio is missing.</translation>
    </message>
    <message id="mac.detail.sent">
        <source>mac.detail.sent</source>
        <translation>Meeting sent to the CRM.</translation>
    </message>
    <message id="mac.detail.sendFailed">
        <source>mac.detail.sendFailed</source>
        <translation>Sending to the CRM failed.</translation>
    </message>
    <message id="mac.detail.transcribedLocally">
        <source>mac.detail.transcribedLocally</source>
        <translation>Transcribed on this computer.</translation>
    </message>
    <message id="mac.detail.linkedDeal">
        <source>mac.detail.linkedDeal</source>
        <translation>Linked to a deal</translation>
    </message>
    <message id="mac.detail.linkedContact">
        <source>mac.detail.linkedContact</source>
        <translation>Linked to a contact</translation>
    </message>
    <message id="mac.detail.otherBackend %@">
        <source>mac.detail.otherBackend %@</source>
        <translation>This meeting is on %1, not on the CRM the app uses now: the deal sheet and the deal move open from there.</translation>
    </message>
    <message id="mac.detail.transcriptOnWeb">
        <source>mac.detail.transcriptOnWeb</source>
        <translation>The transcript is in the CRM.</translation>
    </message>
    <!-- Riunione: sezioni della revisione -->
    <message id="mac.detail.call">
        <source>mac.detail.call</source>
        <translation>Call</translation>
    </message>
    <message id="mac.detail.dealSheet">
        <source>mac.detail.dealSheet</source>
        <translation>Deal sheet</translation>
    </message>
    <message id="mac.detail.dealSheet.help">
        <source>mac.detail.dealSheet.help</source>
        <translation>Shows or hides the sheet of the linked deal</translation>
    </message>
    <message id="mac.detail.processing">
        <source>mac.detail.processing</source>
        <translation>The AI notes are being prepared…</translation>
    </message>
    <message id="mac.detail.refreshFromCrm">
        <source>mac.detail.refreshFromCrm</source>
        <translation>Refresh from the CRM</translation>
    </message>
    <message id="mac.detail.internalWorkNote">
        <source>mac.detail.internalWorkNote</source>
        <translation>Internal tasks that came up in the meeting: send them to Vorm so none gets lost.</translation>
    </message>
    <message id="mac.detail.sendToVorm">
        <source>mac.detail.sendToVorm</source>
        <translation>Send to Vorm</translation>
    </message>
    <message id="mac.detail.sentToVorm %@">
        <source>mac.detail.sentToVorm %@</source>
        <translation>Sent to Vorm on %1</translation>
    </message>
    <message id="mac.detail.internalWorkSent">
        <source>mac.detail.internalWorkSent</source>
        <translation>Internal work sent to Vorm.</translation>
    </message>
    <message id="mac.chat.title">
        <source>mac.chat.title</source>
        <translation>Ask about the meeting</translation>
    </message>
    <message id="mac.chat.restart">
        <source>mac.chat.restart</source>
        <translation>Start over</translation>
    </message>
    <message id="mac.chat.examples">
        <source>mac.chat.examples</source>
        <translation>Ask, for example: which objections did the client raise? What did we promise to send?</translation>
    </message>
    <message id="mac.chat.excerptsNotice">
        <source>mac.chat.excerptsNotice</source>
        <translation>Answer based on excerpts of the transcript.</translation>
    </message>
    <message id="mac.chat.notDelivered">
        <source>mac.chat.notDelivered</source>
        <translation>The chat is available once the meeting has been sent to the CRM.</translation>
    </message>
    <message id="mac.chat.reading">
        <source>mac.chat.reading</source>
        <translation>Reading the transcript…</translation>
    </message>
    <message id="mac.chat.placeholder">
        <source>mac.chat.placeholder</source>
        <translation>Ask a question about this meeting</translation>
    </message>
    <message id="mac.chat.emptyAnswer">
        <source>mac.chat.emptyAnswer</source>
        <translation>The service gave no answer. Try again.</translation>
    </message>
    <message id="mac.library.restoring.body">
        <source>mac.library.restoring.body</source>
        <translation>Restoring your saved sign-in: your meetings appear in a moment.</translation>
    </message>
    <message id="mac.library.empty.howTo %@">
        <source>mac.library.empty.howTo %@</source>
        <translation>Start a recording from the tray menu or with %1: the meeting will show up here.</translation>
    </message>
    <message id="mac.library.empty.recordNow">
        <source>mac.library.empty.recordNow</source>
        <translation>Record now</translation>
    </message>
    <message id="mac.library.signedOut.connectBody">
        <source>mac.library.signedOut.connectBody</source>
        <translation>Sign in with your CRM account to see your meetings and send them to the CRM.</translation>
    </message>
    <message id="mac.library.signedOut.signInWithCrm">
        <source>mac.library.signedOut.signInWithCrm</source>
        <translation>Sign in with the CRM</translation>
    </message>
    <message id="mac.library.claimed.title %lld">
        <source>mac.library.claimed.title %lld</source>
        <translation>Meetings recorded while signed out, now in your account: %1</translation>
    </message>
    <message id="mac.library.claimed.send %lld">
        <source>mac.library.claimed.send %lld</source>
        <translation>Send to the CRM (%1)</translation>
    </message>
    <message id="mac.library.claimed.later">
        <source>mac.library.claimed.later</source>
        <translation>Later</translation>
    </message>
    <message id="mac.library.welcome.subtitle">
        <source>mac.library.welcome.subtitle</source>
        <translation>Your recorded meetings, the week&apos;s figures and today&apos;s agenda.</translation>
    </message>
    <message id="mac.library.kpi.section">
        <source>mac.library.kpi.section</source>
        <translation>Overview</translation>
    </message>
    <message id="mac.library.kpi.thisWeek">
        <source>mac.library.kpi.thisWeek</source>
        <translation>This week</translation>
    </message>
    <message id="mac.library.kpi.minutes">
        <source>mac.library.kpi.minutes</source>
        <translation>Minutes recorded</translation>
    </message>
    <message id="mac.library.kpi.pending">
        <source>mac.library.kpi.pending</source>
        <translation>Not sent</translation>
    </message>
    <message id="mac.library.detailPlaceholder">
        <source>mac.library.detailPlaceholder</source>
        <translation>Choose a meeting in the sidebar to read its transcript, notes and summary.</translation>
    </message>
    <message id="mac.nav.signedOut.title">
        <source>mac.nav.signedOut.title</source>
        <translation>Not signed in</translation>
    </message>
    <message id="mac.nav.signedOut.subtitle">
        <source>mac.nav.signedOut.subtitle</source>
        <translation>Sign in to send meetings to the CRM.</translation>
    </message>
    <message id="mac.nav.account">
        <source>mac.nav.account</source>
        <translation>Account</translation>
    </message>
    <message id="mac.palette.prompt">
        <source>mac.palette.prompt</source>
        <translation>Search commands and meetings</translation>
    </message>
    <message id="mac.palette.actions">
        <source>mac.palette.actions</source>
        <translation>Actions</translation>
    </message>
    <message id="mac.palette.meetings">
        <source>mac.palette.meetings</source>
        <translation>Meetings</translation>
    </message>
    <message id="mac.palette.empty">
        <source>mac.palette.empty</source>
        <translation>No results</translation>
    </message>
    <message id="mac.recovery.badge.help">
        <source>mac.recovery.badge.help</source>
        <translation>Meeting rebuilt after the app was interrupted</translation>
    </message>
    <message id="mac.recovery.detail.title">
        <source>mac.recovery.detail.title</source>
        <translation>Recovered meeting</translation>
    </message>
    <message id="mac.recovery.detail.body">
        <source>mac.recovery.detail.body</source>
        <translation>The app closed while recording: this meeting was rebuilt from what was already on disk.</translation>
    </message>
    <message id="mac.recovery.detail.recovered %@">
        <source>mac.recovery.detail.recovered %@</source>
        <translation>Recovered: %1</translation>
    </message>
    <message id="mac.recovery.detail.lastSave %@">
        <source>mac.recovery.detail.lastSave %@</source>
        <translation>Last saved: %1</translation>
    </message>
    <message id="mac.recovery.detail.damaged">
        <source>mac.recovery.detail.damaged</source>
        <translation>Part of the audio is damaged: the files stay in the recordings folder.</translation>
    </message>
    <message id="mac.recovery.part.audio">
        <source>mac.recovery.part.audio</source>
        <translation>the audio</translation>
    </message>
    <message id="mac.recovery.part.notes %lld">
        <source>mac.recovery.part.notes %lld</source>
        <translation>notes: %1</translation>
    </message>
    <message id="mac.recovery.part.transcript">
        <source>mac.recovery.part.transcript</source>
        <translation>the transcript</translation>
    </message>
    <message id="mac.recovery.part.details">
        <source>mac.recovery.part.details</source>
        <translation>the meeting details</translation>
    </message>
    <message id="mac.capture.inProgress.body">
        <source>mac.capture.inProgress.body</source>
        <translation>The meeting is still being recorded or closed. The summary and the transcript appear here as soon as it is saved.</translation>
    </message>
    <message id="mac.recovery.held.title">
        <source>mac.recovery.held.title</source>
        <translation>Recordings set aside</translation>
    </message>
    <message id="mac.recovery.held.subtitle">
        <source>mac.recovery.held.subtitle</source>
        <translation>Recordings left on disk that recovery at launch did not import. Import them into the library whenever you like.</translation>
    </message>
    <message id="mac.recovery.held.importAll %lld">
        <source>mac.recovery.held.importAll %lld</source>
        <translation>Import all (%1)</translation>
    </message>
    <message id="mac.recovery.held.empty">
        <source>mac.recovery.held.empty</source>
        <translation>No recordings set aside.</translation>
    </message>
    <message id="mac.recovery.held.unknownDate">
        <source>mac.recovery.held.unknownDate</source>
        <translation>Unknown date</translation>
    </message>
    <message id="mac.recovery.held.wasArchived">
        <source>mac.recovery.held.wasArchived</source>
        <translation>It had already been archived: importing brings it back into the library.</translation>
    </message>
    <message id="mac.recovery.held.import">
        <source>mac.recovery.held.import</source>
        <translation>Import</translation>
    </message>
    <message id="mac.agenda.title">
        <source>mac.agenda.title</source>
        <translation>Agenda</translation>
    </message>
    <message id="mac.agenda.refresh">
        <source>mac.agenda.refresh</source>
        <translation>Refresh the agenda</translation>
    </message>
    <message id="mac.agenda.source">
        <source>mac.agenda.source</source>
        <translation>From the calendars on this computer (Evolution) and the .ics files chosen in the settings.</translation>
    </message>
    <message id="mac.agenda.permission">
        <source>mac.agenda.permission</source>
        <translation>Connect your calendar to see your meetings here and record them in one click.</translation>
    </message>
    <message id="mac.agenda.denied">
        <source>mac.agenda.denied</source>
        <translation>You refused to let the app read your calendar. You can allow it in the app&apos;s settings, under Permissions.</translation>
    </message>
    <message id="mac.agenda.connect">
        <source>mac.agenda.connect</source>
        <translation>Connect calendar</translation>
    </message>
    <message id="mac.agenda.settings">
        <source>mac.agenda.settings</source>
        <translation>Open settings</translation>
    </message>
    <message id="mac.agenda.emptyPeriod">
        <source>mac.agenda.emptyPeriod</source>
        <translation>No meetings in this period.</translation>
    </message>
    <message id="mac.agenda.previous">
        <source>mac.agenda.previous</source>
        <translation>Previous period</translation>
    </message>
    <message id="mac.agenda.today">
        <source>mac.agenda.today</source>
        <translation>Today</translation>
    </message>
    <message id="mac.agenda.next">
        <source>mac.agenda.next</source>
        <translation>Next period</translation>
    </message>
    <message id="mac.agenda.mode">
        <source>mac.agenda.mode</source>
        <translation>Period shown</translation>
    </message>
    <message id="mac.agenda.week">
        <source>mac.agenda.week</source>
        <translation>Week</translation>
    </message>
    <message id="mac.agenda.day">
        <source>mac.agenda.day</source>
        <translation>Day</translation>
    </message>
    <message id="mac.agenda.followNow">
        <source>mac.agenda.followNow</source>
        <translation>Follow the current time</translation>
    </message>
    <message id="mac.agenda.now">
        <source>mac.agenda.now</source>
        <translation>Now</translation>
    </message>
    <message id="mac.agenda.expanded">
        <source>mac.agenda.expanded</source>
        <translation>Expanded</translation>
    </message>
    <message id="mac.agenda.collapsed">
        <source>mac.agenda.collapsed</source>
        <translation>Collapsed</translation>
    </message>
    <message id="mac.agenda.live">
        <source>mac.agenda.live</source>
        <translation>Live</translation>
    </message>
    <message id="mac.agenda.ended">
        <source>mac.agenda.ended</source>
        <translation>Ended</translation>
    </message>
    <message id="mac.agenda.nextCall">
        <source>mac.agenda.nextCall</source>
        <translation>Next call</translation>
    </message>
    <message id="mac.agenda.callProgress">
        <source>mac.agenda.callProgress</source>
        <translation>Call progress</translation>
    </message>
    <message id="mac.agenda.endsAt %@">
        <source>mac.agenda.endsAt %@</source>
        <translation>Ends at %1</translation>
    </message>
    <message id="mac.agenda.join">
        <source>mac.agenda.join</source>
        <translation>Join</translation>
    </message>
    <message id="mac.agenda.record">
        <source>mac.agenda.record</source>
        <translation>Record</translation>
    </message>
</context>
</TS>
