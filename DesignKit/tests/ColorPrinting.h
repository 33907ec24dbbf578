#pragma once

#include <QColor>

#include <ostream>

// Colours in failure messages as #AARRGGBB, which is how the design values read.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor& color, std::ostream* os) { *os << color.name(QColor::HexArgb).toStdString(); }
QT_END_NAMESPACE
