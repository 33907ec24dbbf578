/*
 * Builds one QMenu and keeps it in step with the tray menu model: whenever the model signals a
 * change, refresh() reads its state again and writes it into the actions. Commands go the other
 * way, from a triggered entry to a method of the model. The constructor prepares the icon and menu
 * but shows nothing; show() puts the icon up and settles when the host counts as having it, at
 * once or at the first paint of an embedded icon window. In both cases `registered` comes after
 * show() has returned to the event loop or during a later paint, while isRegistered() already
 * answers true.
 */
#include "Talvo_Desk/Shell/TrayShell.h"

#include "DesignKit/SymbolIcons.h"
#include "DesktopAuth/DesktopAuthStore.h"
#include "Support/AppIdentity.h"
#include "Support/Texts.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/ShellLog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

namespace talvo::desk {
namespace {

// The symbol drawn in the tray's ink at the sizes tray hosts ask for; the
// app's own icon where the desktop's icon theme lacks it.
QIcon trayIcon(const QString& symbol, const QColor& color)
{
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        const QImage image = designkit::symbols::render(symbol, QSize(side, side), color);
        // One size that cannot be drawn gives up the whole set, even when smaller sizes were
        // already added, so the icon never mixes the symbol with the app's own image.
        if (image.isNull())
            return QIcon(QStringLiteral(":/talvo/resources/talvo-tray.svg"));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

struct TrayShell::Private {
    // First: the actions connected to it go before it.
    std::unique_ptr<TrayMenuShell> menuShell;
    QSystemTrayIcon icon;
    QMenu menu;
    // The menu owns these actions, so the pointers hold as long as `menu` does. Only the entries
    // in `windows` are deleted by hand, when refresh() replaces them.
    QAction* account = nullptr;
    QAction* signIn = nullptr;
    QAction* cancelSignIn = nullptr;
    QAction* signOut = nullptr;
    QAction* record = nullptr;
    QAction* speechModel = nullptr;
    QAction* speechModelFolder = nullptr;
    QAction* speechModelFile = nullptr;
    QAction* cancelSpeechModel = nullptr;
    QAction* windowsSeparator = nullptr;
    // Runs parallel to `windowScenes`: the entry at an index opens the scene at the same index, so
    // both must change together.
    QList<QAction*> windows;
    QStringList windowScenes;
    QAction* quit = nullptr;
    // What the icon was last drawn from, kept so that refresh() can tell whether it must be drawn
    // again.
    QString symbol;
    QColor symbolColor;
    ClickAction clickAction;
    // The icon's own window in an XEmbed tray; none otherwise.
    QPointer<QWidget> embedding;
    bool registered = false;
};

TrayShell::TrayShell(TrayMenuShell::Services services, SceneHost* scenes, auth::DesktopAuthStore& auth, QObject* parent)
    : QObject(parent), d_(std::make_unique<Private>())
{
    d_->menuShell = std::make_unique<TrayMenuShell>(services, scenes);
    TrayMenuModel& model = d_->menuShell->model();
    // Entries made with an empty text get theirs from the model in refresh(). This one is a label
    // only, disabled for good and connected to nothing.
    d_->account = d_->menu.addAction(QString());
    d_->account->setEnabled(false);
    d_->signIn = d_->menu.addAction(QString());
    d_->cancelSignIn = d_->menu.addAction(text("auth.menu.cancelSignIn"));
    d_->signOut = d_->menu.addAction(text("auth.menu.signOut"));
    d_->menu.addSeparator();
    d_->record = d_->menu.addAction(QString());
    d_->speechModel = d_->menu.addAction(QString());
    d_->speechModelFolder = d_->menu.addAction(text("mac.menu.speechModel.chooseFolder"));
    d_->speechModelFile = d_->menu.addAction(text("mac.menu.speechModel.installFromFile"));
    d_->cancelSpeechModel = d_->menu.addAction(text("mac.menu.speechModel.cancel"));
    // Window entries go between this separator and the next, which refresh() finds by its place
    // right after this one. Nothing else may be added between the two.
    d_->windowsSeparator = d_->menu.addSeparator();
    d_->menu.addSeparator();
    d_->quit = d_->menu.addAction(text("mac.menu.quit"));
    d_->quit->setShortcut(QKeySequence::Quit);

    connect(d_->signIn, &QAction::triggered, &model, &TrayMenuModel::signIn);
    connect(d_->cancelSignIn, &QAction::triggered, &model, &TrayMenuModel::cancelSignIn);
    connect(d_->signOut, &QAction::triggered, &model, &TrayMenuModel::signOut);
    connect(d_->record, &QAction::triggered, &model, &TrayMenuModel::toggleRecording);
    connect(d_->speechModel, &QAction::triggered, &model, &TrayMenuModel::getSpeechModel);
    connect(d_->speechModelFolder, &QAction::triggered, &model, &TrayMenuModel::chooseSpeechModelFolder);
    connect(d_->speechModelFile, &QAction::triggered, &model, &TrayMenuModel::installSpeechModelFromFile);
    connect(d_->cancelSpeechModel, &QAction::triggered, &model, &TrayMenuModel::cancelSpeechModel);
    connect(&model, &TrayMenuModel::notice, this, [this](const QString& message) {
        d_->icon.showMessage(QString::fromLatin1(applicationName), message, QSystemTrayIcon::Warning);
    });
    connect(d_->quit, &QAction::triggered, &model, &TrayMenuModel::quit);
    connect(&model, &TrayMenuModel::changed, this, &TrayShell::refresh);

    d_->icon.setContextMenu(&d_->menu);
    // The menu's own signals in an XEmbed tray, and when a StatusNotifierItem
    // host asks the menu's AboutToShow and tells it closed; any activation
    // reads the catalogue too, for a host that shows the exported menu
    // without asking.
    connect(&d_->menu, &QMenu::aboutToShow, &model, &TrayMenuModel::menuAboutToShow);
    connect(&d_->menu, &QMenu::aboutToHide, &model, &TrayMenuModel::menuHidden);
    connect(&d_->icon, &QSystemTrayIcon::activated, this, [this, &model](QSystemTrayIcon::ActivationReason reason) {
        model.iconActivated();
        // Only a plain click goes further. The context click already has its menu through
        // setContextMenu(), and other activations just let the model know.
        if (reason != QSystemTrayIcon::Trigger)
            return;
        if (!d_->clickAction) {
            popUpMenu();
            return;
        }
        // StatusNotifierItem hosts often report an empty rectangle.
        const QRect icon = d_->icon.geometry();
        d_->clickAction(icon.isEmpty() ? std::nullopt : std::optional<QRect>(icon), QCursor::pos());
    });
    connect(&auth, &auth::DesktopAuthStore::lastErrorChanged, this, [this, &auth] {
        // The signal also comes when the error is cleared, which must not raise an empty notice.
        if (!auth.lastErrorText().isEmpty())
            d_->icon.showMessage(QString::fromLatin1(applicationName), auth.lastErrorText(), QSystemTrayIcon::Warning);
    });
    // Queued because the icon is not shown yet and Qt drops a message for a hidden icon. The
    // notice appears if show() is called before control returns to the event loop.
    if (!auth.remembersSignIn())
        QMetaObject::invokeMethod(
            this,
            [this] {
                d_->icon.showMessage(QString::fromLatin1(applicationName), text("auth.notice.notRemembered"),
                                     QSystemTrayIcon::Information);
            },
            Qt::QueuedConnection);
    // The model's signal covers later changes only, so the first state is read here.
    refresh();
}

// Defined here, where Private is complete, as the unique_ptr in the header needs to delete it.
TrayShell::~TrayShell() = default;

TrayMenuModel& TrayShell::model() const { return d_->menuShell->model(); }

void TrayShell::show()
{
    // A missing tray is only logged. The icon is shown all the same, since Qt adds it by itself if
    // a tray turns up later.
    const bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    if (!trayAvailable)
        qCWarning(lcAppLifecycle) << "Area di notifica non disponibile: l'icona potrebbe non essere visibile";
    d_->icon.show();
    if (trayAvailable)
        watchEmbedding();
    // No embedded window to wait for, so the icon counts as registered now. The signal is queued
    // to let the caller connect to it after show() returns.
    if (!d_->embedding) {
        d_->registered = true;
        QMetaObject::invokeMethod(this, &TrayShell::registered, Qt::QueuedConnection);
    }
}

void TrayShell::watchEmbedding()
{
    // Qt docks the icon in an XEmbed tray as a window of its own, a top-level
    // widget of its making; the host reparents and maps it, and its first
    // paint is the icon drawn in the tray. A StatusNotifierItem icon has no
    // such window: it is registered by the time show() returns.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The class is private to Qt and can only be recognised by its name. If none matches,
        // `embedding` stays null and show() takes the icon as registered at once.
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") != 0)
            continue;
        d_->embedding = widget;
        widget->installEventFilter(this);
        return;
    }
}

bool TrayShell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d_->embedding && event->type() == QEvent::Paint && !d_->registered) {
        // Set before the signal, so that a receiver asking isRegistered() gets true. The filter
        // has done its work after this one paint and is taken off.
        d_->registered = true;
        d_->embedding->removeEventFilter(this);
        emit registered();
    }
    // The base filter returns false, so the paint still reaches the widget and the icon gets
    // drawn.
    return QObject::eventFilter(watched, event);
}

bool TrayShell::isRegistered() const { return d_->registered; }

// popup() returns at once, without waiting for the menu to close.
void TrayShell::popUpMenu() { d_->menu.popup(QCursor::pos()); }

// An empty action is allowed: a click then opens the menu.
void TrayShell::setClickAction(ClickAction action) { d_->clickAction = std::move(action); }

void TrayShell::refresh()
{
    // `this->` is needed because the local reference hides the method of the same name.
    TrayMenuModel& model = this->model();
    // The model may change often without touching the icon, and a redraw renders the symbol at six
    // sizes, so it happens only for a new symbol or colour.
    if (model.symbol() != d_->symbol || model.symbolColor() != d_->symbolColor) {
        d_->symbol = model.symbol();
        d_->symbolColor = model.symbolColor();
        d_->icon.setIcon(trayIcon(d_->symbol, d_->symbolColor));
    }
    d_->icon.setToolTip(model.toolTip());
    d_->account->setVisible(model.showsAccount());
    d_->account->setText(model.accountText());
    d_->signIn->setVisible(model.showsSignIn());
    d_->signIn->setText(model.signInText());
    d_->signIn->setEnabled(model.signInEnabled());
    d_->cancelSignIn->setVisible(model.showsCancelSignIn());
    d_->cancelSignIn->setEnabled(model.cancelSignInEnabled());
    d_->signOut->setVisible(model.showsSignOut());
    d_->signOut->setEnabled(model.signOutEnabled());
    d_->record->setText(model.recordText());
    d_->record->setEnabled(model.recordEnabled());
    d_->speechModel->setVisible(model.showsSpeechModel());
    d_->speechModel->setText(model.speechModelText());
    d_->speechModel->setEnabled(model.speechModelEnabled());
    d_->speechModelFolder->setVisible(model.showsSpeechModelFolder());
    d_->speechModelFolder->setEnabled(model.speechModelFilesEnabled());
    d_->speechModelFile->setVisible(model.showsSpeechModelFile());
    d_->speechModelFile->setEnabled(model.speechModelFilesEnabled());
    d_->cancelSpeechModel->setVisible(model.showsCancelSpeechModel());
    d_->cancelSpeechModel->setEnabled(model.cancelSpeechModelEnabled());

    // Made again only when the list changes: an entry taken away and put back
    // loses the menu's keyboard place.
    const QStringList scenes = model.windows();
    // The second test matters at the first refresh with no windows: both lists are empty and
    // equal, yet the separator still has to be hidden below.
    if (scenes != d_->windowScenes || d_->windows.isEmpty()) {
        for (QAction* action : std::as_const(d_->windows))
            d_->menu.removeAction(action);
        // removeAction() only detaches an entry; without the delete it would live on as a child of
        // the menu.
        qDeleteAll(d_->windows);
        d_->windows.clear();
        // Looked up after the old entries are gone, so it is the separator that follows. Inserting
        // each entry before it keeps the order: scenes A and B give separator, A, B, separator,
        // quit.
        QAction* before = d_->menu.actions().value(d_->menu.actions().indexOf(d_->windowsSeparator) + 1);
        for (const QString& scene : scenes) {
            auto* action = new QAction(SceneHost::windowTitle(scene), &d_->menu);
            connect(action, &QAction::triggered, &model, [&model, scene] { model.openWindow(scene); });
            d_->menu.insertAction(before, action);
            d_->windows.append(action);
        }
        d_->windowScenes = scenes;
        d_->windowsSeparator->setVisible(!scenes.isEmpty());
    }
    // Outside the block above, as an entry can become enabled or disabled while the list stays the
    // same.
    for (qsizetype i = 0; i < d_->windows.size(); ++i)
        d_->windows[i]->setEnabled(model.windowEnabled(d_->windowScenes[i]));
}

} // namespace talvo::desk

#include "moc_TrayShell.cpp"
