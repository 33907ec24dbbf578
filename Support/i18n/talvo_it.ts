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
        <translation>Interrompi e esci</translation>
    </message>
    <!-- Trascrizione: elenco dei parlanti -->
    <message id="capture.roster.counterpartDisclosure">
        <source>capture.roster.counterpartDisclosure</source>
        <translation>La voce dell&apos;interlocutore può essere quella di uno qualsiasi dei partecipanti esterni.</translation>
    </message>
</context>
</TS>
