#include "Talvo_Desk/MenuBar/PopupPlacement.h"

#include <algorithm>

namespace talvo::desk::PopupPlacement {
namespace {

// The start of a span of `length` near `wanted`, inside [low, low + room);
// a span longer than the room starts at `low`.
int clampSpan(int wanted, int length, int low, int room)
{
    return std::max(low, std::min(wanted, low + room - length));
}

} // namespace

QRect place(QSize popup, const std::optional<QRect>& icon, QPoint pointer, const QRect& available)
{
    const QRect anchor = icon && icon->isValid() && !icon->isEmpty() ? *icon : QRect(pointer, QSize(1, 1));
    const int x = anchor.center().x() + 1 - popup.width() / 2;
    const bool below = anchor.center().y() < available.center().y();
    const int y = below ? anchor.bottom() + 1 + gap : anchor.top() - gap - popup.height();
    return {QPoint(clampSpan(x, popup.width(), available.left(), available.width()),
                   clampSpan(y, popup.height(), available.top(), available.height())),
            popup};
}

} // namespace talvo::desk::PopupPlacement
