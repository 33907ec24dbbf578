#include "Talvo_Desk/MenuBar/MenuBarPopup.h"

#include "Talvo_Desk/MenuBar/MenuBarLog.h"
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"
#include "Talvo_Desk/MenuBar/PopupPlacement.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>

namespace talvo::desk {
namespace {

// A click on the icon this soon after the window lost the focus to it is the
// same click: it closes, it does not reopen.
constexpr qint64 refocusGraceMs = 300;

} // namespace

MenuBarPopup::MenuBarPopup(QQmlEngine& engine, MenuBarViewModel& model, QObject* parent)
    : QObject(parent), engine_(engine), model_(model)
{
}

MenuBarPopup::~MenuBarPopup() { destroyWindow(); }

void MenuBarPopup::destroyWindow() { delete window_.data(); }

QQuickWindow* MenuBarPopup::window() const { return window_.data(); }

bool MenuBarPopup::isOpen() const { return window_ && window_->isVisible(); }

void MenuBarPopup::toggle(const std::optional<QRect>& iconGeometry, QPoint pointer)
{
    // What each click did is said: a click that comes while the window is
    // still coming up closes it, and a user (or a test) who finds no window
    // can tell a lost click from one that closed it.
    if (isOpen()) {
        qCInfo(lcMenuBar) << "Clic sull'icona nel vassoio: finestra dell'area di notifica chiusa";
        close();
        return;
    }
    if (closedByFocus_.isValid() && closedByFocus_.elapsed() < refocusGraceMs) {
        qCInfo(lcMenuBar) << "Clic sull'icona nel vassoio subito dopo la chiusura della finestra: resta chiusa";
        return;
    }
    qCInfo(lcMenuBar) << "Clic sull'icona nel vassoio: finestra dell'area di notifica aperta";
    open(iconGeometry, pointer);
}

bool MenuBarPopup::ensureWindow()
{
    if (window_)
        return true;
    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/MenuBarWindow.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model_)}});
    window_ = qobject_cast<QQuickWindow*>(made);
    if (!window_) {
        qCCritical(lcMenuBar).noquote()
            << QStringLiteral("Finestra dell'area di notifica non creata: %1").arg(component.errorString());
        delete made;
        return false;
    }
    connect(window_, &QWindow::activeChanged, this, [this] {
        if (window_ && window_->isVisible() && !window_->isActive()) {
            // Said once per closing: a user who finds the window gone can tell from the log where the focus went.
            const QWindow* focus = QGuiApplication::focusWindow();
            qCInfo(lcMenuBar).noquote() << QStringLiteral(
                                               "Finestra dell'area di notifica chiusa: il fuoco è passato a %1")
                                               .arg(focus ? QStringLiteral("\"%1\"").arg(focus->title())
                                                          : QStringLiteral("un'altra applicazione"));
            closedByFocus_.start();
            close();
        }
    });
    connect(window_, &QWindow::heightChanged, this, [this] {
        if (isOpen())
            place();
    });
    // However it went away (focus, Escape, a click on the icon), the tick stops.
    connect(window_, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            model_.hidden();
    });
    return true;
}

void MenuBarPopup::open(const std::optional<QRect>& iconGeometry, QPoint pointer)
{
    if (!ensureWindow())
        return;
    iconGeometry_ = iconGeometry;
    pointer_ = pointer;
    place();
    window_->show();
    window_->raise();
    window_->requestActivate();
    model_.shown();
    emit opened();
}

void MenuBarPopup::close()
{
    if (!window_ || !window_->isVisible())
        return;
    window_->hide();
}

void MenuBarPopup::place()
{
    const QPoint probe = iconGeometry_ && !iconGeometry_->isEmpty() ? iconGeometry_->center() : pointer_;
    QScreen* screen = QGuiApplication::screenAt(probe);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = PopupPlacement::place(window_->size(), iconGeometry_, pointer_, screen->availableGeometry());
    window_->setScreen(screen);
    window_->setPosition(frame.topLeft());
}

} // namespace talvo::desk

#include "moc_MenuBarPopup.cpp"
