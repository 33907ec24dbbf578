#include "Talvo_Desk/Common/DesktopDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace talvo::desk {

namespace {

// Notes the window of every press of a key, the pointer or the screen, on
// its way to the window: the filter sees the event before any item does,
// and lets it go on.
class InputWindowFilter final : public QObject {
public:
    QPointer<QWindow> last;
    // A press has been seen: from then on a window that is gone is not
    // replaced by the one with the keyboard, which the user did not act in.
    bool pressed = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            if (watched->isWindowType()) {
                QWindow* window = static_cast<QWindow*>(watched);
                // An embedded window's press is its top-level window's.
                while (window->parent())
                    window = window->parent();
                last = window;
                pressed = true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

// A shown window that the window manager keeps above the others; menus and
// tips are above everything for a moment only.
bool isKeptOnTop(const QWindow& window)
{
    const Qt::WindowType type = window.type();
    return window.isVisible() && window.flags().testFlag(Qt::WindowStaysOnTopHint) && type != Qt::Popup
        && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// Null until followInput(), and again once the application has gone.
QPointer<InputWindowFilter>& inputFilter()
{
    static QPointer<InputWindowFilter> filter;
    return filter;
}

} // namespace

void DesktopDialogs::followInput()
{
    if (inputFilter() || !QCoreApplication::instance())
        return;
    // The application owns it: it goes with the application.
    auto* filter = new InputWindowFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
    inputFilter() = filter;
}

QWindow* DesktopDialogs::keptOnTopWindow()
{
    QWindow* focused = QGuiApplication::focusWindow();
    if (focused && isKeptOnTop(*focused))
        return focused;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows)
        if (isKeptOnTop(*window))
            return window;
    return nullptr;
}

QWindow* DesktopDialogs::actingWindow()
{
    if (inputFilter()) {
        QWindow* last = inputFilter()->last;
        if (last && last->isVisible())
            return last;
        // The user acted in a window that has closed since (the tray's
        // menu): the window with the keyboard is not one they chose, and
        // a dialog over it would come up under a window kept on top.
        if (inputFilter()->pressed)
            return keptOnTopWindow();
    }
    return QGuiApplication::focusWindow();
}

int DesktopDialogs::exec(QDialog& dialog)
{
    QPointer<QWindow> over = actingWindow();
    if (!dialog.parentWidget()) {
        // A window kept on top covers every other window of the app, and
        // with it a dialog over one of them: so the dialog is kept on top
        // too, as it is when the user acted in no window that still shows.
        // Asked before the dialog's window is made: a change of its flags
        // makes it again.
        const bool overKeptOnTop = over && isKeptOnTop(*over);
        if (!overKeptOnTop && (!over || keptOnTopWindow()))
            dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        // The dialog's own window is made now, so that it is told whose it
        // is before it shows (a dialog with a parent widget has one already).
        dialog.winId();
        if (QWindow* own = dialog.windowHandle(); own && over && own != over)
            own->setTransientParent(over);
    }
    const int answer = dialog.exec();
    // The window manager gives the keyboard to a window of its choice once
    // the dialog goes; the user goes on where they were.
    if (over && over->isVisible())
        over->requestActivate();
    return answer;
}

std::optional<QString> DesktopDialogs::chooseFolder(const QString& title, const QString& startFolder)
{
    QFileDialog dialog(nullptr, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    return chosen.front();
}

std::optional<QString> DesktopDialogs::chooseFile(const QString& title, const QString& startFolder,
                                                  const QString& nameFilter)
{
    QFileDialog dialog(nullptr, title, startFolder, nameFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    return chosen.front();
}

QStringList DesktopDialogs::chooseFiles(const QString& title, const QString& startFolder, const QString& nameFilter)
{
    QFileDialog dialog(nullptr, title, startFolder, nameFilter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (exec(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace talvo::desk
