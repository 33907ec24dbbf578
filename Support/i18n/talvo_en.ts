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
        <translation>Stop and Quit</translation>
    </message>
    <!-- Trascrizione: elenco dei parlanti -->
    <message id="capture.roster.counterpartDisclosure">
        <source>capture.roster.counterpartDisclosure</source>
        <translation>The other party&apos;s voice may belong to any of several external participants.</translation>
    </message>
</context>
</TS>
