/*
 * Shows an alert and turns the answer into an index into the alert's buttons, either through the
 * window host that takes it or through a message box built here for this one call.
 */
#include "Talvo_Desk/Shell/AlertPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace talvo::desk {

int MessageBoxAlerts::run(const Alert& alert)
{
    if (AlertWindowHost* host = windowHost(); host && host->takesAlertsNow())
        return host->run(alert);
    QMessageBox box;
    switch (alert.style) {
    case Alert::Style::informational:
        box.setIcon(QMessageBox::Information);
        break;
    case Alert::Style::warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Alert::Style::critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(alert.message);
    box.setInformativeText(alert.informativeText);
    QList<QAbstractButton*> buttons;
    if (alert.buttons.isEmpty()) {
        buttons.append(box.addButton(QMessageBox::Ok));
    } else {
        for (const QString& title : alert.buttons)
            buttons.append(box.addButton(title, QMessageBox::ActionRole));
    }
    // The list is not empty here, since an alert without titles got an Ok button above, so first()
    // has an element.
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    if (alert.activatesApp) {
        // A tray app has no window of its own in front: the box comes up and takes the focus.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
    // A null clickedButton() is not in the list, so indexOf gives -1; with two titles, choosing
    // the second gives 1.
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

} // namespace talvo::desk
