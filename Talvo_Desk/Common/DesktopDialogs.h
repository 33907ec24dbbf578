#pragma once

// The desktop's own dialogs (a file to save, a folder or files to open), run
// over the window the user acted in. A dialog with no parent is a window of
// its own: the window manager may put it under a window kept on top (the
// notes panel) and the user sees nothing happen. Made transient for the
// window the user pressed a key or the pointer in last, it comes up above
// that one, and where the desktop's portal shows the dialog, the portal is
// told that window too. Where that window has closed meanwhile (the tray's
// menu), the dialog goes over the window kept on top, or is kept on top
// itself; a dialog over a window under one kept on top is kept on top too.
// Once it is answered, the window it went over gets the keyboard back.
// Every file dialog of the app goes through here. Main thread; needs a
// QApplication.

#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWindow;

namespace talvo::desk {

class DesktopDialogs {
public:
    // Follows the user's presses on the application's windows from now on;
    // the app starts it once, before any window shows. Until then a dialog
    // goes over the window that has the keyboard.
    static void followInput();

    // The window the user last pressed a key, the pointer or the screen in,
    // while it is still shown; once it is gone, the window kept on top that
    // shows, if any; before any press, the window that has the keyboard.
    static QWindow* actingWindow();
    // A shown window of the app kept above the others (the notes panel),
    // the one with the keyboard first; null when none shows.
    static QWindow* keptOnTopWindow();

    // Runs `dialog` modally, transient for actingWindow(), then gives that
    // window the keyboard back; the dialog's answer.
    static int exec(QDialog& dialog);

    // The folder the user picks, opening in `startFolder`; nothing when the
    // dialog was closed.
    static std::optional<QString> chooseFolder(const QString& title, const QString& startFolder);
    // The one existing file the user picks, of `nameFilter` ("Archivi (*.tar.gz *.zip)");
    // nothing when the dialog was closed.
    static std::optional<QString> chooseFile(const QString& title, const QString& startFolder,
                                             const QString& nameFilter);
    // The existing files the user picks, of `nameFilter` ("Calendari (*.ics)");
    // none when the dialog was closed.
    static QStringList chooseFiles(const QString& title, const QString& startFolder, const QString& nameFilter);
};

} // namespace talvo::desk
