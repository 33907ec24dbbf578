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
            }
            break;
        default:
            break;
        }
        return false;
    }
};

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

QWindow* DesktopDialogs::actingWindow()
{
    if (inputFilter()) {
        QWindow* last = inputFilter()->last;
        if (last && last->isVisible())
            return last;
    }
    return QGuiApplication::focusWindow();
}

int DesktopDialogs::exec(QDialog& dialog)
{
    QWindow* over = actingWindow();
    // The dialog's own window is made now, so that it is told whose it is
    // before it shows (a dialog with a parent widget has one already).
    if (over && !dialog.parentWidget()) {
        dialog.winId();
        if (QWindow* own = dialog.windowHandle(); own && own != over)
            own->setTransientParent(over);
    }
    return dialog.exec();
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
