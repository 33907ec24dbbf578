#pragma once

// Raw-value access to the shared contract's enumerations, over their tables:
// constructing from a raw value outside the table gives nothing.

#include "Support/Coding/Enum.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::sharedkit {

// The case whose raw value is exactly `raw` (case-sensitive), else nothing.
template <WireEnum E>
std::optional<E> fromRawValue(const QString& raw)
{
    const QByteArray utf8 = raw.toUtf8();
    return enumTable(E{}).find(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

template <WireEnum E>
QString rawValue(E value)
{
    const std::string_view wire = wireText(value);
    return QString::fromUtf8(wire.data(), static_cast<qsizetype>(wire.size()));
}

// Every case, in table order.
template <WireEnum E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto& c : enumTable(E{}).cases())
        cases.append(c.value);
    return cases;
}

} // namespace talvo::sharedkit
