// The app's file dialogs in a program of their own, for the tests: a file
// dialog is a widget and needs a QApplication, which the test programs do
// not make. It shows a window like the library's and a panel kept on top
// like the notes panel, over each other, and opens the dialog asked for
// (the export's save dialog, the folder or the files dialog) from a click in
// the window named, as a button there would. What it shows it names on its
// standard output, one line each, for the test to find on the X server:
//
//   LIBRARY <window id>         once both windows show
//   PANEL <window id>
//   DIALOG <window id>          once the dialog shows
//   ANSWER <chosen|closed>      once it is answered; then it ends
//
// The dialog is closed when the file "close" appears in the given folder.
//
// talvo-dialog-probe <save|folder|files> <library|panel> <folder>

#include "Talvo_Desk/Common/DesktopDialogs.h"
#include "Talvo_Desk/Common/Export/SavePanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

class ProbeWindow final : public QRasterWindow {
public:
    ProbeWindow(QColor fill, std::function<void()> clicked) : fill_(fill), clicked_(std::move(clicked)) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), fill_); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (clicked_)
            clicked_();
    }

private:
    QColor fill_;
    std::function<void()> clicked_;
};

void say(const char* what, WId id)
{
    std::printf("%s %llu\n", what, static_cast<unsigned long long>(id));
    std::fflush(stdout);
}

void say(const char* what, const char* value)
{
    std::printf("%s %s\n", what, value);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4)
        return 2;
    const QString kind = arguments[1];
    const bool fromPanel = arguments[2] == QLatin1String("panel");
    const bool fromMenu = arguments[2] == QLatin1String("tray");
    const QString folder = arguments[3];
    talvo::desk::DesktopDialogs::followInput();

    const auto open = [&] {
        bool chosen = false;
        if (kind == QLatin1String("save")) {
            talvo::desk::FileDialogSavePanel panel;
            chosen = panel.chooseFile({QStringLiteral("2025-03-04 Rossi.md"), talvo::desk::ExportFormat::markdown})
                         .has_value();
        } else if (kind == QLatin1String("folder")) {
            chosen =
                talvo::desk::DesktopDialogs::chooseFolder(QStringLiteral("Cartella"), QDir::homePath()).has_value();
        } else {
            chosen = !talvo::desk::DesktopDialogs::chooseFiles(QStringLiteral("Calendari"), QDir::homePath(),
                                                               QStringLiteral("Calendari (*.ics)"))
                          .isEmpty();
        }
        say("ANSWER", chosen ? "chosen" : "closed");
    };
    bool opened = false;
    const auto openOnce = [&] {
        if (opened)
            return;
        opened = true;
        open();
    };

    // The tray's menu, whose entry runs the dialog as the tray's does: the
    // menu has hidden itself by then.
    QMenu menu;
    QObject::connect(menu.addAction(QStringLiteral("Installa un modello vocale da un file…")), &QAction::triggered,
                     &app, openOnce);
    const auto openMenu = [&] { menu.popup(QPoint(120, 120)); };

    std::function<void()> libraryClick = openOnce;
    if (fromPanel)
        libraryClick = {};
    else if (fromMenu)
        libraryClick = openMenu;
    ProbeWindow library(QColor(0xE8, 0xEC, 0xF4), libraryClick);
    library.setTitle(QStringLiteral("Libreria"));
    library.setGeometry(40, 40, 760, 520);
    ProbeWindow panel(QColor(0x31, 0x3A, 0x5C), fromPanel ? openOnce : std::function<void()>());
    panel.setFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    panel.setTitle(QStringLiteral("Note"));
    panel.setGeometry(300, 60, 420, 560);
    library.show();
    panel.show();

    QTimer watch;
    // Named once both are on the screen: a click sent to a window still on
    // its way there lands on whatever is under it.
    bool windowsNamed = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (windowsNamed || !library.isExposed() || !panel.isExposed())
            return;
        windowsNamed = true;
        say("LIBRARY", library.winId());
        say("PANEL", panel.winId());
    });
    bool menuNamed = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!menuNamed && menu.isVisible() && menu.windowHandle() && menu.windowHandle()->isExposed()) {
            menuNamed = true;
            say("MENU", menu.windowHandle()->winId());
        }
    });
    bool dialogNamed = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->windowHandle())
            return;
        if (!dialogNamed) {
            dialogNamed = true;
            say("DIALOG", modal->windowHandle()->winId());
        }
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("close"))))
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
    });
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("quit"))))
            app.quit();
    });
    watch.start(20);
    return app.exec();
}
