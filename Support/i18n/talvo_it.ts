<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="mac.menu.quit">
        <source>mac.menu.quit</source>
        <translation>Esci</translation>
    </message>
    <message id="mac.quit.stopAndQuit">
        <source>mac.quit.stopAndQuit</source>
        <translation>Interrompi ed esci</translation>
    </message>
    <!-- Trascrizione: elenco dei parlanti -->
    <message id="capture.roster.counterpartDisclosure">
        <source>capture.roster.counterpartDisclosure</source>
        <translation>La voce dell&apos;interlocutore può essere quella di uno qualsiasi dei partecipanti esterni.</translation>
    </message>
    <!-- Cattura: sorgenti ed errori del registratore -->
    <message id="capture.audioSource.processTap">
        <source>capture.audioSource.processTap</source>
        <translation>Monitor dell&apos;uscita di sistema</translation>
    </message>
    <message id="capture.audioSource.processTap.explanation">
        <source>capture.audioSource.processTap.explanation</source>
        <translation>Registra ciò che l&apos;uscita predefinita riproduce, tramite il suo monitor sul server audio.</translation>
    </message>
    <message id="capture.audioSource.screenCapture">
        <source>capture.audioSource.screenCapture</source>
        <translation>Cattura dell&apos;uscita con PipeWire</translation>
    </message>
    <message id="capture.audioSource.screenCapture.explanation">
        <source>capture.audioSource.screenCapture.explanation</source>
        <translation>Registra l&apos;uscita predefinita direttamente tramite PipeWire. Vengono registrati anche i suoni dell&apos;app.</translation>
    </message>
    <message id="capture.error.recorder.microphoneDenied">
        <source>capture.error.recorder.microphoneDenied</source>
        <translation>L&apos;accesso al microfono è stato negato.</translation>
    </message>
    <message id="capture.error.recorder.microphoneUnavailable">
        <source>capture.error.recorder.microphoneUnavailable</source>
        <translation>Nessun microfono disponibile.</translation>
    </message>
    <message id="capture.error.recorder.alreadyRecording">
        <source>capture.error.recorder.alreadyRecording</source>
        <translation>È già in corso una registrazione.</translation>
    </message>
    <message id="capture.error.recorder.notRecording">
        <source>capture.error.recorder.notRecording</source>
        <translation>Nessuna registrazione in corso.</translation>
    </message>
    <message id="capture.error.recorder.invalidIdentifier">
        <source>capture.error.recorder.invalidIdentifier</source>
        <translation>La registrazione non ha un identificativo di riunione valido.</translation>
    </message>
    <!-- Cattura: sorgenti dell'audio di sistema -->
    <message id="capture.error.screen.notAuthorised %@">
        <source>capture.error.screen.notAuthorised %@</source>
        <translation>PipeWire non consente all&apos;app di registrare l&apos;audio di sistema: %1</translation>
    </message>
    <message id="capture.error.screen.noDisplay">
        <source>capture.error.screen.noDisplay</source>
        <translation>Impossibile registrare l&apos;audio di sistema tramite PipeWire: non è disponibile il servizio PipeWire o un&apos;uscita audio.</translation>
    </message>
    <message id="capture.error.tap.creationFailed %d">
        <source>capture.error.tap.creationFailed %d</source>
        <translation>Impossibile aprire il monitor dell&apos;uscita audio (errore %1).</translation>
    </message>
    <message id="capture.error.tap.aggregateFailed %d">
        <source>capture.error.tap.aggregateFailed %d</source>
        <translation>Impossibile creare il dispositivo di cattura dell&apos;audio di sistema (errore %1).</translation>
    </message>
    <message id="capture.error.tap.formatUnreadable %d">
        <source>capture.error.tap.formatUnreadable %d</source>
        <translation>Impossibile leggere il formato dell&apos;audio di sistema (errore %1).</translation>
    </message>
    <message id="capture.error.tap.startFailed %d">
        <source>capture.error.tap.startFailed %d</source>
        <translation>Impossibile avviare la registrazione dell&apos;audio di sistema (errore %1).</translation>
    </message>
    <message id="capture.error.tap.unsupportedOS">
        <source>capture.error.tap.unsupportedOS</source>
        <translation>Questo sistema non consente di registrare l&apos;audio di sistema in questo modo.</translation>
    </message>
    <message id="capture.error.tap.noOutputDevice">
        <source>capture.error.tap.noOutputDevice</source>
        <translation>Nessuna uscita audio da cui registrare l&apos;audio di sistema.</translation>
    </message>
    <!-- Cattura: scrittura delle tracce e limiti della registrazione -->
    <message id="capture.error.writer.conversionFailed">
        <source>capture.error.writer.conversionFailed</source>
        <translation>Conversione dell&apos;audio nel formato della traccia non riuscita.</translation>
    </message>
    <message id="capture.guard.preflight.refused">
        <source>capture.guard.preflight.refused</source>
        <translation>Spazio su disco insufficiente per registrare: liberi %1, bastano per %2. Libera spazio e riprova.</translation>
    </message>
    <message id="capture.guard.preflight.warning">
        <source>capture.guard.preflight.warning</source>
        <translation>Con lo spazio libero attuale posso registrare circa %1.</translation>
    </message>
    <message id="capture.guard.status.diskLow">
        <source>capture.guard.status.diskLow</source>
        <translation>Spazio su disco quasi esaurito: posso registrare ancora %1.</translation>
    </message>
    <message id="capture.guard.status.diskFull">
        <source>capture.guard.status.diskFull</source>
        <translation>Spazio su disco esaurito: registrazione fermata per non riempire il volume.</translation>
    </message>
    <message id="capture.guard.status.durationSoon">
        <source>capture.guard.status.durationSoon</source>
        <translation>Fermo la registrazione tra %1: limite di %2 per riunione.</translation>
    </message>
    <message id="capture.guard.status.durationReached">
        <source>capture.guard.status.durationReached</source>
        <translation>Limite di durata raggiunto (%1): registrazione fermata.</translation>
    </message>
    <!-- Capture: two-track mixdown -->
    <message id="capture.error.mixdown.failed %@">
        <source>capture.error.mixdown.failed %@</source>
        <translation>Non è stato possibile preparare l&apos;audio della riunione per l&apos;invio: %1</translation>
    </message>
    <message id="capture.error.mixdown.unreadable %@">
        <source>capture.error.mixdown.unreadable %@</source>
        <translation>Queste tracce audio non sono leggibili: %1</translation>
    </message>
    <message id="capture.error.mixdown.noTracks">
        <source>capture.error.mixdown.noTracks</source>
        <translation>La riunione non ha tracce audio da inviare.</translation>
    </message>
    <!-- Modelli del CRM: etichette delle enumerazioni, nella lingua dell'area di lavoro -->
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
        <translation>Nota</translation>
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
        <translation>Chiamata</translation>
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
        <translation>Altro</translation>
    </message>
    <message id="models.linkedinOutcome.replied">
        <source>models.linkedinOutcome.replied</source>
        <translation>Ha risposto</translation>
    </message>
    <message id="models.linkedinOutcome.sent">
        <source>models.linkedinOutcome.sent</source>
        <translation>Messaggio inviato</translation>
    </message>
    <message id="models.linkedinOutcome.noResponse">
        <source>models.linkedinOutcome.noResponse</source>
        <translation>Nessuna risposta</translation>
    </message>
    <message id="models.linkedinOutcome.replied.detail">
        <source>models.linkedinOutcome.replied.detail</source>
        <translation>Promuove in pipeline SaaS (Demo Booked)</translation>
    </message>
    <message id="models.linkedinOutcome.sent.detail">
        <source>models.linkedinOutcome.sent.detail</source>
        <translation>In attesa di risposta</translation>
    </message>
    <message id="models.linkedinOutcome.noResponse.detail">
        <source>models.linkedinOutcome.noResponse.detail</source>
        <translation>Nessun engagement</translation>
    </message>
    <message id="models.booking.status.confirmed">
        <source>models.booking.status.confirmed</source>
        <translation>Confermata</translation>
    </message>
    <message id="models.booking.status.cancelled">
        <source>models.booking.status.cancelled</source>
        <translation>Annullata</translation>
    </message>
    <message id="models.booking.status.completed">
        <source>models.booking.status.completed</source>
        <translation>Completata</translation>
    </message>
    <message id="models.booking.status.noShow">
        <source>models.booking.status.noShow</source>
        <translation>Non presentato</translation>
    </message>
    <message id="models.booking.status.rescheduled">
        <source>models.booking.status.rescheduled</source>
        <translation>Riprogrammata</translation>
    </message>
    <message id="models.interaction.direction.inbound">
        <source>models.interaction.direction.inbound</source>
        <translation>Ricevuto</translation>
    </message>
    <message id="models.interaction.direction.outbound">
        <source>models.interaction.direction.outbound</source>
        <translation>Inviato</translation>
    </message>
    <!-- Trascrizione sul dispositivo e riassunto live -->
    <message id="capture.error.speech.unsupportedLocale %@">
        <source>capture.error.speech.unsupportedLocale %@</source>
        <translation>Per la lingua %1 non è installato un modello di riconoscimento vocale.</translation>
    </message>
    <message id="capture.error.speech.permissionDenied">
        <source>capture.error.speech.permissionDenied</source>
        <translation>Il riconoscimento vocale non è autorizzato.</translation>
    </message>
    <message id="capture.error.speech.modelUnavailable">
        <source>capture.error.speech.modelUnavailable</source>
        <translation>Il riconoscimento vocale non è disponibile su questo computer.</translation>
    </message>
    <message id="capture.error.speech.unreadableAudio %@">
        <source>capture.error.speech.unreadableAudio %@</source>
        <translation>L&apos;audio non è leggibile: %1</translation>
    </message>
    <message id="capture.error.speech.nothingRecognised">
        <source>capture.error.speech.nothingRecognised</source>
        <translation>nessun parlato riconosciuto nelle tracce della riunione</translation>
    </message>
    <message id="capture.error.speech.recognizerFailed %@">
        <source>capture.error.speech.recognizerFailed %@</source>
        <translation>Il riconoscimento vocale si è interrotto: %1</translation>
    </message>
    <message id="capture.error.speech.downloadFailed %@">
        <source>capture.error.speech.downloadFailed %@</source>
        <translation>Il modello vocale non è pronto: %1</translation>
    </message>
    <message id="capture.error.speech.model.catalogueUnreadable %@">
        <source>capture.error.speech.model.catalogueUnreadable %@</source>
        <translation>l&apos;elenco dei modelli vocali non si legge (%1)</translation>
    </message>
    <message id="capture.error.speech.model.noOffer %@">
        <source>capture.error.speech.model.noOffer %@</source>
        <translation>l&apos;elenco dei modelli non ne offre uno per %1</translation>
    </message>
    <message id="capture.error.speech.model.insecureAddress %@">
        <source>capture.error.speech.model.insecureAddress %@</source>
        <translation>l&apos;elenco indica per il modello un indirizzo non protetto (non https): %1</translation>
    </message>
    <message id="capture.error.speech.model.addressWithSecret %@">
        <source>capture.error.speech.model.addressWithSecret %@</source>
        <translation>l&apos;elenco indica per il modello un indirizzo con nome utente o password, che non si usa: %1</translation>
    </message>
    <message id="capture.error.speech.model.badOffer %@">
        <source>capture.error.speech.model.badOffer %@</source>
        <translation>la voce dell&apos;elenco per %1 non indica una dimensione o un codice di controllo validi</translation>
    </message>
    <message id="capture.error.speech.model.download %@">
        <source>capture.error.speech.model.download %@</source>
        <translation>lo scaricamento non è riuscito: %1</translation>
    </message>
    <message id="capture.error.speech.model.sizeMismatch %@">
        <source>capture.error.speech.model.sizeMismatch %@</source>
        <translation>il file scaricato non ha la dimensione indicata dall&apos;elenco (%1)</translation>
    </message>
    <message id="capture.error.speech.model.checksumMismatch">
        <source>capture.error.speech.model.checksumMismatch</source>
        <translation>il file scaricato non è quello indicato dall&apos;elenco (il codice di controllo non corrisponde)</translation>
    </message>
    <message id="capture.error.speech.model.unreadableArchive %@">
        <source>capture.error.speech.model.unreadableArchive %@</source>
        <translation>il pacchetto del modello non si legge (%1)</translation>
    </message>
    <message id="capture.error.speech.model.archive.format">
        <source>capture.error.speech.model.archive.format</source>
        <translation>non è un pacchetto tar o zip</translation>
    </message>
    <message id="capture.error.speech.model.archive.damaged">
        <source>capture.error.speech.model.archive.damaged</source>
        <translation>è danneggiato o troncato</translation>
    </message>
    <message id="capture.error.speech.model.archive.unopened">
        <source>capture.error.speech.model.archive.unopened</source>
        <translation>il file non si apre</translation>
    </message>
    <message id="capture.error.speech.model.archive.encrypted %@">
        <source>capture.error.speech.model.archive.encrypted %@</source>
        <translation>il file %1 del pacchetto è cifrato</translation>
    </message>
    <message id="capture.error.speech.model.unsafeArchive %@">
        <source>capture.error.speech.model.unsafeArchive %@</source>
        <translation>il pacchetto contiene una voce che finirebbe fuori dalla cartella del modello o non è un file normale: %1</translation>
    </message>
    <message id="capture.error.speech.model.tooLarge %@">
        <source>capture.error.speech.model.tooLarge %@</source>
        <translation>il pacchetto estratto supera lo spazio consentito (%1)</translation>
    </message>
    <message id="capture.error.speech.model.tooManyEntries %@">
        <source>capture.error.speech.model.tooManyEntries %@</source>
        <translation>il pacchetto contiene più di %1 file</translation>
    </message>
    <message id="capture.error.speech.model.notAModel %@">
        <source>capture.error.speech.model.notAModel %@</source>
        <translation>%1 non contiene un modello PocketSphinx (la cartella del modello acustico, un dizionario e un modello linguistico)</translation>
    </message>
    <message id="capture.error.speech.model.partOfModel %@ %@">
        <source>capture.error.speech.model.partOfModel %@ %@</source>
        <translation>%1 è una parte di un modello PocketSphinx: scegli la cartella che lo contiene, %2</translation>
    </message>
    <message id="capture.error.speech.model.noModelInArchive">
        <source>capture.error.speech.model.noModelInArchive</source>
        <translation>il pacchetto scaricato non contiene un modello PocketSphinx (la cartella del modello acustico, un dizionario e un modello linguistico)</translation>
    </message>
    <message id="capture.error.speech.model.modelTooDeep %@ %@">
        <source>capture.error.speech.model.modelTooDeep %@ %@</source>
        <translation>nessun modello PocketSphinx nelle prime %2 cartelle di %1: scegli la cartella che contiene il modello</translation>
    </message>
    <message id="capture.error.speech.model.folderTooLarge %@ %@">
        <source>capture.error.speech.model.folderTooLarge %@ %@</source>
        <translation>%1 contiene più di %2 file e cartelle per cercarvi un modello: scegli la cartella del modello</translation>
    </message>
    <message id="capture.error.speech.model.modelGone %@">
        <source>capture.error.speech.model.modelGone %@</source>
        <translation>la cartella %1, scelta per il modello, non c&apos;è più o non contiene più un modello</translation>
    </message>
    <message id="capture.error.speech.model.modelFailed %@">
        <source>capture.error.speech.model.modelFailed %@</source>
        <translation>il riconoscitore non riesce a caricare il modello (%1)</translation>
    </message>
    <message id="capture.error.speech.model.languageModelFailed %@">
        <source>capture.error.speech.model.languageModelFailed %@</source>
        <translation>il modello linguistico %1 non si legge: è danneggiato o non è un modello n-gram</translation>
    </message>
    <message id="capture.error.speech.model.modelCrashed %@">
        <source>capture.error.speech.model.modelCrashed %@</source>
        <translation>il modello ha mandato in crash il suo controllo mentre si caricava %1: è danneggiato</translation>
    </message>
    <message id="capture.error.speech.model.damagedFile %@">
        <source>capture.error.speech.model.damagedFile %@</source>
        <translation>il file %1 del modello vocale è danneggiato o non è un file di PocketSphinx</translation>
    </message>
    <message id="capture.error.speech.model.unknownPhones %@ %@">
        <source>capture.error.speech.model.unknownPhones %@ %@</source>
        <translation>le parole del dizionario %1 usano fonemi che il modello acustico non conosce (per esempio «%2»): il dizionario è di un altro modello o danneggiato</translation>
    </message>
    <message id="capture.error.speech.model.checkTimedOut">
        <source>capture.error.speech.model.checkTimedOut</source>
        <translation>il controllo del modello non è finito in tempo</translation>
    </message>
    <message id="capture.error.speech.model.checkUnavailable %@">
        <source>capture.error.speech.model.checkUnavailable %@</source>
        <translation>il controllo del modello non si avvia (%1): reinstalla l&apos;app</translation>
    </message>
    <message id="capture.error.speech.model.writeFailed %@">
        <source>capture.error.speech.model.writeFailed %@</source>
        <translation>il modello non si scrive sul disco (%1)</translation>
    </message>
    <message id="capture.error.speech.model.disk.full">
        <source>capture.error.speech.model.disk.full</source>
        <translation>il disco è pieno</translation>
    </message>
    <message id="capture.error.speech.model.disk.quota">
        <source>capture.error.speech.model.disk.quota</source>
        <translation>lo spazio concesso su questo disco è esaurito</translation>
    </message>
    <message id="capture.error.speech.model.disk.readOnly">
        <source>capture.error.speech.model.disk.readOnly</source>
        <translation>il disco è di sola lettura</translation>
    </message>
    <message id="capture.error.speech.model.disk.denied">
        <source>capture.error.speech.model.disk.denied</source>
        <translation>non hai il permesso di scrivere qui</translation>
    </message>
    <message id="capture.error.speech.model.cancelled">
        <source>capture.error.speech.model.cancelled</source>
        <translation>l&apos;installazione è stata annullata</translation>
    </message>
    <message id="capture.error.speech.model.notRequested %@">
        <source>capture.error.speech.model.notRequested %@</source>
        <translation>il modello per %1 non è ancora installato: installalo dal pannello delle note o dalle impostazioni</translation>
    </message>
    <message id="capture.error.speech.model.stillDownloading %@">
        <source>capture.error.speech.model.stillDownloading %@</source>
        <translation>il modello per %1 si sta ancora scaricando: la trascrizione dal vivo partirà dalla prossima registrazione</translation>
    </message>
    <message id="capture.summary.unavailable.deviceNotEligible">
        <source>capture.summary.unavailable.deviceNotEligible</source>
        <translation>Questo computer non ha un modello linguistico locale per il riassunto.</translation>
    </message>
    <message id="capture.summary.unavailable.appleIntelligenceOff">
        <source>capture.summary.unavailable.appleIntelligenceOff</source>
        <translation>Le funzioni di intelligenza del sistema sono disattivate.</translation>
    </message>
    <message id="capture.summary.unavailable.modelNotReady">
        <source>capture.summary.unavailable.modelNotReady</source>
        <translation>Il modello linguistico locale non è ancora pronto.</translation>
    </message>
    <message id="capture.summary.unavailable.unknown">
        <source>capture.summary.unavailable.unknown</source>
        <translation>Il modello linguistico locale non è disponibile.</translation>
    </message>
    <!-- Rilevamento delle riunioni e avvisi -->
    <message id="mac.watcher.notificationTitle">
        <source>mac.watcher.notificationTitle</source>
        <translation>Vuoi registrare questa riunione?</translation>
    </message>
    <message id="mac.watcher.recordAction">
        <source>mac.watcher.recordAction</source>
        <translation>Registra</translation>
    </message>
    <message id="mac.notification.open">
        <source>mac.notification.open</source>
        <translation>Apri</translation>
    </message>
    <message id="mac.watcher.end.title">
        <source>mac.watcher.end.title</source>
        <translation>La riunione sembra finita</translation>
    </message>
    <message id="mac.watcher.end.body %lld">
        <source>mac.watcher.end.body %lld</source>
        <translation>Se nessuno parla, la registrazione si ferma da sola tra %1 s.</translation>
    </message>
    <message id="mac.watcher.end.bodyNoStop">
        <source>mac.watcher.end.bodyNoStop</source>
        <translation>Nessuno parla da un po&apos;. Ferma la registrazione quando hai finito.</translation>
    </message>
    <message id="mac.watcher.end.keepRecording">
        <source>mac.watcher.end.keepRecording</source>
        <translation>Continua a registrare</translation>
    </message>
    <message id="mac.watcher.unresponsive.title">
        <source>mac.watcher.unresponsive.title</source>
        <translation>Una traccia audio non risponde</translation>
    </message>
    <message id="mac.watcher.unresponsive.body">
        <source>mac.watcher.unresponsive.body</source>
        <translation>La registrazione non riceve più audio da una delle tracce: controlla il microfono e l&apos;uscita audio. La registrazione non verrà fermata da sola.</translation>
    </message>
    <message id="calendar.personal">
        <source>calendar.personal</source>
        <translation>Personale</translation>
    </message>
    <message id="calendar.problem.signIn">
        <source>calendar.problem.signIn</source>
        <translation>Serve di nuovo l’accesso all’account: aprilo negli account online del desktop o in Evolution</translation>
    </message>
    <message id="calendar.problem.unreachable">
        <source>calendar.problem.unreachable</source>
        <translation>Il server del calendario non risponde: sono mostrati gli eventi già scaricati, se ce ne sono</translation>
    </message>
    <message id="calendar.problem.overLimits">
        <source>calendar.problem.overLimits</source>
        <translation>Il calendario supera i limiti di lettura e non viene letto</translation>
    </message>
    <message id="calendar.problem.unreadable">
        <source>calendar.problem.unreadable</source>
        <translation>Il file non si può leggere come calendario</translation>
    </message>
    <!-- Azioni rapide dei widget delle app compagne -->
    <message id="quickAction.startRecording.title">
        <source>quickAction.startRecording.title</source>
        <translation>Avvia registrazione</translation>
    </message>
    <message id="quickAction.startRecording.description">
        <source>quickAction.startRecording.description</source>
        <translation>Apre Talvo SI e avvia subito una registrazione audio.</translation>
    </message>
    <message id="quickAction.scanCard.title">
        <source>quickAction.scanCard.title</source>
        <translation>Scansiona un biglietto</translation>
    </message>
    <message id="quickAction.scanCard.description">
        <source>quickAction.scanCard.description</source>
        <translation>Apre Talvo SI sullo scanner del biglietto da visita.</translation>
    </message>
    <message id="net.download.insecureAddress">
        <source>net.download.insecureAddress</source>
        <translation>l&apos;indirizzo non è protetto (non https)</translation>
    </message>
    <message id="net.download.status %@">
        <source>net.download.status %@</source>
        <translation>il server ha risposto con l&apos;errore %1</translation>
    </message>
    <message id="net.download.tooLarge %@">
        <source>net.download.tooLarge %@</source>
        <translation>il server manda più dei %1 byte attesi</translation>
    </message>
    <message id="net.download.writeFailed %@">
        <source>net.download.writeFailed %@</source>
        <translation>il file non si scrive (%1)</translation>
    </message>
    <message id="net.download.offline">
        <source>net.download.offline</source>
        <translation>non c&apos;è una connessione a Internet</translation>
    </message>
    <!-- Errori del servizio CRM -->
    <message id="net.error.noMembership">
        <source>net.error.noMembership</source>
        <translation>Questo account non fa parte di nessun workspace su questo server.</translation>
    </message>
    <message id="net.error.forbidden.emailNotVerified">
        <source>net.error.forbidden.emailNotVerified</source>
        <translation>Devi prima verificare il tuo indirizzo email.</translation>
    </message>
    <message id="net.error.forbidden.emailNotAllowed">
        <source>net.error.forbidden.emailNotAllowed</source>
        <translation>Questo indirizzo email non è abilitato.</translation>
    </message>
    <message id="net.error.forbidden.workspaceUnavailable">
        <source>net.error.forbidden.workspaceUnavailable</source>
        <translation>Non hai più accesso a questo workspace.</translation>
    </message>
    <message id="net.error.forbidden">
        <source>net.error.forbidden</source>
        <translation>Non hai i permessi per questa azione.</translation>
    </message>
    <message id="net.error.aiConsentRequired">
        <source>net.error.aiConsentRequired</source>
        <translation>Per usare questa funzione serve il consenso all&apos;informativa AI.</translation>
    </message>
    <message id="net.error.notFound">
        <source>net.error.notFound</source>
        <translation>Elemento non trovato.</translation>
    </message>
    <message id="net.error.status">
        <source>net.error.status</source>
        <translation>Errore %1.</translation>
    </message>
    <message id="net.error.redirect %@">
        <source>net.error.redirect %@</source>
        <translation>Il server ha rimandato la richiesta a un altro indirizzo (%1): l&apos;app non segue i reindirizzamenti.</translation>
    </message>
    <message id="net.error.aiSendNeedsApproval">
        <source>net.error.aiSendNeedsApproval</source>
        <translation>Questo messaggio l’ha scritto Talvo SI: parte solo con il tuo ok. Aprilo, rivedilo e invialo tu.</translation>
    </message>
    <message id="net.error.decoding">
        <source>net.error.decoding</source>
        <translation>Risposta del server non valida.</translation>
    </message>
    <message id="net.error.unauthorized">
        <source>net.error.unauthorized</source>
        <translation>Sessione scaduta, accedi di nuovo.</translation>
    </message>
    <message id="net.error.missingAuth">
        <source>net.error.missingAuth</source>
        <translation>Devi prima fare login.</translation>
    </message>
    <message id="net.error.invalidURL">
        <source>net.error.invalidURL</source>
        <translation>URL non valido.</translation>
    </message>
    <message id="net.error.unexpectedResponse">
        <source>net.error.unexpectedResponse</source>
        <translation>Il server ha risposto in modo inatteso. Riprova tra poco o aggiorna l&apos;app.</translation>
    </message>
    <message id="net.error.transport.offline">
        <source>net.error.transport.offline</source>
        <translation>Sei offline. La riunione resta salvata sul computer e verrà inviata appena torna la rete.</translation>
    </message>
    <message id="net.error.transport.interrupted">
        <source>net.error.transport.interrupted</source>
        <translation>Connessione interrotta. Riprova quando la rete è più stabile: nulla è andato perso.</translation>
    </message>
    <message id="net.error.transport.timedOut">
        <source>net.error.transport.timedOut</source>
        <translation>Il server non ha risposto in tempo. Riprova: nulla è andato perso.</translation>
    </message>
    <message id="net.error.transport.cancelled">
        <source>net.error.transport.cancelled</source>
        <translation>Operazione annullata.</translation>
    </message>
    <message id="net.error.transport.answerTooLarge">
        <source>net.error.transport.answerTooLarge</source>
        <translation>La risposta del server era troppo grande e non è stata letta.</translation>
    </message>
    <message id="net.error.transport.failed">
        <source>net.error.transport.failed</source>
        <translation>Connessione fallita: %1</translation>
    </message>
    <message id="net.error.transport.reason.roamingOff">
        <source>net.error.transport.reason.roamingOff</source>
        <translation>roaming internazionale disattivato</translation>
    </message>
    <message id="net.error.transport.reason.dataNotAllowed">
        <source>net.error.transport.reason.dataNotAllowed</source>
        <translation>traffico dati non consentito</translation>
    </message>
    <message id="net.error.transport.reason.badServerResponse">
        <source>net.error.transport.reason.badServerResponse</source>
        <translation>risposta del server non valida</translation>
    </message>
    <message id="net.error.transport.reason.secureConnectionFailed">
        <source>net.error.transport.reason.secureConnectionFailed</source>
        <translation>connessione sicura non riuscita</translation>
    </message>
    <message id="net.error.transport.reason.unknown">
        <source>net.error.transport.reason.unknown</source>
        <translation>errore sconosciuto</translation>
    </message>
    <!-- Accesso con il fornitore di identità -->
    <message id="auth.error.tokenRejected">
        <source>auth.error.tokenRejected</source>
        <translation>La sessione è scaduta: accedi di nuovo.</translation>
    </message>
    <message id="auth.error.missingConfiguration">
        <source>auth.error.missingConfiguration</source>
        <translation>Configurazione di accesso mancante: %1</translation>
    </message>
    <message id="auth.error.discoveryFailed">
        <source>auth.error.discoveryFailed</source>
        <translation>Impossibile contattare il servizio di accesso: %1</translation>
    </message>
    <message id="auth.error.invalidCallback">
        <source>auth.error.invalidCallback</source>
        <translation>Risposta di accesso non valida: %1</translation>
    </message>
    <message id="auth.error.tokenRequestFailed">
        <source>auth.error.tokenRequestFailed</source>
        <translation>Richiesta dei token non riuscita: %1</translation>
    </message>
    <message id="auth.error.userCancelled">
        <source>auth.error.userCancelled</source>
        <translation>Accesso annullato.</translation>
    </message>
    <message id="auth.error.stateMismatch">
        <source>auth.error.stateMismatch</source>
        <translation>La risposta di accesso non corrisponde alla richiesta. Riprova.</translation>
    </message>
    <message id="auth.error.notAuthenticated">
        <source>auth.error.notAuthenticated</source>
        <translation>Non hai effettuato l&apos;accesso.</translation>
    </message>
    <message id="auth.error.sessionChanged">
        <source>auth.error.sessionChanged</source>
        <translation>La sessione è cambiata durante il rinnovo.</translation>
    </message>
    <message id="auth.error.secureRandomUnavailable">
        <source>auth.error.secureRandomUnavailable</source>
        <translation>Il sistema non fornisce numeri casuali sicuri: accesso impossibile.</translation>
    </message>
    <message id="auth.error.missingClientId">
        <source>auth.error.missingClientId</source>
        <translation>L&apos;accesso non è configurato in questa versione dell&apos;app. Chiedi a chi te l&apos;ha fornita una versione con l&apos;accesso configurato.</translation>
    </message>
    <message id="auth.unavailable.title">
        <source>auth.unavailable.title</source>
        <translation>Accesso non disponibile</translation>
    </message>
    <message id="auth.unavailable.localOnly">
        <source>auth.unavailable.localOnly</source>
        <translation>Puoi comunque registrare le riunioni: restano su questo computer e le trovi nella libreria.</translation>
    </message>
    <message id="auth.error.unreadableRegistration">
        <source>auth.error.unreadableRegistration</source>
        <translation>Accesso impossibile: la registrazione dell&apos;app presso il provider di identità non si può usare (%1). Reinstalla l&apos;app.</translation>
    </message>
    <message id="auth.error.browserUnavailable">
        <source>auth.error.browserUnavailable</source>
        <translation>Impossibile aprire il browser per l&apos;accesso.</translation>
    </message>
    <message id="auth.error.unreadableAnswer">
        <source>auth.error.unreadableAnswer</source>
        <translation>Il servizio di accesso ha dato una risposta illeggibile.</translation>
    </message>
    <message id="auth.error.emptyCallback">
        <source>auth.error.emptyCallback</source>
        <translation>nessun indirizzo di ritorno</translation>
    </message>
    <message id="auth.menu.signIn">
        <source>auth.menu.signIn</source>
        <translation>Accedi…</translation>
    </message>
    <message id="auth.menu.signInUnavailable.clientId">
        <source>auth.menu.signInUnavailable.clientId</source>
        <translation>Accesso non configurato in questa versione</translation>
    </message>
    <message id="auth.menu.signInUnavailable.registration">
        <source>auth.menu.signInUnavailable.registration</source>
        <translation>Accesso non disponibile: registrazione illeggibile (reinstalla l&apos;app)</translation>
    </message>
    <message id="auth.menu.signOut">
        <source>auth.menu.signOut</source>
        <translation>Esci dall&apos;account</translation>
    </message>
    <message id="auth.menu.cancelSignIn">
        <source>auth.menu.cancelSignIn</source>
        <translation>Annulla l&apos;accesso</translation>
    </message>
    <message id="auth.menu.signedInAs">
        <source>auth.menu.signedInAs</source>
        <translation>Account: %1</translation>
    </message>
    <message id="auth.notice.notRemembered">
        <source>auth.notice.notRemembered</source>
        <translation>Nessun portachiavi disponibile: l&apos;accesso non verrà ricordato alla prossima apertura.</translation>
    </message>
    <!-- Sessione di registrazione -->
    <message id="mac.session.archiveUnavailable">
        <source>mac.session.archiveUnavailable</source>
        <translation>La libreria delle riunioni non è disponibile: la riunione resta nel diario su disco e verrà salvata appena possibile.</translation>
    </message>
    <message id="mac.session.onlyMic">
        <source>mac.session.onlyMic</source>
        <translation>Registro solo il microfono: l&apos;audio del sistema non è disponibile.</translation>
    </message>
    <message id="mac.session.onlyMicDetail %@">
        <source>mac.session.onlyMicDetail %@</source>
        <translation>Registro solo il microfono: l&apos;audio del sistema non è disponibile (%1).</translation>
    </message>
    <message id="mac.session.defaultTitle %@">
        <source>mac.session.defaultTitle %@</source>
        <translation>Riunione del %1</translation>
    </message>
    <message id="mac.session.liveFailed.onDevice %@">
        <source>mac.session.liveFailed.onDevice %@</source>
        <translation>La trascrizione live non è partita: %1. La registrazione continua.</translation>
    </message>
    <message id="mac.session.liveFailed %@">
        <source>mac.session.liveFailed %@</source>
        <translation>La trascrizione live si è fermata: %1. La registrazione continua.</translation>
    </message>
    <message id="mac.session.livePartial">
        <source>mac.session.livePartial</source>
        <translation>La trascrizione live è incompleta: la trascrizione completa si farà dai file audio.</translation>
    </message>
    <!-- Consegna al CRM -->
    <message id="mac.delivery.error.uploadFailed %lld">
        <source>mac.delivery.error.uploadFailed %lld</source>
        <translation>Non è stato possibile caricare la registrazione (stato %1).</translation>
    </message>
    <message id="mac.delivery.error.noReadableAudio %@">
        <source>mac.delivery.error.noReadableAudio %@</source>
        <translation>Nessuna delle tracce audio è leggibile: %1.</translation>
    </message>
    <message id="mac.delivery.error.audioUnreadable %@">
        <source>mac.delivery.error.audioUnreadable %@</source>
        <translation>La traccia audio %1 non è leggibile.</translation>
    </message>
    <message id="mac.delivery.error.nothingToSend">
        <source>mac.delivery.error.nothingToSend</source>
        <translation>Questa riunione non ha né una trascrizione né un audio da inviare.</translation>
    </message>
    <message id="mac.delivery.error.invalidUploadURL">
        <source>mac.delivery.error.invalidUploadURL</source>
        <translation>Il CRM ha indicato un indirizzo di caricamento non utilizzabile.</translation>
    </message>
    <message id="mac.delivery.error.notDeliveredYet">
        <source>mac.delivery.error.notDeliveredYet</source>
        <translation>Questa riunione non è ancora stata inviata al CRM.</translation>
    </message>
    <message id="mac.delivery.error.audioClosing">
        <source>mac.delivery.error.audioClosing</source>
        <translation>La registrazione è ancora in salvataggio: riprova tra un momento.</translation>
    </message>
    <message id="mac.delivery.error.unknownBackend">
        <source>mac.delivery.error.unknownBackend</source>
        <translation>Questa riunione appartiene a un CRM che questa versione dell&apos;app non raggiunge: non può essere inviata da qui.</translation>
    </message>
    <message id="mac.delivery.skippedTracks %@">
        <source>mac.delivery.skippedTracks %@</source>
        <translation>Inviata senza le tracce illeggibili, che restano su questo computer: %1.</translation>
    </message>
    <message id="mac.delivery.interrupted">
        <source>mac.delivery.interrupted</source>
        <translation>L&apos;invio precedente si è interrotto prima di finire.</translation>
    </message>
    <message id="mac.session.audioStopFailed %@">
        <source>mac.session.audioStopFailed %@</source>
        <translation>La chiusura dell&apos;audio non è riuscita: %1. La riunione è stata creata con i file sul disco.</translation>
    </message>
    <message id="mac.session.audioStopTimedOut">
        <source>mac.session.audioStopTimedOut</source>
        <translation>La chiusura dell&apos;audio richiede più tempo del previsto: la riunione è stata creata con i file sul disco.</translation>
    </message>
    <message id="mac.session.audioGap %lld">
        <source>mac.session.audioGap %lld</source>
        <translation>Circa %1 s di audio sono andati persi durante la registrazione.</translation>
    </message>
    <message id="mac.session.noStore">
        <source>mac.session.noStore</source>
        <translation>La libreria delle riunioni non è aperta.</translation>
    </message>
    <message id="mac.live.quoteNote %@ %@ %@">
        <source>mac.live.quoteNote %@ %@ %@</source>
        <translation>«%1» (%2, %3)</translation>
    </message>
    <message id="models.dealInsight.urgency.low">
        <source>models.dealInsight.urgency.low</source>
        <translation>Bassa</translation>
    </message>
    <message id="models.dealInsight.urgency.med">
        <source>models.dealInsight.urgency.med</source>
        <translation>Media</translation>
    </message>
    <message id="models.dealInsight.urgency.high">
        <source>models.dealInsight.urgency.high</source>
        <translation>Alta</translation>
    </message>
    <message id="models.dealInsight.budget.notAsked">
        <source>models.dealInsight.budget.notAsked</source>
        <translation>Non chiesto</translation>
    </message>
    <message id="models.dealInsight.budget.shared">
        <source>models.dealInsight.budget.shared</source>
        <translation>Condiviso</translation>
    </message>
    <message id="models.dealInsight.budget.declined">
        <source>models.dealInsight.budget.declined</source>
        <translation>Rifiutato</translation>
    </message>
    <message id="models.dealInsight.budget.negotiating">
        <source>models.dealInsight.budget.negotiating</source>
        <translation>In trattativa</translation>
    </message>
    <message id="models.dealInsight.valueCategory.money">
        <source>models.dealInsight.valueCategory.money</source>
        <translation>Risparmio Economico</translation>
    </message>
    <message id="models.dealInsight.valueCategory.time">
        <source>models.dealInsight.valueCategory.time</source>
        <translation>Risparmio Tempo</translation>
    </message>
    <message id="models.dealInsight.valueCategory.strategic">
        <source>models.dealInsight.valueCategory.strategic</source>
        <translation>Valore Strategico</translation>
    </message>
    <message id="models.dealInsight.valueCategory.riskAvoided">
        <source>models.dealInsight.valueCategory.riskAvoided</source>
        <translation>Rischio Evitato</translation>
    </message>
    <message id="models.dealInsight.valueCategory.unknown">
        <source>models.dealInsight.valueCategory.unknown</source>
        <translation>Altro</translation>
    </message>
    <message id="models.dealInsight.wow.inaspettato">
        <source>models.dealInsight.wow.inaspettato</source>
        <translation>Inaspettato</translation>
    </message>
    <message id="models.dealInsight.wow.extra">
        <source>models.dealInsight.wow.extra</source>
        <translation>Extra Mile</translation>
    </message>
    <message id="models.dealInsight.wow.gesto">
        <source>models.dealInsight.wow.gesto</source>
        <translation>Gesto Personale</translation>
    </message>
    <message id="models.dealInsight.wow.velocita">
        <source>models.dealInsight.wow.velocita</source>
        <translation>Velocità Sorprendente</translation>
    </message>
    <message id="models.dealInsight.wow.unknown">
        <source>models.dealInsight.wow.unknown</source>
        <translation>Altro</translation>
    </message>
    <message id="models.dealInsight.referenceType.referral">
        <source>models.dealInsight.referenceType.referral</source>
        <translation>Referral</translation>
    </message>
    <message id="models.dealInsight.referenceType.testimonial">
        <source>models.dealInsight.referenceType.testimonial</source>
        <translation>Testimonianza</translation>
    </message>
    <message id="models.dealInsight.referenceType.unknown">
        <source>models.dealInsight.referenceType.unknown</source>
        <translation>Altro</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.candidate">
        <source>models.dealInsight.referenceStatus.candidate</source>
        <translation>Candidato</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.requested">
        <source>models.dealInsight.referenceStatus.requested</source>
        <translation>Richiesta</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.received">
        <source>models.dealInsight.referenceStatus.received</source>
        <translation>Ricevuta</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.used">
        <source>models.dealInsight.referenceStatus.used</source>
        <translation>Utilizzata</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.declined">
        <source>models.dealInsight.referenceStatus.declined</source>
        <translation>Declinata</translation>
    </message>
    <message id="models.dealInsight.referenceStatus.unknown">
        <source>models.dealInsight.referenceStatus.unknown</source>
        <translation>Altro</translation>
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
        <translation>❔ Altro</translation>
    </message>
    <message id="models.dealInsight.sentiment.positive">
        <source>models.dealInsight.sentiment.positive</source>
        <translation>Positivo</translation>
    </message>
    <message id="models.dealInsight.sentiment.neutral">
        <source>models.dealInsight.sentiment.neutral</source>
        <translation>Neutro</translation>
    </message>
    <message id="models.dealInsight.sentiment.negative">
        <source>models.dealInsight.sentiment.negative</source>
        <translation>Negativo</translation>
    </message>
    <message id="models.dealInsight.sentiment.unknown">
        <source>models.dealInsight.sentiment.unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message id="models.dealInsight.objection.prezzo">
        <source>models.dealInsight.objection.prezzo</source>
        <translation>Prezzo</translation>
    </message>
    <message id="models.dealInsight.objection.decisione">
        <source>models.dealInsight.objection.decisione</source>
        <translation>Decisione</translation>
    </message>
    <message id="models.dealInsight.objection.budget">
        <source>models.dealInsight.objection.budget</source>
        <translation>Budget</translation>
    </message>
    <message id="models.dealInsight.objection.credibilita">
        <source>models.dealInsight.objection.credibilita</source>
        <translation>Credibilità</translation>
    </message>
    <message id="models.dealInsight.objection.garanzia">
        <source>models.dealInsight.objection.garanzia</source>
        <translation>Garanzia</translation>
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
        <translation>Complessità</translation>
    </message>
    <message id="models.dealInsight.objection.unknown">
        <source>models.dealInsight.objection.unknown</source>
        <translation>Altro</translation>
    </message>
    <message id="models.deal.pipeline.consulting">
        <source>models.deal.pipeline.consulting</source>
        <translation>Consulenza</translation>
    </message>
    <message id="models.deal.pipeline.saas">
        <source>models.deal.pipeline.saas</source>
        <translation>SaaS</translation>
    </message>
    <message id="models.deal.pipeline.unknown">
        <source>models.deal.pipeline.unknown</source>
        <translation>Altro</translation>
    </message>
    <message id="models.deal.health.healthy">
        <source>models.deal.health.healthy</source>
        <translation>In salute</translation>
    </message>
    <message id="models.deal.health.atRisk">
        <source>models.deal.health.atRisk</source>
        <translation>A rischio</translation>
    </message>
    <message id="models.deal.health.stalled">
        <source>models.deal.health.stalled</source>
        <translation>In stallo</translation>
    </message>
    <message id="models.deal.health.unknown">
        <source>models.deal.health.unknown</source>
        <translation>Non valutato</translation>
    </message>
    <message id="models.contact.channel.businessCard">
        <source>models.contact.channel.businessCard</source>
        <translation>Biglietto da visita</translation>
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
        <translation>Manuale</translation>
    </message>
    <message id="models.contact.channel.import">
        <source>models.contact.channel.import</source>
        <translation>Importazione</translation>
    </message>
    <message id="models.contact.channel.referral">
        <source>models.contact.channel.referral</source>
        <translation>Segnalazione</translation>
    </message>
    <message id="models.contact.channel.other">
        <source>models.contact.channel.other</source>
        <translation>Altro</translation>
    </message>
    <message id="models.contact.channel.unknown">
        <source>models.contact.channel.unknown</source>
        <translation>Non verificata</translation>
    </message>
    <message id="models.contact.stage.prospect">
        <source>models.contact.stage.prospect</source>
        <translation>Prospect</translation>
    </message>
    <message id="models.contact.stage.contact">
        <source>models.contact.stage.contact</source>
        <translation>Contatto</translation>
    </message>
    <message id="models.contact.outreach.cold">
        <source>models.contact.outreach.cold</source>
        <translation>Cold</translation>
    </message>
    <message id="models.contact.outreach.new">
        <source>models.contact.outreach.new</source>
        <translation>Nuovo</translation>
    </message>
    <message id="models.contact.outreach.inSequence">
        <source>models.contact.outreach.inSequence</source>
        <translation>In sequenza</translation>
    </message>
    <message id="models.contact.outreach.waiting">
        <source>models.contact.outreach.waiting</source>
        <translation>In attesa</translation>
    </message>
    <message id="models.contact.outreach.ready">
        <source>models.contact.outreach.ready</source>
        <translation>Pronto</translation>
    </message>
    <message id="models.contact.outreach.engaged">
        <source>models.contact.outreach.engaged</source>
        <translation>Engaged</translation>
    </message>
    <message id="models.contact.outreach.callBooked">
        <source>models.contact.outreach.callBooked</source>
        <translation>Call prenotata</translation>
    </message>
    <message id="models.contact.outreach.callDone">
        <source>models.contact.outreach.callDone</source>
        <translation>Call completata</translation>
    </message>
    <message id="models.contact.outreach.converted">
        <source>models.contact.outreach.converted</source>
        <translation>Convertito</translation>
    </message>
    <message id="models.contact.outreach.notInterested">
        <source>models.contact.outreach.notInterested</source>
        <translation>Non interessato</translation>
    </message>
    <message id="models.contact.outreach.bounced">
        <source>models.contact.outreach.bounced</source>
        <translation>Bounced</translation>
    </message>
    <message id="models.contact.outreach.paused">
        <source>models.contact.outreach.paused</source>
        <translation>In pausa</translation>
    </message>
    <message id="models.contact.outreach.unknown">
        <source>models.contact.outreach.unknown</source>
        <translation>Sconosciuto</translation>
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
        <translation>Opportunità</translation>
    </message>
    <message id="models.company.stage.customer">
        <source>models.company.stage.customer</source>
        <translation>Cliente</translation>
    </message>
    <message id="models.company.stage.evangelist">
        <source>models.company.stage.evangelist</source>
        <translation>Evangelist</translation>
    </message>
    <message id="models.company.stage.churned">
        <source>models.company.stage.churned</source>
        <translation>Persa</translation>
    </message>
    <message id="models.company.stage.dead">
        <source>models.company.stage.dead</source>
        <translation>Inattiva</translation>
    </message>
    <message id="models.company.stage.unknown">
        <source>models.company.stage.unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message id="models.callOutcome.noAnswer">
        <source>models.callOutcome.noAnswer</source>
        <translation>Nessuna risposta</translation>
    </message>
    <message id="models.callOutcome.busy">
        <source>models.callOutcome.busy</source>
        <translation>Occupato · richiamare</translation>
    </message>
    <message id="models.callOutcome.voicemail">
        <source>models.callOutcome.voicemail</source>
        <translation>Segreteria</translation>
    </message>
    <message id="models.callOutcome.notInterested">
        <source>models.callOutcome.notInterested</source>
        <translation>Non interessato</translation>
    </message>
    <message id="models.callOutcome.interested">
        <source>models.callOutcome.interested</source>
        <translation>Interessato</translation>
    </message>
    <message id="models.callOutcome.unknown">
        <source>models.callOutcome.unknown</source>
        <translation>Esito</translation>
    <!-- Copilota -->
    </message>
    <message id="mac.copilot.objection.askQuestion %@">
        <source>mac.copilot.objection.askQuestion %@</source>
        <translation>Come rispondo a questa obiezione: «%1»?</translation>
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
        <translation>Email identica</translation>
    </message>
    <message id="models.contactSuggestion.reason.fuzzyName">
        <source>models.contactSuggestion.reason.fuzzyName</source>
        <translation>Nome simile</translation>
    </message>
    <message id="models.contactSuggestion.reason.sameDomain">
        <source>models.contactSuggestion.reason.sameDomain</source>
        <translation>Stesso dominio</translation>
    </message>
    <message id="models.contactSuggestion.reason.aiInferred">
        <source>models.contactSuggestion.reason.aiInferred</source>
        <translation>Inferito da AI</translation>
    </message>
    <message id="models.contactSuggestion.reason.createNew">
        <source>models.contactSuggestion.reason.createNew</source>
        <translation>Nuovo contatto</translation>
    </message>
    <message id="models.contactSuggestion.reason.unknown">
        <source>models.contactSuggestion.reason.unknown</source>
        <translation>Corrispondenza</translation>
    </message>
    <message id="models.discovery.type.newDeal">
        <source>models.discovery.type.newDeal</source>
        <translation>Nuovo deal</translation>
    </message>
    <message id="models.discovery.type.enrichDeal">
        <source>models.discovery.type.enrichDeal</source>
        <translation>Arricchimento</translation>
    </message>
    <message id="models.discovery.type.newContact">
        <source>models.discovery.type.newContact</source>
        <translation>Nuovo contatto</translation>
    </message>
    <message id="models.discovery.type.proactiveFollowup">
        <source>models.discovery.type.proactiveFollowup</source>
        <translation>Follow-up proposto</translation>
    </message>
    <message id="models.discovery.type.agentAction">
        <source>models.discovery.type.agentAction</source>
        <translation>Azione proposta</translation>
    </message>
    <message id="models.discovery.type.playbookAction">
        <source>models.discovery.type.playbookAction</source>
        <translation>Playbook</translation>
    </message>
    <message id="models.discovery.type.link">
        <source>models.discovery.type.link</source>
        <translation>Aggancio</translation>
    </message>
    <message id="models.discovery.type.unlinkDeal">
        <source>models.discovery.type.unlinkDeal</source>
        <translation>Scollegamento</translation>
    </message>
    <message id="models.discovery.type.linkContact">
        <source>models.discovery.type.linkContact</source>
        <translation>Aggancio contatto</translation>
    </message>
    <message id="models.discovery.type.newActionItem">
        <source>models.discovery.type.newActionItem</source>
        <translation>Nuovo task</translation>
    </message>
    <message id="models.discovery.type.newStakeholder">
        <source>models.discovery.type.newStakeholder</source>
        <translation>Nuovo referente</translation>
    </message>
    <message id="models.discovery.type.prepareQuote">
        <source>models.discovery.type.prepareQuote</source>
        <translation>Preventivo</translation>
    </message>
    <message id="models.discovery.type.mergeContacts">
        <source>models.discovery.type.mergeContacts</source>
        <translation>Contatti doppi</translation>
    </message>
    <message id="models.discovery.type.mergeCompanies">
        <source>models.discovery.type.mergeCompanies</source>
        <translation>Aziende doppie</translation>
    </message>
    <message id="models.discovery.type.unknown">
        <source>models.discovery.type.unknown</source>
        <translation>Suggerimento</translation>
    </message>
    <message id="models.review.action.confirm">
        <source>models.review.action.confirm</source>
        <translation>Conferma</translation>
    </message>
    <message id="models.review.action.unlink">
        <source>models.review.action.unlink</source>
        <translation>Scollega</translation>
    </message>
    <message id="models.review.action.createDeal">
        <source>models.review.action.createDeal</source>
        <translation>Crea il deal</translation>
    </message>
    <message id="models.review.action.updateDeal">
        <source>models.review.action.updateDeal</source>
        <translation>Aggiorna il deal</translation>
    </message>
    <message id="models.review.action.createTask">
        <source>models.review.action.createTask</source>
        <translation>Crea il task</translation>
    </message>
    <message id="models.review.action.merge">
        <source>models.review.action.merge</source>
        <translation>Unisci</translation>
    </message>
    <message id="models.review.group.calendar">
        <source>models.review.group.calendar</source>
        <translation>Calendario</translation>
    </message>
    <message id="models.review.group.email">
        <source>models.review.group.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.review.group.transcript">
        <source>models.review.group.transcript</source>
        <translation>Trascrizioni</translation>
    </message>
    <message id="models.review.group.contacts">
        <source>models.review.group.contacts</source>
        <translation>Contatti</translation>
    </message>
    <message id="models.review.group.deals">
        <source>models.review.group.deals</source>
        <translation>Trattative</translation>
    </message>
    <message id="models.review.group.unknown">
        <source>models.review.group.unknown</source>
        <translation>Altro</translation>
    </message>
    <message id="models.review.source.calendar">
        <source>models.review.source.calendar</source>
        <translation>Evento</translation>
    </message>
    <message id="models.review.source.email">
        <source>models.review.source.email</source>
        <translation>Email</translation>
    </message>
    <message id="models.review.source.emailThread">
        <source>models.review.source.emailThread</source>
        <translation>Conversazione email</translation>
    </message>
    <message id="models.review.source.transcript">
        <source>models.review.source.transcript</source>
        <translation>Trascrizione</translation>
    </message>
    <message id="models.review.source.interaction">
        <source>models.review.source.interaction</source>
        <translation>Interazione</translation>
    </message>
    <message id="models.review.source.unknown">
        <source>models.review.source.unknown</source>
        <translation>Origine</translation>
    </message>
    <message id="models.contactSuggestion.unknownEmail">
        <source>models.contactSuggestion.unknownEmail</source>
        <translation>Email sconosciuta</translation>
    </message>
    <message id="models.contactSuggestion.confidence.high">
        <source>models.contactSuggestion.confidence.high</source>
        <translation>Alta</translation>
    </message>
    <message id="models.contactSuggestion.confidence.medium">
        <source>models.contactSuggestion.confidence.medium</source>
        <translation>Media</translation>
    </message>
    <message id="models.contactSuggestion.confidence.low">
        <source>models.contactSuggestion.confidence.low</source>
        <translation>Bassa</translation>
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
        <translation>Altro</translation>
    </message>
    <message id="models.conversation.status.open">
        <source>models.conversation.status.open</source>
        <translation>Aperta</translation>
    </message>
    <message id="models.conversation.status.closed">
        <source>models.conversation.status.closed</source>
        <translation>Chiusa</translation>
    </message>
    <message id="models.conversation.status.unknown">
        <source>models.conversation.status.unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message id="models.communication.lifecycle.draft">
        <source>models.communication.lifecycle.draft</source>
        <translation>Bozza</translation>
    </message>
    <message id="models.communication.lifecycle.scheduled">
        <source>models.communication.lifecycle.scheduled</source>
        <translation>Programmata</translation>
    </message>
    <message id="models.communication.lifecycle.running">
        <source>models.communication.lifecycle.running</source>
        <translation>In corso</translation>
    </message>
    <message id="models.communication.lifecycle.paused">
        <source>models.communication.lifecycle.paused</source>
        <translation>In pausa</translation>
    </message>
    <message id="models.communication.lifecycle.done">
        <source>models.communication.lifecycle.done</source>
        <translation>Conclusa</translation>
    </message>
    <message id="models.communication.lifecycle.cancelled">
        <source>models.communication.lifecycle.cancelled</source>
        <translation>Annullata</translation>
    </message>
    <message id="models.communication.person.active">
        <source>models.communication.person.active</source>
        <translation>In corso</translation>
    </message>
    <message id="models.communication.person.paused">
        <source>models.communication.person.paused</source>
        <translation>In pausa</translation>
    </message>
    <message id="models.communication.person.awaiting">
        <source>models.communication.person.awaiting</source>
        <translation>In attesa di te</translation>
    </message>
    <message id="models.communication.person.completed">
        <source>models.communication.person.completed</source>
        <translation>Finita</translation>
    </message>
    <message id="models.communication.person.replied">
        <source>models.communication.person.replied</source>
        <translation>Ha risposto</translation>
    </message>
    <message id="models.communication.person.purchased">
        <source>models.communication.person.purchased</source>
        <translation>Ha comprato</translation>
    </message>
    <message id="models.communication.person.bounced">
        <source>models.communication.person.bounced</source>
        <translation>Rimbalzata</translation>
    </message>
    <message id="models.communication.person.cancelled">
        <source>models.communication.person.cancelled</source>
        <translation>Disiscritta dalla sequenza</translation>
    </message>
    <message id="models.communication.person.unknown">
        <source>models.communication.person.unknown</source>
        <translation>Stato non noto</translation>
    </message>
    <message id="models.communication.person.step">
        <source>models.communication.person.step</source>
        <translation>Passo %1 di %2</translation>
    </message>
    <message id="models.chat.invalidEntityId">
        <source>models.chat.invalidEntityId</source>
        <translation>La proposta contiene un identificativo non valido: non è stata eseguita.</translation>
    </message>
    <!-- Guscio dell'app: avvio, uscita, libreria, scorciatoie -->
    <message id="mac.common.done">
        <source>mac.common.done</source>
        <translation>Fatto</translation>
    </message>
    <message id="mac.common.close">
        <source>mac.common.close</source>
        <translation>Chiudi</translation>
    </message>
    <message id="mac.library.inMemory.title">
        <source>mac.library.inMemory.title</source>
        <translation>La libreria delle riunioni non è disponibile</translation>
    </message>
    <message id="mac.library.inMemory.message %@">
        <source>mac.library.inMemory.message %@</source>
        <translation>La libreria non si è potuta aprire dal disco e per questa sessione resta solo in memoria: le riunioni registrate ora andrebbero perse alla chiusura. Le registrazioni già sul disco restano in %1.</translation>
    </message>
    <message id="mac.library.inMemory.banner">
        <source>mac.library.inMemory.banner</source>
        <translation>La libreria è solo in memoria: non si può registrare finché non si riapre dal disco. Riavvia l&apos;app.</translation>
    </message>
    <message id="mac.library.recovery.banner">
        <source>mac.library.recovery.banner</source>
        <translation>La libreria attende una scelta di recupero: non si può registrare finché non la fai. Riavvia l&apos;app per scegliere.</translation>
    </message>
    <message id="mac.library.setAside.title">
        <source>mac.library.setAside.title</source>
        <translation>La libreria era danneggiata ed è stata messa da parte</translation>
    </message>
    <message id="mac.library.setAside.message %@ %@">
        <source>mac.library.setAside.message %@ %@</source>
        <translation>Il file danneggiato è stato spostato in %1 e ne è stato aperto uno nuovo. Le registrazioni restano in %2: quelle non ancora nella nuova libreria si possono recuperare.</translation>
    </message>
    <message id="mac.library.setAside.broughtBack %lld" numerus="yes">
        <source>mac.library.setAside.broughtBack %lld</source>
        <translation>
            <numerusform>%n riunione è stata letta e riportata nella nuova libreria.</numerusform>
            <numerusform>%n riunioni sono state lette e riportate nella nuova libreria.</numerusform>
        </translation>
    </message>
    <message id="mac.library.setAside.notBroughtBack %lld" numerus="yes">
        <source>mac.library.setAside.notBroughtBack %lld</source>
        <translation>
            <numerusform>%n riunione non si è potuta leggere.</numerusform>
            <numerusform>%n riunioni non si sono potute leggere.</numerusform>
        </translation>
    </message>
    <message id="mac.library.setAside.nothingRead">
        <source>mac.library.setAside.nothingRead</source>
        <translation>Non si è potuta leggere nessuna riunione.</translation>
    </message>
    <message id="mac.library.setAside.noMeetings">
        <source>mac.library.setAside.noMeetings</source>
        <translation>Non conteneva riunioni da riportare.</translation>
    </message>
    <message id="mac.library.setAside.readingIncomplete">
        <source>mac.library.setAside.readingIncomplete</source>
        <translation>Alcune sue parti non si sono potute leggere affatto: potrebbe contenere altre riunioni.</translation>
    </message>
    <message id="mac.recovery.legacyUnreadable.title">
        <source>mac.recovery.legacyUnreadable.title</source>
        <translation>La libreria precedente è cambiata ma non si legge</translation>
    </message>
    <message id="mac.recovery.legacyUnreadable.message">
        <source>mac.recovery.legacyUnreadable.message</source>
        <translation>Le registrazioni interrotte restano sul disco e non vengono recuperate finché la libreria precedente non torna leggibile.</translation>
    </message>
    <message id="mac.library.legacyMerge.title">
        <source>mac.library.legacyMerge.title</source>
        <translation>Riunioni più recenti nella libreria precedente</translation>
    </message>
    <message id="mac.library.legacyMerge.message %lld" numerus="yes">
        <source>mac.library.legacyMerge.message %lld</source>
        <translation>
            <numerusform>La libreria precedente contiene %n riunione che non è in quella attuale. Vuoi unirla?</numerusform>
            <numerusform>La libreria precedente contiene %n riunioni che non sono in quella attuale. Vuoi unirle?</numerusform>
        </translation>
    </message>
    <message id="mac.library.legacyMerge.merge">
        <source>mac.library.legacyMerge.merge</source>
        <translation>Unisci</translation>
    </message>
    <message id="mac.library.legacyMerge.later">
        <source>mac.library.legacyMerge.later</source>
        <translation>Più tardi</translation>
    </message>
    <message id="mac.library.recovery.title">
        <source>mac.library.recovery.title</source>
        <translation>La libreria delle riunioni manca</translation>
    </message>
    <message id="mac.library.recovery.legacyOnly">
        <source>mac.library.recovery.legacyOnly</source>
        <translation>Non c&apos;è una libreria attuale, ma c&apos;è quella precedente. Puoi usarla come libreria attuale.</translation>
    </message>
    <message id="mac.library.recovery.setAsideOnly %@">
        <source>mac.library.recovery.setAsideOnly %@</source>
        <translation>Non c&apos;è una libreria attuale, ma ce n&apos;è una messa da parte in %1. Puoi ripristinarla.</translation>
    </message>
    <message id="mac.library.recovery.setAsideOrLegacy %@">
        <source>mac.library.recovery.setAsideOrLegacy %@</source>
        <translation>Non c&apos;è una libreria attuale. Puoi ripristinare quella messa da parte in %1 oppure usare la libreria precedente.</translation>
    </message>
    <message id="mac.library.recovery.restore">
        <source>mac.library.recovery.restore</source>
        <translation>Ripristina</translation>
    </message>
    <message id="mac.library.recovery.useLegacy">
        <source>mac.library.recovery.useLegacy</source>
        <translation>Usa la libreria precedente</translation>
    </message>
    <message id="mac.library.recovery.later">
        <source>mac.library.recovery.later</source>
        <translation>Più tardi</translation>
    </message>
    <message id="mac.library.recovery.failed.title">
        <source>mac.library.recovery.failed.title</source>
        <translation>Il recupero della libreria non è riuscito</translation>
    </message>
    <message id="mac.recovery.held.failed">
        <source>mac.recovery.held.failed</source>
        <translation>Alcune registrazioni non si sono potute salvare nella libreria: restano sul disco e si possono recuperare più tardi.</translation>
    </message>
    <message id="mac.recovery.defaultTitle %@">
        <source>mac.recovery.defaultTitle %@</source>
        <translation>Riunione recuperata del %1</translation>
    </message>
    <message id="mac.session.startFailed">
        <source>mac.session.startFailed</source>
        <translation>La registrazione non è partita</translation>
    </message>
    <message id="mac.session.saveFailed.title">
        <source>mac.session.saveFailed.title</source>
        <translation>Una riunione non è stata salvata nella libreria</translation>
    </message>
    <message id="mac.session.saveFailed %@">
        <source>mac.session.saveFailed %@</source>
        <translation>Il salvataggio non è riuscito: %1. La registrazione resta sul disco con una copia di recupero.</translation>
    </message>
    <message id="mac.session.saveRetry">
        <source>mac.session.saveRetry</source>
        <translation>Riprova</translation>
    </message>
    <message id="mac.trash.busy.recording">
        <source>mac.trash.busy.recording</source>
        <translation>La riunione si sta ancora chiudendo: riprova tra poco.</translation>
    </message>
    <message id="mac.trash.busy.delivering">
        <source>mac.trash.busy.delivering</source>
        <translation>La riunione si sta inviando al CRM: riprova quando l&apos;invio è finito.</translation>
    </message>
    <message id="mac.trash.busy.aiExtraction">
        <source>mac.trash.busy.aiExtraction</source>
        <translation>Il CRM sta ancora analizzando la riunione: riprova tra poco.</translation>
    </message>
    <message id="mac.trash.busy.localTranscription">
        <source>mac.trash.busy.localTranscription</source>
        <translation>La riunione si sta trascrivendo su questo computer: riprova quando ha finito.</translation>
    </message>
    <message id="mac.trash.busy.finishedPanel">
        <source>mac.trash.busy.finishedPanel</source>
        <translation>La riunione è aperta nel riepilogo di fine riunione: chiudilo e riprova.</translation>
    </message>
    <message id="mac.trash.failed.sidecars">
        <source>mac.trash.failed.sidecars</source>
        <translation>Il diario della riunione non si è potuto archiviare: l&apos;eliminazione è stata annullata.</translation>
    </message>
    <message id="mac.trash.failed.persist">
        <source>mac.trash.failed.persist</source>
        <translation>La libreria non ha potuto salvare questa modifica. Le riunioni che non ha potuto salvare sono rimaste com’erano.</translation>
    </message>
    <message id="mac.trash.failed.fileMove">
        <source>mac.trash.failed.fileMove</source>
        <translation>Le registrazioni della riunione non si sono potute spostare: non è cambiato nulla.</translation>
    </message>
    <message id="mac.trash.untitled">
        <source>mac.trash.untitled</source>
        <translation>Senza titolo</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOverRefused">
        <source>mac.library.otherAccounts.takeOverRefused</source>
        <translation>Queste riunioni non si possono spostare sul tuo account: appartengono a un&apos;altra persona.</translation>
    </message>
    <message id="mac.quit.title">
        <source>mac.quit.title</source>
        <translation>Una registrazione è in corso</translation>
    </message>
    <message id="mac.quit.message">
        <source>mac.quit.message</source>
        <translation>Uscendo, la registrazione viene interrotta e salvata nella libreria.</translation>
    </message>
    <message id="mac.quit.keepRecording">
        <source>mac.quit.keepRecording</source>
        <translation>Continua a registrare</translation>
    </message>
    <message id="mac.quit.unavailable">
        <source>mac.quit.unavailable</source>
        <translation>La registrazione in corso non si può ancora salvare: attendi qualche secondo e riprova a uscire.</translation>
    </message>
    <message id="mac.quit.stay">
        <source>mac.quit.stay</source>
        <translation>Resta</translation>
    </message>
    <message id="mac.quit.quitAnyway">
        <source>mac.quit.quitAnyway</source>
        <translation>Esci comunque</translation>
    </message>
    <message id="mac.quit.unsaved">
        <source>mac.quit.unsaved</source>
        <translation>Una riunione non è nella libreria. È stata scritta una copia di recupero, che verrà ripresa al prossimo avvio. Vuoi uscire?</translation>
    </message>
    <message id="mac.quit.unsavedNoRescue">
        <source>mac.quit.unsavedNoRescue</source>
        <translation>Una riunione non è nella libreria e non è stato possibile scriverne una copia di recupero: uscendo potresti perderne il testo. Vuoi uscire?</translation>
    </message>
    <message id="mac.quit.unsaved.quoted %@">
        <source>mac.quit.unsaved.quoted %@</source>
        <translation>«%1»</translation>
    </message>
    <message id="mac.quit.unsaved.others %lld" numerus="yes">
        <source>mac.quit.unsaved.others %lld</source>
        <translation>
            <numerusform>un&apos;altra</numerusform>
            <numerusform>altre %n</numerusform>
        </translation>
    </message>
    <message id="mac.quit.unsaved.one %@">
        <source>mac.quit.unsaved.one %@</source>
        <translation>La riunione %1 non è nella libreria.</translation>
    </message>
    <message id="mac.quit.unsaved.many %lld %@">
        <source>mac.quit.unsaved.many %lld %@</source>
        <translation>%1 riunioni non sono nella libreria: %2.</translation>
    </message>
    <message id="mac.quit.unsaved.single.journal">
        <source>mac.quit.unsaved.single.journal</source>
        <translation>Il testo è salvato nel diario della registrazione e verrà recuperato al prossimo avvio.</translation>
    </message>
    <message id="mac.quit.unsaved.multi.journal %lld">
        <source>mac.quit.unsaved.multi.journal %lld</source>
        <translation>Di %1 di esse restano solo il diario o l&apos;ultimo salvataggio intermedio, da cui verranno recuperate al prossimo avvio.</translation>
    </message>
    <message id="mac.quit.unsaved.single.rescue">
        <source>mac.quit.unsaved.single.rescue</source>
        <translation>Ne è stata scritta una copia di recupero, che verrà ripresa al prossimo avvio.</translation>
    </message>
    <message id="mac.quit.unsaved.multi.rescue %lld">
        <source>mac.quit.unsaved.multi.rescue %lld</source>
        <translation>Di tutte le %1 è stata scritta una copia di recupero, che verrà ripresa al prossimo avvio.</translation>
    </message>
    <message id="mac.quit.unsaved.single.audioOnly">
        <source>mac.quit.unsaved.single.audioOnly</source>
        <translation>Ne resta solo l&apos;audio: il testo andrebbe perso.</translation>
    </message>
    <message id="mac.quit.unsaved.multi.audioOnly %lld">
        <source>mac.quit.unsaved.multi.audioOnly %lld</source>
        <translation>Di %1 di esse resta solo l&apos;audio: il loro testo andrebbe perso.</translation>
    </message>
    <message id="mac.quit.unsaved.question">
        <source>mac.quit.unsaved.question</source>
        <translation>Vuoi uscire comunque?</translation>
    </message>
    <message id="mac.legacyCleanup.title">
        <source>mac.legacyCleanup.title</source>
        <translation>Trovate versioni precedenti dell&apos;app</translation>
    </message>
    <message id="mac.legacyCleanup.body">
        <source>mac.legacyCleanup.body</source>
        <translation>Su questo computer ci sono copie dell&apos;app con il suo nome precedente. Vuoi spostarle nel Cestino? Se sono aperte verranno chiuse.</translation>
    </message>
    <message id="mac.legacyCleanup.moveToTrash">
        <source>mac.legacyCleanup.moveToTrash</source>
        <translation>Sposta nel Cestino</translation>
    </message>
    <message id="mac.legacyCleanup.later">
        <source>mac.legacyCleanup.later</source>
        <translation>Più tardi</translation>
    </message>
    <message id="mac.legacyCleanup.failedTitle">
        <source>mac.legacyCleanup.failedTitle</source>
        <translation>Le versioni precedenti non sono state spostate</translation>
    </message>
    <message id="mac.legacyCleanup.failedBody">
        <source>mac.legacyCleanup.failedBody</source>
        <translation>Non è stato possibile spostarle nel Cestino: puoi eliminarle a mano. Te lo chiederemo di nuovo al prossimo avvio.</translation>
    </message>
    <message id="mac.window.library">
        <source>mac.window.library</source>
        <translation>Libreria</translation>
    </message>
    <message id="mac.window.onboarding">
        <source>mac.window.onboarding</source>
        <translation>Benvenuto</translation>
    </message>
    <message id="mac.window.settings">
        <source>mac.window.settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message id="mac.menu.startRecording">
        <source>mac.menu.startRecording</source>
        <translation>Avvia registrazione</translation>
    </message>
    <message id="mac.menu.stopRecording">
        <source>mac.menu.stopRecording</source>
        <translation>Interrompi registrazione</translation>
    </message>
    <message id="mac.menu.startingRecording">
        <source>mac.menu.startingRecording</source>
        <translation>Avvio della registrazione…</translation>
    </message>
    <message id="mac.menu.savingRecording">
        <source>mac.menu.savingRecording</source>
        <translation>Salvataggio della registrazione…</translation>
    </message>
    <message id="mac.menu.speechModel.install %@">
        <source>mac.menu.speechModel.install %@</source>
        <translation>Installa il modello vocale (%1)</translation>
    </message>
    <message id="mac.menu.speechModel.chooseFolder">
        <source>mac.menu.speechModel.chooseFolder</source>
        <translation>Usa un modello vocale da una cartella…</translation>
    </message>
    <message id="mac.menu.speechModel.installFromFile">
        <source>mac.menu.speechModel.installFromFile</source>
        <translation>Installa un modello vocale da un file…</translation>
    </message>
    <message id="mac.menu.speechModel.progress %@">
        <source>mac.menu.speechModel.progress %@</source>
        <translation>Modello vocale: %1</translation>
    </message>
    <message id="mac.menu.speechModel.cancel">
        <source>mac.menu.speechModel.cancel</source>
        <translation>Annulla (modello vocale)</translation>
    </message>
    <message id="mac.menu.recording %@">
        <source>mac.menu.recording %@</source>
        <translation>In registrazione: %1</translation>
    </message>
    <message id="mac.permissions.calendar.title">
        <source>mac.permissions.calendar.title</source>
        <translation>Leggere i calendari?</translation>
    </message>
    <message id="mac.permissions.calendar.message">
        <source>mac.permissions.calendar.message</source>
        <translation>L&apos;app legge i calendari di questo computer per riconoscere le riunioni e proporti di registrarle. Nulla viene inviato altrove.</translation>
    </message>
    <message id="mac.permissions.calendar.allow">
        <source>mac.permissions.calendar.allow</source>
        <translation>Consenti</translation>
    </message>
    <message id="mac.permissions.calendar.deny">
        <source>mac.permissions.calendar.deny</source>
        <translation>Non consentire</translation>
    </message>
    <message id="mac.shutdown.delayReason">
        <source>mac.shutdown.delayReason</source>
        <translation>Una riunione è in registrazione o deve ancora essere salvata</translation>
    </message>
    <!-- Barra dei menu e forma d'onda -->
    <message id="mac.menubar.title">
        <source>mac.menubar.title</source>
        <translation>Talvo Desk</translation>
    </message>
    <message id="mac.menubar.recording">
        <source>mac.menubar.recording</source>
        <translation>Registrazione in corso</translation>
    </message>
    <message id="mac.notes.onlyMicShort">
        <source>mac.notes.onlyMicShort</source>
        <translation>Solo microfono</translation>
    </message>
    <!-- Riunione: stato di consegna e lavoro interno -->
    <message id="mac.delivery.state.pending">
        <source>mac.delivery.state.pending</source>
        <translation>Da inviare</translation>
    </message>
    <message id="mac.delivery.state.sending">
        <source>mac.delivery.state.sending</source>
        <translation>Invio in corso</translation>
    </message>
    <message id="mac.delivery.state.delivered">
        <source>mac.delivery.state.delivered</source>
        <translation>Inviata al CRM</translation>
    </message>
    <message id="mac.delivery.state.failed">
        <source>mac.delivery.state.failed</source>
        <translation>Invio non riuscito</translation>
    </message>
    <message id="mac.internalItem.devTask">
        <source>mac.internalItem.devTask</source>
        <translation>Sviluppo</translation>
    </message>
    <message id="mac.internalItem.bureaucracy">
        <source>mac.internalItem.bureaucracy</source>
        <translation>Pratiche</translation>
    </message>
    <message id="mac.internalItem.decision">
        <source>mac.internalItem.decision</source>
        <translation>Decisione</translation>
    </message>
    <!-- Riunione: lingue della traduzione -->
    <message id="mac.language.it">
        <source>mac.language.it</source>
        <translation>Italiano</translation>
    </message>
    <message id="mac.language.en">
        <source>mac.language.en</source>
        <translation>Inglese</translation>
    </message>
    <message id="mac.language.es">
        <source>mac.language.es</source>
        <translation>Spagnolo</translation>
    </message>
    <message id="mac.language.fr">
        <source>mac.language.fr</source>
        <translation>Francese</translation>
    </message>
    <message id="mac.language.de">
        <source>mac.language.de</source>
        <translation>Tedesco</translation>
    </message>
    <message id="mac.language.pt">
        <source>mac.language.pt</source>
        <translation>Portoghese</translation>
    </message>
    <!-- Riunione: documento esportato -->
    <message id="mac.common.summary">
        <source>mac.common.summary</source>
        <translation>Riepilogo</translation>
    </message>
    <message id="mac.common.notDiscussed">
        <source>mac.common.notDiscussed</source>
        <translation>Non discusso</translation>
    </message>
    <message id="mac.common.nextSteps">
        <source>mac.common.nextSteps</source>
        <translation>Prossimi passi</translation>
    </message>
    <message id="mac.common.internalWork">
        <source>mac.common.internalWork</source>
        <translation>Lavoro interno</translation>
    </message>
    <message id="mac.common.yourNotes">
        <source>mac.common.yourNotes</source>
        <translation>I tuoi appunti</translation>
    </message>
    <message id="mac.common.speaker.counterpart">
        <source>mac.common.speaker.counterpart</source>
        <translation>Interlocutore</translation>
    </message>
    <message id="mac.common.speaker.counterparts">
        <source>mac.common.speaker.counterparts</source>
        <translation>Interlocutori</translation>
    </message>
    <message id="mac.common.transcript">
        <source>mac.common.transcript</source>
        <translation>Trascrizione</translation>
    </message>
    <message id="mac.common.dueBy %@">
        <source>mac.common.dueBy %@</source>
        <translation>entro %1</translation>
    </message>
    <message id="mac.export.untitled">
        <source>mac.export.untitled</source>
        <translation>Riunione senza titolo</translation>
    </message>
    <message id="mac.export.metaLine %@ %@">
        <source>mac.export.metaLine %@ %@</source>
        <translation>%1 · durata %2</translation>
    </message>
    <message id="mac.export.translatedNote %@">
        <source>mac.export.translatedNote %@</source>
        <translation>Note tradotte in %1 dal CRM</translation>
    </message>
    <!-- Riunione: esportazione e copie -->
    <message id="mac.export.menu">
        <source>mac.export.menu</source>
        <translation>Esporta</translation>
    </message>
    <message id="mac.export.copy">
        <source>mac.export.copy</source>
        <translation>Copia il documento</translation>
    </message>
    <message id="mac.export.markdown">
        <source>mac.export.markdown</source>
        <translation>Esporta in Markdown…</translation>
    </message>
    <message id="mac.export.pdf">
        <source>mac.export.pdf</source>
        <translation>Esporta in PDF…</translation>
    </message>
    <message id="mac.export.copied">
        <source>mac.export.copied</source>
        <translation>Documento copiato negli appunti.</translation>
    </message>
    <message id="mac.export.saved %@">
        <source>mac.export.saved %@</source>
        <translation>Salvato come «%1».</translation>
    </message>
    <message id="mac.export.error.layout">
        <source>mac.export.error.layout</source>
        <translation>Impossibile impaginare il PDF.</translation>
    </message>
    <message id="mac.export.error.write">
        <source>mac.export.error.write</source>
        <translation>Impossibile scrivere il PDF nella cartella scelta.</translation>
    </message>
    <message id="mac.export.error.markdown %@">
        <source>mac.export.error.markdown %@</source>
        <translation>Impossibile salvare il file Markdown: %1</translation>
    </message>
    <!-- Riunione: menu di condivisione -->
    <message id="mac.share.menu">
        <source>mac.share.menu</source>
        <translation>Condividi</translation>
    </message>
    <message id="mac.share.helpLink">
        <source>mac.share.helpLink</source>
        <translation>Copia il link della riunione nel CRM</translation>
    </message>
    <message id="mac.share.helpCopy">
        <source>mac.share.helpCopy</source>
        <translation>Copia il documento della riunione</translation>
    </message>
    <message id="mac.share.copyLink">
        <source>mac.share.copyLink</source>
        <translation>Copia il link</translation>
    </message>
    <message id="mac.share.system">
        <source>mac.share.system</source>
        <translation>Invia il link per e-mail…</translation>
    </message>
    <message id="mac.share.copyTranscript">
        <source>mac.share.copyTranscript</source>
        <translation>Copia la trascrizione</translation>
    </message>
    <message id="mac.share.linkCopied">
        <source>mac.share.linkCopied</source>
        <translation>Link copiato negli appunti.</translation>
    </message>
    <message id="mac.share.transcriptCopied">
        <source>mac.share.transcriptCopied</source>
        <translation>Trascrizione copiata negli appunti.</translation>
    </message>
    <message id="mac.share.mailUnavailable">
        <source>mac.share.mailUnavailable</source>
        <translation>Nessun programma di posta ha aperto il messaggio. Copia il link e incollalo nel messaggio.</translation>
    </message>
    <!-- Riunione: traduzione -->
    <message id="mac.translate.menu">
        <source>mac.translate.menu</source>
        <translation>Traduci</translation>
    </message>
    <message id="mac.translate.activeLabel %@">
        <source>mac.translate.activeLabel %@</source>
        <translation>Tradotta: %1</translation>
    </message>
    <message id="mac.translate.help">
        <source>mac.translate.help</source>
        <translation>Traduci le note IA con il CRM</translation>
    </message>
    <message id="mac.translate.helpNotDelivered">
        <source>mac.translate.helpNotDelivered</source>
        <translation>Invia la riunione al CRM per poterla tradurre</translation>
    </message>
    <message id="mac.translate.showOriginal">
        <source>mac.translate.showOriginal</source>
        <translation>Mostra l&apos;originale</translation>
    </message>
    <message id="mac.translate.again %@">
        <source>mac.translate.again %@</source>
        <translation>Traduci di nuovo in %1</translation>
    </message>
    <message id="mac.translate.badge %@">
        <source>mac.translate.badge %@</source>
        <translation>Tradotta in %1</translation>
    </message>
    <!-- Riunione: tempo di parola -->
    <message id="mac.speech.title">
        <source>mac.speech.title</source>
        <translation>Tempo di parola</translation>
    </message>
    <message id="mac.speech.unavailable">
        <source>mac.speech.unavailable</source>
        <translation>Tempo di parola non disponibile per questa riunione.</translation>
    </message>
    <message id="mac.speech.you">
        <source>mac.speech.you</source>
        <translation>Tu</translation>
    </message>
    <message id="mac.speech.estimate">
        <source>mac.speech.estimate</source>
        <translation>Stima dalla trascrizione: le voci sovrapposte contano una volta.</translation>
    </message>
    <!-- Libreria: finestra, cestino, altri account -->
    <message id="mac.common.back">
        <source>mac.common.back</source>
        <translation>Indietro</translation>
    </message>
    <message id="mac.common.cancel">
        <source>mac.common.cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="mac.common.onlyMic">
        <source>mac.common.onlyMic</source>
        <translation>Solo microfono</translation>
    </message>
    <message id="mac.common.sendToCrm">
        <source>mac.common.sendToCrm</source>
        <translation>Invia al CRM</translation>
    </message>
    <message id="mac.finished.transcribeOnMac">
        <source>mac.finished.transcribeOnMac</source>
        <translation>Trascrivi su questo computer</translation>
    </message>
    <message id="mac.nav.home">
        <source>mac.nav.home</source>
        <translation>Inizio della libreria</translation>
    </message>
    <message id="mac.nav.newRecording">
        <source>mac.nav.newRecording</source>
        <translation>Nuova registrazione</translation>
    </message>
    <message id="mac.session.starting">
        <source>mac.session.starting</source>
        <translation>Avvio della registrazione…</translation>
    </message>
    <message id="mac.library.loading">
        <source>mac.library.loading</source>
        <translation>Caricamento delle riunioni</translation>
    </message>
    <message id="mac.library.searchPrompt">
        <source>mac.library.searchPrompt</source>
        <translation>Cerca nelle riunioni</translation>
    </message>
    <message id="mac.library.emptySearch">
        <source>mac.library.emptySearch</source>
        <translation>Nessuna riunione corrisponde alla ricerca.</translation>
    </message>
    <message id="mac.library.sidebarEmpty">
        <source>mac.library.sidebarEmpty</source>
        <translation>Le riunioni che registri appariranno qui.</translation>
    </message>
    <message id="mac.library.group.today">
        <source>mac.library.group.today</source>
        <translation>Oggi</translation>
    </message>
    <message id="mac.library.group.yesterday">
        <source>mac.library.group.yesterday</source>
        <translation>Ieri</translation>
    </message>
    <message id="mac.library.group.thisWeek">
        <source>mac.library.group.thisWeek</source>
        <translation>Questa settimana</translation>
    </message>
    <message id="mac.library.group.thisMonth">
        <source>mac.library.group.thisMonth</source>
        <translation>Questo mese</translation>
    </message>
    <message id="mac.library.group.onlyOnMac">
        <source>mac.library.group.onlyOnMac</source>
        <translation>Solo su questo computer</translation>
    </message>
    <message id="mac.library.row.minutes %lld">
        <source>mac.library.row.minutes %lld</source>
        <translation>%1 min</translation>
    </message>
    <message id="mac.library.row.onlyOnMac">
        <source>mac.library.row.onlyOnMac</source>
        <translation>Solo su questo computer</translation>
    </message>
    <message id="mac.library.rename">
        <source>mac.library.rename</source>
        <translation>Rinomina</translation>
    </message>
    <message id="mac.library.readingBack.title">
        <source>mac.library.readingBack.title</source>
        <translation>Sto rileggendo la libreria…</translation>
    </message>
    <message id="mac.library.readingBack.opening">
        <source>mac.library.readingBack.opening</source>
        <translation>Apro una copia della libreria danneggiata: le riunioni che si leggono ancora compaiono qui man mano che tornano.</translation>
    </message>
    <message id="mac.library.readingBack.progress %@ %@">
        <source>mac.library.readingBack.progress %@ %@</source>
        <translation>%1 riunioni su %2 rilette: compaiono qui man mano che tornano.</translation>
    </message>
    <message id="mac.library.damaged.title">
        <source>mac.library.damaged.title</source>
        <translation>La libreria delle riunioni è danneggiata</translation>
    </message>
    <message id="mac.library.damaged.message %@">
        <source>mac.library.damaged.message %@</source>
        <translation>Una parte del file della libreria non si legge più: le riunioni salvate lì non si aprono e non si possono spostare nel cestino. Al prossimo avvio l&apos;app mette da parte il file, riporta in una libreria nuova tutte le riunioni che si leggono ancora e tiene le registrazioni delle altre tra le registrazioni trattenute, in %1. Nulla viene cancellato.</translation>
    </message>
    <message id="mac.library.damaged.restart">
        <source>mac.library.damaged.restart</source>
        <translation>Riavvia ora</translation>
    </message>
    <message id="mac.library.damaged.later">
        <source>mac.library.damaged.later</source>
        <translation>Più tardi</translation>
    </message>
    <message id="mac.detail.unreadable">
        <source>mac.detail.unreadable</source>
        <translation>Questa riunione non si può leggere: la parte della libreria in cui è salvata è danneggiata, perciò trascrizione e note risultano vuote e non si può spostare nel cestino. Riavvia l&apos;app: rilegge la libreria, e se la riunione non torna le sue registrazioni restano tra le registrazioni trattenute, da dove puoi recuperarle.</translation>
    </message>
    <message id="mac.library.failed.damaged %@">
        <source>mac.library.failed.damaged %@</source>
        <translation>«%1» non è cambiata: la parte della libreria in cui è salvata è danneggiata. Riavvia l&apos;app per rileggere la libreria; se la riunione non torna, le sue registrazioni restano tra le registrazioni trattenute.</translation>
    </message>
    <message id="mac.library.failed.damagedMany %lld" numerus="yes">
        <source>mac.library.failed.damagedMany %lld</source>
        <translation>
            <numerusform>%n riunione non è cambiata: la libreria è danneggiata nel punto in cui è salvata. Riavvia l&apos;app per rileggere la libreria; le registrazioni di quella che non torna restano tra le registrazioni trattenute.</numerusform>
            <numerusform>%n riunioni non sono cambiate: la libreria è danneggiata nel punto in cui sono salvate. Riavvia l&apos;app per rileggere la libreria; le registrazioni di quelle che non tornano restano tra le registrazioni trattenute.</numerusform>
        </translation>
    </message>
    <message id="mac.library.restoring.title">
        <source>mac.library.restoring.title</source>
        <translation>Ripristino dell&apos;accesso…</translation>
    </message>
    <message id="mac.library.signedOut.connectTitle">
        <source>mac.library.signedOut.connectTitle</source>
        <translation>Collega il tuo account CRM</translation>
    </message>
    <message id="mac.library.signedOut.listed %lld">
        <source>mac.library.signedOut.listed %lld</source>
        <translation>Riunioni registrate senza accesso: %1</translation>
    </message>
    <message id="mac.library.empty.title">
        <source>mac.library.empty.title</source>
        <translation>Nessuna riunione registrata</translation>
    </message>
    <message id="mac.library.persistFailed.banner">
        <source>mac.library.persistFailed.banner</source>
        <translation>Alcune modifiche non sono state salvate sul disco.</translation>
    </message>
    <message id="mac.library.persistFailed.dismiss">
        <source>mac.library.persistFailed.dismiss</source>
        <translation>Ho capito</translation>
    </message>
    <message id="mac.recovery.held.sidebar">
        <source>mac.recovery.held.sidebar</source>
        <translation>Registrazioni trattenute</translation>
    </message>
    <message id="mac.recovery.held.help">
        <source>mac.recovery.held.help</source>
        <translation>Registrazioni trattenute all&apos;avvio: aprile per recuperarle</translation>
    </message>
    <message id="mac.palette.focusSearch">
        <source>mac.palette.focusSearch</source>
        <translation>Cerca nelle riunioni</translation>
    </message>
    <message id="mac.palette.openSettings">
        <source>mac.palette.openSettings</source>
        <translation>Apri le impostazioni</translation>
    </message>
    <message id="mac.settings.shortcutRecord">
        <source>mac.settings.shortcutRecord</source>
        <translation>Avvia o ferma la registrazione</translation>
    </message>
    <message id="mac.settings.shortcutNotes">
        <source>mac.settings.shortcutNotes</source>
        <translation>Mostra o nascondi il pannello delle note</translation>
    </message>
    <message id="mac.library.otherAccounts.title">
        <source>mac.library.otherAccounts.title</source>
        <translation>Riunioni di altri account</translation>
    </message>
    <message id="mac.library.otherAccounts.privateBody">
        <source>mac.library.otherAccounts.privateBody</source>
        <translation>Le riunioni registrate con altri account restano su questo computer ma non si aprono. Quelle di un account con il tuo stesso indirizzo e-mail verificato si possono leggere e prendere in carico.</translation>
    </message>
    <message id="mac.library.otherAccounts.privateHelp">
        <source>mac.library.otherAccounts.privateHelp</source>
        <translation>Riunioni registrate su questo computer con altri account</translation>
    </message>
    <message id="mac.library.otherAccounts.notice %lld">
        <source>mac.library.otherAccounts.notice %lld</source>
        <translation>Altri account: %1</translation>
    </message>
    <message id="mac.library.otherAccounts.none">
        <source>mac.library.otherAccounts.none</source>
        <translation>Su questo computer non ci sono riunioni di altri account.</translation>
    </message>
    <message id="mac.library.otherAccounts.count %lld">
        <source>mac.library.otherAccounts.count %lld</source>
        <translation>Riunioni: %1</translation>
    </message>
    <message id="mac.library.otherAccounts.sameEmail">
        <source>mac.library.otherAccounts.sameEmail</source>
        <translation>Stesso indirizzo e-mail del tuo account</translation>
    </message>
    <message id="mac.library.otherAccounts.show">
        <source>mac.library.otherAccounts.show</source>
        <translation>Mostra</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOver">
        <source>mac.library.otherAccounts.takeOver</source>
        <translation>Prendi in carico</translation>
    </message>
    <message id="mac.library.otherAccounts.others %lld">
        <source>mac.library.otherAccounts.others %lld</source>
        <translation>Riunioni private di altre persone: %1</translation>
    </message>
    <message id="mac.library.otherAccounts.notReadable">
        <source>mac.library.otherAccounts.notReadable</source>
        <translation>Le riunioni di questo account non si possono aprire.</translation>
    </message>
    <message id="mac.library.otherAccounts.noText">
        <source>mac.library.otherAccounts.noText</source>
        <translation>Nessun testo da mostrare.</translation>
    </message>
    <message id="mac.library.otherAccounts.readOnly">
        <source>mac.library.otherAccounts.readOnly</source>
        <translation>Riunione di un altro tuo account: sola lettura.</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOver.title %lld %@">
        <source>mac.library.otherAccounts.takeOver.title %lld %@</source>
        <translation>Prendere in carico le riunioni di %2 (%1)?</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOver.message">
        <source>mac.library.otherAccounts.takeOver.message</source>
        <translation>Le riunioni passeranno al tuo account e non verranno inviate al CRM finché non lo chiedi tu.</translation>
    </message>
    <message id="mac.library.otherAccounts.takeOver.confirm">
        <source>mac.library.otherAccounts.takeOver.confirm</source>
        <translation>Prendi in carico</translation>
    </message>
    <message id="mac.trash.title">
        <source>mac.trash.title</source>
        <translation>Cestino</translation>
    </message>
    <message id="mac.trash.help">
        <source>mac.trash.help</source>
        <translation>Riunioni eliminate negli ultimi 30 giorni</translation>
    </message>
    <message id="mac.trash.subtitle %lld">
        <source>mac.trash.subtitle %lld</source>
        <translation>Le riunioni restano nel cestino per %1 giorni, poi vengono eliminate, tranne quelle mai inviate o con l&apos;audio solo su questo computer.</translation>
    </message>
    <message id="mac.trash.empty">
        <source>mac.trash.empty</source>
        <translation>Il cestino è vuoto.</translation>
    </message>
    <message id="mac.trash.daysLeft %lld">
        <source>mac.trash.daysLeft %lld</source>
        <translation>Giorni rimasti: %1</translation>
    </message>
    <message id="mac.trash.keptUntilDecision">
        <source>mac.trash.keptUntilDecision</source>
        <translation>Tenuta finché non decidi</translation>
    </message>
    <message id="mac.trash.tag.notDelivered">
        <source>mac.trash.tag.notDelivered</source>
        <translation>Mai inviata</translation>
    </message>
    <message id="mac.trash.tag.onlyLocal">
        <source>mac.trash.tag.onlyLocal</source>
        <translation>Audio solo qui</translation>
    </message>
    <message id="mac.trash.restore">
        <source>mac.trash.restore</source>
        <translation>Ripristina</translation>
    </message>
    <message id="mac.trash.purge">
        <source>mac.trash.purge</source>
        <translation>Elimina</translation>
    </message>
    <message id="mac.trash.moveToTrash">
        <source>mac.trash.moveToTrash</source>
        <translation>Sposta nel cestino</translation>
    </message>
    <message id="mac.trash.moveToTrashMany %lld">
        <source>mac.trash.moveToTrashMany %lld</source>
        <translation>Sposta %1 nel cestino</translation>
    </message>
    <message id="mac.trash.confirm.title %@ %@">
        <source>mac.trash.confirm.title %@ %@</source>
        <translation>Spostare nel cestino «%1» (%2)?</translation>
    </message>
    <message id="mac.trash.confirm.titleMany %lld">
        <source>mac.trash.confirm.titleMany %lld</source>
        <translation>Spostare nel cestino %1 riunioni?</translation>
    </message>
    <message id="mac.trash.confirm.message">
        <source>mac.trash.confirm.message</source>
        <translation>Nel cestino resta per 30 giorni, poi viene eliminata.</translation>
    </message>
    <message id="mac.trash.confirm.messageMany">
        <source>mac.trash.confirm.messageMany</source>
        <translation>Nel cestino restano per 30 giorni, poi vengono eliminate.</translation>
    </message>
    <message id="mac.trash.confirm.strong.both">
        <source>mac.trash.confirm.strong.both</source>
        <translation>Questa riunione non è mai stata inviata al CRM e il suo audio è solo su questo computer. Nel cestino resta finché non decidi tu.</translation>
    </message>
    <message id="mac.trash.confirm.strong.notDelivered">
        <source>mac.trash.confirm.strong.notDelivered</source>
        <translation>Questa riunione non è mai stata inviata al CRM. Nel cestino resta finché non decidi tu.</translation>
    </message>
    <message id="mac.trash.confirm.strong.onlyLocal">
        <source>mac.trash.confirm.strong.onlyLocal</source>
        <translation>L&apos;audio di questa riunione è solo su questo computer. Nel cestino resta finché non decidi tu.</translation>
    </message>
    <message id="mac.trash.confirm.many.notDelivered %lld">
        <source>mac.trash.confirm.many.notDelivered %lld</source>
        <translation>Mai inviate al CRM: %1</translation>
    </message>
    <message id="mac.trash.confirm.many.onlyLocal %lld">
        <source>mac.trash.confirm.many.onlyLocal %lld</source>
        <translation>Con l&apos;audio solo su questo computer: %1</translation>
    </message>
    <message id="mac.trash.confirm.many.strongTail">
        <source>mac.trash.confirm.many.strongTail</source>
        <translation>Nel cestino queste restano finché non decidi tu: l&apos;eliminazione automatica non le tocca.</translation>
    </message>
    <message id="mac.trash.purge.title %@">
        <source>mac.trash.purge.title %@</source>
        <translation>Eliminare definitivamente «%1»?</translation>
    </message>
    <message id="mac.trash.purge.titleMany %lld">
        <source>mac.trash.purge.titleMany %lld</source>
        <translation>Eliminare definitivamente %1 riunioni?</translation>
    </message>
    <message id="mac.trash.purge.message">
        <source>mac.trash.purge.message</source>
        <translation>Non si potrà annullare.</translation>
    </message>
    <message id="mac.trash.purge.confirm">
        <source>mac.trash.purge.confirm</source>
        <translation>Elimina definitivamente</translation>
    </message>
    <message id="mac.trash.purge.strong.both">
        <source>mac.trash.purge.strong.both</source>
        <translation>Questa riunione non è mai stata inviata al CRM e il suo audio è solo su questo computer: andrà persa del tutto.</translation>
    </message>
    <message id="mac.trash.purge.strong.notDelivered">
        <source>mac.trash.purge.strong.notDelivered</source>
        <translation>Questa riunione non è mai stata inviata al CRM: andrà persa.</translation>
    </message>
    <message id="mac.trash.purge.strong.onlyLocal">
        <source>mac.trash.purge.strong.onlyLocal</source>
        <translation>L&apos;audio di questa riunione è solo su questo computer: andrà perso.</translation>
    </message>
    <message id="mac.trash.purge.second.title">
        <source>mac.trash.purge.second.title</source>
        <translation>Eliminare davvero?</translation>
    </message>
    <message id="mac.trash.purge.second.message">
        <source>mac.trash.purge.second.message</source>
        <translation>Una volta eliminata, la riunione non si potrà più recuperare né inviare al CRM.</translation>
    </message>
    <message id="mac.trash.purge.second.confirm">
        <source>mac.trash.purge.second.confirm</source>
        <translation>Elimina comunque</translation>
    </message>
    <message id="mac.trash.blocked.title">
        <source>mac.trash.blocked.title</source>
        <translation>Non è possibile ora</translation>
    </message>
    <message id="mac.trash.failed.title">
        <source>mac.trash.failed.title</source>
        <translation>Operazione non riuscita</translation>
    </message>
    <!-- Trascrizione dal vivo -->
    <message id="mac.live.title">
        <source>mac.live.title</source>
        <translation>Trascrizione dal vivo</translation>
    </message>
    <message id="mac.live.chip">
        <source>mac.live.chip</source>
        <translation>Dal vivo</translation>
    </message>
    <message id="mac.live.search.help">
        <source>mac.live.search.help</source>
        <translation>Cerca nella trascrizione (Ctrl+F)</translation>
    </message>
    <message id="mac.live.close.help">
        <source>mac.live.close.help</source>
        <translation>Chiudi la trascrizione</translation>
    </message>
    <message id="mac.live.focus.help">
        <source>mac.live.focus.help</source>
        <translation>Apri in primo piano</translation>
    </message>
    <message id="mac.live.focus.close.help">
        <source>mac.live.focus.close.help</source>
        <translation>Esci dal primo piano</translation>
    </message>
    <message id="mac.live.smaller">
        <source>mac.live.smaller</source>
        <translation>Testo più piccolo</translation>
    </message>
    <message id="mac.live.larger">
        <source>mac.live.larger</source>
        <translation>Testo più grande</translation>
    </message>
    <message id="mac.live.listening %@">
        <source>mac.live.listening %@</source>
        <translation>In ascolto di %1</translation>
    </message>
    <message id="mac.live.problem.mic">
        <source>mac.live.problem.mic</source>
        <translation>Il microfono non invia audio: la tua parte della trascrizione è ferma.</translation>
    </message>
    <message id="mac.live.problem.system %@">
        <source>mac.live.problem.system %@</source>
        <translation>Non arriva l&apos;audio di %1: la sua parte della trascrizione è ferma.</translation>
    </message>
    <message id="mac.live.search.placeholder">
        <source>mac.live.search.placeholder</source>
        <translation>Cerca nella trascrizione</translation>
    </message>
    <message id="mac.live.search.count %lld %lld">
        <source>mac.live.search.count %lld %lld</source>
        <translation>%1 di %2</translation>
    </message>
    <message id="mac.live.search.none">
        <source>mac.live.search.none</source>
        <translation>Nessun risultato</translation>
    </message>
    <message id="mac.live.search.previous">
        <source>mac.live.search.previous</source>
        <translation>Risultato precedente</translation>
    </message>
    <message id="mac.live.search.next">
        <source>mac.live.search.next</source>
        <translation>Risultato successivo (Invio)</translation>
    </message>
    <message id="mac.live.jumpToLive">
        <source>mac.live.jumpToLive</source>
        <translation>Torna al vivo</translation>
    </message>
    <message id="mac.live.jumpToLive.count %lld">
        <source>mac.live.jumpToLive.count %lld</source>
        <translation>Nuovi: %1</translation>
    </message>
    <message id="mac.live.jumpToLive.help">
        <source>mac.live.jumpToLive.help</source>
        <translation>Scorri fino all&apos;ultimo intervento</translation>
    </message>
    <message id="mac.live.digest">
        <source>mac.live.digest</source>
        <translation>Riepilogo dal vivo</translation>
    </message>
    <message id="mac.notes.liveSummary">
        <source>mac.notes.liveSummary</source>
        <translation>Riepilogo</translation>
    </message>
    <message id="mac.live.empty.title">
        <source>mac.live.empty.title</source>
        <translation>Nessuno ha ancora parlato</translation>
    </message>
    <message id="mac.live.empty.detail">
        <source>mac.live.empty.detail</source>
        <translation>Le frasi compaiono qui mentre vengono pronunciate.</translation>
    </message>
    <message id="mac.live.empty.hint">
        <source>mac.live.empty.hint</source>
        <translation>Le barre mostrano il livello di ogni traccia.</translation>
    </message>
    <message id="mac.live.empty.mic">
        <source>mac.live.empty.mic</source>
        <translation>Il tuo microfono</translation>
    </message>
    <message id="mac.live.empty.system %@">
        <source>mac.live.empty.system %@</source>
        <translation>Audio di %1</translation>
    </message>
    <message id="mac.live.you">
        <source>mac.live.you</source>
        <translation>Tu</translation>
    </message>
    <message id="mac.live.turn.addToNotes">
        <source>mac.live.turn.addToNotes</source>
        <translation>Aggiungi alle note</translation>
    </message>
    <message id="mac.live.turn.added">
        <source>mac.live.turn.added</source>
        <translation>Aggiunto alle note</translation>
    </message>
    <message id="mac.live.turn.copy">
        <source>mac.live.turn.copy</source>
        <translation>Copia</translation>
    </message>
    <message id="mac.live.turn.mark">
        <source>mac.live.turn.mark</source>
        <translation>Segna</translation>
    </message>
    <message id="mac.live.turn.marked">
        <source>mac.live.turn.marked</source>
        <translation>Segnato</translation>
    </message>
    <message id="mac.live.turn.unmark">
        <source>mac.live.turn.unmark</source>
        <translation>Togli il segno</translation>
    </message>
    <message id="mac.live.bar.preparing">
        <source>mac.live.bar.preparing</source>
        <translation>Avvio</translation>
    </message>
    <message id="mac.live.bar.preparingLine">
        <source>mac.live.bar.preparingLine</source>
        <translation>La trascrizione dal vivo si sta avviando…</translation>
    </message>
    <message id="mac.live.bar.afterMeeting">
        <source>mac.live.bar.afterMeeting</source>
        <translation>A fine riunione</translation>
    </message>
    <message id="mac.live.bar.noLiveLine">
        <source>mac.live.bar.noLiveLine</source>
        <translation>Niente trascrizione dal vivo: quella completa arriva a fine riunione.</translation>
    </message>
    <message id="mac.live.bar.noLiveLine.localOnly">
        <source>mac.live.bar.noLiveLine.localOnly</source>
        <translation>Niente trascrizione dal vivo, né a fine riunione: la registrazione resta nella libreria.</translation>
    </message>
    <message id="mac.live.bar.open.help">
        <source>mac.live.bar.open.help</source>
        <translation>Mostra la trascrizione dal vivo</translation>
    </message>
    <message id="mac.live.bar.close.help">
        <source>mac.live.bar.close.help</source>
        <translation>Nascondi la trascrizione dal vivo</translation>
    </message>
    <message id="mac.notes.liveWaiting">
        <source>mac.notes.liveWaiting</source>
        <translation>In attesa della prima frase…</translation>
    </message>
    <message id="mac.notes.panelTitle">
        <source>mac.notes.panelTitle</source>
        <translation>Note</translation>
    </message>
    <!-- Trascrizione dal vivo: perché manca -->
    <message id="mac.live.noLive.chip.macOS">
        <source>mac.live.noLive.chip.macOS</source>
        <translation>Non disponibile qui</translation>
    </message>
    <message id="mac.live.noLive.chip.model">
        <source>mac.live.noLive.chip.model</source>
        <translation>Modello vocale assente</translation>
    </message>
    <message id="mac.live.noLive.chip.modelDamaged">
        <source>mac.live.noLive.chip.modelDamaged</source>
        <translation>Modello vocale danneggiato</translation>
    </message>
    <message id="mac.live.noLive.title.macOS">
        <source>mac.live.noLive.title.macOS</source>
        <translation>La trascrizione dal vivo non è disponibile su questo computer</translation>
    </message>
    <message id="mac.live.noLive.title.model">
        <source>mac.live.noLive.title.model</source>
        <translation>Nessun modello vocale per la lingua della riunione</translation>
    </message>
    <message id="mac.live.noLive.title.modelDamaged">
        <source>mac.live.noLive.title.modelDamaged</source>
        <translation>Il modello vocale non supera il controllo</translation>
    </message>
    <message id="mac.live.noLive.detail.macOS">
        <source>mac.live.noLive.detail.macOS</source>
        <translation>La riunione viene registrata normalmente; la trascrizione arriva quando finisce.</translation>
    </message>
    <message id="mac.live.noLive.detail.model">
        <source>mac.live.noLive.detail.model</source>
        <translation>Il riconoscimento dal vivo non ha un modello per questa lingua. La registrazione continua e il servizio scelto trascrive la riunione quando finisce.</translation>
    </message>
    <message id="mac.live.noLive.detail.model.onDevice">
        <source>mac.live.noLive.detail.model.onDevice</source>
        <translation>Il modello vocale per questa lingua non è installato su questo computer. La registrazione continua senza trascrizione dal vivo.</translation>
    </message>
    <message id="mac.live.noLive.detail.modelDamaged">
        <source>mac.live.noLive.detail.modelDamaged</source>
        <translation>Il modello vocale di questo computer è danneggiato: non viene caricato, e la registrazione continua senza trascrizione dal vivo.</translation>
    </message>
    <message id="mac.live.noLive.detail.localOnly">
        <source>mac.live.noLive.detail.localOnly</source>
        <translation>La riunione viene registrata normalmente e resta su questo computer: questa installazione non la manda a un servizio che la trascriva.</translation>
    </message>
    <message id="mac.live.noLive.step.stop.localOnly">
        <source>mac.live.noLive.step.stop.localOnly</source>
        <translation>Alla fine: la registrazione resta nella libreria, senza trascrizione.</translation>
    </message>
    <message id="mac.live.noLive.step.after.localOnly">
        <source>mac.live.noLive.step.after.localOnly</source>
        <translation>Dopo: la trovi nella libreria, con i tuoi appunti.</translation>
    </message>
    <message id="mac.live.noLive.step.after.localOnlyModel">
        <source>mac.live.noLive.step.after.localOnlyModel</source>
        <translation>Dopo: con il modello vocale installato la trascrivi su questo computer dalla libreria, e le prossime riunioni avranno la trascrizione dal vivo.</translation>
    </message>
    <message id="mac.live.noLive.step.now">
        <source>mac.live.noLive.step.now</source>
        <translation>Ora: la riunione viene registrata per intero.</translation>
    </message>
    <message id="mac.live.noLive.step.stop">
        <source>mac.live.noLive.step.stop</source>
        <translation>Alla fine: viene preparata la trascrizione completa.</translation>
    </message>
    <message id="mac.live.noLive.step.stop.onDevice">
        <source>mac.live.noLive.step.stop.onDevice</source>
        <translation>Alla fine: la trascrizione viene fatta su questo computer, con i modelli che ci sono.</translation>
    </message>
    <message id="mac.live.noLive.step.stop.modelDamaged">
        <source>mac.live.noLive.step.stop.modelDamaged</source>
        <translation>Alla fine: la registrazione resta nella libreria, da trascrivere quando il modello è di nuovo a posto.</translation>
    </message>
    <message id="mac.live.noLive.step.after">
        <source>mac.live.noLive.step.after</source>
        <translation>Dopo: note e riepilogo arrivano con la trascrizione.</translation>
    </message>
    <message id="mac.live.noLive.step.after.onDevice">
        <source>mac.live.noLive.step.after.onDevice</source>
        <translation>Dopo: con il modello installato, la prossima riunione avrà la trascrizione dal vivo.</translation>
    </message>
    <message id="mac.live.noLive.step.after.modelDamaged">
        <source>mac.live.noLive.step.after.modelDamaged</source>
        <translation>Dopo: con il modello riparato o sostituito, la prossima riunione avrà la trascrizione dal vivo.</translation>
    </message>
    <message id="mac.live.noLive.openSettings">
        <source>mac.live.noLive.openSettings</source>
        <translation>Apri le impostazioni</translation>
    </message>
    <message id="mac.live.noLive.dismiss">
        <source>mac.live.noLive.dismiss</source>
        <translation>Chiudi</translation>
    </message>
    <!-- Pannello di vetro -->
    <message id="mac.glass.dragHandle">
        <source>mac.glass.dragHandle</source>
        <translation>Trascina per spostare il pannello</translation>
    </message>
    <message id="mac.glass.clickThroughBadge %@">
        <source>mac.glass.clickThroughBadge %@</source>
        <translation>Clic passanti · %1</translation>
    </message>
    <message id="mac.glass.clickThrough.on">
        <source>mac.glass.clickThrough.on</source>
        <translation>I clic attraversano il pannello</translation>
    </message>
    <message id="mac.glass.level">
        <source>mac.glass.level</source>
        <translation>Vetro</translation>
    </message>
    <message id="mac.glass.level.help">
        <source>mac.glass.level.help</source>
        <translation>Trasparenza del pannello</translation>
    </message>
    <message id="mac.glass.level.full">
        <source>mac.glass.level.full</source>
        <translation>Pieno</translation>
    </message>
    <message id="mac.glass.level.glass">
        <source>mac.glass.level.glass</source>
        <translation>Vetro</translation>
    </message>
    <message id="mac.glass.level.clear">
        <source>mac.glass.level.clear</source>
        <translation>Trasparente</translation>
    </message>
    <message id="mac.glass.level.clearShort">
        <source>mac.glass.level.clearShort</source>
        <translation>Chiaro</translation>
    </message>
    <message id="mac.glass.systemReducedTransparency">
        <source>mac.glass.systemReducedTransparency</source>
        <translation>Il sistema riduce la trasparenza: il pannello resta pieno.</translation>
    </message>
    <message id="mac.glass.fade">
        <source>mac.glass.fade</source>
        <translation>Sbiadisci sotto il puntatore</translation>
    </message>
    <message id="mac.glass.clickThrough.menu %@">
        <source>mac.glass.clickThrough.menu %@</source>
        <translation>Lascia passare i clic (%1)</translation>
    </message>
    <message id="mac.glass.hide.menu %@">
        <source>mac.glass.hide.menu %@</source>
        <translation>Nascondi il pannello (%1)</translation>
    </message>
    <message id="mac.glass.closePanel">
        <source>mac.glass.closePanel</source>
        <translation>Chiudi il pannello</translation>
    </message>
    <!-- Impostazioni: trascrizione dal vivo e pannello -->
    <message id="mac.settings.live.section">
        <source>mac.settings.live.section</source>
        <translation>Trascrizione dal vivo</translation>
    </message>
    <message id="mac.settings.live.needsMacOS26">
        <source>mac.settings.live.needsMacOS26</source>
        <translation>Su questo computer non c&apos;è un modello vocale italiano: la trascrizione dal vivo, sempre in italiano, non parte e il testo arriva a fine riunione.</translation>
    </message>
    <message id="mac.settings.live.modelDamaged">
        <source>mac.settings.live.modelDamaged</source>
        <translation>Il modello vocale italiano di questo computer è danneggiato: la trascrizione dal vivo non parte finché non lo ripari o lo sostituisci, e il testo arriva a fine riunione.</translation>
    </message>
    <message id="mac.settings.live.modelDamaged.localOnly">
        <source>mac.settings.live.modelDamaged.localOnly</source>
        <translation>Il modello vocale italiano di questo computer è danneggiato: la trascrizione dal vivo non parte finché non lo ripari o lo sostituisci, e fino ad allora le riunioni restano senza trascrizione.</translation>
    </message>
    <message id="mac.settings.live.needsModel.localOnly">
        <source>mac.settings.live.needsModel.localOnly</source>
        <translation>Su questo computer non c&apos;è un modello vocale italiano: la trascrizione dal vivo, sempre in italiano, non parte, e senza il modello le riunioni restano senza trascrizione.</translation>
    </message>
    <message id="mac.settings.live.open">
        <source>mac.settings.live.open</source>
        <translation>All&apos;inizio della registrazione</translation>
    </message>
    <message id="mac.settings.live.open.detail">
        <source>mac.settings.live.open.detail</source>
        <translation>Se la trascrizione si apre da sola nel pannello.</translation>
    </message>
    <message id="mac.settings.live.open.closed">
        <source>mac.settings.live.open.closed</source>
        <translation>Chiusa</translation>
    </message>
    <message id="mac.settings.live.open.open">
        <source>mac.settings.live.open.open</source>
        <translation>Aperta</translation>
    </message>
    <message id="mac.settings.live.placement">
        <source>mac.settings.live.placement</source>
        <translation>Posizione</translation>
    </message>
    <message id="mac.settings.live.placement.detail %lld">
        <source>mac.settings.live.placement.detail %lld</source>
        <translation>Automatica: accanto alle note se il pannello può essere largo almeno %1 pixel, altrimenti sotto.</translation>
    </message>
    <message id="mac.settings.live.placement.automatic">
        <source>mac.settings.live.placement.automatic</source>
        <translation>Automatica</translation>
    </message>
    <message id="mac.settings.live.placement.side">
        <source>mac.settings.live.placement.side</source>
        <translation>Accanto</translation>
    </message>
    <message id="mac.settings.live.placement.below">
        <source>mac.settings.live.placement.below</source>
        <translation>Sotto</translation>
    </message>
    <message id="mac.settings.live.size">
        <source>mac.settings.live.size</source>
        <translation>Dimensione del testo</translation>
    </message>
    <message id="mac.settings.live.size.detail">
        <source>mac.settings.live.size.detail</source>
        <translation>Per le frasi della trascrizione dal vivo.</translation>
    </message>
    <message id="mac.settings.live.size.normal">
        <source>mac.settings.live.size.normal</source>
        <translation>Normale</translation>
    </message>
    <message id="mac.settings.live.size.large">
        <source>mac.settings.live.size.large</source>
        <translation>Grande</translation>
    </message>
    <message id="mac.settings.live.size.xlarge">
        <source>mac.settings.live.size.xlarge</source>
        <translation>Molto grande</translation>
    </message>
    <message id="mac.settings.live.partials">
        <source>mac.settings.live.partials</source>
        <translation>Risultati parziali</translation>
    </message>
    <message id="mac.settings.live.partials.detail">
        <source>mac.settings.live.partials.detail</source>
        <translation>Mostra, più chiare, le parole ancora in riconoscimento.</translation>
    </message>
    <message id="mac.settings.live.preview">
        <source>mac.settings.live.preview</source>
        <translation>Anteprima</translation>
    </message>
    <message id="mac.settings.live.preview.them">
        <source>mac.settings.live.preview.them</source>
        <translation>Cliente</translation>
    </message>
    <message id="mac.settings.live.preview.themFinal">
        <source>mac.settings.live.preview.themFinal</source>
        <translation>Ci serve una proposta entro venerdì</translation>
    </message>
    <message id="mac.settings.live.preview.themVolatile">
        <source>mac.settings.live.preview.themVolatile</source>
        <translation>con i prezzi per venti persone</translation>
    </message>
    <message id="mac.settings.live.preview.me">
        <source>mac.settings.live.preview.me</source>
        <translation>Certo, la mando giovedì.</translation>
    </message>
    <message id="mac.settings.glass.section">
        <source>mac.settings.glass.section</source>
        <translation>Pannello di vetro</translation>
    </message>
    <message id="mac.settings.glass.level">
        <source>mac.settings.glass.level</source>
        <translation>Livello del vetro</translation>
    </message>
    <message id="mac.settings.glass.level.detail">
        <source>mac.settings.glass.level.detail</source>
        <translation>Quanto si vede delle finestre dietro il pannello.</translation>
    </message>
    <message id="mac.settings.glass.fade.detail">
        <source>mac.settings.glass.fade.detail</source>
        <translation>Sotto il puntatore il pannello diventa quasi trasparente; tieni premuto Alt per vederlo.</translation>
    </message>
    <message id="mac.settings.glass.share">
        <source>mac.settings.glass.share</source>
        <translation>Escludi dalla condivisione dello schermo</translation>
    </message>
    <message id="mac.settings.glass.share.detail">
        <source>mac.settings.glass.share.detail</source>
        <translation>Su Linux una finestra non può escludersi dalla condivisione dello schermo: l&apos;opzione non ha effetto.</translation>
    </message>
    <message id="mac.settings.shortcutPanelVisibility">
        <source>mac.settings.shortcutPanelVisibility</source>
        <translation>Mostra o nascondi il pannello</translation>
    </message>
    <message id="mac.settings.glass.hide.detail">
        <source>mac.settings.glass.hide.detail</source>
        <translation>Durante una registrazione, da qualsiasi applicazione.</translation>
    </message>
    <message id="mac.settings.shortcutClickThrough">
        <source>mac.settings.shortcutClickThrough</source>
        <translation>Clic passanti</translation>
    </message>
    <message id="mac.settings.glass.clickThrough.detail">
        <source>mac.settings.glass.clickThrough.detail</source>
        <translation>I clic raggiungono le finestre dietro il pannello; per uscire, tieni il puntatore fermo sul suo bordo.</translation>
    </message>
    <message id="mac.settings.glass.note">
        <source>mac.settings.glass.note</source>
        <translation>Alcuni desktop Wayland non lasciano il pannello in primo piano né su tutte le aree di lavoro, e lì non offre i clic passanti.</translation>
    </message>
    <!-- Finestra dell'area di notifica e aggiornamenti -->
    <message id="mac.menubar.configMissing %@">
        <source>mac.menubar.configMissing %@</source>
        <translation>Configurazione mancante: %1</translation>
    </message>
    <message id="mac.quit.saving">
        <source>mac.quit.saving</source>
        <translation>Salvataggio della riunione prima di uscire…</translation>
    </message>
    <message id="mac.menubar.signInPitch">
        <source>mac.menubar.signInPitch</source>
        <translation>Accedi con il tuo account per registrare le riunioni e inviarle al CRM.</translation>
    </message>
    <message id="mac.common.signIn">
        <source>mac.common.signIn</source>
        <translation>Accedi</translation>
    </message>
    <message id="mac.common.signOut">
        <source>mac.common.signOut</source>
        <translation>Esci dall&apos;account</translation>
    </message>
    <message id="mac.suggestion.callInProgress">
        <source>mac.suggestion.callInProgress</source>
        <translation>Chiamata in corso</translation>
    </message>
    <message id="mac.suggestion.fromCalendar">
        <source>mac.suggestion.fromCalendar</source>
        <translation>Dal calendario</translation>
    </message>
    <message id="mac.suggestion.startsIn %lld">
        <source>mac.suggestion.startsIn %lld</source>
        <translation>Inizia tra %1 min</translation>
    </message>
    <message id="mac.menubar.startRecording">
        <source>mac.menubar.startRecording</source>
        <translation>Avvia registrazione</translation>
    </message>
    <message id="mac.menubar.startHelp %@">
        <source>mac.menubar.startHelp %@</source>
        <translation>Avvia la registrazione (%1)</translation>
    </message>
    <message id="mac.menubar.recordMeeting">
        <source>mac.menubar.recordMeeting</source>
        <translation>Registra una riunione</translation>
    </message>
    <message id="mac.menubar.notInCalendar">
        <source>mac.menubar.notInCalendar</source>
        <translation>Non è in calendario?</translation>
    </message>
    <message id="mac.menubar.titleOptional">
        <source>mac.menubar.titleOptional</source>
        <translation>Titolo (facoltativo)</translation>
    </message>
    <message id="mac.menubar.meetingTitle">
        <source>mac.menubar.meetingTitle</source>
        <translation>Titolo della riunione</translation>
    </message>
    <message id="mac.menubar.record">
        <source>mac.menubar.record</source>
        <translation>Registra</translation>
    </message>
    <message id="mac.menubar.autonomy %@">
        <source>mac.menubar.autonomy %@</source>
        <translation>Spazio per circa %1 di registrazione</translation>
    </message>
    <message id="mac.session.unsavedCount %lld">
        <source>mac.session.unsavedCount %lld</source>
        <translation>Riunioni non salvate: %1</translation>
    </message>
    <message id="mac.session.rescueFailed">
        <source>mac.session.rescueFailed</source>
        <translation>Non è stato possibile scrivere la copia di sicurezza: non chiudere l&apos;app finché il salvataggio non riesce.</translation>
    </message>
    <message id="mac.session.rescueReduced">
        <source>mac.session.rescueReduced</source>
        <translation>La copia di sicurezza è parziale: le note e la trascrizione sono salve, alcuni dettagli no.</translation>
    </message>
    <message id="mac.copilot.ready">
        <source>mac.copilot.ready</source>
        <translation>Il coach in tempo reale è pronto per la prossima riunione.</translation>
    </message>
    <message id="mac.menubar.recents">
        <source>mac.menubar.recents</source>
        <translation>Recenti</translation>
    </message>
    <message id="mac.template.picker">
        <source>mac.template.picker</source>
        <translation>Modello delle note</translation>
    </message>
    <message id="mac.template.none">
        <source>mac.template.none</source>
        <translation>Nessun modello</translation>
    </message>
    <message id="mac.template.pickerHelp">
        <source>mac.template.pickerHelp</source>
        <translation>Il modello dà forma alle note e al riepilogo della riunione.</translation>
    </message>
    <message id="mac.common.copied">
        <source>mac.common.copied</source>
        <translation>Copiato</translation>
    </message>
    <message id="mac.update.available %@">
        <source>mac.update.available %@</source>
        <translation>Disponibile la versione %1</translation>
    </message>
    <message id="mac.update.download">
        <source>mac.update.download</source>
        <translation>Scarica</translation>
    </message>
    <message id="mac.nav.signedInAs">
        <source>mac.nav.signedInAs</source>
        <translation>Account collegato</translation>
    </message>
    <message id="mac.menubar.openLibrary">
        <source>mac.menubar.openLibrary</source>
        <translation>Apri la libreria</translation>
    </message>
    <message id="mac.nav.settings">
        <source>mac.nav.settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message id="mac.menubar.quitApp">
        <source>mac.menubar.quitApp</source>
        <translation>Esci</translation>
    </message>
    <message id="mac.menubar.finish">
        <source>mac.menubar.finish</source>
        <translation>Termina registrazione</translation>
    </message>
    <!-- Scheda del deal e scelta dal CRM -->
    <message id="mac.copilot.deal.unnamed">
        <source>mac.copilot.deal.unnamed</source>
        <translation>Deal senza nome</translation>
    </message>
    <message id="mac.copilot.sheet.noDeal">
        <source>mac.copilot.sheet.noDeal</source>
        <translation>Nessun deal collegato a questa chiamata.</translation>
    </message>
    <message id="mac.copilot.sheet.loading">
        <source>mac.copilot.sheet.loading</source>
        <translation>Caricamento della scheda del deal…</translation>
    </message>
    <message id="mac.detail.openInCrm">
        <source>mac.detail.openInCrm</source>
        <translation>Apri nel CRM</translation>
    </message>
    <message id="mac.copilot.sheet.nextAction">
        <source>mac.copilot.sheet.nextAction</source>
        <translation>Prossima azione</translation>
    </message>
    <message id="mac.copilot.sheet.nextActionWithDate">
        <source>mac.copilot.sheet.nextActionWithDate</source>
        <translation>%1 entro il %2</translation>
    </message>
    <message id="mac.copilot.sheet.brief">
        <source>mac.copilot.sheet.brief</source>
        <translation>Brief pre-chiamata</translation>
    </message>
    <message id="mac.copilot.sheet.brief.generating">
        <source>mac.copilot.sheet.brief.generating</source>
        <translation>Preparazione del brief…</translation>
    </message>
    <message id="mac.copilot.sheet.brief.none">
        <source>mac.copilot.sheet.brief.none</source>
        <translation>Nessun brief per questo deal. Generalo per avere il contesto della chiamata.</translation>
    </message>
    <message id="mac.copilot.sheet.brief.floor">
        <source>mac.copilot.sheet.brief.floor</source>
        <translation>Nuovo brief disponibile dalle %1</translation>
    </message>
    <message id="mac.copilot.sheet.brief.generatedAt">
        <source>mac.copilot.sheet.brief.generatedAt</source>
        <translation>Generato %1</translation>
    </message>
    <message id="mac.copilot.sheet.brief.generatedAtWithFloor">
        <source>mac.copilot.sheet.brief.generatedAtWithFloor</source>
        <translation>Generato %1 · rigenerabile dalle %2</translation>
    </message>
    <message id="mac.copilot.sheet.brief.regenerate">
        <source>mac.copilot.sheet.brief.regenerate</source>
        <translation>Rigenera</translation>
    </message>
    <message id="mac.copilot.sheet.brief.regenerate.help">
        <source>mac.copilot.sheet.brief.regenerate.help</source>
        <translation>Prepara un nuovo brief con gli ultimi dati del CRM</translation>
    </message>
    <message id="mac.copilot.sheet.statusSummary">
        <source>mac.copilot.sheet.statusSummary</source>
        <translation>Stato del deal</translation>
    </message>
    <message id="mac.copilot.sheet.error">
        <source>mac.copilot.sheet.error</source>
        <translation>Scheda non caricata: %1</translation>
    </message>
    <message id="mac.copilot.action.retry">
        <source>mac.copilot.action.retry</source>
        <translation>Riprova</translation>
    </message>
    <message id="mac.copilot.sheet.stakeholders">
        <source>mac.copilot.sheet.stakeholders</source>
        <translation>Interlocutori</translation>
    </message>
    <message id="mac.copilot.sheet.unnamedContact">
        <source>mac.copilot.sheet.unnamedContact</source>
        <translation>Contatto senza nome</translation>
    </message>
    <message id="mac.copilot.sheet.inCall">
        <source>mac.copilot.sheet.inCall</source>
        <translation>In chiamata</translation>
    </message>
    <message id="mac.copilot.sheet.interactions">
        <source>mac.copilot.sheet.interactions</source>
        <translation>Interazioni recenti</translation>
    </message>
    <message id="mac.copilot.sheet.noInteractions">
        <source>mac.copilot.sheet.noInteractions</source>
        <translation>Nessuna interazione recente.</translation>
    </message>
    <message id="mac.copilot.sheet.interaction">
        <source>mac.copilot.sheet.interaction</source>
        <translation>Interazione</translation>
    </message>
    <message id="mac.copilot.sheet.emailInbound">
        <source>mac.copilot.sheet.emailInbound</source>
        <translation>Email ricevuta</translation>
    </message>
    <message id="mac.copilot.sheet.emailOutbound">
        <source>mac.copilot.sheet.emailOutbound</source>
        <translation>Email inviata</translation>
    </message>
    <message id="mac.copilot.sheet.transcript">
        <source>mac.copilot.sheet.transcript</source>
        <translation>Ultima trascrizione</translation>
    </message>
    <message id="mac.copilot.sheet.open">
        <source>mac.copilot.sheet.open</source>
        <translation>Apri</translation>
    </message>
    <message id="mac.picker.title">
        <source>mac.picker.title</source>
        <translation>CRM</translation>
    </message>
    <message id="mac.detail.link">
        <source>mac.detail.link</source>
        <translation>Collega a un deal o contatto</translation>
    </message>
    <message id="mac.picker.live.title">
        <source>mac.picker.live.title</source>
        <translation>Collega la chiamata a un deal</translation>
    </message>
    <message id="mac.picker.subtitle">
        <source>mac.picker.subtitle</source>
        <translation>Cerca nel CRM e scegli il deal o il contatto di questa riunione.</translation>
    </message>
    <message id="mac.picker.live.subtitle">
        <source>mac.picker.live.subtitle</source>
        <translation>Cerca nel CRM e scegli il deal di cui parla questa chiamata.</translation>
    </message>
    <message id="mac.picker.searchPlaceholder">
        <source>mac.picker.searchPlaceholder</source>
        <translation>Cerca deal, contatti, aziende…</translation>
    </message>
    <message id="mac.picker.removeLink">
        <source>mac.picker.removeLink</source>
        <translation>Rimuovi collegamento</translation>
    </message>
    <message id="mac.picker.typeToSearch">
        <source>mac.picker.typeToSearch</source>
        <translation>Scrivi almeno due lettere per cercare nel CRM.</translation>
    </message>
    <message id="mac.picker.noResults">
        <source>mac.picker.noResults</source>
        <translation>Nessun risultato.</translation>
    </message>
    <message id="mac.picker.live.onlyDeal">
        <source>mac.picker.live.onlyDeal</source>
        <translation>Durante la chiamata puoi collegare solo un deal.</translation>
    </message>
    <message id="mac.picker.onlyDealOrContact">
        <source>mac.picker.onlyDealOrContact</source>
        <translation>Puoi collegare solo un deal o un contatto.</translation>
    </message>
    <message id="mac.picker.live.notRecording">
        <source>mac.picker.live.notRecording</source>
        <translation>La registrazione è finita: la chiamata non si può più collegare.</translation>
    </message>
    <message id="mac.entity.deal">
        <source>mac.entity.deal</source>
        <translation>Deal</translation>
    </message>
    <message id="mac.entity.contact">
        <source>mac.entity.contact</source>
        <translation>Contatto</translation>
    </message>
    <message id="mac.entity.company">
        <source>mac.entity.company</source>
        <translation>Azienda</translation>
    </message>
    <message id="mac.entity.transcript">
        <source>mac.entity.transcript</source>
        <translation>Trascrizione</translation>
    </message>
    <message id="mac.entity.other">
        <source>mac.entity.other</source>
        <translation>Altro</translation>
    </message>
    <message id="mac.copilot.keyShort.goals">
        <source>mac.copilot.keyShort.goals</source>
        <translation>Obiettivi</translation>
    </message>
    <message id="mac.copilot.keyShort.decisionCriteria">
        <source>mac.copilot.keyShort.decisionCriteria</source>
        <translation>Criteri</translation>
    </message>
    <message id="mac.copilot.keyShort.decisionMaker">
        <source>mac.copilot.keyShort.decisionMaker</source>
        <translation>Decisore</translation>
    </message>
    <message id="mac.copilot.keyShort.urgency">
        <source>mac.copilot.keyShort.urgency</source>
        <translation>Urgenza</translation>
    </message>
    <message id="mac.copilot.keyShort.budget">
        <source>mac.copilot.keyShort.budget</source>
        <translation>Budget</translation>
    </message>
    <message id="mac.copilot.keyShort.competition">
        <source>mac.copilot.keyShort.competition</source>
        <translation>Concorrenza</translation>
    </message>
    <message id="mac.copilot.key.goals">
        <source>mac.copilot.key.goals</source>
        <translation>Obiettivi del cliente</translation>
    </message>
    <message id="mac.copilot.key.decisionCriteria">
        <source>mac.copilot.key.decisionCriteria</source>
        <translation>Criteri di decisione</translation>
    </message>
    <message id="mac.copilot.key.decisionMaker">
        <source>mac.copilot.key.decisionMaker</source>
        <translation>Chi decide</translation>
    </message>
    <message id="mac.copilot.key.urgency">
        <source>mac.copilot.key.urgency</source>
        <translation>Urgenza e tempi</translation>
    </message>
    <message id="mac.copilot.key.budget">
        <source>mac.copilot.key.budget</source>
        <translation>Budget disponibile</translation>
    </message>
    <message id="mac.copilot.key.competition">
        <source>mac.copilot.key.competition</source>
        <translation>Alternative e concorrenti</translation>
    </message>
    <message id="mac.copilot.objectionType.price">
        <source>mac.copilot.objectionType.price</source>
        <translation>prezzo</translation>
    </message>
    <message id="mac.copilot.objectionType.timing">
        <source>mac.copilot.objectionType.timing</source>
        <translation>tempistica</translation>
    </message>
    <message id="mac.copilot.objectionType.authority">
        <source>mac.copilot.objectionType.authority</source>
        <translation>autorità decisionale</translation>
    </message>
    <message id="mac.copilot.objectionType.competitor">
        <source>mac.copilot.objectionType.competitor</source>
        <translation>concorrente</translation>
    </message>
    <message id="mac.copilot.objectionType.trust">
        <source>mac.copilot.objectionType.trust</source>
        <translation>fiducia</translation>
    </message>
    <message id="mac.copilot.objectionType.noNeed">
        <source>mac.copilot.objectionType.noNeed</source>
        <translation>nessun bisogno</translation>
    </message>
    <message id="mac.copilot.objectionType.other">
        <source>mac.copilot.objectionType.other</source>
        <translation>altro</translation>
    </message>
    <message id="mac.copilot.unavailable.needsMacOS26">
        <source>mac.copilot.unavailable.needsMacOS26</source>
        <translation>Il coach dal vivo richiede un modello vocale italiano</translation>
    </message>
    <message id="mac.copilot.unavailable.dealExcluded">
        <source>mac.copilot.unavailable.dealExcluded</source>
        <translation>Questa trattativa è esclusa dal coach</translation>
    </message>
    <message id="mac.copilot.unavailable.dealForbidden">
        <source>mac.copilot.unavailable.dealForbidden</source>
        <translation>Non hai accesso a questa trattativa</translation>
    </message>
    <message id="mac.copilot.unavailable.notSignedIn">
        <source>mac.copilot.unavailable.notSignedIn</source>
        <translation>Accedi per usare il coach</translation>
    </message>
    <message id="mac.copilot.unavailable.salesMethodNotEnabled">
        <source>mac.copilot.unavailable.salesMethodNotEnabled</source>
        <translation>Il metodo di vendita non è attivo per il tuo team</translation>
    </message>
    <message id="mac.copilot.unavailable.aiConsentMissing">
        <source>mac.copilot.unavailable.aiConsentMissing</source>
        <translation>Manca il consenso all'uso dell'IA</translation>
    </message>
    <message id="mac.copilot.unavailable.serverUnavailable">
        <source>mac.copilot.unavailable.serverUnavailable</source>
        <translation>Il coach non è raggiungibile</translation>
    </message>
    <message id="mac.settings.tab.general">
        <source>mac.settings.tab.general</source>
        <translation>Generali</translation>
    </message>
    <message id="mac.settings.tab.transcription">
        <source>mac.settings.tab.transcription</source>
        <translation>Trascrizione</translation>
    </message>
    <message id="mac.settings.tab.talvo">
        <source>mac.settings.tab.talvo</source>
        <translation>Coach</translation>
    </message>
    <message id="mac.settings.tab.permissions">
        <source>mac.settings.tab.permissions</source>
        <translation>Permessi</translation>
    </message>
    <message id="mac.settings.tab.account">
        <source>mac.settings.tab.account</source>
        <translation>Account</translation>
    </message>
    <message id="mac.common.aiNotes">
        <source>mac.common.aiNotes</source>
        <translation>Note IA</translation>
    </message>
    <message id="mac.session.liveUnsupported">
        <source>mac.session.liveUnsupported</source>
        <translation>Il riassunto dal vivo richiede un modello vocale per la lingua della riunione su questo computer.</translation>
    </message>
    <message id="mac.engine.onDevice">
        <source>mac.engine.onDevice</source>
        <translation>Su questo computer</translation>
    </message>
    <message id="mac.engine.onDevice.detail">
        <source>mac.engine.onDevice.detail</source>
        <translation>L&apos;audio viene trascritto su questo computer con il modello vocale installato: non lascia il computer.</translation>
    </message>
    <message id="mac.engine.scribe.detail">
        <source>mac.engine.scribe.detail</source>
        <translation>L&apos;audio viene inviato al CRM e trascritto da ElevenLabs Scribe, che riconosce chi parla.</translation>
    </message>
    <message id="mac.engine.xai.detail">
        <source>mac.engine.xai.detail</source>
        <translation>L&apos;audio viene inviato al CRM e trascritto dal servizio vocale di xAI.</translation>
    </message>
    <message id="mac.engine.whisper.detail">
        <source>mac.engine.whisper.detail</source>
        <translation>L&apos;audio viene inviato al CRM e trascritto da OpenAI Whisper.</translation>
    </message>
    <message id="mac.settings.engine">
        <source>mac.settings.engine</source>
        <translation>Motore di trascrizione</translation>
    </message>
    <message id="mac.settings.transcribeWith">
        <source>mac.settings.transcribeWith</source>
        <translation>Trascrivi con</translation>
    </message>
    <message id="mac.settings.engineUnavailable %@">
        <source>mac.settings.engineUnavailable %@</source>
        <translation>%1 (serve un modello vocale per la lingua)</translation>
    </message>
    <message id="mac.settings.performance">
        <source>mac.settings.performance</source>
        <translation>Prestazioni</translation>
    </message>
    <message id="mac.settings.lightweightCalls">
        <source>mac.settings.lightweightCalls</source>
        <translation>Chiamate leggere</translation>
    </message>
    <message id="mac.settings.lightweightCalls.detail">
        <source>mac.settings.lightweightCalls.detail</source>
        <translation>Disegna il pannello della trascrizione pieno, senza vetro: meno lavoro per la scheda grafica durante le chiamate.</translation>
    </message>
    <message id="mac.settings.liveSummary">
        <source>mac.settings.liveSummary</source>
        <translation>Riassunto dal vivo</translation>
    </message>
    <message id="mac.settings.liveSummary.detail">
        <source>mac.settings.liveSummary.detail</source>
        <translation>Durante la registrazione aggiorna un breve riassunto della riunione.</translation>
    </message>
    <message id="mac.settings.privacy">
        <source>mac.settings.privacy</source>
        <translation>Privacy</translation>
    </message>
    <message id="mac.settings.audioStaysOnMac">
        <source>mac.settings.audioStaysOnMac</source>
        <translation>L&apos;audio resta su questo computer</translation>
    </message>
    <message id="mac.settings.audioGoesToCrm">
        <source>mac.settings.audioGoesToCrm</source>
        <translation>L&apos;audio va al CRM</translation>
    </message>
    <message id="mac.settings.localDiarizationWarning">
        <source>mac.settings.localDiarizationWarning</source>
        <translation>Sul computer i parlanti si distinguono solo per traccia: tu e gli altri partecipanti.</translation>
    </message>
    <message id="mac.settings.languageSection">
        <source>mac.settings.languageSection</source>
        <translation>Lingua</translation>
    </message>
    <message id="mac.settings.meetingLanguage">
        <source>mac.settings.meetingLanguage</source>
        <translation>Lingua delle riunioni</translation>
    </message>
    <message id="mac.settings.copilot.section">
        <source>mac.settings.copilot.section</source>
        <translation>Coach</translation>
    </message>
    <message id="mac.settings.copilot.toggle">
        <source>mac.settings.copilot.toggle</source>
        <translation>Coach durante le chiamate</translation>
    </message>
    <message id="mac.settings.copilot.detail">
        <source>mac.settings.copilot.detail</source>
        <translation>Suggerisce domande e segnala le obiezioni mentre parli.</translation>
    </message>
    <message id="mac.settings.copilot.default.unknown">
        <source>mac.settings.copilot.default.unknown</source>
        <translation>Impostazione del tuo team non ancora nota.</translation>
    </message>
    <message id="mac.settings.copilot.default.on">
        <source>mac.settings.copilot.default.on</source>
        <translation>Per il tuo team è attivo se non scegli diversamente.</translation>
    </message>
    <message id="mac.settings.copilot.default.off">
        <source>mac.settings.copilot.default.off</source>
        <translation>Per il tuo team è spento se non scegli diversamente.</translation>
    </message>
    <message id="mac.settings.copilot.live">
        <source>mac.settings.copilot.live</source>
        <translation>Trascrizione dal vivo</translation>
    </message>
    <message id="mac.settings.copilot.live.detail">
        <source>mac.settings.copilot.live.detail</source>
        <translation>Il coach lavora sulla trascrizione dal vivo della chiamata.</translation>
    </message>
    <message id="mac.settings.copilot.live.ok">
        <source>mac.settings.copilot.live.ok</source>
        <translation>Disponibile</translation>
    </message>
    <message id="mac.settings.copilot.live.missing">
        <source>mac.settings.copilot.live.missing</source>
        <translation>Manca il modello vocale</translation>
    </message>
    <message id="mac.copilot.line.rateLimited">
        <source>mac.copilot.line.rateLimited</source>
        <translation>Il coach è in pausa: troppe richieste, riprende tra poco.</translation>
    </message>
    <message id="mac.copilot.privacy">
        <source>mac.copilot.privacy</source>
        <translation>Il coach riceve solo il testo della chiamata, mai l&apos;audio.</translation>
    </message>
    <message id="mac.settings.copilot.frequency">
        <source>mac.settings.copilot.frequency</source>
        <translation>Frequenza</translation>
    </message>
    <message id="mac.settings.copilot.zef">
        <source>mac.settings.copilot.zef</source>
        <translation>Le risposte del coach vengono dal motore di risposta del CRM.</translation>
    </message>
    <message id="mac.settings.copilot.freq.everyTwoMinutes">
        <source>mac.settings.copilot.freq.everyTwoMinutes</source>
        <translation>Ogni due minuti</translation>
    </message>
    <message id="mac.settings.copilot.freq.everyTwoMinutes.detail">
        <source>mac.settings.copilot.freq.everyTwoMinutes.detail</source>
        <translation>Un suggerimento al massimo ogni due minuti.</translation>
    </message>
    <message id="mac.settings.copilot.freq.everyPause">
        <source>mac.settings.copilot.freq.everyPause</source>
        <translation>A ogni pausa</translation>
    </message>
    <message id="mac.settings.copilot.freq.everyPause.detail">
        <source>mac.settings.copilot.freq.everyPause.detail</source>
        <translation>Un suggerimento quando la conversazione si ferma.</translation>
    </message>
    <message id="mac.settings.copilot.freq.onRequestOnly">
        <source>mac.settings.copilot.freq.onRequestOnly</source>
        <translation>Solo su richiesta</translation>
    </message>
    <message id="mac.settings.copilot.freq.onRequestOnly.detail">
        <source>mac.settings.copilot.freq.onRequestOnly.detail</source>
        <translation>Nessun suggerimento finché non lo chiedi tu.</translation>
    </message>
    <message id="mac.settings.copilot.proposeDeal">
        <source>mac.settings.copilot.proposeDeal</source>
        <translation>Proponi la trattativa dal calendario</translation>
    </message>
    <message id="mac.settings.copilot.proposeDeal.detail">
        <source>mac.settings.copilot.proposeDeal.detail</source>
        <translation>Cerca la trattativa dei partecipanti all&apos;evento.</translation>
    </message>
    <message id="mac.settings.copilot.startupSilence">
        <source>mac.settings.copilot.startupSilence</source>
        <translation>Silenzio all&apos;inizio</translation>
    </message>
    <message id="mac.settings.copilot.startupSilence.detail">
        <source>mac.settings.copilot.startupSilence.detail</source>
        <translation>Nessun suggerimento nei primi minuti della chiamata.</translation>
    </message>
    <message id="mac.settings.copilot.gateOff">
        <source>mac.settings.copilot.gateOff</source>
        <translation>Il controllo del motore di risposta è spento per il tuo team: i suggerimenti arrivano comunque.</translation>
    </message>
    <message id="mac.settings.copilot.menuBarSection">
        <source>mac.settings.copilot.menuBarSection</source>
        <translation>Icona nell&apos;area di notifica</translation>
    </message>
    <message id="mac.settings.copilot.menuBar">
        <source>mac.settings.copilot.menuBar</source>
        <translation>Segnale del coach nell&apos;icona</translation>
    </message>
    <message id="mac.settings.copilot.menuBar.detail">
        <source>mac.settings.copilot.menuBar.detail</source>
        <translation>L&apos;icona mostra quando il coach ha un suggerimento.</translation>
    </message>
    <message id="mac.settings.recordings">
        <source>mac.settings.recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message id="mac.settings.retention">
        <source>mac.settings.retention</source>
        <translation>Conserva l&apos;audio</translation>
    </message>
    <message id="mac.settings.retention.forever">
        <source>mac.settings.retention.forever</source>
        <translation>Per sempre</translation>
    </message>
    <message id="mac.settings.retention.week">
        <source>mac.settings.retention.week</source>
        <translation>Una settimana</translation>
    </message>
    <message id="mac.settings.retention.month">
        <source>mac.settings.retention.month</source>
        <translation>Un mese</translation>
    </message>
    <message id="mac.settings.retention.quarter">
        <source>mac.settings.retention.quarter</source>
        <translation>Tre mesi</translation>
    </message>
    <message id="mac.settings.retention.detail">
        <source>mac.settings.retention.detail</source>
        <translation>Si rimuove solo l&apos;audio delle riunioni già salvate nel CRM, e solo quando lo chiedi tu.</translation>
    </message>
    <message id="mac.settings.recordings.usage %@">
        <source>mac.settings.recordings.usage %@</source>
        <translation>Audio su questo computer: %1</translation>
    </message>
    <message id="mac.settings.recordings.onlyLocal %lld" numerus="yes">
        <source>mac.settings.recordings.onlyLocal %lld</source>
        <translation>
            <numerusform>%n riunione ha l&apos;audio solo qui</numerusform>
            <numerusform>%n riunioni hanno l&apos;audio solo qui</numerusform>
        </translation>
    </message>
    <message id="mac.settings.recordings.freed %@">
        <source>mac.settings.recordings.freed %@</source>
        <translation>Liberati %1</translation>
    </message>
    <message id="mac.settings.recordings.pruneFailed %@">
        <source>mac.settings.recordings.pruneFailed %@</source>
        <translation>Pulizia non completata: %1</translation>
    </message>
    <message id="mac.settings.recordings.reveal">
        <source>mac.settings.recordings.reveal</source>
        <translation>Mostra cartella</translation>
    </message>
    <message id="mac.settings.recordings.prune">
        <source>mac.settings.recordings.prune</source>
        <translation>Pulisci ora</translation>
    </message>
    <message id="mac.settings.prune.nothing.title">
        <source>mac.settings.prune.nothing.title</source>
        <translation>Niente da rimuovere</translation>
    </message>
    <message id="mac.settings.prune.nothing %@">
        <source>mac.settings.prune.nothing %@</source>
        <translation>Nessuna riunione salvata nel CRM è più vecchia di: %1.</translation>
    </message>
    <message id="mac.settings.prune.confirm.title %lld %@" numerus="yes">
        <source>mac.settings.prune.confirm.title %lld %@</source>
        <translation>
            <numerusform>Rimuovere l&apos;audio di %n riunione (%2)?</numerusform>
            <numerusform>Rimuovere l&apos;audio di %n riunioni (%2)?</numerusform>
        </translation>
    </message>
    <message id="mac.settings.prune.confirm.message">
        <source>mac.settings.prune.confirm.message</source>
        <translation>Trascrizioni e note restano; l&apos;audio è già nel CRM.</translation>
    </message>
    <message id="mac.settings.prune.andMore %lld" numerus="yes">
        <source>mac.settings.prune.andMore %lld</source>
        <translation>
            <numerusform>e un&apos;altra</numerusform>
            <numerusform>e altre %n</numerusform>
        </translation>
    </message>
    <message id="mac.settings.prune.otherAccounts %lld" numerus="yes">
        <source>mac.settings.prune.otherAccounts %lld</source>
        <translation>
            <numerusform>%n riunione di altri account</numerusform>
            <numerusform>%n riunioni di altri account</numerusform>
        </translation>
    </message>
    <message id="mac.settings.prune.confirm.button">
        <source>mac.settings.prune.confirm.button</source>
        <translation>Rimuovi audio</translation>
    </message>
    <message id="mac.settings.autoStop.section">
        <source>mac.settings.autoStop.section</source>
        <translation>Fine riunione</translation>
    </message>
    <message id="mac.settings.autoStop">
        <source>mac.settings.autoStop</source>
        <translation>Ferma la registrazione a fine riunione</translation>
    </message>
    <message id="mac.settings.autoStop.detail">
        <source>mac.settings.autoStop.detail</source>
        <translation>Quando l&apos;app della riunione chiude la chiamata o l&apos;evento finisce.</translation>
    </message>
    <message id="mac.settings.delivery">
        <source>mac.settings.delivery</source>
        <translation>Invio al CRM</translation>
    </message>
    <message id="mac.settings.autoDeliver">
        <source>mac.settings.autoDeliver</source>
        <translation>Invia automaticamente</translation>
    </message>
    <message id="mac.settings.autoDeliver.detail %lld">
        <source>mac.settings.autoDeliver.detail %lld</source>
        <translation>La riunione parte verso il CRM %1 secondi dopo la fine, se non la fermi.</translation>
    </message>
    <message id="mac.settings.startup">
        <source>mac.settings.startup</source>
        <translation>Avvio</translation>
    </message>
    <message id="mac.settings.launchAtLogin">
        <source>mac.settings.launchAtLogin</source>
        <translation>Apri all&apos;accesso</translation>
    </message>
    <message id="mac.settings.launchAtLoginNote">
        <source>mac.settings.launchAtLoginNote</source>
        <translation>Talvo Desk parte quando accedi al desktop e resta nell&apos;area di notifica.</translation>
    </message>
    <message id="mac.settings.launchAtLoginBlocked">
        <source>mac.settings.launchAtLoginBlocked</source>
        <translation>Il desktop deve ancora approvare l&apos;avvio all&apos;accesso.</translation>
    </message>
    <message id="mac.settings.globalShortcuts">
        <source>mac.settings.globalShortcuts</source>
        <translation>Scorciatoie globali</translation>
    </message>
    <message id="mac.settings.globalShortcutsToggle">
        <source>mac.settings.globalShortcutsToggle</source>
        <translation>Attiva le scorciatoie globali</translation>
    </message>
    <message id="mac.settings.shortcutTranscript">
        <source>mac.settings.shortcutTranscript</source>
        <translation>Apri o chiudi la trascrizione dal vivo</translation>
    </message>
    <message id="mac.settings.globalShortcutsNote">
        <source>mac.settings.globalShortcutsNote</source>
        <translation>Funzionano anche quando Talvo Desk non è in primo piano; quelle del pannello solo durante una registrazione.</translation>
    </message>
    <message id="mac.settings.globalShortcutsDevNote">
        <source>mac.settings.globalShortcutsDevNote</source>
        <translation>In questa versione le scorciatoie globali sono spente finché non le attivi.</translation>
    </message>
    <message id="mac.settings.defaultTemplate">
        <source>mac.settings.defaultTemplate</source>
        <translation>Modello predefinito</translation>
    </message>
    <message id="mac.settings.templateGone">
        <source>mac.settings.templateGone</source>
        <translation>Questo modello non è più nell&apos;elenco del CRM.</translation>
    </message>
    <message id="mac.settings.selfName">
        <source>mac.settings.selfName</source>
        <translation>Il tuo nome nella trascrizione</translation>
    </message>
    <message id="mac.settings.selfNameNote">
        <source>mac.settings.selfNameNote</source>
        <translation>Vuoto: si usa il nome del tuo account.</translation>
    </message>
    <message id="mac.settings.recordingLimits">
        <source>mac.settings.recordingLimits</source>
        <translation>Limiti di registrazione</translation>
    </message>
    <message id="mac.settings.maxDuration">
        <source>mac.settings.maxDuration</source>
        <translation>Durata massima</translation>
    </message>
    <message id="mac.settings.reservedSpace">
        <source>mac.settings.reservedSpace</source>
        <translation>Spazio lasciato libero</translation>
    </message>
    <message id="mac.settings.recordingLimitsNote">
        <source>mac.settings.recordingLimitsNote</source>
        <translation>La registrazione si ferma da sola al limite di durata o di spazio.</translation>
    </message>
    <message id="mac.settings.systemInfo">
        <source>mac.settings.systemInfo</source>
        <translation>Sistema</translation>
    </message>
    <message id="mac.settings.environment">
        <source>mac.settings.environment</source>
        <translation>Servizio</translation>
    </message>
    <message id="mac.settings.othersAudio">
        <source>mac.settings.othersAudio</source>
        <translation>Audio degli altri</translation>
    </message>
    <message id="mac.settings.signedInAs">
        <source>mac.settings.signedInAs</source>
        <translation>Accesso come</translation>
    </message>
    <message id="mac.settings.email">
        <source>mac.settings.email</source>
        <translation>E-mail</translation>
    </message>
    <message id="mac.settings.signedOutNote">
        <source>mac.settings.signedOutNote</source>
        <translation>Accedi per inviare le riunioni al CRM e usare il coach.</translation>
    </message>
    <message id="mac.health.stalled.mic %lld">
        <source>mac.health.stalled.mic %lld</source>
        <translation>Il microfono non invia audio da %1 s</translation>
    </message>
    <message id="mac.health.stalled.system %lld">
        <source>mac.health.stalled.system %lld</source>
        <translation>L'audio di sistema non arriva da %1 s</translation>
    </message>
    <message id="mac.health.restarting.mic">
        <source>mac.health.restarting.mic</source>
        <translation>Riavvio del microfono in corso…</translation>
    </message>
    <message id="mac.health.restarting.system">
        <source>mac.health.restarting.system</source>
        <translation>Riavvio dell'audio di sistema in corso…</translation>
    </message>
    <message id="mac.health.restartFailed.mic">
        <source>mac.health.restartFailed.mic</source>
        <translation>Il microfono non è ripartito: controlla il dispositivo</translation>
    </message>
    <message id="mac.health.restartFailed.system">
        <source>mac.health.restartFailed.system</source>
        <translation>L'audio di sistema non è ripartito: controlla l'uscita audio</translation>
    </message>
    <message id="mac.health.lostWrites.mic %lld">
        <source>mac.health.lostWrites.mic %lld</source>
        <translation>Blocchi di audio del microfono persi in scrittura: %1</translation>
    </message>
    <message id="mac.health.lostWrites.system %lld">
        <source>mac.health.lostWrites.system %lld</source>
        <translation>Blocchi di audio di sistema persi in scrittura: %1</translation>
    </message>
    <message id="mac.health.gap.mic %lld">
        <source>mac.health.gap.mic %lld</source>
        <translation>Inseriti %1 s di silenzio nel microfono</translation>
    </message>
    <message id="mac.health.gap.system %lld">
        <source>mac.health.gap.system %lld</source>
        <translation>Inseriti %1 s di silenzio nell'audio di sistema</translation>
    </message>
    <message id="mac.live.focus.windowTitle %@">
        <source>mac.live.focus.windowTitle %@</source>
        <translation>Trascrizione: %1</translation>
    </message>
    <message id="mac.live.moments.title">
        <source>mac.live.moments.title</source>
        <translation>Momenti</translation>
    </message>
    <message id="mac.live.moments.empty">
        <source>mac.live.moments.empty</source>
        <translation>Segna una frase nella trascrizione per ritrovarla qui.</translation>
    </message>
    <message id="mac.live.moments.jump">
        <source>mac.live.moments.jump</source>
        <translation>Vai a questo momento</translation>
    </message>
    <message id="mac.live.quickNote.title">
        <source>mac.live.quickNote.title</source>
        <translation>Nota veloce</translation>
    </message>
    <message id="mac.live.quickNote.added">
        <source>mac.live.quickNote.added</source>
        <translation>Nota aggiunta</translation>
    </message>
    <message id="mac.live.quickNote.add">
        <source>mac.live.quickNote.add</source>
        <translation>Aggiungi nota</translation>
    </message>
    <message id="mac.live.quickNote.detail">
        <source>mac.live.quickNote.detail</source>
        <translation>La nota entra nelle note della riunione con l'ora in cui la scrivi.</translation>
    </message>
    <message id="mac.notes.composerPlaceholder">
        <source>mac.notes.composerPlaceholder</source>
        <translation>Scrivi una nota…</translation>
    </message>
    <message id="mac.copilot.outcome.title">
        <source>mac.copilot.outcome.title</source>
        <translation>Esito della chiamata</translation>
    </message>
    <message id="mac.copilot.outcome.stage %@">
        <source>mac.copilot.outcome.stage %@</source>
        <translation>Fase della chiamata: %1</translation>
    </message>
    <message id="mac.copilot.outcome.pending">
        <source>mac.copilot.outcome.pending</source>
        <translation>Gli esiti degli obiettivi arrivano a breve.</translation>
    </message>
    <message id="mac.copilot.outcome.afterSend">
        <source>mac.copilot.outcome.afterSend</source>
        <translation>Gli esiti degli obiettivi arrivano dopo l'invio al CRM.</translation>
    </message>
    <message id="mac.copilot.outcome.met">
        <source>mac.copilot.outcome.met</source>
        <translation>Raggiunto</translation>
    </message>
    <message id="mac.copilot.outcome.open">
        <source>mac.copilot.outcome.open</source>
        <translation>Aperto</translation>
    </message>
    <message id="mac.copilot.outcome.unclear">
        <source>mac.copilot.outcome.unclear</source>
        <translation>Incerto</translation>
    </message>
    <message id="mac.copilot.outcome.unknown">
        <source>mac.copilot.outcome.unknown</source>
        <translation>Non ancora noto</translation>
    </message>
    <message id="mac.copilot.outcome.moved %@">
        <source>mac.copilot.outcome.moved %@</source>
        <translation>Trattativa spostata a %1</translation>
    </message>
    <message id="mac.copilot.outcome.move %@">
        <source>mac.copilot.outcome.move %@</source>
        <translation>Spostare la trattativa a %1?</translation>
    </message>
    <message id="mac.copilot.outcome.confirm">
        <source>mac.copilot.outcome.confirm</source>
        <translation>Sposta</translation>
    </message>
    <message id="mac.copilot.outcome.moveFailed %@">
        <source>mac.copilot.outcome.moveFailed %@</source>
        <translation>Spostamento non riuscito: %1</translation>
    </message>
    <message id="mac.copilot.action.notNow">
        <source>mac.copilot.action.notNow</source>
        <translation>Non ora</translation>
    </message>
    <!-- Pannello delle note e revisione della riunione finita -->
    <message id="mac.finished.saved">
        <source>mac.finished.saved</source>
        <translation>Riunione salvata</translation>
    </message>
    <message id="mac.menubar.notesCount %lld">
        <source>mac.menubar.notesCount %lld</source>
        <translation>Note: %1</translation>
    </message>
    <message id="mac.finished.tab.note">
        <source>mac.finished.tab.note</source>
        <translation>Nota IA</translation>
    </message>
    <message id="mac.finished.tab.transcript">
        <source>mac.finished.tab.transcript</source>
        <translation>Trascrizione</translation>
    </message>
    <message id="mac.finished.tab.notes">
        <source>mac.finished.tab.notes</source>
        <translation>Le mie note</translation>
    </message>
    <message id="mac.finished.tab.label">
        <source>mac.finished.tab.label</source>
        <translation>Contenuto della riunione</translation>
    </message>
    <message id="mac.finished.delivery.countdown.title %lld">
        <source>mac.finished.delivery.countdown.title %lld</source>
        <translation>Invio al CRM tra %1 s</translation>
    </message>
    <message id="mac.finished.delivery.countdown.text">
        <source>mac.finished.delivery.countdown.text</source>
        <translation>La trascrizione parte da sola: annulla se vuoi rivederla prima.</translation>
    </message>
    <message id="mac.finished.delivery.countdown.audio">
        <source>mac.finished.delivery.countdown.audio</source>
        <translation>L&apos;audio parte da solo per la trascrizione: annulla se vuoi tenerlo qui.</translation>
    </message>
    <message id="mac.finished.delivery.cancelled.title">
        <source>mac.finished.delivery.cancelled.title</source>
        <translation>Invio automatico annullato</translation>
    </message>
    <message id="mac.finished.delivery.notSent.title">
        <source>mac.finished.delivery.notSent.title</source>
        <translation>Non ancora inviata</translation>
    </message>
    <message id="mac.finished.delivery.notSent.text">
        <source>mac.finished.delivery.notSent.text</source>
        <translation>La riunione è salvata su questo computer. Inviala al CRM quando vuoi.</translation>
    </message>
    <message id="mac.finished.delivery.needsAccount.title">
        <source>mac.finished.delivery.needsAccount.title</source>
        <translation>Serve un account</translation>
    </message>
    <message id="mac.finished.savedWithoutAccount">
        <source>mac.finished.savedWithoutAccount</source>
        <translation>Registrata senza accesso: accedi per inviarla al CRM.</translation>
    </message>
    <message id="mac.finished.delivery.otherAccount.title">
        <source>mac.finished.delivery.otherAccount.title</source>
        <translation>Di un altro account</translation>
    </message>
    <message id="mac.finished.delivery.otherAccount.signIn %@">
        <source>mac.finished.delivery.otherAccount.signIn %@</source>
        <translation>Registrata per %1: accedi con quell&apos;account per inviarla al CRM. Intanto resta su questo computer.</translation>
    </message>
    <message id="mac.finished.delivery.otherAccount.switch %@">
        <source>mac.finished.delivery.otherAccount.switch %@</source>
        <translation>Registrata per %1, non per l&apos;account collegato ora: per inviarla al CRM esci e accedi con quell&apos;account. Intanto resta su questo computer.</translation>
    </message>
    <message id="mac.finished.otherAccount.unnamed">
        <source>mac.finished.otherAccount.unnamed</source>
        <translation>l&apos;account con cui è iniziata</translation>
    </message>
    <message id="mac.finished.delivery.sending.text">
        <source>mac.finished.delivery.sending.text</source>
        <translation>La riunione sta arrivando al CRM.</translation>
    </message>
    <message id="mac.finished.delivery.delivered.title">
        <source>mac.finished.delivery.delivered.title</source>
        <translation>Nel CRM</translation>
    </message>
    <message id="mac.finished.delivery.delivered.text">
        <source>mac.finished.delivery.delivered.text</source>
        <translation>La nota IA arriva qui tra poco.</translation>
    </message>
    <message id="mac.finished.delivery.noteMissing.text">
        <source>mac.finished.delivery.noteMissing.text</source>
        <translation>La nota IA non è arrivata dal CRM. Puoi chiederla di nuovo.</translation>
    </message>
    <message id="mac.finished.delivery.failed.title">
        <source>mac.finished.delivery.failed.title</source>
        <translation>Invio non riuscito</translation>
    </message>
    <message id="mac.finished.delivery.failed.text">
        <source>mac.finished.delivery.failed.text</source>
        <translation>La riunione è al sicuro su questo computer. Riprova.</translation>
    </message>
    <message id="mac.finished.delivery.offline.title">
        <source>mac.finished.delivery.offline.title</source>
        <translation>Sei offline</translation>
    </message>
    <message id="mac.finished.delivery.offline.text">
        <source>mac.finished.delivery.offline.text</source>
        <translation>Riprova quando la connessione torna.</translation>
    </message>
    <message id="mac.finished.cancelAutoSend">
        <source>mac.finished.cancelAutoSend</source>
        <translation>Annulla invio</translation>
    </message>
    <message id="mac.finished.delivery.sendNow">
        <source>mac.finished.delivery.sendNow</source>
        <translation>Invia ora</translation>
    </message>
    <message id="mac.common.sendTextToCrm">
        <source>mac.common.sendTextToCrm</source>
        <translation>Invia il testo al CRM</translation>
    </message>
    <message id="mac.finished.retrySend">
        <source>mac.finished.retrySend</source>
        <translation>Riprova l&apos;invio</translation>
    </message>
    <message id="mac.finished.retryNote">
        <source>mac.finished.retryNote</source>
        <translation>Chiedi di nuovo</translation>
    </message>
    <message id="mac.finished.transcribing">
        <source>mac.finished.transcribing</source>
        <translation>Trascrizione in corso…</translation>
    </message>
    <message id="mac.finished.localAlternative.caption">
        <source>mac.finished.localAlternative.caption</source>
        <translation>Senza inviare l&apos;audio</translation>
    </message>
    <message id="mac.finished.localTranscriptionNote">
        <source>mac.finished.localTranscriptionNote</source>
        <translation>La trascrizione usa i modelli vocali installati su questo computer; l&apos;audio non lascia il computer.</translation>
    </message>
    <message id="mac.finished.writingNote">
        <source>mac.finished.writingNote</source>
        <translation>Il CRM sta scrivendo la nota IA…</translation>
    </message>
    <message id="mac.finished.noteMissing">
        <source>mac.finished.noteMissing</source>
        <translation>Il CRM non ha mandato la nota IA di questa riunione.</translation>
    </message>
    <message id="mac.finished.noteAfterSend">
        <source>mac.finished.noteAfterSend</source>
        <translation>La nota IA arriva dopo l&apos;invio al CRM.</translation>
    </message>
    <message id="mac.finished.transcriptPending">
        <source>mac.finished.transcriptPending</source>
        <translation>La trascrizione arriva dopo l&apos;invio dell&apos;audio.</translation>
    </message>
    <message id="mac.finished.noteLocalOnly">
        <source>mac.finished.noteLocalOnly</source>
        <translation>Questa installazione non si collega al CRM: per questa riunione non arriva una nota IA.</translation>
    </message>
    <message id="mac.finished.transcriptLocalOnly">
        <source>mac.finished.transcriptLocalOnly</source>
        <translation>Questa installazione non invia l&apos;audio al CRM: puoi trascrivere la riunione su questo computer.</translation>
    </message>
    <message id="mac.finished.transcriptNowhere">
        <source>mac.finished.transcriptNowhere</source>
        <translation>Questa installazione non invia l&apos;audio al CRM e su questo computer non c&apos;è un modello vocale che si possa usare: la riunione resta registrata, senza trascrizione.</translation>
    </message>
    <message id="mac.finished.noTranscript">
        <source>mac.finished.noTranscript</source>
        <translation>Nessuna trascrizione per questa riunione.</translation>
    </message>
    <message id="mac.finished.noNotes">
        <source>mac.finished.noNotes</source>
        <translation>Nessuna nota presa durante la riunione.</translation>
    </message>
    <message id="mac.finished.failedLocalHint">
        <source>mac.finished.failedLocalHint</source>
        <translation>Puoi trascrivere la riunione su questo computer e inviare solo il testo.</translation>
    </message>
    <message id="mac.finished.failedNoLocalHint">
        <source>mac.finished.failedNoLocalHint</source>
        <translation>Senza trascrizione la riunione parte solo con l&apos;audio: riprova quando il CRM risponde.</translation>
    </message>
    <message id="mac.copilot.missed.title">
        <source>mac.copilot.missed.title</source>
        <translation>Cosa è mancato nella chiamata</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.blocked">
        <source>mac.copilot.missed.notEvaluated.blocked</source>
        <translation>Il coach non era disponibile: la chiamata non è stata valutata.</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.noChecks">
        <source>mac.copilot.missed.notEvaluated.noChecks</source>
        <translation>Il coach non ha fatto in tempo a valutare la chiamata.</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.serverFailed">
        <source>mac.copilot.missed.notEvaluated.serverFailed</source>
        <translation>Il coach non ha risposto: la chiamata non è stata valutata.</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.gateUnavailable">
        <source>mac.copilot.missed.notEvaluated.gateUnavailable</source>
        <translation>Il servizio di valutazione non era attivo durante la chiamata.</translation>
    </message>
    <message id="mac.copilot.missed.notEvaluated.nothingRelevant">
        <source>mac.copilot.missed.notEvaluated.nothingRelevant</source>
        <translation>Il coach non ha trovato nulla di rilevante da valutare.</translation>
    </message>
    <message id="mac.copilot.missed.singleTrack">
        <source>mac.copilot.missed.singleTrack</source>
        <translation>Solo il microfono è stato ascoltato: la valutazione può essere incompleta.</translation>
    </message>
    <message id="mac.copilot.missed.objections %@">
        <source>mac.copilot.missed.objections %@</source>
        <translation>Obiezioni emerse: %1</translation>
    </message>
    <message id="mac.copilot.missed.detail %lld">
        <source>mac.copilot.missed.detail %lld</source>
        <translation>Argomenti rimasti aperti: %1</translation>
    </message>
    <message id="mac.copilot.missed.prepareFollowUp">
        <source>mac.copilot.missed.prepareFollowUp</source>
        <translation>Prepara il follow-up</translation>
    </message>
    <message id="mac.copilot.missed.prepareFollowUp.deal">
        <source>mac.copilot.missed.prepareFollowUp.deal</source>
        <translation>Apre la trattativa nel CRM</translation>
    </message>
    <message id="mac.copilot.missed.prepareFollowUp.meeting">
        <source>mac.copilot.missed.prepareFollowUp.meeting</source>
        <translation>Apre la riunione nella libreria</translation>
    </message>
    <message id="mac.copilot.missed.next.budget">
        <source>mac.copilot.missed.next.budget</source>
        <translation>Prossimo passo: chiarisci il budget</translation>
    </message>
    <message id="mac.copilot.missed.next %@">
        <source>mac.copilot.missed.next %@</source>
        <translation>Prossimo passo: %1</translation>
    </message>
    <message id="mac.watcher.end.panelNoStop">
        <source>mac.watcher.end.panelNoStop</source>
        <translation>La riunione sembra finita.</translation>
    </message>
    <message id="mac.watcher.end.panel %lld">
        <source>mac.watcher.end.panel %lld</source>
        <translation>La registrazione si ferma tra %1 s.</translation>
    </message>
    <message id="mac.notes.afterStop.signedOut">
        <source>mac.notes.afterStop.signedOut</source>
        <translation>Dopo lo stop la riunione resta su questo computer: accedi per inviarla al CRM.</translation>
    </message>
    <message id="mac.notes.afterStop.auto %lld">
        <source>mac.notes.afterStop.auto %lld</source>
        <translation>Dopo lo stop la riunione va al CRM in %1 secondi, salvo annullamento.</translation>
    </message>
    <message id="mac.notes.afterStop.manual">
        <source>mac.notes.afterStop.manual</source>
        <translation>Dopo lo stop scegli tu quando inviarla al CRM.</translation>
    </message>
    <message id="mac.notes.afterStop.otherAccount %@">
        <source>mac.notes.afterStop.otherAccount %@</source>
        <translation>Registrata per %1: dopo lo stop resta su questo computer e va al CRM quando accedi con quell&apos;account.</translation>
    </message>
    <message id="mac.library.recording.closing">
        <source>mac.library.recording.closing</source>
        <translation>Chiusura…</translation>
    </message>
    <message id="mac.recording.badge">
        <source>mac.recording.badge</source>
        <translation>In registrazione</translation>
    </message>
    <message id="mac.library.recording.finish">
        <source>mac.library.recording.finish</source>
        <translation>Termina e salva</translation>
    </message>
    <message id="mac.library.recording.finish.help %@">
        <source>mac.library.recording.finish.help %@</source>
        <translation>Ferma la registrazione e salva la riunione (%1)</translation>
    </message>
    <message id="mac.notes.discardMenu">
        <source>mac.notes.discardMenu</source>
        <translation>Elimina la registrazione…</translation>
    </message>
    <message id="mac.notes.moreActions">
        <source>mac.notes.moreActions</source>
        <translation>Altre azioni</translation>
    </message>
    <message id="mac.notes.discard.confirm">
        <source>mac.notes.discard.confirm</source>
        <translation>Eliminare la registrazione?</translation>
    </message>
    <message id="mac.notes.discard.detail">
        <source>mac.notes.discard.detail</source>
        <translation>Audio, trascrizione e note di questa riunione vanno persi.</translation>
    </message>
    <message id="mac.notes.discard.keepRecording">
        <source>mac.notes.discard.keepRecording</source>
        <translation>Continua a registrare</translation>
    </message>
    <message id="mac.notes.discard.action">
        <source>mac.notes.discard.action</source>
        <translation>Elimina</translation>
    </message>
    <message id="mac.common.delete">
        <source>mac.common.delete</source>
        <translation>Elimina</translation>
    </message>
    <message id="mac.notes.addNote">
        <source>mac.notes.addNote</source>
        <translation>Aggiungi la nota</translation>
    </message>
    <message id="mac.copilot.a11y.collapsed">
        <source>mac.copilot.a11y.collapsed</source>
        <translation>chiuso</translation>
    </message>
    <message id="mac.copilot.a11y.expanded">
        <source>mac.copilot.a11y.expanded</source>
        <translation>aperto</translation>
    </message>
    <message id="mac.copilot.action.askTalvo">
        <source>mac.copilot.action.askTalvo</source>
        <translation>Chiedi a Talvo AI</translation>
    </message>
    <message id="mac.copilot.action.askTalvo.help">
        <source>mac.copilot.action.askTalvo.help</source>
        <translation>Apri il coach per fare una domanda a Talvo AI</translation>
    </message>
    <message id="mac.copilot.action.asked">
        <source>mac.copilot.action.asked</source>
        <translation>Fatta</translation>
    </message>
    <message id="mac.copilot.action.enable">
        <source>mac.copilot.action.enable</source>
        <translation>Attiva</translation>
    </message>
    <message id="mac.copilot.action.hideHow">
        <source>mac.copilot.action.hideHow</source>
        <translation>Nascondi</translation>
    </message>
    <message id="mac.copilot.action.hideWhy">
        <source>mac.copilot.action.hideWhy</source>
        <translation>Nascondi il perché</translation>
    </message>
    <message id="mac.copilot.action.howItWorks">
        <source>mac.copilot.action.howItWorks</source>
        <translation>Come funziona</translation>
    </message>
    <message id="mac.copilot.action.more">
        <source>mac.copilot.action.more</source>
        <translation>Altro</translation>
    </message>
    <message id="mac.copilot.action.notNow.help">
        <source>mac.copilot.action.notNow.help</source>
        <translation>Metti da parte questo suggerimento per qualche minuto</translation>
    </message>
    <message id="mac.copilot.action.refresh">
        <source>mac.copilot.action.refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message id="mac.copilot.action.rephrase">
        <source>mac.copilot.action.rephrase</source>
        <translation>Riformula</translation>
    </message>
    <message id="mac.copilot.action.rephrase.help">
        <source>mac.copilot.action.rephrase.help</source>
        <translation>Chiedi a Talvo AI un'altra domanda sullo stesso tema</translation>
    </message>
    <message id="mac.copilot.action.silenceForCall">
        <source>mac.copilot.action.silenceForCall</source>
        <translation>Silenzia per questa chiamata</translation>
    </message>
    <message id="mac.copilot.action.unsilence">
        <source>mac.copilot.action.unsilence</source>
        <translation>Riattiva i suggerimenti</translation>
    </message>
    <message id="mac.copilot.action.unsilenceShort">
        <source>mac.copilot.action.unsilenceShort</source>
        <translation>Riattiva</translation>
    </message>
    <message id="mac.copilot.action.why">
        <source>mac.copilot.action.why</source>
        <translation>Perché?</translation>
    </message>
    <message id="mac.copilot.ask.askBudget">
        <source>mac.copilot.ask.askBudget</source>
        <translation>Come chiedo il budget?</translation>
    </message>
    <message id="mac.copilot.ask.deepen">
        <source>mac.copilot.ask.deepen</source>
        <translation>Approfondisci</translation>
    </message>
    <message id="mac.copilot.ask.deepen.help">
        <source>mac.copilot.ask.deepen.help</source>
        <translation>Chiedi a Talvo AI una risposta su questa chiamata</translation>
    </message>
    <message id="mac.copilot.ask.eyebrow">
        <source>mac.copilot.ask.eyebrow</source>
        <translation>Chiedi a Talvo AI</translation>
    </message>
    <message id="mac.copilot.ask.failed">
        <source>mac.copilot.ask.failed</source>
        <translation>La risposta non è arrivata. Riprova tra poco.</translation>
    </message>
    <message id="mac.copilot.ask.free">
        <source>mac.copilot.ask.free</source>
        <translation>Domanda libera</translation>
    </message>
    <message id="mac.copilot.ask.hint">
        <source>mac.copilot.ask.hint</source>
        <translation>Scegli una domanda: la risposta tiene conto di quello che si è detto.</translation>
    </message>
    <message id="mac.copilot.ask.loading">
        <source>mac.copilot.ask.loading</source>
        <translation>Risposta in arrivo</translation>
    </message>
    <message id="mac.copilot.ask.preset">
        <source>mac.copilot.ask.preset</source>
        <translation>Dal playbook</translation>
    </message>
    <message id="mac.copilot.ask.priceObjection">
        <source>mac.copilot.ask.priceObjection</source>
        <translation>Obiezione sul prezzo</translation>
    </message>
    <message id="mac.copilot.ask.whoGuarantees">
        <source>mac.copilot.ask.whoGuarantees</source>
        <translation>Chi garantisce i risultati?</translation>
    </message>
    <message id="mac.copilot.brand">
        <source>mac.copilot.brand</source>
        <translation>Talvo AI</translation>
    </message>
    <message id="mac.copilot.checklist.askQuestion %@">
        <source>mac.copilot.checklist.askQuestion %@</source>
        <translation>Suggerisci una domanda su %1</translation>
    </message>
    <message id="mac.copilot.checklist.askQuestion.help %@">
        <source>mac.copilot.checklist.askQuestion.help %@</source>
        <translation>Chiedi al coach una domanda su %1</translation>
    </message>
    <message id="mac.copilot.checklist.label">
        <source>mac.copilot.checklist.label</source>
        <translation>Temi della scoperta</translation>
    </message>
    <message id="mac.copilot.deal.a11y">
        <source>mac.copilot.deal.a11y</source>
        <translation>Deal proposto per la chiamata</translation>
    </message>
    <message id="mac.copilot.deal.change">
        <source>mac.copilot.deal.change</source>
        <translation>Cambia</translation>
    </message>
    <message id="mac.copilot.deal.choose">
        <source>mac.copilot.deal.choose</source>
        <translation>Scegli</translation>
    </message>
    <message id="mac.copilot.deal.chooseTitle">
        <source>mac.copilot.deal.chooseTitle</source>
        <translation>Più deal corrispondono a questa chiamata</translation>
    </message>
    <message id="mac.copilot.deal.confirm">
        <source>mac.copilot.deal.confirm</source>
        <translation>Collega</translation>
    </message>
    <message id="mac.copilot.deal.decline">
        <source>mac.copilot.deal.decline</source>
        <translation>No</translation>
    </message>
    <message id="mac.copilot.deal.help">
        <source>mac.copilot.deal.help</source>
        <translation>Collega la chiamata a un deal del CRM</translation>
    </message>
    <message id="mac.copilot.deal.link">
        <source>mac.copilot.deal.link</source>
        <translation>Collega deal</translation>
    </message>
    <message id="mac.copilot.deal.linked %@">
        <source>mac.copilot.deal.linked %@</source>
        <translation>Deal: %1</translation>
    </message>
    <message id="mac.copilot.deal.none">
        <source>mac.copilot.deal.none</source>
        <translation>Nessun deal collegato</translation>
    </message>
    <message id="mac.copilot.deal.propose %@">
        <source>mac.copilot.deal.propose %@</source>
        <translation>È la chiamata per %1?</translation>
    </message>
    <message id="mac.copilot.deal.reserved">
        <source>mac.copilot.deal.reserved</source>
        <translation>Riservato</translation>
    </message>
    <message id="mac.copilot.deal.search">
        <source>mac.copilot.deal.search</source>
        <translation>Cerca un altro deal…</translation>
    </message>
    <message id="mac.copilot.focus.champion">
        <source>mac.copilot.focus.champion</source>
        <translation>sostenitore</translation>
    </message>
    <message id="mac.copilot.focus.decisionProcess">
        <source>mac.copilot.focus.decisionProcess</source>
        <translation>processo decisionale</translation>
    </message>
    <message id="mac.copilot.focus.metrics">
        <source>mac.copilot.focus.metrics</source>
        <translation>metriche</translation>
    </message>
    <message id="mac.copilot.focus.pain">
        <source>mac.copilot.focus.pain</source>
        <translation>problema</translation>
    </message>
    <message id="mac.copilot.fromCRM">
        <source>mac.copilot.fromCRM</source>
        <translation>CRM</translation>
    </message>
    <message id="mac.copilot.how">
        <source>mac.copilot.how</source>
        <translation>Il coach ascolta la trascrizione dal vivo e, nelle pause, suggerisce la prossima domanda sui temi ancora aperti. Riconosce le obiezioni e propone cosa rispondere. Non parla mai al posto tuo.</translation>
    </message>
    <message id="mac.copilot.line.allCovered">
        <source>mac.copilot.line.allCovered</source>
        <translation>Tutti i temi sono coperti</translation>
    </message>
    <message id="mac.copilot.line.askNow %@">
        <source>mac.copilot.line.askNow %@</source>
        <translation>Chiedi ora: %1</translation>
    </message>
    <message id="mac.copilot.line.capReached %lld">
        <source>mac.copilot.line.capReached %lld</source>
        <translation>Hai visto %1 suggerimenti: il coach ora ascolta</translation>
    </message>
    <message id="mac.copilot.line.gateUnavailable">
        <source>mac.copilot.line.gateUnavailable</source>
        <translation>Suggerimenti dal server non disponibili</translation>
    </message>
    <message id="mac.copilot.line.listening">
        <source>mac.copilot.line.listening</source>
        <translation>In ascolto</translation>
    </message>
    <message id="mac.copilot.line.missing %@">
        <source>mac.copilot.line.missing %@</source>
        <translation>Ancora da capire: %1</translation>
    </message>
    <message id="mac.copilot.line.nudge %@">
        <source>mac.copilot.line.nudge %@</source>
        <translation>%1</translation>
    </message>
    <message id="mac.copilot.line.off">
        <source>mac.copilot.line.off</source>
        <translation>Coach spento</translation>
    </message>
    <message id="mac.copilot.line.onRequest">
        <source>mac.copilot.line.onRequest</source>
        <translation>Suggerimenti solo su richiesta</translation>
    </message>
    <message id="mac.copilot.line.paused">
        <source>mac.copilot.line.paused</source>
        <translation>In pausa: il coach non è raggiungibile</translation>
    </message>
    <message id="mac.copilot.line.queued">
        <source>mac.copilot.line.queued</source>
        <translation>Un suggerimento attende la pausa giusta</translation>
    </message>
    <message id="mac.copilot.line.rejected">
        <source>mac.copilot.line.rejected</source>
        <translation>Il coach non ha potuto rispondere</translation>
    </message>
    <message id="mac.copilot.line.silencedForCall">
        <source>mac.copilot.line.silencedForCall</source>
        <translation>Silenziato per questa chiamata</translation>
    </message>
    <message id="mac.copilot.line.startupSilence">
        <source>mac.copilot.line.startupSilence</source>
        <translation>Ti lascio iniziare</translation>
    </message>
    <message id="mac.copilot.line.stoppedForAccount">
        <source>mac.copilot.line.stoppedForAccount</source>
        <translation>Account cambiato: coach fermo per questa chiamata</translation>
    </message>
    <message id="mac.copilot.name">
        <source>mac.copilot.name</source>
        <translation>Coach dal vivo</translation>
    </message>
    <message id="mac.copilot.noEvidence">
        <source>mac.copilot.noEvidence</source>
        <translation>Ancora nulla</translation>
    </message>
    <message id="mac.copilot.objection.a11y">
        <source>mac.copilot.objection.a11y</source>
        <translation>Obiezione</translation>
    </message>
    <message id="mac.copilot.objection.card.acknowledge">
        <source>mac.copilot.objection.card.acknowledge</source>
        <translation>Riconosci</translation>
    </message>
    <message id="mac.copilot.objection.card.answer">
        <source>mac.copilot.objection.card.answer</source>
        <translation>Rispondi</translation>
    </message>
    <message id="mac.copilot.objection.card.avoid">
        <source>mac.copilot.objection.card.avoid</source>
        <translation>Evita</translation>
    </message>
    <message id="mac.copilot.objection.card.question">
        <source>mac.copilot.objection.card.question</source>
        <translation>Chiedi</translation>
    </message>
    <message id="mac.copilot.objection.eyebrow %@">
        <source>mac.copilot.objection.eyebrow %@</source>
        <translation>Obiezione: %1</translation>
    </message>
    <message id="mac.copilot.objection.handled">
        <source>mac.copilot.objection.handled</source>
        <translation>Gestita</translation>
    </message>
    <message id="mac.copilot.objection.provisional %@">
        <source>mac.copilot.objection.provisional %@</source>
        <translation>Forse un'obiezione: %1</translation>
    </message>
    <message id="mac.copilot.objection.provisional.a11y">
        <source>mac.copilot.objection.provisional.a11y</source>
        <translation>Possibile obiezione</translation>
    </message>
    <message id="mac.copilot.objection.provisionalWithQuestion %@ %@">
        <source>mac.copilot.objection.provisionalWithQuestion %@ %@</source>
        <translation>%1? Chiedi: %2</translation>
    </message>
    <message id="mac.copilot.objection.quote %@">
        <source>mac.copilot.objection.quote %@</source>
        <translation>«%1»</translation>
    </message>
    <message id="mac.copilot.objection.resolved %@">
        <source>mac.copilot.objection.resolved %@</source>
        <translation>Obiezione superata: %1</translation>
    </message>
    <message id="mac.copilot.objection.style.merit">
        <source>mac.copilot.objection.style.merit</source>
        <translation>Rispondi nel merito</translation>
    </message>
    <message id="mac.copilot.objection.style.probe">
        <source>mac.copilot.objection.style.probe</source>
        <translation>Prima chiedi</translation>
    </message>
    <message id="mac.copilot.objection.title %@">
        <source>mac.copilot.objection.title %@</source>
        <translation>Obiezione: %1</translation>
    </message>
    <message id="mac.copilot.objection.titleWithQuestion %@ %@">
        <source>mac.copilot.objection.titleWithQuestion %@ %@</source>
        <translation>Obiezione: %1 — %2</translation>
    </message>
    <message id="mac.copilot.objectiveStatus.met">
        <source>mac.copilot.objectiveStatus.met</source>
        <translation>Raggiunto</translation>
    </message>
    <message id="mac.copilot.objectiveStatus.open">
        <source>mac.copilot.objectiveStatus.open</source>
        <translation>Aperto</translation>
    </message>
    <message id="mac.copilot.objectiveStatus.unclear">
        <source>mac.copilot.objectiveStatus.unclear</source>
        <translation>Da verificare</translation>
    </message>
    <message id="mac.copilot.objectives.a11y">
        <source>mac.copilot.objectives.a11y</source>
        <translation>Obiettivi della chiamata</translation>
    </message>
    <message id="mac.copilot.objectives.add">
        <source>mac.copilot.objectives.add</source>
        <translation>Aggiungi obiettivo</translation>
    </message>
    <message id="mac.copilot.objectives.confirm">
        <source>mac.copilot.objectives.confirm</source>
        <translation>Aggiungi</translation>
    </message>
    <message id="mac.copilot.objectives.empty">
        <source>mac.copilot.objectives.empty</source>
        <translation>Nessun obiettivo per questa chiamata.</translation>
    </message>
    <message id="mac.copilot.objectives.eyebrow">
        <source>mac.copilot.objectives.eyebrow</source>
        <translation>Obiettivi</translation>
    </message>
    <message id="mac.copilot.objectives.fromStage %@">
        <source>mac.copilot.objectives.fromStage %@</source>
        <translation>da %1</translation>
    </message>
    <message id="mac.copilot.objectives.max %lld">
        <source>mac.copilot.objectives.max %lld</source>
        <translation>Massimo %1 obiettivi</translation>
    </message>
    <message id="mac.copilot.objectives.onlyToday">
        <source>mac.copilot.objectives.onlyToday</source>
        <translation>Solo oggi</translation>
    </message>
    <message id="mac.copilot.objectives.placeholder">
        <source>mac.copilot.objectives.placeholder</source>
        <translation>Nuovo obiettivo</translation>
    </message>
    <message id="mac.copilot.objectives.remove %@">
        <source>mac.copilot.objectives.remove %@</source>
        <translation>Rimuovi %1</translation>
    </message>
    <message id="mac.copilot.objectives.remove.help">
        <source>mac.copilot.objectives.remove.help</source>
        <translation>Rimuovi l'obiettivo</translation>
    </message>
    <message id="mac.copilot.pane.copilot">
        <source>mac.copilot.pane.copilot</source>
        <translation>Coach</translation>
    </message>
    <message id="mac.copilot.pane.label">
        <source>mac.copilot.pane.label</source>
        <translation>Mostra</translation>
    </message>
    <message id="mac.copilot.pane.sheet">
        <source>mac.copilot.pane.sheet</source>
        <translation>Scheda deal</translation>
    </message>
    <message id="mac.copilot.stage.a11y">
        <source>mac.copilot.stage.a11y</source>
        <translation>Fase della chiamata</translation>
    </message>
    <message id="mac.copilot.stage.a11y.current">
        <source>mac.copilot.stage.a11y.current</source>
        <translation>fase attuale</translation>
    </message>
    <message id="mac.copilot.stage.a11y.selected">
        <source>mac.copilot.stage.a11y.selected</source>
        <translation>selezionata</translation>
    </message>
    <message id="mac.copilot.stage.ask.a11y">
        <source>mac.copilot.stage.ask.a11y</source>
        <translation>Scegli la fase della chiamata</translation>
    </message>
    <message id="mac.copilot.stage.ask.reason %@">
        <source>mac.copilot.stage.ask.reason %@</source>
        <translation>Il deal è in %1. Di quale fase parla questa chiamata?</translation>
    </message>
    <message id="mac.copilot.stage.ask.title">
        <source>mac.copilot.stage.ask.title</source>
        <translation>Di quale fase parla la chiamata?</translation>
    </message>
    <message id="mac.copilot.stage.badge.current">
        <source>mac.copilot.stage.badge.current</source>
        <translation>Attuale</translation>
    </message>
    <message id="mac.copilot.stage.badge.recommended">
        <source>mac.copilot.stage.badge.recommended</source>
        <translation>Consigliata</translation>
    </message>
    <message id="mac.copilot.stage.change">
        <source>mac.copilot.stage.change</source>
        <translation>Cambia fase</translation>
    </message>
    <message id="mac.copilot.stage.change.help">
        <source>mac.copilot.stage.change.help</source>
        <translation>Scegli un'altra fase per questa chiamata</translation>
    </message>
    <message id="mac.copilot.stage.current.help %@">
        <source>mac.copilot.stage.current.help %@</source>
        <translation>%1: la fase attuale del deal</translation>
    </message>
    <message id="mac.copilot.stage.decideLater">
        <source>mac.copilot.stage.decideLater</source>
        <translation>Decido dopo</translation>
    </message>
    <message id="mac.copilot.stage.decideLater.help %@">
        <source>mac.copilot.stage.decideLater.help %@</source>
        <translation>Resta su %1 per ora</translation>
    </message>
    <message id="mac.copilot.stage.eyebrow">
        <source>mac.copilot.stage.eyebrow</source>
        <translation>Fase della chiamata</translation>
    </message>
    <message id="mac.copilot.stage.focus %@">
        <source>mac.copilot.stage.focus %@</source>
        <translation>Focus: %1</translation>
    </message>
    <message id="mac.copilot.stage.pipeline.a11y">
        <source>mac.copilot.stage.pipeline.a11y</source>
        <translation>Fasi della pipeline</translation>
    </message>
    <message id="mac.copilot.stage.reason.chosen">
        <source>mac.copilot.stage.reason.chosen</source>
        <translation>Scelta da te per questa chiamata</translation>
    </message>
    <message id="mac.copilot.stage.reason.deal %@">
        <source>mac.copilot.stage.reason.deal %@</source>
        <translation>Il deal è in %1</translation>
    </message>
    <message id="mac.copilot.stage.source.calendar">
        <source>mac.copilot.stage.source.calendar</source>
        <translation>Calendario</translation>
    </message>
    <message id="mac.copilot.stage.source.deal">
        <source>mac.copilot.stage.source.deal</source>
        <translation>Deal</translation>
    </message>
    <message id="mac.copilot.stage.source.user">
        <source>mac.copilot.stage.source.user</source>
        <translation>Tu</translation>
    </message>
    <message id="mac.copilot.status.covered">
        <source>mac.copilot.status.covered</source>
        <translation>Coperto</translation>
    </message>
    <message id="mac.copilot.status.missing">
        <source>mac.copilot.status.missing</source>
        <translation>Mancante</translation>
    </message>
    <message id="mac.copilot.status.partial">
        <source>mac.copilot.status.partial</source>
        <translation>Parziale</translation>
    </message>
    <message id="mac.copilot.suggestion.a11y">
        <source>mac.copilot.suggestion.a11y</source>
        <translation>Domanda suggerita</translation>
    </message>
    <message id="mac.copilot.suggestion.eyebrow %@">
        <source>mac.copilot.suggestion.eyebrow %@</source>
        <translation>Chiedi ora · %1</translation>
    </message>
    <message id="mac.copilot.suggestion.nudgeEyebrow">
        <source>mac.copilot.suggestion.nudgeEyebrow</source>
        <translation>Un consiglio</translation>
    </message>
    <message id="mac.copilot.unavailable.liveOff">
        <source>mac.copilot.unavailable.liveOff</source>
        <translation>Il coach ha bisogno della trascrizione dal vivo, che ora non è attiva</translation>
    </message>
    <message id="mac.copilot.updating">
        <source>mac.copilot.updating</source>
        <translation>Aggiornamento in corso</translation>
    </message>
    <message id="mac.copilot.youCouldAsk">
        <source>mac.copilot.youCouldAsk</source>
        <translation>Potresti chiedere</translation>
    </message>
    <message id="mac.template.discovery.name">
        <source>mac.template.discovery.name</source>
        <translation>Scoperta</translation>
    </message>
    <message id="mac.template.discovery.description">
        <source>mac.template.discovery.description</source>
        <translation>Primo incontro: bisogni, tempi, budget e chi decide</translation>
    </message>
    <message id="mac.template.demo.name">
        <source>mac.template.demo.name</source>
        <translation>Demo</translation>
    </message>
    <message id="mac.template.demo.description">
        <source>mac.template.demo.description</source>
        <translation>Presentazione del prodotto, domande e reazioni</translation>
    </message>
    <message id="mac.template.negotiation.name">
        <source>mac.template.negotiation.name</source>
        <translation>Trattativa</translation>
    </message>
    <message id="mac.template.negotiation.description">
        <source>mac.template.negotiation.description</source>
        <translation>Condizioni, obiezioni e prossimi passi verso la firma</translation>
    </message>
    <message id="mac.template.deliveryReview.name">
        <source>mac.template.deliveryReview.name</source>
        <translation>Verifica del progetto</translation>
    </message>
    <message id="mac.template.deliveryReview.description">
        <source>mac.template.deliveryReview.description</source>
        <translation>Avanzamento con il cliente, problemi aperti e impegni</translation>
    </message>
    <message id="mac.template.internalSync.name">
        <source>mac.template.internalSync.name</source>
        <translation>Allineamento interno</translation>
    </message>
    <message id="mac.template.internalSync.description">
        <source>mac.template.internalSync.description</source>
        <translation>Riunione del team: decisioni, compiti e responsabili</translation>
    </message>
    <message id="mac.template.oneOnOne.name">
        <source>mac.template.oneOnOne.name</source>
        <translation>Uno a uno</translation>
    </message>
    <message id="mac.template.oneOnOne.description">
        <source>mac.template.oneOnOne.description</source>
        <translation>Colloquio individuale, note riservate</translation>
    </message>
    <message id="mac.template.userInterview.name">
        <source>mac.template.userInterview.name</source>
        <translation>Intervista utente</translation>
    </message>
    <message id="mac.template.userInterview.description">
        <source>mac.template.userInterview.description</source>
        <translation>Esperienze, difficoltà e richieste di chi usa il prodotto</translation>
    </message>
    <message id="mac.template.networkingEvent.name">
        <source>mac.template.networkingEvent.name</source>
        <translation>Evento di networking</translation>
    </message>
    <message id="mac.template.networkingEvent.description">
        <source>mac.template.networkingEvent.description</source>
        <translation>Contatti conosciuti, interessi e come ricontattarli</translation>
    </message>
    <message id="mac.permission.microphone">
        <source>mac.permission.microphone</source>
        <translation>Microfono</translation>
    </message>
    <message id="mac.permission.microphoneDetail">
        <source>mac.permission.microphoneDetail</source>
        <translation>La tua voce, dal microfono predefinito del server audio</translation>
    </message>
    <message id="mac.permission.systemAudio">
        <source>mac.permission.systemAudio</source>
        <translation>Audio di sistema</translation>
    </message>
    <message id="mac.permission.systemAudioDetail">
        <source>mac.permission.systemAudioDetail</source>
        <translation>Le voci degli altri partecipanti, da ciò che il computer riproduce</translation>
    </message>
    <message id="mac.permission.speech">
        <source>mac.permission.speech</source>
        <translation>Riconoscimento vocale</translation>
    </message>
    <message id="mac.permission.speechDetail">
        <source>mac.permission.speechDetail</source>
        <translation>La trascrizione su questo computer, con il modello vocale della lingua della riunione</translation>
    </message>
    <message id="mac.permission.speechModelMissing %@">
        <source>mac.permission.speechModelMissing %@</source>
        <translation>Nessun modello vocale per la lingua della riunione: installalo nella cartella %1</translation>
    </message>
    <message id="mac.permission.speechModelUnconfigured %@">
        <source>mac.permission.speechModelUnconfigured %@</source>
        <translation>Nessuna cartella di modelli vocali configurata per %1 (SPEECH_MODEL_FOLDERS)</translation>
    </message>
    <message id="mac.permission.speechModelNotInstalled">
        <source>mac.permission.speechModelNotInstalled</source>
        <translation>Nessun modello vocale per la lingua della riunione</translation>
    </message>
    <message id="mac.permission.speechModelUnusable %@">
        <source>mac.permission.speechModelUnusable %@</source>
        <translation>Il modello vocale di questo computer non si può usare: %1</translation>
    </message>
    <message id="mac.speechModel.status.installed">
        <source>mac.speechModel.status.installed</source>
        <translation>Installato</translation>
    </message>
    <message id="mac.speechModel.status.installing">
        <source>mac.speechModel.status.installing</source>
        <translation>In installazione…</translation>
    </message>
    <message id="mac.speechModel.status.missing">
        <source>mac.speechModel.status.missing</source>
        <translation>Non installato</translation>
    </message>
    <message id="mac.speechModel.detail.installed %@">
        <source>mac.speechModel.detail.installed %@</source>
        <translation>Il modello vocale è nella cartella %1.</translation>
    </message>
    <message id="mac.speechModel.detail.offer %@">
        <source>mac.speechModel.detail.offer %@</source>
        <translation>Il modello vocale per la trascrizione dal vivo (%1) si scarica dal sito del produttore e resta su questo computer.</translation>
    </message>
    <message id="mac.speechModel.detail.folderOnly">
        <source>mac.speechModel.detail.folderOnly</source>
        <translation>Puoi usare un modello PocketSphinx che hai già su questo computer.</translation>
    </message>
    <message id="mac.speechModel.detail.noDownload %@">
        <source>mac.speechModel.detail.noDownload %@</source>
        <translation>Nessun modello da scaricare: %1.</translation>
    </message>
    <message id="mac.speechModel.install %@">
        <source>mac.speechModel.install %@</source>
        <translation>Installa (%1)</translation>
    </message>
    <message id="mac.speechModel.chooseFolder">
        <source>mac.speechModel.chooseFolder</source>
        <translation>Usa un modello da una cartella…</translation>
    </message>
    <message id="mac.speechModel.chooseFolder.title">
        <source>mac.speechModel.chooseFolder.title</source>
        <translation>Cartella del modello vocale</translation>
    </message>
    <message id="mac.speechModel.progress.catalogue">
        <source>mac.speechModel.progress.catalogue</source>
        <translation>Lettura dell&apos;elenco dei modelli…</translation>
    </message>
    <message id="mac.speechModel.progress.download %@ %@">
        <source>mac.speechModel.progress.download %@ %@</source>
        <translation>Scaricamento… %1 di %2</translation>
    </message>
    <message id="mac.speechModel.progress.verify">
        <source>mac.speechModel.progress.verify</source>
        <translation>Controllo dello scaricamento…</translation>
    </message>
    <message id="mac.speechModel.progress.install">
        <source>mac.speechModel.progress.install</source>
        <translation>Installazione del modello…</translation>
    </message>
    <message id="mac.speechModel.progress.folder">
        <source>mac.speechModel.progress.folder</source>
        <translation>Controllo del modello nella cartella…</translation>
    </message>
    <message id="mac.speechModel.cancel">
        <source>mac.speechModel.cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="mac.speechModel.note.installed">
        <source>mac.speechModel.note.installed</source>
        <translation>Modello installato: la trascrizione dal vivo parte dalla prossima registrazione.</translation>
    </message>
    <message id="mac.speechModel.status.broken">
        <source>mac.speechModel.status.broken</source>
        <translation>Non utilizzabile</translation>
    </message>
    <message id="mac.speechModel.status.damaged">
        <source>mac.speechModel.status.damaged</source>
        <translation>Danneggiato</translation>
    </message>
    <message id="mac.speechModel.detail.installedHere">
        <source>mac.speechModel.detail.installedHere</source>
        <translation>Il modello vocale è installato nell&apos;app.</translation>
    </message>
    <message id="mac.speechModel.installFromFile">
        <source>mac.speechModel.installFromFile</source>
        <translation>Installa da un file…</translation>
    </message>
    <message id="mac.speechModel.replaceFromFile">
        <source>mac.speechModel.replaceFromFile</source>
        <translation>Sostituisci con un file…</translation>
    </message>
    <message id="mac.speechModel.changeFolder">
        <source>mac.speechModel.changeFolder</source>
        <translation>Usa un&apos;altra cartella…</translation>
    </message>
    <message id="mac.speechModel.forgetFolder">
        <source>mac.speechModel.forgetFolder</source>
        <translation>Non usare più questa cartella</translation>
    </message>
    <message id="mac.speechModel.remove">
        <source>mac.speechModel.remove</source>
        <translation>Rimuovi il modello</translation>
    </message>
    <message id="mac.speechModel.removeConfirm.title">
        <source>mac.speechModel.removeConfirm.title</source>
        <translation>Rimuovere il modello vocale?</translation>
    </message>
    <message id="mac.speechModel.removeConfirm.message">
        <source>mac.speechModel.removeConfirm.message</source>
        <translation>Il modello installato nell&apos;app viene cancellato da questo computer. La trascrizione dal vivo non parte finché non ne installi o scegli un altro.</translation>
    </message>
    <message id="mac.speechModel.removeConfirm.remove">
        <source>mac.speechModel.removeConfirm.remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message id="mac.speechModel.chooseFile.title">
        <source>mac.speechModel.chooseFile.title</source>
        <translation>Pacchetto del modello vocale</translation>
    </message>
    <message id="mac.speechModel.chooseFile.filter">
        <source>mac.speechModel.chooseFile.filter</source>
        <translation>Pacchetti di modelli (*.tar.gz *.tgz *.tar.bz2 *.tbz2 *.tar.xz *.tar *.zip)</translation>
    </message>
    <message id="mac.speechModel.files.acoustic %@">
        <source>mac.speechModel.files.acoustic %@</source>
        <translation>Modello acustico: %1</translation>
    </message>
    <message id="mac.speechModel.files.language %@">
        <source>mac.speechModel.files.language %@</source>
        <translation>Modello linguistico: %1</translation>
    </message>
    <message id="mac.speechModel.files.converted %@">
        <source>mac.speechModel.files.converted %@</source>
        <translation>%1 (letto nella forma binaria fatta all&apos;installazione)</translation>
    </message>
    <message id="mac.speechModel.files.dictionary %@">
        <source>mac.speechModel.files.dictionary %@</source>
        <translation>Dizionario: %1</translation>
    </message>
    <message id="mac.speechModel.warning.notItalian">
        <source>mac.speechModel.warning.notItalian</source>
        <translation>Questo modello non sembra italiano: il suo dizionario non ha le parole italiane più comuni. La trascrizione dal vivo sarà povera.</translation>
    </message>
    <message id="mac.speechModel.warning.notEnglish">
        <source>mac.speechModel.warning.notEnglish</source>
        <translation>Questo modello non sembra inglese: il suo dizionario non ha le parole inglesi più comuni. La trascrizione dal vivo sarà povera.</translation>
    </message>
    <message id="mac.speechModel.progress.unpack %@ %@">
        <source>mac.speechModel.progress.unpack %@ %@</source>
        <translation>Estrazione… %1 di %2</translation>
    </message>
    <message id="mac.speechModel.progress.forget">
        <source>mac.speechModel.progress.forget</source>
        <translation>Rimozione del modello…</translation>
    </message>
    <message id="mac.speechModel.mend.chosen">
        <source>mac.speechModel.mend.chosen</source>
        <translation>Rimetti com&apos;erano i file di quella cartella, oppure scegli un&apos;altra cartella o smetti di usarla.</translation>
    </message>
    <message id="mac.speechModel.mend.installed">
        <source>mac.speechModel.mend.installed</source>
        <translation>Installalo di nuovo, anche da un file, oppure rimuovilo.</translation>
    </message>
    <message id="mac.speechModel.mend.configured">
        <source>mac.speechModel.mend.configured</source>
        <translation>Rimetti com&apos;erano i file del modello: la sua cartella è quella che indica la configurazione dell&apos;app.</translation>
    </message>
    <message id="mac.permission.calendar">
        <source>mac.permission.calendar</source>
        <translation>Calendario</translation>
    </message>
    <message id="mac.permission.calendarDetail">
        <source>mac.permission.calendarDetail</source>
        <translation>Le riunioni in programma, per proporti di registrarle</translation>
    </message>
    <message id="mac.permission.granted">
        <source>mac.permission.granted</source>
        <translation>Consentito</translation>
    </message>
    <message id="mac.permission.atFirstRecording">
        <source>mac.permission.atFirstRecording</source>
        <translation>Alla prima registrazione</translation>
    </message>
    <message id="mac.permission.openSettings">
        <source>mac.permission.openSettings</source>
        <translation>Apri impostazioni</translation>
    </message>
    <message id="mac.permission.allow">
        <source>mac.permission.allow</source>
        <translation>Consenti</translation>
    </message>
    <message id="mac.onboarding.progress.welcome">
        <source>mac.onboarding.progress.welcome</source>
        <translation>Benvenuto</translation>
    </message>
    <message id="mac.onboarding.progress.permissions">
        <source>mac.onboarding.progress.permissions</source>
        <translation>Permessi</translation>
    </message>
    <message id="mac.onboarding.progress.template">
        <source>mac.onboarding.progress.template</source>
        <translation>Modello delle note</translation>
    </message>
    <message id="mac.onboarding.welcome.title">
        <source>mac.onboarding.welcome.title</source>
        <translation>Benvenuto in Talvo Desk</translation>
    </message>
    <message id="mac.onboarding.welcome.subtitle">
        <source>mac.onboarding.welcome.subtitle</source>
        <translation>Registra, trascrive e ti allena durante le riunioni di vendita, poi porta tutto nel CRM.</translation>
    </message>
    <message id="mac.onboarding.welcome.point1">
        <source>mac.onboarding.welcome.point1</source>
        <translation>Registra la tua voce e quella degli altri partecipanti, anche a schermo condiviso</translation>
    </message>
    <message id="mac.onboarding.welcome.point2">
        <source>mac.onboarding.welcome.point2</source>
        <translation>Trascrizione e riassunto dal vivo, con il coach che ti suggerisce il passo successivo</translation>
    </message>
    <message id="mac.onboarding.welcome.point3">
        <source>mac.onboarding.welcome.point3</source>
        <translation>Note, attività e prossimi passi inviati al CRM con un clic</translation>
    </message>
    <message id="mac.onboarding.welcome.signedInAs %@">
        <source>mac.onboarding.welcome.signedInAs %@</source>
        <translation>Accesso eseguito come %1</translation>
    </message>
    <message id="mac.onboarding.welcome.signedInNote">
        <source>mac.onboarding.welcome.signedInNote</source>
        <translation>Le riunioni che registri verranno salvate in questo account.</translation>
    </message>
    <message id="mac.onboarding.permissions.title">
        <source>mac.onboarding.permissions.title</source>
        <translation>Cosa serve all&apos;app</translation>
    </message>
    <message id="mac.onboarding.permissions.subtitle">
        <source>mac.onboarding.permissions.subtitle</source>
        <translation>Consenti l&apos;accesso a ciò che serve per registrare e riconoscere le riunioni.</translation>
    </message>
    <message id="mac.onboarding.permissions.laterNote">
        <source>mac.onboarding.permissions.laterNote</source>
        <translation>Puoi cambiare queste scelte in qualsiasi momento dalle impostazioni.</translation>
    </message>
    <message id="mac.onboarding.template.title">
        <source>mac.onboarding.template.title</source>
        <translation>Scegli il modello delle note</translation>
    </message>
    <message id="mac.onboarding.template.subtitle">
        <source>mac.onboarding.template.subtitle</source>
        <translation>Il modello dà forma alle note di ogni riunione. Potrai cambiarlo prima di ogni registrazione.</translation>
    </message>
    <message id="mac.onboarding.template.menuBarHint">
        <source>mac.onboarding.template.menuBarHint</source>
        <translation>Talvo Desk vive nell&apos;area di notifica: fai clic sulla sua icona per iniziare una registrazione.</translation>
    </message>
    <message id="mac.onboarding.template.libraryHint">
        <source>mac.onboarding.template.libraryHint</source>
        <translation>Senza area di notifica, Talvo Desk si apre nella finestra della libreria: da lì inizi una registrazione.</translation>
    </message>
    <message id="mac.onboarding.back">
        <source>mac.onboarding.back</source>
        <translation>Indietro</translation>
    </message>
    <message id="mac.onboarding.next">
        <source>mac.onboarding.next</source>
        <translation>Avanti</translation>
    </message>
    <message id="mac.onboarding.later">
        <source>mac.onboarding.later</source>
        <translation>Più tardi</translation>
    </message>
    <message id="mac.onboarding.start">
        <source>mac.onboarding.start</source>
        <translation>Inizia</translation>
    </message>
    <message id="mac.onboarding.stepCounter %lld %lld">
        <source>mac.onboarding.stepCounter %lld %lld</source>
        <translation>Passo %1 di %2</translation>
    </message>
    <message id="mac.settings.templateHint">
        <source>mac.settings.templateHint</source>
        <translation>Le note seguono la struttura libera, senza sezioni predefinite.</translation>
    </message>
    <message id="mac.permission.notGranted">
        <source>mac.permission.notGranted</source>
        <translation>Non concesso</translation>
    </message>
    <message id="mac.permission.audioTapNote">
        <source>mac.permission.audioTapNote</source>
        <translation>Si registra l&apos;uscita audio del sistema: non serve chiedere nulla prima. Nei pacchetti Flatpak il desktop lo chiede alla prima registrazione.</translation>
    </message>
    <message id="mac.settings.calendars.title">
        <source>mac.settings.calendars.title</source>
        <translation>Calendari</translation>
    </message>
    <message id="mac.settings.calendars.noAccess">
        <source>mac.settings.calendars.noAccess</source>
        <translation>Senza il permesso del calendario l&apos;app non legge nessun calendario.</translation>
    </message>
    <message id="mac.settings.calendars.noService">
        <source>mac.settings.calendars.noService</source>
        <translation>Questo desktop non ha il servizio dei calendari (Evolution Data Server): gli account non compaiono e si leggono solo i file qui sotto. KDE tiene i calendari in Akonadi: esportali come file .ics e aggiungili qui.</translation>
    </message>
    <message id="mac.settings.calendars.none">
        <source>mac.settings.calendars.none</source>
        <translation>Nessun calendario da leggere.</translation>
    </message>
    <message id="mac.settings.calendars.more">
        <source>mac.settings.calendars.more</source>
        <translation>E altri %1 calendari.</translation>
    </message>
    <message id="mac.settings.calendars.read">
        <source>mac.settings.calendars.read</source>
        <translation>Leggi %1</translation>
    </message>
    <message id="mac.settings.calendars.files">
        <source>mac.settings.calendars.files</source>
        <translation>File di calendario</translation>
    </message>
    <message id="mac.settings.calendars.files.detail">
        <source>mac.settings.calendars.files.detail</source>
        <translation>File .ics, o cartelle che li contengono, letti insieme agli account.</translation>
    </message>
    <message id="mac.settings.calendars.files.none">
        <source>mac.settings.calendars.files.none</source>
        <translation>Nessun file aggiunto.</translation>
    </message>
    <message id="mac.settings.calendars.addFiles">
        <source>mac.settings.calendars.addFiles</source>
        <translation>Aggiungi file…</translation>
    </message>
    <message id="mac.settings.calendars.addFolder">
        <source>mac.settings.calendars.addFolder</source>
        <translation>Aggiungi cartella…</translation>
    </message>
    <message id="mac.settings.calendars.remove">
        <source>mac.settings.calendars.remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message id="mac.settings.calendars.removeNamed">
        <source>mac.settings.calendars.removeNamed</source>
        <translation>Rimuovi %1</translation>
    </message>
    <message id="mac.settings.calendars.missing">
        <source>mac.settings.calendars.missing</source>
        <translation>Non trovato</translation>
    </message>
    <message id="mac.settings.calendars.unreadable">
        <source>mac.settings.calendars.unreadable</source>
        <translation>Non leggibile</translation>
    </message>
    <message id="mac.settings.calendars.filesDialog">
        <source>mac.settings.calendars.filesDialog</source>
        <translation>Scegli i file di calendario</translation>
    </message>
    <message id="mac.settings.calendars.folderDialog">
        <source>mac.settings.calendars.folderDialog</source>
        <translation>Scegli una cartella di calendari</translation>
    </message>
    <message id="mac.settings.calendars.filter">
        <source>mac.settings.calendars.filter</source>
        <translation>Calendari (*.ics)</translation>
    </message>
    <message id="mac.settings.onboardingSection">
        <source>mac.settings.onboardingSection</source>
        <translation>Introduzione</translation>
    </message>
    <message id="mac.onboarding.reviewNote">
        <source>mac.onboarding.reviewNote</source>
        <translation>Rivedi i tre passi iniziali: il benvenuto, i permessi e il modello delle note.</translation>
    </message>
    <message id="mac.onboarding.review">
        <source>mac.onboarding.review</source>
        <translation>Mostra l&apos;introduzione</translation>
    </message>
    <message id="mac.nav.backToMeetings">
        <source>mac.nav.backToMeetings</source>
        <translation>Riunioni</translation>
    </message>
    <message id="mac.finished.title">
        <source>mac.finished.title</source>
        <translation>Riunione</translation>
    </message>
    <message id="mac.menubar.liveTranscription">
        <source>mac.menubar.liveTranscription</source>
        <translation>Trascrizione dal vivo</translation>
    </message>
    <message id="mac.library.recording.title">
        <source>mac.library.recording.title</source>
        <translation>Registrazione in corso</translation>
    </message>
    <message id="mac.menubar.remaining %@">
        <source>mac.menubar.remaining %@</source>
        <translation>Restano %1</translation>
    </message>
    <message id="mac.recording.elapsed %@">
        <source>mac.recording.elapsed %@</source>
        <translation>Tempo trascorso: %1</translation>
    </message>
    <message id="mac.copilot.signal.stopped">
        <source>mac.copilot.signal.stopped</source>
        <translation>Coach fermo: manca la trascrizione dal vivo</translation>
    </message>
    <message id="mac.copilot.signal.paused">
        <source>mac.copilot.signal.paused</source>
        <translation>Coach in pausa</translation>
    </message>
    <message id="mac.copilot.signal.missing %lld">
        <source>mac.copilot.signal.missing %lld</source>
        <translation>Coach: temi ancora da toccare: %1</translation>
    </message>
    <message id="mac.copilot.signal.allCovered">
        <source>mac.copilot.signal.allCovered</source>
        <translation>Coach: tutti i temi toccati</translation>
    </message>
    <message id="mac.copilot.signal.listening">
        <source>mac.copilot.signal.listening</source>
        <translation>Il coach ascolta</translation>
    </message>
    <message id="mac.library.recording.notes">
        <source>mac.library.recording.notes</source>
        <translation>Note</translation>
    </message>
    <message id="mac.library.recording.notes.help %@">
        <source>mac.library.recording.notes.help %@</source>
        <translation>Apre il pannello delle note (%1)</translation>
    </message>
    <message id="mac.live.openTranscript">
        <source>mac.live.openTranscript</source>
        <translation>Trascrizione</translation>
    </message>
    <message id="mac.live.openTranscript.help">
        <source>mac.live.openTranscript.help</source>
        <translation>Apre la trascrizione dal vivo in una finestra grande</translation>
    </message>
    <message id="mac.recovery.notice.title %lld">
        <source>mac.recovery.notice.title %lld</source>
        <translation>Riunioni recuperate dopo un&apos;interruzione: %1</translation>
    </message>
    <message id="mac.recovery.notice.body">
        <source>mac.recovery.notice.body</source>
        <translation>L&apos;ultima volta l&apos;app si è chiusa prima di salvarle. Le trovi nella lista con il segno «Recuperata».</translation>
    </message>
    <message id="mac.recovery.held.notice %lld">
        <source>mac.recovery.held.notice %lld</source>
        <translation>Registrazioni messe da parte: %1</translation>
    </message>
    <message id="mac.recovery.held.body">
        <source>mac.recovery.held.body</source>
        <translation>Non sono state importate da sole: scegli tu se portarle nella libreria.</translation>
    </message>
    <message id="mac.recovery.held.open">
        <source>mac.recovery.held.open</source>
        <translation>Mostra</translation>
    </message>
    <message id="mac.recovery.badge">
        <source>mac.recovery.badge</source>
        <translation>Recuperata</translation>
    </message>
    <message id="mac.detail.onlyMic">
        <source>mac.detail.onlyMic</source>
        <translation>Registrata solo dal microfono: l&apos;audio degli altri partecipanti manca.</translation>
    </message>
    <message id="mac.detail.sent">
        <source>mac.detail.sent</source>
        <translation>Riunione inviata al CRM.</translation>
    </message>
    <message id="mac.detail.sendFailed">
        <source>mac.detail.sendFailed</source>
        <translation>Invio al CRM non riuscito.</translation>
    </message>
    <message id="mac.detail.transcribedLocally">
        <source>mac.detail.transcribedLocally</source>
        <translation>Trascrizione completata su questo computer.</translation>
    </message>
    <message id="mac.detail.linkedDeal">
        <source>mac.detail.linkedDeal</source>
        <translation>Collegata a un deal</translation>
    </message>
    <message id="mac.detail.linkedContact">
        <source>mac.detail.linkedContact</source>
        <translation>Collegata a un contatto</translation>
    </message>
    <message id="mac.detail.otherBackend %@">
        <source>mac.detail.otherBackend %@</source>
        <translation>Questa riunione è su %1, non sul CRM che l&apos;app usa adesso: la scheda del deal e lo spostamento del deal si aprono da lì.</translation>
    </message>
    <message id="mac.detail.transcriptOnWeb">
        <source>mac.detail.transcriptOnWeb</source>
        <translation>La trascrizione è nel CRM.</translation>
    </message>
    <!-- Riunione: sezioni della revisione -->
    <message id="mac.detail.call">
        <source>mac.detail.call</source>
        <translation>Chiamata</translation>
    </message>
    <message id="mac.detail.dealSheet">
        <source>mac.detail.dealSheet</source>
        <translation>Scheda del deal</translation>
    </message>
    <message id="mac.detail.dealSheet.help">
        <source>mac.detail.dealSheet.help</source>
        <translation>Mostra o nasconde la scheda del deal collegato</translation>
    </message>
    <message id="mac.detail.processing">
        <source>mac.detail.processing</source>
        <translation>Le note IA sono in preparazione…</translation>
    </message>
    <message id="mac.detail.refreshFromCrm">
        <source>mac.detail.refreshFromCrm</source>
        <translation>Aggiorna dal CRM</translation>
    </message>
    <message id="mac.detail.internalWorkNote">
        <source>mac.detail.internalWorkNote</source>
        <translation>Attività interne emerse nella riunione: inviale a Vorm per non perderle.</translation>
    </message>
    <message id="mac.detail.sendToVorm">
        <source>mac.detail.sendToVorm</source>
        <translation>Invia a Vorm</translation>
    </message>
    <message id="mac.detail.sentToVorm %@">
        <source>mac.detail.sentToVorm %@</source>
        <translation>Inviato a Vorm il %1</translation>
    </message>
    <message id="mac.detail.internalWorkSent">
        <source>mac.detail.internalWorkSent</source>
        <translation>Lavoro interno inviato a Vorm.</translation>
    </message>
    <message id="mac.chat.title">
        <source>mac.chat.title</source>
        <translation>Chiedi alla riunione</translation>
    </message>
    <message id="mac.chat.restart">
        <source>mac.chat.restart</source>
        <translation>Ricomincia</translation>
    </message>
    <message id="mac.chat.examples">
        <source>mac.chat.examples</source>
        <translation>Chiedi per esempio: quali obiezioni ha sollevato il cliente? Che cosa abbiamo promesso di inviare?</translation>
    </message>
    <message id="mac.chat.excerptsNotice">
        <source>mac.chat.excerptsNotice</source>
        <translation>Risposta basata su alcuni passaggi della trascrizione.</translation>
    </message>
    <message id="mac.chat.notDelivered">
        <source>mac.chat.notDelivered</source>
        <translation>La chat è disponibile quando la riunione è stata inviata al CRM.</translation>
    </message>
    <message id="mac.chat.reading">
        <source>mac.chat.reading</source>
        <translation>Sto leggendo la trascrizione…</translation>
    </message>
    <message id="mac.chat.placeholder">
        <source>mac.chat.placeholder</source>
        <translation>Fai una domanda su questa riunione</translation>
    </message>
    <message id="mac.chat.emptyAnswer">
        <source>mac.chat.emptyAnswer</source>
        <translation>Il servizio non ha dato una risposta. Riprova.</translation>
    </message>
    <message id="mac.library.restoring.body">
        <source>mac.library.restoring.body</source>
        <translation>Sto ripristinando l&apos;accesso salvato: le tue riunioni compaiono tra un attimo.</translation>
    </message>
    <message id="mac.library.empty.howTo %@">
        <source>mac.library.empty.howTo %@</source>
        <translation>Avvia una registrazione dal menu nell&apos;area di notifica o con %1: la riunione comparirà qui.</translation>
    </message>
    <message id="mac.library.empty.recordNow">
        <source>mac.library.empty.recordNow</source>
        <translation>Registra ora</translation>
    </message>
    <message id="mac.library.signedOut.connectBody">
        <source>mac.library.signedOut.connectBody</source>
        <translation>Accedi con il tuo account CRM per vedere le tue riunioni e inviarle al CRM.</translation>
    </message>
    <message id="mac.library.signedOut.signInWithCrm">
        <source>mac.library.signedOut.signInWithCrm</source>
        <translation>Accedi con il CRM</translation>
    </message>
    <message id="mac.library.claimed.title %lld">
        <source>mac.library.claimed.title %lld</source>
        <translation>Riunioni registrate senza accesso, ora nel tuo account: %1</translation>
    </message>
    <message id="mac.library.claimed.send %lld">
        <source>mac.library.claimed.send %lld</source>
        <translation>Invia al CRM (%1)</translation>
    </message>
    <message id="mac.library.claimed.later">
        <source>mac.library.claimed.later</source>
        <translation>Più tardi</translation>
    </message>
    <message id="mac.library.welcome.subtitle">
        <source>mac.library.welcome.subtitle</source>
        <translation>Le tue riunioni registrate, i numeri della settimana e l&apos;agenda di oggi.</translation>
    </message>
    <message id="mac.library.kpi.section">
        <source>mac.library.kpi.section</source>
        <translation>Panoramica</translation>
    </message>
    <message id="mac.library.kpi.thisWeek">
        <source>mac.library.kpi.thisWeek</source>
        <translation>Questa settimana</translation>
    </message>
    <message id="mac.library.kpi.minutes">
        <source>mac.library.kpi.minutes</source>
        <translation>Minuti registrati</translation>
    </message>
    <message id="mac.library.kpi.pending">
        <source>mac.library.kpi.pending</source>
        <translation>Da inviare</translation>
    </message>
    <message id="mac.library.detailPlaceholder">
        <source>mac.library.detailPlaceholder</source>
        <translation>Scegli una riunione nella barra laterale per leggerne trascrizione, note e riepilogo.</translation>
    </message>
    <message id="mac.nav.signedOut.title">
        <source>mac.nav.signedOut.title</source>
        <translation>Non hai effettuato l&apos;accesso</translation>
    </message>
    <message id="mac.nav.signedOut.subtitle">
        <source>mac.nav.signedOut.subtitle</source>
        <translation>Accedi per inviare le riunioni al CRM.</translation>
    </message>
    <message id="mac.nav.account">
        <source>mac.nav.account</source>
        <translation>Account</translation>
    </message>
    <message id="mac.palette.prompt">
        <source>mac.palette.prompt</source>
        <translation>Cerca comandi e riunioni</translation>
    </message>
    <message id="mac.palette.actions">
        <source>mac.palette.actions</source>
        <translation>Azioni</translation>
    </message>
    <message id="mac.palette.meetings">
        <source>mac.palette.meetings</source>
        <translation>Riunioni</translation>
    </message>
    <message id="mac.palette.empty">
        <source>mac.palette.empty</source>
        <translation>Nessun risultato</translation>
    </message>
    <message id="mac.recovery.badge.help">
        <source>mac.recovery.badge.help</source>
        <translation>Riunione ricostruita dopo un&apos;interruzione dell&apos;app</translation>
    </message>
    <message id="mac.recovery.detail.title">
        <source>mac.recovery.detail.title</source>
        <translation>Riunione recuperata</translation>
    </message>
    <message id="mac.recovery.detail.body">
        <source>mac.recovery.detail.body</source>
        <translation>L&apos;app si è chiusa durante la registrazione: questa riunione è stata ricostruita da ciò che era già sul disco.</translation>
    </message>
    <message id="mac.recovery.detail.recovered %@">
        <source>mac.recovery.detail.recovered %@</source>
        <translation>Recuperato: %1</translation>
    </message>
    <message id="mac.recovery.detail.lastSave %@">
        <source>mac.recovery.detail.lastSave %@</source>
        <translation>Ultimo salvataggio: %1</translation>
    </message>
    <message id="mac.recovery.detail.damaged">
        <source>mac.recovery.detail.damaged</source>
        <translation>Una parte dell&apos;audio è danneggiata: i file restano nella cartella delle registrazioni.</translation>
    </message>
    <message id="mac.recovery.part.audio">
        <source>mac.recovery.part.audio</source>
        <translation>l&apos;audio</translation>
    </message>
    <message id="mac.recovery.part.notes %lld">
        <source>mac.recovery.part.notes %lld</source>
        <translation>note: %1</translation>
    </message>
    <message id="mac.recovery.part.transcript">
        <source>mac.recovery.part.transcript</source>
        <translation>la trascrizione</translation>
    </message>
    <message id="mac.recovery.part.details">
        <source>mac.recovery.part.details</source>
        <translation>i dettagli della riunione</translation>
    </message>
    <message id="mac.capture.inProgress.body">
        <source>mac.capture.inProgress.body</source>
        <translation>La riunione è ancora in registrazione o in chiusura. Il riepilogo e la trascrizione compaiono qui appena è salvata.</translation>
    </message>
    <message id="mac.recovery.held.title">
        <source>mac.recovery.held.title</source>
        <translation>Registrazioni messe da parte</translation>
    </message>
    <message id="mac.recovery.held.subtitle">
        <source>mac.recovery.held.subtitle</source>
        <translation>Registrazioni rimaste sul disco che il recupero all&apos;avvio non ha importato. Importale nella libreria quando vuoi.</translation>
    </message>
    <message id="mac.recovery.held.importAll %lld">
        <source>mac.recovery.held.importAll %lld</source>
        <translation>Importa tutte (%1)</translation>
    </message>
    <message id="mac.recovery.held.empty">
        <source>mac.recovery.held.empty</source>
        <translation>Nessuna registrazione messa da parte.</translation>
    </message>
    <message id="mac.recovery.held.unknownDate">
        <source>mac.recovery.held.unknownDate</source>
        <translation>Data sconosciuta</translation>
    </message>
    <message id="mac.recovery.held.wasArchived">
        <source>mac.recovery.held.wasArchived</source>
        <translation>Era già stata archiviata: l&apos;importazione la riporta nella libreria.</translation>
    </message>
    <message id="mac.recovery.held.import">
        <source>mac.recovery.held.import</source>
        <translation>Importa</translation>
    </message>
    <message id="mac.agenda.title">
        <source>mac.agenda.title</source>
        <translation>Agenda</translation>
    </message>
    <message id="mac.agenda.refresh">
        <source>mac.agenda.refresh</source>
        <translation>Aggiorna l&apos;agenda</translation>
    </message>
    <message id="mac.agenda.source">
        <source>mac.agenda.source</source>
        <translation>Dai calendari di questo computer (Evolution) e dai file .ics scelti nelle impostazioni.</translation>
    </message>
    <message id="mac.agenda.permission">
        <source>mac.agenda.permission</source>
        <translation>Collega il calendario per vedere qui le riunioni e registrarle con un clic.</translation>
    </message>
    <message id="mac.agenda.denied">
        <source>mac.agenda.denied</source>
        <translation>Hai negato la lettura del calendario. Puoi consentirla nelle impostazioni dell&apos;app, alla voce Permessi.</translation>
    </message>
    <message id="mac.agenda.connect">
        <source>mac.agenda.connect</source>
        <translation>Collega il calendario</translation>
    </message>
    <message id="mac.agenda.settings">
        <source>mac.agenda.settings</source>
        <translation>Apri le impostazioni</translation>
    </message>
    <message id="mac.agenda.emptyPeriod">
        <source>mac.agenda.emptyPeriod</source>
        <translation>Nessuna riunione in questo periodo.</translation>
    </message>
    <message id="mac.agenda.previous">
        <source>mac.agenda.previous</source>
        <translation>Periodo precedente</translation>
    </message>
    <message id="mac.agenda.today">
        <source>mac.agenda.today</source>
        <translation>Oggi</translation>
    </message>
    <message id="mac.agenda.next">
        <source>mac.agenda.next</source>
        <translation>Periodo successivo</translation>
    </message>
    <message id="mac.agenda.mode">
        <source>mac.agenda.mode</source>
        <translation>Periodo mostrato</translation>
    </message>
    <message id="mac.agenda.week">
        <source>mac.agenda.week</source>
        <translation>Settimana</translation>
    </message>
    <message id="mac.agenda.day">
        <source>mac.agenda.day</source>
        <translation>Giorno</translation>
    </message>
    <message id="mac.agenda.followNow">
        <source>mac.agenda.followNow</source>
        <translation>Segui l&apos;ora attuale</translation>
    </message>
    <message id="mac.agenda.now">
        <source>mac.agenda.now</source>
        <translation>Adesso</translation>
    </message>
    <message id="mac.agenda.expanded">
        <source>mac.agenda.expanded</source>
        <translation>Espansa</translation>
    </message>
    <message id="mac.agenda.collapsed">
        <source>mac.agenda.collapsed</source>
        <translation>Compressa</translation>
    </message>
    <message id="mac.agenda.live">
        <source>mac.agenda.live</source>
        <translation>In corso</translation>
    </message>
    <message id="mac.agenda.ended">
        <source>mac.agenda.ended</source>
        <translation>Terminata</translation>
    </message>
    <message id="mac.agenda.nextCall">
        <source>mac.agenda.nextCall</source>
        <translation>Prossima chiamata</translation>
    </message>
    <message id="mac.agenda.callProgress">
        <source>mac.agenda.callProgress</source>
        <translation>Avanzamento della chiamata</translation>
    </message>
    <message id="mac.agenda.endsAt %@">
        <source>mac.agenda.endsAt %@</source>
        <translation>Termina alle %1</translation>
    </message>
    <message id="mac.agenda.join">
        <source>mac.agenda.join</source>
        <translation>Partecipa</translation>
    </message>
    <message id="mac.agenda.record">
        <source>mac.agenda.record</source>
        <translation>Registra</translation>
    </message>
</context>
</TS>
