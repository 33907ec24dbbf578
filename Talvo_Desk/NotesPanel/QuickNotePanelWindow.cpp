#include "Talvo_Desk/NotesPanel/QuickNotePanelWindow.h"

#include "DesignKit/Compositor.h"
#include "Support/Texts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>
#include <QVariantAnimation>

namespace talvo::desk {

namespace {

constexpr int fadeMs = 180;

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace

// Follows the window's own events: the pointer coming and going, sizes and
// places it took, the keyboard arriving.
class QuickNotePanelWindow::Events final : public QObject {
public:
    explicit Events(QuickNotePanelWindow& owner) : owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            owner_.pointerInside_ = true;
            break;
        case QEvent::Leave:
            owner_.pointerInside_ = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QuickNotePanelWindow& owner_;
};

QuickNotePanelWindow::QuickNotePanelWindow(QQmlEngine& engine, const QUrl& content, const QVariantMap& properties,
                                           Frame frame, const QString& title)
    : view_(std::make_unique<QQuickView>(&engine, nullptr)), events_(std::make_unique<Events>(*this))
{
    QQuickView& view = *view_;
    if (frame == Frame::titled) {
        view.setFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        view.setTitle(title);
    } else {
        view.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        view.setColor(Qt::transparent);
        view.setTitle(text("mac.notes.panelTitle"));
    }
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    // Shown without taking the keyboard from the application in front (on
    // X11 a user time of 0); a click gives it the keyboard as usual.
    view.setProperty("_q_showWithoutActivating", true);
    view.installEventFilter(events_.get());
    view.setInitialProperties(properties);
    view.setSource(content);

    QObject::connect(&view, &QWindow::xChanged, events_.get(), [this] {
        if (onMoved)
            onMoved();
    });
    QObject::connect(&view, &QWindow::yChanged, events_.get(), [this] {
        if (onMoved)
            onMoved();
    });
    const auto resized = [this] {
        // The echo of our own request is not the user's resize.
        if (view_->size() == requestedSize_)
            return;
        requestedSize_ = QSize();
        if (onResized)
            onResized();
    };
    QObject::connect(&view, &QWindow::widthChanged, events_.get(), resized);
    QObject::connect(&view, &QWindow::heightChanged, events_.get(), resized);
    QObject::connect(&view, &QWindow::activeChanged, events_.get(), [this] {
        if (view_->isActive() && onActivated)
            onActivated();
    });
}

QuickNotePanelWindow::~QuickNotePanelWindow()
{
    if (fade_)
        fade_->stop();
    view_->removeEventFilter(events_.get());
    // The scene goes first, then one more frame while the window lives: the
    // scene graph frees the textures of the items that went when it draws,
    // and never once the window is gone (a panel closed at every stop would
    // leave them behind each time).
    view_->setSource(QUrl());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (view_->isExposed())
        (void)view_->grabWindow();
    view_->close();
}

QRectF QuickNotePanelWindow::frame() const { return QRectF(view_->geometry()); }

void QuickNotePanelWindow::setFrame(const QRectF& frame, bool)
{
    // Resized at once: a window manager answers each step of an animated
    // resize late, and the steps would read as the user's.
    const QRect rect = frame.toAlignedRect();
    requestedSize_ = rect.size();
    view_->setGeometry(rect);
}

void QuickNotePanelWindow::setMinimumSize(const QSizeF& size) { view_->setMinimumSize(size.toSize()); }

std::optional<QRectF> QuickNotePanelWindow::screenFrame() const
{
    QScreen* screen = view_->screen() ? view_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return QRectF(screen->availableGeometry());
}

bool QuickNotePanelWindow::isVisible() const { return view_->isVisible(); }

void QuickNotePanelWindow::orderFront()
{
    // The window manager forgets the workspaces of a hidden window: asked
    // before every showing.
    view_->create();
    showOnAllWorkspaces(*view_);
    view_->show();
    view_->raise();
}

void QuickNotePanelWindow::orderOut() { view_->hide(); }

bool QuickNotePanelWindow::isActive() const { return view_->isActive(); }

bool QuickNotePanelWindow::isPointerInside() const { return pointerInside_; }

void QuickNotePanelWindow::setTransparentForInput(bool transparent)
{
    view_->setFlag(Qt::WindowTransparentForInput, transparent);
}

bool QuickNotePanelWindow::canFade() const { return designkit::compositor::drawsTranslucency(); }

double QuickNotePanelWindow::opacity() const { return fade_ ? fade_->endValue().toDouble() : view_->opacity(); }

void QuickNotePanelWindow::setOpacity(double opacity, bool animated)
{
    if (fade_)
        fade_->stop();
    if (!animated) {
        fade_.reset();
        view_->setOpacity(opacity);
        return;
    }
    fade_ = std::make_unique<QVariantAnimation>();
    fade_->setDuration(fadeMs);
    fade_->setEasingCurve(QEasingCurve::OutCubic);
    fade_->setStartValue(view_->opacity());
    fade_->setEndValue(opacity);
    QObject::connect(fade_.get(), &QVariantAnimation::valueChanged, events_.get(),
                     [this](const QVariant& value) { view_->setOpacity(value.toDouble()); });
    fade_->start();
}

std::optional<QPointF> CursorPanelPointer::globalPosition() const
{
    if (onWayland())
        return std::nullopt;
    return QPointF(QCursor::pos());
}

bool CursorPanelPointer::isAltHeld() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

} // namespace talvo::desk
